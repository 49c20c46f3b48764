// The buttons of message boxes on a Croatian desktop: the toolkit's standard
// buttons in its Croatian translation, with access keys where Windows gives
// them; the English texts a layer keeps for its own boxes; English where no
// translation is installed.

#include "platform/testing/RealInput.h"
#include "platform/win/MessageBoxTexts.h"
#include "platform/win/SystemTranslations.h"
#include "platform/win/tests/WinFixture.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

using Texts = std::vector<std::string>;

// The toolkit's Croatian translation in the application while it lives.
class CroatianDesktop {
public:
    CroatianDesktop() : translator_(LoadSystemTranslation(QLocale(QLocale::Croatian, QLocale::Croatia)))
    {
        // If the load failed nothing is installed and the buttons stay English; Loaded() lets a
        // test tell that apart from a wrong text.
        if (translator_) QCoreApplication::installTranslator(translator_.get());
    }
    ~CroatianDesktop()
    {
        // A destructor's body runs before its members are destroyed, so the application lets go of
        // the translator while it still exists.
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
    }
    bool Loaded() const { return translator_ != nullptr; }

private:
    std::unique_ptr<QTranslator> translator_;
};

// Texts are in button order, with "&" before the access key; "Odustani" and "Cancel" carry none.
struct TextsCase {
    UINT type;
    Texts croatian, english;
};

// The front English text names the row in a failure's trace. P goes to "Prekini" in the
// MB_ABORTRETRYIGNORE row, so "Pokušaj ponovo" falls to its second letter, o; beside "Odustani" P
// is free and it keeps it.
const std::vector<TextsCase> kCases = {
    {MB_OK, {"U redu"}, {"OK"}},
    {MB_OKCANCEL, {"U redu", "Odustani"}, {"OK", "Cancel"}},
    {MB_YESNO, {"&Da", "&Ne"}, {"&Yes", "&No"}},
    {MB_YESNOCANCEL, {"&Da", "&Ne", "Odustani"}, {"&Yes", "&No", "Cancel"}},
    // The translation has no access keys here: each takes the first letter still free.
    {MB_ABORTRETRYIGNORE, {"&Prekini", "P&okušaj ponovo", "&Zanemari"}, {"&Abort", "&Retry", "&Ignore"}},
    {MB_RETRYCANCEL, {"&Pokušaj ponovo", "Odustani"}, {"&Retry", "Cancel"}},
};

using MessageBoxButtons = WinTest;

TEST_F(MessageBoxButtons, TheButtonsAreTheToolkitsStandardOnesInTheDesktopsLanguage)
{
    for (const TextsCase& c : kCases) {
        SCOPED_TRACE(c.english.front());
        EXPECT_EQ(MessageBoxButtonTexts(c.type, MessageBoxTexts::Desktop), c.english) << "no translation installed";
        // Built after the first expectation and destroyed at the end of each pass, so every row
        // starts again without a translation.
        CroatianDesktop croatian;
        ASSERT_TRUE(croatian.Loaded()) << "the toolkit's Croatian translation comes with the build's packages";
        EXPECT_EQ(MessageBoxButtonTexts(c.type, MessageBoxTexts::Desktop), c.croatian);
        // Asked while the translation is still installed, so English here is the layer's choice
        // and not the fallback tested above.
        EXPECT_EQ(MessageBoxButtonTexts(c.type, MessageBoxTexts::English), c.english);
    }
}

TEST_F(MessageBoxButtons, TheQuestionNamesTheButtonsAsTheyReadAndTheIdsStay)
{
    CroatianDesktop croatian;
    DialogScript script;
    script.ExpectMessage("Spremiti?").Do([](const ModalQuestion& q) {
        // The question carries the words without "&": "&Da" arrives as "Da".
        EXPECT_EQ(q.buttons, (Texts{"Da", "Ne", "Odustani"}));
        return ModalAnswer{.result = IDNO};
    });
    EXPECT_EQ(MessageBox(nullptr, "Spremiti?", "Pitanje", MB_YESNOCANCEL), IDNO);
    script.ExpectMessage("Spremiti?").Do([](const ModalQuestion& q) {
        EXPECT_EQ(q.buttons, (Texts{"Yes", "No"}));
        return ModalAnswer{.result = IDYES};
    });
    EXPECT_EQ(MessageBoxWithTexts(nullptr, "Spremiti?", "Pitanje", MB_YESNO, MessageBoxTexts::English), IDYES);
}

class CroatianBoxByHand : public RealInputTest {};

TEST_F(CroatianBoxByHand, APersonClicksAndTypesTheCroatianButtons)
{
    CroatianDesktop croatian;
    realinput::When("Pitanje", [] { realinput::Click("Ne"); });
    EXPECT_EQ(MessageBox(nullptr, "Dalje?", "Pitanje", MB_YESNO), IDNO);
    // MB_DEFBUTTON2 makes "Ne" the default, so IDYES can only come from the access key D.
    realinput::When("Pitanje", [] { realinput::Key("D"); });
    EXPECT_EQ(MessageBox(nullptr, "Dalje?", "Pitanje", MB_YESNO | MB_DEFBUTTON2), IDYES);
    // O is the key "P&okušaj ponovo" was left with, hence IDRETRY.
    realinput::When("Pitanje", [] { realinput::Key("Alt+O"); });
    EXPECT_EQ(MessageBox(nullptr, "Dalje?", "Pitanje", MB_ABORTRETRYIGNORE), IDRETRY);
    realinput::When("Pitanje", [] { realinput::Key("Escape"); });
    EXPECT_EQ(MessageBox(nullptr, "Dalje?", "Pitanje", MB_YESNOCANCEL), IDCANCEL);
    // The second of OK and Cancel is the default, so Return answers IDCANCEL here.
    realinput::When("Pitanje", [] { realinput::Key("Return"); });
    EXPECT_EQ(MessageBox(nullptr, "Dalje?", "Pitanje", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

}  // namespace
