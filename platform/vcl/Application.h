#pragma once
// The application and the screen: title, hints, idle work, message pumping,
// the display of errors, help, the main form; the forms that exist, the
// active one and the cursor.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/vcl/Forms.h"

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string Title;
    std::string HelpFile;
    TColor HintColor = clInfoBk;
    int HintPause = 500;       // ms before a hint shows
    int HintHidePause = 2500;  // ms a hint stays
    bool ShowHint = true;

    // The hint of the control under the mouse; setting it fires OnHint.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    TNotifyEvent OnHint;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;

    // The first form made by CreateForm; closing it ends Run.
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }

    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!mainForm_) mainForm_ = reference;
        reference->DoCreate();
    }

    // Starts the window system: forms shown after it have windows on the
    // display (Run calls it too). Without it, as in tests that make no
    // application, forms live in the model alone.
    void Initialize();
    // Runs what is waiting: window-system events, released forms, then OnIdle once.
    void ProcessMessages();
    // Shows the main form (unless shown already) and serves events until
    // Terminate or the main form closes.
    void Run();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // A test that runs a program again in the same process starts it afresh.
    void ClearTerminated() { terminated_ = false; }

    // Call inside a catch block: EAbort is silent; other errors go to
    // OnException or are shown in a message box (ShowException).
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& error);

    // A message box owned by the active form; the button pressed (IDOK ...).
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // Opens the help file on a context number (WinHelp HELP_CONTEXT).
    bool HelpContext(int context);
    // F1: the active control's help context, else its parents', else the form's.
    bool HelpForActiveControl();

    // Forms released (TCustomForm::Release) are destroyed by ProcessMessages,
    // by the outermost one only: an inner loop (a message box's) may run inside
    // the released form's own handler.
    void QueueRelease(TCustomForm* form);
    void ForgetForm(TCustomForm* form);

private:
    std::string hint_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::vector<TCustomForm*> released_;
    int processing_ = 0;  // ProcessMessages calls on the stack
};

class TScreen {
public:
    int Width() const;
    int Height() const;

    // Every form that exists, in the order made.
    int FormCount() const { return int(forms_.size()); }
    TCustomForm* Forms(int index) const;
    // The form that has the focus (the last one activated that still shows), or null.
    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;

    TCursor Cursor() const { return cursor_; }
    // crHourGlass shows the wait cursor over the whole application until crDefault.
    void SetCursor(TCursor cursor);

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void Activated(TCustomForm* form);
    void Hidden(TCustomForm* form);
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> activation_;  // showing forms, most recently active last
    TCursor cursor_ = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;
