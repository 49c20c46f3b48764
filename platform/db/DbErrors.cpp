// Errors of the table layer.
#include "platform/db/DbErrors.h"

// Throws the table layer's exceptions, pairing each standard text with its code and class so that
// callers can catch by kind.
void DatabaseError(const std::string& message)
{
    throw EDatabaseError(message);
}

void RaiseTableNotFound(const std::string& table, const std::string& directory)
{
    throw ENotFoundError(DbErrorCode::TableNotFound,
                         "Table does not exist.\nTable: " + table + "\nDirectory: " + directory);
}

void RaiseDirectoryNotFound(const std::string& directory)
{
    throw ENotFoundError(DbErrorCode::DirectoryNotFound, "Directory does not exist.\nDirectory: " + directory);
}

void RaiseRecordLocked(const std::string& table)
{
    throw ELockError(DbErrorCode::RecordLocked, "Record locked by another user.\nTable: " + table);
}

void RaiseTableLocked(const std::string& table)
{
    throw ELockError(DbErrorCode::TableLocked, "Table is locked by another user.\nTable: " + table);
}

void RaiseTableBusy(const std::string& table)
{
    throw ELockError(DbErrorCode::TableBusy, "Table is busy.\nTable: " + table);
}

// The caller supplies the whole text. The object is a plain EDBEngineError, so a handler for
// ELockError does not catch it even when the code is RecordLocked.
void RaiseEngineError(DbErrorCode code, const std::string& message)
{
    throw EDBEngineError(code, message);
}
