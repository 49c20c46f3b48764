// Invoice heads: the new invoice with its proposed number and defaults, the
// head check inside every post, the save under `_lockFakt` (a new year or
// number carrying the items in the same transaction), change and deletion.
#include "kontaro/invoicing/_2500300RacuniVP.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/StavkeDokumenta.h"
#include "kontaro/invoicing/UredjivanjeDokumenta.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

const char* const kNeuspjeloSpremanje = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";

// Blank text counts as empty just like null, so an optional code field holding only spaces is not
// looked up.
bool Prazno(TField* polje)
{
    return polje->IsNull() || Trim(polje->AsString()).empty();
}

}  // namespace

// True when the form has the note field, the field is empty and notes are made automatically. The
// pointer is tested first because the form can be without that field.
bool Tfm2500300RacuniVP::DatumOtpremnicePotreban() const
{
    return edOtpremnica && Trim(edOtpremnica->Text()).empty() && automatskaOtpremnica_;
}

void Tfm2500300RacuniVP::bbUnosClick(TObject*)
{
    // A null old key marks the head as new: ProvjeriGlavu then looks for a free number and moves
    // no items.
    staraGodina_ = stariBroj_ = Variant::Null();
    TTable* u = Glava();
    try {
        u->Append();
        PostaviStanje(kUnosGlave);
        // The last invoice is read through the search module's cursor, so the row being inserted
        // on `u` is not left.
        TTable* zadnji = GlaveU(trazenje_);
        zadnji->CancelRange();
        if (zadnji->IndexName() != "god_broj") zadnji->SetIndexName("god_broj");
        zadnji->Refresh();
        // Under god_broj the last row has the highest year and number. It supplies the proposed
        // number and the defaults; the number is only a proposal, since ProvjeriGlavu checks it
        // again.
        zadnji->Last();
        const bool ima = !zadnji->IsEmpty();
        // With no earlier document the copied defaults are Null, so the first head starts with
        // those fields empty.
        const auto staro = [&](const char* polje) {
            return ima ? zadnji->FieldByName(polje)->Value() : Variant::Null();
        };
        const auto polje = [u](const char* ime) { return u->FieldByName(ime); };
        const TDateTime danas = Date();
        polje("Godina")->SetAsInteger(TekstUBroj(TekucaGodina));
        polje("Broj")->SetAsInteger(ima ? zadnji->FieldByName("Broj")->AsInteger() + 1 : 1);
        polje("Datum")->SetAsDateTime(danas);
        const std::int64_t tip = ima ? zadnji->FieldByName("TipIrnv")->AsInteger() : 0;
        // A missing or zero type becomes 2; any other is carried over from the last head.
        polje("TipIrnv")->SetAsInteger(tip == 0 ? 2 : tip);
        // PredGod and the note date panel are touched for invoices only, not for pro-formas.
        if (!predracun_) {
            polje("PredGod")->SetAsInteger(TekstUBroj(TekucaGodina));
            paDatumOtpr->SetVisible(DatumOtpremnicePotreban());
            edDatumOtpr->SetText(DateToStr(danas));
        }
        polje("Skladiste")->SetValue(staro("Skladiste"));
        polje("Cjenik")->SetValue(staro("Cjenik"));
        polje("Dospjece")->SetAsDateTime(danas);
        polje("NacinPlac")->SetValue(staro("NacinPlac"));
        polje("Fakturirao")->SetAsInteger(TekuciKorisnik);
        polje("Odobrio")->SetValue(staro("Odobrio"));
        // The opening and closing texts are optional: when the code list has no entry, the field
        // is left alone.
        for (auto [ime, sifra] : {std::pair{"TekstPrije", 1}, std::pair{"TekstIza", 2}})
            if (pregled_.taVri_sif->FindKey({Variant("tekst_racunivp"), Variant(sifra)}))
                polje(ime)->SetAsString(pregled_.taVri_sif->FieldByName("Tekst")->AsString());
        const std::int64_t tipIra = ima ? zadnji->FieldByName("Tip_ira")->AsInteger() : 0;
        polje("Tip_ira")->SetAsInteger(tipIra == 0 ? 1 : tipIra);
        // Goes by the same test as Tip_ira, so the two stay a pair: both from the last head, or
        // both 1.
        polje("Tip_ira_unos")->SetAsInteger(tipIra == 0 ? 1 : zadnji->FieldByName("Tip_ira_unos")->AsInteger());
        PageControl->SetActivePage(pgEkran);
        ZbrojeviUredjivanja();
        FokusNa(deDatum);
    } catch (const EAbort&) {
        // Handlers are tried in order, so EAbort has to come first to pass through without the
        // message below.
        throw;
    } catch (const std::exception&) {
        PostaviStanje(kPregled);
        if (!predracun_) PorukaDlg({"Obavijest"}, {"OK"}, "Problem sa unosom!");
    }
}

