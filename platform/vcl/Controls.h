#pragma once
// Controls: the visual component (position, caption, visibility, font,
// colour, hint, help context) and the windowed control that holds other
// controls, takes the focus and the keys, and has a window handle of
// platform/win. The state lives here; the Qt widgets that show it are views.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinTypes.h"

class TWinControl;
class TCustomForm;
class TCanvas;
class TPopupMenu;

// A typed character, as a code point (Enter is '\r', Esc 27, Backspace 8).
using TChar = char32_t;

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};

// The modifier keys and mouse buttons held: Shift.Contains(ssShift).
struct TShiftState {
    unsigned bits = 0;
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : bits(flag) {}
    constexpr bool Contains(TShiftFlag flag) const { return (bits & flag) != 0; }
    constexpr bool Empty() const { return bits == 0; }
    constexpr TShiftState operator|(TShiftState other) const
    {
        TShiftState s;
        s.bits = bits | other.bits;
        return s;
    }
    constexpr bool operator==(const TShiftState&) const = default;
};
constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b)
{
    return TShiftState(a) | TShiftState(b);
}

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TKeyPressEvent = std::function<void(TObject* Sender, TChar& Key)>;

// Colours: 0x00BBGGRR, or a system colour (high bit set, the COLOR_ index below).
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
                 clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
                 clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = TColor(0x80000000u);
constexpr TColor clWindow = clSystemColor | 5, clWindowText = clSystemColor | 8, clHighlight = clSystemColor | 13,
                 clHighlightText = clSystemColor | 14, clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16,
                 clGrayText = clSystemColor | 17, clBtnText = clSystemColor | 18, clInfoText = clSystemColor | 23,
                 clInfoBk = clSystemColor | 24;
// The RGB value of a colour (system colours in their classic values).
TColor ColorToRGB(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points
    TColor Color = clWindowText;
    unsigned Style = 0;  // TFontStyle bits
    bool Bold() const { return (Style & fsBold) != 0; }
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The edges of its parent a control keeps its distance to as the parent is
// resized: left and top only (the default) keep it where it is; right or
// bottom too make it grow with the parent; right or bottom alone move it.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;  // TAnchorKind bits

// Cursor shapes, as the screen and the controls name them.
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crSQLWait = -17,
                  crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    // Rescales the control by M/D: its place and size (a form: its client
    // size) and its font, and everything on it. Fonts scale by
    // ProgramHooks().ScaleFont when a program chose a rule.
    void ScaleBy(int M, int D) { ChangeScale(M, D); }
    virtual void ChangeScale(int M, int D);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Visible here and in every parent up to a visible form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Caption and Text are one string; edits keep their own text.
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& text) { SetText(text); }
    virtual std::string GetText() const { return text_; }
    std::string Text() const { return GetText(); }
    virtual void SetText(const std::string& text);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint = false;
    int HelpContext = 0;
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    TColor Color = clBtnFace;
    TAlign Align = alNone;
    TAnchors Anchors = akLeft | akTop;
    TCursor Cursor = crDefault;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // The mouse pointer came over the control.
    TNotifyEvent OnMouseEnter;
    // Shown by a click of the right mouse button on the control (or on a child without its own).
    TPopupMenu* PopupMenu = nullptr;

    // What a click of the mouse does (also the button's Enter and space).
    virtual void Click();
    virtual void DblClick();
    // A mouse button pressed or released over the control, at client coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The mouse moved over the control with a button held (a drag), at client coordinates.
    virtual void MouseMove(TShiftState shift, int x, int y) { (void)shift, (void)x, (void)y; }
    virtual bool IsWindowed() const { return false; }

    // Asks for the control to be shown again after its state changed; the
    // window showing it (when there is one) refreshes or repaints.
    void Invalidate();
    // Controls that draw themselves (graphic controls, grids, paint boxes)
    // say so and draw in Paint, on a canvas whose origin is their top-left corner.
    virtual bool PaintsItself() const { return false; }
    virtual void Paint(TCanvas& canvas) { (void)canvas; }
    // What Invalidate calls; the layer's windows install it.
    using InvalidateHook = void (*)(TControl&);
    static void SetInvalidateHook(InvalidateHook hook);

protected:
    virtual void TextChanged() {}
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    void SetTextQuietly(const std::string& text) { text_ = text; }

private:
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::string hint_;
    TFont font_;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The child controls in the order they were put on this control.
    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const;

    // Position among the parent's windowed children in the Tab order.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop = false;  // the controls that take input set it

    // Visible, enabled and on a showing form (or on a form being driven by a test).
    virtual bool CanFocus() const;
    // Makes this the active control of its form; raises Exception when it cannot take the focus.
    void SetFocus();
    bool Focused() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The window of platform/win behind this control, made when first asked for.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Destroys the windows of the windowed children, then this one's; Handle() makes a new one.
    void DestroyHandle();

    // A key as the keyboard delivers it to this control: dialog keys (Tab,
    // Enter and Esc for the default and cancel buttons, arrows between
    // buttons) unless the control wants them, then OnKeyDown (the form's first
    // when it has KeyPreview), the control's own handling, then the character
    // (OnKeyPress, the form's first, and the control's own), then OnKeyUp.
    // `character` 0: the key types nothing (F-keys, arrows).
    void SendKey(WORD key, TShiftState shift, TChar character);

    // The windowed controls below this one in Tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next control after `current` in Tab order that can take the focus (wrapping round), or null.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const;
    // Moves the focus to the next control after `current`.
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    // The control grew by (grewX, grewY): its children anchored to the right
    // or bottom edge keep their distance to it (pages fill it).
    void FollowAnchors(int grewX, int grewY);

    bool IsWindowed() const override { return true; }
    void ChangeScale(int M, int D) override;

protected:
    friend class TControl;
    friend class TCustomForm;
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(TChar& key);
    // The form's look at a key first (KeyPreview), as KeyDown starts with it.
    void PreviewKeyDown(WORD& key, TShiftState shift);
    // The form's look at a character first (KeyPreview), as KeyPress starts with it.
    void PreviewKeyPress(TChar& key);
    // The control's own answer to a key or a character nobody handled.
    virtual void DefaultKeyDown(WORD, TShiftState) {}
    virtual void DefaultChar(TChar) {}
    // True for the keys the control uses itself instead of the dialog (Enter in a memo, arrows in an edit).
    virtual bool WantsKey(WORD key, TShiftState shift) const;
    // True for the characters the control types itself; others may press the
    // button (check box, label's control) whose caption has the letter after '&'.
    virtual bool WantsCharacter(TChar) const { return false; }
    virtual void DoEnter();
    virtual void DoExit();
    virtual DWORD WindowStyle() const;
    virtual bool IsForm() const { return false; }

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ForgetFocus(const TControl* control);  // on the form: drops a control going away
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;  // windowed children in Tab order
    HWND handle_ = nullptr;
    bool isForm_ = false;                   // set by TCustomForm; kept here to be safe in destructors
    TWinControl* activeControl_ = nullptr;  // forms only: the control with the focus
};

// The form a control sits on, or null.
TCustomForm* GetParentForm(const TControl* control);

// A hint "short|long": the tool tip shows the short part, Application->OnHint
// gets the long one; a hint without '|' is both.
std::string GetShortHint(const std::string& hint);
// True when the caption has `key` after a single '&' (case-insensitive, Croatian letters too).
bool IsAccel(TChar key, const std::string& caption);
std::string GetLongHint(const std::string& hint);

// Builds a form's control in code, as a form file would make it: owned by
// `owner`, named, put on `parent` at its bounds.
template <class T>
T* MakeControl(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width,
               int height)
{
    T* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}
