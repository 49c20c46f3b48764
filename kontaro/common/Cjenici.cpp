// The one writer of the prices (`Cjenici`).
#include "kontaro/common/Cjenici.h"

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Stores, moves and deletes price rows, and works out selling prices from them. The writers find
// rows through one index on list and article, put the row in edit or append state, and post it; a
// failed write is cancelled and passed on, so the cursor is not left half edited. The two
// calculations touch no table and round each amount to Currency before the next step uses it.
const char* const kIndeks = "sifra_artikl";

// The cursor on the row of (cjenik, artikl), in edit state; appended when missing.
void OtvoriRed(TTable* cjenici, int cjenik, int artikl)
{
    // Leaves the row open in either case, so the caller must post or cancel it. The key fields are
    // set on a new row alone, as a found row already has them.
    if (NadjiPoIndeksu(cjenici, kIndeks, {Variant(cjenik), Variant(artikl)})) {
        cjenici->Edit();
        return;
    }
    cjenici->Append();
    cjenici->FieldByName("Sifra")->SetAsInteger(cjenik);
    cjenici->FieldByName("Artikl")->SetAsInteger(artikl);
}

void Upisi(TTable* cjenici, const Variant& marzaStopa, const Variant& cijena1)
{
    try {
        cjenici->FieldByName("MarzaStopa")->SetValue(marzaStopa);
        cjenici->FieldByName("Cijena1")->SetValue(cijena1);
        cjenici->Post();
    } catch (...) {
        if (cjenici->State() != dsBrowse) cjenici->Cancel();
        throw;
    }
}
// a x b / d in one rounding, on extended-precision intermediates
Currency Umnozak(Currency a, Currency b, long double d)
{
    // Both raw values carry the scale, so it is divided out once. For 50 x 20 / 100 that is 500000
    // x 200000 / 1000000 = 100000, which is 10.0000.
    return Currency::FromScaled(static_cast<long double>(a.Raw()) * b.Raw() / (Currency::Scale * d));
}

// a / b x 100 in one rounding
Currency Postotak(Currency a, Currency b)
{
    // The scales of a and b cancel out, so one is multiplied back in: 10 over 50 gives 200000, or
    // 20.0000. The callers make sure b is not zero.
    return Currency::FromScaled(static_cast<long double>(a.Raw()) * 100 * Currency::Scale / b.Raw());
}

}  // namespace

void UpisiCijenu(TTable* cjenici, int cjenik, int artikl, const ZadanaCijena& cijena)
{
    // One field gets the value and the other null. A margin left beside a new fixed price would
    // win in IzracunajCijenu, which looks at the margin first.
    const Variant vrijednost(cijena.vrijednost);
    UpisiVrijednostiCijene(cjenici,
                           cjenik,
                           artikl,
                           cijena.marza ? vrijednost : Variant::Null(),
                           cijena.marza ? Variant::Null() : vrijednost);
}

void UpisiVrijednostiCijene(TTable* cjenici, int cjenik, int artikl, const Variant& marzaStopa, const Variant& cijena1)
{
    OtvoriRed(cjenici, cjenik, artikl);
    Upisi(cjenici, marzaStopa, cijena1);
}

int PremjestiCijene(TTable* cjenici, int stari, int novi)
{
    // With equal lists the moved row would stay in the searched list and the loop would not end.
    if (stari == novi) return 0;
    int broj = 0;
    // each moved row leaves the old list's range, so the look-up finds the next one
    while (NadjiPoIndeksu(cjenici, kIndeks, {Variant(stari)})) {
        cjenici->Edit();
        try {
            cjenici->FieldByName("Sifra")->SetAsInteger(novi);
            // Each row is posted by itself, so an error part way leaves the earlier rows in the
            // new list.
            cjenici->Post();
        } catch (...) {
            if (cjenici->State() != dsBrowse) cjenici->Cancel();
            throw;
        }
        ++broj;
    }
    return broj;
}

int ObrisiCijene(TTable* cjenici, int cjenik)
{
    int broj = 0;
    while (NadjiPoIndeksu(cjenici, kIndeks, {Variant(cjenik)})) {
        cjenici->Delete();
        ++broj;
    }
    return broj;
}

CijenaUCjeniku IzracunajCijenu(Currency nc, const Variant& marzaStopa, const Variant& cijena1, Currency stopaPoreza)
{
    const auto iznos = [](const Variant& v) { return v.IsNull() ? Currency() : Currency::FromDouble(v.AsFloat()); };
    const Currency nula;
    CijenaUCjeniku c;
    const Currency stopa = iznos(marzaStopa), cijena = iznos(cijena1);
    // For nc 50, rate 20 and tax 25 the margin is 10, the price 60, the tax 15 and the total 75.
    // If nc is not above 0, the margin is still marked as stated but the price and tax stay 0.
    if (stopa > nula) {
        c.zadanaMarza = true;
        c.marzaStopa = stopa;
        if (nc > nula) {
            c.marza = Umnozak(nc, stopa, 100);
            c.cijena = nc + c.marza;
        }
    } else if (cijena > nula) {
        c.zadanaCijena = true;
        c.cijena = cijena;
        if (nc > nula) {
            c.marza = cijena - nc;
            c.marzaStopa = Postotak(c.marza, nc);
        }
    }
    if (c.cijena > nula) {
        c.porez = Umnozak(c.cijena, stopaPoreza, 100);
        c.cijenaSPorezom = c.cijena + c.porez;
    }
    return c;
}

CijenaIspisaCjenika IzracunajCijenuIspisa(Currency nc, double marzaStopa, double cijena1)
{
    CijenaIspisaCjenika c;
    const Currency nula;
    const Currency stopa = Currency::FromDouble(marzaStopa);
    // Unlike IzracunajCijenu, this accepts a negative rate: nc 50 at -10 gives a margin of -5 and
    // a price of 45.
    if (stopa != nula) {
        c.marzaStopa = stopa;
        c.marza = Umnozak(nc, stopa, 100);
        c.cijena = nc + c.marza;
    } else {
        c.cijena = Currency::FromDouble(cijena1);
        // Keeps Postotak from dividing by zero.
        if (nc != nula) {
            c.marza = c.cijena - nc;
            c.marzaStopa = Postotak(c.marza, nc);
        }
    }
    return c;
}

}  // namespace kontaro
