// The discount runs over a document's items: a rate added, an amount spread,
// all cleared.
#include "kontaro/invoicing/RabatDokumenta.h"

#include "platform/db/Table.h"

#include <functional>

namespace kontaro {

namespace {

// P: the unit selling price before discount, to four decimals.
Currency Cijena(TTable* s)
{
    // The sum is taken in long double and brought to Currency only at the end, so the price is cut
    // to four decimals once, not per field.
    return Currency::FromScaled(
        (static_cast<long double>(s->FieldByName("Nc")->AsFloat()) + s->FieldByName("Marza")->AsFloat()) *
        Currency::Scale);
}

// The document's items in line order, each handed to `korak` in edit and posted after it.
void ZaSvaki(TTable* s, const Variant& godina, const Variant& broj, const std::function<void(TTable*)>& korak)
{
    // The old range goes before the index changes, and the new one is set only under
    // god_broj_redbr, whose first two fields it bounds.
    s->CancelRange();
    if (s->IndexName() != "god_broj_redbr") s->SetIndexName("god_broj_redbr");
    s->Refresh();
    s->SetRange({godina, broj}, {godina, broj});
    try {
        // The steps passed in write only Rabat, so a post leaves the row at its place in the
        // index. A step that changed a key field could make this walk skip or repeat items.
        for (s->First(); !s->Eof(); s->Next()) {
            s->Edit();
            korak(s);
            s->Post();
        }
    } catch (...) {
        // A failure in the step or in Post leaves the row in edit. It is cancelled here so that
        // the cursor goes back to the caller in browse state and without a range.
        if (s->State() == dsEdit) s->Cancel();
        s->CancelRange();
        throw;
    }
    s->CancelRange();
}

}  // namespace

void DodajStopuRabata(TTable* stavke, const Variant& godina, const Variant& broj, Currency stopa)
{
    ZaSvaki(stavke, godina, broj, [stopa](TTable* s) {
        const Currency p = Cijena(s);
        // The rate is taken of P, not of the price already discounted: with P 100, Rabat 10 and
        // stopa 10 the result is 20, not 19. With Rabat 95 the sum 105 is held to 100.
        long double rabat = s->FieldByName("Rabat")->AsFloat() + p.ToLongDouble() * stopa.ToLongDouble() / 100;
        if (rabat > p.ToLongDouble()) rabat = p.ToLongDouble();
        s->FieldByName("Rabat")->SetAsFloat(double(rabat));
    });
}

RaspodjelaRabata RasporediIznosRabata(TTable* stavke, const Variant& godina, const Variant& broj, Currency iznos)
{
    RaspodjelaRabata r;
    stavke->CancelRange();
    if (stavke->IndexName() != "god_broj_redbr") stavke->SetIndexName("god_broj_redbr");
    stavke->Refresh();
    stavke->SetRange({godina, broj}, {godina, broj});
    // V is summed before any item is touched, because the refusal and the coefficient both need
    // the whole total.
    for (stavke->First(); !stavke->Eof(); stavke->Next())
        r.vrijednost = Currency::FromScaled(
            static_cast<long double>(r.vrijednost.Raw()) +
            (static_cast<long double>(stavke->FieldByName("Nc")->AsFloat()) + stavke->FieldByName("Marza")->AsFloat()) *
                stavke->FieldByName("Kolicina")->AsFloat() * Currency::Scale);
    stavke->CancelRange();
    // A zero V is turned away as well, since it is the divisor on the next line. The caller still
    // gets vrijednost, and dano stays 0.
    if (iznos > r.vrijednost || r.vrijednost.IsZero()) return r;
    // Four decimals of K mean that dano can differ from iznos: 100 over one item worth 300 gives K
    // 0.3333 and a discount of 99.99.
    r.koeficijent = Currency::FromScaled(iznos.ToLongDouble() / r.vrijednost.ToLongDouble() * Currency::Scale);
    const long double k = r.koeficijent.ToLongDouble();
    ZaSvaki(stavke, godina, broj, [&r, k](TTable* s) {
        const long double rabat = Cijena(s).ToLongDouble() * k;
        s->FieldByName("Rabat")->SetAsFloat(double(rabat));
        r.dano = Currency::FromScaled(static_cast<long double>(r.dano.Raw()) +
                                      rabat * s->FieldByName("Kolicina")->AsFloat() * Currency::Scale);
    });
    // Reached only when the whole walk has passed; an error in ZaSvaki leaves by exception and no
    // result is returned.
    r.raspodijeljen = true;
    return r;
}

void ObrisiRabate(TTable* stavke, const Variant& godina, const Variant& broj)
{
    ZaSvaki(stavke, godina, broj, [](TTable* s) { s->FieldByName("Rabat")->SetAsFloat(0); });
}

}  // namespace kontaro
