// The subledger documents' head check over the records, apart from the window.
#include "kontaro/subledgers/ProvjeraGlaveDokumenta.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

using Ishod = std::optional<Odbijanje>;

// A posting number another workstation took: the last one + 1.
Ishod Knjizenje(TDataSet& glava, const OkolinaGlaveDokumenta& o, bool porukom)
{
    const Variant knjizenje = glava.FieldByName("Knjizenje")->Value();
    // An edited document that keeps its number would find itself in the table, so an unchanged
    // number passes without a look-up. A new document has a Null old number and goes on to the
    // search.
    if (!o.staroKnjizenje.IsNull() && knjizenje.AsInteger() == o.staroKnjizenje.AsInteger()) return std::nullopt;
    TTable* d = o.dokumenti;
    // The cursor is shared with the other checks, which leave a range or another index on it; the
    // look-up needs the whole year in primary order.
    d->CancelRange();
    d->SetIndexName("");
    if (!d->FindKey({knjizenje})) return std::nullopt;
    d->Last();
    // In this order the last row has the highest number: if 118 is taken and the last is 120, the
    // head gets 121.
    glava.FieldByName("Knjizenje")->SetAsInteger(d->FieldByName("Knjizenje")->AsInteger() + 1);
    if (porukom) return Odbijanje{"Knjiženje već postoji, stavljam sljedeće...", "Broj"};
    return std::nullopt;
}

// A year and number a document of the kind has, unless every such document is cancelled.
Ishod GodinaIBroj(TDataSet& glava, const OkolinaGlaveDokumenta& o, const std::string& poruka)
{
    const Variant godina = glava.FieldByName("Godina")->Value();
    const Variant broj = glava.FieldByName("Broj")->Value();
    // Both old values must be known and both unchanged to skip the search; a change of the year
    // alone is enough to search again.
    if (!o.staraGodina.IsNull() && !o.stariBroj.IsNull() && godina.AsInteger() == o.staraGodina.AsInteger() &&
        broj.AsInteger() == o.stariBroj.AsInteger())
        return std::nullopt;
    // Set before the loop because Storniran looks up each candidate's posting number through this
    // cursor.
    o.storna->SetIndexName("brojstorknj");
    TTable* d = o.dokumenti;
    d->CancelRange();
    d->SetIndexName("dokument_godina_broj");
    // Limited to one kind and year, so that Last below gives the highest number of that series and
    // not of the whole table.
    d->SetRange({Variant(o.vrsta), godina}, {Variant(o.vrsta), godina});
    Ishod ishod;
    if (d->FindKey({Variant(o.vrsta), godina, broj})) {
        // Several documents can share the number, so the walk goes on past cancelled ones until
        // the number changes. If 15 is held by a cancelled and a live document and the series ends
        // at 20, the head gets 21.
        for (; !d->Eof() && d->FieldByName("Broj")->AsInteger() == broj.AsInteger(); d->Next()) {
            if (Storniran(o.storna, d->FieldByName("Knjizenje")->AsInteger())) continue;
            d->Last();
            glava.FieldByName("Broj")->SetAsInteger(d->FieldByName("Broj")->AsInteger() + 1);
            ishod = Odbijanje{poruka, "Broj"};
            // Last has moved the cursor away from the duplicates, so the walk can't continue from
            // here.
            break;
        }
    }
    // The range is lifted on the found and the not found path alike, as later look-ups use the
    // same cursor.
    d->CancelRange();
    return ishod;
}

// A type of the VAT book named by a code of its code list.
bool TipPostoji(TDataSet& glava, const OkolinaGlaveDokumenta& o, const std::string& polje)
{
    // The field holds text while the code list is keyed by number. Blank text and text that
    // doesn't convert count as a type that doesn't exist, not as an error.
    const std::string tekst = Trim(glava.FieldByName(polje)->AsString());
    if (tekst.empty()) return false;
    int sifra = 0;
    try {
        sifra = int(TekstUBroj(tekst));
    } catch (const std::exception&) {
        return false;
    }
    return o.vrijednosti->FindKey({Variant(StranaSaldakonti::Sifrarnik(polje)), Variant(sifra)});
}

}  // namespace

