// The application and the screen: title, hints, idle work, message pumping, the display of errors,
// help, the main form; the forms that exist, the active one and the cursor.
#include "platform/vcl/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

#include "platform/db/Store.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsQt.h"
#include "platform/win/Windows.h"

// Made once and never destroyed: forms still alive at exit must not be torn
// down after the window system has gone.
TApplication* Application = new TApplication;
TScreen* Screen = new TScreen;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::SetHint(const std::string& hint)
{
    if (hint == hint_) return;
    hint_ = hint;
    if (OnHint) OnHint(this);
}

void TApplication::Initialize()
{
    // platform/win makes the Qt application on first use (offscreen without a display).
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

namespace {
// Reads of the table layer that shared a snapshot end whenever the program
// waits for events (in its own loop, a dialog's or a message box's).
void ReleaseReadsBeforeWaiting()
{
    static bool connected = false;
    if (connected || !QCoreApplication::instance()) return;
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance()) {
        QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, [] { ReleaseHeldReads(); });
        connected = true;
    }
}
}  // namespace

void TApplication::ProcessMessages()
{
    ReleaseReadsBeforeWaiting();
    ++processing_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{processing_};
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    // Released forms go now that no event of theirs is running.
    while (processing_ == 1 && !released_.empty()) {
        TCustomForm* form = released_.front();
        released_.erase(released_.begin());
        delete form;
    }
    vcl::views::RefreshAll();
}

void TApplication::Run()
{
    Initialize();
    // As setting Visible: a main form already shown keeps its place behind
    // the windows shown over it (the login).
    if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
    while (!terminated_) {
        ProcessMessages();
        if (terminated_ || !mainForm_ || !mainForm_->Visible()) break;
        bool done = true;
        if (OnIdle) OnIdle(this, done);
        if (done && !terminated_) WaitMessage();
    }
}

void TApplication::HandleException(TObject* Sender)
{
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const EAbort&) {
        // The silent abort: the user already knows, nothing is shown.
    } catch (const std::exception& error) {
        if (OnException)
            OnException(Sender, error);
        else
            ShowException(error);
    }
}

void TApplication::ShowException(const std::exception& error)
{
    std::string text = error.what();
    // A sentence ends with a full stop, as the message box shows it.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, Title, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    TCustomForm* active = Screen->ActiveForm();
    const int answer = ::MessageBox(nullptr, text.c_str(), caption.c_str(), flags);
    // The form the box was asked over takes the keyboard back.
    for (int i = 0; active && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == active) {
            vcl::views::ActivateWindowOf(*active);
            break;
        }
    return answer;
}

bool TApplication::HelpContext(int context)
{
    if (HelpFile.empty()) return false;
    return WinHelp(nullptr, HelpFile.c_str(), HELP_CONTEXT, ULONG_PTR(context)) != FALSE;
}

bool TApplication::HelpForActiveControl()
{
    TCustomForm* form = Screen->ActiveForm();
    if (!form) return false;
    for (TControl* c = form->ActiveControl(); c; c = c->Parent())
        if (c->HelpContext != 0) return HelpContext(c->HelpContext);
    return false;
}

void TApplication::QueueRelease(TCustomForm* form)
{
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
}

void TApplication::ForgetForm(TCustomForm* form)
{
    released_.erase(std::remove(released_.begin(), released_.end(), form), released_.end());
    if (mainForm_ == form) mainForm_ = nullptr;
}

// ---- TScreen ----

int TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

TCustomForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return forms_[std::size_t(index)];
}

TCustomForm* TScreen::ActiveForm() const
{
    return activation_.empty() ? nullptr : activation_.back();
}

TWinControl* TScreen::ActiveControl() const
{
    TCustomForm* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_) return;
    const bool wasOverridden = cursor_ != crDefault;
    cursor_ = cursor;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (wasOverridden) QGuiApplication::restoreOverrideCursor();
    if (cursor == crDefault) return;
    const Qt::CursorShape shape = vcl::views::CursorShapeOf(cursor);
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void TScreen::AddForm(TCustomForm* form)
{
    forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
}

void TScreen::Activated(TCustomForm* form)
{
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
    activation_.push_back(form);
}

void TScreen::Hidden(TCustomForm* form)
{
    activation_.erase(std::remove(activation_.begin(), activation_.end(), form), activation_.end());
}
