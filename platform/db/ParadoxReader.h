#pragma once
// Reading Paradox .DB tables made elsewhere (code page 1250 or 852 text):
// the rows are loaded once and offered as a read-only store table, ordered
// by file order or by any key the caller asks for.

#include "platform/db/Store.h"

#include <memory>
#include <string>

// The file of a table in a directory: "X", "x.db" and "X.DB" find X.DB, without regard to case.
std::string ParadoxFilePath(const std::string& directory, const std::string& tableName);
bool ParadoxFileExists(const std::string& directory, const std::string& tableName);
// Raises ENotFoundError when missing and EDBEngineError (Corrupt) for a malformed file.
std::shared_ptr<StoreTable> OpenParadoxTable(const std::string& directory, const std::string& tableName);
// Parses the bytes of a .DB file (the fuzz entry point).
std::shared_ptr<StoreTable> ParseParadoxTable(const std::string& bytes, const std::string& name);
