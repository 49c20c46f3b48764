// The select tool's right-button menu: what the selection allows, with the
// main menu's texts, enabled and ticked by the frame's own update handlers
// (a command nothing handles yet shows greyed). The chosen command goes to
// the view.

#include "pagora/app/SelectionTool.h"

#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"

#include <string>

namespace {

// Builds the popup menu afresh for each right click, from what at least one selected object
// allows. Entries are added by command id with the label read from the main frame's menu, so the
// ids here must match that menu. Before the popup is shown the frame is sent menu-opening messages
// so that its update handlers set the state of the entries, and the chosen command is then
// delivered to the view's window.
constexpr UINT ID_UNDO = 57643, ID_CUT = 57635, ID_COPY = 57634, ID_PASTE = 57637, ID_DUPLICATE = 32780,
               ID_DELETE = 32779, ID_MODIFY = 32865, ID_SQUARE_GRAPHIC = 32842, ID_ROW_GRAPHIC = 32844,
               ID_COLUMN_GRAPHIC = 32843, ID_ANY_GRAPHIC = 32897, ID_ADD_TEXT_BOX = 32808, ID_COLOR_BEHIND = 32923,
               ID_COLOR_OBJECT = 32924, ID_COLOR_FRAME = 32922, ID_TINT_FIRST = 32901, ID_TINT_LAST = 32910,
               ID_BRING_FORWARD = 32846, ID_BRING_TO_FRONT = 32845, ID_SEND_BACKWARD = 32847, ID_SEND_TO_BACK = 32848,
               ID_ROTATE_LEFT_90 = 32854, ID_ROTATE_RIGHT_90 = 32852, ID_FLIP_HORIZONTAL = 32849,
               ID_FLIP_VERTICAL = 32850, ID_FLIP_BOTH = 32851, ID_FRAME = 32912, ID_TEXT_AROUND_GRAPHIC = 32813;

// Flags of the layout objects that decide the entries.
constexpr DWORD kMayReorder = 0x10000;

}  // namespace

int CBSelection::OnContextMenu(CWnd*, int x, int y)
{
    if (!view || !view->m_hWnd) return 0;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Without a main frame the string stays empty and the entry is added with a blank label.
    auto text = [&](UINT id) {
        CString s;
        if (frame) frame->GetMenuItemText(id, s);
        return std::string(static_cast<const char*>(s));
    };
    auto item = [&](HMENU into, UINT id) { ::AppendMenu(into, MF_STRING, id, text(id).c_str()); };
    auto line = [](HMENU into) { ::AppendMenu(into, MF_SEPARATOR, 0, nullptr); };
    // One capable object is enough for an entry to appear. With nothing selected the conditional
    // entries all drop out.
    auto may = [&](DWORD mask) { return AnyHasFlags(mask) != FALSE; };

    HMENU menu = ::CreatePopupMenu();
    item(menu, ID_UNDO);
    line(menu);
    if (may(kMayCut)) item(menu, ID_CUT);
    if (may(kMayCopy)) item(menu, ID_COPY);
    item(menu, ID_PASTE);
    if (may(kMayDuplicate)) item(menu, ID_DUPLICATE);
    if (may(kMayDelete)) item(menu, ID_DELETE);
    item(menu, ID_MODIFY);
    if (may(kMayColorFrame) || may(kMayColorBehind) || may(kMayColor) || may(kMayFrame) || may(kMayReorder) ||
        may(kMayTint) || may(kMayRotate) || may(kMayFlip) || may(kMayWrapText))
        line(menu);
    HMENU graphic = ::CreatePopupMenu();
    for (UINT id : {ID_SQUARE_GRAPHIC, ID_ROW_GRAPHIC, ID_COLUMN_GRAPHIC, ID_ANY_GRAPHIC}) item(graphic, id);
    ::AppendMenu(menu, MF_POPUP, UINT_PTR(graphic), "Add Graphic");
    item(menu, ID_ADD_TEXT_BOX);
    line(menu);
    // Records whether a styling entry was added after the separator above. Without it, a selection
    // that can only wrap text would get two separators in a row.
    bool styled = false;
    auto styling = [&](DWORD mask, UINT id) {
        if (!may(mask)) return;
        item(menu, id);
        styled = true;
    };
    styling(kMayColorBehind, ID_COLOR_BEHIND);
    styling(kMayColor, ID_COLOR_OBJECT);
    styling(kMayColorFrame, ID_COLOR_FRAME);
    HMENU tint = nullptr, order = nullptr;
    // Answers null when no selected object has the flag, so the callers below can tell whether
    // there is a submenu to fill or update.
    auto submenu = [&](DWORD mask, const char* title, std::initializer_list<UINT> ids) -> HMENU {
        if (!may(mask)) return nullptr;
        HMENU sub = ::CreatePopupMenu();
        for (UINT id : ids) item(sub, id);
        ::AppendMenu(menu, MF_POPUP, UINT_PTR(sub), title);
        styled = true;
        return sub;
    };
    tint = submenu(kMayTint, "Tint", {});
    // The tint commands are consecutive numbers, 32901 to 32910, so a loop adds the ten entries
    // instead of a list.
    if (tint)
        for (UINT id = ID_TINT_FIRST; id <= ID_TINT_LAST; ++id) item(tint, id);
    order = submenu(kMayReorder, "Order", {ID_BRING_FORWARD, ID_BRING_TO_FRONT, ID_SEND_BACKWARD, ID_SEND_TO_BACK});
    submenu(kMayRotate, "Rotate", {ID_ROTATE_LEFT_90, ID_ROTATE_RIGHT_90});
    submenu(kMayFlip, "Flip", {ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, ID_FLIP_BOTH});
    styling(kMayFrame, ID_FRAME);
    if (may(kMayWrapText)) {
        if (styled) line(menu);
        item(menu, ID_TEXT_AROUND_GRAPHIC);
    }
    // The popup is owned by the view, so Windows sends its own opening message there and not to
    // the frame. These are sent by hand, once the entries exist and before the menu is shown.
    if (frame) {
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(menu), 1);
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(menu), 4);
        if (order) frame->SendMessage(WM_INITMENUPOPUP, WPARAM(order), 0);
        if (tint) frame->SendMessage(WM_INITMENUPOPUP, WPARAM(tint), 0);
    }
    // Windows passes -1, -1 when the menu is called up from the keyboard. The tracker's rectangle
    // is in client pixels and TrackPopupMenu wants screen ones, hence the conversion; with no
    // selection the view's top left corner is used.
    if (x == -1 && y == -1) {
        // From the keyboard: at the middle of the selection.
        POINT p = tracker.m_rect.IsRectEmpty() ? POINT{0, 0} : POINT(tracker.m_rect.CenterPoint());
        ::ClientToScreen(view->m_hWnd, &p);
        x = p.x;
        y = p.y;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, view->m_hWnd, nullptr);
    ::DestroyMenu(menu);
    // DestroyMenu also frees the submenus, since they were attached to this menu.
    return 1;
}
