#include "pagora/layout/FileErrorReport.h"

#include <utility>

namespace {

FileOpenErrorHandler& Handler()
{
    static FileOpenErrorHandler handler;
    return handler;
}

const char* CauseText(int cause)
{
    switch (cause) {
    case CFileException::generic: return "Unspecified error.";
    case CFileException::fileNotFound: return "File not found. ";
    case CFileException::badPath: return "Bad file path. ";
    case CFileException::tooManyOpenFiles: return "Too many files open.";
    case CFileException::accessDenied: return "Access to file denied.";
    case CFileException::invalidFile: return "The file is an invalid type, and cannot be opened.";
    case CFileException::removeCurrentDir: return "Cannot remove current directory.";
    case CFileException::directoryFull: return "Directory is full.";
    case CFileException::badSeek: return "Could not locate in file.";
    case CFileException::hardIO: return "Hardware error.";
    case CFileException::sharingViolation: return "File sharing violation.";
    case CFileException::lockViolation: return "File is locked.";
    case CFileException::diskFull: return "Disk drive full.";
    case CFileException::endOfFile: return "File wrong size.";
    default: return "";
    }
}

}  // namespace

FileOpenErrorHandler SetFileOpenErrorHandler(FileOpenErrorHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

std::string FileOpenErrorText(const std::string& path, const CFileException& error)
{
    return "Unable to open file " + path + " because " + CauseText(error.m_cause);
}

void ReportFileOpenError(const std::string& path, const CFileException& error)
{
    if (Handler())
        Handler()(FileOpenErrorText(path, error));
}
