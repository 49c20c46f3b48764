// Leaving an invoice's items: the delivery note offered and made under
// `_lockRob`, then the output VAT-book row of a new invoice under `_lockPorev`
// (never both locks at once), and the word to mend the book by hand when a
// changed invoice's amounts moved.
#include "kontaro/invoicing/_2500300RacuniVP.h"

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Set as PorukaGreske before the VAT-book lock is tried, and shown directly when that lock is
// refused after a delivery note was already made.
const char* const kNeuspjeliUpis = "Neuspjeli upis u knjigu IRA, ažurirajte knjigu IRA za ovaj račun ručno!";

}  // namespace

// Gives true only when the note was made. A refused lock returns before the wait window opens; a
// failure after that is caught, so the unlocking and the closing of the window below run in both
// cases.
bool Tfm2500300RacuniVP::IzradiOtpremnicu()
{
    // Set before the try because the catch below puts this text into the outcome in place of the
    // exception's own.
    PorukaGreske = "Neuspjela provjera, otpremnica nije kreirana!!";
    if (!ZakljucajTablice({pregled_.taLockRob})) return false;
    CekajProzor("otvori", {"Pričekajte...", "Provjera ispravnosti podataka!"});
    IshodOtpremnice ishod;
    try {
        TTable* g = Glava();
        PodaciOtpremnice o;
        o.godina = int(g->FieldByName("Godina")->AsInteger());
        o.broj = int(g->FieldByName("Broj")->AsInteger());
        o.datum = StrToDate(Trim(edDatumOtpr->Text()));
        o.skladiste = int(g->FieldByName("Skladiste")->AsInteger());
        o.partner = g->FieldByName("Partner")->Value();
        o.tekstPrije = g->FieldByName("TekstPrije")->Value();
        o.tekstIza = g->FieldByName("TekstIza")->Value();
        o.jedinica = g->FieldByName("Jedinica")->Value();
        // The note's year comes from TekucaGodina and not from the invoice: an invoice of 2023
        // handled while TekucaGodina is 2024 gives godina 2023 and godinaOtpremnice 2024.
        o.godinaOtpremnice = TekstUBroj(TekucaGodina);
        o.temeljnice = CitajPrekidacParIzTablice("temeljnice_rob", "", pregled_.taPrekidPar).AsBoolean();
        o.jedinice = CitajPrekidac("gk_jedinice", "").AsBoolean();
        CekajProzor("promjeni", {"Pričekajte...", "Kreiranje otpremnice!"});
        // The namespace is spelled out because the bare name would find this method itself, which
        // takes no arguments.
        ishod = kontaro::IzradiOtpremnicu(trazenje_, pregled_.taDnerob, o);
    } catch (const std::exception&) {
        ishod.poruka = PorukaGreske;
    }
    // Released before the message box, so that other workstations don't wait for this user's
    // answer.
    OtkljucajTablice({pregled_.taLockRob});
    CekajProzor("zatvori", {});
    PorukaDlg({"Obavijest"}, {"OK"}, ishod.poruka);
    if (ishod.izradjena) {
        BrojPromijenjen();
        try {
            Glave()->Refresh();
        } catch (const std::exception&) {}
    }
    return ishod.izradjena;
}

// Expects `_lockPorev` to be held by the caller and releases it itself, after a success as after a
// caught failure.
void Tfm2500300RacuniVP::UpisiUKnjigu(bool nakonOtpremnice)
{
    (void)nakonOtpremnice;
    try {
        UpisiRacunUKnjigu(pregled_.taIra, trazenje_.taPartneri, StavkeU(trazenje_), *Glava());
    } catch (const std::exception& e) {
        OtkljucajTablice({pregled_.taLockPorev});
        // the box waits for its answer: the user must see that the book needs a hand
        PorukaDlg({"Obavijest"}, {"OK"}, e.what());
        return;
    }
    OtkljucajTablice({pregled_.taLockPorev});
}

