// The automatic VAT-book row of an invoice.
#include "kontaro/subledgers/KnjigaPdv.h"

#include "platform/base/Text.h"

// Appends one row to the VAT book for an invoice head. It takes the next number within the entry
// type, copies the partner's data into the row and fills the amount columns by side and entry
// kind. The number is read well before the row is posted, so two writers would get the same one
// unless the caller holds the book's lock throughout. Any range on the book is dropped.
void UpisiUKnjiguPdv(const StranaSaldakonti& strana, TTable* knjiga, TTable* partneri, TDataSet& glava)
{
    const Variant tip = Variant(glava.FieldByName(strana.tipPdv)->AsInteger());
    const std::int64_t unos = glava.FieldByName(strana.tipUnosaPdv)->AsInteger();
    knjiga->CancelRange();
    knjiga->SetIndexName("tip_redbr");
    // The range holds one type, so its last row carries that type's highest Redbr: after 41 comes
    // 42, and a type without rows starts at 1.
    knjiga->SetRange({tip}, {tip});
    std::int64_t redbr = 1;
    if (!knjiga->IsEmpty()) {
        knjiga->Last();
        redbr = knjiga->FieldByName("Redbr")->AsInteger() + 1;
    }
    knjiga->CancelRange();

    std::string naziv, matbroj;
    const Variant partner = glava.FieldByName("Partner")->Value();
    // A null or unknown partner does not stop the entry; the name and registration number stay
    // blank.
    if (!partner.IsNull() && partneri->FindKey({partner})) {
        naziv = partneri->FieldByName("Naziv")->AsString() + " " + partneri->FieldByName("Mjesto")->AsString();
        matbroj = partneri->FieldByName("Maticni_broj")->AsString();
    }
    const double iznos = glava.FieldByName("Iznos")->AsFloat();
    const double porez = glava.FieldByName("Porez")->AsFloat();
    const std::string broj = glava.FieldByName("Broj")->AsString();

    knjiga->Append();
    try {
        const auto polje = [knjiga](const char* ime) { return knjiga->FieldByName(ime); };
        polje("Tip")->SetValue(tip);
        polje("Redbr")->SetAsInteger(redbr);
        polje("Brojrn")->SetAsString(strana.dobavljaci
                                         ? glava.FieldByName("BrojOdDob")->AsString() + " (" + broj + ")"
                                         : broj);
        polje("Datum")->SetValue(glava.FieldByName("Datum")->Value());
        polje("Partner")->SetValue(partner);
        polje("Naziv")->SetAsString(Copy(naziv, 1, 60));
        polje("Matbroj")->SetAsString(matbroj);
        polje("Napomena")->SetAsString(Copy(glava.FieldByName("OpisKnj")->AsString(), 1, 60));
        polje("IznosRn")->SetAsFloat(iznos);
        if (strana.dobavljaci) {
            // Iznos includes the tax: 125 with Porez 25 gives a base of 100.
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
        // Leaves insert mode, so the half-filled row is not posted by a later move on the table.
        knjiga->Cancel();
        throw;
    }
}
