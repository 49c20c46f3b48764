// Controls: the visual component (position.
#include "platform/vcl/Controls.h"
#include "platform/vcl/ProgramHooks.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/Croatian.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Views.h"
#include "platform/win/Windows.h"

// Keeps the state of visual controls and moves focus, keys, size changes and window handles
// through the tree they form. Setters store a value and then call a virtual "changed" method, so
// subclasses react only to real changes. SetParent is the one place that links a child to its
// parent's lists, and destruction goes through it too. A key enters at SendKey, which offers it to
// the form, the event handlers and the control's own default in a fixed order. ProgramHooks can
// replace or wrap single steps, such as font scaling or focus events.
TColor ColorToRGB(TColor color)
{
    if ((color & clSystemColor) == 0) return color;
    // The low byte is the system colour's index, so clBtnFace (index 15) becomes clSilver. An
    // index not listed also gives clSilver.
    switch (color & 0xFF) {
        case 5: return clWhite;
        case 8: return clBlack;
        case 13: return clNavy;
        case 14: return clWhite;
        case 15: return clSilver;
        case 16: return clGray;
        case 17: return clGray;
        case 18: return clBlack;
        case 23: return clBlack;
        // The bytes run blue, green, red, so this is red FF, green FF, blue E1, a pale yellow.
        case 24: return 0xE1FFFF;
        default: return clSilver;
    }
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    vcl::views::ControlDestroyed(*this);
    // The derived parts are already gone here, so this runs TControl's own SetParent and no
    // override. It takes the control out of its parent's lists, which would otherwise keep a
    // dangling pointer.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) return;
    if (parent == this) throw Exception("A control cannot have itself as its parent");
    if (parent_) {
        // The focus leaves with the control.
        for (TWinControl* p = parent_; p; p = p->Parent())
            if (p->isForm_) p->ForgetFocus(this);
        // Runs after the focus loop, which needs the parent chain still intact to find out whether
        // the active control sits inside this one.
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // The growth is measured against the old size, before it is overwritten, and with negative
    // sizes taken as 0. A width going from 30 to -5 counts as -30.
    const int grewX = std::max(0, width) - width_, grewY = std::max(0, height) - height_;
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    BoundsChanged();
    // A mere move leaves the children alone, since their positions are relative to this control.
    // Only a change of size reaches them, and it travels further down as each child's SetBounds
    // does the same.
    if ((grewX != 0 || grewY != 0) && IsWindowed()) static_cast<TWinControl*>(this)->FollowAnchors(grewX, grewY);
}

namespace {
// a × b / c rounded half away from zero, as the window system's MulDiv.
int MulDiv(int a, int b, int c)
{
    // A zero divisor gives -1 instead of a division fault.
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    const long long r = p % c;
    // C++ division truncates toward zero, so the remainder decides the rounding. 5 × 3 / 2 gives
    // quotient 7 and remainder 1; twice 1 reaches 2, so the result is 8. For -5 it is -7 and then
    // -8.
    if (2 * std::llabs(r) >= std::llabs(c)) q += (p < 0) != (c < 0) ? -1 : 1;
    return static_cast<int>(q);
}

void ScaleFont(TFont& font, int M, int D)
{
    if (const auto& rule = ProgramHooks().ScaleFont)
        rule(font, M, D);
    else
        font.Size = MulDiv(font.Size, M, D);
}
}  // namespace

void TControl::ChangeScale(int M, int D)
{
    SetBounds(MulDiv(left_, M, D), MulDiv(top_, M, D), MulDiv(width_, M, D), MulDiv(height_, M, D));
    ScaleFont(font_, M, D);
}

void TWinControl::ChangeScale(int M, int D)
{
    for (TControl* child : controls_) child->ChangeScale(M, D);
    if (IsForm()) {
        // A form keeps its place and scales its client area, then its font.
        SetBounds(Left(), Top(), MulDiv(ClientWidth(), M, D), MulDiv(ClientHeight(), M, D));
        ScaleFont(Font(), M, D);
        return;
    }
    TControl::ChangeScale(M, D);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
    // The hook hears only of the control whose own flag changed, and only when its parent is
    // showing, because otherwise nothing changes on the screen. Forms are left out.
    if (IsWindowed() && parent_ && parent_->Showing() && ProgramHooks().ShowingChanged) {
        auto& self = static_cast<TWinControl&>(*this);
        if (!self.IsForm()) ProgramHooks().ShowingChanged(self, visible);
    }
}

// Climbs to the topmost control and fails at the first hidden one. The top is not tested for being
// a form, so a visible control without a parent counts as showing.
bool TControl::Showing() const
{
    const TControl* c = this;
    for (; c; c = c->parent_) {
        if (!c->visible_) return false;
        if (!c->parent_) return true;
    }
    return false;
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::SetText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    TextChanged();
}

namespace {
// One hook serves all controls. Until it is installed, Invalidate does nothing.
TControl::InvalidateHook invalidateHook = nullptr;
}

void TControl::SetInvalidateHook(InvalidateHook hook)
{
    invalidateHook = hook;
}

void TControl::Invalidate()
{
    if (invalidateHook) invalidateHook(*this);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Deletes the children whoever owns them. The loop ends because each child's destructor calls
// RemoveControl on this object, whose lists are still alive while the destructor body runs.
TWinControl::~TWinControl()
{
    // The children go with their parent, last first.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        delete child;  // takes itself off our lists and off its owner's
    }
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[std::size_t(index)];
}

// A new child goes last in both lists, so Tab order starts out as the order of insertion until
// SetTabOrder changes it.
void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    if (control->IsWindowed()) tabList_.push_back(static_cast<TWinControl*>(control));
}

