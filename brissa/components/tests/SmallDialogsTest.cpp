// Tests of the small windows of the library: the database-check strip and the code notices.
#include <gtest/gtest.h>

#include "brissa/components/CodeNotices.h"
#include "brissa/components/DatabaseCheck.h"
#include "brissa/components/FieldHelp.h"
#include "brissa/components/PrinterReady.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/WinTesting.h"

#include <functional>
#include <memory>

namespace brissa {

namespace {

// ---- the database-check window ----

class DatabaseCheckTest : public OffscreenTest {};

// Traces the nesting that opening a detail table causes. PocniProvjeru starts the nesting, each
// PrikaziProvjeru and SakrijProvjeru pair inside it changes only the name on the strip, and
// ZavrsiProvjeru ends it and hides the window.
TEST_F(DatabaseCheckTest, ADetailWithAClosedMasterShowsBothNamesAndHidesOnceAtTheEnd)
{
    int hides = 0;
    // Opening the detail: its master first, inside one nesting.
    PocniProvjeru();
    PrikaziProvjeru("taRacuni");
    // The lines below dereference this pointer, so the test has to stop here if no window was
    // made.
    ASSERT_NE(ProzorProvjere, nullptr);
    // The handler counts real hides, so a window that flickered between the two tables would give
    // 2 or more instead of 1.
    ProzorProvjere->OnHide = [&](TObject*) { ++hides; };
    EXPECT_TRUE(ProzorProvjere->Visible());
    EXPECT_EQ(ProzorProvjere->Posao->Caption(), "Provjera baza");
    EXPECT_EQ(ProzorProvjere->ImeBaze->Caption(), "taRacuni");
    SakrijProvjeru();  // the master is open; the nesting keeps the window up
    EXPECT_TRUE(ProzorProvjere->Visible());

    // The same window is reused for the second table; its name replaces the first one.
    PrikaziProvjeru("taStavke");
    EXPECT_EQ(ProzorProvjere->ImeBaze->Caption(), "taStavke");
    SakrijProvjeru();
    EXPECT_TRUE(ProzorProvjere->Visible());
    ZavrsiProvjeru();
    EXPECT_FALSE(ProzorProvjere->Visible());
    EXPECT_EQ(hides, 1);
    // Both counters must be back at zero, because they outlive the test and a leftover would carry
    // over into the next one.
    EXPECT_EQ(DubinaProvjere, 0);
    EXPECT_EQ(ProvjeraRadi, 0);
    // The handler holds a reference to the local hides, while the window lives on after this test.
    // A later hide would otherwise write to a variable that is gone.
    ProzorProvjere->OnHide = nullptr;
}

// A form is shown first so that there is an active form to lose. If the strip took the focus,
// Screen->ActiveForm() would no longer be that form.
TEST_F(DatabaseCheckTest, TheWindowIsAStripInTheTopLeftCornerAndNeverTakesTheFocus)
{
    TForm working(nullptr);
    working.Show();
    PrikaziProvjeru("taArtikli");
    ASSERT_NE(ProzorProvjere, nullptr);
    EXPECT_FALSE(NemaProzora);
    // Ownership by Application keeps the window independent of the local form, which is destroyed
    // at the end of the test.
    EXPECT_EQ(ProzorProvjere->Owner(), Application);
    EXPECT_EQ(ProzorProvjere->BorderStyle, bsNone);
    EXPECT_EQ(ProzorProvjere->Left(), 0);
    EXPECT_EQ(ProzorProvjere->Top(), 0);
    // The two labels take 85 + 85 = 170 of these 174 pixels, so a change to either label width
    // must still fit here.
    EXPECT_EQ(ProzorProvjere->Width(), 174);
    EXPECT_EQ(ProzorProvjere->Height(), 18);
    EXPECT_EQ(ProzorProvjere->Posao->Width(), 85);
    EXPECT_EQ(ProzorProvjere->ImeBaze->Width(), 85);
    EXPECT_EQ(ProzorProvjere->Posao->Color, clNavy);
    EXPECT_EQ(ProzorProvjere->Posao->Font().Color, clWhite);
    EXPECT_EQ(Screen->ActiveForm(), &working);
    SakrijProvjeru();
    EXPECT_FALSE(ProzorProvjere->Visible());
}

TEST_F(DatabaseCheckTest, NothingShowsWhileAnEnterOrExitEventRuns)
{
    // An ordinary show and hide first makes sure that the window exists and carries a known name,
    // against which the suppressed call can be checked.
    PrikaziProvjeru("taPrvi");
    SakrijProvjeru();
    // Stands in for a running event. While this counter is above zero, PrikaziProvjeru must
    // neither show the window nor change its caption.
    ++PrigusenjeProvjere;
    PrikaziProvjeru("taDrugi");
    // The counter is shared, so it has to come down again or the strip would stay suppressed for
    // later tests.
    --PrigusenjeProvjere;
    EXPECT_FALSE(ProzorProvjere->Visible());
    EXPECT_EQ(ProzorProvjere->ImeBaze->Caption(), "taPrvi");
}

// Last of its suite: the window does not come back once destroyed.
TEST_F(DatabaseCheckTest, ADestroyedWindowIsNotMadeAgain)
{
    PrikaziProvjeru("taZadnji");
    ASSERT_NE(ProzorProvjere, nullptr);
    // The count is compared with its value just before the deletion, so the check does not depend
    // on what it was at the start.
    const int running = ProvjeraRadi;
    // Destroying the window clears ProzorProvjere, sets NemaProzora and raises ProvjeraRadi by
    // one. NemaProzora is what tells a destroyed window from one not yet made.
    delete ProzorProvjere;
    EXPECT_TRUE(NemaProzora);
    EXPECT_EQ(ProzorProvjere, nullptr);
    EXPECT_EQ(ProvjeraRadi, running + 1);
    PrikaziProvjeru("taPoslije");
    EXPECT_EQ(ProzorProvjere, nullptr);
    // No check follows these calls: they pass by returning normally although ProzorProvjere is
    // null.
    PocniProvjeru();
    ZavrsiProvjeru();
    SakrijProvjeru();
}

// ---- the code notices ----

class CodeNoticesTest : public OffscreenTest {
protected:
    // Beep records are kept outside the fixture, so those of earlier tests are dropped before each
    // test starts.
    void SetUp() override
    {
        OffscreenTest::SetUp();
        wintest::ClearRecords();
    }
};

// One row for each notice. The ask function runs the whole modal call and returns its answer, and
// the other fields say what the open dialog must show.
struct NoticeCase {
    const char* name;
    std::function<bool()> ask;
    const char* title;
    const char* ok;
    const char* cancel;  // empty: one button
    UINT beep;
    // False for the three questions, but true for Nema_Dlg, which only informs and has no refusal.
    bool escAnswer;
};

TEST_F(CodeNoticesTest, EachNoticeShowsItsTextsBeepsAndAnswersEnterAndEsc)
{
    const NoticeCase cases[] = {
        {"Staro_Dlg",
         [] { return PitajPromjenuSifre("Artikl", "0012", "0013"); },
         "Promjena šifre ?",
         "&Da, promijeni !",
         "&Ne !",
         0x10,
         false},
        {"Novo_Dlg",
         [] { return PitajNovuSifru("Artikl", "0014"); },
         "Kreiranje nove šifre ?",
         "&Da, kreiraj !",
         "&Ne !",
         0x20,
         false},
        {"Brisi_Dlg",
         [] { return PitajBrisanjeSifre("Artikl", "0015"); },
         "Brisanje postojeće šifre ?",
         "&Da, obriši !",
         "&Ne brisati !",
         0x30,
         false},
        {"Nema_Dlg", [] { return JaviNemaSifre("Artikl", "0016"); }, "Šifra ne postoji !", "&U redu", "", 0x20, true},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Four notices with two keys give eight dialogs, each opened afresh with its own script.
        for (WORD key : {VK_RETURN, VK_ESCAPE}) {
            // The beep check below compares the whole list. Without this, the Esc round would also
            // find the beep of the Enter round.
            wintest::ClearRecords();
            DialogScript script;
            // The script must be ready before c.ask() is called, because that call does not return
            // until the dialog has been answered from inside this handler.
            script.Expect({.kind = "form", .name = c.name, .titleContains = "Artikl"}).Do([&](const ModalQuestion& q) {
                auto* dialog = static_cast<TCodeNoticeDlg*>(static_cast<TForm*>(q.window));
                EXPECT_EQ(dialog->Naslov->Caption(), c.title);
                EXPECT_EQ(dialog->Naslov->Color, clRed);
                EXPECT_EQ(dialog->OKBtn->Caption(), c.ok);
                // Tests the first character: an empty text means that the notice must have no
                // second button at all.
                if (*c.cancel)
                    EXPECT_EQ(dialog->CancelBtn->Caption(), c.cancel);
                else
                    EXPECT_EQ(dialog->CancelBtn, nullptr);
                EXPECT_TRUE(dialog->OKBtn->Focused());
                EXPECT_EQ(dialog->BorderStyle, bsToolWindow);
                EXPECT_EQ(dialog->BorderIcons, 0u);
                EXPECT_EQ(dialog->Left(), (Screen->Width() - dialog->Width()) / 2);
                EXPECT_EQ(wintest::Beeps(), std::vector<UINT>{c.beep});
                // The key itself closes the dialog, so the answer returned below is left empty and
                // the result comes from the dialog's own buttons.
                vcltest::PressKey(key);
                return ModalAnswer{};
            });
            EXPECT_EQ(c.ask(), key == VK_RETURN ? true : c.escAnswer);
        }
    }
}

TEST_F(CodeNoticesTest, TheCodesAndTheExplanationAreShown)
{
    DialogScript script;
    // The expected text runs over the captions in reading order, one to a line: old code,
    // connecting sentence, new code.
    script.Expect({.kind = "form", .name = "Staro_Dlg", .textContains = "A-1\nNova šifra bi bila:\nA-2"})
        .Do([](const ModalQuestion& q) {
            auto* dialog = static_cast<TStaro_Dlg*>(static_cast<TForm*>(q.window));
            EXPECT_EQ(q.title, "Šifra artikla");
            EXPECT_EQ(dialog->StaraSifra->Caption(), "A-1");
            EXPECT_EQ(dialog->NovaSifraText->Caption(), "Nova šifra bi bila:");
            EXPECT_EQ(dialog->NovaSifra->Caption(), "A-2");
            return ModalAnswer{.result = mrOk};
        });
    // Both dialogs are scripted before either call, in the order in which the calls below open
    // them.
    script.Expect({.kind = "form", .name = "Nema_Dlg", .textContains = "B-7\nŽelite li"})
        .Do([](const ModalQuestion& q) {
            auto* dialog = static_cast<TNema_Dlg*>(static_cast<TForm*>(q.window));
            EXPECT_EQ(dialog->Sifra->Caption(), "B-7");
            EXPECT_EQ(dialog->Objasnjenje->Caption(),
                      "Želite li kreirati novu šifru, to ćete morati obaviti iz šifarnika.");
            EXPECT_TRUE(dialog->Objasnjenje->WordWrap);
            return ModalAnswer{.cancelled = true};
        });
    EXPECT_TRUE(PitajPromjenuSifre("Šifra artikla", "A-1", "A-2"));
    EXPECT_TRUE(JaviNemaSifre("Šifra kupca", "B-7"));  // closed any way: still true
}

// ---- the printer-ready request ----

class PrinterReadyTest : public OffscreenTest {};

TEST_F(PrinterReadyTest, SpremanIsFocusedAndTheButtonsGiveOkOrCancel)
{
    for (WORD key : {VK_RETURN, VK_ESCAPE}) {
        // The form has no owner, so the unique_ptr is what frees it after each round.
        auto form = std::unique_ptr<TCheckPrnForm>(CreateForm<TCheckPrnForm>(nullptr));
        // The caller fills in the printer and the job before ShowModal. They complete the sentence
        // that Label1 and Label2 begin, as the expected text below shows.
        form->Printer->SetCaption("LPT1");
        form->Job->SetCaption("Račun 15");
        DialogScript script;
        script
            .Expect({.kind = "form",
                     .name = "CheckPrnForm",
                     .titleContains = "Zamolba ...",
                     .textContains = "Pripremite štampač LPT1 za štampanje Račun 15"})
            .Do([&](const ModalQuestion& q) {
                auto* shown = static_cast<TCheckPrnForm*>(static_cast<TForm*>(q.window));
                // Enter gives mrOk because this button has the focus; Esc gives mrCancel wherever
                // the focus is.
                EXPECT_TRUE(shown->SpremanBtn->Focused());
                EXPECT_EQ(shown->Label1->Caption(), "Pripremite štampač");
                EXPECT_EQ(shown->Label2->Caption(), "za štampanje");
                EXPECT_EQ(shown->SpremanBtn->Caption(), "&Spreman");
                EXPECT_EQ(shown->ZaboraviBtn->Caption(), "&Zaboravi");
                EXPECT_EQ(shown->Printer->Color, clRed);
                EXPECT_EQ(shown->Width(), 226);
                EXPECT_EQ(shown->Height(), 130);
                vcltest::PressKey(key);
                return ModalAnswer{};
            });
        EXPECT_EQ(form->ShowModal(), key == VK_RETURN ? mrOk : mrCancel);
    }
}

// ---- field help ----

TEST(FieldHelpTest, ThereIsNoHelpSourceSoNothingIsShown)
{
    TForm form(nullptr);
    EXPECT_FALSE(PrikaziPomoc(&form, "GLOBAL", "ARTIKLI", "Naziv"));
    // With nothing on show, hiding, restoring and closing must all be harmless and must not create
    // a HintBox.
    SakrijPomocPrivremeno();
    VratiPomoc();
    SakrijPomoc();
    EXPECT_EQ(HintBox, nullptr);
}

}  // namespace

}  // namespace brissa