void Tfm2500300RacuniVP::bbIzmjenaClick(TObject*)
{
    // IzmijeniGlavu gets the screen's part as two callbacks: the first prepares the form for
    // editing, the second puts it back to browsing.
    IzmijeniGlavu(
        GlaveU(trazenje_),
        Glave(),
        Glava(),
        {staraGodina_, stariBroj_},
        [this] {
            PostaviStanje(kIzmjenaGlave);
            BrojPromijenjen();
            if (paDatumOtpr) {
                paDatumOtpr->SetVisible(DatumOtpremnicePotreban());
                edDatumOtpr->SetText(DateToStr(Glava()->FieldByName("Datum")->AsDateTime()));
            }
            // Takes the item sums under the old key before anything is changed, so that
            // zbrojPrije_ holds the state before the edit.
            zbrojPrije_ = ZbrojiZaKnjigu(StavkeRacuna(StavkeU(trazenje_), staraGodina_, stariBroj_));
            PageControl->SetActivePage(pgEkran);
            FokusNa(deDatum);
            ZbrojeviUredjivanja();
        },
        [this] { PostaviStanje(kPregled); });
}

void Tfm2500300RacuniVP::bbOdustaniClick(TObject*)
{
    PostaviStanje(kPregled);
}

// --- head check ---------------------------------------------------------------------

void Tfm2500300RacuniVP::ProvjeriGlavu()
{
    // The checks run in order, and each one relies on OdbijUnos ending the method. Moving the
    // items comes last, so that a head refused by a check has moved nothing.
    TTable* u = Glava();
    PageControl->SetActivePage(pgEkran);
    GlaveU(trazenje_)->Refresh();
    const auto polje = [u](const char* ime) { return u->FieldByName(ime); };
    const int godina = int(polje("Godina")->AsInteger());
    if (polje("Godina")->IsNull() || godina < 1950 || godina > 2200)
        OdbijUnos("Neispravna godina dokumenta!", deGodina);
    const int broj = int(polje("Broj")->AsInteger());
    // An unchanged key must not be checked: SlobodanBrojRacuna would find the head's own row and
    // give it a new number. The null test comes first, so the old values are compared only when
    // there are any.
    const bool noviKljuc =
        staraGodina_.IsNull() || godina != staraGodina_.AsInteger() || broj != stariBroj_.AsInteger();
    if (noviKljuc) {
        const int slobodan = SlobodanBrojRacuna(GlaveU(trazenje_), godina, broj);
        // A taken number is replaced without asking. `broj` still holds the typed one, which is
        // why the code further down reads the field again.
        if (slobodan != broj) polje("Broj")->SetAsInteger(slobodan);
    }
    // A null code counts as not existing, so required fields need no separate test. A hit also
    // leaves the cursor on the found row, and the Tip test on the warehouse depends on that.
    const auto postoji = [](TTable* t, TField* f) { return !f->IsNull() && t->FindKey({f->Value()}); };
    if (!postoji(trazenje_.taPartneri, polje("Partner"))) OdbijUnos("Šifra partnera ne postoji!", dePartner);
    if (!postoji(trazenje_.taJedinice, polje("Skladiste")) ||
        trazenje_.taJedinice->FieldByName("Tip")->AsInteger() != 2)
        OdbijUnos("Šifra jedinice tipa skladište ne postoji!", deSkladiste);
    if (!postoji(trazenje_.taCjeniciPop, polje("Cjenik"))) OdbijUnos("Šifra cjenika ne postoji!", deCjenik);
    // Code lists share one table, so the key is the list's name together with the code.
    const auto uPopisu = [this](const char* popis, TField* f) {
        return trazenje_.taVri_sif->FindKey({Variant(popis), f->Value()});
    };
    if (!Prazno(polje("NacinPlac")) && !uPopisu("nacini_placanja", polje("NacinPlac")))
        OdbijUnos("Šifra načina plaćanja ne postoji!", deNacinPlac);
    // The date is asked for only when a note will be made automatically. JeDatum comes before
    // StrToDate, and the text is written back in the program's own date format.
    if (DatumOtpremnicePotreban()) {
        if (!JeDatum(Trim(edDatumOtpr->Text()))) OdbijUnos("Neispravan datum otpremnice!", edDatumOtpr);
        edDatumOtpr->SetText(DateToStr(StrToDate(Trim(edDatumOtpr->Text()))));
    }
    if (polje("Dospjece")->IsNull() || polje("Dospjece")->AsDateTime() <= 0)
        OdbijUnos("Neispravan datum dospjeća!", deDospjece);
    if (!Prazno(polje("Fakturirao")) && !postoji(trazenje_.taKorisnici, polje("Fakturirao")))
        OdbijUnos("Šifra korisnika ne postoji", deFakturirao);
    if (!Prazno(polje("Odobrio")) && !postoji(trazenje_.taKorisnici, polje("Odobrio")))
        OdbijUnos("Šifra korisnika ne postoji", deOdobrio);
    if (!Prazno(polje("Jedinica")) && !postoji(trazenje_.taJedinice, polje("Jedinica")))
        OdbijUnos("Šifra poslovne jedinice ne postoji", deJedinica);
    // The two VAT-book codes are checked only when autoPorev_ is on; otherwise they are saved as
    // they stand.
    if (autoPorev_) {
        if (!uPopisu("tip_ira", polje("Tip_ira"))) OdbijUnos("Ne postojeći tip knjige IRA!", deTip_ira);
        if (!uPopisu("tip_ira_unos", polje("Tip_ira_unos")))
            OdbijUnos("Ne postojeći tip unosa u knjigu IRA!", deTip_ira_unos);
    }
    // Only an existing head whose key changed takes its items along. If 7 is changed to 9, but 9
    // is taken and the year ends at 12, the head becomes 13 and the items must go to 13, not 9.
    if (!staraGodina_.IsNull() &&
        (godina != staraGodina_.AsInteger() || polje("Broj")->AsInteger() != stariBroj_.AsInteger()))
        PrenesiStavke(godina, int(polje("Broj")->AsInteger()));
}