// Compares pointers only and does not ask IsWindowed: when called from ~TControl, that virtual
// call would already answer false and leave a stale entry in the Tab list.
void TWinControl::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
}

// Called on the form. It climbs from the active control, so removing a panel also drops the focus
// of an edit on it. The pointer is just cleared; OnExit does not run.
void TWinControl::ForgetFocus(const TControl* control)
{
    for (const TControl* c = activeControl_; c; c = c->Parent())
        if (c == control) {
            activeControl_ = nullptr;
            return;
        }
}

int TWinControl::TabOrder() const
{
    if (!Parent()) return -1;
    const auto& list = Parent()->tabList_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The limit is taken after the control has left the list, so the order is its final index.
    // With A, B, C, moving A to 1 gives B, A, C, and 99 puts it last.
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
}

// Checks this control and its parents below the nearest form. The form's own visible and enabled
// flags are not looked at here.
bool TWinControl::CanFocus() const
{
    const TControl* c = this;
    for (; c && !(c->IsWindowed() && static_cast<const TWinControl*>(c)->isForm_); c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return c != nullptr;  // a control off any form cannot take the focus
}

void TWinControl::SetFocus()
{
    TCustomForm* form = GetParentForm(this);
    auto focusError = [this]() {
        std::string text = "Cannot focus a disabled or invisible window";
        if (ProgramHooks().NameInFocusError && !Name().empty()) text = Name() + " " + text;
        return Exception(text);
    };
    // A form takes the focus by being activated; any other control becomes the active control of
    // its form.
    if (form == this) {
        if (!CanFocus()) throw focusError();
        form->Activate();
        return;
    }
    if (!form || !CanFocus()) throw focusError();
    form->SetActiveControl(this);
}

bool TWinControl::Focused() const
{
    const TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // The form itself has the focus only while none of its controls is the active one.
    if (form == this) return form->Active() && !form->ActiveControl();
    return form->ActiveControl() == this && form->Active();
}

// Returns the existing window if it is still alive and otherwise makes one from the current text
// and bounds. A handle whose window has gone is replaced.
HWND TWinControl::Handle()
{
    if (handle_ && IsWindow(handle_)) return handle_;
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "TVclControl";
        RegisterClass(&wc);
        registered = true;
    }
    if (const auto& check = ProgramHooks().BeforeCreateWindow)
        if (auto* form = dynamic_cast<TCustomForm*>(Owner())) check(*form);
    // The parent's window must exist first, so this call creates the missing windows up the whole
    // parent chain.
    HWND parentWindow = Parent() ? Parent()->Handle() : nullptr;
    handle_ = CreateWindowEx(0,
                             "TVclControl",
                             Text().c_str(),
                             WindowStyle(),
                             Left(),
                             Top(),
                             Width(),
                             Height(),
                             parentWindow,
                             nullptr,
                             nullptr,
                             nullptr);
    return handle_;
}

