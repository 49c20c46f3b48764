// The tools palette: its buttons, their popups and commands, the idle update
// of their latches and swatches, and the colour buttons' drawing.
#include "pagora/app/ToolsBar.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/ColorSwatches.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/art/Palettes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/win/Resources.h"

namespace {

// Runs the tools palette from its dialog template to its commands. RegisterToolsBar has to come
// before Create, which loads that template, attaches the button objects and hooks the swatches'
// repaint. A click reaches OnCommand, which opens a popup owned by the frame, sends the command to
// the frame, or, for the colour buttons, asks the view directly. UpdateButtons later sets latches
// and enabling from the view's current tool, so what a click latched lasts only until then.
constexpr UINT kSquareGraphic = 32842, kRowGraphic = 32844, kColumnGraphic = 32843, kAnyGraphic = 32897,
               kTint100 = 32901, kTint10 = 32910;

// One row describes a button for both uses: RegisterToolsBar makes the control from it, and Create
// finds the control by id and loads its pictures.
struct ButtonPlace {
    UINT id;
    // The start of four resource names; Create adds U, D, F or X.
    const char* stem;
    const char* text;
    // In dialog units, each row starting where the last one ends: 1 + 20 = 21, then 41. The last
    // ends at 214, within the template's height of 215.
    int y, cy;
};
// Top to bottom as the palette shows them.
constexpr ButtonPlace kButtons[] = {
    {CBToolsBar::ID_POINTER, "POINTER", "Pointer", 1, 20},
    {CBToolsBar::ID_TEXT, "TXBXICN", "Text", 21, 20},
    {CBToolsBar::ID_GRAPHIC, "GRPIMP", "Add Graphic", 41, 20},
    {CBToolsBar::ID_LINK, "TXTFLOW", "Link", 61, 20},
    {CBToolsBar::ID_UNLINK, "TXTBRAK", "Unlink", 81, 20},
    {CBToolsBar::ID_BOX, "FMTOOL", "Box", 101, 20},
    {CBToolsBar::ID_LINE, "LINTOOL", "Line", 121, 20},
    {CBToolsBar::ID_COLOR_OBJECT, "TXTCLR", "C1", 141, 20},
    {CBToolsBar::ID_COLOR_BEHIND, "BKGCLR", "C2", 161, 20},
    {CBToolsBar::ID_COLOR_FRAME, "FRMCLR", "C3", 181, 20},
    {CBToolsBar::ID_TINT, "TNTTOOL", "Tint\nTint", 201, 13},
};

}  // namespace

// ---- the colour buttons ----

void CBColorButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    // The base class has to draw first, because the fill below recolours the white square in its
    // picture.
    CBToggleButton::DrawItem(item);
    // Disabled buttons and these two swatch values keep the square as the picture has it.
    if (!item || !IsWindowEnabled() || swatch == COLORREF(-1) || swatch == COLORREF(-2) || state < 0) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    // The program's palette is selected only if it exists, and the old one goes back at the end,
    // as the device context is borrowed from the caller.
    CPalette* oldPalette = ProgramPalette().GetSafeHandle() ? dc->SelectPalette(&ProgramPalette(), FALSE) : nullptr;
    if (oldPalette) dc->RealizePalette();
    const RECT& r = item->rcItem;
    // The centre of the square that ButtonPicture draws. On a 42 x 40 button this is 25, 24, which
    // lies in the white both raised and pressed.
    const int x = r.left + (r.right - r.left) * 3 / 5, y = r.top + (r.bottom - r.top) * 3 / 5;
    HBRUSH brush = ::CreateSolidBrush(swatch);
    // The fill replaces the colour found at the starting point and stops at the square's frame.
    // The old brush is put back before the delete, since a brush must not be deleted while
    // selected.
    HGDIOBJ old = ::SelectObject(item->hDC, brush);
    ::ExtFloodFill(item->hDC, x, y, ::GetPixel(item->hDC, x, y), FLOODFILLSURFACE);
    ::SelectObject(item->hDC, old);
    ::DeleteObject(brush);
    if (oldPalette) dc->SelectPalette(oldPalette, FALSE);
}

// ---- the bar ----

