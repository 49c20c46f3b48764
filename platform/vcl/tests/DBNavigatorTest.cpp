// Tests of the navigator: a row of buttons that move through a data source's records and edit them
// (first, prior, next, last, insert, delete, edit, post, cancel, refresh).
#include <gtest/gtest.h>

#include "DBTestFixture.h"
#include "platform/db/Field.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/LayerTexts.h"

namespace {

// Puts a navigator on the fixture's form, drives it by calls and mouse events, and checks which
// buttons are enabled, where the table stands and which callbacks ran. MakeNavigator must run
// before a test uses navigator or Enabled, because the pointer is null until then; the table may
// be opened before or after it. Clicks reach the table through the fixture's data source, and the
// tests read the outcome back from the table itself. Questions raised by a delete are answered by
// a script that has to be set up before the click.
class DBNavigatorTest : public DBFixture {
protected:
    void MakeNavigator()
    {
        navigator = new TDBNavigator(&form);
        navigator->SetParent(&form);
        navigator->SetDataSource(&source);
        form.Show();
    }
    // The enabled buttons as letters: F P N L I D E S(post) C R.
    std::string Enabled() const
    {
        // The letter at position b stands for the button whose TNavigateBtn value is b, so this
        // string must keep the order of the enum and have a letter for each button counted by
        // kNavigatorButtonCount. On the first of three records prior and first are off, which
        // gives "NLIDER".
        static const char letters[] = "FPNLIDESCR";
        std::string out;
        for (int b = 0; b < kNavigatorButtonCount; ++b)
            if (navigator->ButtonEnabled(TNavigateBtn(b))) out += letters[b];
        return out;
    }
    TDBNavigator* navigator = nullptr;
};

TEST_F(DBNavigatorTest, TheButtonsFollowTheStateOfTheDataSet)
{
    MakeNavigator();
    EXPECT_EQ(Enabled(), "");  // closed
    OpenNumberedPartners(3);
    struct Case {
        const char* what;
        std::function<void()> step;
        const char* enabled;
    };
    // The steps build on each other: each starts from the state the one before it left, so they
    // can't be reordered. The N and L that Last() takes away are still missing while editing and
    // return after Post(), although nothing moves the cursor in between.
    const std::vector<Case> cases = {
        {"opened on the first", [] {}, "NLIDER"},
        {"in the middle", [&] { table.Next(); }, "FPNLIDER"},
        {"past the last", [&] { table.Last(); }, "FPIDER"},
        {"editing", [&] { table.Edit(); }, "FPIDSC"},
        {"posted", [&] { table.Post(); }, "FPNLIDER"},
        {"inserting", [&] { table.Insert(); }, "FPNLIDSC"},
        {"cancelled, back at the first",
         [&] {
             // The insert has to be ended before the move; First() then takes F and P away again.
             table.Cancel();
             table.First();
         },
         "NLIDER"},
        {"read-only table",
         [&] {
             // The table is closed around the change so that ReadOnly is in place when it opens
             // again. What remains is moving on and refreshing: N, L and R.
             table.Close();
             table.ReadOnly = true;
             table.Open();
         },
         "NLR"},
        {"empty table",
         [&] {
             table.Close();
             table.ReadOnly = false;
             table.Open();
             // With no records there is nothing to move to or delete, so D goes too, while I, E
             // and R stay.
             table.EmptyTable();
             table.Refresh();
         },
         "IER"},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(Enabled(), c.enabled) << c.what;
    }
    // The table is still empty here, where "IER" was enabled. E drops out because it is now
    // hidden, and F, though visible, stays disabled, which leaves "IR".
    navigator->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbInsert) | NavButton(nbRefresh));
    EXPECT_EQ(Enabled(), "IR");
}

TEST_F(DBNavigatorTest, ButtonsActOnTheDataSetAndReportTheirClick)
{
    OpenNumberedPartners(3);
    MakeNavigator();
    std::vector<TNavigateBtn> before, after;
    // Two separate lists show that both callbacks run for the same clicks and in the same order.
    navigator->BeforeAction = [&](TObject*, TNavigateBtn b) { before.push_back(b); };
    navigator->OnClick = [&](TObject* sender, TNavigateBtn b) {
        EXPECT_EQ(sender, navigator);
        after.push_back(b);
    };
    navigator->BtnClick(nbLast);
    EXPECT_EQ(Field("Sifra"), "P03");
    navigator->BtnClick(nbPrior);
    EXPECT_EQ(Field("Sifra"), "P02");
    navigator->BtnClick(nbEdit);
    // The field can be set here because the edit button has just put the table into edit state.
    table.FieldByName("Naziv")->SetAsString("Izmijenjen");
    navigator->BtnClick(nbPost);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Field("Naziv"), "Izmijenjen");
    navigator->BtnClick(nbPost);  // disabled now: nothing happens, nothing is reported
    navigator->BtnClick(nbInsert);
    EXPECT_EQ(table.State(), dsInsert);
    navigator->BtnClick(nbCancel);
    EXPECT_EQ(table.State(), dsBrowse);
    // Seven clicks were made but six are expected: the second nbPost came in browse state and must
    // appear in neither list.
    const std::vector<TNavigateBtn> expected = {nbLast, nbPrior, nbEdit, nbPost, nbInsert, nbCancel};
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, expected);

    // A click lands on the button under the point; hidden buttons take no room.
    navigator->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbNext));
    // Two visible buttons share the width of 100, so first covers x from 0 to 50 and next the
    // rest. That is why x = 75 below means next and x = 10 means first.
    navigator->SetBounds(0, 0, 100, 25);
    EXPECT_EQ(navigator->ButtonRect(nbFirst).Right, 50);
    // A hidden button has an empty rectangle, so no point can fall on it.
    EXPECT_EQ(navigator->ButtonRect(nbLast).Right, 0);
    EXPECT_EQ(Field("Sifra"), "P02");  // the cancel went back to the record before the insert
    navigator->MouseClick(75, 10);
    EXPECT_EQ(Field("Sifra"), "P03");
    navigator->MouseClick(10, 10);
    EXPECT_EQ(Field("Sifra"), "P01");
    // The press is on next and the release on first. Had the press alone acted, the table would
    // have moved on to P02.
    navigator->MouseDown(mbLeft, TShiftState(ssLeft), 75, 10);
    navigator->MouseUp(mbLeft, {}, 10, 10);  // released over another button: no action
    EXPECT_EQ(Field("Sifra"), "P01");
    navigator->BtnClick(nbLast);  // hidden: does nothing
    EXPECT_EQ(Field("Sifra"), "P01");
}

