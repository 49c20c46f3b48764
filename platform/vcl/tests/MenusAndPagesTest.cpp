// Tests of menu shortcuts, popup menus and page controls.
#include <gtest/gtest.h>

#include "platform/base/Text.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Checks menus, page controls and several smaller controls by sending keys and clicks, then
// reading back their state and the counts kept by handlers. The fixture supplies only a shown,
// empty form, to which each test adds what it needs. Popup menus are answered from a DialogScript
// filled beforehand, and the timer test runs the event loop for real time.
class MoreControls : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        form.Show();
    }
    // The handler keeps a reference to the caller's counter, so no item may be clicked after that
    // counter goes out of scope. Items given the same counter add up in it.
    TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TShortCut shortCut, int& clicks)
    {
        auto* item = new TMenuItem(&form);
        item->Caption = caption;
        item->ShortCut = shortCut;
        item->OnClick = [&clicks](TObject*) { ++clicks; };
        parent->Add(item);
        return item;
    }
    TForm form{nullptr};
};

TEST_F(MoreControls, MenuShortcutsRunBeforeTheControlSeesTheKey)
{
    auto* menu = new TMainMenu(&form);
    form.Menu = menu;
    auto* file = new TMenuItem(&form);
    file->Caption = "&Datoteka";
    menu->Items()->Add(file);
    int saves = 0, finds = 0;
    AddItem(file, "&Spremi", ShortCut('S', ssCtrl), saves);
    TMenuItem* find = AddItem(file, "&Traži", ShortCut(VK_F7, {}), finds);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetFocus();
    int editKeys = 0;
    edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++editKeys; };

    // Ctrl+S and the first F7 are used up by the menu. The edit sees only the second F7, which
    // makes editKeys 1.
    vcltest::PressKey('S', ssCtrl);
    vcltest::PressKey(VK_F7);
    find->Enabled = false;
    vcltest::PressKey(VK_F7);  // a disabled item lets the key through
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(editKeys, 1);
    EXPECT_EQ(ShortCutToText(find->ShortCut), "F7");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, ssShift | ssCtrl)), "Shift+Ctrl+Del");
    // Find matches the caption "&Spremi" without regard to case or the ampersand.
    EXPECT_EQ(file->Find("spremi"), file->Items(0));
}

// Items without a shortcut (most of a program's menu) never match a key, so
// a character whose key has no code, or a layout's letter on a punctuation
// key, is typed into the control and runs no command.
TEST_F(MoreControls, ACharacterWithoutAShortcutIsTypedAndRunsNoMenuItem)
{
    auto* menu = new TMainMenu(&form);
    form.Menu = menu;
    auto* file = new TMenuItem(&form);
    file->Caption = "&Virmani";
    menu->Items()->Add(file);
    int opened = 0, saves = 0;
    // A ShortCut of 0 means none. Some cases below send key code 0 with no modifiers, which must
    // not be taken as equal to it.
    AddItem(file, "&Novi virman", 0, opened);
    AddItem(file, "&Ispis", 0, opened);
    AddItem(file, "&Spremi", ShortCut('S', ssCtrl), saves);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetFocus();
    struct Case {
        WORD key;
        const char* typed;
    };
    const Case cases[] = {
        {0, "č"},
        {VK_OEM_1, "č"},
        {VK_OEM_7, "ć"},
        {VK_OEM_6, "đ"},
        {VK_OEM_4, "š"},
        {VK_OEM_5, "ž"},
        {VK_OEM_1, "Č"},
        {VK_OEM_1, ";"},
        {VK_OEM_PLUS, "="},
        {VK_OEM_4, "["},
        {VK_OEM_6, "]"},
        {VK_OEM_5, "\\"},
        {0, "€"},
    };
    std::string expected;
    for (const Case& c : cases) {
        // SendKey takes one code point while Text is UTF-8, so "č" is sent as one character though
        // it is two bytes here.
        const std::u32string character = Utf8ToUtf32(c.typed);
        edit->SendKey(c.key, {}, character[0]);
        // The edit is not emptied between cases, so the comparison covers all the characters typed
        // so far.
        expected += c.typed;
        EXPECT_EQ(edit->Text(), expected) << "typed " << c.typed << " on key " << c.key;
    }
    EXPECT_EQ(opened, 0);
    vcltest::PressKey('S', ssCtrl);  // a real shortcut still runs
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(edit->Text(), expected);
}