BOOL CBToolsBar::Create(CFrameWnd* parent)
{
    if (!CDialogBar::Create(parent, IDD_TOOLS_BAR, WS_CHILD | CBRS_LEFT, IDD_TOOLS_BAR)) return FALSE;
    frame = parent;
    SetWindowText("Tools");
    // Paired with kButtons by index, so a new or moved button has to change in both lists.
    CBToggleButton* buttons[] = {&pointerButton,
                                 &textButton,
                                 &graphicButton,
                                 &linkButton,
                                 &unlinkButton,
                                 &boxButton,
                                 &lineButton,
                                 &colorObjectButton,
                                 &colorBehindButton,
                                 &colorFrameButton,
                                 &tintButton};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        CBToggleButton& button = *buttons[i];
        // A button that can't be attached is skipped and keeps no window; SetState and
        // TrackAtButton check for that.
        if (!button.SubclassDlgItem(kButtons[i].id, this)) continue;
        const std::string stem = kButtons[i].stem;
        button.LoadBitmaps((stem + "U").c_str(), (stem + "D").c_str(), (stem + "F").c_str(), (stem + "X").c_str());
        SetState(button, kButtons[i].id == ID_GRAPHIC ? 1 : 0);
    }
    // The function keeps this, so the bar must outlive any call of it. The list is indexed by the
    // swatch number and has to follow the order object, behind, frame.
    ToolSwatches().repaint = [this](CBSwatch which) {
        CBColorButton* buttons[] = {&colorObjectButton, &colorBehindButton, &colorFrameButton};
        CBColorButton& button = *buttons[which];
        button.swatch = ToolSwatches().Get(which);
        if (button.m_hWnd) button.Invalidate(FALSE);
    };
    return TRUE;
}

// Null without a frame, or when the active view is of another class; callers have to test for it.
CPubView* CBToolsBar::GetView() const
{
    return frame ? dynamic_cast<CPubView*>(frame->GetActiveView()) : nullptr;
}

void CBToolsBar::AddMenuItem(HMENU menu, UINT id)
{
    CString text;
    if (auto* main = dynamic_cast<CMainFrame*>(frame)) main->GetMenuItemText(id, text);
    ::AppendMenu(menu, MF_STRING, id, text);
}

// Repaints only on a real change. UpdateButtons calls this over and over, and repainting each time
// would make the buttons flicker.
void CBToolsBar::SetState(CBToggleButton& button, int state)
{
    if (button.state == state) return;
    button.state = state;
    if (button.m_hWnd) button.Invalidate(FALSE);
}

BOOL CBToolsBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Text and Box lead to the same tool kind, so the last one clicked is noted here for
    // UpdateButtons to tell them apart.
    if (id == ID_TEXT) boxWasText = 1;
    if (id == ID_BOX) boxWasText = 0;
    switch (id) {
        case ID_GRAPHIC: OnAddGraphic(); return TRUE;
        case ID_TINT: OnTint(); return TRUE;
        case ID_COLOR_OBJECT: OnColor(colorObjectButton, id); return TRUE;
        case ID_COLOR_BEHIND: OnColor(colorBehindButton, id); return TRUE;
        case ID_COLOR_FRAME: OnColor(colorFrameButton, id); return TRUE;
        case ID_BOX: TrackAtButton(boxButton, CMainFrame::BoxStyleMenu()); return TRUE;
        case ID_LINE: TrackAtButton(lineButton, CMainFrame::LineStyleMenu()); return TRUE;
        case ID_POINTER:
        case ID_TEXT:
        case ID_LINK:
        case ID_UNLINK:
            // The owner's route to the view, which runs no disabled command.
            if (frame && frame->m_hWnd) frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
            return TRUE;
        default: return CDialogBar::OnCommand(wParam, lParam);
    }
}

// The popup at the button's top-right corner, the main window its owner,
// so that its items take the frame's route and its update handlers.
void CBToolsBar::TrackAtButton(CWnd& button, HMENU menu)
{
    // The menu stays the caller's: OnAddGraphic and OnTint destroy the ones they build, while
    // those from CMainFrame are only shown.
    if (!menu || !frame || !button.m_hWnd) return;
    RECT r;
    button.GetWindowRect(&r);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, r.right, r.top, 0, frame->m_hWnd, nullptr);
}

