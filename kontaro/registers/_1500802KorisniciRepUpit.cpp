// The request of the list of users ("Popis korisnika za rad sa programom"): the report's title,
// screen or printer.
#include "kontaro/registers/_1500802KorisniciRepUpit.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/_1500801KorisniciRep.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {
// Asks for a title and a destination, then prints the list of users. The constructor lays out the
// dialog and wires its buttons; bbIspisClick reads the controls at the moment of the click and
// sends a newly built report to the screen or the printer. Printing does not close the window, so
// several lists can be made before "Izlaz" closes and frees it.
const bool registrirana = RegistrirajFormu("Tfm1500802KorisniciRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500802KorisniciRepUpit(vlasnik);
});

constexpr const char* kNaslov = "Popis korisnika za rad sa programom";
}  // namespace

Tfm1500802KorisniciRepUpit::Tfm1500802KorisniciRepUpit(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption(kNaslov);
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    SetBounds(0, 0, 420, 170);

    lbNaslovKorisnici = MakeControl<TLabel>(this, this, "lbNaslovKorisnici", 8, 12, 120, 13);
    lbNaslovKorisnici->SetCaption("&Naslov izvještaja");
    edNaslovKorisnici = MakeControl<TEdit>(this, this, "edNaslovKorisnici", 8, 28, 396, 21);
    edNaslovKorisnici->SetText(kNaslov);
    edNaslovKorisnici->TabStop = true;
    lbNaslovKorisnici->FocusControl = edNaslovKorisnici;

    bbIspis = MakeControl<TBitBtn>(this, this, "bbIspis", 8, 64, 90, 25);
    bbIspis->SetCaption("Is&pis");
    bbIspis->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 8, 96, 90, 25);
    bbIzlaz->SetCaption("I&zlaz");
    rgLokacija = MakeControl<TRadioGroup>(this, this, "rgLokacija", 108, 60, 140, 60);
    rgLokacija->SetCaption(" Lokacija ispisa ");
    rgLokacija->Items().Add("Ekran");
    rgLokacija->Items().Add("Pisač, fax");
    // The screen is preselected. bbIspisClick tests for index 0, so the order in which the two
    // items are added decides where the report goes.
    rgLokacija->SetItemIndex(0);
    bbPromjenaPisaca = MakeControl<TBitBtn>(this, this, "bbPromjenaPisaca", 258, 64, 146, 25);
    bbPromjenaPisaca->SetCaption("Promjena pisača");
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    for (TWinControl* k : std::initializer_list<TWinControl*>{bbIspis, bbIzlaz, rgLokacija, bbPromjenaPisaca})
        k->TabStop = true;

    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPromjenaPisaca->OnClick = [this](TObject*) { PrinterSetupDialog1->Execute(); };
    // Nothing here keeps a pointer to the form for a later delete, so closing has to free it; its
    // controls and the printer dialog go with it as their owner.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void Tfm1500802KorisniciRepUpit::bbIspisClick(TObject*)
{
    // A local object: its tables are opened anew for each click and go when the method ends, so
    // showing or printing must be finished with them by then.
    Tfm1500801KorisniciRep izvjestaj(edNaslovKorisnici->Text());
    if (rgLokacija->ItemIndex() == 0)
        izvjestaj.ispis.Prikazi();
    else
        izvjestaj.ispis.qrIspis.Print(Printer()->Choice());
}

}  // namespace kontaro
