#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"

#include <charconv>
#include <memory>

#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/payment_orders/_5000102VirmaniRep.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"

namespace {

const bool registrirana = RegistrirajFormu("Tfm5000101VirmaniRepUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm5000101VirmaniRepUpit(vlasnik);
});

}  // namespace

Tfm5000101VirmaniRepUpit::Tfm5000101VirmaniRepUpit(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Virmani - ispis");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    ShowHint = true;
    SetBounds(0, 0, 420, 330);

    PageControl1 = MakeControl<TPageControl>(this, this, "PageControl1", 4, 4, 404, 200);
    tsVirmani = MakeControl<TTabSheet>(this, PageControl1, "tsVirmani", 0, 0, 400, 176);
    tsVirmani->SetCaption("Virmani");
    tsVirmani->SetPageControl(PageControl1);

    rgTipIspisa = MakeControl<TRadioGroup>(this, tsVirmani, "rgTipIspisa", 8, 6, 384, 56);
    rgTipIspisa->SetCaption("Tip ispisa");
    rgTipIspisa->Items().Add("samo tekući");
    rgTipIspisa->Items().Add("svi označeni virmani");
    rgTipIspisa->SetItemIndex(0);
    lbVirmaniSifra = MakeControl<TLabel>(this, tsVirmani, "lbVirmaniSifra", 8, 72, 80, 13);
    lbVirmaniSifra->SetCaption("Šifra virmana");
    edVirmaniSifra = MakeControl<TEdit>(this, tsVirmani, "edVirmaniSifra", 96, 68, 200, 21);
    edVirmaniSifra->SetHint("Šifra tj. naziv virmana");
    edVirmaniSifra->TabStop = true;
    btVirmaniSifra = MakeControl<TButton>(this, tsVirmani, "btVirmaniSifra", 298, 68, 21, 21);
    btVirmaniSifra->SetCaption("...");
    rgTipObrasca = MakeControl<TRadioGroup>(this, tsVirmani, "rgTipObrasca", 8, 98, 384, 56);
    rgTipObrasca->SetCaption("Tip obrasca za ispis");
    rgTipObrasca->Items().Add("pojedinačni (neperforirani) virmani");
    rgTipObrasca->Items().Add("perforirani virmani u traci");
    rgTipObrasca->SetItemIndex(0);

    bbIspis = MakeControl<TBitBtn>(this, this, "bbIspis", 8, 214, 90, 25);
    bbIspis->SetCaption("Is&pis");
    bbIspis->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 8, 246, 90, 25);
    bbIzlaz->SetCaption("I&zlaz");
    rgLokacija = MakeControl<TRadioGroup>(this, this, "rgLokacija", 108, 210, 140, 60);
    rgLokacija->SetCaption(" Lokacija ispisa ");
    rgLokacija->Items().Add("Ekran");
    rgLokacija->Items().Add("Pisač, fax");
    rgLokacija->SetItemIndex(1);
    lbKopije = MakeControl<TLabel>(this, this, "lbKopije", 258, 214, 70, 13);
    lbKopije->SetCaption("Broj &kopija");
    edKopije = MakeControl<TEdit>(this, this, "edKopije", 330, 210, 50, 21);
    edKopije->TabStop = true;
    lbKopije->FocusControl = edKopije;
    udKopije = MakeControl<TUpDown>(this, this, "udKopije", 380, 210, 15, 21);
    udKopije->Min = 1;
    udKopije->Max = 1000;
    udKopije->Wrap = false;
    udKopije->Associate = edKopije;
    udKopije->SetPosition(1);
    bbPromjenaPisaca = MakeControl<TBitBtn>(this, this, "bbPromjenaPisaca", 258, 246, 137, 25);
    bbPromjenaPisaca->SetCaption("Promjena pisača");
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);

    for (TWinControl* k : std::initializer_list<TWinControl*>{rgTipIspisa, rgTipObrasca, bbIspis, bbIzlaz, rgLokacija,
                                                              bbPromjenaPisaca})
        k->TabStop = true;

    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    btVirmaniSifra->OnClick = [this](TObject* s) { btVirmaniSifraClick(s); };
    bbPromjenaPisaca->OnClick = [this](TObject*) { PrinterSetupDialog1->Execute(); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    PromijeniBrojPregleda(0);
}

void Tfm5000101VirmaniRepUpit::PostaviSifruVirmana(const std::string& sifra)
{
    edVirmaniSifra->SetText(sifra);
}

void Tfm5000101VirmaniRepUpit::PromijeniBrojPregleda(int promjena)
{
    BrojPregledaVirmana += promjena;
    bbIzlaz->SetEnabled(BrojPregledaVirmana <= 0);
    Application->ProcessMessages();
}

int Tfm5000101VirmaniRepUpit::BrojKopija() const
{
    // The edit may hold what was typed; the up-down keeps it within 1..1000.
    const std::string tekst = edKopije->Text();
    int broj = 0;
    const auto [kraj, greska] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    if (greska != std::errc() || kraj != tekst.data() + tekst.size())
        return udKopije->Position();
    return std::clamp(broj, udKopije->Min, udKopije->Max);
}

void Tfm5000101VirmaniRepUpit::bbIspisClick(TObject*)
{
    if (PageControl1->ActivePageIndex() > 0)
        return;
    const bool naEkran = rgLokacija->ItemIndex() == 0;
    // A failed run shows nothing: the user sees that nothing was printed.
    bool brojiSe = false;
    try {
        auto izvjestaj = std::make_unique<Tfm5000102VirmaniRep>(*this);
        if (naEkran) {
            PromijeniBrojPregleda(+1);
            brojiSe = true;
            izvjestaj->qrVirmani.Preview();
        } else {
            izvjestaj->qrVirmani.Print(Printer()->Choice());
        }
    } catch (...) {
    }
    if (brojiSe)
        PromijeniBrojPregleda(-1);
}

void Tfm5000101VirmaniRepUpit::btVirmaniSifraClick(TObject*)
{
    edVirmaniSifra->SetFocus();
    Pozovi5000100Virmani("");
}

Tfm5000101VirmaniRepUpit::~Tfm5000101VirmaniRepUpit()
{
    ZaboraviIzborZa(this);
}

void Tfm5000101VirmaniRepUpit::FormActivate(TObject*)
{
    PreuzmiIzabranuVrijednost(this);
}
