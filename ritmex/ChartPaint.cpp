// The chart area of the main window: month chart, compatibility bar chart and
// the two persons' curves of one cycle, with day numbers, the report-day
// marker, the month title and the status line.

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/Cycles.h"

#include <algorithm>

namespace ritmex {

// Paints the chart area from the state held in App(), and records in App().chart what was drawn.
// PaintChartArea clears that record and then draws in layers, since the chart box covers whatever
// lies under it: day numbers, title, marker, box, curves; the bar chart takes a shorter path of
// its own. Between full paints, a click moves just the marker, using the rectangles saved by the
// last drawMarker, and the title and status line are written straight to the window. Colours and
// pen styles are read from App(), so SetCycleColors and SetPenStyles must run before painting and
// again after the mono setting changes.
const int kCycleHatches[4] = {HS_FDIAGONAL, HS_DIAGCROSS, HS_BDIAGONAL, HS_CROSS};

namespace {

// Has to match the step in DayCellLeft and the unit of kScreenCurveFrame, or numbers, grid and
// curves drift apart.
constexpr int kDayWidth = 19;
// 591 pixels wide: 31 days of 19 pixels plus 2. The middle of 55 and 285 is 170, the curves' zero
// line.
constexpr RECT kChartBox{12, 55, 603, 285};

// LineTo leaves out the end pixel but moves the current position there, so a caller can go on with
// a further LineTo, as the frame functions do.
void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void fillRect(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The month the current view shows.
BioDate shownMonth(const ViewState& state)
{
    // The bar chart falls to the report date too, although its title stays empty.
    return state.view == ViewMode::CompatibilityCycles ? state.compatibilityMonth : state.reportDate;
}

std::string monthTitleText(const ViewState& state)
{
    if (state.view == ViewMode::BarChart) return {};
    const BioDate month = shownMonth(state);
    // Keeps a month outside 1..12 from indexing past the name table.
    if (month.month < 1 || month.month > 12) return {};
    return std::string(kMonthNames[month.month - 1]) + " " + std::to_string(month.year);
}

RECT numberCell(int day)
{
    const int left = DayCellLeft(day);
    return RECT{left, 286, left + kDayWidth, 304};
}

RECT markerCell(int day)
{
    const int left = DayCellLeft(day);
    return RECT{left, 46, left + kDayWidth, 54};
}

void drawDayNumber(HDC dc, int day, COLORREF color)
{
    // Transparent mode lets the number go over the marker's frame without wiping a block behind
    // it.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    HGDIOBJ old = SelectObject(dc, App().fontA);
    const RECT cell = numberCell(day);
    DrawCenteredText(dc, std::to_string(day), cell.left, cell.right, 287);
    SelectObject(dc, old);
}

void drawDayNumbers(HDC dc, const BioDate& month)
{
    const int days = DaysInMonth(month.year, month.month);
    for (int day = 1; day <= days; ++day) drawDayNumber(dc, day, kGrey);
    App().chart.dayNumbers = days;
}

// Erases the marker's previous place and draws it at the report day.
void drawMarker(HDC dc, bool erasePrevious)
{
    RitmexApp& app = App();
    if (erasePrevious && app.markerShown) {
        // The frames' lines include their right and bottom edges.
        RECT box = app.markerBox;
        // FillRect leaves out the right and bottom edges, so without the extra pixel those two
        // lines of the old frame would remain. For day 5 the box ends at x 106 and the fill at
        // 107.
        box.right += 1;
        box.bottom += 1;
        fillRect(dc, box, kLightGrey);
        RECT number = app.markerNumber;
        number.right += 1;
        number.bottom += 1;
        fillRect(dc, number, kLightGrey);
        // The erase also removed the red number, so the old day gets its plain grey one back.
        drawDayNumber(dc, app.markerDay, kGrey);
    }
    const int day = int(app.state.reportDate.day);
    // The chart has 31 day cells, and any other day has no place for a marker.
    if (day < 1 || day > 31) return;
    const RECT cell = numberCell(day);
    // The frame's bottom line stays inside the chart strip that partial
    // repaints erase.
    const RECT number{cell.left + 1, 286, cell.right - 1, 303};
    DrawRaisedFrame(dc, number);
    // Drawn after the frame, in red over the grey number that drawDayNumbers may already have put
    // there.
    drawDayNumber(dc, day, kRed);
    RECT box = markerCell(day);
    InflateRect(&box, -1, -1);
    DrawRaisedFrame(dc, box);
    RECT fill = box;
    InflateRect(&fill, -1, -1);
    fillRect(dc, fill, kGreen);
    // The saved place is what the next click erases, so it must be the rectangles drawn just now.
    app.markerShown = true;
    app.markerBox = box;
    app.markerNumber = number;
    app.markerDay = day;
    app.chart.markedDay = day;
}

void drawMonthTitle(HDC dc)
{
    const std::string title = monthTitleText(App().state);
    // Erased even when the title is empty, which clears the old month when the bar chart comes up.
    fillRect(dc, kMonthTitle, kLightGrey);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kRed);
    HGDIOBJ old = SelectObject(dc, App().fontC);
    DrawCenteredText(dc, title, kMonthTitle.left, kMonthTitle.right, kMonthTitle.top);
    SelectObject(dc, old);
    App().chart.title = title;
}

void drawChartBox(HDC dc)
{
    HBRUSH brush = CreateSolidBrush(App().state.settings.background ? kLightGrey : kWhite);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Rectangle draws its border with the selected pen and fills with the selected brush, so this
    // also wipes the area before the curves are drawn.
    Rectangle(dc, kChartBox.left, kChartBox.top, kChartBox.right, kChartBox.bottom);
    line(dc, 12, 170, 601, 170);
    // GDI objects must be out of the DC before they are deleted; the stock pen needs no deletion.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    if (App().state.settings.grid) {
        // PS_DOT needs a pen one pixel wide; a wider one draws solid.
        HPEN dotted = CreatePen(PS_DOT, 1, kLightGrey);
        oldPen = SelectObject(dc, dotted);
        // 30 lines part 31 day columns, from x 31 to x 582, whatever the month's length.
        for (int i = 1; i <= 30; ++i) line(dc, 12 + kDayWidth * i, 54, 12 + kDayWidth * i, 284);
        SelectObject(dc, oldPen);
        DeleteObject(dotted);
    }
}

std::vector<Vertex> drawCycleCurve(HDC dc, int cycle, const BioDate& birth, const BioDate& month, COLORREF color,
                                   int width, int style)
{
    // The vertices go back to the caller for the chart record. A 31-day month counted from day 1
    // gives 32 of them, x 13 to 602.
    std::vector<Vertex> vertices = CurveVertices(birth, month, cycle, kScreenCurveFrame);
    std::vector<POINT> points;
    for (const Vertex& v : vertices) points.push_back(POINT{v.x, v.y});
    HPEN pen = CreatePen(style, width, color);
    HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points.data(), int(points.size()));
    SelectObject(dc, old);
    DeleteObject(pen);
    return vertices;
}

