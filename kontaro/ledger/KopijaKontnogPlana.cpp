// The temporary copy of the chart of accounts a report computes on.
#include "kontaro/ledger/KopijaKontnogPlana.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/db/Table.h"

namespace kontaro {

TKopijaKontnogPlana::TKopijaKontnogPlana(int najveciBroj)
    : tablica_(PutTemp, "TMPKonta", PutSkupne, "konta", najveciBroj)
{
    // Every account added for the chart's gaps has the same name: the copy keeps no unique names.
    Tablica()->DeleteIndex("naziv");
    Ucitaj();
}

// Loads the copy's rows in table order. `iznosi` and `polja` list the same six amounts in the same
// order and are paired by position, so a change to one needs the same change in the other.
void TKopijaKontnogPlana::Ucitaj()
{
    TTable* t = Tablica();
    TField* konto = t->FieldByName("Konto");
    TField* vrsta = t->FieldByName("Sintetika_analitika");
    TField* oznaka = t->FieldByName("Prihod_trosak");
    TField* iznosi[] = {t->FieldByName("PsDuguje"),
                        t->FieldByName("PsPotrazuje"),
                        t->FieldByName("PrDuguje"),
                        t->FieldByName("PrPotrazuje"),
                        t->FieldByName("SaDuguje"),
                        t->FieldByName("SaPotrazuje")};
    for (t->First(); !t->Eof(); t->Next()) {
        RacunKopije r;
        r.konto = konto->AsString();
        r.sinteticki = vrsta->AsString() == "S";
        r.prihodTrosak = int(oznaka->AsInteger());
        double* polja[] = {&r.psDuguje, &r.psPotrazuje, &r.prDuguje, &r.prPotrazuje, &r.saDuguje, &r.saPotrazuje};
        for (int i = 0; i < 6; ++i) *polja[i] = iznosi[i]->AsFloat();
        // The index stores the account's position in `racuni_`, so the size has to be taken before
        // the record is pushed.
        indeks_.emplace(r.konto, racuni_.size());
        racuni_.push_back(std::move(r));
    }
}

// Gives null for an account the copy lacks. The pointer survives later additions, because a deque
// does not move its elements when one is added at the end.
RacunKopije* TKopijaKontnogPlana::Nadji(const std::string& konto)
{
    auto it = indeks_.find(konto);
    return it == indeks_.end() ? nullptr : &racuni_[it->second];
}

// Call it only after Nadji gave null: `emplace` keeps an existing entry, so a second record for
// the same account could not be found by its number.
RacunKopije& TKopijaKontnogPlana::DodajNepostojeci(const std::string& konto)
{
    TTable* t = Tablica();
    t->Append();
    t->FieldByName("Konto")->SetAsString(konto);
    t->FieldByName("Naziv")->SetAsString("Konto ne postoji u kontnom planu");
    t->FieldByName("Sintetika_analitika")->SetAsString("A");
    t->FieldByName("Prihod_trosak")->SetAsInteger(0);
    // The row is posted at once, with no amounts set here; Spremi walks the table's rows and
    // writes an added account's figures just like those of the others.
    t->Post();
    RacunKopije r;
    r.konto = konto;
    indeks_.emplace(konto, racuni_.size());
    racuni_.push_back(std::move(r));
    redZastario_ = true;
    return racuni_.back();
}

// The order is read from the table, because `racuni_` keeps added accounts at its end: with 1000
// and 1200 loaded and 1100 added, this gives 1000, 1100, 1200. The list is rebuilt after an
// addition and otherwise reused, so a reference held by a caller shows the new content after the
// next rebuild.
const std::vector<RacunKopije*>& TKopijaKontnogPlana::PoRedu()
{
    if (!redZastario_) return red_;
    red_.clear();
    TTable* t = Tablica();
    TField* konto = t->FieldByName("Konto");
    for (t->First(); !t->Eof(); t->Next()) red_.push_back(Nadji(konto->AsString()));
    redZastario_ = false;
    return red_;
}

// Writes just the records marked `promijenjen`, so whoever changes a figure in memory must set
// that flag or the change stays out of the table.
void TKopijaKontnogPlana::Spremi()
{
    TTable* t = Tablica();
    TField* konto = t->FieldByName("Konto");
    TField* oznaka = t->FieldByName("Prihod_trosak");
    const char* imena[] = {"PsDuguje", "PsPotrazuje", "PrDuguje", "PrPotrazuje", "SaDuguje", "SaPotrazuje"};
    Transakcija transakcija(t);
    for (t->First(); !t->Eof(); t->Next()) {
        RacunKopije* r = Nadji(konto->AsString());
        if (!r || !r->promijenjen) continue;
        const double vrijednosti[] = {
            r->psDuguje, r->psPotrazuje, r->prDuguje, r->prPotrazuje, r->saDuguje, r->saPotrazuje};
        // `Konto` is not edited, so posting a row does not move it within the order the loop is
        // walking.
        t->Edit();
        for (int i = 0; i < 6; ++i) t->FieldByName(imena[i])->SetAsFloat(vrijednosti[i]);
        oznaka->SetAsInteger(r->prihodTrosak);
        t->Post();
        r->promijenjen = false;
    }
    transakcija.Potvrdi();
    t->First();
}

}  // namespace kontaro
