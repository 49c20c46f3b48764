// Forms: top-level windows, modal dialogs, MDI frames and their children, with the open / close
// life of the form and its events.
#include "platform/vcl/Forms.h"
#include "platform/vcl/ProgramHooks.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Errors.h"
#include "platform/base/ModalHook.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Views.h"
#include "platform/win/Windows.h"

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    isForm_ = true;
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    FireDestroy();
    activeControl_ = nullptr;
    DetachFromFrame();
    for (TCustomForm* child : mdiChildren_) child->frame_ = nullptr;
    mdiChildren_.clear();
    Application->ForgetForm(this);
    Screen->RemoveForm(this);
}

void TCustomForm::DoCreate()
{
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TCustomForm::FireDestroy()
{
    if (destroyFired_) return;
    destroyFired_ = true;
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::SetFormStyle(TFormStyle style)
{
    if (style == formStyle_) return;
    if (style == fsMDIChild) {
        TCustomForm* frame = Application->MainForm();
        if (!frame || frame == this || frame->formStyle_ != fsMDIForm)
            throw Exception("Cannot create form. No MDI forms are currently active");
        formStyle_ = style;
        frame_ = frame;
        frame->mdiChildren_.push_back(this);
        Show();
        return;
    }
    DetachFromFrame();
    formStyle_ = style;
}

void TCustomForm::DetachFromFrame()
{
    if (!frame_) return;
    auto& list = frame_->mdiChildren_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (frame_->activeMdiChild_ == this) frame_->activeMdiChild_ = nullptr;
    frame_ = nullptr;
}

void TCustomForm::SetWindowState(TWindowState state)
{
    if (state == windowState_) return;
    windowState_ = state;
    if (OnResize) OnResize(this);
}

void TCustomForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == activeControl_) return;
    if (control && (GetParentForm(control) != this || control == this || !control->CanFocus()))
        throw Exception("Cannot focus a disabled or invisible window");
    TWinControl* old = activeControl_;
    if (old && !exiting_) {
        // The control being left goes first: an error from its OnExit (an
        // incomplete masked field) keeps the focus where it is, and an OnExit
        // that moves the focus itself has the last word.
        exiting_ = true;
        try {
            old->DoExit();
        } catch (...) {
            exiting_ = false;
            throw;
        }
        exiting_ = false;
        if (activeControl_ != old) return;
    }
    activeControl_ = control;
    if (control) control->DoEnter();
}

bool TCustomForm::Active() const
{
    return Screen->ActiveForm() == this;
}

void TCustomForm::BoundsChanged()
{
    if (OnResize) OnResize(this);
}

void TCustomForm::VisibleChanged()
{
    if (Visible()) {
        if (OnShow) OnShow(this);
        vcl::views::FormVisibilityChanged(*this);
        return;
    }
    if (OnHide) OnHide(this);
    const bool wasActive = Screen->ActiveForm() == this;
    Screen->Hidden(this);
    // The MDI child that was active before this one is active again, as
    // a person sees it: it hears its activation.
    TCustomForm* next = Screen->ActiveForm();
    if (wasActive && frame_ && next && next != this && next->frame_ == frame_ && next->Visible()) {
        frame_->activeMdiChild_ = next;
        if (next->OnActivate) next->OnActivate(next);
    }
    vcl::views::FormVisibilityChanged(*this);
    if (Tag > 0 && ProgramHooks().HiddenFormsReleaseWindows) {
        DestroyHandle();
        vcl::views::ReleaseWindows(*this);
    }
    // As on Windows, the window under the active one that went takes the
    // keyboard (a modal form's closing gives it back itself).
    if (wasActive && !modal_ && next && next != this) vcl::views::ActivateWindowOf(*next);
}

DWORD TCustomForm::WindowStyle() const
{
    switch (BorderStyle) {
        case bsNone: return WS_POPUP;
        case bsDialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
        case bsSingle:
        case bsToolWindow: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        default: return WS_OVERLAPPEDWINDOW;
    }
}