void paintMonthChart(HDC dc)
{
    RitmexApp& app = App();
    const ViewState& state = app.state;
    const int width = state.settings.thick ? 3 : 1;
    // Runs from the last cycle to the first, so that where curves cross the lower-numbered one
    // lies on top.
    for (int cycle = kCycleCount - 1; cycle >= 0; --cycle) {
        // A hidden cycle keeps the empty vertex list left by PaintChartArea's reset.
        if (!state.shown[cycle]) continue;
        app.chart.curves[cycle] =
            drawCycleCurve(dc, cycle, state.birth, state.reportDate, app.colors[cycle], width, app.penStyles[cycle]);
    }
}

void paintCompatibilityCycles(HDC dc)
{
    RitmexApp& app = App();
    const ViewState& state = app.state;
    const int cycle = state.comparedCycle;
    // Both persons' curves share one colour and style and differ by width: 2 and 3 pixels, or 3
    // and 4 with thick on.
    const int width = state.settings.thick ? 3 : 2;
    const BioDate* births[2] = {&state.person1Birth, &state.person2Birth};
    for (int person = 0; person < 2; ++person) {
        // A person born after the compatibility month's date has no curve, and that record stays
        // empty. It also keeps DaysBetween from getting a birth in a later year.
        if (!DateNotAfter(*births[person], state.compatibilityMonth)) continue;
        app.chart.personCurves[person] = drawCycleCurve(dc,
                                                        cycle,
                                                        *births[person],
                                                        state.compatibilityMonth,
                                                        app.colors[cycle],
                                                        width + person,
                                                        app.penStyles[cycle]);
    }
}

