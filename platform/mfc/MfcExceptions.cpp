// The exceptions of the class library.
#include "platform/mfc/MfcExceptions.h"

#include <cerrno>

namespace {

// Builds the exceptions' message texts and throws the exceptions. Each archive or file constructor
// turns its cause code into a sentence through its class's CauseText, lets Describe add the file
// name and detail, and hands the result to CException. The cause, file name and, for files, the
// system error are kept beside the text. OsErrorToException is a separate step: the throw
// functions take a cause already chosen and do not derive it from osError.
std::string Describe(const char* kind, const char* cause, const std::string& fileName, const std::string& detail = {})
{
    // For file "a.dat" and detail "bad header" the text ends in " (a.dat: bad header)". With just
    // one of them, joining both still gives that one alone, since the other is empty.
    std::string text = std::string(kind) + cause;
    if (!fileName.empty() && !detail.empty())
        text += " (" + fileName + ": " + detail + ")";
    else if (!fileName.empty() || !detail.empty())
        text += " (" + fileName + detail + ")";
    return text;
}

}  // namespace

CArchiveException::CArchiveException(int cause, const std::string& fileName)
    : CException(Describe("Archive error: ", CauseText(cause), fileName)),
      m_cause(cause),
      m_strFileName(fileName)
{}

const char* CArchiveException::CauseText(int cause)
{
    switch (cause) {
        case generic: return "Unspecified error.";
        case readOnly: return "Document is read only.";
        case endOfFile: return "Reached end of document early.";
        case writeOnly: return "Document is write only.";
        case badIndex: return "Unreadable document.";
        case badClass: return "Bad document object.";
        case badSchema: return "Wrong version of document.";
        // Covers none and unknown codes; the message is then the bare prefix, plus any file name.
        default: return "";
    }
}

CFileException::CFileException(int cause, long osError, const std::string& fileName)
    : CException(Describe("File error: ", CauseText(cause), fileName)),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(fileName)
{}

CFileException::CFileException(int cause, const std::string& fileName, const std::string& detail)
    : CException(Describe("File error: ", CauseText(cause), fileName, detail)),
      m_cause(cause),
      m_lOsError(-1),
      m_strFileName(fileName)
{}

const char* CFileException::CauseText(int cause)
{
    switch (cause) {
        case generic: return "Unspecified error.";
        case fileNotFound: return "File not found.";
        case badPath: return "Bad file path.";
        case tooManyOpenFiles: return "Too many files open.";
        case accessDenied: return "Access to file denied.";
        case invalidFile: return "The file is an invalid type, and cannot be opened.";
        case removeCurrentDir: return "Cannot remove current directory.";
        case directoryFull: return "Directory is full.";
        case badSeek: return "Could not locate in file.";
        case hardIO: return "Hardware error.";
        case sharingViolation: return "File sharing violation.";
        case lockViolation: return "File is locked.";
        case diskFull: return "Disk drive full.";
        case endOfFile: return "File wrong size.";
        default: return "";
    }
}

int CFileException::OsErrorToException(long osError)
{
    switch (osError) {
        case 0: return none;
        case ENOENT: return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return badPath;
        case EMFILE:
        case ENFILE: return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return accessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return diskFull;
        case EIO: return hardIO;
        case ESPIPE: return badSeek;
        case EBUSY:
        case ETXTBSY: return sharingViolation;
        // On Linux EWOULDBLOCK and EAGAIN are the same number, so a separate case for EAGAIN would
        // be a duplicate label there.
        case EWOULDBLOCK: return lockViolation;
        // Any unlisted value ends here, including the -1 that stands for no system error.
        default: return generic;
    }
}

void AfxThrowArchiveException(int cause, const std::string& fileName)
{
    // Thrown as an object, not a pointer, so a handler for CException* would not catch it.
    throw CArchiveException(cause, fileName);
}

void AfxThrowFileException(int cause, long osError, const std::string& fileName)
{
    throw CFileException(cause, osError, fileName);
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}