void TWinControl::DestroyHandle()
{
    for (TControl* child : controls_)
        if (child->IsWindowed()) static_cast<TWinControl*>(child)->DestroyHandle();
    if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
    // Cleared so that HandleAllocated turns false and the next Handle call creates a fresh window.
    handle_ = nullptr;
}

DWORD TWinControl::WindowStyle() const
{
    return Parent() ? WS_CHILD : WS_OVERLAPPEDWINDOW;
}

// Appends to the list without clearing it, each child just before its own children. Hidden,
// disabled and non-tab-stop controls are included; FindNextControl filters them.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = int(list.size());
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    // When the starting control is not in the list, begin one step outside it. With three
    // controls, forward starts at 2 and first tries 0; backward starts at 0 and first tries 2.
    if (start == count) start = goForward ? count - 1 : 0;
    int i = start;
    for (int step = 0; step < count; ++step) {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* candidate = list[std::size_t(i)];
        // Containers pass the focus on to their children, so only controls that take input count.
        if (candidate == current && step + 1 < count) continue;
        // With checkTabStop, a tab stop at any depth will do. Without it, only direct children of
        // this control qualify, whatever their TabStop. The current control comes up last, so it
        // is returned when nothing else can take the focus.
        if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop) &&
            (checkTabStop || candidate->Parent() == this))
            return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop)) next->SetFocus();
}

// If the parent grows by 20, a child anchored left and right becomes 20 wider, one anchored right
// only moves 20 to the right, and one anchored left only stays put. Negative growth works the same
// way.
void TWinControl::FollowAnchors(int grewX, int grewY)
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align != alNone) continue;  // the aligned ones are placed by their alignment
        // The pages of a page control or notebook fill it as it grows.
        const bool page = dynamic_cast<TTabSheet*>(c) || dynamic_cast<TPage*>(c);
        const TAnchors a = page ? (akLeft | akTop | akRight | akBottom) : c->Anchors;
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        if (a & akRight) {
            if (a & akLeft)
                width += grewX;
            else
                left += grewX;
        }
        if (a & akBottom) {
            if (a & akTop)
                height += grewY;
            else
                top += grewY;
        }
        c->SetBounds(left, top, width, height);
    }
}

bool TWinControl::WantsKey(WORD, TShiftState) const
{
    return false;
}

void TWinControl::PreviewKeyDown(WORD& key, TShiftState shift)
{
    TCustomForm* form = GetParentForm(this);
    // The form is skipped when it is itself the receiver, or its handler would run twice. The
    // handler may set the key to 0, which keeps it from the control's own OnKeyDown.
    if (form && form != this && form->KeyPreview && form->OnKeyDown) form->OnKeyDown(form, key, shift);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    PreviewKeyDown(key, shift);
    if (key != 0 && OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview && form->OnKeyUp) form->OnKeyUp(form, key, shift);
    if (key != 0 && OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::PreviewKeyPress(TChar& key)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview && form->OnKeyPress) form->OnKeyPress(form, key);
}

void TWinControl::KeyPress(TChar& key)
{
    PreviewKeyPress(key);
    if (key != 0 && OnKeyPress) OnKeyPress(this, key);
}