// Draws the front face, then the outlines of the top and side faces, then fills those two. Index 1
// with value 50 gives left 169, right 269, top 185, bottom 285; the depth lines then run up to y
// 165 and across to x 302.
void paintBar(HDC dc, int index, int value)
{
    RitmexApp& app = App();
    const bool mono = app.state.settings.mono;
    const BarBox bar = ScreenBar(index, value);
    HBRUSH brush = mono ? CreateHatchBrush(kCycleHatches[index], kBlack) : CreateSolidBrush(app.colors[index]);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // A rectangle without height draws nothing, so value 0 gets a base line instead.
    if (value != 0)
        Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    else
        line(dc, bar.left, bar.bottom, bar.right, bar.bottom);
    // The depth face: 33 pixels across, 20 up.
    MoveToEx(dc, bar.left, bar.top, nullptr);
    LineTo(dc, bar.left + 33, bar.top - 20);
    LineTo(dc, bar.right + 33, bar.top - 20);
    // Ends at right - 1 because Rectangle leaves out its right edge, and the front face's last
    // column is there.
    LineTo(dc, bar.right - 1, bar.top);
    MoveToEx(dc, bar.right + 33, bar.top - 20, nullptr);
    LineTo(dc, bar.right + 33, bar.bottom - 20);
    LineTo(dc, bar.right - 1, bar.bottom);
    if (!mono) {
        // FloodFill spreads the selected brush up to black, so the outlines must be closed before
        // this. A zero bar has no side face to fill.
        if (value != 0) FloodFill(dc, bar.right + 1, bar.bottom - 2, kBlack);
        // The seed lies just above the front face, inside the top face. With mono on both faces
        // stay as outlines.
        FloodFill(dc, bar.left + 33, bar.top - 2, kBlack);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, mono ? kBlack : app.colors[index]);
    HGDIOBJ oldFont = SelectObject(dc, app.fontA);
    DrawCenteredText(dc, std::to_string(value) + " %", bar.left, bar.right, 287);
    SelectObject(dc, oldFont);
    if (value > 90) {
        // Value 91 already puts the bar's top at 103, so the icon at y 172 falls on the front
        // face. LoadIcon returns a shared icon, which is not destroyed here.
        if (HICON great = LoadIcon(app.instance, "IDI_GREAT")) DrawIcon(dc, 62 + 141 * index, 172, great);
    }
}

void paintBarChart(HDC dc)
{
    HPEN grey = CreatePen(PS_SOLID, 1, kGrey);
    HGDIOBJ old = SelectObject(dc, grey);
    line(dc, 12, 285, 12, 85);
    // Ticks at 0, 50 and 100 percent, matching ScreenBar's 200 pixels for 100.
    for (int y : {285, 185, 85}) line(dc, 12, y, 16, y);
    SelectObject(dc, old);
    DeleteObject(grey);
    const auto& values = App().state.compatibility;
    App().chart.bars.assign(values.begin(), values.end());
    for (int i = kCycleCount - 1; i >= 0; --i) paintBar(dc, i, values[i]);
}

}  // namespace