TEST_F(DBNavigatorTest, DeleteAsksAndTheScriptedAnswerDecides)
{
    OpenNumberedPartners(3);
    MakeNavigator();
    int clicks = 0;
    navigator->OnClick = [&](TObject*, TNavigateBtn) { ++clicks; };
    {
        // The script lives in its own block, so it is gone before the next one is made. Its answer
        // must be in place before the click, because the question is asked while BtnClick runs.
        DialogScript script;
        script.ExpectMessage("Delete record?").Answer(mrCancel);
        navigator->BtnClick(nbDelete);
    }
    EXPECT_EQ(table.RecordCount(), 3);
    {
        DialogScript script;
        script.ExpectMessage("Delete record?").Answer(mrOk);
        navigator->BtnClick(nbDelete);
    }
    EXPECT_EQ(table.RecordCount(), 2);
    // The deleted record was P01, and the cursor lands on the record that followed it.
    EXPECT_EQ(Field("Sifra"), "P02");
    // Without the confirmation no script is needed, and the record goes at once.
    navigator->ConfirmDelete = false;
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(table.RecordCount(), 1);
    // Three clicks count although two records went: OnClick is also called for the delete that was
    // answered with cancel.
    EXPECT_EQ(clicks, 3);
}

// A Croatian program's navigator asks and hints in Croatian, the question
// captioned as the program's other confirmations are.
TEST_F(DBNavigatorTest, TheStandardQuestionAndHintsSpeakTheProgramsLanguage)
{
    OpenNumberedPartners(2);
    MakeNavigator();
    // The language is set after the navigator was built, so the question and the hints can't be
    // fixed at construction.
    SetProgramLanguage(UiLanguage::Croatian);
    {
        DialogScript script;
        script.Expect({.kind = "message", .titleContains = "Potvrda", .textContains = "Obrisati zapis?"})
            .Answer(mrCancel);
        navigator->BtnClick(nbDelete);
    }
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(navigator->ButtonHint(nbNext), "Sljedeći zapis");
    EXPECT_EQ(navigator->ButtonHint(nbRefresh), "Osvježi podatke");
    // The same navigator answers in English again, and the language is left that way when the test
    // ends.
    SetProgramLanguage(UiLanguage::English);
    EXPECT_EQ(navigator->ButtonHint(nbNext), "Next record");
    {
        DialogScript script;
        script.Expect({.kind = "message", .titleContains = "Confirm", .textContains = "Delete record?"})
            .Answer(mrCancel);
        navigator->BtnClick(nbDelete);
    }
}

TEST_F(DBNavigatorTest, HintsAndDrawingShowTheButtons)
{
    OpenNumberedPartners(2);
    MakeNavigator();
    // Lines belong to buttons by position: first, prior, next, last. The third line is empty and
    // refresh lies beyond the fourth, so both fall back to the standard hint.
    navigator->Hints().SetText("Prvi red\r\nPrethodni red\r\n\r\nPosljednji red");
    EXPECT_EQ(navigator->ButtonHint(nbFirst), "Prvi red");
    EXPECT_EQ(navigator->ButtonHint(nbNext), "Next record");  // empty: the standard hint
    EXPECT_EQ(navigator->ButtonHint(nbRefresh), "Refresh data");
    EXPECT_TRUE(navigator->PaintsItself());

    navigator->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbNext));
    navigator->SetBounds(0, 0, 60, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory DC holds a bitmap of one pixel, so one the size of the navigator is needed
    // before anything drawn can be read back.
    HBITMAP bitmap = CreateBitmap(60, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    navigator->Paint(canvas);
    // The glyph of a disabled button is grey, of an enabled one black; the faces are button colour.
    auto darkest = [&](const TRect& r) {
        // Starts at white and keeps the smallest colour number. Black is 0 and grey is smaller
        // than the button face, so the glyph wins over its background. The margin of 2 keeps the
        // edges of the button out.
        int best = 0xFFFFFF;
        for (int x = r.Left + 2; x < r.Right - 2; ++x)
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y) best = std::min(best, int(canvas.Pixel(x, y) & 0xFFFFFF));
        return best;
    };
    // The table stands on the first of two records, so first is disabled and next enabled.
    EXPECT_EQ(darkest(navigator->ButtonRect(nbFirst)), ColorToRGB(clGrayText) & 0xFFFFFF);
    EXPECT_EQ(darkest(navigator->ButtonRect(nbNext)), clBlack);
    EXPECT_EQ(canvas.Pixel(3, 3) & 0xFFFFFF, ColorToRGB(clBtnFace) & 0xFFFFFF);
    // The old bitmap goes back first, because GDI doesn't delete a bitmap that is still selected
    // into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
