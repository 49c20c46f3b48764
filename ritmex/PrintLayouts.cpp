// Every printed page: the four month-chart layouts, the day list, the
// compatibility bar chart page and the compatibility cycles page.

#include "ritmex/PrintLayouts.h"

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/MainWindow.h"

#include <cstdio>

namespace ritmex {

namespace {

// A font made for one element and deleted after it.
class PageFont {
public:
    // Creates the font and selects it for the lifetime of the object, also setting transparent
    // background and black text, which stay set afterwards. Nested objects must end in reverse
    // order, as block scopes ensure, because each one restores what it found selected.
    PageFont(HDC dc, int height, int width = 0, int weight = FW_NORMAL, int pitchAndFamily = 32) : dc_(dc)
    {
        font_ = CreateFont(height,
                           width,
                           0,
                           0,
                           weight,
                           0,
                           0,
                           0,
                           DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY,
                           DWORD(pitchAndFamily),
                           "");
        old_ = SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kBlack);
    }
    ~PageFont()
    {
        // A GDI object must not be deleted while it is selected, so the old font goes back first.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    PageFont(const PageFont&) = delete;
    PageFont& operator=(const PageFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// A pen selected for one drawing.
class PagePen {
public:
    // Works like PageFont: the pen stays selected until the scope ends, then the previous one
    // returns and this one is deleted. The small blocks in the drawing functions exist to end that
    // lifetime early.
    PagePen(HDC dc, int style, int width, COLORREF color) : dc_(dc)
    {
        pen_ = CreatePen(style, width, color);
        old_ = SelectObject(dc, pen_);
    }
    ~PagePen()
    {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    PagePen(const PagePen&) = delete;
    PagePen& operator=(const PagePen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

void text(HDC dc, int x, int y, const std::string& s)
{
    TextOut(dc, x, y, s.c_str(), int(s.size()));
}

// Measures the string with the font selected at that moment, so the caller must have its PageFont
// in place first.
void rightText(HDC dc, int right, int y, const std::string& s)
{
    SIZE size{};
    GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &size);
    text(dc, right - size.cx, y, s);
}

void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void outline(HDC dc, int left, int top, int right, int bottom)
{
    PagePen pen(dc, PS_SOLID, 1, kBlack);
    // The null brush leaves the inside untouched; Rectangle would otherwise fill it with the
    // selected brush.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left, top, right, bottom);
    SelectObject(dc, oldBrush);
}

std::string monthTitle(const BioDate& month)
{
    // The remainder keeps the index within 0..11, so month 13 would read entry 0.
    return std::string(kMonthNames[(month.month - 1) % 12]) + " " + std::to_string(month.year);
}

void titleLine(HDC dc, const PageUnits& p, int y, int height)
{
    PageFont font(dc, height);
    DrawCenteredText(dc, "Biorhythms for " + App().state.bioName, p.m, p.H - p.m, y);
}

void compatibilityTitle(HDC dc, const PageUnits& p, int y, int height)
{
    PageFont font(dc, height);
    const ViewState& s = App().state;
    const std::string title = "Lifetime biorhythm compatibility between\n " + s.person1Name + " and " + s.person2Name;
    // The title holds a line break, which DrawText honours because DT_SINGLELINE is not given.
    // DT_CENTER centres each line, and DT_NOCLIP lets text run past the three-line box.
    RECT box{p.m, y, p.H - p.m, y + 3 * height};
    DrawText(dc, title.c_str(), int(title.size()), &box, DT_CENTER | DT_NOCLIP);
}

// A month frame at (x, y), W wide and h high.
struct Frame {
    int x, y, W, h;
    // A day column is a 31st of the width whatever the month's length. The callers pass widths of
    // 62 or 31 units w, so the columns fill the frame without a remainder.
    int dw() const { return W / 31; }
};

// Draws everything around the curves: box, middle line, optional grid, day numbers below, month
// title above on the left and, unless cycleName is null, the cycle's name above on the right.
// Callers draw the curves afterwards, on top of the grid.
void monthFrame(HDC dc, const Frame& frame, const BioDate& month, const char* cycleName)
{
    const int dw = frame.dw();
    outline(dc, frame.x, frame.y, frame.x + frame.W, frame.y + frame.h);
    {
        PagePen pen(dc, PS_SOLID, 1, kBlack);
        line(dc, frame.x, frame.y + frame.h / 2, frame.x + frame.W, frame.y + frame.h / 2);
    }
    if (App().state.settings.grid) {
        PagePen pen(dc, PS_DOT, 1, kBlack);
        // Thirty inner lines separate 31 columns; the box already supplies the two outer edges.
        for (int i = 1; i <= 30; ++i) line(dc, frame.x + i * dw, frame.y, frame.x + i * dw, frame.y + frame.h);
    }
    // Text scales with the frame: a height of 16u gives letters of height u, and a height of 5u
    // gives about a third of that.
    const int band = frame.h / 16;
    {
        PageFont font(dc, band, dw / 3);
        // Only the days that exist are numbered, so a 30-day month leaves the last column without
        // a label.
        const int days = DaysInMonth(month.year, month.month);
        for (int day = 1; day <= days; ++day) {
            const int left = frame.x + (day - 1) * dw;
            DrawCenteredText(dc, std::to_string(day), left, left + dw, frame.y + frame.h + band / 4);
        }
        if (cycleName) rightText(dc, frame.x + frame.W, frame.y - band, cycleName);
    }
    PageFont bold(dc, band, 0, FW_BOLD, 16);
    text(dc, frame.x, frame.y - band, monthTitle(month));
}

void printedCurve(HDC dc, const Frame& frame, int cycle, const BioDate& birth, const BioDate& month, COLORREF color,
                  int style, int width)
{
    // Uses the column width, left edge and middle line that monthFrame uses, which is what makes
    // the curve agree with the grid and day numbers. Changing the geometry in one place means
    // changing it in the other.
    const CurveFrame curveFrame{frame.dw(), frame.x, frame.y + frame.h / 2, frame.h / 2};
    const std::vector<Vertex> vertices = CurveVertices(birth, month, cycle, curveFrame);
    std::vector<POINT> points;
    for (const Vertex& v : vertices) points.push_back(POINT{v.x, v.y});
    PagePen pen(dc, style, width, color);
    Polyline(dc, points.data(), int(points.size()));
}

// Splits the width into four columns, each with a name on the left and a line sample on the right.
// Colours and styles come from the same PrinterPens as the curves, so the samples match them.
void fourCycleLegend(HDC dc, int x, int y, int W, int h, int fontHeight, const PrinterPens& pens)
{
    outline(dc, x, y, x + W, y + h);
    const int column = W / 4;
    const bool mono = App().state.settings.mono;
    for (int k = 0; k < kCycleCount; ++k) {
        const int left = x + k * column;
        const int right = left + column;
        {
            PageFont font(dc, fontHeight);
            RECT band{left + column / 20, y + h / 4, right, y + 3 * h / 4};
            DrawText(dc, kCycleNames[k], -1, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
        // GDI draws dotted and dashed pens only at width 1; wider ones come out solid.
        PagePen pen(dc, pens.styles[k], mono ? 1 : 5, pens.colors[k]);
        // The sample runs from the middle of the column to a twentieth before its end: in a column
        // 400 wide, from 200 to 380.
        line(dc, right - column * 10 / 20, y + h / 2, right - column / 20, y + h / 2);
    }
}

void twoPersonLegend(HDC dc, int x, int y, int W, int h, int fontHeight)
{
    outline(dc, x, y, x + W, y + h);
    const int column = W / 2;
    const ViewState& s = App().state;
    const std::string names[2] = {s.person1Name, s.person2Name};
    for (int k = 0; k < 2; ++k) {
        const int left = x + k * column;
        const int right = left + column;
        {
            PageFont font(dc, fontHeight);
            RECT band{left + column / 20, y + h / 4, right, y + 3 * h / 4};
            DrawText(dc, names[k].c_str(), -1, &band, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
        // Widths 1 and 3 tell the two persons apart and must match the pens used in
        // compatibilityCyclesPage.
        PagePen pen(dc, PS_SOLID, k == 0 ? 1 : 3, kBlack);
        line(dc, right - column * 8 / 20, y + h / 2, right, y + h / 2);
    }
}

// The format must take one string followed by four integers, in that order, as kDetailFormat does.
// Text beyond the buffer is cut off by snprintf, not written past its end.
std::string levelLine(const char* format, const std::string& head, long dayCount)
{
    const auto levels = CycleLevels(dayCount);
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format, head.c_str(), levels[0], levels[1], levels[2], levels[3]);
    return buffer;
}

void allCyclesOnOne(HDC dc, const PageUnits& p, const PrinterPens& pens)
{
    const ViewState& s = App().state;
    titleLine(dc, p, p.r, p.u);
    fourCycleLegend(dc, p.m, 6 * p.u, p.H - 2 * p.m, p.u, p.u / 2, pens);
    // Centres the frame across the page. With H = 2400 and w = 32 it is 1984 wide and starts at
    // 208, leaving 208 on the right as well.
    const Frame frame{(p.H - 62 * p.w) / 2, 11 * p.u, 62 * p.w, 16 * p.u};
    monthFrame(dc, frame, s.reportDate, nullptr);
    // The mono setting wins over the thick one, which keeps the lines at width 1 where patterned
    // pens still show their pattern.
    const int width = s.settings.mono ? 1 : s.settings.thick ? 3 : 2;
    for (int cycle = 0; cycle < kCycleCount; ++cycle)
        if (s.shown[cycle])
            printedCurve(dc, frame, cycle, s.birth, s.reportDate, pens.colors[cycle], pens.styles[cycle], width);
}

// Gives each cycle a frame of its own. The flags in s.shown are not consulted, so cycles hidden on
// the chart are printed too, and solid lines are enough because no curves share a frame.
void separateCycles(HDC dc, const PageUnits& p, const PrinterPens& pens)
{
    const ViewState& s = App().state;
    titleLine(dc, p, p.u, p.u);
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        // Frames are 7u high and start 9u apart, leaving 2u for day numbers and the next title.
        // Cycle 3 spans 30u to 37u of a page about 45u high.
        const Frame frame{(p.H - 62 * p.w) / 2, 3 * p.u + 9 * p.u * cycle, 62 * p.w, 7 * p.u};
        monthFrame(dc, frame, s.reportDate, kCycleNames[cycle]);
        printedCurve(dc, frame, cycle, s.birth, s.reportDate, pens.colors[cycle], PS_SOLID, s.settings.thick ? 2 : 1);
    }
}

void yearPage(HDC dc, const PageUnits& p, const PrinterPens& pens)
{
    const ViewState& s = App().state;
    titleLine(dc, p, 0, p.u / 2);
    fourCycleLegend(dc, p.m, p.u / 2 + p.u / 4, 64 * p.w, p.u, p.u / 2, pens);
    const int width = s.settings.thick ? 2 : 1;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Months run across first and then down: row 2, column 1 gives 2 * 2 + 1 + 1 = 6,
            // June.
            const BioDate month{s.reportDate.year, std::uint32_t(2 * i + j + 1), 1};
            // Columns start 34w apart and are 31w wide, so the right one ends at 65w, the full
            // width between the margins. The first row starts at 2r, about 2.25u, just clear of
            // the legend that ends near 1.75u.
            const Frame frame{p.m + 34 * p.w * j, 2 * p.r + 6 * p.u * i, 31 * p.w, 5 * p.u};
            monthFrame(dc, frame, month, nullptr);
            for (int cycle = 0; cycle < kCycleCount; ++cycle)
                if (s.shown[cycle])
                    printedCurve(dc, frame, cycle, s.birth, month, pens.colors[cycle], pens.styles[cycle], width);
        }
    }
}

constexpr const char* kDetailFormat = "%s  Physical:%3d%% Emotional:%3d%% Intellectual:%3d%% Intuitonal:%3d%%";

void detailedReport(HDC dc, const PageUnits& p)
{
    const ViewState& s = App().state;
    titleLine(dc, p, p.r, p.u);
    PageFont font(dc, p.f);
    text(dc, p.m, 6 * p.u, monthTitle(s.reportDate));
    const int days = DaysInMonth(s.reportDate.year, s.reportDate.month);
    // Starts three font heights below the month title's top. With V = 3600, u is 80 and f is 60,
    // so day 1 is at 660 and day 31 at 660 + 30 * 90 = 3360, still on the page.
    int y = 6 * p.u + 3 * p.f;
    for (int day = 1; day <= days; ++day, y += p.f + p.f / 2) {
        char head[16];
        std::snprintf(head, sizeof head, "%2d", day);
        const BioDate date{s.reportDate.year, s.reportDate.month, std::uint32_t(day)};
        text(dc, p.m, y, levelLine(kDetailFormat, head, DaysBetween(s.birth, date)));
    }
}

// Prints the dates in the order s.dayList holds them, each with levels counted from the birth
// date. An empty list gives a page with only the title.
void dayListPage(HDC dc, const PageUnits& p)
{
    const ViewState& s = App().state;
    titleLine(dc, p, p.r, p.u);
    PageFont font(dc, p.f);
    int y = 6 * p.u;
    for (const BioDate& day : s.dayList) {
        const DateText t = FormatDateText(day);
        text(dc, p.m, y, levelLine(kDetailFormat, t.day + " " + t.month + " " + t.year, DaysBetween(s.birth, day)));
        y += p.f + p.f / 2;
    }
}

void barChartPage(HDC dc, const PageUnits& p)
{
    ViewState& s = App().state;
    compatibilityTitle(dc, p, 2 * p.r, p.u);
    const int scaleX = 20 * p.w + p.m;
    // A tenth of u, reached by multiplying first so that integer division loses less.
    const int tick = 10 * p.u / 100;
    {
        PagePen pen(dc, PS_SOLID, 1, kBlack);
        line(dc, scaleX, 17 * p.u, scaleX, 7 * p.u);
        PageFont font(dc, p.u / 2);
        // The scale runs upwards from 17u for 0 to 7u for 100, and the bars below rely on the same
        // span of 10u.
        const std::pair<int, const char*> ticks[] = {{17, "0"}, {12, "50"}, {7, "100"}};
        for (const auto& [at, label] : ticks) {
            line(dc, scaleX, at * p.u, scaleX + tick, at * p.u);
            text(dc, scaleX + tick, at * p.u, label);
        }
    }
    // Refreshes s.compatibility from the state, so it must come before the two loops that read it.
    s.ComputeCompatibility();
    // One bar's front, its slanted side and a gap of 8. With w = 32 that is 64 + 21 + 8 = 93, so a
    // bar's side never reaches its neighbour.
    const int spacing = 2 * p.w + 2 * p.w / 3 + 8;
    const int across = 2 * p.w / 3;
    const int up = p.w / 2;
    const int bottom = 17 * p.u;
    for (int i = kCycleCount - 1; i >= 0; --i) {
        const int value = s.compatibility[i];
        const int left = 24 * p.w + p.m + spacing * i;
        const int right = left + 2 * p.w;
        // With u = 80 and a value of 50, the top is 1360 - 400 = 960, which is 12u, the height of
        // the tick labelled 50.
        const int top = bottom - 10 * p.u * value / 100;
        // This page takes no PrinterPens; the mono setting alone decides between black hatching
        // and the screen colours.
        HBRUSH brush = s.settings.mono ? CreateHatchBrush(kCycleHatches[i], kBlack) : CreateSolidBrush(App().colors[i]);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        {
            PagePen pen(dc, PS_SOLID, 1, kBlack);
            // A value of 0 leaves a rectangle without height, so a base line is drawn in its
            // place.
            if (value != 0)
                Rectangle(dc, left, top, right, bottom);
            else
                line(dc, left, bottom, right, bottom);
            // Adds the lid and the right side that make the bar look solid. Rectangle leaves out
            // its right edge, so the visible border lies at right - 1 and the slanted lines meet
            // it there.
            MoveToEx(dc, left, top, nullptr);
            LineTo(dc, left + across, top - up);
            LineTo(dc, right + across, top - up);
            LineTo(dc, right - 1, top);
            MoveToEx(dc, right + across, top - up, nullptr);
            LineTo(dc, right + across, bottom - up);
            LineTo(dc, right - 1, bottom);
        }
        // The brush has to leave the device context before it can be deleted.
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        PageFont font(dc, p.u / 2);
        DrawCenteredText(dc, std::to_string(value) + "%", left, right, 18 * p.u);
    }
    PageFont font(dc, p.u);
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        const int value = s.compatibility[cycle];
        // This local string hides the drawing helper of the same name inside the loop.
        const std::string line = std::string(kCycleNames[cycle]) + " : " + LoadTextResource(CompatibilityBand(value)) +
                                 " [" + std::to_string(value) + "%]";
        text(dc, 15 * p.w + p.m, 21 * p.u + 2 * p.u * cycle, line);
    }
}

void compatibilityCyclesPage(HDC dc, const PageUnits& p, const PrinterPens& pens)
{
    const ViewState& s = App().state;
    compatibilityTitle(dc, p, p.r, p.u);
    twoPersonLegend(dc, p.m, 4 * p.u, p.H - 2 * p.m, p.u, p.u / 2);
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        const Frame frame{(p.H - 62 * p.w) / 2, 6 * p.u + 8 * p.u * cycle, 62 * p.w, 6 * p.u};
        monthFrame(dc, frame, s.compatibilityMonth, kCycleNames[cycle]);
        // Each person is tested separately, so one curve can be left out while the other is still
        // drawn. Both take the cycle's colour, so only the line width tells them apart.
        if (DateNotAfter(s.person1Birth, s.compatibilityMonth))
            printedCurve(dc, frame, cycle, s.person1Birth, s.compatibilityMonth, pens.colors[cycle], PS_SOLID, 1);
        if (DateNotAfter(s.person2Birth, s.compatibilityMonth))
            printedCurve(dc, frame, cycle, s.person2Birth, s.compatibilityMonth, pens.colors[cycle], PS_SOLID, 3);
    }
}

}  // namespace

// Each unit is a whole number rounded down, so layouts built from them stay within the page. With
// H = 2400 and V = 3600: u = 80, r = 90, m = 160, w = (2400 - 320) / 65 = 32 and f = 40 + 20 = 60.
PageUnits ComputePageUnits(int horizontal, int vertical)
{
    PageUnits p;
    p.H = horizontal;
    p.V = vertical;
    p.u = vertical / 45;
    p.r = vertical / 40;
    p.m = horizontal / 15;
    p.w = (horizontal - 2 * p.m) / 65;
    p.f = p.u / 2 + p.u / 4;
    return p;
}

PrinterPens PrinterPensFor(int numberOfColors)
{
    PrinterPens pens;
    // Only a count of exactly 2 selects the patterns. GetDeviceCaps reports -1 for devices with
    // more than 8 bits per pixel, and that rightly falls to the colour branch.
    if (numberOfColors == 2) {
        pens.colors = {kBlack, kBlack, kBlack, kBlack};
        pens.styles = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOTDOT};
    } else {
        pens.colors = {kRed, kGreen, kBlue, kYellow};
        pens.styles = {PS_SOLID, PS_SOLID, PS_SOLID, PS_SOLID};
    }
    return pens;
}

void DrawPrintedPage(HDC dc, const PageUnits& units, const PrinterPens& pens)
{
    const ViewState& s = App().state;
    // Tested before the view, so a day list is printed whichever view is showing.
    if (s.printChoice == kPrintDayList) {
        dayListPage(dc, units);
        return;
    }
    switch (s.view) {
        case ViewMode::BarChart: barChartPage(dc, units); return;
        case ViewMode::CompatibilityCycles: compatibilityCyclesPage(dc, units, pens); return;
        // Only the month chart goes on to the layout choice below; the other views have one page
        // each.
        case ViewMode::MonthChart: break;
    }
    switch (s.printChoice) {
        case kPrintSeparate: separateCycles(dc, units, pens); break;
        case kPrintYear: yearPage(dc, units, pens); break;
        case kPrintDetailed: detailedReport(dc, units); break;
        // Takes kPrintAllOnOne and any value without a case of its own.
        default: allCyclesOnOne(dc, units, pens); break;
    }
}

}  // namespace ritmex
