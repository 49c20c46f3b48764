#pragma once
// The exceptions of the class library: the base CException, the archive's
// CArchiveException and the file's CFileException, each with its cause code
// (the numbers are those the program's messages are keyed by).

#include "platform/base/Errors.h"

#include <string>

class CException : public Exception {
public:
    using Exception::Exception;
    // Deletes an exception caught by pointer in the class library's style; ours are
    // caught by reference, so this does nothing.
    void Delete() {}
};

// Out of memory, or a fixed memory file asked to grow.
class CMemoryException : public CException {
public:
    CMemoryException() : CException("Out of memory.") {}
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        generic = 1,
        readOnly = 2,   // a store into a loading archive
        endOfFile = 3,  // the data ended inside a value
        writeOnly = 4,  // a load from a storing archive
        badIndex = 5,   // a tag names no class or object read so far
        badClass = 6,   // unknown class, not creatable, or not of the expected base
        badSchema = 7   // a stored schema the class cannot read
    };

    explicit CArchiveException(int cause = none, const std::string& fileName = {});

    int m_cause;
    std::string m_strFileName;

    static const char* CauseText(int cause);
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };

    explicit CFileException(int cause = none, long osError = -1, const std::string& fileName = {});
    // With a detail that says what exactly is wrong (a damaged structure, say).
    CFileException(int cause, const std::string& fileName, const std::string& detail);

    int m_cause;
    long m_lOsError;
    std::string m_strFileName;

    static const char* CauseText(int cause);
    // The cause that best describes an errno value.
    static int OsErrorToException(long osError);
};

[[noreturn]] void AfxThrowArchiveException(int cause, const std::string& fileName = {});
[[noreturn]] void AfxThrowFileException(int cause, long osError = -1, const std::string& fileName = {});
[[noreturn]] void AfxThrowMemoryException();
