#pragma once
// The small table routines every form and data-aware control goes through
// instead of calling edit, post, cancel and append itself. They know the
// states of a data set, turn edit and post failures into a Boolean (or one
// fixed message), copy key values from a master table, delete a table's
// files, hand a table to the schema for a check or a repair, and write a
// table's changes to disk.
//
// Files are the Paradox file view of the store (TableUpkeep.h): deleting
// BASE.PX, BASE.Xnn or BASE.Ynn drops indexes, BASE.DB the table. Every post
// is already committed, so writing to disk and aligning the files' dates
// (all of a table's files carry the date of its last change) have nothing
// left to do beyond their checks.

#include "brissa/components/GreskeBaze.h"

#include <exception>
#include <string>

class TDataSet;
class TDataSource;
class TTable;
class TWinControl;

namespace brissa {

// Set while a routine below puts a data set into edit state.
extern bool UredjivanjeTablice;
// While it is set: the data set whose data event is being delivered (the
// outermost), else null.
TDataSet* IzvorObavijesti();

bool UrediTablicu(TDataSet* dataSet);
bool ZapisiIUredi(TDataSet* dataSet);
bool ZavrsiUnos(TDataSet* dataSet);
bool DodajNoviZapis(TDataSet* dataSet);
bool MozeSeUredivati(TDataSet* dataSet);
bool ZapisZauzet(TDataSet* dataSet);
void ZapisiMasterITablicu(TDataSet* dataSet);
bool PostaviTrazenje(TDataSource* source);
bool ImaZapisa(TDataSet* dataSet);
bool AktivirajTablicu(TDataSet* dataSet);
bool SlobodnoZaPromjenu(TDataSet* dataSet);
void PostPending(TDataSet* dataSet);

void PostIt(TDataSet* dataSet);
void PonistiUnos(TDataSet* dataSet);

bool Relate(TTable* table, const std::string& fields);
bool Relate3(TTable* table, const std::string& targetFields, const std::string& sourceFields);
bool RelateIt(TTable* table);
bool ImaMasterVrijednosti(TTable* table);

// A table's base name: cut to 40 characters, without its extension.
std::string OsnovnoIme(const std::string& tableName);
void BrisiDatoteke(const std::string& mask);
void BrisiIndekse(const std::string& tableName, const std::string& databaseName);
void BrisiTablicu(const std::string& tableName, const std::string& databaseName);
void PopraviTablicu(TTable* table);
void ProvjeriTablicu(TTable* table);
void ObnoviTablicu(const std::string& tableName, const std::string& databaseName);
void UskladiDatume(TTable* table);
void PostaviDatumeDatoteka(const std::string& folder, const std::string& fileName);

void SpremiPromjene(TDataSet* dataSet);
void SpremiTablicu(TDataSet* dataSet);

void OmoguciKontrolu(TWinControl* control);
void OnemoguciKontrolu(TWinControl* control);

}  // namespace brissa
