// The series of a chart: points (a value, a label, a colour of their own) and how they draw
// themselves onto the chart's canvas.
#include "platform/chart/Series.h"

#include "platform/base/NumberFormat.h"
#include "platform/chart/ChartCanvas.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// COLORREF keeps red in the lowest byte, so 0x000000FF is red and 0x00FF0000 blue.
constexpr COLORREF kPaleta[] = {
    0x000000FF,
    0x00008000,
    0x0000FFFF,
    0x00FF0000,
    0x00808080,
    0x00FF00FF,
    0x00808000,
    0x00800000,
    0x00000080,
    0x0000FF00,
    0x00008080,
    0x00800080,
    0x00C0C0C0,
    0x00FFFF00,
    0x004080FF,
};

constexpr TChartFont kFontOznake{"Arial", 7, false, 0};

// These three take a COLORREF apart; chart pictures hold red and blue the other way round
// (0x00RRGGBB).
BYTE Crvena(COLORREF c)
{
    return BYTE(c & 0xFF);
}
BYTE Zelena(COLORREF c)
{
    return BYTE((c >> 8) & 0xFF);
}
BYTE Plava(COLORREF c)
{
    return BYTE((c >> 16) & 0xFF);
}

}  // namespace

COLORREF PaletteColor(int index)
{
    constexpr int n = int(std::size(kPaleta));
    // The second modulo brings negative indices into range: with 15 colours, 15 gives entry 0 and
    // -1 gives entry 14.
    return kPaleta[((index % n) + n) % n];
}

// Returns the new point's index, which is also its position on the bottom axis.
int TChartSeries::Add(double value, const std::string& label, COLORREF color)
{
    points_.push_back({value, label, color});
    return Count() - 1;
}

COLORREF TChartSeries::PointColor(int index) const
{
    const COLORREF vlastita = Point(index).Color;
    if (vlastita != clTeeColor) return vlastita;
    return ColorEachPoint ? PaletteColor(index) : SeriesColor;
}

double TChartSeries::Total() const
{
    double ukupno = 0;
    // Absolute values keep points of opposite sign from cancelling out: 3 and -1 total 4, so their
    // marks read 75 and -25 percent.
    for (const TChartPoint& p : points_) ukupno += std::fabs(p.Value);
    return ukupno;
}

std::string TChartSeries::MarkText(int index) const
{
    const TChartPoint& p = Point(index);
    const double ukupno = Total();
    // A series that is empty of value (total 0) shows 0 percent instead of dividing by zero.
    const std::string postotak = FormatFloat(Marks.PercentFormat, ukupno == 0 ? 0.0 : p.Value / ukupno * 100.0);
    const std::string vrijednost = FormatFloat(ValueFormat, p.Value);
    switch (Marks.Style) {
        case TSeriesMarksStyle::smsPercent: return postotak;
        case TSeriesMarksStyle::smsLabel: return p.Label;
        case TSeriesMarksStyle::smsLabelPercent: return p.Label + " " + postotak;
        case TSeriesMarksStyle::smsLabelValue: return p.Label + " " + vrijednost;
        case TSeriesMarksStyle::smsValue: break;
    }
    return vrijednost;
}

void TChartSeries::CheckDataSource()
{
    // A series that is its own source would be emptied by Clear before it was read. Without a
    // function the points added by hand stay.
    if (!DataSource || !function_ || DataSource == this) return;
    // AddPoints appends, so old results must go first. The source is read as it stands: one that
    // is itself computed has to be recomputed before this call.
    Clear();
    function_->AddPoints(*this, *DataSource);
}

double TChartSeries::MinValue() const
{
    double m = 0;
    bool prvi = true;
    for (const TChartPoint& p : points_) {
        // The first point replaces the starting 0, so values 5 and 8 give 5, not 0; only an empty
        // series gives 0.
        m = prvi ? p.Value : std::min(m, p.Value);
        prvi = false;
    }
    return m;
}

double TChartSeries::MaxValue() const
{
    double m = 0;
    bool prvi = true;
    for (const TChartPoint& p : points_) {
        m = prvi ? p.Value : std::max(m, p.Value);
        prvi = false;
    }
    return m;
}

