// Tests of the application and the screen: title, hints, idle work, message pumping, the display of
// errors, help, the main form; the forms that exist, the active one and the cursor.
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/SystemTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// Checks how the global Application object shows errors, messages and hints, and when it destroys
// released forms. No one is there to click a box, so a DialogScript is given the expected boxes
// and their answers before the code that opens them, and afterwards tells what was shown. The
// title is set before each test because message boxes carry it. Application outlives a test, so a
// handler that captures a test's locals is taken off again before they go.
class ApplicationTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        Application->Title = "Knjigovodstvo";
    }
};

TEST_F(ApplicationTest, HandleExceptionIgnoresTheSilentAbort)
{
    DialogScript script;  // any message box would fail the test
    try {
        Abort();
    } catch (...) {
        // The exception isn't passed in, so the call must stand inside the catch block, where it
        // is still the current one.
        Application->HandleException(nullptr);
    }
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(ApplicationTest, HandleExceptionShowsOtherErrorsWithAFullStop)
{
    DialogScript script;
    // The text is thrown without a full stop and shown with one. The second error already ends in
    // one and gets no other; it is also a plain standard exception, not one of the library's.
    script.Expect({.kind = "message", .titleContains = "Knjigovodstvo", .textContains = "Konto ne postoji."}).Answer(1);
    script.ExpectMessage("Već zaključeno.").Answer(1);
    try {
        throw Exception("Konto ne postoji");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    try {
        throw std::runtime_error("Već zaključeno.");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].text, "Konto ne postoji.");
    EXPECT_EQ(script.Asked()[1].text, "Već zaključeno.");
}

TEST_F(ApplicationTest, OnExceptionTakesOverTheDisplay)
{
    std::string seen;
    // The handler gets the text as it was thrown, without an added full stop.
    Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
    try {
        throw EConvertError("'x' nije broj");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    Application->OnException = nullptr;
    EXPECT_EQ(seen, "'x' nije broj");
}

TEST_F(ApplicationTest, MessageDialogsAreAnsweredByTheScript)
{
    DialogScript script;
    script.Expect({.kind = "message", .titleContains = "Confirm", .textContains = "Brisati?"}).Answer(mrYes);
    script.Expect({.kind = "message", .textContains = "Spremljeno"}).Answer(1);
    // Dismissing a box comes back to the caller as mrCancel.
    script.Expect({.kind = "message", .textContains = "Prekinuti?"}).Cancel();
    EXPECT_EQ(MessageDlg("Brisati?", mtConfirmation, mbYes | mbNo, 0), mrYes);
    ShowMessage("Spremljeno");
    EXPECT_EQ(MessageDlg("Prekinuti?", mtWarning, mbYesNoCancel, 0), mrCancel);
    // ShowMessage has no title of its own and takes the application's, unlike the confirmation
    // above.
    EXPECT_EQ(script.Asked()[1].title, "Knjigovodstvo");
}

TEST_F(ApplicationTest, TheFormLayersBoxesSpeakTheDesktopsLanguage)
{
    const std::unique_ptr<QTranslator> croatian = LoadSystemTranslation(QLocale(QLocale::Croatian, QLocale::Croatia));
    ASSERT_NE(croatian, nullptr);
    QCoreApplication::installTranslator(croatian.get());
    DialogScript script;
    script.ExpectMessage("Brisati?").Answer(mrNo);
    script.ExpectMessage("Spremljeno").Answer(1);
    EXPECT_EQ(MessageDlg("Brisati?", mtConfirmation, mbYes | mbNo | mbCancel, 0), mrNo);
    ShowMessage("Spremljeno");
    // The translator must come off before its owner destroys it. The box after this shows that
    // button captions are looked up anew when a box opens, not kept from the first.
    QCoreApplication::removeTranslator(croatian.get());
    script.ExpectMessage("Obrisano").Answer(1);
    ShowMessage("Obrisano");
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[0].buttons, (std::vector<std::string>{"Da", "Ne", "Odustani"}));
    EXPECT_EQ(script.Asked()[1].buttons, (std::vector<std::string>{"U redu"}));
    EXPECT_EQ(script.Asked()[2].buttons, (std::vector<std::string>{"OK"})) << "an English desktop";
}

TEST_F(ApplicationTest, HintsAndReleasedFormsAreServed)
{
    int hints = 0;
    // The hint may be left from earlier, so a known one is set before counting starts.
    Application->SetHint("");
    Application->OnHint = [&](TObject*) { ++hints; };
    Application->SetHint("Unos naloga");
    // Setting the same hint again raises no event, hence a count of 1.
    Application->SetHint("Unos naloga");
    Application->OnHint = nullptr;
    EXPECT_EQ(hints, 1);

    auto* form = new TForm(Application);
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    // Release only asks for the destruction, which happens when messages are next processed. Code
    // still running in the form can thus finish first.
    form->Release();
    form->Release();  // twice is still one destruction
    EXPECT_FALSE(destroyed);
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Application->FindComponent("x"), nullptr);
}

}  // namespace
