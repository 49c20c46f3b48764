#include "platform/chart/Chart.h"

#include "platform/base/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Round steps of the value axis: 1, 2 or 5 times a power of ten, at most `koraka` of them.
double Korak(double raspon, int koraka)
{
    const double sirovi = raspon / std::max(1, koraka);
    const double red = std::pow(10.0, std::floor(std::log10(sirovi)));
    for (double k : {1.0, 2.0, 5.0, 10.0})
        if (k * red >= sirovi) return k * red;
    return 10 * red;
}

}  // namespace

std::vector<TChart::LegendEntry> TChart::LegendEntries() const
{
    std::vector<LegendEntry> stavke;
    if (series_.empty()) return stavke;
    const TChartSeries& prva = *series_.front();
    if (prva.ColorEachPoint) {
        for (int i = 0; i < prva.Count(); ++i) stavke.push_back({prva.Point(i).Label, prva.PointColor(i)});
        return stavke;
    }
    for (const auto& s : series_)
        if (s->Visible) stavke.push_back({s->Title, s->SeriesColor});
    return stavke;
}

void TChart::Draw(HDC dc, const RECT& rect, int dpi)
{
    canvas_ = std::make_unique<TChartCanvas>(dc, dpi);
    TChartCanvas& c = *canvas_;
    c.FillRect(rect, Color);
    const int m = c.Points(4);
    RECT r{rect.left + m, rect.top + m, rect.right - m, rect.bottom - m};

    if (Title.Visible)
        for (const std::string& red : Title.Text) {
            const SIZE s = c.TextSize(red, Title.Font);
            c.TextCentred((r.left + r.right) / 2, r.top, red, Title.Font, r.right - r.left);
            r.top += s.cy + m / 2;
        }

    const std::vector<LegendEntry> legenda = LegendEntries();
    if (Legend.Visible && !legenda.empty()) {
        const int visina = c.TextSize("Ág", Legend.Font).cy;
        const int kvadrat = visina * 2 / 3;
        int sirina = 0;
        for (const LegendEntry& e : legenda) sirina = std::max(sirina, int(c.TextSize(e.text, Legend.Font).cx));
        sirina = std::min<int>(sirina + kvadrat + 4 * m, int((rect.right - rect.left) * Legend.MaxWidthPercent / 100));
        const int redova = std::min<int>(int(legenda.size()), std::max(1, int((r.bottom - r.top - m) / visina)));
        RECT okvir{r.right - sirina, r.top, r.right, r.top + redova * visina + m};
        c.FillRect(okvir, 0x00FFFFFF);
        c.FrameRect(okvir, 0x00000000);
        for (int i = 0; i < redova; ++i) {
            const int y = okvir.top + m / 2 + i * visina;
            const RECT boja{okvir.left + m, y + (visina - kvadrat) / 2, okvir.left + m + kvadrat,
                            y + (visina - kvadrat) / 2 + kvadrat};
            c.FillRect(boja, legenda[std::size_t(i)].color);
            c.FrameRect(boja, 0x00000000);
            // The text shortened to the legend's width.
            const int x = boja.right + m;
            const int stane = okvir.right - m / 2 - x;
            const SIZE s = c.TextSize(legenda[std::size_t(i)].text, Legend.Font);
            c.TextCentred(x + std::min<int>(s.cx, stane) / 2, y, legenda[std::size_t(i)].text, Legend.Font, stane);
        }
        r.right = okvir.left - m;
    }

    double najmanje = 0, najvise = 0;
    int tocaka = 1;
    bool oznake = false;
    std::string format = "#,##0.###";
    for (const auto& s : series_) {
        if (!s->Visible) continue;
        najmanje = std::min(najmanje, s->MinValue());
        najvise = std::max(najvise, s->MaxValue());
        tocaka = std::max(tocaka, s->Count());
        oznake = oznake || s->Marks.Visible;
    }
    if (!series_.empty()) format = series_.front()->ValueFormat;
    if (najvise <= najmanje) najvise = najmanje + 1;

    const int visinaOznake = c.TextSize("0", LeftAxis.LabelsFont).cy;
    const int visinaMarke = oznake ? visinaOznake + c.Points(5) : visinaOznake / 2;
    const int dno = BottomAxis.Visible ? visinaOznake + m : 0;
    const int visinaCrteza = std::max(1, int(r.bottom - r.top - dno - 2 * visinaMarke));
    const double korak = Korak(najvise - najmanje, std::max(2, visinaCrteza / (visinaOznake * 2)));
    c.Minimum = std::floor(najmanje / korak) * korak;
    c.Maximum = std::ceil(najvise / korak) * korak;

    std::vector<std::pair<double, std::string>> crtice;
    int sirinaOznaka = 0;
    for (double v = c.Minimum; v <= c.Maximum + korak / 2; v += korak) {
        const double vrijednost = std::fabs(v) < korak / 1e6 ? 0.0 : v;
        crtice.emplace_back(vrijednost, FormatFloat(format, vrijednost));
        sirinaOznaka = std::max(sirinaOznaka, int(c.TextSize(crtice.back().second, LeftAxis.LabelsFont).cx));
    }
    c.Plot = RECT{r.left + (LeftAxis.Visible ? sirinaOznaka + m : 0), r.top + visinaMarke, r.right,
                  r.bottom - dno - visinaMarke};
    c.Slots = tocaka;
    c.FillRect(c.Plot, BackColor);

    for (const auto& [v, tekst] : crtice) {
        const int y = c.CalcYPos(v);
        if (LeftAxis.Grid) c.Line(c.Plot.left, y, c.Plot.right, y, 0x00C0C0C0);
        if (LeftAxis.Visible) {
            const SIZE s = c.TextSize(tekst, LeftAxis.LabelsFont);
            c.Text(c.Plot.left - m / 2 - s.cx, y - s.cy / 2, tekst, LeftAxis.LabelsFont);
        }
    }
    c.Line(c.Plot.left, c.Plot.top, c.Plot.left, c.Plot.bottom, 0x00000000);
    c.Line(c.Plot.left, c.Plot.bottom, c.Plot.right, c.Plot.bottom, 0x00000000);
    if (c.Minimum < 0) c.Line(c.Plot.left, c.CalcYPos(0), c.Plot.right, c.CalcYPos(0), 0x00000000);

    for (const auto& s : series_)
        if (s->Visible) s->Draw(c);

    if (BottomAxis.Visible && !series_.empty()) {
        const TChartSeries& prva = *series_.front();
        for (int i = 0; i < prva.Count(); ++i)
            c.TextCentred(c.SlotLeft(i) + c.SlotWidth() / 2, c.Plot.bottom + m / 2, prva.Point(i).Label,
                          BottomAxis.LabelsFont, c.SlotWidth() - 2);
    }
}

}  // namespace chart
