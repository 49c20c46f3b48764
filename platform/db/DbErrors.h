#pragma once
// Errors of the table layer. Every failure of the engine is an EDBEngineError
// with a code; the kinds that callers tell apart have classes of their own.

#include "platform/base/Errors.h"

#include <string>

// Codes of engine errors (stable numbers, kept in error reports).
enum class DbErrorCode : int {
    General = 1,
    TableNotFound = 2,       // "Table does not exist."
    DirectoryNotFound = 3,   // "Directory does not exist."
    RecordLocked = 4,        // "Record locked by another user."
    TableLocked = 5,         // "Table is locked by another user."
    TableBusy = 6,           // "Table is busy." (open elsewhere; exclusive refused)
    KeyViolation = 7,        // "Key violation."
    RecordDeleted = 8,       // "Record/key deleted."
    TableExists = 9,         // "Table already exists."
    ReadOnly = 10,           // "Table is read only."
    Corrupt = 11,            // "Corrupt table."
    InvalidDefinition = 12,  // a field or index definition that cannot be built
    NotOpen = 13,            // "Cannot perform this operation on a closed dataset"
    FieldRange = 14,         // a value that does not fit the field
    IndexNotFound = 15,      // "Index does not exist."
    DiskFull = 16,           // "Disk full." (no room left, or the file-size limit reached)
};

// A misuse of a data set (wrong state, unknown field): the class library's error.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An error of the storage engine.
class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(DbErrorCode code, const std::string& message) : EDatabaseError(message), code_(code) {}
    DbErrorCode ErrorCode() const { return code_; }

private:
    DbErrorCode code_;
};

// A record, table or exclusive lock that another cursor or process holds.
class ELockError : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

// A post that would give a unique index two equal keys.
class EKeyViolation : public EDBEngineError {
public:
    explicit EKeyViolation(const std::string& detail = "")
        : EDBEngineError(DbErrorCode::KeyViolation, detail.empty() ? "Key violation." : "Key violation.\n" + detail)
    {}
};

// A table or directory that does not exist.
class ENotFoundError : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

// Raisers with the standard texts.
[[noreturn]] void DatabaseError(const std::string& message);
[[noreturn]] void RaiseTableNotFound(const std::string& table, const std::string& directory);
[[noreturn]] void RaiseDirectoryNotFound(const std::string& directory);
[[noreturn]] void RaiseRecordLocked(const std::string& table);
[[noreturn]] void RaiseTableLocked(const std::string& table);
[[noreturn]] void RaiseTableBusy(const std::string& table);
[[noreturn]] void RaiseEngineError(DbErrorCode code, const std::string& message);
