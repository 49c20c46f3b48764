// A document's items as a whole: carried to a new key, deleted, renumbered.
#include "kontaro/invoicing/StavkeDokumenta.h"

#include "platform/base/Errors.h"
#include "platform/db/Table.h"

#include <vector>

namespace kontaro {

namespace {

// Lifts a range left by earlier work, which would hide rows, and sets the index that the searches
// by Godina and Broj below depend on.
void Pripremi(TTable* s)
{
    s->CancelRange();
    if (s->IndexName() != "god_broj_redbr") s->SetIndexName("god_broj_redbr");
    s->Refresh();
}

}  // namespace

// The new key must differ from the old one; otherwise the first item would be found again without
// end.
void PrenesiStavkeDokumenta(TTable* s, const Variant& staraGodina, const Variant& stariBroj, int godina, int broj)
{
    Pripremi(s);
    // Each item leaves the old key's range once it has the new one.
    while (s->FindNearest({staraGodina, stariBroj}),
           !s->Eof() && s->FieldByName("Godina")->AsInteger() == staraGodina.AsInteger() &&
               s->FieldByName("Broj")->AsInteger() == stariBroj.AsInteger()) {
        s->Edit();
        s->FieldByName("Godina")->SetAsInteger(godina);
        s->FieldByName("Broj")->SetAsInteger(broj);
        s->Post();
    }
}

void ObrisiStavkeDokumenta(TTable* s, const Variant& godina, const Variant& broj)
{
    Pripremi(s);
    s->SetRange({godina, broj}, {godina, broj});
    // Each deletion shortens the range, so the first row is taken until none is left.
    while (!s->IsEmpty()) {
        s->First();
        s->Delete();
    }
    s->CancelRange();
}

void RenumerirajStavkeDokumenta(TTable* s, const Variant& godina, const Variant& broj)
{
    Pripremi(s);
    s->SetRange({godina, broj}, {godina, broj});
    std::vector<Variant> redom;
    // The order is noted before anything is written, because a new Redbr moves its row within this
    // index and would disturb the walk. Items numbered 2, 5, 9 become 1, 2, 3.
    for (s->First(); !s->Eof(); s->Next()) redom.push_back(s->FieldByName("Record")->Value());
    s->CancelRange();
    int redbr = 0;
    for (const Variant& zapis : redom) {
        if (!s->Locate("Record", {zapis})) throw Exception("Zapis nije nađen");
        s->Edit();
        s->FieldByName("Redbr")->SetAsInteger(++redbr);
        s->Post();
    }
}

}  // namespace kontaro
