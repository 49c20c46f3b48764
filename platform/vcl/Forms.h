#pragma once
// Forms: top-level windows, modal dialogs, MDI frames and their children,
// with the open / close life of the form and its events.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
                       mrAll = 8;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TButton;
class TMainMenu;
class TMenuItem;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Fires OnCreate once; TApplication::CreateForm and CreateForm<T> call it
    // after construction, and the first Show or ShowModal does when nobody has.
    void DoCreate();

    bool KeyPreview = false;
    TMainMenu* Menu = nullptr;
    // MDI frame: the menu item under which the window shows its children's captions.
    TMenuItem* WindowMenu = nullptr;
    // Runs the menu item with this shortcut: the form's menu, then (for an
    // MDI child) the frame's. Keys reach it before the dialog and the control.
    bool IsShortCut(WORD key, TShiftState shift);
    TFormBorderStyle BorderStyle = bsSizeable;
    unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition Position = poDesigned;

    TFormStyle FormStyle() const { return formStyle_; }
    // fsMDIChild puts the form into the main form's MDI client (the main
    // form must be an fsMDIForm) and shows it, as MDI children appear at once.
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    bool Active() const;
    bool Modal() const { return modal_; }

    void Show();
    void Hide();
    // Asks OnCloseQuery (an MDI frame asks its children first), then OnClose
    // for the action: caHide hides, caMinimize minimises, caFree releases,
    // caNone keeps the form as it is. A modal form is closed with mrCancel.
    void Close();
    bool CloseQuery();
    // Shows the form modally and returns its ModalResult. A test answers with
    // a ModalQuestion of kind "form", name = the form's Name, window = this
    // form (TCustomForm*): the script fills the form and clicks its buttons
    // or gives the result. A form that refuses to close is asked again.
    TModalResult ShowModal();
    // Destroys the form once the events being handled now are done.
    void Release();
    // The text of the question ShowModal asks a test (ModalQuestion::text):
    // question forms return what they ask; other forms nothing.
    virtual std::string ModalText() const { return {}; }

    // MDI frame: its children in the order they were opened.
    int MDIChildCount() const { return int(mdiChildren_.size()); }
    TCustomForm* MDIChildren(int index) const;
    TCustomForm* ActiveMDIChild() const;
    // The captions of the MDI children, as the frame's window list shows them.
    std::vector<std::string> WindowList() const;
    void Cascade();
    void Tile();
    void Next();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    // An MDI frame's Close gave up because this child refused to close.
    std::function<void(TCustomForm& child)> OnChildRefusedClose;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnResize;
    TNotifyEvent OnPaint;

    bool CanFocus() const override { return Visible() && Enabled(); }

    // The buttons Enter and Esc press (TButton::Default / Cancel).
    TButton* DefaultButton() const;
    TButton* CancelButton() const;

protected:
    bool IsForm() const override { return true; }
    void BoundsChanged() override;
    void VisibleChanged() override;
    DWORD WindowStyle() const override;
    // Tab, Enter, Esc and the arrows for the form's buttons; true when used.
    bool DialogKey(WORD key, TShiftState shift);
    // The accelerator: clicks the button, check box or radio button whose
    // caption underlines `key`, or focuses a label's FocusControl; true when used.
    bool DialogChar(TChar key);

private:
    friend class TWinControl;
    friend class TScreen;
    friend class TApplication;
    void Activate();
    void Deactivate();
    void FireDestroy();
    bool CloseModal();
    void DoShow();
    void DetachFromFrame();

    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TModalResult modalResult_ = mrNone;
    bool created_ = false;
    bool destroyFired_ = false;
    bool modal_ = false;
    bool shownOnce_ = false;
    bool exiting_ = false;                   // the active control's OnExit is running
    TCustomForm* frame_ = nullptr;           // MDI child: its frame
    std::vector<TCustomForm*> mdiChildren_;  // MDI frame: its children
    TCustomForm* refusingChild_ = nullptr;   // the child that refused the last close
    TCustomForm* activeMdiChild_ = nullptr;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// Makes a form and fires its OnCreate, as the application's CreateForm does.
template <class T>
T* CreateForm(TComponent* owner)
{
    T* form = new T(owner);
    form->DoCreate();
    return form;
}