// Fills the colours that curves, bars and percent labels read by cycle index. paintBar also reads
// the mono setting itself, so the two must be kept in step.
void SetCycleColors()
{
    RitmexApp& app = App();
    if (app.state.settings.mono)
        app.colors = {kBlack, kBlack, kBlack, kBlack};
    else
        app.colors = {kRed, kGreen, kBlue, kYellow};
}

// Goes with SetCycleColors: in mono the cycles share black, and the pen style takes over from
// colour. The month chart and the compatibility cycles both use it.
void SetPenStyles()
{
    RitmexApp& app = App();
    if (app.state.settings.mono)
        app.penStyles = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOTDOT};
    else
        app.penStyles = {PS_SOLID, PS_SOLID, PS_SOLID, PS_SOLID};
}

void DrawSunkenFrame(HDC dc, const RECT& r)
{
    HPEN grey = CreatePen(PS_SOLID, 1, kGrey);
    HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ old = SelectObject(dc, grey);
    // Goes up the left side; the next LineTo carries on from there along the top. The second pair
    // closes the frame, with its lines at right and bottom themselves, one pixel beyond what
    // FillRect would cover.
    line(dc, r.left, r.bottom, r.left, r.top);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, white);
    line(dc, r.right, r.top, r.right, r.bottom);
    LineTo(dc, r.left, r.bottom);
    // Putting the first pen back frees both new pens for deletion.
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(white);
}

// Same path as DrawSunkenFrame with the two pens changed over.
void DrawRaisedFrame(HDC dc, const RECT& r)
{
    HPEN grey = CreatePen(PS_SOLID, 1, kGrey);
    HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ old = SelectObject(dc, white);
    line(dc, r.left, r.bottom, r.left, r.top);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, grey);
    line(dc, r.right, r.top, r.right, r.bottom);
    LineTo(dc, r.left, r.bottom);
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(white);
}

void DrawCenteredText(HDC dc, const std::string& text, int left, int right, int y)
{
    SIZE size{};
    // Measures with the font selected in the DC, so the caller must select it first. Text wider
    // than the range runs over on both sides.
    GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size);
    TextOut(dc, left + (right - left - size.cx) / 2, y, text.c_str(), int(text.size()));
}

void PaintChartArea(HDC dc, bool full)
{
    RitmexApp& app = App();
    const ViewState& state = app.state;
    // Cleared first, so curves, bars or marks of an earlier view don't linger in the record.
    app.chart = ChartRecord{};
    app.chart.view = state.view;
    app.chart.month = shownMonth(state);
    // The marker is drawn afresh below, with nothing to erase. In the bar chart it stays false, as
    // no marker is drawn there.
    app.markerShown = false;
    if (full) {
        DrawSunkenFrame(dc, kChartFrame);
        DrawSunkenFrame(dc, kStatusFrame);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kBlack);
        HGDIOBJ old = SelectObject(dc, app.fontA);
        // Restores the text that DrawStatusText stored, since a repaint of the window would
        // otherwise lose it.
        TextOut(dc, kStatusText.left, kStatusText.top, app.statusText.c_str(), int(app.statusText.size()));
        SelectObject(dc, old);
    }
    if (state.view == ViewMode::BarChart) {
        paintBarChart(dc);
        drawMonthTitle(dc);
        return;
    }
    drawDayNumbers(dc, shownMonth(state));
    drawMonthTitle(dc);
    // After the day numbers, because the marker redraws one of them in red within its frame.
    drawMarker(dc, false);
    drawChartBox(dc);
    if (state.view == ViewMode::MonthChart)
        paintMonthChart(dc);
    else
        paintCompatibilityCycles(dc);
}

