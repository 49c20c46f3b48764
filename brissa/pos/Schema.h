#pragma once
// The definitions of every table of the point-of-sale program, per database
// group, and their upkeep: a missing table is created, a table whose index
// files are missing, too many or stale is reindexed, and a table whose fields
// differ from its definition is restructured with its rows kept.
//
// Contract:
// - Odrzavanje<Group>(folder, TABLE.DB, mode): mode 0 checks (creates a
//   missing table, rebuilds missing index files), mode 1 repairs (also
//   compares fields and index definitions and walks every index). An empty
//   name does every table of the group in definition order; a name the
//   group does not define does nothing. A call made while the group's upkeep
//   runs returns at once.
// - A restructure is all or nothing: the rows, their autoincrement numbers
//   and the numbers already burnt are kept; when it fails, the old table
//   keeps its rows and indexes and the user is told.
// - A table another copy holds open cannot be worked on: the upkeep raises
//   an error that says so, and nothing is changed.
// - InstalirajShemu() puts the three groups' routines into the hook units.

#include "platform/db/Defs.h"

#include <string>
#include <vector>

namespace brissa {

struct DefinicijaTablice {
    std::string Ime;  // file name, upper case ("RN.DB")
    TFieldDefs Polja;
    TIndexDefs Indeksi;
    int BrojIndeksnih = 0;  // index files: 1 for the primary, 2 for each secondary
};

const std::vector<DefinicijaTablice>& TabliceLokal();
const std::vector<DefinicijaTablice>& TabliceGlobal();
const std::vector<DefinicijaTablice>& TabliceLink();
const DefinicijaTablice* NadjiDefiniciju(const std::vector<DefinicijaTablice>& group, const std::string& file);

void OdrzavanjeLokal(const std::string& folder, const std::string& file, int mode);
void OdrzavanjeGlobal(const std::string& folder, const std::string& file, int mode);
void OdrzavanjeLink(const std::string& folder, const std::string& file, int mode);

void InstalirajShemu();

// The status texts of the upkeep.
inline constexpr const char* StatusKreiranje = "- kreiranje -";
inline constexpr const char* StatusRestrukturiranje = "- restrukturiranje -";
inline constexpr const char* StatusReindeksiranje = "- reindeksiranje -";

}  // namespace brissa
