// Dialogs: built from registered templates, the dialog window procedure
// (DefDlgProc) that calls the program's dialog procedure, the modal loop with
// its answerer, the dialog keyboard (IsDialogMessage) and the dialog-item
// calls.

#include "platform/win/WinCore.h"

#include "platform/base/ModalHook.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <utility>

namespace win {

// Builds dialogs from templates and runs their messages, keyboard and modal loop.
// CreateDialogParam and DialogBoxParam both go through CreateFromTemplate, which makes the window,
// attaches its dialog state, creates the controls and then sends WM_INITDIALOG. Messages come to
// DialogWindowProc, which asks the program's dialog procedure first and falls back to the
// defaults. IsDialogMessage turns keys into focus moves and WM_COMMAND before anything is
// dispatched. EndDialog only marks the state as ended, stores the result and hides the window;
// DialogBoxParam sees the mark, leaves its loop and destroys the dialog.
const DialogTemplate* FindDialogTemplate(LPCSTR name);
std::string ResourceDisplayName(LPCSTR name);

namespace {

constexpr int kBaseX = 6;   // average character width of the dialog font, pixels
constexpr int kBaseY = 13;  // character height of the dialog font, pixels

// Four horizontal dialog units make one average character width. The division drops the fraction:
// 50 units give 300 / 4 = 75 pixels, 7 units give 42 / 4 = 10.
int DluX(int x)
{
    return (x * kBaseX) / 4;
}
// Eight vertical units make one character height: 14 units give 182 / 8 = 22 pixels.
int DluY(int y)
{
    return (y * kBaseY) / 8;
}

// Check boxes, radio buttons and group boxes share the Button class but are told apart by the type
// bits, so Enter does not press them. An owner-drawn button counts as a push button.
bool IsPushButton(HWND h)
{
    if (!Live(h) || h->cls->control != ControlKind::Button) return false;
    const DWORD type = h->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Live comes first because the handle may belong to a window destroyed since the list was made.
bool TakesTab(HWND h)
{
    return Live(h) && (h->style & WS_TABSTOP) && h->visible && h->enabled;
}

// A dialog's controls in their order, with the controls of a shown child
// dialog made as a control (DS_CONTROL, a page on a tab) in its place, so the
// keyboard goes through the page as through the dialog's own controls.
std::vector<HWND> DialogItems(HWND dialog)
{
    std::vector<HWND> items;
    Window* d = Live(dialog);
    if (!d) return items;
    for (HWND h : d->children) {
        Window* c = Live(h);
        // The recursion puts the page's controls at the place of the page itself, and the page's
        // own handle is left out.
        if (c && c->dialog && (c->style & DS_CONTROL) && c->IsChild()) {
            // A hidden page is left out whole, so the keyboard cannot reach controls on a tab that
            // is not shown.
            if (!c->visible) continue;
            const std::vector<HWND> inner = DialogItems(h);
            items.insert(items.end(), inner.begin(), inner.end());
        } else {
            // A handle that is no longer live lands here too, so users of the list test Live
            // before they use an entry.
            items.push_back(h);
        }
    }
    return items;
}

// Returns null when the template is unknown, the window cannot be created, or the dialog is
// destroyed while it is being set up. On success the dialog is shown only if its template has
// WS_VISIBLE and WM_INITDIALOG did not end it; DialogBoxParam shows a modal one in either case.
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    EnsureApplication();
    const DialogTemplate* t = FindDialogTemplate(templateName);
    if (!t) return nullptr;
    DWORD style = t->style;
    DWORD exStyle = t->exStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    const bool child = (style & WS_CHILD) != 0;
    // The template gives the size of the client area. AdjustWindowRectEx grows the rectangle by
    // border and caption, which can make left and top negative, so the window size is taken as
    // right - left and bottom - top.
    RECT r{0, 0, DluX(t->cx), DluY(t->cy)};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    int x = DluX(t->x), y = DluY(t->y);
    // A top-level dialog's position counts from the owner's client area unless DS_ABSALIGN makes
    // it a screen position. A child dialog keeps its position relative to its parent.
    if (!child && !(style & DS_ABSALIGN) && Live(owner)) {
        POINT origin = ClientOriginOnScreen(owner);
        x += origin.x;
        y += origin.y;
    }
    // Centring replaces the position worked out above, and it is on the screen, not on the owner.
    if (style & DS_CENTER) {
        x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    }
    const std::string className = t->className.empty() ? std::string("#32770") : t->className;
    // WS_VISIBLE is held back here and honoured at the end, so the dialog does not appear before
    // its controls exist and WM_INITDIALOG has run.
    HWND dialog = CreateWindowEx(exStyle,
                                 className.c_str(),
                                 t->caption.c_str(),
                                 style & ~WS_VISIBLE,
                                 x,
                                 y,
                                 r.right - r.left,
                                 r.bottom - r.top,
                                 owner,
                                 nullptr,
                                 instance,
                                 nullptr);
    Window* w = Live(dialog);
    if (!w) return nullptr;
    // The state is attached only now, so a message sent while CreateWindowEx ran found no dialog
    // procedure and got the default handling. The procedure must be in place before the controls
    // are made, since they may already notify it.
    w->dialog = std::make_unique<DialogState>();
    w->dialog->proc = proc;
    w->dialog->modal = modal;
    w->dialog->templateName = ResourceDisplayName(templateName);
    // A modal dialog holds every other window of the program, as the window
    // system sees it too: a click on the owner's title bar gives the owner no
    // keys (its menu's access keys included) and activates the dialog instead.
    if (modal && w->frame) w->frame->setWindowModality(Qt::ApplicationModal);
    QFont font(QStringLiteral("Liberation Sans"));
    // Points to pixels at 96 dots per inch, with half of 72 added to round: 8 points give (768 +
    // 36) / 72 = 11. Sizes under 8 pixels are raised to 8.
    font.setPixelSize(std::max(8, (t->pointSize * 96 + 36) / 72));
    if (w->content) w->content->setFont(font);

    HWND firstTab = nullptr;
    for (const DialogControl& c : t->controls) {
        int height = DluY(c.cy);
        // The template height of a drop-down combo box includes its opened list, while the control
        // here is only the closed field. A height of 60 units, 97 pixels, is cut to 19 + 2 = 21; a
        // CBS_SIMPLE box shows its list permanently and keeps the full height.
        if (FindClass(c.className) && FindClass(c.className)->control == ControlKind::ComboBox &&
            (c.style & 0x3) != CBS_SIMPLE)
            height = std::min(height, DluY(12) + 2);
        HWND control = CreateWindowEx(c.exStyle,
                                      c.className.c_str(),
                                      c.text.c_str(),
                                      c.style | WS_CHILD,
                                      DluX(c.x),
                                      DluY(c.y),
                                      DluX(c.cx),
                                      height,
                                      dialog,
                                      reinterpret_cast<HMENU>(static_cast<std::intptr_t>(c.id)),
                                      instance,
                                      nullptr);
        // Creating a control can run the dialog procedure, which may destroy the dialog; the
        // remaining controls would then have no parent.
        if (!Live(dialog)) return nullptr;
        // The first enabled tab stop in template order is offered to WM_INITDIALOG as the control
        // to get the focus.
        if (control && !firstTab && (c.style & WS_TABSTOP) && !(c.style & WS_DISABLED)) firstTab = control;
    }
    // A nonzero answer accepts the offered control. Zero means the dialog procedure has placed the
    // focus itself, and it must not be moved. The control is tested again because the procedure
    // may have destroyed it.
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param) && Live(firstTab))
        SetFocus(firstTab);
    if (!Live(dialog)) return nullptr;
    // A dialog that called EndDialog during WM_INITDIALOG stays hidden instead of flashing up.
    if ((style & WS_VISIBLE) && !w->dialog->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// The first child with the default style wins. Without one the answer is IDOK, even if the dialog
// has no such button.
int DefaultButtonId(HWND dialog)
{
    Window* w = Live(dialog);
    if (!w) return IDOK;
    for (HWND child : w->children) {
        if (IsPushButton(child) && (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return int(child->id);
    }
    return IDOK;
}

// Default ids set by DM_SETDEFID, by dialog; they go before the button styles. An entry is erased
// at WM_NCDESTROY, or a later window with the same handle would inherit it.
std::map<HWND, int>& DefIds()
{
    static std::map<HWND, int> ids;
    return ids;
}

// Tells the dialog that the button was pressed without clicking the control. A disabled button
// does nothing, but an id without a button is still sent, with a null handle, so Escape and the
// close box work in a dialog that has no Cancel button.
void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Returns the upper-case character after the first single '&', or 0 if there is none. In "Save &&
// E&xit" the pair is skipped as a literal ampersand and the result is 'X'. The loop stops one
// short of the end, so a trailing '&' names no key.
char32_t MnemonicOf(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                // Together with the loop's own step this passes both ampersands; otherwise the
                // second would be read as the start of an access key.
                ++i;
                continue;
            }
            return char32_t(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

// Finds the nearest dialog, starting with the window itself. The climb stops at the first window
// that is not a child, so a dialog that merely owns this window is not taken for its parent.
HWND DialogOfControl(HWND control)
{
    for (HWND h = control; Live(h); h = h->parent) {
        if (h->dialog) return h;
        if (!h->IsChild()) break;
    }
    return nullptr;
}

// Acts on the first visible, enabled control whose access key matches, regardless of case. True
// means the key is used up. Zero is refused at the start because MnemonicOf gives 0 for a text
// without a key, and every such control would match.
bool HandleMnemonic(HWND dialog, char32_t c)
{
    Window* d = Live(dialog);
    if (!d || c == 0 || c > 0x7F) return false;
    const char32_t key = char32_t(std::toupper(int(c)));
    const auto children = DialogItems(dialog);
    for (std::size_t i = 0; i < children.size(); ++i) {
        HWND h = children[i];
        if (!Live(h) || !h->visible || !h->enabled || MnemonicOf(h->text) != key) continue;
        // A group box has the Button class but cannot be clicked, so it goes on to the label
        // handling below.
        if (h->cls->control == ControlKind::Button && (h->style & BS_TYPEMASK) != BS_GROUPBOX) {
            SetFocus(h);
            // Noted before the click, because the click may end or destroy the dialog.
            NotePersonsFocusInDialog(h);
            SendMessage(h, BM_CLICK, 0, 0);
            return true;
        }
        // A label or group box gives the focus to the next control that takes
        // it; an edit reached so has its text selected, as by Tab.
        for (std::size_t k = i + 1; k < children.size(); ++k) {
            // A control without WS_TABSTOP is accepted too unless it is a static, so a label can
            // lead to a list that Tab passes over.
            if (TakesTab(children[k]) || (Live(children[k]) && children[k]->cls->control != ControlKind::Static &&
                                          children[k]->visible && children[k]->enabled)) {
                SetFocus(children[k]);
                if (children[k]->cls->control == ControlKind::Edit) SendMessage(children[k], EM_SETSEL, 0, -1);
                return true;
            }
        }
        // A label with nothing after it to take the focus still uses up the key.
        return true;
    }
    return false;
}

}  // namespace

// The dialog procedure sees each message first, once the dialog state is attached. A nonzero
// return means it handled the message; zero leads to the defaults in the second switch.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Live(window);
    if (!w) return 0;
    if (w->dialog && w->dialog->proc) {
        const INT_PTR handled = w->dialog->proc(window, message, wParam, lParam);
        // The dialog procedure may have destroyed the window, so it is looked up again before its
        // state is read.
        w = Live(window);
        if (!w) return handled;
        if (handled) {
            // For these three messages the procedure's return value is itself the answer. For the
            // others it only says "handled", and the value for the sender is taken from msgResult.
            switch (message) {
                case WM_INITDIALOG:
                case WM_CTLCOLORDLG:
                case WM_GETMINMAXINFO: return handled;
                default: return w->dialog ? w->dialog->msgResult : handled;
            }
        }
    }
    switch (message) {
        // The close box acts as Cancel, so a dialog whose Cancel button is disabled stays open.
        case WM_CLOSE: PressButton(window, IDCANCEL); return 0;
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(window, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        // The id goes in the low word and DC_HASDEFID in the high word, so the caller must take
        // LOWORD, as the Enter handling in IsDialogMessage does.
        case DM_GETDEFID: {
            auto it = DefIds().find(window);
            const int id = it != DefIds().end() ? it->second : DefaultButtonId(window);
            return MAKELONG(WORD(id), DC_HASDEFID);
        }
        case DM_SETDEFID: DefIds()[window] = int(wParam); return TRUE;
        case WM_INITDIALOG: return 0;
        case WM_NCDESTROY: DefIds().erase(window); return DefWindowProc(window, message, wParam, lParam);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace win

using namespace win;

// A window procedure that passes its messages here also gets the dialog procedure called, since
// that happens inside DialogWindowProc.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogWindowProc(dialog, message, wParam, lParam);
}

// The modeless form: the owner stays enabled and no loop runs here. The program's own message loop
// has to call IsDialogMessage for Tab, Enter and access keys to work.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam)
{
    return CreateFromTemplate(instance, templateName, owner, proc, initParam, false);
}

// Does not destroy the window. For a modal dialog DialogBoxParam does that after its loop; a
// modeless one stays hidden until the program destroys it. FALSE means the handle is not a live
// dialog.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Window* w = Live(dialog);
    if (!w || !w->dialog) return FALSE;
    w->dialog->ended = true;
    w->dialog->result = result;
    // As Windows does: the owner is enabled first, so keys a person presses
    // once the dialog is gone reach it (they wait in the queue for the loop
    // outside) instead of being lost on a disabled window.
    if (HWND owner = std::exchange(w->dialog->disabledOwner, nullptr); Live(owner)) EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    // A dialog ended from Qt's own events (a button clicked, its access key,
    // the close box) leaves the modal loop waiting in GetMessage: wake it, so
    // it returns at once and no later message runs inside it.
    if (w->dialog->modal) PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// Returns the value given to EndDialog, or -1 if the dialog could not be created. The dialog is
// run either by an answerer, if AnswerModally gives an answer, or by a message loop for a person.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam)
{
    HWND ownerTop = owner;
    // The owner may be given as a control; its top-level window is the one to disable, so the
    // whole frame is held and not just that control.
    while (Window* o = Live(ownerTop)) {
        if (!o->IsChild()) break;
        ownerTop = o->parent;
    }
    HWND dialog = CreateFromTemplate(instance, templateName, ownerTop, proc, initParam, true);
    if (!dialog) return -1;
    Window* d = dialog;  // stays allocated after destruction
    // An owner that was already disabled, say by an outer modal dialog, must not be enabled when
    // this one closes.
    const bool ownerWasEnabled = Live(ownerTop) && IsWindowEnabled(ownerTop);
    // WM_INITDIALOG may already have ended the dialog. It is then never shown, the loop below does
    // not run, and the stored result is returned.
    if (Live(dialog) && !d->dialog->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetActiveWindow(dialog);
    }
    if (ownerWasEnabled) {
        EnableWindow(ownerTop, FALSE);
        // Handed to EndDialog, which enables the owner and clears this field. If the dialog goes
        // away without EndDialog, the end of this function does it.
        if (Live(dialog)) d->dialog->disabledOwner = ownerTop;
    }

    // Filled once before the loop, so title and button texts are those after WM_INITDIALOG, even
    // if the dialog changes them between two questions.
    ModalQuestion question;
    question.kind = "dialog";
    question.name = d->dialog->templateName;
    question.title = d->text;
    for (HWND child : d->children) {
        if (IsPushButton(child)) question.buttons.push_back(child->text);
    }
    question.window = dialog;
    // An answer that neither cancels nor gives a result leads to another round. After 100
    // questions, numbered 0 to 99, the dialog is ended with IDCANCEL.
    for (int asked = 0; Live(dialog) && !d->dialog->ended; ++asked) {
        if (asked == 100) {
            EndDialog(dialog, IDCANCEL);  // a script that never closes the dialog
            break;
        }
        std::optional<ModalAnswer> answer = AnswerModally(question);
        // With no answer the dialog is run by the messages. Each pass tests the ended mark again,
        // because any dispatched message may have called EndDialog.
        if (!answer) {
            MSG msg;
            while (Live(dialog) && !d->dialog->ended) {
                const BOOL got = GetMessage(&msg, nullptr, 0, 0);
                // WM_QUIT is meant for the program's main loop, but this loop has taken it from
                // the queue. It is posted again with the same exit code, or the program would go
                // on running after the dialog.
                if (got == 0) {
                    PostQuitMessage(int(msg.wParam));  // for the loop outside
                    break;
                }
                if (got == -1) break;
                if (!IsDialogMessage(dialog, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
            }
            break;
        }
        // The answerer may have operated the dialog until it closed; its own result then stands
        // and is not overwritten.
        if (!Live(dialog) || d->dialog->ended) break;
        if (answer->cancelled)
            EndDialog(dialog, answer->result.value_or(IDCANCEL));
        else if (answer->result)
            EndDialog(dialog, *answer->result);
    }
    // Read before DestroyWindow below.
    const INT_PTR result = d->dialog ? d->dialog->result : -1;
    // The owner is enabled and activated while the dialog still exists. Were the dialog destroyed
    // first, the window system could activate some other window, since a disabled owner cannot
    // take the activation.
    if (ownerWasEnabled && Live(ownerTop)) {
        EnableWindow(ownerTop, TRUE);
        SetActiveWindow(ownerTop);
    }
    if (Live(dialog)) DestroyWindow(dialog);
    return result;
}

// Called after the focus was moved by Tab, an arrow key or an access key, not when a dialog sets
// the focus itself. Moving to anything but a push button clears the note, so Enter goes back to
// the default button.
void win::NotePersonsFocusInDialog(HWND control)
{
    HWND dialog = DialogOfControl(control);
    if (Window* d = Live(dialog)) d->dialog->personsButton = IsPushButton(control) ? control : nullptr;
}

// TRUE means the message is finished, including the case where it was translated and dispatched
// here; the caller must not dispatch it again. FALSE leaves a message for another window to the
// caller.
BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    Window* d = Live(dialog);
    if (!d || !msg) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (CallMsgFilter(msg, MSGF_DIALOGBOX)) return TRUE;
    Window* target = Live(msg->hwnd);
    const ControlKind kind = target && target->cls ? target->cls->control : ControlKind::None;
    if (msg->message == WM_KEYDOWN) {
        const WORD vk = WORD(msg->wParam);
        const bool multiline = kind == ControlKind::Edit && (target->style & ES_MULTILINE);
        switch (vk) {
            case VK_TAB: {
                // Ctrl+Tab turns the dialog's tab control, wherever the focus is.
                if (GetKeyState(VK_CONTROL) < 0 && StepDialogTabs(dialog, GetKeyState(VK_SHIFT) < 0)) return TRUE;
                // Tab is used up even when no control can take the focus.
                HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
                if (next) {
                    SetFocus(next);
                    NotePersonsFocusInDialog(next);
                    if (next->cls->control == ControlKind::Edit) SendMessage(next, EM_SETSEL, 0, -1);
                }
                return TRUE;
            }
            case VK_RETURN: {
                // An edit that wants Enter for itself gets the key through the dispatch at the end
                // instead of pressing a button.
                if (multiline && (target->style & ES_WANTRETURN)) break;
                // A push button the person moved to is pressed; anywhere else
                // (a button the dialog focused itself included) the default one.
                HWND focus = GetFocus();
                if (IsPushButton(focus) && IsChild(dialog, focus) && focus == d->dialog->personsButton)
                    PressButton(dialog, int(focus->id));
                else
                    PressButton(dialog, LOWORD(std::uintptr_t(SendMessage(dialog, DM_GETDEFID, 0, 0))));
                return TRUE;
            }
            case VK_ESCAPE: PressButton(dialog, IDCANCEL); return TRUE;
            case VK_F1: {
                HELPINFO info;
                // Id 0 stands for the dialog itself, when the key did not go to a child control.
                info.iCtrlId = target && target->IsChild() ? int(target->id) : 0;
                info.hItemHandle = msg->hwnd;
                SendMessage(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                return TRUE;
            }
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                // Arrow keys move the focus only from one button to another in its group. Edits
                // and lists need them for themselves, so there they are dispatched.
                if (kind == ControlKind::Button) {
                    HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, vk == VK_LEFT || vk == VK_UP);
                    if (next && next != msg->hwnd) {
                        SetFocus(next);
                        NotePersonsFocusInDialog(next);
                        // Moving to an automatic radio button also selects it; check boxes and
                        // push buttons only get the focus.
                        if ((next->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
                    }
                    return TRUE;
                }
                break;
            default: break;
        }
    } else if (msg->message == WM_CHAR) {
        const WPARAM c = msg->wParam;
        if (c == '\r' || c == 0x1B || c == '\t') return TRUE;
        // A plain letter works as an access key only while a button has the focus; elsewhere it
        // may be typed text. With Alt it arrives as WM_SYSCHAR and works from any control.
        if (kind == ControlKind::Button && HandleMnemonic(dialog, char32_t(c))) return TRUE;
    } else if (msg->message == WM_SYSCHAR) {
        if (HandleMnemonic(dialog, char32_t(msg->wParam))) return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

// The dialog is not consulted, as all dialogs here use the same base units. The rectangle {4, 8,
// 40, 80} in left, top, right, bottom order becomes {6, 13, 60, 130}.
BOOL MapDialogRect(HWND, LPRECT rect)
{
    if (!rect) return FALSE;
    rect->left = DluX(rect->left);
    rect->right = DluX(rect->right);
    rect->top = DluY(rect->top);
    rect->bottom = DluY(rect->bottom);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    return MAKELONG(8, 16);
}

// Steps through the tab stops in dialog order and wraps at both ends. Null means there is no tab
// stop at all.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = Live(dialog);
    if (!d) return nullptr;
    const std::vector<HWND> all = DialogItems(dialog);
    std::vector<HWND> tabs;
    for (HWND h : all) {
        if (TakesTab(h)) tabs.push_back(h);
    }
    if (tabs.empty()) return nullptr;
    // A radio group is one tab stop: the checked button stands for it.
    auto it = std::find(tabs.begin(), tabs.end(), control);
    if (it == tabs.end()) {
        // The control itself may not be a tab stop (a radio button of a group).
        auto pos = std::find(all.begin(), all.end(), control);
        // A control outside the dialog, or none, starts from the end that fits the direction.
        if (pos == all.end()) return previous ? tabs.back() : tabs.front();
        if (!previous) {
            for (auto k = pos + 1; k != all.end(); ++k) {
                if (TakesTab(*k)) return *k;
            }
            return tabs.front();
        }
        // The step back comes before the test, so the starting control is left out and the first
        // one is still looked at.
        for (auto k = pos; k != all.begin();) {
            --k;
            if (TakesTab(*k)) return *k;
        }
        return tabs.back();
    }
    const std::size_t i = std::size_t(it - tabs.begin());
    // The size is added before 1 is taken off because the index is unsigned: from 0 of 3, (0 + 3 -
    // 1) % 3 = 2, the last one.
    if (previous) return tabs[(i + tabs.size() - 1) % tabs.size()];
    return tabs[(i + 1) % tabs.size()];
}

// A group runs from the nearest control with WS_GROUP, at or before the given one, up to the next
// control with that style. The step wraps inside it: with radio buttons A, B and C, next from C is
// A.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = Live(dialog);
    Window* c = Live(control);
    if (!d || !c) return nullptr;
    const std::vector<HWND> all = DialogItems(dialog);
    auto pos = std::find(all.begin(), all.end(), control);
    if (pos == all.end()) return nullptr;
    auto start = pos;
    while (start != all.begin() && !((*start)->style & WS_GROUP)) --start;
    // Starts behind the control, so its own WS_GROUP does not close the group at once.
    auto end = pos + 1;
    while (end != all.end() && !((*end)->style & WS_GROUP)) ++end;
    std::vector<HWND> group;
    for (auto k = start; k != end; ++k) {
        if (Live(*k) && (*k)->visible && (*k)->enabled) group.push_back(*k);
    }
    auto it = std::find(group.begin(), group.end(), control);
    // A hidden or disabled control is not in its own group list and is returned unchanged, which
    // IsDialogMessage takes as no move.
    if (group.empty() || it == group.end()) return control;
    const std::size_t i = std::size_t(it - group.begin());
    return previous ? group[(i + group.size() - 1) % group.size()] : group[(i + 1) % group.size()];
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

// Without the item the buffer is emptied, so the caller does not go on with old text.
UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (text && size > 0) text[0] = '\0';
        return 0;
    }
    return UINT(GetWindowText(item, text, size));
}

// The same bits print by the flag: 4294967295 gives "-1" signed and "4294967295" unsigned. The
// longest text, "-2147483648", takes 12 bytes with its end mark.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char buffer[16];
    if (isSigned)
        std::snprintf(buffer, sizeof buffer, "%d", int(value));
    else
        std::snprintf(buffer, sizeof buffer, "%u", value);
    return SetDlgItemText(dialog, id, buffer);
}

// Zero is both a valid number and the sign of failure; only `translated` tells them apart. Blanks
// around the number are allowed, other text is not: " 12 " gives 12, "12a" fails. A minus is
// accepted only when isSigned is set.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    char buffer[64] = {};
    if (translated) *translated = FALSE;
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    const char* p = buffer;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' && isSigned) {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // Tested after every digit, so value stays small enough that the next multiplication
        // cannot overflow a long long.
        if (value > 0xFFFFFFFFLL) return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '\0') return 0;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (isSigned && value > (negative ? 2147483648LL : 2147483647LL)) return 0;
    if (translated) *translated = TRUE;
    return negative ? UINT(-value) : UINT(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

// TRUE says that the item exists, not that its state changed.
BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing item reads the same as an unchecked one.
UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? UINT(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

// Checks one button and clears the others whose ids lie from first to last, both included. With
// 101, 103 and 102, button 102 is checked, 101 and 103 are cleared; a check id outside the range
// clears them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    Window* d = Live(dialog);
    if (!d) return FALSE;
    // A copy, because a message sent in the loop may change the dialog's list of children.
    const auto children = d->children;
    for (HWND h : children) {
        const int id = int(h->id);
        if (id >= first && id <= last) SendMessage(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