double TBarSeries::MinValue() const
{
    return std::min(0.0, TChartSeries::MinValue());
}
double TBarSeries::MaxValue() const
{
    return std::max(0.0, TChartSeries::MaxValue());
}

// Splits the slot among the bar series. With a slot of 50 pixels, 70 percent and three sides, the
// group is 35 wide and each bar 11; the group starts (50 - 33) / 2 = 8 pixels in, so the bars
// start at 8, 19 and 30. Pixels lost to rounding go to the margins, and a bar is at least one
// pixel wide.
RECT TBarSeries::BarRect(const TChartCanvas& c, int index) const
{
    const int slot = c.SlotWidth();
    const int skupina = std::max(1, slot * std::clamp(BarWidthPercent, 1, 100) / 100);
    const int strana = std::max(1, sides_);
    const int sirina = std::max(1, skupina / strana);
    const int lijevo = c.SlotLeft(index) + (slot - sirina * strana) / 2 + side_ * sirina;
    const int nula = c.CalcYPos(0);
    const int vrh = c.CalcYPos(Point(index).Value);
    // Ordering the two heights keeps the rectangle upright for negative values, which hang below
    // the zero line; a value of 0 gives an empty height.
    return RECT{lijevo, std::min(nula, vrh), lijevo + sirina, std::max(nula, vrh)};
}

void TBarSeries::DrawBar(TChartCanvas& c, const RECT& bar, COLORREF color) const
{
    c.FillRect(bar, color);
}

namespace {

// A colour darkened to `percent` of its brightness (the shaded faces of a box).
COLORREF Tamnija(COLORREF c, int percent)
{
    // Works on each colour byte in place, so the channel order doesn't matter: 200 at 85 percent
    // becomes 170.
    const auto k = [&](int pomak) { return COLORREF((int(c >> pomak & 0xFF) * percent / 100) & 0xFF) << pomak; };
    return k(0) | k(8) | k(16);
}

}  // namespace

void TBarSeries::Draw(TChartCanvas& c) const
{
    const int razmak = c.Points(2);
    const int dubina = c.ZBack - c.ZFront;
    const int prva = c.FirstShown(), zadnja = c.LastShown(Count());
    for (int i = prva; i <= zadnja; ++i) {
        const RECT ravna = BarRect(c, i);
        // A bar without height is skipped when flat, but in 3D its top face is still drawn, as a
        // flat tile on the zero line.
        if (ravna.bottom <= ravna.top && dubina <= 0) continue;
        // Moves the front face to the series' own depth; the box's back edges then lie a further
        // `dubina` behind it.
        const RECT bar = TChartCanvas::Shifted(ravna, c.ZFront);
        const COLORREF boja = PointColor(i);
        if (dubina > 0) {
            // The box's top and right side behind its front face.
            const POINT a = TChartCanvas::At(bar.left, bar.top, 0), b = TChartCanvas::At(bar.right, bar.top, 0);
            const POINT ad = TChartCanvas::At(bar.left, bar.top, dubina),
                        bd = TChartCanvas::At(bar.right, bar.top, dubina);
            c.Polygon({a, b, bd, ad}, Tamnija(boja, 85), 0x00000000);
            const POINT d = TChartCanvas::At(bar.right, bar.bottom, 0),
                        dd = TChartCanvas::At(bar.right, bar.bottom, dubina);
            c.Polygon({b, bd, dd, d}, Tamnija(boja, 65), 0x00000000);
        }
        if (bar.bottom > bar.top) {
            DrawBar(c, bar, boja);
            c.FrameRect(bar, 0x00000000);
        }
    }
    if (!Marks.Visible) return;
    // Marks take a second pass, so that no bar of this series drawn later covers them.
    for (int i = prva; i <= zadnja; ++i) {
        const RECT bar = TChartCanvas::Shifted(BarRect(c, i), c.ZFront);
        const std::string tekst = MarkText(i);
        const SIZE s = c.TextSize(tekst, kFontOznake);
        const int sredina = (bar.left + bar.right) / 2;
        // Over a bar that rises, under one that falls.
        const int y = Point(i).Value < 0 ? bar.bottom + razmak : bar.top - razmak - s.cy - 2;
        const int rub = c.Points(1.5);
        // The box is s.cy + 2 high, which is why y above takes off 2 more: with the bar's top at
        // 100, a gap of 3 and text 12 high, it runs from 83 to 97. Adding the whole s.cx to the
        // left edge keeps odd text widths exact.
        RECT okvir{sredina - s.cx / 2 - rub, y, sredina - s.cx / 2 + s.cx + rub, y + s.cy + 2};
        c.FillRect(okvir, 0x00E1FFFF);  // the hint colour
        c.FrameRect(okvir, 0x00808080);
        c.Text(okvir.left + rub, okvir.top + 1, tekst, kFontOznake);
    }
}

