// A chart (the TeeChart component of the programs).
#include "platform/chart/Chart.h"

#include "platform/base/NumberFormat.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Round steps of the value axis: 1, 2 or 5 times a power of ten, at most `koraka` of them.
double Korak(double raspon, int koraka)
{
    // For a range of 70 and at most 4 steps, sirovi is 17.5 and red is 10; 1 * 10 is too small, so
    // the step is 20. The range must be above 0 for the logarithm, which Draw sees to.
    const double sirovi = raspon / std::max(1, koraka);
    const double red = std::pow(10.0, std::floor(std::log10(sirovi)));
    for (double k : {1.0, 2.0, 5.0, 10.0})
        if (k * red >= sirovi) return k * red;
    // Only a fallback: red is the power of ten at or below sirovi, so 10 * red normally returns
    // inside the loop.
    return 10 * red;
}

}  // namespace

// An empty list means there is no legend to draw, and Draw then leaves the plot its full width.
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

// Works from the outside in: title, footer and legend each cut their part off r, and the rest is
// divided into labels, depth and plot. Only then are walls, grid, series and bottom labels drawn.
// The layout is kept in canvas_ for Canvas() and Pan.
void TChart::Draw(HDC dc, const RECT& rect, int dpi)
{
    // Has to come before the legend and the ranges are worked out, since both read the points.
    for (const auto& s : series_) s->CheckDataSource();
    // Each drawing gets a new canvas, so a reference taken from Canvas() earlier is no longer
    // valid after this.
    canvas_ = std::make_unique<TChartCanvas>(dc, dpi);
    TChartCanvas& c = *canvas_;
    if (Gradient.Visible)
        c.Gradient(rect, Gradient.StartColor, Gradient.EndColor);
    else
        c.FillRect(rect, Color);
    const int m = c.Points(4);
    RECT r{rect.left + m, rect.top + m, rect.right - m, rect.bottom - m};

    if (Title.Visible)
        for (const std::string& red : Title.Text) {
            const SIZE s = c.TextSize(red, Title.Font);
            c.TextCentred((r.left + r.right) / 2, r.top, red, Title.Font, r.right - r.left);
            r.top += s.cy + m / 2;
        }
    if (Foot.Visible)
        for (auto red = Foot.Text.rbegin(); red != Foot.Text.rend(); ++red) {
            const SIZE s = c.TextSize(*red, Foot.Font);
            r.bottom -= s.cy;
            c.TextCentred((r.left + r.right) / 2, r.bottom, *red, Foot.Font, r.right - r.left);
            r.bottom -= m / 2;
        }

    const std::vector<LegendEntry> legenda = LegendEntries();
    if (Legend.Visible && !legenda.empty()) {
        const int visina = c.TextSize("Ág", Legend.Font).cy;
        const int kvadrat = visina * 2 / 3;
        int sirina = 0;
        for (const LegendEntry& e : legenda) sirina = std::max(sirina, int(c.TextSize(e.text, Legend.Font).cx));
        // Wide enough for the longest text, the colour square and the margins, but capped: at 35
        // percent a chart 400 pixels wide gives the legend at most 140.
        sirina = std::min<int>(sirina + kvadrat + 4 * m, int((rect.right - rect.left) * Legend.MaxWidthPercent / 100));
        // Entries that do not fit the height are left out, though one row is kept however low the
        // chart is.
        const int redova = std::min<int>(int(legenda.size()), std::max(1, int((r.bottom - r.top - m) / visina)));
        RECT okvir{r.right - sirina, r.top, r.right, r.top + redova * visina + m};
        c.FillRect(okvir, 0x00FFFFFF);
        c.FrameRect(okvir, 0x00000000);
        for (int i = 0; i < redova; ++i) {
            const int y = okvir.top + m / 2 + i * visina;
            const RECT boja{okvir.left + m,
                            y + (visina - kvadrat) / 2,
                            okvir.left + m + kvadrat,
                            y + (visina - kvadrat) / 2 + kvadrat};
            c.FillRect(boja, legenda[std::size_t(i)].color);
            c.FrameRect(boja, 0x00000000);
            // The text shortened to the legend's width.
            const int x = boja.right + m;
            const int stane = okvir.right - m / 2 - x;
            const SIZE s = c.TextSize(legenda[std::size_t(i)].text, Legend.Font);
            // TextCentred wants the middle, so half the width that will be used is added to x;
            // this makes the texts start at the same left edge.
            c.TextCentred(x + std::min<int>(s.cx, stane) / 2, y, legenda[std::size_t(i)].text, Legend.Font, stane);
        }
        r.right = okvir.left - m;
    }

    // Starting both ends at 0 is what keeps zero on the axis, even when all values lie on one side
    // of it.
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
    // With no series, or with nothing but zeros, the range would be empty and Korak would take the
    // logarithm of 0.
    if (najvise <= najmanje) najvise = najmanje + 1;

    const int visinaOznake = c.TextSize("0", LeftAxis.LabelsFont).cy;
    // Kept free above and below the plot: room for the marks, or else half a label, because a
    // label is centred on its grid line.
    const int visinaMarke = oznake ? visinaOznake + c.Points(5) : visinaOznake / 2;
    const bool naslovOsi = BottomAxis.Visible && !BottomAxis.Title.empty();
    const int visinaNaslova = naslovOsi ? c.TextSize(BottomAxis.Title, BottomAxis.TitleFont).cy + m / 2 : 0;
    const int dno = BottomAxis.Visible ? visinaOznake + m + visinaNaslova : 0;
    const int dubina =
        View3D
            ? std::max(
                  0, int(std::min(r.right - r.left, r.bottom - r.top - dno) * std::clamp(Chart3DPercent, 0, 100) / 100))
            : 0;
    const int visinaCrteza = std::max(1, int(r.bottom - r.top - dno - 2 * visinaMarke - dubina));
    // Allows two label heights per step so the labels do not touch: 200 pixels with labels 10 high
    // give at most 10 steps.
    const double korak = Korak(najvise - najmanje, std::max(2, visinaCrteza / (visinaOznake * 2)));
    // Both ends move outwards to whole steps: with a step of 20, a range of -5 to 70 becomes -20
    // to 80.
    c.Minimum = std::floor(najmanje / korak) * korak;
    c.Maximum = std::ceil(najvise / korak) * korak;

    std::vector<std::pair<double, std::string>> crtice;
    int sirinaOznaka = 0;
    // The half step of slack keeps the last line when repeated adding ends slightly above Maximum.
    for (double v = c.Minimum; v <= c.Maximum + korak / 2; v += korak) {
        // Adding steps can leave a tiny remainder where 0 is meant, which could show up in the
        // label.
        const double vrijednost = std::fabs(v) < korak / 1e6 ? 0.0 : v;
        crtice.emplace_back(vrijednost, FormatFloat(format, vrijednost));
        sirinaOznaka = std::max(sirinaOznaka, int(c.TextSize(crtice.back().second, LeftAxis.LabelsFont).cx));
    }
    c.Depth = dubina;
    // Plot is the front face. The depth runs up and to the right, so it is taken off the top and
    // the right side; the left side waits for the widest label measured above.
    c.Plot = RECT{r.left + (LeftAxis.Visible ? sirinaOznaka + m : 0),
                  r.top + visinaMarke + dubina,
                  r.right - dubina,
                  r.bottom - dno - visinaMarke};
    if (BottomAxis.Automatic) {
        c.FirstSlot = 0;
        c.Slots = tocaka;
    } else {
        c.FirstSlot = BottomAxis.Minimum;
        // Both ends are included, so positions 2 to 5 make 4 slots. The lower limit keeps the
        // width positive when the range is reversed.
        c.Slots = std::max(1e-6, BottomAxis.Maximum - BottomAxis.Minimum + 1);
    }
    DrawWalls(c);

    for (const auto& [v, tekst] : crtice) {
        const int y = c.CalcYPos(v);
        if (LeftAxis.Grid) {
            // Grid lines lie on the back wall, moved by the depth; the short slanted piece below
            // joins them to the axis at the front.
            c.Line(c.Plot.left + dubina, y - dubina, c.Plot.right + dubina, y - dubina, 0x00C0C0C0);
            if (dubina > 0) c.Line(c.Plot.left, y, c.Plot.left + dubina, y - dubina, 0x00C0C0C0);
        }
        if (LeftAxis.Visible) {
            const SIZE s = c.TextSize(tekst, LeftAxis.LabelsFont);
            c.Text(c.Plot.left - m / 2 - s.cx, y - s.cy / 2, tekst, LeftAxis.LabelsFont);
        }
    }
    c.Line(c.Plot.left, c.Plot.top, c.Plot.left, c.Plot.bottom, 0x00000000);
    c.Line(c.Plot.left, c.Plot.bottom, c.Plot.right, c.Plot.bottom, 0x00000000);
    if (c.Minimum < 0)
        c.Line(c.Plot.left + dubina, c.CalcYPos(0) - dubina, c.Plot.right + dubina, c.CalcYPos(0) - dubina, 0x00000000);

    // Depth slots from the front, in the order added: the bars share the slot
    // of the first of them, every other series has one of its own.
    struct Mjesto {
        const TChartSeries* serija;
        int sloj;
    };
    std::vector<Mjesto> mjesta;
    int stupaca = 0, slojeva = 0, slojStupaca = -1;
    for (const auto& s : series_) {
        if (!s->Visible) continue;
        if (s->IsBar()) {
            if (slojStupaca < 0) slojStupaca = slojeva++;
            // The number of bar series is not known until this loop ends, so 0 is passed for now
            // and the next loop sets the total, keeping each side.
            static_cast<TBarSeries&>(*s).SetSide(stupaca++, 0);
            mjesta.push_back({s.get(), slojStupaca});
        } else {
            mjesta.push_back({s.get(), slojeva++});
        }
    }
    for (const auto& s : series_)
        if (s->Visible && s->IsBar()) {
            auto& b = static_cast<TBarSeries&>(*s);
            b.SetSide(b.Side(), stupaca);
        }
    // Whole pixels: a depth of 50 shared by 3 slots gives 16 each, and the remainder stays unused
    // at the back.
    const int sloj = dubina / std::max(1, slojeva);
    // Drawn from the back to the front, so nearer series cover farther ones.
    std::stable_sort(mjesta.begin(), mjesta.end(), [](const Mjesto& a, const Mjesto& b) { return a.sloj > b.sloj; });

    // Cut off at the edges of the plot and its depth (a rectangle: a slanted
    // region costs a printer or a PDF dearly on every item drawn).
    const int spremljeno = SaveDC(dc);
    IntersectClipRect(dc, c.Plot.left, c.Plot.top - dubina, c.Plot.right + dubina, c.Plot.bottom);
    for (const Mjesto& m : mjesta) {
        // Here m is a series' place, not the margin. With slots 16 deep, slot 2 reaches from 32 to
        // 48.
        c.ZFront = m.sloj * sloj;
        c.ZBack = c.ZFront + sloj;
        m.serija->Draw(c);
    }
    // Lifts the clipping before the bottom labels, which lie outside the clipped rectangle.
    RestoreDC(dc, spremljeno);
    c.ZFront = c.ZBack = 0;

    if (BottomAxis.Visible && !series_.empty()) {
        const TChartSeries& prva = *series_.front();
        for (int i = 0; i < prva.Count(); ++i) {
            // Only under slots wholly in view: a slot cut by the edge keeps its
            // label from running into the value axis.
            const int x = c.SlotCentre(i), pola = c.SlotWidth() / 2;
            // One pixel of tolerance, because centre and width are rounded separately and a slot
            // fully in view may seem to stick out.
            if (x - pola < c.Plot.left - 1 || x + pola > c.Plot.right + 1) continue;
            c.TextCentred(x,
                          c.Plot.bottom + m / 2,
                          prva.Point(i).Label,
                          BottomAxis.LabelsFont,
                          std::max(c.SlotWidth() - 2, int(c.TextSize("00.00.", BottomAxis.LabelsFont).cx)));
        }
        if (naslovOsi)
            c.TextCentred((c.Plot.left + c.Plot.right) / 2,
                          c.Plot.bottom + m / 2 + visinaOznake + m / 2,
                          BottomAxis.Title,
                          BottomAxis.TitleFont,
                          r.right - r.left);
    }
}

