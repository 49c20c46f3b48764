// What a series draws with.
#include "platform/chart/ChartCanvas.h"

#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace chart {

namespace {

// A font selected into the DC for the scope of one drawing call.
class OdabraniFont {
public:
    // Members are initialised in the order they are declared, and stari_ relies on dc_ and font_
    // being set. The negative height asks for the character height without internal leading; it is
    // kept off 0, which would mean a default size.
    OdabraniFont(const TChartCanvas& c, const TChartFont& f)
        : dc_(c.DC()),
          font_(CreateFont(-std::max(1, c.Points(f.Size)), 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, f.Italic, 0, 0,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, 0, ANTIALIASED_QUALITY, 0, f.Name.c_str())),
          stari_(SelectObject(dc_, font_))
    {}
    ~OdabraniFont()
    {
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a DC.
        SelectObject(dc_, stari_);
        DeleteObject(font_);
    }
    // A copy would restore and delete the same font a second time.
    OdabraniFont(const OdabraniFont&) = delete;
    OdabraniFont& operator=(const OdabraniFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ stari_;
};

}  // namespace

TChartCanvas::TChartCanvas(HDC dc, int dpi) : dc_(dc), dpi_(dpi > 0 ? dpi : std::max(1, GetDeviceCaps(dc, LOGPIXELSY)))
{}

int TChartCanvas::Points(double points) const
{
    // A point is 1/72 inch: 10 points at 96 dpi are 13.33, so 13 pixels.
    return static_cast<int>(std::lround(points * dpi_ / 72.0));
}

int TChartCanvas::CalcYPos(double value) const
{
    const double raspon = Maximum - Minimum;
    if (raspon <= 0) return Plot.bottom;
    // Pixels grow downwards, hence the subtraction. On an axis of 0 to 80 with the plot from 100
    // to 300, the value 20 lies at 250. Values off the axis are not held back here.
    return Plot.bottom - static_cast<int>(std::lround((value - Minimum) / raspon * (Plot.bottom - Plot.top)));
}

int TChartCanvas::SlotWidth() const
{
    // Rounded down and at least 1, so that very many points still give something to draw.
    return std::max(1, int((Plot.right - Plot.left) / std::max(1e-9, Slots)));
}

int TChartCanvas::SlotLeft(int index) const
{
    const int sirina = Plot.right - Plot.left;
    // Worked out from the plot's edge each time, so rounding does not add up: 3 slots in 100
    // pixels start at 0, 33 and 67, although SlotWidth says 33.
    return Plot.left + static_cast<int>(std::lround(double(sirina) * (index - FirstSlot) / std::max(1e-9, Slots)));
}

int TChartCanvas::SlotCentre(int index) const
{
    const int sirina = Plot.right - Plot.left;
    return Plot.left +
           static_cast<int>(std::lround(double(sirina) * (index + 0.5 - FirstSlot) / std::max(1e-9, Slots)));
}

int TChartCanvas::FirstShown() const
{
    return std::max(0, int(std::floor(FirstSlot)));
}

int TChartCanvas::LastShown(int count) const
{
    // An inclusive index that may lie just past the right edge. Without points it is -1, so a loop
    // from FirstShown runs zero times.
    return std::min(count - 1, int(std::ceil(FirstSlot + Slots)));
}

void TChartCanvas::FillRect(const RECT& r, COLORREF color) const
{
    HBRUSH b = CreateSolidBrush(color);
    ::FillRect(dc_, &r, b);
    DeleteObject(b);
}

void TChartCanvas::FrameRect(const RECT& r, COLORREF color) const
{
    // The right and bottom edges of a RECT lie outside it, so 1 is subtracted to keep the frame on
    // the pixels FillRect covers. LineTo leaves out its end point, which the next side then draws.
    Line(r.left, r.top, r.right - 1, r.top, color);
    Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, color);
    Line(r.right - 1, r.bottom - 1, r.left, r.bottom - 1, color);
    Line(r.left, r.bottom - 1, r.left, r.top, color);
}

void TChartCanvas::Line(int x1, int y1, int x2, int y2, COLORREF color, int width) const
{
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ stari = SelectObject(dc_, pen);
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
    // The pen has to be out of the DC before it can be deleted.
    SelectObject(dc_, stari);
    DeleteObject(pen);
}

void TChartCanvas::Polyline(const std::vector<POINT>& points, COLORREF color, int width) const
{
    if (points.size() < 2) return;
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ stari = SelectObject(dc_, pen);
    ::Polyline(dc_, points.data(), static_cast<int>(points.size()));
    SelectObject(dc_, stari);
    DeleteObject(pen);
}