POINT TLineSeries::PointAt(const TChartCanvas& c, int index) const
{
    return POINT{c.SlotCentre(index), c.CalcYPos(Point(index).Value)};
}

void TLineSeries::Draw(TChartCanvas& c) const
{
    std::vector<POINT> tocke;
    // One point beyond each edge, so the line runs out of the plot.
    for (int i = std::max(0, c.FirstShown() - 1); i <= std::min(Count() - 1, c.LastShown(Count()) + 1); ++i) {
        const POINT p = PointAt(c, i);
        tocke.push_back(TChartCanvas::At(p.x, p.y, c.ZFront));
    }
    const int dubina = c.ZBack - c.ZFront;
    if (dubina <= 0) {
        // A thin line at low resolution could round to 0 pixels, so the width is at least 1.
        c.Polyline(tocke, SeriesColor, std::max(1, c.Points(LineWidth)));
        return;
    }
    // A ribbon: each segment a band back to the series' depth, its top edge a shade darker.
    for (std::size_t i = 1; i < tocke.size(); ++i) {
        const POINT a = tocke[i - 1], b = tocke[i];
        const POINT bd = TChartCanvas::At(b.x, b.y, dubina), ad = TChartCanvas::At(a.x, a.y, dubina);
        c.Polygon({a, b, bd, ad}, SeriesColor, Tamnija(SeriesColor, 60));
    }
    // Drawn after all the bands, so a later segment's fill doesn't cover the front edge of an
    // earlier one.
    c.Polyline(tocke, Tamnija(SeriesColor, 60), 1);
}

void TImageBarSeries::DrawBar(TChartCanvas& c, const RECT& bar, COLORREF color) const
{
    // Without a usable picture the bar falls back to the plain fill of TBarSeries.
    if (!Image || Image->Width <= 0 || Image->Height <= 0) {
        TBarSeries::DrawBar(c, bar, color);
        return;
    }
    std::vector<std::uint32_t> obojena(Image->Pixels.size());
    for (std::size_t i = 0; i < obojena.size(); ++i) {
        const std::uint32_t p = Image->Pixels[i];
        // The weights add up to 100, so white gives exactly 255 and grey keeps its own level.
        const unsigned svjetlina = ((p >> 16 & 0xFF) * 30 + (p >> 8 & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
        // Brightness 255 leaves the bar's colour as it is and 0 makes it black; a channel of 200
        // at brightness 128 becomes 100.
        const auto ton = [svjetlina](BYTE k) { return std::uint32_t(k * svjetlina / 255); };
        // Repacks from COLORREF order to the picture's, with red in the high byte.
        obojena[i] = ton(Crvena(color)) << 16 | ton(Zelena(color)) << 8 | ton(Plava(color));
    }
    c.Picture(bar, Image->Width, Image->Height, obojena.data());
}

std::shared_ptr<const TChartPicture> CylinderPicture(int width, int height)
{
    auto slika = std::make_shared<TChartPicture>();
    slika->Width = width;
    slika->Height = height;
    slika->Pixels.resize(std::size_t(width) * std::size_t(height));
    for (int x = 0; x < width; ++x) {
        // Brightest a third in from the left, falling off towards both edges.
        const double t = (x + 0.5) / width - 0.35;
        // At the default width of 32, the leftmost column gets 208, while the rightmost would fall
        // to about 86 and is held at 110, so the bar's colour stays visible there. All rows of a
        // column are alike, so stretching the picture to a bar's height doesn't change the
        // shading.
        const unsigned v = unsigned(std::clamp(255.0 - 420.0 * t * t, 110.0, 255.0));
        for (int y = 0; y < height; ++y)
            slika->Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v << 16 | v << 8 | v;
    }
    return slika;
}

}  // namespace chart
