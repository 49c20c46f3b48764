// The toolbar: twelve owner-drawn picture buttons that send commands to the
// main window and show their help text while pressed.

#include "ritmex/Toolbar.h"

#include "ritmex/App.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

namespace {

// Creates twelve owner-drawn buttons, paints them from pairs of bitmaps and turns clicks into
// commands for the main window. A button's control id is its place in the table plus one, and both
// drawing and clicking go back from id to table entry that way. Most commands come straight from
// the table, but some depend on the current view, which is read at the moment of the click.
// Pressing a button also makes the main window show its help, sent from the drawing code.
struct ToolButton {
    const char* normal;
    const char* pressed;
    int command;
};

// The order sets the ids that commandOf tests by number and the positions of the status help
// texts, so moving a row means changing both.
constexpr ToolButton kButtons[12] = {
    {"IDBT_BASE", "IDBT_BASE_D", kCmdEditBase},
    {"IDBT_PRINT", "IDBT_PRINT_D", kCmdPrint},
    {"IDBT_DATE", "IDBT_DATE_D", kCmdBirthFromBase},
    {"IDBT_DATE1", "IDBT_DATE1_D", kCmdPerson1Base},
    {"IDBT_DATE2", "IDBT_DATE2_D", kCmdPerson2Base},
    {"IDBT_BIO", "IDBT_BIO_D", kCmdAllCycles},
    {"IDBT_AFFI", "IDBT_AFFI_D", kCmdBarChart},
    {"IDBT_BACK", "IDBT_BACK_D", kCmdBack},
    {"IDBT_FRONT", "IDBT_FRONT_D", kCmdForward},
    {"IDBT_REP", "IDBT_REP_D", kCmdBioReport},
    {"IDBT_HELP", "IDBT_HELP_D", kCmdHelpContents},
    {"IDBT_EXIT", "IDBT_EXIT_D", kCmdExit},
};

HWND buttons[12] = {};

void drawButton(const DRAWITEMSTRUCT& item)
{
    const int index = int(item.CtlID) - 1;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Sent ahead of the action test below, so a pressed button asks for its help even when nothing
    // needs repainting. The index counts from 0, as ShowButtonHelp expects.
    if (selected && App().main) SendMessage(App().main, WM_COMMAND, kCmdToolbarHelp, LPARAM(index));
    if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
    HBITMAP bitmap = LoadBitmap(App().instance, selected ? kButtons[index].pressed : kButtons[index].normal);
    if (!bitmap) return;
    BITMAP size{};
    GetObject(bitmap, sizeof size, &size);
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    // The picture is loaded afresh for each drawing, so it must be deleted each time, and only
    // after it has been selected out of the memory context.
    DeleteObject(bitmap);
}

// The command a click on button `id` sends, or 0 for none.
int commandOf(int id)
{
    const ViewMode view = App().state.view;
    // Ids 8 and 9 are Back and Forward; the bar chart has no month to step, and StepBack and
    // StepForward refuse that view as well.
    if ((id == 8 || id == 9) && view == ViewMode::BarChart) return 0;
    // The report button follows the view: biorhythm report for the month chart, compatibility
    // report otherwise.
    if (id == 10) return view == ViewMode::MonthChart ? kCmdBioReport : kCmdCompatReport;
    return kButtons[id - 1].command;
}

}  // namespace

LRESULT CALLBACK ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            // Buttons are 50 wide at steps of 51, leaving a gap of one pixel; the last starts at
            // 561. For a child window the menu argument carries the control id, here 1 to 12.
            for (int i = 0; i < 12; ++i)
                buttons[i] = CreateWindow("button",
                                          "Button",
                                          WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                          51 * i,
                                          1,
                                          50,
                                          40,
                                          window,
                                          reinterpret_cast<HMENU>(std::uintptr_t(i + 1)),
                                          App().instance,
                                          nullptr);
            return 0;
        case WM_DESTROY:
            for (HWND& button : buttons) {
                if (button && IsWindow(button)) DestroyWindow(button);
                button = nullptr;
            }
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Keeps the table index in drawButton within 0 to 11.
            if (item && item->CtlID >= 1 && item->CtlID <= 12) {
                drawButton(*item);
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= 1 && id <= 12 && HIWORD(wParam) == BN_CLICKED && App().main) {
                if (const int command = commandOf(id)) SendMessage(App().main, WM_COMMAND, WPARAM(command), 0);
            }
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace ritmex