void TChartCanvas::Polygon(const std::vector<POINT>& points, COLORREF fill, COLORREF frame) const
{
    if (points.size() < 3) return;
    HBRUSH b = CreateSolidBrush(fill);
    // As a frame colour, clTeeColor means no outline; the null pen leaves just the filled area.
    HPEN pen = frame == clTeeColor ? CreatePen(PS_NULL, 0, 0) : CreatePen(PS_SOLID, 1, frame);
    HGDIOBJ staraCetka = SelectObject(dc_, b);
    HGDIOBJ stara = SelectObject(dc_, pen);
    ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
    SelectObject(dc_, stara);
    SelectObject(dc_, staraCetka);
    DeleteObject(pen);
    DeleteObject(b);
}

void TChartCanvas::Gradient(const RECT& r, COLORREF top, COLORREF bottom) const
{
    const int visina = r.bottom - r.top;
    if (visina <= 0 || r.right <= r.left) return;
    // Bands of at most 256 steps: smooth on screen and paper, few calls on a printer.
    const int traka = std::max(1, visina / 256);
    const auto kanal = [](COLORREF c, int pomak) { return int(c >> pomak & 0xFF); };
    for (int y = r.top; y < r.bottom; y += traka) {
        // Divided by the height less one band so the last band reaches the full end colour: with
        // 100 rows and bands of 1, row 99 gives exactly 1. With thicker bands it can pass 1
        // slightly, which is why it is limited below.
        const double t = visina <= traka ? 0.0 : double(y - r.top) / double(visina - traka);
        COLORREF c = 0;
        for (int pomak : {0, 8, 16}) {
            const int k =
                int(std::lround(kanal(top, pomak) + (kanal(bottom, pomak) - kanal(top, pomak)) * std::min(1.0, t)));
            // Red, green and blue sit at bits 0, 8 and 16 of a COLORREF; each is blended by itself
            // and put back in its place.
            c |= COLORREF(k) << pomak;
        }
        // The last band is cut at the bottom edge when the height is not a multiple of the band.
        FillRect(RECT{r.left, y, r.right, std::min<LONG>(r.bottom, y + traka)}, c);
    }
}

// The caller must supply width * height pixels, row after row without gaps; the picture is
// stretched to fill r, whatever its proportions.
void TChartCanvas::Picture(const RECT& r, int width, int height, const std::uint32_t* pixels) const
{
    if (width <= 0 || height <= 0 || r.right <= r.left || r.bottom <= r.top) return;
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top to bottom
    info.bmiHeader.biBitCount = 32;
    StretchDIBits(dc_,
                  r.left,
                  r.top,
                  r.right - r.left,
                  r.bottom - r.top,
                  0,
                  0,
                  width,
                  height,
                  pixels,
                  &info,
                  DIB_RGB_COLORS,
                  SRCCOPY);
}

SIZE TChartCanvas::TextSize(const std::string& text, const TChartFont& font) const
{
    // The extent depends on the font selected at that moment, so it is measured with the very font
    // Text will use.
    OdabraniFont f(*this, font);
    SIZE s{0, 0};
    GetTextExtentPoint32(dc_, text.c_str(), static_cast<int>(text.size()), &s);
    return s;
}

void TChartCanvas::Text(int x, int y, const std::string& text, const TChartFont& font) const
{
    OdabraniFont f(*this, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, font.Color);
    TextOut(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TChartCanvas::TextCentred(int x, int y, const std::string& text, const TChartFont& font, int maxWidth) const
{
    std::string t = text;
    SIZE s = TextSize(t, font);
    // Shortened a character (a whole UTF-8 sequence) at a time.
    while (s.cx > maxWidth && !t.empty()) {
        // The dots of the previous round go first, so each round takes off one more character:
        // "Siječanj" becomes "Siječan...", then "Siječa...".
        if (t.size() >= 3 && t.compare(t.size() - 3, 3, "...") == 0) t.erase(t.size() - 3);
        if (t.empty()) break;
        // Steps back over continuation bytes to the lead byte, so both bytes of č go together and
        // the text stays valid UTF-8.
        std::size_t kraj = t.size() - 1;
        while (kraj > 0 && (static_cast<unsigned char>(t[kraj]) & 0xC0) == 0x80) --kraj;
        t.erase(kraj);
        t += "...";
        s = TextSize(t, font);
        if (t == "...") break;
    }
    // When not even the dots fit, nothing is drawn rather than something running into its
    // neighbours.
    if (s.cx > maxWidth) return;
    Text(x - s.cx / 2, y, t, font);
}

}  // namespace chart
