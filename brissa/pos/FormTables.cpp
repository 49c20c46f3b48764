// Small pieces the working forms share: a table of the form made and listed with it, and the notice
// of a job's error.
#include "brissa/pos/FormTables.h"

#include "brissa/components/FormBase.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Errors.h"

namespace brissa {

std::unique_ptr<TMyTable> TablicaForme(TMyForm* form, const char* name, const char* db, const char* table,
                                       const char* index, bool slobodna)
{
    auto t = std::make_unique<TMyTable>();
    t->Name = name;
    t->SetDatabaseName(db);
    t->SetTableName(table);
    t->SetIndexFieldNames(index);
    t->FreeToModify = slobodna;
    form->DodajTablicu(t.get());
    return t;
}

void DojaviGresku(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e) || JeTihiPrekid(e)) return;
    PorukaGreske("", e);
}

}  // namespace brissa
