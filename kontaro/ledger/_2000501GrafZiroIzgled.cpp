// The funds chart's controls: the account, the period kind, the grid of
// display switches, the animation's speed, the buttons and the chart with
// its six series.
#include "kontaro/ledger/_2000501GrafZiro.h"

#include "kontaro/ledger/PoljeKonta.h"

namespace kontaro {

namespace {

// Creates the controls of the funds chart, the timer and the six series, and gives them starting
// states that agree with each other: months selected, an axis of twelve positions, speed 2 with a
// 500 ms interval. The form's constructor runs NapraviProzor before it opens the tables and
// attaches the click handlers, and then copies the states of the boxes to the chart. Each line
// series shares its colour with the bars it is fitted to. COLORREF keeps red in the lowest byte,
// so 0x000000FF is red and 0x0000FFFF yellow.
constexpr COLORREF kZelena = 0x00008000, kCrvena = 0x000000FF, kZuta = 0x0000FFFF;

}  // namespace

void Tfm2000501GrafZiro::NapraviProzor()
{
    HelpContext = 200050100;
    SetBounds(0, 0, 800, 580);

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 800, 116);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    auto* lbKonto = MakeControl<TLabel>(this, paVrh, "lbKonto", 8, 10, 60, 16);
    lbKonto->SetCaption("&Konto:");
    edKonto = MakeControl<TEdit>(this, paVrh, "edKonto", 8, 28, 80, 22);
    edKonto->TabStop = true;
    edKonto->MaxLength = 10;
    lbKonto->FocusControl = edKonto;
    btKonto = MakeControl<TButton>(this, paVrh, "btKonto", 90, 28, 24, 22);
    btKonto->SetCaption("...");
    // The picker button and the read-only name are left out of the tab order, so Tab goes straight
    // from the account to the choice of periods.
    btKonto->TabStop = false;
    edKontoNaziv = MakeControl<TEdit>(this, paVrh, "edKontoNaziv", 8, 56, 230, 22);
    edKontoNaziv->ReadOnly = true;
    edKontoNaziv->TabStop = false;
    edKontoNaziv->Color = clBtnFace;
    // Only the table pointer is handed over here; the constructor opens taKonta after the controls
    // are built.
    PoveziPoljeKonta(edKonto, btKonto, edKontoNaziv, podaci_.taKonta);

    rgPrikaz = MakeControl<TRadioGroup>(this, paVrh, "rgPrikaz", 246, 4, 104, 84);
    rgPrikaz->SetCaption("Prikaz po:");
    for (const char* p : {"Danima", "Tjednima", "Mjesecima"}) rgPrikaz->Items().Add(p);
    // Index 2 is months, the same as the initial izracunato_ and the axis title set in
    // NapraviGraf.
    rgPrikaz->SetItemIndex(2);
    NapraviPrekidace(paVrh);

    auto* paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 540, 800, 40);
    paTipke->Align = alBottom;
    paTipke->SetCaption("");
    bbIzracun = MakeControl<TBitBtn>(this, paTipke, "bbIzracun", 8, 7, 110, 27);
    bbIzracun->SetCaption("Izračun pod.");
    // As the default button it also answers Enter, so an account can be typed and calculated
    // without the mouse.
    bbIzracun->Default = true;
    bbIspis = MakeControl<TBitBtn>(this, paTipke, "bbIspis", 126, 7, 100, 27);
    bbIspis->SetCaption("Is&pis");
    bbPromjenaPisaca = MakeControl<TBitBtn>(this, paTipke, "bbPromjenaPisaca", 234, 7, 120, 27);
    bbPromjenaPisaca->SetCaption("Promjena pisača");
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", 362, 7, 100, 27);
    bbIzlaz->SetCaption("I&zlaz");

    Chart1 = MakeControl<chart::TChartControl>(this, this, "Chart1", 0, 116, 800, 424);
    // The chart fills what the two panels leave: 580 - 116 - 40 = 424.
    Chart1->Align = alClient;
    NapraviGraf();

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    // A new TTimer is enabled by default, so it is switched off until the animation box is ticked.
    Timer1->SetEnabled(false);
    // Matches speed 2, which NapraviPrekidace selects; rgBrzinaClick changes it only on a later
    // click.
    Timer1->SetInterval(500);
}

