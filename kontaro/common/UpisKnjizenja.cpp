// Balances of accounts, numbering of a new head, and a posting written whole.
#include "kontaro/common/UpisKnjizenja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/_0010000Func.h"

namespace kontaro {

namespace {

// Sums the items per account, finds the next posting and document numbers, and writes a posting
// with its items in one transaction. Balances and numbers are read by moving the caller's cursors
// over a chosen index after a refresh. A posting takes its numbers ready made from the caller, so
// they have to be fetched before it is written.
bool PocinjeS(const std::string& tekst, const std::string& prefiks)
{
    return tekst.compare(0, prefiks.size(), prefiks) == 0;
}

}  // namespace

std::vector<SaldoKonta> SaldaKonta(TTable* stavke, const std::string& prefiks)
{
    stavke->CancelRange();
    if (stavke->IndexName() != "konto_knjizenje") stavke->SetIndexName("konto_knjizenje");
    stavke->Refresh();
    // FindNearest lands on the first account not below the prefix. In index order the matching
    // accounts follow one another, so the walk can stop at the first that does not match.
    if (prefiks.empty())
        stavke->First();
    else
        stavke->FindNearest({Variant(prefiks)});
    TField* konto = stavke->FieldByName("Konto");
    TField* duguje = stavke->FieldByName("Duguje");
    TField* potrazuje = stavke->FieldByName("Potrazuje");
    std::vector<SaldoKonta> salda;
    while (!stavke->Eof()) {
        const std::string k = konto->AsString();
        if (!PocinjeS(k, prefiks)) break;
        // Equal accounts are adjacent in this index, so comparing with the last entry is enough.
        // Rows 1000 debit 50, 1000 credit 20 and 1200 debit 5 give two entries, 1000 with 50 and
        // 20, and 1200 with 5 and 0.
        if (salda.empty() || salda.back().konto != k) salda.push_back({k, {}, {}});
        salda.back().duguje = salda.back().duguje + IznosPolja(duguje);
        salda.back().potrazuje = salda.back().potrazuje + IznosPolja(potrazuje);
        stavke->Next();
    }
    return salda;
}

int SljedeceKnjizenje(TTable* glave)
{
    // Must come before any change of index, because it remembers the name it finds on
    // construction.
    VratiIndeks vrati(glave);
    glave->CancelRange();
    if (!glave->IndexName().empty()) glave->SetIndexName("");
    glave->Refresh();
    glave->Last();
    return glave->IsEmpty() ? 1 : int(glave->FieldByName("Knjizenje")->AsInteger()) + 1;
}

int SljedeciBroj(TTable* glave, int dokument, int godina)
{
    VratiIndeks vrati(glave);
    if (glave->IndexName() != "dokument_godina_broj") glave->SetIndexName("dokument_godina_broj");
    glave->Refresh();
    // The range applies to the leading fields of the index set above, so the last row in it has
    // the highest Broj of that document and year: 41 gives 42.
    glave->SetRange({Variant(dokument), Variant(godina)}, {Variant(dokument), Variant(godina)});
    glave->Last();
    return glave->IsEmpty() ? 1 : int(glave->FieldByName("Broj")->AsInteger()) + 1;
}

void UpisiKnjizenje(TTable* glave, TTable* stavke, const GlavaKnjizenja& glava, const std::string& opis,
                    const std::vector<StavkaKnjizenja>& stavkeKnjizenja)
{
    // The transaction is opened on the store of `glave`, so `stavke` has to belong to the same
    // store for its rows to be undone with the head.
    Transakcija transakcija(glave);
    try {
        glave->Append();
        glave->FieldByName("Knjizenje")->SetAsInteger(glava.knjizenje);
        glave->FieldByName("Dokument")->SetAsInteger(glava.dokument);
        glave->FieldByName("Godina")->SetAsInteger(glava.godina);
        glave->FieldByName("Broj")->SetAsInteger(glava.broj);
        glave->FieldByName("Datum")->SetAsDateTime(glava.datum);
        glave->Post();
        int redbr = 0;
        for (const StavkaKnjizenja& s : stavkeKnjizenja) {
            stavke->Append();
            stavke->FieldByName("Knjizenje")->SetAsInteger(glava.knjizenje);
            stavke->FieldByName("Redbr")->SetAsInteger(++redbr);
            stavke->FieldByName("Datum")->SetAsDateTime(glava.datum);
            stavke->FieldByName("Konto")->SetAsString(s.konto);
            stavke->FieldByName("Opis")->SetAsString(opis);
            stavke->FieldByName("Duguje")->SetAsCurrency(s.duguje);
            stavke->FieldByName("Potrazuje")->SetAsCurrency(s.potrazuje);
            // A unit of 0 is stored as 0; only an empty optional leaves the field null.
            if (s.jedinica) stavke->FieldByName("Jedinica")->SetAsInteger(*s.jedinica);
            if (s.vezaKartice) stavke->FieldByName("Kd_tip")->SetAsInteger(0);
            stavke->Post();
        }
    } catch (...) {
        // a row half made must not be posted by the rollback's cursors later
        if (stavke->State() == dsInsert) stavke->Cancel();
        if (glave->State() == dsInsert) glave->Cancel();
        throw;
    }
    // Reached only when every row is posted. Any exception before it leaves the transaction
    // unconfirmed, and its destructor rolls back.
    transakcija.Potvrdi();
}

}  // namespace kontaro
