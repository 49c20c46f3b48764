// The evaluation of a statement layout the users made (`zavrac`) for a period.
#include "kontaro/ledger/Obrazac.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/ledger/ProlazStavki.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kontaro {

namespace {

Currency S(double v)
{
    return Currency::FromDouble(v);
}

Currency Pozitivno(Currency c)
{
    return c.IsNegative() ? -c : c;
}

}  // namespace

// Loads the layout's rows of one type into `redovi_` in `Redbr` order. The range and index stay
// set on the copy, because Izracunaj later writes the amounts back by walking the same rows in the
// same order.
TObrazac::TObrazac(int tipZavrac) : kopija_(PutTemp, "TMPZavrac", PutSkupne, "zavrac", 99999)
{
    TTable* t = Tablica();
    t->SetIndexName("tipzavrac_redbr");
    t->SetRange({Variant(tipZavrac)}, {Variant(tipZavrac)});
    for (t->First(); !t->Eof(); t->Next()) {
        RedObrasca r;
        r.redbr = int(t->FieldByName("Redbr")->AsInteger());
        r.tipPoz = int(t->FieldByName("TipPoz")->AsInteger());
        r.algoritam = int(t->FieldByName("Algoritam")->AsInteger());
        r.pozicija = Trim(t->FieldByName("Pozicija")->AsString());
        r.popis = t->FieldByName("PopisKtaPoz")->AsString();
        r.opis = t->FieldByName("Opis")->AsString();
        // The stored amount is the starting value: the computed sums are added to it, not put in
        // its place.
        r.iznos = S(t->FieldByName("Iznos")->AsFloat());
        r.negativanNula = t->FieldByName("Negativan_nula")->AsBoolean();
        redovi_.push_back(std::move(r));
    }
    t->First();
}

// Adds up both sides for each list entry separately and applies the entry's sign afterwards.
// Entries may overlap: "+12" with "-120" counts the accounts beginning with 12 except those
// beginning with 120. It needs `stavke` on "konto_datum" and `glave_` filled and sorted.
Currency TObrazac::SumaKonta(TTable* stavke, const std::vector<std::string>& popis, const RasponDatuma& datumi,
                             int algoritam)
{
    Currency dug, pot;
    TField* konto = stavke->FieldByName("Konto");
    TField* datum = stavke->FieldByName("Datum");
    TField* knjizenje = stavke->FieldByName("Knjizenje");
    TField* duguje = stavke->FieldByName("Duguje");
    TField* potrazuje = stavke->FieldByName("Potrazuje");
    for (const std::string& stavka : popis) {
        const bool minus = stavka[0] == '-';
        const std::string prefiks = stavka.substr(1);
        Currency d, p;
        stavke->FindNearest({Variant(prefiks)});
        for (; !stavke->Eof(); stavke->Next()) {
            if (konto->AsString().compare(0, prefiks.size(), prefiks) != 0) break;
            if (!datumi.Sadrzi(datum->AsDateTime())) continue;
            // An item counts only when its posting is among the headers Izracunaj was given. The
            // binary search depends on the sort done there.
            if (!std::binary_search(glave_.begin(), glave_.end(), knjizenje->AsInteger())) continue;
            d = d + S(duguje->AsFloat());
            p = p + S(potrazuje->AsFloat());
        }
        dug = minus ? dug - d : dug + d;
        pot = minus ? pot - p : pot + p;
    }
    switch (algoritam) {
        // The balance loses its sign here: debit 100 and credit 250 give 150. A code other than 1,
        // 2 or 3 gives zero.
        case 1: return Pozitivno(dug - pot);
        case 2: return dug;
        case 3: return pot;
        default: return Currency();
    }
}

// Names are compared without regard to case, and the first row wins when two share a name. The
// number of rows stands for "not found", so callers must compare before indexing.
std::size_t TObrazac::Pozicija(const std::string& pozicija) const
{
    auto it = std::find_if(
        redovi_.begin(), redovi_.end(), [&](const RedObrasca& r) { return AnsiSameText(r.pozicija, pozicija); });
    return it == redovi_.end() ? redovi_.size() : std::size_t(it - redovi_.begin());
}

// Lists, for each position sum, the other position sums it names. Rows of other types are left out
// since they name no positions and cannot close a circle; unknown names are dropped.
std::vector<std::vector<std::size_t>> TObrazac::SumePozicija() const
{
    std::vector<std::vector<std::size_t>> sume(redovi_.size());
    for (std::size_t i = 0; i < redovi_.size(); ++i) {
        if (redovi_[i].tipPoz != 2) continue;
        for (const std::string& stavka : RastaviPopis(redovi_[i].popis, ',', true)) {
            const std::size_t j = Pozicija(stavka.substr(1));
            if (j < redovi_.size() && redovi_[j].tipPoz == 2) sume[i].push_back(j);
        }
    }
    return sume;
}

