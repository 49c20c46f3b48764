// The way into a user-designed statement's rows ("Izvještaji glavne knjige koje kreira korisnik").
#include "kontaro/registers/_1500703ZavracUnosUpit.h"

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/TipZavrac.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Lets the user pick a statement and leads to the editor of its rows. The constructor builds a
// small dialog around the shared statement field and connects its events. OK checks the code,
// passes it to Tfm1500700Zavrac as the first start value, which that form's Pokreni reads, and
// closes the dialog.
const bool registrirana = RegistrirajFormu("Tfm1500703ZavracUnosUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500703ZavracUnosUpit(vlasnik);
});
}  // namespace

Tfm1500703ZavracUnosUpit::Tfm1500703ZavracUnosUpit(TComponent* AOwner) : TForm(AOwner)
{
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    SetCaption("Izvještaji glavne knjige koje kreira korisnik");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetBounds(0, 0, 470, 220);
    lbNapomena = MakeControl<TLabel>(this, this, "lbNapomena", 12, 10, 440, 56);
    lbNapomena->AutoSize = false;
    lbNapomena->WordWrap = true;
    lbNapomena->SetCaption(
        "Ovo su korisnički izvještaji-obrasci, možete kreirati praktično neograničeni broj vlastitih izvještaja "
        "postupak:  A. dodajte izvještaj u popis, B. kreirajte redove izvještaja");
    const PoljeZavrac polje = DodajPoljeZavrac(
        this, this, podaci_.taVri_sif, "O&daberite izvještaj-obrazac za unos, izmjenu ...", 12, 76, 440);
    lbTipZavrac = polje.natpis;
    edTipZavrac = polje.sifra;
    btTipZavrac = polje.gumb;
    edNazivZavrac = polje.naziv;
    bbOK = MakeControl<TBitBtn>(this, this, "bbOK", 12, 136, 90, 25);
    bbOK->SetCaption("OK");
    bbOK->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 110, 136, 90, 25);
    bbIzlaz->SetCaption("I&zlaz");
    for (TWinControl* k : std::initializer_list<TWinControl*>{bbOK, bbIzlaz}) k->TabStop = true;
    SetActiveControl(edTipZavrac);

    bbOK->OnClick = [this](TObject* s) { bbOKClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    // Runs each time the dialog becomes active, so a value chosen in another window is taken over
    // on return.
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    // Closing destroys the form along with its tables, so nothing may keep a pointer to it
    // afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

// The call is given the form's address, so it has to be made while the form still exists.
Tfm1500703ZavracUnosUpit::~Tfm1500703ZavracUnosUpit()
{
    ZaboraviIzborZa(this);
}

void Tfm1500703ZavracUnosUpit::bbOKClick(TObject*)
{
    int tipZavrac = 0;
    try {
        // EAbort is caught here so that a bad code neither opens the editor nor closes the dialog;
        // other exceptions pass on to the caller.
        tipZavrac = ProvjeriZavrac(podaci_.taVri_sif, edTipZavrac);
    } catch (const EAbort&) {
        return;  // the check said what is wrong; the dialog stays
    }
    pozivi::Registar("Tfm1500700Zavrac", "meni", {Variant(tipZavrac)});
    Close();
}

}  // namespace kontaro