// The order of the steps matters: each early return means the key was used up, and then neither
// the character nor OnKeyUp follows. A disabled control ignores the key entirely.
void TWinControl::SendKey(WORD key, TShiftState shift, TChar character)
{
    if (!Enabled()) return;
    TCustomForm* form = GetParentForm(this);
    const bool dialogKey = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT ||
                           key == VK_UP || key == VK_DOWN;
    if (form && form->IsShortCut(key, shift)) return;  // a menu command: the control never sees the key
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (form && shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && letterOrDigit &&
        form->DialogChar(key >= 'A' && key <= 'Z' ? TChar(key - 'A' + 'a') : TChar(key)))
        return;  // Alt and the underlined letter of a button or a label
    // With the hook set, dialog keys held with Ctrl or Alt skip the dialog and go to the control,
    // as do arrows when the tested Tag bit is set. Without it, the dialog may be offered all of
    // them.
    const bool offered =
        !ProgramHooks().ModifiedKeysToControl ||
        (!shift.Contains(ssCtrl) && !shift.Contains(ssAlt) &&
         !((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && (Tag & 0x40000000)));
    if (dialogKey && offered && form && !WantsKey(key, shift) && form->DialogKey(key, shift))
        return;  // the dialog used the key: no OnKeyDown, no character
    // Handlers get a copy they may set to 0, which also stops DefaultKeyDown and the F1 help. The
    // original key is kept for OnKeyUp.
    WORD down = key;
    KeyDown(down, shift);
    if (down != 0) DefaultKeyDown(down, shift);
    // F1 nobody took asks for the help of the nearest control (or form) that has a topic.
    if (down == VK_F1 && shift == TShiftState())
        for (TControl* c = this; c; c = c->Parent())
            if (c->HelpContext != 0) {
                Application->HelpContext(c->HelpContext);
                break;
            }
    // Alt with a key makes a system character, which nothing types.
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) character = 0;
    // The character was made from the key before anyone saw the key, so
    // clearing the key in OnKeyDown does not stop it.
    if (character != 0) {
        TChar c = character;
        KeyPress(c);
        // A letter the control does not type presses the button it underlines.
        const bool accelerator = c > ' ' && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && !WantsCharacter(c) &&
                                 form && form->DialogChar(c);
        // Runs only if no handler cleared the character and the form did not use it as an
        // accelerator. A handler may also have replaced it, and then the replacement is typed.
        if (c != 0 && !accelerator) DefaultChar(c);
    }
    WORD up = key;
    KeyUp(up, shift);
}

namespace {
// Without a handler the hook is not called either. With a hook, the handler runs only when the
// hook calls the function it is given.
void RunFocusHandler(const TNotifyEvent& handler, TWinControl* control)
{
    if (!handler) return;
    if (const auto& around = ProgramHooks().AroundEnterExit)
        around([&] { handler(control); });
    else
        handler(control);
}
}  // namespace

void TWinControl::DoEnter()
{
    RunFocusHandler(OnEnter, this);
}

void TWinControl::DoExit()
{
    RunFocusHandler(OnExit, this);
}

// Goes to the topmost parent, so a control on a form placed on another form gets the outer one.
// The result is null if the top is not a form, or is a form whose destructor has already passed
// TCustomForm; code that must work then reads isForm_ instead.
TCustomForm* GetParentForm(const TControl* control)
{
    const TControl* c = control;
    while (c && c->Parent()) c = c->Parent();
    if (c && c->IsWindowed()) return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
    return nullptr;
}

std::string GetShortHint(const std::string& hint)
{
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

// Only the first bar splits: "Save|Saves the file" gives "Saves the file" here and "Save" from
// GetShortHint.
std::string GetLongHint(const std::string& hint)
{
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

bool IsAccel(TChar key, const std::string& caption)
{
    // Decoded to code points first, because letters such as č take several bytes in UTF-8 and
    // could not be compared bytewise.
    const std::u32string text = Utf8ToUtf32(caption);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') continue;
        if (text[i + 1] == U'&') {
            ++i;
            continue;
        }
        // The first single '&' decides, and later ones are not looked at. In "Cut && &Paste" the
        // doubled sign is skipped as a literal one, so 'p' matches and 'c' does not. A lone '&' at
        // the end marks nothing.
        return CroatianLowerChar(text[i + 1]) == CroatianLowerChar(key);
    }
    return false;
}
