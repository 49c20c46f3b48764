// The funds chart: its set-up, the calculation, the display switches, the
// animation and the print.
#include "kontaro/ledger/_2000501GrafZiro.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/chart/ChartPrint.h"
#include "platform/chart/CurveFitting.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {

// Charts the inflow, outflow and balance of one account over the business year. bbIzracunClick
// gets the amounts per period, fills three bar series and has three line series fitted to them; it
// also stores the number and kind of periods, from which the timer works out the next visible
// stretch of the axis. The display boxes only show or hide what is already calculated. The
// constructor calls NapraviProzor first, because the rest works on the controls, chart and timer
// it creates. The constant below registers the form under its class name.
const bool registrirana = RegistrirajFormu(
    "Tfm2000501GrafZiro", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2000501GrafZiro(vlasnik); });

}  // namespace

Tfm2000501GrafZiro::Tfm2000501GrafZiro(TComponent* AOwner) : TForm(AOwner)
{
    (void)registrirana;
    NapraviProzor();
    OtvoriTablice({podaci_.taStavGk, podaci_.taDneGk}, PutGodine);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taKonta, podaci_.taPartneri}, PutSkupne);
    // The calculation is handed this table as it stands, so the order by account and date is set
    // once here.
    podaci_.taStavGk->SetIndexName("konto_datum");
    edKonto->SetText("1000");
    SetCaption("Grafikon kretanja sredstava god. " + TekucaGodina);
    Chart1->Chart.Foot.Text = {CitajSistem("cright_report")};

    // All eleven display boxes share one handler that reads every box again, so it need not know
    // which one was clicked.
    for (TCheckBox* c : {cbPriliv,
                         cbOdliv,
                         cbStanje,
                         cbLinPriliv,
                         cbLinOdliv,
                         cbLinStanje,
                         cbStopaPriliv,
                         cbStopaOdliv,
                         cbStopaStanje,
                         cb3d,
                         cbPodloga})
        c->OnClick = [this](TObject*) { PrimijeniPrekidace(); };
    // The timer is created disabled, and ticking this box is what starts the animation.
    cbAnimacija->OnClick = [this](TObject*) { Timer1->SetEnabled(cbAnimacija->Checked()); };
    rgBrzina->OnClick = [this](TObject* s) { rgBrzinaClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    bbIzracun->OnClick = [this](TObject* s) { bbIzracunClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbPromjenaPisaca->OnClick = [this](TObject* s) { bbPromjenaPisacaClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    OnShow = [this](TObject*) {
        if (edKonto->CanFocus()) edKonto->SetFocus();
    };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    // The boxes got their initial ticks before they had handlers, so the chart is brought into
    // line with them once here.
    PrimijeniPrekidace();
    if (Screen->Width() < 810) VelicinaForme(this, 2);
}

Tfm2000501GrafZiro::~Tfm2000501GrafZiro()
{
    // The timer is stopped first, so that no tick reaches the chart while the form is being taken
    // down.
    Timer1->SetEnabled(false);
    ZaboraviIzborZa(this);
}

// The cases follow the order in which NapraviProzor adds the choices. Any other index, including
// -1 for no choice, counts as months.
PrikazPo Tfm2000501GrafZiro::Prikaz() const
{
    switch (rgPrikaz->ItemIndex()) {
        case 0: return PrikazPo::danima;
        case 1: return PrikazPo::tjednima;
        default: return PrikazPo::mjesecima;
    }
}

void Tfm2000501GrafZiro::FormActivate(TObject*)
{
    // An account chosen in the chart of accounts arrives here.
    PreuzmiIzabranuVrijednost(this);
}

void Tfm2000501GrafZiro::PrimijeniPrekidace()
{
    // Bars and lines are switched separately, so a fitted line can be shown while the bars it
    // comes from are hidden.
    const std::pair<chart::TChartSeries*, TCheckBox*> vidljive[] = {{serPriliv, cbPriliv},
                                                                    {serOdliv, cbOdliv},
                                                                    {serStanje, cbStanje},
                                                                    {serLinPriliv, cbLinPriliv},
                                                                    {serLinOdliv, cbLinOdliv},
                                                                    {serLinStanje, cbLinStanje}};
    for (const auto& [serija, kvacica] : vidljive) serija->Visible = kvacica->Checked();
    // The percentage marks belong to the bar series, so they have no switch for the lines.
    serPriliv->Marks.Visible = cbStopaPriliv->Checked();
    serOdliv->Marks.Visible = cbStopaOdliv->Checked();
    serStanje->Marks.Visible = cbStopaStanje->Checked();
    Chart1->Chart.View3D = cb3d->Checked();
    Chart1->Chart.Gradient.Visible = cbPodloga->Checked();
    Chart1->Invalidate();
}

void Tfm2000501GrafZiro::bbIzracunClick(TObject*)
{
    // Account and kind are read once at the start, so the title, axis, amounts and stored kind all
    // describe the same request.
    const std::string konto = edKonto->Text();
    const PrikazPo prikaz = Prikaz();
    CekajProzor("otvori", {"", "Pretraživanje podataka u toku..."});
    try {
        chart::TChart& c = Chart1->Chart;
        std::string nazivKonta, nazivFirme;
        // An empty or unknown account only leaves the name out of the title; the calculation still
        // runs.
        if (!konto.empty() && podaci_.taKonta->FindKey({Variant(konto)}))
            nazivKonta = podaci_.taKonta->FieldByName("Naziv")->AsString();
        if (podaci_.taPartneri->FindKey({Variant(TekuciPartner)}))
            nazivFirme = podaci_.taPartneri->FieldByName("Naziv")->AsString();
        c.Title.Text = {nazivKonta + " god. " + TekucaGodina, nazivFirme};

        // Add appends, so without clearing, a second calculation would put its bars after those of
        // the first.
        for (chart::TBarSeries* s : {serPriliv, serOdliv, serStanje}) s->Clear();
        // Bars stand at positions counted from 0 and both ends are shown: 0 to 14 gives 15 days, 0
        // to 11 gives 12 weeks or months. This also brings the view back after panning or
        // animation.
        c.BottomAxis.SetMinMax(0, prikaz == PrikazPo::danima ? 14 : 11);
        c.BottomAxis.Title = prikaz == PrikazPo::danima     ? "Dani"
                             : prikaz == PrikazPo::tjednima ? "Mjeseci/tjedni"
                                                            : "Mjeseci";
        const KretanjeSredstava k =
            IzracunajKretanje(podaci_.taStavGk, podaci_.taDneGk, konto, prikaz, StrToInt(TekucaGodina));
        // The amounts and labels are parallel arrays, so one index picks the same period in each
        // of them.
        for (int i = 0; i < k.Perioda(); ++i) {
            const auto p = std::size_t(i);
            serPriliv->Add(k.priliv[p].ToDouble(), k.oznake[p]);
            serOdliv->Add(k.odliv[p].ToDouble(), k.oznake[p]);
            serStanje->Add(k.stanje[p].ToDouble(), k.oznake[p]);
        }
        perioda_ = k.Perioda();
        // Keeps the kind that was drawn. The user may pick another in rgPrikaz without
        // recalculating, and the animation must go on with the bars on screen.
        izracunato_ = prikaz;

        const std::pair<chart::TLineSeries*, chart::TBarSeries*> krivulje[] = {
            {serLinPriliv, serPriliv}, {serLinOdliv, serOdliv}, {serLinStanje, serStanje}};
        // The curves are computed from the bar values, so this must come after the bars are
        // filled.
        for (const auto& [linija, stupci] : krivulje) {
            linija->DataSource = stupci;
            linija->SetFunction(std::make_shared<chart::TCurveFittingFunction>());
            linija->CheckDataSource();
        }
    } catch (...) {
        CekajProzor("zatvori", {});
        Chart1->Invalidate();
        throw;
    }
    CekajProzor("zatvori", {});
    Chart1->Invalidate();
}

void Tfm2000501GrafZiro::rgBrzinaClick(TObject*)
{
    constexpr int intervali[] = {1000, 500, 100};
    const int i = rgBrzina->ItemIndex();
    // Speeds 1, 2 and 3 mean a step every 1000, 500 or 100 ms. With nothing selected the index is
    // -1 and the interval stays.
    if (i >= 0 && i < 3) Timer1->SetInterval(intervali[i]);
}

void Tfm2000501GrafZiro::Timer1Timer(TObject*)
{
    chart::TChartAxis& os = Chart1->Chart.BottomAxis;
    double minimum = os.Minimum, maksimum = os.Maximum;
    // Works out the next visible range in the two local bounds, which are then put back on the
    // axis. perioda_ is 0 until the first calculation.
    KorakAnimacije(izracunato_, perioda_, minimum, maksimum);
    os.SetMinMax(minimum, maksimum);
    Chart1->Invalidate();
}

void Tfm2000501GrafZiro::bbIspisClick(TObject*)
{
    // A printer that is not there is said as the reports say it.
    const PrinterChoice izbor = Printer()->Choice();
    try {
        // The handle is requested only to find out whether the printer can be used, before the
        // window changes size.
        Printer()->Handle();
    } catch (const EPrinter&) {
        PorukaDlg({"", "greska"},
                  {"OK"},
                  izbor.printerName.empty() ? "Nije izabran pisač, a zadani pisač ne postoji."
                                            : "Pisač \"" + izbor.printerName + "\" nije pronađen.");
        return;
    }
    // The window is maximised for printing, and both ways out below put the earlier state back; on
    // failure that happens before the message is shown.
    const TWindowState prije = WindowState();
    SetWindowState(wsMaximized);
    try {
        chart::PrintLandscape(Chart1->Chart, Caption());
    } catch (const std::exception& e) {
        SetWindowState(prije);
        PorukaDlg({"", "greska"}, {"OK"}, std::string("Ispis grafikona nije uspio! ") + e.what());
        return;
    }
    SetWindowState(prije);
}

void Tfm2000501GrafZiro::bbPromjenaPisacaClick(TObject*)
{
    TPrinterSetupDialog dijalog(this);
    dijalog.Execute();
}

}  // namespace kontaro