void Tfm2500300RacuniVP::PrenesiStavke(int godina, int broj)
{
    // Moves the items from the remembered old key to the new one. It uses the search module's item
    // cursor, not the one shown on the form.
    PrenesiStavkeDokumenta(StavkeU(trazenje_), staraGodina_, stariBroj_, godina, broj);
}

// --- save ---------------------------------------------------------------------------

void Tfm2500300RacuniVP::bbSpremiGlavuClick(TObject*)
{
    // Read before the save, because a successful post ends the insert state.
    const bool nova = Glava()->State() == dsInsert;
    // When the save does not go through, the form stays as it is and the user can correct the head
    // and try again.
    if (!SpremiGlavu(Glava(), pregled_.taLockFakt, StavkeU(trazenje_), Glave(), Stavka(), {staraGodina_, stariBroj_}))
        return;
    glavaUnesena_ = nova;
    ZbrojeviUredjivanja();
    PostaviStanje(kPregledStavaka);
    sbEkran->ScrollInView(paStavke);
    // A head without items leads straight into entering the first one.
    if (StavkeRacuna(StavkeU(trazenje_), staraGodina_, stariBroj_).empty()) bbUnosStavkeClick(nullptr);
}

// --- delete -------------------------------------------------------------------------

void Tfm2500300RacuniVP::bbBrisanjeClick(TObject*)
{
    // Invoices and pro-formas are deleted without the module lock.
    ObrisiDokument(
        Glave(), Glava(), StavkeU(trazenje_), Stavke(), nullptr, [this](const Variant& godina, const Variant& broj) {
            std::string pitanje = std::string("Brisanje tekućeg ") + (predracun_ ? "predračuna" : "računa") + "?!";
            // The lookups only add warnings about what the deletion leaves behind. If one fails,
            // the question is still asked with the text gathered so far.
            try {
                if (!predracun_) {
                    // The two cursors come from different modules, which gives OtpremniceRacuna
                    // the separate walk and lookup it needs.
                    const std::string otpremnice =
                        TekstOtpremnica(OtpremniceRacuna(trazenje_.taDnerob, pregled_.taDnerob, godina, broj));
                    if (!otpremnice.empty()) pitanje += "\nOtpremnice računa ostaju:" + otpremnice;
                    if (PostojiKljuc(pregled_.taDneKup, "dokument_godina_broj", {Variant(1), godina, broj}))
                        pitanje += "\nDokument u kupcima " + godina.AsString() + "/" + broj.AsString() + " ostaje.";
                }
            } catch (const std::exception&) {}
            return pitanje;
        });
}

}  // namespace kontaro