void TCustomForm::Show()
{
    DoCreate();
    if (!shownOnce_) {
        shownOnce_ = true;
        if (Position == poScreenCenter || Position == poDesktopCenter)
            SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    }
    SetVisible(true);
    Activate();
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::Activate()
{
    if (!Visible()) return;
    TCustomForm* previous = Screen->ActiveForm();
    if (previous == this) return;
    if (previous) previous->Deactivate();
    Screen->Activated(this);
    if (frame_) frame_->activeMdiChild_ = this;
    if (OnActivate) OnActivate(this);
    if (!activeControl_) {
        if (TWinControl* first = FindNextControl(nullptr, true, true)) SetActiveControl(first);
    }
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

bool TCustomForm::CloseQuery()
{
    refusingChild_ = nullptr;
    if (formStyle_ == fsMDIForm) {
        const std::vector<TCustomForm*> children = mdiChildren_;
        for (TCustomForm* child : children)
            if (!child->CloseQuery()) {
                refusingChild_ = child;
                return false;
            }
    }
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    if (modal_) {
        modalResult_ = mrCancel;  // the modal loop closes the form
        return;
    }
    if (!CloseQuery()) {
        if (refusingChild_ && OnChildRefusedClose) OnChildRefusedClose(*refusingChild_);
        refusingChild_ = nullptr;
        return;
    }
    TCloseAction action = caHide;
    if (formStyle_ == fsMDIChild) action = (BorderIcons & biMinimize) ? caMinimize : caNone;
    // The program's forms may have the action carried out before their handler.
    const bool actionFirst = ProgramHooks().CloseActionFirst && (Tag & 0xFF) != 0;
    if (OnClose && !actionFirst) OnClose(this, action);
    switch (action) {
        case caNone: break;
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree:
            Hide();
            Release();
            break;
    }
    if (OnClose && actionFirst) {
        TCloseAction ignored = action;
        OnClose(this, ignored);
    }
    if (action == caNone) return;
    if (Application->MainForm() == this && (action == caHide || action == caFree)) Application->Terminate();
}

bool TCustomForm::CloseModal()
{
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        if (OnClose) OnClose(this, action);
    }
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == caFree) Release();
    return true;
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
    const TCursor savedCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    TCustomForm* opener = Screen->ActiveForm();
    modalResult_ = mrNone;
    modal_ = true;
    Show();
    for (;;) {
        ModalQuestion question{
            .kind = "form", .name = Name(), .title = Caption(), .text = ModalText(), .buttons = {}, .window = this};
        std::optional<ModalAnswer> answer = AnswerModally(question);
        bool giveUp = false;
        if (!answer && vcl::views::CanRunModal(*this)) {
            // A person answers in the form's window: serve events until a
            // button or Close sets the result, then ask the form to close.
            vcl::views::RunModal(*this);
            if (modalResult_ == mrNone)  // the application is ending
                modalResult_ = mrCancel;
            giveUp = Application->Terminated();
        } else if (!answer) {
            // No script and no loop of a person's window here: nothing could
            // ever close the form, so say so and take the way out.
            std::fprintf(stderr, "Modal form without an answer: %s\n", Name().c_str());
            modalResult_ = mrCancel;
            giveUp = true;
        } else if (modalResult_ == mrNone) {
            modalResult_ = answer->cancelled ? mrCancel : answer->result.value_or(mrCancel);
            giveUp = answer->cancelled;
        }
        if (CloseModal()) break;
        if (giveUp) {  // refused, but nobody is left to change the form's mind
            modalResult_ = mrCancel;
            break;
        }
    }
    modal_ = false;
    Hide();
    Screen->SetCursor(savedCursor);
    // The form it was opened over takes the keyboard back, as a message box's owner does.
    for (int i = 0; opener && opener != this && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == opener) {
            vcl::views::ActivateWindowOf(*opener);
            break;
        }
    return modalResult_;
}

void TCustomForm::Release()
{
    Application->QueueRelease(this);
}

TCustomForm* TCustomForm::MDIChildren(int index) const
{
    if (index < 0 || index >= MDIChildCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return mdiChildren_[std::size_t(index)];
}

TCustomForm* TCustomForm::ActiveMDIChild() const
{
    if (activeMdiChild_ && activeMdiChild_->Visible()) return activeMdiChild_;
    for (auto it = mdiChildren_.rbegin(); it != mdiChildren_.rend(); ++it)
        if ((*it)->Visible()) return *it;
    return nullptr;
}

std::vector<std::string> TCustomForm::WindowList() const
{
    std::vector<std::string> list;
    for (const TCustomForm* child : mdiChildren_)
        if (child->Visible()) list.push_back(child->Caption());
    return list;
}

namespace {
// The part of an MDI frame the children live in: what its aligned bars leave.
void MdiClientSize(const TCustomForm& frame, int& width, int& height)
{
    width = frame.ClientWidth();
    height = frame.ClientHeight();
    for (int i = 0; i < frame.ControlCount(); ++i) {
        const TControl* c = frame.Controls(i);
        if (!c->Visible()) continue;
        if (c->Align == alTop || c->Align == alBottom)
            height -= c->Height();
        else if (c->Align == alLeft || c->Align == alRight)
            width -= c->Width();
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
}
}  // namespace

void TCustomForm::Cascade()
{
    int areaWidth = 0, areaHeight = 0;
    MdiClientSize(*this, areaWidth, areaHeight);
    int offset = 0;
    for (TCustomForm* child : mdiChildren_) {
        if (!child->Visible() || child->windowState_ == wsMinimized) continue;
        child->SetWindowState(wsNormal);
        child->SetBounds(offset, offset, areaWidth * 3 / 4, areaHeight * 3 / 4);
        offset += 24;
    }
}

void TCustomForm::Tile()
{
    std::vector<TCustomForm*> shown;
    for (TCustomForm* child : mdiChildren_)
        if (child->Visible() && child->windowState_ != wsMinimized) shown.push_back(child);
    if (shown.empty()) return;
    // Side by side rows: as many columns as the square root, the rest in rows.
    int columns = 1;
    while (columns * columns < int(shown.size())) ++columns;
    const int rows = (int(shown.size()) + columns - 1) / columns;
    int areaWidth = 0, areaHeight = 0;
    MdiClientSize(*this, areaWidth, areaHeight);
    const int w = areaWidth / columns, h = areaHeight / rows;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetWindowState(wsNormal);
        shown[i]->SetBounds(int(i) % columns * w, int(i) / columns * h, w, h);
    }
}

void TCustomForm::Next()
{
    std::vector<TCustomForm*> shown;
    for (TCustomForm* child : mdiChildren_)
        if (child->Visible()) shown.push_back(child);
    if (shown.size() < 2) return;
    auto it = std::find(shown.begin(), shown.end(), ActiveMDIChild());
    const std::size_t next = it == shown.end() ? 0 : std::size_t(it - shown.begin() + 1) % shown.size();
    shown[next]->Activate();
}

namespace {
TButton* FindButton(const TWinControl* parent, bool wantDefault)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (auto* button = dynamic_cast<TButton*>(c)) {
            if ((wantDefault ? button->Default : button->Cancel) && button->CanFocus()) return button;
        } else if (c->IsWindowed() && c->Visible() && c->Enabled()) {
            if (TButton* inner = FindButton(static_cast<TWinControl*>(c), wantDefault)) return inner;
        }
    }
    return nullptr;
}
}  // namespace