void Tfm2500300RacuniVP::bbIzlazStavkeClick(TObject*)
{
    if (predracun_) {
        // A pro-forma moves no stock and enters no book: back to the list on it.
        NatragNaPopis(Glava()->FieldByName("Godina")->Value(), Glava()->FieldByName("Broj")->Value());
        return;
    }
    // Set first, so that the early returns below leave the user in the item view.
    PostaviStanje(kPregledStavaka);
    bool otpremnica = false;
    if (automatskaOtpremnica_ && MetodaZaliha != 0 && Trim(edOtpremnica->Text()).empty()) {
        const int odgovor =
            PorukaDlg({"Obavijest"}, {"&Izrada", "&Odustani", "I&zlaz"}, "Automatska izrada otpremnice!?");
        // glavaUnesena_ stays set here, so leaving the items again still leads to the book row of
        // a new invoice. The third answer, Izlaz, matches neither test and goes on without a note.
        if (odgovor == 2) return;
        if (odgovor == 1) {
            if (!IzradiOtpremnicu()) return;
            otpremnica = true;
        }
    }
    const Variant godina = Glava()->FieldByName("Godina")->Value();
    const Variant broj = Glava()->FieldByName("Broj")->Value();
    if (autoPorev_ && glavaUnesena_) {
        PorukaGreske = kNeuspjeliUpis;
        if (!ZakljucajTablice({pregled_.taLockPorev})) {
            // With no note made the exit can simply be repeated. Once a note exists the exit goes
            // on to the list, and the message leaves the book row to the user.
            if (!otpremnica) return;
            PorukaDlg({"Obavijest"}, {"OK"}, kNeuspjeliUpis);
        } else {
            UpisiUKnjigu(otpremnica);
        }
    } else if (autoPorev_ && !glavaUnesena_) {
        // A changed invoice keeps its book row: say so when its amounts moved.
        try {
            // When both totals equal those in zbrojPrije_ the book isn't searched at all.
            const ZbrojeviKnjige sada = ZbrojiZaKnjigu(StavkeRacuna(StavkeU(trazenje_), godina, broj));
            if (sada.iznos != zbrojPrije_.iznos || sada.porez != zbrojPrije_.porez) {
                TTable* ira = pregled_.taIra;
                ira->CancelRange();
                if (ira->IndexName() != "tip_redbr") ira->SetIndexName("tip_redbr");
                ira->Refresh();
                const Variant tip = Glava()->FieldByName("Tip_ira")->Value();
                ira->SetRange({tip}, {tip});
                bool upisan = false;
                // Next still runs after a hit, so the cursor ends past the found row; only the
                // flag counts afterwards.
                for (ira->First(); !ira->Eof() && !upisan; ira->Next())
                    upisan = ira->FieldByName("Brojrn")->AsString() == broj.AsString() &&
                             ira->FieldByName("Partner")->AsInteger() == Glava()->FieldByName("Partner")->AsInteger();
                ira->CancelRange();
                if (upisan)
                    PorukaDlg({"Obavijest"},
                              {"OK"},
                              "Račun je upisan u knjigu IRA, ispravite njegov red u knjizi IRA ručno!");
            }
        } catch (const std::exception&) {}
    }
    // Cleared only on reaching the list: from then on the invoice is handled as a changed one and
    // gets no second book row from here.
    glavaUnesena_ = false;
    NatragNaPopis(godina, broj);
}

// The list is refreshed before the search, so that the invoice just left can be found in it. A
// failure leaves the list where it stands.
void Tfm2500300RacuniVP::NatragNaPopis(const Variant& godina, const Variant& broj)
{
    PostaviStanje(kPregled);
    try {
        Glave()->Refresh();
        Glave()->Locate("Godina;Broj", {godina, broj});
    } catch (const std::exception&) {}
    sbEkran->ScrollInView(paGlava);
}

}  // namespace kontaro
