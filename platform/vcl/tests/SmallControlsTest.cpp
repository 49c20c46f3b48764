// Tests of the up-down, the gauge and settings files read into string lists.
#include <gtest/gtest.h>

#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/IniFiles.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Gives the tests a shown form, so that their controls can take the focus and receive keys. Each
// test creates its own controls with this form as owner.
class SmallControls : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        form.Show();
    }
    TForm form{nullptr};
};

TEST_F(SmallControls, UpDownStepsWithinItsRangeAndShowsInItsEdit)
{
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* updown = new TUpDown(&form);
    updown->SetParent(&form);
    updown->Associate = edit;
    updown->Min = 1;
    updown->Max = 12;
    updown->SetPosition(11);
    EXPECT_EQ(edit->Text(), "11");
    int changes = 0;
    // Attached after the first SetPosition, so the count covers the key presses alone: 11 to 12 is
    // one change, and the second press at Max adds none.
    updown->OnChange = [&](TObject*) { ++changes; };
    updown->SetFocus();
    vcltest::PressKey(VK_UP);
    vcltest::PressKey(VK_UP);  // at Max: nothing changes
    EXPECT_EQ(updown->Position(), 12);
    EXPECT_EQ(changes, 1);
    updown->Wrap = true;
    // With Wrap on, a step up from Max goes round to Min, from 12 to 1.
    updown->StepUp();
    EXPECT_EQ(edit->Text(), "1");
    // Wrap affects steps and not assignment: 40 is limited to Max.
    updown->SetPosition(40);
    EXPECT_EQ(updown->Position(), 12);
}

TEST_F(SmallControls, TheArrowKeysOfTheAssociatedEditStepTheUpDown)
{
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* updown = new TUpDown(&form);
    updown->SetParent(&form);
    updown->Associate = edit;
    updown->Max = 10;
    updown->SetPosition(3);
    vcltest::TypeText(edit, "7");  // the typed number is where the arrows start
    vcltest::PressKey(VK_UP);
    // A step from the old position 3 would give 4. The 8 shows that the edit's text, 7, is read
    // first.
    EXPECT_EQ(updown->Position(), 8);
    EXPECT_EQ(edit->Text(), "8");
    vcltest::PressKey(VK_DOWN);
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(edit->Text(), "6");
    EXPECT_TRUE(edit->Focused());
    updown->ArrowKeys = false;  // then the arrows are the edit's caret keys again
    vcltest::PressKey(VK_UP);
    EXPECT_EQ(updown->Position(), 6);
}

TEST_F(SmallControls, GaugeCountsItsPercentage)
{
    TGauge gauge(nullptr);
    gauge.MaxValue = 3;
    gauge.AddProgress(2);
    // 2 of 3 is 66.7 percent, and the fraction is cut off rather than rounded.
    EXPECT_EQ(gauge.PercentDone(), 66);
    gauge.AddProgress(5);
    // Progress is now 7 of 3, but the percentage stops at 100.
    EXPECT_EQ(gauge.PercentDone(), 100);
    // An empty range has to give 0 instead of dividing by zero.
    gauge.MaxValue = 0;
    EXPECT_EQ(gauge.PercentDone(), 0);
}

TEST(IniFiles, SectionsFillStringLists)
{
    ScratchDir dir;
    dir.Write("Vora.ini", "[Firma]\r\nNaziv=Dućan\r\nGodina=2026\r\n[Kasa]\r\nBroj=1\r\n");
    TIniFile ini(dir.File("Vora.ini"));
    TStringList keys, sections, values;
    // Section names match whatever their case. This call gives the keys alone, while
    // ReadSectionValues gives whole "key=value" lines, in the order of the file.
    ini.ReadSection("firma", keys);
    ini.ReadSections(sections);
    ini.ReadSectionValues("Firma", values);
    EXPECT_EQ(keys.Text(), "Naziv\r\nGodina\r\n");
    EXPECT_EQ(sections.Text(), "Firma\r\nKasa\r\n");
    EXPECT_EQ(values[0], "Naziv=Dućan");
    EXPECT_EQ(ini.ReadInteger("Kasa", "Broj", 0), 1);
}

}  // namespace

#include "platform/vcl/Mask.h"

namespace {

TEST_F(SmallControls, MaskEditHoldsTypingToItsPattern)
{
    auto* date = new TMaskEdit(&form);
    date->SetParent(&form);
    // Semicolons split the mask into the pattern, whether Text keeps the literals (1 here), and
    // the character shown for an empty place.
    date->SetEditMask("!99.99.0000;1;_");
    EXPECT_EQ(date->EditText(), "__.__.____");
    // Otherwise the whole text could be selected on focus, and typing would act on that selection.
    date->AutoSelect = false;
    vcltest::TypeText(date, "3x1122026");  // the letter has no place
    EXPECT_EQ(date->EditText(), "31.12.2026");
    EXPECT_EQ(date->Text(), "31.12.2026");
    EXPECT_TRUE(date->IsComplete());
    // Backspace empties the last two places and leaves the literals standing, so the year is
    // incomplete and validation throws.
    vcltest::TypeText("\b\b");
    EXPECT_EQ(date->EditText(), "31.12.20__");
    EXPECT_FALSE(date->IsComplete());
    EXPECT_THROW(date->ValidateEdit(), Exception);

    auto* code = new TMaskEdit(&form);
    code->SetParent(&form);
    // The > turns letters to upper case, L takes a letter and 0 a digit. The middle part is 0, so
    // the hyphen shows in EditText but is missing from Text.
    code->SetEditMask(">LL-000;0;_");
    code->SetText("hr123");
    EXPECT_EQ(code->EditText(), "HR-123");
    EXPECT_EQ(code->Text(), "HR123");
}

}  // namespace

#include "platform/vcl/Notebook.h"

namespace {

TEST_F(SmallControls, NotebookShowsOnePageAtATime)
{
    auto* book = new TNotebook(&form);
    book->SetParent(&form);
    TPage* first = book->AddPage("Osnovno");
    TPage* second = book->AddPage("Dodatno");
    EXPECT_EQ(book->PageIndex(), 0);
    EXPECT_TRUE(first->Visible());
    int changes = 0;
    book->OnPageChanged = [&](TObject*) { ++changes; };
    // The page is found whatever the case of the name, and ActivePage then returns the name as it
    // was added.
    book->SetActivePage("dodatno");
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(book->ActivePage(), "Dodatno");
    book->SetPageIndex(5);  // no such page: stays
    EXPECT_EQ(changes, 1);
}

TEST_F(SmallControls, ScrollBoxBringsAControlIntoView)
{
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 100, 100);
    auto* far = new TEdit(&form);
    far->SetParent(box);
    far->SetBounds(10, 300, 80, 20);
    box->ScrollInView(far);
    // Scrolls just far enough to show the lower edge: 300 + 20 - 100 = 220. That is also the end
    // of the content, so a request for 1000 stops there.
    EXPECT_EQ(box->VertPosition(), 220);
    box->ScrollTo(0, 1000);
    EXPECT_EQ(box->VertPosition(), 220);
    box->ScrollTo(-5, -5);
    EXPECT_EQ(box->VertPosition(), 0);
}

}  // namespace
