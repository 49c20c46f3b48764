#pragma once
// The open-tables registry: OPEN.DB in the local and in the global folder,
// one row per table (File, upper case with extension), counting the opens
// of every copy of the program (Open) and whether records were posted or
// deleted since the first current user opened the table (Changed).
//
// Contract:
// - PrijaviOtvaranje before a table opens: Open + 1; the first user (Open
//   now 1) clears Changed and, when this copy made the row, checks the table
//   through the schema (repairs it when its open failed before). A failure
//   of that check takes the registration back.
// - OdjaviOtvaranje after a table closed: Open - 1.
// - OznaciPromjenu after a post or delete: Changed (never for OPEN.DB).
// - Each change refreshes the row and edits it, repeating while another copy
//   holds it; after 21 failed tries it asks whether to go on ("no" ends the
//   operation silently, nothing registered). Each change is committed at once.
// - LINK tables are not registered: they are deleted and rebuilt at each open.
// - Inconsistencies: "User error n:\r\nTable "OPEN.DB" corrupt." and a silent end.

class TTable;

namespace brissa {

class TMyTable;

// The two registry tables (made by NapraviRegistre).
extern TMyTable* RegistarGlobal;
extern TMyTable* RegistarLokal;
// Makes the two registry tables (after the databases are set up); frees old ones.
void NapraviRegistre();
void UkloniRegistre();

void PrijaviOtvaranje(TMyTable* table);
void OdjaviOtvaranje(TMyTable* table);
void OznaciPromjenu(TMyTable* table);
int BrojOtvaranja(TMyTable* table);
// The opens of the table's registry row beyond this copy's own (its tables
// open or kept with their cursor): what other copies of the program hold.
int OtvaranjaDrugihKopija(TMyTable* table);
[[noreturn]] void GreskaRegistra(int number);
void BrojiOtvaranje();
void BrojiZatvaranje();
// Opens registered by this copy and not yet unregistered.
int BrojacRegistra();

}  // namespace brissa