// Stops at the first fault, so the order of the checks decides which message appears. The head may
// be changed even when the result is a refusal: a replaced posting or document number stays in it
// for the next attempt.
std::optional<Odbijanje> ProvjeraGlaveDokumenta(TDataSet& glava, const OkolinaGlaveDokumenta& o)
{
    // Both cursors are read again so that numbers saved by other workstations take part in the
    // checks.
    o.dokumenti->Refresh();
    o.storna->Refresh();
    const auto prazno = [&glava](const char* polje) { return glava.FieldByName(polje)->IsNull(); };
    const auto partnerPostoji = [&] { return o.partneri->FindKey({glava.FieldByName("Partner")->Value()}); };
    const Odbijanje neispravno{"Neispravan unos", ""};
    const auto nedostaje = [&](std::initializer_list<const char*> polja) -> Ishod {
        for (const char* p : polja)
            if (prazno(p)) return Odbijanje{neispravno.poruka, p};
        return std::nullopt;
    };
    if (Ishod i = nedostaje({"Godina", "Broj", "Datum"})) return i;
    if (o.vrsta == vdRacun) {
        if (Ishod i = nedostaje({"Partner", "DatumDosp", "Iznos"})) return i;
        // With porukom false the call never refuses, so its result is dropped; what counts is the
        // number it may have written to the head.
        Knjizenje(glava, o, false);
        if (Ishod i = GodinaIBroj(glava, o, "Godina i broj računa već postoje, stavljam sljedeći...")) return i;
        if (!partnerPostoji()) return Odbijanje{"Šifra partnera ne postoji!", "Partner"};
        if (!(glava.FieldByName("Iznos")->AsFloat() > 0)) return Odbijanje{"Neispravan iznos računa!", "Iznos"};
        if (o.tipoviKnjigePdv) {
            const std::string& knjiga = o.strana.oznakaKnjige;
            if (!TipPostoji(glava, o, o.strana.tipPdv))
                return Odbijanje{"Ne postojeći tip knjige " + knjiga + "!", o.strana.tipPdv};
            if (!TipPostoji(glava, o, o.strana.tipUnosaPdv))
                return Odbijanje{"Ne postojeći tip unosa u knjigu " + knjiga + "!", o.strana.tipUnosaPdv};
        }
        return std::nullopt;
    }
    if (o.vrsta == vdObavijest) {
        if (Ishod i = nedostaje({"GodinaRacuna", "BrojRacuna"})) return i;
        if (prazno("Partner")) return Odbijanje{o.strana.bezPartneraObavijesti, "BrojRacuna"};
        if (Ishod i = nedostaje({"DatumDosp", "Iznos"})) return i;
        if (Ishod i = Knjizenje(glava, o, true)) return i;
        if (Ishod i = GodinaIBroj(glava, o, "Godina i broj knjižne obavijesti već postoje, stavljam sljedeći..."))
            return i;
        TTable* d = o.dokumenti;
        // GodinaIBroj can return before it sets an index, and Knjizenje may have left the primary
        // one, so the index for the invoice look-up is set again.
        d->CancelRange();
        d->SetIndexName("dokument_godina_broj");
        if (!d->FindKey({Variant(vdRacun),
                         glava.FieldByName("GodinaRacuna")->Value(),
                         glava.FieldByName("BrojRacuna")->Value()}))
            return Odbijanje{"Račun nije evidentiran ...", "BrojRacuna"};
        if (!partnerPostoji()) return Odbijanje{"Šifra partnera ne postoji!", "Broj"};
        // Only zero is refused here: unlike an invoice or a payment, a notice may have a negative
        // amount.
        if (IznosPolja(glava.FieldByName("Iznos")) == Currency())
            return Odbijanje{"Neispravan iznos knjižne obavijesti!", "Iznos"};
        return std::nullopt;
    }
    // Every kind other than an invoice or a notice is checked as a payment from here on.
    if (Ishod i = nedostaje({"Partner", "Iznos", "BrojIzvoda"})) return i;
    if (!o.vrijednosti->FindKey({Variant("nacini_placanja"), Variant(glava.FieldByName("NacinPlacanja")->AsInteger())}))
        return Odbijanje{"Vrsta plaćanja ne postoji", "NacinPlacanja"};
    if (Ishod i = Knjizenje(glava, o, true)) return i;
    if (Ishod i = GodinaIBroj(glava, o, "Godina i broj uplate već postoje, stavljam sljedeći...")) return i;
    if (!partnerPostoji()) return Odbijanje{"Šifra partnera ne postoji!", "Partner"};
    if (!(glava.FieldByName("Iznos")->AsFloat() > 0)) return Odbijanje{"Neispravan iznos uplate!", "Iznos"};
    return std::nullopt;
}

}  // namespace kontaro