TEST_F(MoreControls, APopupMenuIsAnsweredByTheScript)
{
    auto* popup = new TPopupMenu(&form);
    popup->SetName("PopupStavke");
    int deletes = 0, copies = 0;
    AddItem(popup->Items(), "&Kopiraj", 0, copies);
    // A caption of "-" makes a separator. It is missing from the choices the script records below,
    // where captions also lose their ampersands.
    AddItem(popup->Items(), "-", 0, copies);
    AddItem(popup->Items(), "&Briši", 0, deletes);
    DialogScript script;
    // Expectations are used in order: the first Popup call chooses "Briši" and the second is
    // cancelled, so deletes stays at 1.
    script.Expect({.kind = "popup-menu", .name = "PopupStavke"}).AnswerText("Briši");
    script.Expect({.kind = "popup-menu"}).Cancel();
    popup->Popup(10, 10);
    popup->Popup(10, 10);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(script.Asked()[0].buttons, (std::vector<std::string>{"Kopiraj", "Briši"}));
}

TEST_F(MoreControls, PageControlSwitchesUnlessOnChangingRefuses)
{
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    std::vector<TTabSheet*> sheets;
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TTabSheet(&form);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Visible());
    bool allow = false;
    int changes = 0;
    pages->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
    pages->OnChange = [&](TObject*) { ++changes; };
    // The refusal makes SelectPage return false and fires no OnChange, which is why changes is
    // only 1 after the later switch.
    EXPECT_FALSE(pages->SelectPage(sheets[2]));
    allow = true;
    sheets[1]->TabVisible = false;
    pages->SelectNextPage(true);  // the hidden tab is passed over
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    EXPECT_FALSE(sheets[0]->Visible());
    EXPECT_EQ(changes, 1);
    delete sheets[2];  // the active page goes: the first takes its place
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // Hidden tabs keep their place in the numbering, so this sheet is still page 1.
    EXPECT_EQ(sheets[1]->PageIndex(), 1);
}

TEST_F(MoreControls, RadioGroupBitButtonsAndSpeedButtons)
{
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->Items().SetText("Gotovina\nKartica\nČek");
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    group->SetFocus();
    // Nothing is selected at first, so the two presses go from -1 to 0 and then to 1, with one
    // OnClick for each.
    vcltest::PressKey(VK_DOWN);
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, 2);

    auto* ok = new TBitBtn(&form);
    ok->SetParent(&form);
    // Setting the kind fills in the caption, the modal result and the Default flag together.
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult, mrOk);
    EXPECT_TRUE(ok->Default);

    std::vector<TSpeedButton*> tools;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(&form);
        b->SetParent(&form);
        // Buttons that share a group index other than 0 exclude each other, so pressing the third
        // releases the first.
        b->GroupIndex = 1;
        tools.push_back(b);
    }
    vcltest::Click(tools[0]);
    vcltest::Click(tools[2]);
    EXPECT_FALSE(tools[0]->Down());
    EXPECT_TRUE(tools[2]->Down());
    vcltest::Click(tools[2]);  // one of the group stays down
    EXPECT_TRUE(tools[2]->Down());
}

TEST_F(MoreControls, StatusBarAndProgressBarKeepTheirValues)
{
    auto* status = new TStatusBar(&form);
    status->SetParent(&form);
    status->Panels().push_back({"Firma: 1", 120, taLeftJustify});
    status->Panels().push_back({"2026", 40, taCenter});
    status->Panel(1).Text = "2027";
    EXPECT_EQ(status->Panel(1).Text, "2027");
    EXPECT_THROW(status->Panel(2), ERangeError);

    auto* progress = new TProgressBar(&form);
    progress->SetRange(0, 25);
    progress->Step = 10;
    // The position goes 10, 20, then 30 is cut to the maximum of 25, where the fourth step leaves
    // it.
    for (int i = 0; i < 4; ++i) progress->StepIt();
    EXPECT_EQ(progress->Position(), 25);
    progress->SetPosition(-5);
    EXPECT_EQ(progress->Position(), 0);
}

TEST_F(MoreControls, TimerFiresWhileEnabled)
{
    auto* timer = new TTimer(&form);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetInterval(5);
    ProcessEventsFor(60);
    // How many ticks fit into 60 ms depends on the machine's load, so only their presence is
    // checked.
    EXPECT_GT(ticks, 0);
    timer->SetEnabled(false);
    // The count is taken after disabling, so any later tick would show as a difference.
    const int stopped = ticks;
    ProcessEventsFor(30);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
