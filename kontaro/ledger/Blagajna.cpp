// The cash desk's shared rules: its code-list entry, the transferred test,
// numbering, the journals' turnover and the reconcile.
#include "kontaro/ledger/Blagajna.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/VratiIndeks.h"

#include <map>
#include <utility>

namespace kontaro {

// Reads and maintains cash-desk data through table cursors that the caller passes in and goes on
// using. The readers fetch a code-list entry or narrow a cursor to a desk or journal and return
// plain values. Two writers keep the journal totals in blag in step with the item rows in dneblag:
// one adds amounts to a single journal, the other recomputes the totals from the items. Routines
// that switch index or range create a VratiIndeks first, so the cursor is restored on normal and
// exceptional exits alike.
SifraBlagajne CitajBlagajnu(TTable* vriSif, int sifblag)
{
    SifraBlagajne b;
    if (!NadjiPoIndeksu(vriSif, "", {Variant("dokum_gk"), Variant(sifblag)})) return b;
    b.postoji = true;
    b.naziv = vriSif->FieldByName("Naziv")->AsString();
    b.skrNaziv = vriSif->FieldByName("Skr_naziv")->AsString();
    b.konto = vriSif->FieldByName("Konto")->AsString();
    return b;
}

std::string SkraceniNazivDokumenta(TTable* vriSif, int dokument)
{
    if (!NadjiPoIndeksu(vriSif, "", {Variant("dokum_blag"), Variant(dokument)})) return "";
    return vriSif->FieldByName("Skr_naziv")->AsString();
}

bool DnevnikPrenesen(TTable* dnegk, int sifblag, int brdnev)
{
    VratiIndeks vrati(dnegk);
    // Dropping the range makes the search cover the whole table instead of the part the caller was
    // showing.
    dnegk->CancelRange();
    if (dnegk->IndexName() != "dokument_godina_broj") dnegk->SetIndexName("dokument_godina_broj");
    dnegk->Refresh();
    // The key follows the index: desk code, business year, journal number. The same journal number
    // in another year therefore does not count as transferred.
    return dnegk->FindKey({Variant(sifblag), Variant(TekstUBroj(TekucaGodina)), Variant(brdnev)});
}

namespace {

// The highest value of `polje` in the range of `kljuc` under `indeks`; 0 when the range is empty.
int Najveci(TTable* dneblag, const std::string& indeks, const std::vector<Variant>& kljuc, const char* polje)
{
    VratiIndeks vrati(dneblag);
    dneblag->CancelRange();
    if (dneblag->IndexName() != indeks) dneblag->SetIndexName(indeks);
    dneblag->Refresh();
    // The key names only the leading fields of the index, so the rows left are ordered by the next
    // field. `polje` must be that next field, or the last row would not hold the highest value.
    // With key {2, 7} and Redbr 1 to 5 in that journal, Last stands on 5.
    dneblag->SetRange(kljuc, kljuc);
    if (dneblag->IsEmpty()) return 0;
    dneblag->Last();
    // The value is read before `vrati` is destroyed and moves the cursor back.
    return int(dneblag->FieldByName(polje)->AsInteger());
}

}  // namespace

int ZadnjiBrojDokumenta(TTable* dneblag, int sifblag, int dokument)
{
    return Najveci(dneblag, "sifblag_dokument_broj", {Variant(sifblag), Variant(dokument)}, "Broj");
}

int ZadnjiRedbr(TTable* dneblag, int sifblag, int brdnev)
{
    return Najveci(dneblag, "sifblag_brdnev_redbr", {Variant(sifblag), Variant(brdnev)}, "Redbr");
}

bool DnevnikImaStavke(TTable* dneblag, int sifblag, int brdnev)
{
    VratiIndeks vrati(dneblag);
    dneblag->CancelRange();
    if (dneblag->IndexName() != "sifblag_brdnev_redbr") dneblag->SetIndexName("sifblag_brdnev_redbr");
    dneblag->Refresh();
    dneblag->SetRange({Variant(sifblag), Variant(brdnev)}, {Variant(sifblag), Variant(brdnev)});
    // The result is worked out while the range still stands; the guard restores the cursor only
    // afterwards.
    return !dneblag->IsEmpty();
}

void DodajPrometDnevnika(TTable* blag, int sifblag, int brdnev, Currency primitak, Currency izdatak,
                         const std::optional<RazdobljeDnevnika>& razdoblje)
{
    VratiIndeks vrati(blag);
    blag->CancelRange();
    if (blag->IndexName() != "sifblag_brdnev") blag->SetIndexName("sifblag_brdnev");
    blag->Refresh();
    try {
        if (blag->FindKey({Variant(sifblag), Variant(brdnev)})) {
            blag->Edit();
            // The amounts are signed: a turnover of 100.00 with a `primitak` of -30.00 becomes
            // 70.00.
            blag->FieldByName("PrometUlaza")->SetAsCurrency(IznosPolja(blag->FieldByName("PrometUlaza")) + primitak);
            blag->FieldByName("PrometIzlaza")->SetAsCurrency(IznosPolja(blag->FieldByName("PrometIzlaza")) + izdatak);
        } else {
            blag->Append();
            blag->FieldByName("Sifblag")->SetAsInteger(sifblag);
            blag->FieldByName("Brdnev")->SetAsInteger(brdnev);
            blag->FieldByName("PrometUlaza")->SetAsCurrency(primitak);
            blag->FieldByName("PrometIzlaza")->SetAsCurrency(izdatak);
        }
        // Without a period an existing journal keeps its dates, and a new one gets none here.
        if (razdoblje) {
            blag->FieldByName("Pocetak")->SetText(razdoblje->pocetak);
            blag->FieldByName("Kraj")->SetText(razdoblje->kraj);
        }
        blag->Post();
    } catch (...) {
        // A failed Post can leave the row in edit or insert state. It is cancelled here, before
        // `vrati` switches the index back, and the error goes on to the caller.
        if (blag->State() != dsBrowse) blag->Cancel();
        throw;
    }
}

void UskladiPromet(TTable* blag, TTable* dneblag)
{
    VratiIndeks vratiBlag(blag);
    VratiIndeks vratiStavke(dneblag);
    // Declared after both guards, so it is destroyed before them: the transaction ends first, then
    // the indexes and ranges come back.
    Transakcija transakcija(blag);
    try {
        // The items' sums per journal, and their numbers in order.
        std::map<std::pair<int, int>, PrometBlagajne> sume;
        dneblag->CancelRange();
        if (dneblag->IndexName() != "sifblag_brdnev_redbr") dneblag->SetIndexName("sifblag_brdnev_redbr");
        dneblag->Refresh();
        // Renumbering moves rows inside the index: the rows are read first, then written by Record.
        struct Red {
            std::int64_t record;
            std::pair<int, int> dnevnik;
            int redbr;
        };
        std::vector<Red> redovi;
        for (dneblag->First(); !dneblag->Eof(); dneblag->Next()) {
            const std::pair<int, int> d{int(dneblag->FieldByName("Sifblag")->AsInteger()),
                                        int(dneblag->FieldByName("Brdnev")->AsInteger())};
            // The first item of a journal creates its entry with zero sums, so a journal whose
            // items all amount to zero still has an entry and is not deleted below.
            PrometBlagajne& s = sume[d];
            s.primitak += IznosPolja(dneblag->FieldByName("Primitak"));
            s.izdatak += IznosPolja(dneblag->FieldByName("Izdatak"));
            // Rows arrive ordered by desk, journal and old Redbr, so a change of journal restarts
            // the count. Old numbers 2, 5, 9 in journal 4 become 1, 2, 3, and the first row of
            // journal 5 gets 1.
            const int redbr = redovi.empty() || redovi.back().dnevnik != d ? 1 : redovi.back().redbr + 1;
            redovi.push_back({dneblag->FieldByName("Record")->AsInteger(), d, redbr});
        }
        // The rows are now sought by Record, so the cursor has to leave the Redbr index first.
        dneblag->SetIndexName("");
        for (const Red& r : redovi) {
            if (!dneblag->FindKey({Variant(r.record)})) continue;
            // Rows that already carry the right number are not written.
            if (dneblag->FieldByName("Redbr")->AsInteger() == r.redbr) continue;
            dneblag->Edit();
            dneblag->FieldByName("Redbr")->SetAsInteger(r.redbr);
            dneblag->Post();
        }

        blag->CancelRange();
        if (blag->IndexName() != "sifblag_brdnev") blag->SetIndexName("sifblag_brdnev");
        blag->Refresh();
        blag->First();
        while (!blag->Eof()) {
            const std::pair<int, int> d{int(blag->FieldByName("Sifblag")->AsInteger()),
                                        int(blag->FieldByName("Brdnev")->AsInteger())};
            const auto s = sume.find(d);
            if (s == sume.end()) {
                blag->Delete();  // the cursor stands on the next row
                // A Next here would step over the row that took the deleted one's place.
                continue;
            }
            blag->Edit();
            blag->FieldByName("PrometUlaza")->SetAsCurrency(s->second.primitak);
            blag->FieldByName("PrometIzlaza")->SetAsCurrency(s->second.izdatak);
            blag->Post();
            // What stays in the map after the loop is exactly the journals that have items but no
            // row in blag; they are appended below.
            sume.erase(s);
            blag->Next();
        }
        for (const auto& [d, s] : sume) {
            blag->Append();
            blag->FieldByName("Sifblag")->SetAsInteger(d.first);
            blag->FieldByName("Brdnev")->SetAsInteger(d.second);
            blag->FieldByName("PrometUlaza")->SetAsCurrency(s.primitak);
            blag->FieldByName("PrometIzlaza")->SetAsCurrency(s.izdatak);
            blag->Post();
        }
    } catch (...) {
        // Either table may have failed, so both are taken out of edit state before the transaction
        // ends unconfirmed.
        for (TTable* t : {blag, dneblag})
            if (t->State() != dsBrowse) t->Cancel();
        throw;
    }
    transakcija.Potvrdi();
}

PrometBlagajne PrometDnevnika(TTable* blag, int sifblag, std::optional<int> doDnevnika)
{
    VratiIndeks vrati(blag);
    blag->CancelRange();
    if (blag->IndexName() != "sifblag_brdnev") blag->SetIndexName("sifblag_brdnev");
    blag->Refresh();
    blag->SetRange({Variant(sifblag)}, {Variant(sifblag)});
    PrometBlagajne p;
    for (blag->First(); !blag->Eof(); blag->Next()) {
        // The bound is exclusive, and stopping is enough because the range is ordered by Brdnev.
        // With journals 3, 4, 5, 6 and a bound of 5, only 3 and 4 are summed.
        if (doDnevnika && blag->FieldByName("Brdnev")->AsInteger() >= *doDnevnika) break;
        p.primitak += IznosPolja(blag->FieldByName("PrometUlaza"));
        p.izdatak += IznosPolja(blag->FieldByName("PrometIzlaza"));
    }
    return p;
}

}  // namespace kontaro