TButton* TCustomForm::DefaultButton() const
{
    return FindButton(this, true);
}

TButton* TCustomForm::CancelButton() const
{
    return FindButton(this, false);
}

bool TCustomForm::DialogKey(WORD key, TShiftState shift)
{
    switch (key) {
        case VK_TAB:
            if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
            SelectNext(activeControl_, !shift.Contains(ssShift), true);
            return true;
        case VK_RETURN: {
            // Only a plain Enter presses a button: Ctrl+Enter reaches the control
            // (a code or date field opens its picker with it).
            if (shift != TShiftState()) return false;
            TButton* button = dynamic_cast<TButton*>(activeControl_);
            if (!button) button = DefaultButton();
            if (!button) return false;
            button->Click();
            return true;
        }
        case VK_ESCAPE:
            if (TButton* button = CancelButton()) {
                button->Click();
                return true;
            }
            return false;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (activeControl_ && activeControl_->Parent()) {
                activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
                return true;
            }
            return false;
        default: return false;
    }
}

namespace {
// A tab whose caption underlines the key is chosen as a click on it would
// (OnChanging may refuse); the key is used either way.
bool TabAccelIn(TPageControl* pages, TChar key)
{
    for (int i = 0; i < pages->PageCount(); ++i) {
        TTabSheet* page = pages->Pages(i);
        if (page->TabVisible && IsAccel(key, page->Caption())) {
            pages->SelectPage(page);
            return true;
        }
    }
    return false;
}

bool DialogCharIn(TWinControl* parent, TChar key)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* label = dynamic_cast<TLabel*>(c)) {
            if (label->FocusControl && IsAccel(key, label->Caption()) && label->FocusControl->CanFocus()) {
                label->FocusControl->SetFocus();
                return true;
            }
        } else if (dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) || dynamic_cast<TRadioButton*>(c)) {
            if (IsAccel(key, c->Caption())) {
                auto* control = static_cast<TWinControl*>(c);
                // A button is pressed where it is; check and radio boxes take the focus first.
                if (!dynamic_cast<TButton*>(c) && control->CanFocus()) control->SetFocus();
                control->Click();
                return true;
            }
        } else if (dynamic_cast<TSpeedButton*>(c)) {
            if (IsAccel(key, c->Caption())) {
                c->Click();
                return true;
            }
        } else if (auto* pages = dynamic_cast<TPageControl*>(c); pages && TabAccelIn(pages, key)) {
            return true;
        } else if (c->IsWindowed() && DialogCharIn(static_cast<TWinControl*>(c), key)) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool TCustomForm::DialogChar(TChar key)
{
    return DialogCharIn(this, key);
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift)
{
    if (Menu && Menu->IsShortCut(key, shift)) return true;
    if (!frame_) return false;
    if (frame_->IsShortCut(key, shift)) return true;
    // The keys of the MDI client: Ctrl+F4 closes the child, Ctrl+F6 goes to the next.
    if (shift == TShiftState(ssCtrl) && key == VK_F4) {
        Close();
        return true;
    }
    if (key == VK_F6 && shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        frame_->Next();
        return true;
    }
    return false;
}