void Tfm2000501GrafZiro::NapraviPrekidace(TWinControl* roditelj)
{
    auto* gbPrikaz = MakeControl<TGroupBox>(this, roditelj, "gbPrikaz", 358, 4, 290, 108);
    gbPrikaz->SetCaption("Prikaz");
    // Left edges of the three box columns, shared by the headings and the rows so that they stay
    // in line.
    const int stupci[] = {126, 166, 212};
    const char* naslovi[] = {"Bar", "Linija", "%"};
    for (int i = 0; i < 3; ++i) {
        auto* l =
            MakeControl<TLabel>(this, gbPrikaz, std::string("lbStupac") + char('1' + i), stupci[i] - 4, 16, 40, 16);
        l->SetCaption(naslovi[i]);
    }
    // Builds one row and hands its boxes back through references to the member pointers. The name
    // is used for all four controls: "Priliv" gives lbPriliv, cbPriliv, cbLinPriliv and
    // cbStopaPriliv.
    const auto red = [&](const std::string& ime,
                         const std::string& natpis,
                         int y,
                         TCheckBox*& bar,
                         TCheckBox*& linija,
                         TCheckBox*& stopa) {
        auto* l = MakeControl<TLabel>(this, gbPrikaz, "lb" + ime, 8, y + 2, 116, 16);
        l->SetCaption(natpis);
        bar = MakeControl<TCheckBox>(this, gbPrikaz, "cb" + ime, stupci[0], y, 20, 20);
        linija = MakeControl<TCheckBox>(this, gbPrikaz, "cbLin" + ime, stupci[1], y, 20, 20);
        stopa = MakeControl<TCheckBox>(this, gbPrikaz, "cbStopa" + ime, stupci[2], y, 20, 20);
        for (TCheckBox* c : {bar, linija, stopa}) {
            // The row label and the column heading say what a box does, so the box has no caption
            // of its own.
            c->SetCaption("");
            c->TabStop = true;
        }
        // The bar and line start visible; the percentage box stays clear, so the marks are hidden
        // until asked for.
        bar->SetChecked(true);
        linija->SetChecked(true);
    };
    // Rows are 24 apart; the last starts at 82 and ends at 102, inside the group's height of 108.
    red("Priliv", "Priliv sredstava", 34, cbPriliv, cbLinPriliv, cbStopaPriliv);
    red("Odliv", "Odliv sredstava", 58, cbOdliv, cbLinOdliv, cbStopaOdliv);
    red("Stanje", "Stanje sredstava", 82, cbStanje, cbLinStanje, cbStopaStanje);

    cb3d = MakeControl<TCheckBox>(this, roditelj, "cb3d", 656, 8, 136, 20);
    cb3d->SetCaption("3D prikaz");
    cb3d->SetChecked(true);
    cbPodloga = MakeControl<TCheckBox>(this, roditelj, "cbPodloga", 656, 30, 136, 20);
    cbPodloga->SetCaption("Vidljiva podloga");
    cbPodloga->SetChecked(true);
    cbAnimacija = MakeControl<TCheckBox>(this, roditelj, "cbAnimacija", 656, 52, 136, 20);
    cbAnimacija->SetCaption("ANIMACIJA");
    rgBrzina = MakeControl<TRadioGroup>(this, roditelj, "rgBrzina", 656, 72, 136, 40);
    rgBrzina->SetCaption("Brzina");
    rgBrzina->Columns = 3;
    // The order matters: rgBrzinaClick uses the item's index to pick the interval.
    for (const char* b : {"1", "2", "3"}) rgBrzina->Items().Add(b);
    rgBrzina->SetItemIndex(1);
    for (TCheckBox* c : {cb3d, cbPodloga, cbAnimacija}) c->TabStop = true;
}

void Tfm2000501GrafZiro::NapraviGraf()
{
    chart::TChart& c = Chart1->Chart;
    // A starting title only; each calculation replaces it with the account's name, the year and
    // the firm.
    c.Title.Text = {"Kretanje sredstava na žiro-računu"};
    c.Title.Font = chart::TChartFont{"Arial", 11, true, 0x00FF0000};  // blue
    c.Foot.Font = chart::TChartFont{"Arial", 7, false, 0x0000C0C0, true};
    c.Gradient = chart::TChartGradient{true, 0x00C0FFFF, 0x00FFFFFF};  // light yellow to white
    c.BackWallTransparent = true;
    c.View3D = true;
    c.AllowPanning = chart::pmHorizontal;
    c.LeftAxis.LabelsFont.Size = 8;
    c.BottomAxis.LabelsFont.Size = 8;
    c.BottomAxis.SetMinMax(0, 11);
    c.BottomAxis.Title = "Mjeseci";
    // The series is added to the chart and only its address is returned, which the form keeps in a
    // member to fill and switch it later.
    const auto stupci = [&c](const char* naslov, COLORREF boja) {
        auto& s = c.AddSeries<chart::TBarSeries>();
        s.Title = naslov;
        s.SeriesColor = boja;
        s.ValueFormat = "#,##0.00";
        // Sets what the marks will say; whether they are seen is decided by the percentage boxes.
        s.Marks.Style = chart::TSeriesMarksStyle::smsPercent;
        return &s;
    };
    serPriliv = stupci("Priliv sredstava", kZelena);
    serOdliv = stupci("Odliv sredstava", kCrvena);
    serStanje = stupci("Stanje sredstava", kZuta);
    // A line series has no points at this stage. bbIzracunClick ties it to its bars and has the
    // curve computed.
    const auto linija = [&c](const char* naslov, COLORREF boja) {
        auto& s = c.AddSeries<chart::TLineSeries>();
        s.Title = naslov;
        s.SeriesColor = boja;
        s.LineWidth = 2;
        return &s;
    };
    serLinPriliv = linija("Linija priliva", kZelena);
    serLinOdliv = linija("Linija odliva ", kCrvena);
    serLinStanje = linija("Linija stanja", kZuta);
}

}  // namespace kontaro
