#pragma once
// The three schema hook units, one per database group (local, global, link):
// the table definitions of the application install their routines here when
// the program starts, and the table routines reach the schema through them.
//
// Contract:
// - Odrzavanje(folder, TABLE.DB, mode): brings a table (every table of the
//   group for an empty name) in line with its definition; mode 0 checks,
//   mode 1 repairs; errors go to the caller.
// - NoviZapis / Polja(TABLE.DB): the table's new-record routine and its
//   field set-up routine (run after the table opened), or empty.
// - BrojIndeksa(TABLE.DB): how many index files the table must have, -1 for
//   a table the group does not define. The table opens only with that many
//   (as the engine refuses a table whose index files are missing).
// - Status: where the upkeep writes its status texts while OtvaranjeForme is
//   set (a table being opened with its form); none by default.

#include <functional>
#include <string>

class TDataSet;
class TLabel;

namespace brissa {

using TRutinaTablice = std::function<void(TDataSet& table)>;

struct TSchemaHooks {
    std::function<void(const std::string& folder, const std::string& table, int mode)> Odrzavanje;
    std::function<TRutinaTablice(const std::string& table)> NoviZapis;
    std::function<TRutinaTablice(const std::string& table)> Polja;
    std::function<int(const std::string& table)> BrojIndeksa;
    TLabel* Status = nullptr;
    bool OtvaranjeForme = false;
};

extern TSchemaHooks lokals;
extern TSchemaHooks globals;
extern TSchemaHooks links;

// The hook unit of a group (1 local, 2 global, 3 link), null for any other.
TSchemaHooks* HookGrupe(int group);
// Writes a status text to the group's target when routed and a form is being opened.
void PrikaziStatus(TSchemaHooks& hooks, const std::string& text);
// Routes every group's status to a label (null: none).
void UsmjeriStatus(TLabel* label);

}  // namespace brissa
