// Tests of controls: the visual component (position.
#include <gtest/gtest.h>

#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Drives the common controls with the keys, typing and clicks of a user, and sets the same
// properties as a program would, to show where the two differ: a length limit or a change event
// may apply to the user alone. Each test puts its own controls on the fixture's form, which is
// shown first so that they can take the focus. Expected texts hold Croatian letters to prove that
// positions and case work on characters, not bytes.
class Controls : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        form.Show();
    }
    // The form is both owner and parent, so the control goes away with the fixture and tests don't
    // delete it.
    template <class T>
    T* Make()
    {
        auto* c = new T(&form);
        c->SetParent(&form);
        return c;
    }
    // A member of the fixture, so it has no owner that could delete it. Every test gets a new one.
    TForm form{nullptr};
};

// As the form grows, a control anchored to its right or bottom edge keeps
// its distance to that edge: anchored on both sides it grows, on the far
// side alone it moves; the pages of a page control fill it.
TEST_F(Controls, AnchoredControlsFollowTheirParentsEdges)
{
    form.SetBounds(0, 0, 400, 300);
    auto* grid = Make<TPageControl>();
    grid->SetBounds(8, 40, 384, 200);
    grid->Anchors = akLeft | akTop | akRight | akBottom;
    auto* sheet = new TTabSheet(&form);
    sheet->SetParent(grid);
    sheet->SetPageControl(grid);
    sheet->SetBounds(0, 0, 380, 174);
    auto* ok = Make<TButton>();
    ok->SetBounds(300, 260, 90, 25);
    ok->Anchors = akRight | akBottom;
    auto* fixed = Make<TButton>();
    fixed->SetBounds(8, 260, 90, 25);  // the default: left and top
    // The form grows by 100 and 50. The page control, held on all sides, goes from 384 by 200 to
    // 484 by 250; the button held right and bottom moves from 300, 260 to 400, 310. The sheet has
    // no anchors set here, yet grows by the same amounts.
    form.SetBounds(0, 0, 500, 350);
    EXPECT_EQ(grid->Width(), 484);
    EXPECT_EQ(grid->Height(), 250);
    EXPECT_EQ(sheet->Width(), 480);
    EXPECT_EQ(sheet->Height(), 224);
    EXPECT_EQ(ok->Left(), 400);
    EXPECT_EQ(ok->Top(), 310);
    EXPECT_EQ(ok->Width(), 90);
    EXPECT_EQ(fixed->Left(), 8);
    EXPECT_EQ(fixed->Top(), 260);
}

TEST_F(Controls, MaxLengthLimitsTypingButNotThePrograms)
{
    auto* edit = Make<TEdit>();
    edit->MaxLength = 4;
    // The fifth and sixth characters are dropped.
    vcltest::TypeText(edit, "123456");
    EXPECT_EQ(edit->Text(), "1234");
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    vcltest::TypeText(edit, "č");  // replacing a selection makes room
    EXPECT_EQ(edit->Text(), "1č4");
    edit->SetText("dulji tekst");
    EXPECT_EQ(edit->Text(), "dulji tekst");
}

TEST_F(Controls, CharCaseTurnsTypedAndSetTextInCroatianLetters)
{
    struct Case {
        TEditCharCase charCase;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {ecUpperCase, "čćđšž abc", "ČĆĐŠŽ ABC"},
        {ecLowerCase, "ČĆĐŠŽ ABC", "čćđšž abc"},
        {ecNormal, "Šifra", "Šifra"},
    };
    // Each case gets a fresh edit and goes in twice, once typed and once set, since both ways must
    // turn the letters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* edit = Make<TEdit>();
        edit->SetCharCase(c.charCase);
        vcltest::TypeText(edit, c.typed);
        EXPECT_EQ(edit->Text(), c.shown);
        edit->SetText(c.typed);
        EXPECT_EQ(edit->Text(), c.shown);
    }
}

TEST_F(Controls, SelectionIsCountedInCharacters)
{
    auto* edit = Make<TEdit>();
    edit->SetText("Žuta kuća");
    // Character 5 is the k of kuća. Counted in UTF-8 bytes, 5 would be the space before it, as Ž
    // takes two.
    edit->SetSelStart(5);
    edit->SetSelLength(10);  // cut at the end
    // Nine characters less the first five leave four, although ten were asked for.
    EXPECT_EQ(edit->SelLength(), 4);
    EXPECT_EQ(edit->SelText(), "kuća");
    edit->SetSelText("ruža");
    EXPECT_EQ(edit->Text(), "Žuta ruža");
    edit->PasswordChar = '*';
    EXPECT_EQ(edit->Text(), "Žuta ruža");  // the mask is only what is shown
    vcltest::Click(edit);                  // AutoSelect: the next character replaces everything
    vcltest::TypeText(edit, "x");
    EXPECT_EQ(edit->Text(), "x");
}