// Searches from each row through everything its sums lead to. If A sums B while B and C sum each
// other, B and C are in a circle but A is not, so A is still computed.
std::vector<bool> TObrazac::UKrugu(const std::vector<std::vector<std::size_t>>& sume)
{
    // a position is in a circle when its sums lead back to it
    std::vector<bool> uKrugu(sume.size(), false);
    for (std::size_t i = 0; i < sume.size(); ++i) {
        std::vector<bool> vidjen(sume.size(), false);
        std::vector<std::size_t> put(sume[i].begin(), sume[i].end());
        while (!put.empty() && !uKrugu[i]) {
            const std::size_t j = put.back();
            put.pop_back();
            // This test comes before the `vidjen` check, which ends the search in a circle that
            // does not pass through `i`.
            if (j == i) uKrugu[i] = true;
            if (vidjen[j]) continue;
            vidjen[j] = true;
            put.insert(put.end(), sume[j].begin(), sume[j].end());
        }
    }
    return uKrugu;
}

// Computes the positions this one names first, so their order in the layout does not matter.
// `stanje` is 0 for untouched, 1 for in progress and 2 for done; a done row is not added up twice.
// The recursion ends because rows in a circle are not entered.
void TObrazac::SumaPozicija(std::size_t i, std::vector<int>& stanje, const std::vector<bool>& uKrugu)
{
    stanje[i] = 1;
    Currency suma;
    for (const std::string& stavka : RastaviPopis(redovi_[i].popis, ',', true)) {
        const std::size_t j = Pozicija(stavka.substr(1));
        if (j == redovi_.size()) continue;
        if (redovi_[j].tipPoz == 2 && !uKrugu[j] && stanje[j] == 0) SumaPozicija(j, stanje, uKrugu);
        // The amount read here is final, including its own cut to zero. With B at 300 and C at
        // 500, "+B,-C" gives -200, which `negativanNula` turns into 0 below.
        suma = stavka[0] == '-' ? suma - redovi_[j].iznos : suma + redovi_[j].iznos;
    }
    RedObrasca& r = redovi_[i];
    r.iznos = r.iznos + suma;
    if (r.negativanNula && r.iznos.IsNegative()) r.iznos = Currency();
    stanje[i] = 2;
}

// Runs in a fixed order: account sums, position sums, then the write-back. Amounts are added onto
// what `redovi_` already holds, so use a fresh object for each period.
void TObrazac::Izracunaj(TTable* glave, TTable* stavke, const RasponDatuma& datumi)
{
    glave_.clear();
    glave->CancelRange();
    glave->SetIndexName("");
    for (glave->First(); !glave->Eof(); glave->Next()) glave_.push_back(glave->FieldByName("Knjizenje")->AsInteger());
    // The list is sorted for the binary search in SumaKonta.
    std::sort(glave_.begin(), glave_.end());
    stavke->SetIndexName("konto_datum");

    TekstCekanja("Izračun redova suma konta...");
    for (RedObrasca& r : redovi_) {
        if (r.tipPoz != 3) continue;
        const auto popis = RastaviPopis(r.popis, ',', true);
        // A row without a list keeps its stored amount, even a negative one that `negativanNula`
        // would otherwise cut to zero.
        if (popis.empty()) continue;
        r.iznos = r.iznos + SumaKonta(stavke, popis, datumi, r.algoritam);
        if (r.negativanNula && r.iznos.IsNegative()) r.iznos = Currency();
    }

    TekstCekanja("Izračun redova suma pozicija...");
    // Positions that sum each other in a circle have no amount to compute:
    // they keep their stored amounts, and the sums that name them see those.
    kruzni_.clear();
    const std::vector<bool> uKrugu = UKrugu(SumePozicija());
    for (std::size_t i = 0; i < redovi_.size(); ++i)
        if (uKrugu[i]) kruzni_.push_back(redovi_[i].pozicija);
    std::vector<int> stanje(redovi_.size(), 0);
    // A row may already be done here because an earlier one named it; the state check keeps its
    // sum from being added again.
    for (std::size_t i = 0; i < redovi_.size(); ++i)
        if (redovi_[i].tipPoz == 2 && !uKrugu[i] && stanje[i] == 0 &&
            !RastaviPopis(redovi_[i].popis, ',', true).empty())
            SumaPozicija(i, stanje, uKrugu);
    if (!kruzni_.empty()) {
        std::string popis;
        for (const std::string& p : kruzni_) popis += (popis.empty() ? "" : ", ") + p;
        PorukaDlg({"Upozorenje", "upozorenje"},
                  {"OK"},
                  "Pozicije se međusobno zbrajaju u krug: " + popis +
                      ".\n\nIspisani su njihovi spremljeni iznosi; ispravite popise pozicija!");
    }

    TTable* t = Tablica();
    Transakcija transakcija(t);
    std::size_t i = 0;
    // Rows and records are paired by position alone. That holds because just `Iznos` is changed,
    // which is not part of the index "tipzavrac_redbr", so the walk keeps the order of the load.
    for (t->First(); !t->Eof() && i < redovi_.size(); t->Next(), ++i) {
        t->Edit();
        t->FieldByName("Iznos")->SetAsFloat(redovi_[i].iznos.ToDouble());
        t->Post();
    }
    transakcija.Potvrdi();
    t->First();
}

}  // namespace kontaro
