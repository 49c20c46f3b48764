// Numbering of stock documents from the tables.
#include "kontaro/common/BrojeviRobe.h"

#include "kontaro/common/UpisKnjizenja.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/data/VrsteDokumenataRobe.h"

namespace kontaro {

namespace {

// The last Broj in `indeks` within the key `kljuc` + 1.
int ZadnjiUnutar(TTable* t, const char* indeks, const std::vector<Variant>& kljuc)
{
    // Restores the cursor when the function ends, which is after the returned number has been read
    // from the row.
    VratiIndeks vrati(t);
    if (t->IndexName() != indeks) t->SetIndexName(indeks);
    t->Refresh();
    // Both bounds are the same leading part of the index, so the range holds just the rows of that
    // key and Last lands on its end.
    t->SetRange(kljuc, kljuc);
    t->Last();
    return t->IsEmpty() ? 1 : int(t->FieldByName("Broj")->AsInteger()) + 1;
}

}  // namespace

int SljedeceKnjizenjeRobe(TTable* dnerob)
{
    return SljedeceKnjizenje(dnerob);
}

int SljedeciBrojRobe(TTable* dnerob, int skladiste, int dokument, int godina)
{
    if (dokument == kMedjuskladisnica) return ZadnjiUnutar(dnerob, "dok_god_broj", {Variant(dokument)});
    if (dokument == kStornoRobe)
        return ZadnjiUnutar(dnerob, "skl_dok_god_broj", {Variant(skladiste), Variant(dokument), Variant(godina)});
    // The year is left out of this key, so numbering runs on from one year to the next: after 57
    // comes 58, even in January.
    return ZadnjiUnutar(dnerob, "skl_dok_god_broj", {Variant(skladiste), Variant(dokument)});
}

int BrojTemeljniceRobe(TTable* dnegk, int dokument, int dokumTem, int godina)
{
    // Returns before dnegk is touched.
    if (dokument == kPocetnaInventura) return 0;
    return SljedeciBroj(dnegk, dokumTem, godina);
}

}  // namespace kontaro