void CBToolsBar::OnAddGraphic()
{
    // Latched while the popup is open; the next UpdateButtons clears it.
    SetState(graphicButton, 1);
    HMENU menu = ::CreatePopupMenu();
    for (UINT id : {kSquareGraphic, kRowGraphic, kColumnGraphic, kAnyGraphic}) AddMenuItem(menu, id);
    TrackAtButton(graphicButton, menu);
    ::DestroyMenu(menu);
}

void CBToolsBar::OnTint()
{
    SetState(tintButton, 1);
    HMENU menu = ::CreatePopupMenu();
    // The tint ids have to stay consecutive: 32901 to 32910 gives ten items.
    for (UINT id = kTint100; id <= kTint10; ++id) AddMenuItem(menu, id);
    ::CheckMenuItem(menu, kTint100, MF_BYCOMMAND | MF_CHECKED);
    TrackAtButton(tintButton, menu);
    ::DestroyMenu(menu);
}

void CBToolsBar::OnColor(CBColorButton& button, UINT id)
{
    SetState(button, 1);
    // Paints the pressed look at once. SendMessage returns only when the command is done, and the
    // state is then 0 again, so a later paint would miss it.
    button.UpdateWindow();
    // This goes past the frame's route, so the check for a disabled command has to be made here.
    if (CPubView* view = GetView(); view && view->m_hWnd && view->IsCommandEnabled(id))
        view->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
    SetState(button, 0);
}

void CBToolsBar::UpdateButtons()
{
    if (!m_hWnd) return;
    CPubView* view = GetView();
    CBMouseTool* tool = view ? view->GetMouseTool() : nullptr;
    const int kind = tool ? tool->GetToolKind() : toolNone;
    SetState(graphicButton, 0);
    graphicButton.EnableWindow(TRUE);
    SetState(tintButton, 0);
    // The selection kind can only come from a tool, and a tool only from a view, so view isn't
    // null when the right side is reached.
    tintButton.EnableWindow(kind == toolSelection && view->selectionTool.AnyHasFlags(kMayTint));
    SetState(pointerButton, kind == toolSelection ? 1 : 0);
    SetState(lineButton, kind == toolLine ? 1 : 0);
    // With the box tool active, boxWasText decides which one of the two buttons is latched.
    SetState(textButton, kind == toolBox && boxWasText == 1 ? 1 : 0);
    SetState(boxButton, kind == toolBox && boxWasText == 0 ? 1 : 0);
    SetState(linkButton, kind == toolLink ? 1 : 0);
    SetState(unlinkButton, kind == toolUnlink ? 1 : 0);
    // The colour buttons follow the view's rules, which keep the swatches.
    const std::pair<CBColorButton*, CBSwatch> colours[] = {
        {&colorObjectButton, swatchObject}, {&colorBehindButton, swatchBehind}, {&colorFrameButton, swatchFrame}};
    for (auto [button, swatch] : colours) {
        if (!button->m_hWnd) continue;
        // The view's update handler runs as it would for a menu item, with the button's id, and
        // its answer is read from ui. Without a view the button is disabled.
        CCmdUI ui(UINT(button->GetDlgCtrlID()));
        if (view) view->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui);
        const BOOL enabled = view && ui.m_bEnabled;
        if (button->IsWindowEnabled() != enabled) button->EnableWindow(enabled);
        // Read after the update handler, which may just have changed the swatch.
        const COLORREF colour = ToolSwatches().Get(swatch);
        if (button->swatch != colour) {
            button->swatch = colour;
            button->Invalidate(FALSE);
        }
    }
}

void RegisterToolsBar()
{
    DialogTemplate bar{.caption = "", .cx = 24, .cy = 215, .style = WS_CHILD};
    // Owner-drawn, so that Windows leaves the painting to the button's DrawItem. At 21 x 20 units
    // they match the 42 x 40 pictures.
    for (const ButtonPlace& b : kButtons)
        bar.controls.push_back(
            Control(b.text, int(b.id), "Button", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, 1, b.y, 21, b.cy));
    RegisterDialog(IDD_TOOLS_BAR, bar);
    RegisterToolPictures();
}
