// The VAT-book row written by program.
#include "kontaro/common/KnjigaPdv.h"

#include "platform/base/Text.h"

namespace kontaro {

// Adds one row to a VAT book: the next number within the type is found first, then the partner's
// details, and then the row is filled and posted. Numbering works through the book's own cursor,
// which is left on the "tip_redbr" order without a range. Two writers could read the same last
// number, so the lock must be held from the numbering to the post.
std::int64_t SljedeciRedKnjige(TTable* knjiga, const Variant& tip)
{
    knjiga->CancelRange();
    knjiga->SetIndexName("tip_redbr");
    knjiga->SetRange({tip}, {tip});
    std::int64_t redbr = 1;
    if (!knjiga->IsEmpty()) {
        knjiga->Last();
        redbr = knjiga->FieldByName("Redbr")->AsInteger() + 1;
    }
    knjiga->CancelRange();
    return redbr;
}

void UpisiRedKnjigePdv(TTable* knjiga, TTable* partneri, const RedKnjigePdv& red)
{
    const Variant tip = Variant(red.tip);
    const std::int64_t redbr = SljedeciRedKnjige(knjiga, tip);

    std::string naziv, matbroj;
    // A null or unknown partner does not stop the entry: name and tax number stay empty, and the
    // partner value is still written as given.
    if (!red.partner.IsNull() && partneri->FindKey({red.partner})) {
        naziv = partneri->FieldByName("Naziv")->AsString() + " " + partneri->FieldByName("Mjesto")->AsString();
        matbroj = partneri->FieldByName("Maticni_broj")->AsString();
    }
    const double iznos = red.iznos;
    const double porez = red.porez;
    const std::int64_t unos = red.unos;

    knjiga->Append();
    try {
        const auto polje = [knjiga](const char* ime) { return knjiga->FieldByName(ime); };
        polje("Tip")->SetValue(tip);
        polje("Redbr")->SetAsInteger(redbr);
        polje("Brojrn")->SetAsString(red.brojrn);
        polje("Datum")->SetValue(red.datum);
        polje("Partner")->SetValue(red.partner);
        polje("Naziv")->SetAsString(Copy(naziv, 1, 60));
        polje("Matbroj")->SetAsString(matbroj);
        polje("Napomena")->SetAsString(Copy(red.napomena, 1, 60));
        polje("IznosRn")->SetAsFloat(iznos);
        if (red.ulazna) {
            // With an amount of 125 and tax of 25 the base is 100.
            polje("Osnovica")->SetAsFloat(iznos - porez);
            polje("PorUku")->SetAsFloat(porez);
            if (unos == 1) polje("PorOdbi")->SetAsFloat(porez);
            if (unos == 2) polje("PorNeodbi")->SetAsFloat(porez);
        } else if (unos == 1 || unos == 2) {
            polje(unos == 1 ? "OsnObvez" : "OsnPotr")->SetAsFloat(iznos - porez);
            polje(unos == 1 ? "PorObvez" : "PorPotr")->SetAsFloat(porez);
        } else if (unos >= 3 && unos <= 5) {
            polje(unos == 3 ? "Nepodl" : unos == 4 ? "OslIzvoz" : "OslOstalo")->SetAsFloat(iznos);
        }
        knjiga->Post();
    } catch (...) {
        // Drops the unfinished row so the cursor leaves insert mode, then passes the error on.
        knjiga->Cancel();
        throw;
    }
}

}  // namespace kontaro
