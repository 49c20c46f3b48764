// Message boxes: the answerer first, else a Qt message box.

#include "platform/win/MessageBoxTexts.h"
#include "platform/win/WinCore.h"

#include "platform/base/ModalHook.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

// The title bar's icon and its minimise, maximise and close buttons.
constexpr int kTitleBarButtonsWidth = 120;

struct ButtonSpec {
    int id;
    const char* text;  // the toolkit's standard text, the source of its translation
    bool accessKey;    // Windows gives the button one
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
        if (!escapable && e->key() == Qt::Key_Escape) return;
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
    const ButtonSpec ok{IDOK, "OK", false, QMessageBox::AcceptRole};
    const ButtonSpec cancel{IDCANCEL, "Cancel", false, QMessageBox::RejectRole};
    const ButtonSpec yes{IDYES, "&Yes", true, QMessageBox::YesRole};
    const ButtonSpec no{IDNO, "&No", true, QMessageBox::NoRole};
    const ButtonSpec retry{IDRETRY, "Retry", true, QMessageBox::AcceptRole};
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "Abort", true, QMessageBox::RejectRole},
                    retry,
                    {IDIGNORE, "Ignore", true, QMessageBox::AcceptRole}};
        case MB_YESNOCANCEL: return {yes, no, cancel};
        case MB_YESNO: return {yes, no};
        case MB_RETRYCANCEL: return {retry, cancel};
        default: return {ok};
    }
}

// The letter after a single '&', or none.
QChar AccessKey(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&') continue;
        if (text[at + 1] != u'&') return text[at + 1].toLower();
        ++at;
    }
    return {};
}

// The toolkit's standard texts (in the installed translation's language, or
// English), each button that Windows gives an access key keeping one.
std::vector<QString> Captions(const std::vector<ButtonSpec>& buttons, MessageBoxTexts texts)
{
    std::vector<QString> captions;
    QString taken;
    for (const ButtonSpec& b : buttons) {
        captions.push_back(texts == MessageBoxTexts::Desktop ? QCoreApplication::translate("QPlatformTheme", b.text)
                                                             : QString::fromLatin1(b.text));
        if (const QChar key = AccessKey(captions.back()); !key.isNull()) taken += key;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QString& caption = captions[i];
        if (!buttons[i].accessKey || !AccessKey(caption).isNull()) continue;
        for (qsizetype at = 0; at < caption.size(); ++at) {
            if (caption[at].isLetter() && !taken.contains(caption[at].toLower())) {
                taken += caption[at].toLower();
                caption.insert(at, u'&');
                break;
            }
        }
    }
    return captions;
}

}  // namespace

using namespace win;

std::vector<std::string> MessageBoxButtonTexts(UINT type, MessageBoxTexts texts)
{
    std::vector<std::string> out;
    for (const QString& caption : Captions(ButtonsOf(type), texts)) out.push_back(FromQt(caption));
    return out;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBoxWithTexts(owner, text, caption, type, MessageBoxTexts::Desktop);
}

int MessageBoxWithTexts(HWND owner, LPCSTR text, LPCSTR caption, UINT type, MessageBoxTexts texts)
{
    const auto buttons = ButtonsOf(type);
    const std::vector<std::string> captions = MessageBoxButtonTexts(type, texts);
    const std::size_t defIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    ModalQuestion question;
    question.kind = "message";
    question.title = caption ? caption : "Error";
    question.text = text ? text : "";
    for (const std::string& c : captions) question.buttons.push_back(FromQt(WithoutMnemonic(c)));
    question.window = owner;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        const bool hasCancel =
            std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
        if (answer->cancelled) return hasCancel ? IDCANCEL : (buttons.size() == 1 ? IDOK : buttons[defIndex].id);
        if (answer->result) return *answer->result;
        return buttons[defIndex].id;
    }
    EnsureApplication();
    const bool hasCancel =
        std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
    if (IsHeadless()) {
        // Nobody can answer on the offscreen platform: say so, and take the way out.
        std::fprintf(stderr, "MessageBox without an answer: %s: %s\n", question.title.c_str(), question.text.c_str());
        return hasCancel ? IDCANCEL : buttons[defIndex].id;
    }
    Window* ownerWindow = Live(owner);
    while (ownerWindow && ownerWindow->IsChild()) ownerWindow = Live(ownerWindow->parent);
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
    for (std::size_t i = 0; i < buttons.size(); ++i)
        made.emplace_back(box.addButton(ToQt(captions[i]), buttons[i].role), buttons[i].id);
    box.setDefaultButton(made[defIndex].first);
    for (const auto& [button, id] : made) {
        if (id == IDCANCEL || made.size() == 1) box.setEscapeButton(button);
    }
    box.escapable = hasCancel || made.size() == 1;
    // Windows makes a box wide enough for its whole caption: the title in the
    // bold face, with room for the title bar's buttons beside it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        const int captionWidth = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(),
                      0,
                      1,
                      grid->columnCount());
    }
    HWND wasActive = GetActiveWindow();
    const bool ownerEnabled = ownerWindow && IsWindowEnabled(ownerWindow);
    if (ownerEnabled) EnableWindow(ownerWindow, FALSE);
    {
        QueueServedInModalLoop served;
        box.exec();
    }
    if (ownerEnabled && Live(ownerWindow)) EnableWindow(ownerWindow, TRUE);
    // The keyboard goes back where it was (a dialog of the owner's that is
    // still up), else to the owner.
    if (Live(wasActive) && IsWindowEnabled(wasActive))
        SetActiveWindow(wasActive);
    else if (Live(ownerWindow))
        SetActiveWindow(ownerWindow);
    for (const auto& [button, id] : made) {
        if (box.clickedButton() == button) return id;
    }
    return hasCancel ? IDCANCEL : buttons[defIndex].id;
}
