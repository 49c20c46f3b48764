// The data side of the shared unit every form uses: the directory globals, opening tables on their
// directory, key look-ups, exchange rates, the firm header of reports, settings and switches.
#include "kontaro/data/_0010000FuncPodaci.h"

#include <exception>

namespace kontaro {

void OtvoriTablicu(TTable* tablica, const std::string& put)
{
    // The programs' Windows paths are given as they are: the store maps them to local folders.
    // An open table keeps its directory; moving it while open is the engine's error.
    if (!tablica->Active() || tablica->DatabaseName() != put) tablica->SetDatabaseName(put);
    tablica->Open();
}

void OtvoriTablice(const std::vector<TTable*>& tablice, const std::string& put)
{
    for (TTable* t : tablice) OtvoriTablicu(t, put);
}

namespace {

// Switches a table to an index for one look-up and back again, whatever happens.
class PrivremeniIndeks {
public:
    // Asking for the order the table already has changes nothing (its range stays).
    PrivremeniIndeks(TTable* t, const std::string& indeks)
        : t_(t),
          staroIme_(t->IndexName()),
          staraPolja_(t->IndexFieldNames())
    {
        t_->SetIndexName(indeks);
    }
    ~PrivremeniIndeks() noexcept(false)
    {
        try {
            if (!staraPolja_.empty())
                t_->SetIndexFieldNames(staraPolja_);
            else
                t_->SetIndexName(staroIme_);
        } catch (...) {
            // Unwinding from the find's own error: that error is the one the caller sees.
            if (std::uncaught_exceptions() == 0) throw;
        }
    }
    PrivremeniIndeks(const PrivremeniIndeks&) = delete;
    PrivremeniIndeks& operator=(const PrivremeniIndeks&) = delete;

private:
    TTable* t_;
    std::string staroIme_, staraPolja_;
};

}  // namespace

bool NadjiPoIndeksu(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc)
{
    PrivremeniIndeks privremeni(tablica, indeks);
    return tablica->FindKey(kljuc);
}

bool PostojiKljuc(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc)
{
    TBookmark oznaka = tablica->GetBookmark();
    struct Povratak {
        TTable* t;
        TBookmark b;
        ~Povratak() noexcept(false)
        {
            try {
                if (b && t->BookmarkValid(b)) t->GotoBookmark(b);
            } catch (...) {
                if (std::uncaught_exceptions() == 0) {
                    t->FreeBookmark(b);
                    throw;
                }
            }
            t->FreeBookmark(b);
        }
    } povratak{tablica, oznaka};
    PrivremeniIndeks privremeni(tablica, indeks);
    return tablica->FindKey(kljuc);
}

void NadjiNajblizi(TTable* tablica, const std::string& indeks, const std::vector<Variant>& kljuc)
{
    PrivremeniIndeks privremeni(tablica, indeks);
    tablica->FindNearest(kljuc);
}

namespace {
bool IstiPar(TTable* t, int tecajnaLista, int valuta)
{
    return !t->IsEmpty() && t->FieldByName("tecaj")->AsInteger() == tecajnaLista &&
           t->FieldByName("valuta")->AsInteger() == valuta;
}

Currency TecajZapisa(TTable* t)
{
    return t->FieldByName("iznos_tecaja")->AsCurrency() / t->FieldByName("iznos_valute")->AsInteger();
}
}  // namespace

Currency TecajNaDan(int tecajnaLista, int valuta, TTable* tecaj, TDateTime datum)
{
    Currency rezultat(1);
    tecaj->FindNearest({tecajnaLista, valuta, Variant::FromDateTime(datum)});
    // Past the last key the cursor stands on the last record, at the end: that record is "one back".
    bool naKraju = tecaj->Eof() || tecaj->IsEmpty();
    if (!naKraju && IstiPar(tecaj, tecajnaLista, valuta)) {
        if (tecaj->FieldByName("datum")->AsDateTime() == datum) return TecajZapisa(tecaj);
        // A later date: the latest rate before the date, else the earliest one there is.
        tecaj->Prior();
        if (!IstiPar(tecaj, tecajnaLista, valuta)) tecaj->Next();
        return TecajZapisa(tecaj);
    }
    if (!naKraju) tecaj->Prior();
    if (IstiPar(tecaj, tecajnaLista, valuta)) rezultat = TecajZapisa(tecaj);
    return rezultat;
}

std::string ZaglavljeFirme()
{
    TData d;
    OtvoriTablicu(d.taPartneri, PutSkupne);
    // A firm missing from the register leaves the header empty rather than
    // showing the record the table happens to stand on.
    std::string tekst;
    if (d.taPartneri->FindKey({TekuciPartner}))
        tekst =
            d.taPartneriNaziv->AsString() + " " + d.taPartneriMjesto->AsString() + " " + d.taPartneriUlica->AsString();
    d.taPartneri->Close();
    return tekst;
}

}  // namespace kontaro
