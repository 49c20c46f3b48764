#pragma once
// Upkeep of whole tables: copying, restructuring with the rows kept, repair,
// import of Paradox files, and the Paradox file-level view of a table
// (its data, primary-index and secondary-index "files") answered for the store.

#include "platform/db/Defs.h"

#include <string>
#include <vector>

class TTable;

// Appends every row of the source (as its cursor shows them) to the
// destination, pairing fields by name; values of other types go through text,
// a value that does not convert stays blank. Returns the rows copied.
int CopyRows(TTable& source, TTable& destination);

// Copies a table with its indexes and rows to another name or directory, in
// one transaction of the destination. A table of that name there is replaced,
// or with `replaceExisting` false left alone: the copy then fails with
// DbErrorCode::TableExists (also when another process took the name meanwhile).
void CopyTable(const std::string& fromDirectory, const std::string& fromTable, const std::string& toDirectory,
               const std::string& toTable, bool replaceExisting = true);

// Copies a data directory made from a template: its plain files and, where
// its tables live on a server (no file holds them there), every table. A
// file that cannot be copied raises std::filesystem::filesystem_error with the system's
// cause (std::errc::no_space_on_device for a full disk); the files copied so
// far, a part of that one too, stay for the caller to remove.
void CopyDataDirectory(const std::string& fromDirectory, const std::string& toDirectory);

// Deletes a data directory and every directory below it, with their tables
// (on a server too).
void DeleteDataDirectory(const std::string& directory);

// Gives a table new fields and indexes keeping its rows: each new field takes
// the old field of the same name (through text when the type changed, blank
// when that fails); autoincrement numbers, and the numbers already burnt, are
// kept. All or nothing. The table must not be open.
void RestructureTable(const std::string& directory, const std::string& table, const TFieldDefs& fields,
                      const TIndexDefs& indexes);

// Builds the table's indexes anew from its rows.
void ReindexTable(const std::string& directory, const std::string& table);

// Checks the store; rebuilds the table's storage and indexes. True when the store was sound before.
bool RepairTable(const std::string& directory, const std::string& table);

// Reads a Paradox file of a directory into a store table of that directory (replacing it).
int ImportParadoxTable(const std::string& fileDirectory, const std::string& fileName, const std::string& toDirectory,
                       const std::string& toTable);

// The Paradox file view: BASE.DB, BASE.PX for the primary index, BASE.Xnn and
// BASE.Ynn for each secondary index, BASE.MB when the table has memos.
struct TableFileInfo {
    std::string Name;
    double Modified = 0;  // the table's last change
};
std::vector<TableFileInfo> TableFiles(const std::string& directory, const std::string& table);
// The index files: 1 for a primary index and 2 for each secondary one.
int IndexFileCount(const std::string& directory, const std::string& table);
// Deleting the index files drops the table's indexes (the rows stay; the upkeep adds them again).
void DeleteIndexFiles(const std::string& directory, const std::string& table);
// Deleting one file of the view: BASE.DB deletes the table, BASE.PX its primary
// index, BASE.Xnn or BASE.Ynn its nth secondary index; other names do nothing.
// Returns whether something was deleted.
bool DeleteTableFile(const std::string& directory, const std::string& fileName);
// Deleting all of a table's files deletes the table; a missing table is passed over.
void DeleteTableFiles(const std::string& directory, const std::string& table);
