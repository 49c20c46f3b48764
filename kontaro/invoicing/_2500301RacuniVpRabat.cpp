// The discount dialog of an invoice and of a pro-forma: its instructions, the
// rate and amount edits, the three runs with their questions and messages.
#include "kontaro/invoicing/_2500301RacuniVpRabat.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/RabatDokumenta.h"
#include "kontaro/invoicing/_2500300RacuniVP.h"
#include "platform/base/NumberFormat.h"

namespace kontaro {

// Builds the discount dialog and runs its two jobs, giving a discount and clearing them all, on
// the document whose year and number Pokreni stored. One flag, predracun_, picks both the tables
// and the wording, so the same code serves either kind of document. A calculation checks its
// input, asks, opens the wait window, locks through taLockFakt, has a helper change the items and
// finishes in Zavrsi. Pokreni has to come before a run, because the runs pass godina_ and broj_ to
// the helpers as the key.
Tfm2500301RacuniVpRabat::Tfm2500301RacuniVpRabat(TComponent* AOwner, Tfm2500300RacuniVP* pozivatelj)
    : Tfm2500301RacuniVpRabat(AOwner, pozivatelj, false)
{}

// predracun_ must be set before the body runs, since Napravi and Stavke() both read it. The public
// constructor delegates here with false, the pro-forma class with true.
Tfm2500301RacuniVpRabat::Tfm2500301RacuniVpRabat(TComponent* AOwner, Tfm2500300RacuniVP* pozivatelj, bool predracun)
    : TForm(AOwner),
      predracun_(predracun),
      pozivatelj_(pozivatelj)
{
    Napravi();
    (predracun_ ? podaci_.taPred : podaci_.taIrnv)->SetIndexName("god_broj");
    // Both index names are set before the tables open. FindKey in Pokreni relies on `god_broj`,
    // whose order matches its key of year, then number.
    Stavke()->SetIndexName("god_broj_redbr");
    // taLockFakt is opened together with the data because both runs take their lock through it.
    OtvoriTablice({predracun_ ? podaci_.taPred : podaci_.taIrnv, Stavke(), podaci_.taLockFakt}, PutGodine);
}

void Tfm2500301RacuniVpRabat::Napravi()
{
    SetName(predracun_ ? "fm2500401PredracuniRabat" : "fm2500301RacuniVpRabat");
    BorderStyle = bsDialog;
    BorderIcons = 0;
    Position = poScreenCenter;
    HelpContext = predracun_ ? 250030001 : 250030100;
    SetBounds(0, 0, 520, 400);
    SetCaption("Raspored/brisanje rabata");

    Memo1 = MakeControl<TMemo>(this, this, "Memo1", 8, 8, 496, 196);
    Memo1->ReadOnly = true;
    Memo1->TabStop = false;
    Memo1->Font().Style = fsBold;
    for (const std::string& redak :
         {std::string("UPUTA za izračun ukupnog rabata za cijeli ") + Dokument(),
          std::string(),
          std::string(predracun_ ? "Rabat prema stopi:" : "Kod rabata sa zadanom stopom:"),
          std::string("Ovaj postupak koristimo npr. kada dajemo rabat na veliki iznos računa."),
          std::string("U slučaju da iznos rabata pojedine stavke bude takav da je prodajna cijena s "),
          std::string("rabatom manja od nule tada će se rabat smanjiti na iznos prodajne cijene."),
          std::string("Ovako dodani rabat se zbraja na već utvrđeni rabat po stavkama."),
          std::string(),
          std::string(predracun_ ? "Rabat prema iznosu:" : "Kod rabata sa zadanim iznosom:"),
          std::string(predracun_ ? "Prije raspoređivanja rabata brišu se svi postojeći rabati."
                                 : "Postojeći rabat se briše i raspoređuje novi ispočetka."),
          std::string(),
          std::string("Kod brisanja rabata, rabat svih stavaka će biti postavljen na 0%.")})
        Memo1->Lines().Add(redak);

    rgTipRabata = MakeControl<TRadioGroup>(this, this, "rgTipRabata", 8, 212, 300, 70);
    rgTipRabata->SetCaption("Upišite stopu ili iznos rabata ukupno za račun");
    rgTipRabata->Items().Add("Ukupna stopa rabata");
    rgTipRabata->Items().Add("Ukupan iznos rabata");
    rgTipRabata->SetItemIndex(0);
    edRabatStopa = MakeControl<TEdit>(this, this, "edRabatStopa", 320, 228, 120, 21);
    edRabatIznos = MakeControl<TEdit>(this, this, "edRabatIznos", 320, 254, 120, 21);
    // Each handler captures its own edit by value; a reference to the loop variable would dangle
    // once the loop ends.
    for (TEdit* e : {edRabatStopa, edRabatIznos}) {
        e->SetText("");
        e->OnKeyPress = [e](TObject*, TChar& k) { FiltarIznosa(e, k, 6); };
    }
    // Typing in an edit selects its kind of discount, so the run follows the field changed last
    // unless the user then picks the other option. The handlers are attached after the edits are
    // cleared, so the clearing cannot move the initial choice away from the rate.
    edRabatStopa->OnChange = [this](TObject*) { rgTipRabata->SetItemIndex(0); };
    edRabatIznos->OnChange = [this](TObject*) { rgTipRabata->SetItemIndex(1); };

    // An empty `savjet` leaves the button without a hint, as for bbIzlaz.
    const auto tipka = [this](const char* ime, const char* natpis, int x, const std::string& savjet) {
        auto* t = MakeControl<TBitBtn>(this, this, ime, x, 300, 160, 25);
        t->SetCaption(natpis);
        if (!savjet.empty()) {
            t->SetHint(savjet);
            t->ShowHint = true;
        }
        return t;
    };
    bbIzracun = tipka("bbIzracun",
                      "Izračun &rabata",
                      8,
                      predracun_ ? "Izračun rabata za cijeli predračun" : "Izračun rabata za cijeli račun");
    bbIzracun->Default = true;
    bbBrisanje = tipka("bbBrisanje",
                       "Brisanje svih rabata",
                       176,
                       predracun_ ? "Brisanje svih rabata predračuna" : "Brisanje svih rabata u računu");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 344, "");
    bbIzracun->OnClick = [this](TObject* s) { bbIzracunClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
}

void Tfm2500301RacuniVpRabat::Pokreni(int Godina, int Broj)
{
    godina_ = Variant(Godina);
    broj_ = Variant(Broj);
    TTable* glave = predracun_ ? podaci_.taPred : podaci_.taIrnv;
    glave->FindKey({godina_, broj_});
}

// Common ending of the runs. The lock is released before the message box, so other workstations do
// not wait while the user reads it, and the caller rereads first, so its new totals are already in
// place behind the message.
void Tfm2500301RacuniVpRabat::Zavrsi(const std::string& poruka)
{
    OtkljucajTablice({podaci_.taLockFakt});
    CekajProzor("zatvori", {});
    if (pozivatelj_) pozivatelj_->OsvjeziDokument();
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, poruka);
}

