// The information panel under the chart: the bio person, both compared
// persons with their dates, the report and actual dates, and the legend.

#include "ritmex/App.h"
#include "ritmex/Chart.h"
#include "ritmex/Cycles.h"
#include "ritmex/ResourceIds.h"

#include <string>

namespace ritmex {

namespace {

// Draws a panel of name and date boxes with a legend beside them, taking the texts, fonts, colours
// and pen styles from the shared App() object. WM_PAINT redraws the whole panel through
// paintPanel, while RefreshPanel sends WM_COMMAND with a part's code, so that only the changed
// boxes are redrawn. Both ways end in drawItem, which maps an item to its box, text and colour.
// The application state must therefore be updated before RefreshPanel is called, since the drawing
// reads it at that moment.
constexpr RECT kPanelFrame{2, 0, 612, 91};

// The texts of the panel, each drawn on its own.
enum PanelItem : int {
    kPanelItemBioName = 1,
    kPanelItemBirth,
    kPanelItemReport,
    kPanelItemActual,
    kPanelItemPerson1,
    kPanelItemPerson2,
};
constexpr RECT kLegendFrame{474, 8, 606, 84};

// Boxes are 16 pixels high and 22 apart, which leaves a gap of 6. Row 3 runs from 4 + 66 = 70 to
// 86, still inside the panel frame that ends at 91.
RECT leftBox(int row)
{
    return RECT{6, 4 + 22 * row, 234, 20 + 22 * row};
}
RECT middleBox(int row)
{
    return RECT{240, 4 + 22 * row, 464, 20 + 22 * row};
}

// Draws with a transparent background, so whatever lies under the letters stays visible; a changed
// text needs eraseBox first. The previous font goes back into the DC before returning.
void boxText(HDC dc, const RECT& box, const std::string& text, COLORREF color, HFONT font)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    HGDIOBJ old = SelectObject(dc, font);
    TextOut(dc, box.left + 8, box.top, text.c_str(), int(text.size()));
    SelectObject(dc, old);
}

// Erases a box's inside without its border (one pixel off top, bottom, right).
void eraseBox(HDC dc, const RECT& box)
{
    RECT inside{box.left, box.top + 1, box.right - 1, box.bottom - 1};
    HBRUSH brush = CreateSolidBrush(kLightGrey);
    FillRect(dc, &inside, brush);
    DeleteObject(brush);
}

std::string dateLine(const char* label, const BioDate& date)
{
    return label + DateToString(date);
}

// One item may cover two boxes: a compared person has the name in one middle row and the date in
// the next. With erase false the boxes must be freshly painted, as paintPanel leaves them.
void drawItem(HDC dc, int item, bool erase)
{
    RitmexApp& app = App();
    const ViewState& s = app.state;
    const auto draw = [&](const RECT& box, const std::string& text, COLORREF color, HFONT font) {
        if (erase) eraseBox(dc, box);
        boxText(dc, box, text, color, font);
    };
    switch (item) {
        // The name is blue in a full paint and green when only this item is redrawn.
        case kPanelItemBioName: draw(leftBox(0), s.bioName, erase ? kGreen : kBlue, app.fontA); break;
        case kPanelItemBirth: draw(leftBox(1), dateLine("Date of birth: ", s.birth), kGrey, app.fontB); break;
        case kPanelItemReport: draw(leftBox(2), dateLine("Report date: ", s.reportDate), kGrey, app.fontB); break;
        case kPanelItemActual: draw(leftBox(3), dateLine("Actual date: ", s.actualDate), kGrey, app.fontB); break;
        case kPanelItemPerson1:
            draw(middleBox(0), s.person1Name, kCyan, app.fontA);
            draw(middleBox(1), dateLine("Date of birth: ", s.person1Birth), kGrey, app.fontB);
            break;
        case kPanelItemPerson2:
            draw(middleBox(2), s.person2Name, kCyan, app.fontA);
            draw(middleBox(3), dateLine("Date of birth: ", s.person2Birth), kGrey, app.fontB);
            break;
        default: break;
    }
}

// The pen is deselected before it is deleted, because GDI does not delete an object that is still
// selected into a DC.
void sampleLine(HDC dc, int x1, int x2, int y, COLORREF color, int width, int style)
{
    HPEN pen = CreatePen(style, width, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y, nullptr);
    LineTo(dc, x2, y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void drawLegend(HDC dc)
{
    RitmexApp& app = App();
    const ViewState& s = app.state;
    const int textLeft = kLegendFrame.left + 6;
    const int top = kLegendFrame.top + 6;
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, app.fontA);
    // In the compatibility view both samples show the one compared cycle and differ only in width:
    // 1 and 2 pixels, or 2 and 3 when thick. Person 2 is thus a pixel wider in either setting.
    if (s.view == ViewMode::CompatibilityCycles) {
        const int cycle = s.comparedCycle;
        const int widths[2] = {s.settings.thick ? 2 : 1, s.settings.thick ? 3 : 2};
        const char* labels[2] = {"Person 1:", "Person 2:"};
        for (int person = 0; person < 2; ++person) {
            const int rowTop = top + 32 * person;
            SetTextColor(dc, kCyan);
            TextOut(dc, textLeft, rowTop, labels[person], int(std::char_traits<char>::length(labels[person])));
            sampleLine(
                dc, textLeft + 65, textLeft + 115, rowTop + 9, app.colors[cycle], widths[person], app.penStyles[cycle]);
        }
    } else {
        for (int cycle = 0; cycle < kCycleCount; ++cycle) {
            const int rowTop = top + 17 * cycle;
            SetTextColor(dc, kBlack);
            const std::string name = kCycleNames[cycle];
            TextOut(dc, textLeft, rowTop, name.c_str(), int(name.size()));
            if (s.view == ViewMode::MonthChart) {
                // Without colour the pen style has to tell the cycles apart. The mono width stays
                // at 1 because CreatePen draws dashed and dotted styles as solid lines when they
                // are wider than one pixel.
                int style = app.penStyles[cycle];
                if (s.settings.mono && cycle == kIntuitional) style = PS_DASHDOT;
                sampleLine(
                    dc, textLeft + 65, textLeft + 115, rowTop + 9, app.colors[cycle], s.settings.mono ? 1 : 2, style);
            } else {
                // A swatch is 15 pixels high on rows 17 apart, so neighbouring swatches keep a gap
                // of 2.
                const RECT swatch{textLeft + 65, rowTop, textLeft + 115, rowTop + 15};
                // In mono the hatch pattern replaces the colour; with the transparent mode set
                // above, the panel's grey shows between its lines.
                HBRUSH brush = s.settings.mono ? CreateHatchBrush(kCycleHatches[cycle], kBlack)
                                               : CreateSolidBrush(app.colors[cycle]);
                FillRect(dc, &swatch, brush);
                DeleteObject(brush);
            }
        }
    }
    SelectObject(dc, oldFont);
}

// The order matters: the grey fill wipes everything, the frames go on top of it, and the texts
// come last, so drawItem needs no erasing here.
void paintPanel(HDC dc)
{
    RECT client{0, 0, 620, 92};
    HBRUSH brush = CreateSolidBrush(kLightGrey);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    DrawSunkenFrame(dc, kPanelFrame);
    for (int row = 0; row < 4; ++row) {
        DrawSunkenFrame(dc, leftBox(row));
        DrawSunkenFrame(dc, middleBox(row));
    }
    DrawRaisedFrame(dc, kLegendFrame);
    for (int item = kPanelItemBioName; item <= kPanelItemPerson2; ++item) drawItem(dc, item, false);
    drawLegend(dc);
}

}  // namespace

// SendMessage returns only after the panel has drawn. Before the panel exists, or after it is
// closed, the call does nothing. The argument is one of the codes handled under WM_COMMAND, not a
// PanelItem value.
void RefreshPanel(int item)
{
    if (App().panel) SendMessage(App().panel, WM_COMMAND, WPARAM(item), 0);
}

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also validates the update region; without it Windows would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(window, &paint);
            paintPanel(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_COMMAND: {
            // Drawing outside WM_PAINT needs a DC of its own, and it is released below for unknown
            // codes too.
            HDC dc = GetDC(window);
            switch (LOWORD(wParam)) {
                case kPanelReportDate: drawItem(dc, kPanelItemReport, true); break;
                case kPanelBio:
                    drawItem(dc, kPanelItemBioName, true);
                    drawItem(dc, kPanelItemBirth, true);
                    break;
                case kPanelPerson1: drawItem(dc, kPanelItemPerson1, true); break;
                case kPanelPerson2: drawItem(dc, kPanelItemPerson2, true); break;
                case kPanelAll: paintPanel(dc); break;
                default: break;
            }
            ReleaseDC(window, dc);
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace ritmex