TEST_F(Controls, MemoLinesAndTextAreOneText)
{
    auto* memo = Make<TMemo>();
    memo->Lines().Add("Prvi red");
    memo->Lines().Add("Drugi");
    // The memo's text has no line end after the last line, unlike the text of a plain string list.
    EXPECT_EQ(memo->Text(), "Prvi red\r\nDrugi");
    memo->SetFocus();
    // The size is in bytes and counts both line end characters: 8 + 2 + 5 = 15. It serves as a
    // character position only because this text is plain ASCII.
    memo->SetSelStart(int(memo->Text().size()));  // the caret after the last line
    vcltest::TypeText(memo, "\rTreći");           // Enter stays in the memo
    ASSERT_EQ(memo->Lines().Count(), 3);
    EXPECT_EQ(memo->Lines()[2], "Treći");
}

TEST_F(Controls, DropDownListPicksItemsByKeysAndLetters)
{
    auto* combo = Make<TComboBox>();
    combo->Style = csDropDownList;
    for (const char* item : {"Kuna", "Euro", "Dolar", "Čehoslovačka kruna"}) combo->Items().Add(item);
    std::vector<std::string> changes;
    combo->OnChange = [&](TObject*) { changes.push_back(combo->Text()); };
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetFocus();
    // With nothing selected, Down goes to the first item.
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 0);
    // A letter picks the item that begins with it, in either case; č finds Čehoslovačka kruna.
    vcltest::TypeText("d");
    EXPECT_EQ(combo->Text(), "Dolar");
    vcltest::TypeText("č");
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetItemIndex(1);  // programs select quietly
    EXPECT_EQ(combo->Text(), "Euro");
    // Only the three choices made by key are here. The list is checked before the SetText calls
    // below, so it tells nothing about them.
    EXPECT_EQ(changes, (std::vector<std::string>{"Kuna", "Dolar", "Čehoslovačka kruna"}));
    combo->SetText("nema");
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Setting the text selects the item that matches it, ignoring case; a text that matches none
    // clears the selection.
    combo->SetText("kuna");
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(Controls, EditableComboTakesTypedText)
{
    auto* combo = Make<TComboBox>();
    combo->Items().Add("Zagreb");
    combo->SetItemIndex(0);
    // Six backspaces for the six letters of Zagreb. The typed text is no item, so the index falls
    // back to -1.
    vcltest::TypeText(combo, "\b\b\b\b\b\bSplit");
    EXPECT_EQ(combo->Text(), "Split");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->Items().Clear();
    EXPECT_EQ(combo->Items().Count(), 0);
}

TEST_F(Controls, ListBoxKeepsItsSelectionInRange)
{
    auto* list = Make<TListBox>();
    for (const char* item : {"Šibenik", "Osijek", "Čakovec", "Zadar"}) list->Items().Add(item);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->SetFocus();
    vcltest::PressKey(VK_END);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_TRUE(list->Selected(3));
    list->SetSorted(true);
    EXPECT_EQ(list->Items()[0], "Čakovec");
    // Sorting gives Čakovec, Osijek, Šibenik, Zadar, so the selected Zadar is at 3 again. Deleting
    // 3 then removes the selected item itself, and nothing stays selected.
    EXPECT_EQ(list->Items()[list->ItemIndex()], "Zadar");
    list->Items().Delete(3);
    EXPECT_EQ(list->ItemIndex(), -1);
    // Only the End key counted as a click; sorting and deleting raise none.
    EXPECT_EQ(clicks, 1);
    list->MultiSelect = true;
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
}

TEST_F(Controls, RadioButtonsOfOneParentExcludeEachOther)
{
    auto* a = Make<TRadioButton>();
    auto* b = Make<TRadioButton>();
    auto* group = Make<TGroupBox>();
    auto* elsewhere = new TRadioButton(&form);
    // The form owns all three radio buttons, so it is the parent that makes the set: this one
    // stays checked whatever happens to the others.
    elsewhere->SetParent(group);
    elsewhere->SetChecked(true);
    a->SetChecked(true);
    vcltest::Click(b);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(elsewhere->Checked());
}

TEST_F(Controls, AButtonGivesItsModalResultThenRunsOnClick)
{
    auto* button = Make<TButton>();
    button->ModalResult = mrYes;
    TModalResult seen = mrNone;
    // The result is read inside the handler because the order is the point. Read after the key
    // press, it would be mrYes even if OnClick had run first.
    button->OnClick = [&](TObject*) { seen = form.ModalResult(); };
    vcltest::PressKey(VK_RETURN, {}, button);  // Enter on a focused button presses it
    EXPECT_EQ(seen, mrNone);                   // not focused yet: the key went to nobody's button
    button->SetFocus();
    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(seen, mrYes);
}

}  // namespace
