// The question dialog, the code notices and the printer-ready request
// answered as a person answers them: real clicks and keys on their windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "brissa/components/CodeNotices.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/PrinterReady.h"
#include "platform/testing/RealInput.h"

namespace brissa {

namespace {

// Answers modal dialogs through real clicks and keystrokes and checks what their callers get back.
// Each test first registers an action for a window title with realinput::When, then makes the call
// that shows the window. The call returns only once the action has closed the window, so the
// action has to be registered beforehand. The loops repeat this for each way of answering and name
// the current way in the trace.
class DialogsByHand : public RealInputTest {};

struct Answer {
    const char* how;
    std::function<void()> act;
    bool yes;
};

TEST_F(DialogsByHand, TheQuestionTakesClicksReturnEscapeAndItsLetters)
{
    const Answer answers[] = {
        {"a click on Da", [] { realinput::Click("Da"); }, true},
        {"a click on Ne", [] { realinput::Click("Ne"); }, false},
        {"Return on Da, which has the focus", [] { realinput::Key("Return"); }, true},
        {"Escape", [] { realinput::Key("Escape"); }, false},
        {"Alt+N", [] { realinput::Key("Alt+N"); }, false},
        {"the letter n", [] { realinput::Key("n"); }, false},
        {"Tab to Ne, then Space", [] { realinput::Key("Tab Space"); }, false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.how);
        realinput::When("Pitanje", a.act);
        EXPECT_EQ(PitajDaNe("Brisanje stavke?"), a.yes);
        // The window must be gone before the next round waits for the same title.
        EXPECT_FALSE(realinput::WindowShown("Pitanje"));
    }
}

TEST_F(DialogsByHand, TheNoticeClosesByClickReturnAndEscape)
{
    for (const char* how : {"click", "Return", "Escape"}) {
        SCOPED_TRACE(how);
        // One action serves all three ways: "click" presses the button, and the other two strings
        // are themselves the key names to send.
        realinput::When("Pitanje", [how] {
            if (std::string(how) == "click")
                realinput::Click("OK");
            else
                realinput::Key(how);
        });
        Poruka("Račun je spremljen.");
        EXPECT_FALSE(realinput::WindowShown("Pitanje"));
    }
}

TEST_F(DialogsByHand, ACodeNoticeTakesItsButtonsAndKeys)
{
    // The first argument of a code notice is also its window title, so the action waits for
    // "Artikl" instead of "Pitanje".
    realinput::When("Artikl", [] { realinput::Click("Da, promijeni !"); });
    EXPECT_TRUE(PitajPromjenuSifre("Artikl", "0012", "0013"));
    realinput::When("Artikl", [] { realinput::Click("Ne !"); });
    EXPECT_FALSE(PitajNovuSifru("Artikl", "0014"));
    realinput::When("Artikl", [] { realinput::Key("Escape"); });
    EXPECT_FALSE(PitajBrisanjeSifre("Artikl", "0015"));
    realinput::When("Artikl", [] { realinput::Key("Return"); });
    EXPECT_TRUE(JaviNemaSifre("Artikl", "0016"));
}

TEST_F(DialogsByHand, ThePrinterRequestTakesItsButtonsAndAltLetters)
{
    const struct {
        const char* how;
        std::function<void()> act;
        TModalResult result;
    } ways[] = {
        {"a click on Spreman", [] { realinput::Click("Spreman"); }, mrOk},
        {"Alt+Z", [] { realinput::Key("Alt+Z"); }, mrCancel},
        {"Return", [] { realinput::Key("Return"); }, mrOk},
        {"the close button", [] { realinput::CloseActiveWindow(); }, mrCancel},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        // A fresh form each round starts with no earlier modal result. It has no owner, so the
        // unique_ptr alone deletes it.
        auto form = std::unique_ptr<TCheckPrnForm>(CreateForm<TCheckPrnForm>(nullptr));
        form->Printer->SetCaption("LPT1");
        form->Job->SetCaption("Račun 15");
        realinput::When("Zamolba", w.act);
        EXPECT_EQ(form->ShowModal(), w.result);
    }
}

}  // namespace

}  // namespace brissa