void TChart::DrawElsewhere(HDC dc, const RECT& rect, int dpi)
{
    // Draw replaces canvas_, so the old one is set aside and put back. If nothing was drawn
    // before, it is null and Drawn() stays false.
    auto zadnji = std::move(canvas_);
    Draw(dc, rect, dpi);
    canvas_ = std::move(zadnji);
}

void TChart::DrawWalls(TChartCanvas& c) const
{
    const RECT& p = c.Plot;
    const int d = c.Depth;
    const RECT straznji = TChartCanvas::Shifted(p, d);
    if (!BackWallTransparent) c.FillRect(straznji, BackColor);
    // A flat chart needs just the filled back wall, which without depth coincides with the plot
    // itself.
    if (d <= 0) return;
    c.FrameRect(straznji, 0x00808080);
    // The left wall and the floor, as outlines over the background.
    c.Polyline({POINT{p.left, p.bottom}, TChartCanvas::At(p.left, p.bottom, d), TChartCanvas::At(p.left, p.top, d)},
               0x00808080);
    c.Polyline({TChartCanvas::At(p.left, p.top, d), POINT{p.left, p.top}}, 0x00808080);
    c.Polyline({POINT{p.right, p.bottom}, TChartCanvas::At(p.right, p.bottom, d)}, 0x00808080);
}

bool TChart::Pan(int dx)
{
    if (AllowPanning != pmHorizontal || !canvas_ || dx == 0) return false;
    const TChartCanvas& c = *canvas_;
    const double sirina = std::max(1, int(c.Plot.right - c.Plot.left));
    // Dragging 50 pixels right on a plot 500 wide with 10 slots gives -1, so the view starts one
    // position earlier.
    const double pomak = -double(dx) * c.Slots / sirina;
    // The -1 undoes the +1 in Draw, so the number of slots stays the same however often the chart
    // is panned. The canvas itself is unchanged: until the next Draw, further calls start from the
    // same layout.
    BottomAxis.SetMinMax(c.FirstSlot + pomak, c.FirstSlot + c.Slots - 1 + pomak);
    return true;
}

}  // namespace chart