void Tfm2500301RacuniVpRabat::bbIzracunClick(TObject*)
{
    // Both edits are read, but only the one selected in the group is checked below; an amount left
    // over from an earlier try does not block a run by rate.
    const Currency stopa = TekstUIznos(edRabatStopa->Text());
    const Currency iznos = TekstUIznos(edRabatIznos->Text());
    // Preset to the general failure text, which the amount branch replaces when it knows a more
    // exact reason.
    PorukaGreske = "Raspoređivanje rabata NIJE USPJEŠNO završeno!";
    const bool poStopi = rgTipRabata->ItemIndex() == 0;
    // The rate must lie above 0 and at most 100: 100 passes, while 0 and 100.01 are refused.
    if (poStopi && (!(stopa > Currency::Zero()) || stopa > Currency(100))) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Neispravna stopa rabata!");
        return;
    }
    if (!poStopi && !(iznos > Currency::Zero())) {
        PorukaDlg({"Obavijest"}, {"OK"}, "Neispravan iznos rabata!");
        return;
    }
    // PorukaDlg returns the button's position counted from 1, so 2 is "Prekid" here. The question
    // comes before the lock, which is therefore not held while the user decides.
    if (PorukaDlg({"Izračun rabata!"},
                  {"&Izračun", "&Prekid"},
                  std::string("Početak izračuna rabata prema ") + (poStopi ? "stopi" : "iznosu") + " za cijeli " +
                      Dokument() + "!") == 2)
        return;
    CekajProzor("otvori", {"", "Izračun rabata u toku..."});
    // Without the lock nothing has been written, so only the wait window is closed; there is
    // nothing to unlock or reread.
    if (!ZakljucajTablice({podaci_.taLockFakt})) {
        CekajProzor("zatvori", {});
        return;
    }
    bool zavrsen = false;
    std::string poruka;
    try {
        if (poStopi) {
            DodajStopuRabata(Stavke(), godina_, broj_, stopa);
            zavrsen = true;
        } else {
            // The spread can refuse the amount without throwing: `raspodijeljen` is then false,
            // and zavrsen stays false so that Zavrsi shows the reason.
            const RaspodjelaRabata r = RasporediIznosRabata(Stavke(), godina_, broj_, iznos);
            if (!r.raspodijeljen) {
                PorukaGreske = "Iznos rabata ne mže biti veći od prodajne vrijednosti " + Dokument() + "a!";
            } else {
                // A total that differs from the request still counts as success. With 100.00 asked
                // and 99.98 given the extra sentence is added; 100.004 given rounds to 100.00 and
                // adds nothing.
                zavrsen = true;
                // K is rounded to four decimals: say what was given when it is not what was asked.
                if (r.dano.RoundedTo(2) != iznos.RoundedTo(2))
                    poruka = "\nUkupno dani rabat iznosi " + FormatCurr(",0.00", r.dano) + " umjesto traženih " +
                             FormatCurr(",0.00", iznos) + ".";
            }
        }
    } catch (const std::exception&) {
        // The exception stops here so that Zavrsi still runs and releases the lock; the user sees
        // the text in PorukaGreske instead of the exception's own.
        zavrsen = false;
    }
    Zavrsi(zavrsen ? "Raspoređivanje rabata je uspješno završeno!" + poruka : PorukaGreske);
}

void Tfm2500301RacuniVpRabat::bbBrisanjeClick(TObject*)
{
    // The buttons stand in the opposite order to the calculation's question, so here 1 is the
    // cancelling answer. Reordering the captions means changing this test too.
    if (PorukaDlg({"Brisanje svih rabata!"},
                  {"&Prekid", "&Brisanje"},
                  "Početak brisanja svih rabata za cijeli " + Dokument() + "!") == 1)
        return;
    CekajProzor("otvori", {"", "Brisanje rabata u toku..."});
    bool zavrsen = false;
    if (ZakljucajTablice({podaci_.taLockFakt})) {
        // zavrsen turns true only after ObrisiRabate returns, so an exception leads to the failure
        // message.
        try {
            ObrisiRabate(Stavke(), godina_, broj_);
            zavrsen = true;
        } catch (const std::exception&) {}
    }
    Zavrsi(zavrsen ? "Brisanje je uspješno završeno!" : "Brisanje NIJE USPJEŠNO završeno!");
}

void Tfm2500301RacuniVpRabat::bbIzlazClick(TObject*)
{
    // Ends the modal loop only; each run has already written its changes, so leaving neither saves
    // nor undoes anything.
    SetModalResult(mrOk);
}

}  // namespace kontaro
