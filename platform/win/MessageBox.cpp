// Message boxes: the answerer first, else a Qt message box.

#include "platform/win/WinCore.h"

#include "platform/base/ModalHook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

struct ButtonSpec {
    int id;
    const char* caption;  // with the access key Windows gives the button
    QMessageBox::ButtonRole role;
};

// The box a person answers: its buttons by click, Return (the default
// button), their access keys with or without Alt; Esc and the close box only
// where the box has an answer for them (Cancel, or the OK of an OK box).
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool escapable = true;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!escapable && e->key() == Qt::Key_Escape)
            return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!escapable) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort", QMessageBox::RejectRole},
                {IDRETRY, "&Retry", QMessageBox::AcceptRole},
                {IDIGNORE, "&Ignore", QMessageBox::AcceptRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes", QMessageBox::YesRole},
                {IDNO, "&No", QMessageBox::NoRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_YESNO: return {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry", QMessageBox::AcceptRole}, {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    default: return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

}  // namespace

using namespace win;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const auto buttons = ButtonsOf(type);
    const std::size_t defIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    ModalQuestion question;
    question.kind = "message";
    question.title = caption ? caption : "Error";
    question.text = text ? text : "";
    for (const auto& b : buttons)
        question.buttons.push_back(FromQt(WithoutMnemonic(b.caption)));
    question.window = owner;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
        if (answer->cancelled)
            return hasCancel ? IDCANCEL : (buttons.size() == 1 ? IDOK : buttons[defIndex].id);
        if (answer->result)
            return *answer->result;
        return buttons[defIndex].id;
    }
    EnsureApplication();
    const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
    if (IsHeadless()) {
        // Nobody can answer on the offscreen platform: say so, and take the way out.
        std::fprintf(stderr, "MessageBox without an answer: %s: %s\n", question.title.c_str(), question.text.c_str());
        return hasCancel ? IDCANCEL : buttons[defIndex].id;
    }
    Window* ownerWindow = Live(owner);
    while (ownerWindow && ownerWindow->IsChild())
        ownerWindow = Live(ownerWindow->parent);
    AnswerBox box(ownerWindow ? ownerWindow->frame.data() : nullptr);
    box.setWindowTitle(ToQt(question.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(question.text));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<std::pair<QPushButton*, int>> made;
    for (const auto& b : buttons)
        made.emplace_back(box.addButton(QString::fromLatin1(b.caption), b.role), b.id);
    box.setDefaultButton(made[defIndex].first);
    for (const auto& [button, id] : made) {
        if (id == IDCANCEL || made.size() == 1)
            box.setEscapeButton(button);
    }
    box.escapable = hasCancel || made.size() == 1;
    HWND wasActive = GetActiveWindow();
    const bool ownerEnabled = ownerWindow && IsWindowEnabled(ownerWindow);
    if (ownerEnabled)
        EnableWindow(ownerWindow, FALSE);
    box.exec();
    if (ownerEnabled && Live(ownerWindow))
        EnableWindow(ownerWindow, TRUE);
    // The keyboard goes back where it was (a dialog of the owner's that is
    // still up), else to the owner.
    if (Live(wasActive) && IsWindowEnabled(wasActive))
        SetActiveWindow(wasActive);
    else if (Live(ownerWindow))
        SetActiveWindow(ownerWindow);
    for (const auto& [button, id] : made) {
        if (box.clickedButton() == button)
            return id;
    }
    return hasCancel ? IDCANCEL : buttons[defIndex].id;
}