void RedrawChart(bool full)
{
    HWND main = App().main;
    if (!main) return;
    InvalidateRect(main, full ? nullptr : &kChartStrip, TRUE);
    // Sends the paint message at once instead of leaving it in the queue.
    UpdateWindow(main);
    // The title lies outside the strip: written at once, as the status line is.
    if (!full) DrawMonthTitle();
}

void DrawStatusText(const std::string& text)
{
    RitmexApp& app = App();
    // Stored before the window check, so text set before the window exists appears with the first
    // full paint.
    app.statusText = text;
    if (!app.main) return;
    HDC dc = GetDC(app.main);
    HGDIOBJ old = SelectObject(dc, app.fontA);
    // The text's descenders reach the frame's bottom line: the whole height
    // of the earlier text is erased and the frame drawn again.
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT erase = kStatusText;
    // With a text height of 15 the erase ends at 411 + 15 = 426 and takes in row 425, the frame's
    // bottom line.
    erase.bottom = std::max<LONG>(erase.bottom, erase.top + metrics.tmHeight);
    fillRect(dc, erase, kLightGrey);
    DrawSunkenFrame(dc, kStatusFrame);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    TextOut(dc, kStatusText.left, kStatusText.top, text.c_str(), int(text.size()));
    SelectObject(dc, old);
    ReleaseDC(app.main, dc);
}

void DrawMonthTitle()
{
    if (!App().main) return;
    HDC dc = GetDC(App().main);
    drawMonthTitle(dc);
    ReleaseDC(App().main, dc);
}

void OnChartClick(int x, int y)
{
    RitmexApp& app = App();
    const int day = DayAtChartPoint(app.state, x, y);
    if (day == 0) return;
    // Just the day changes, and the curves depend on the month, so moving the marker is enough and
    // no chart repaint follows.
    app.state.reportDate.day = std::uint32_t(day);
    HDC dc = GetDC(app.main);
    drawMarker(dc, true);
    ReleaseDC(app.main, dc);
    RefreshPanel(1);
}

// Copies the chart's pixels from the window, 610 by 261, into a bitmap and hands that to the
// clipboard. Failure to create the bitmap or open the clipboard ends in a beep.
void CopyChartToClipboard()
{
    HWND main = App().main;
    HDC windowDc = GetDC(main);
    const int width = kChartFrame.right - kChartFrame.left;
    const int height = kChartFrame.bottom - kChartFrame.top;
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would give
    // a black-and-white copy.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    if (!bitmap) {
        ReleaseDC(main, windowDc);
        MessageBeep(MB_OK);
        return;
    }
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDc, kChartFrame.left, kChartFrame.top, SRCCOPY);
    // The bitmap must leave the memory DC before the clipboard can take it or DeleteObject can
    // free it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(main, windowDc);
    if (OpenClipboard(main)) {
        EmptyClipboard();
        // From here the system owns the bitmap, so this branch doesn't delete it.
        SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
    } else {
        // The clipboard never took the bitmap, so it is still ours to free.
        DeleteObject(bitmap);
        MessageBeep(MB_OK);
    }
}

// Builds the three shared fonts from one LOGFONT, changing only the fields that differ. The
// handles are overwritten, so call DeletePanelFonts before calling this again.
void CreatePanelFonts()
{
    RitmexApp& app = App();
    LOGFONT font{};
    font.lfWeight = FW_NORMAL;
    font.lfHeight = 15;
    font.lfPitchAndFamily = 32;
    app.fontA = CreateFontIndirect(&font);
    font.lfHeight = 16;
    app.fontB = CreateFontIndirect(&font);
    font.lfHeight = 18;
    font.lfPitchAndFamily = 33;
    app.fontC = CreateFontIndirect(&font);
}

void DeletePanelFonts()
{
    RitmexApp& app = App();
    // Each handle is set to null after deletion, so a second call finds nothing to delete. No DC
    // may still hold one of the fonts; the drawing code here puts the old font back each time.
    for (HFONT* font : {&app.fontA, &app.fontB, &app.fontC}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
}

}  // namespace ritmex
