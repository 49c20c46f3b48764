// Tests of the keyboard in forms: tab order, F1 help, enter and exit events.
#include <gtest/gtest.h>

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/WinTesting.h"

namespace {

// Three edits, a disabled one and a check box, in a group box; as entry forms are laid out.
class KeyForm : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        form = new TForm(nullptr);
        first = MakeEdit("Prvi", form);
        auto* group = new TGroupBox(form);
        group->SetName("Grupa");
        group->SetParent(form);
        second = MakeEdit("Drugi", group);
        disabled = MakeEdit("Iskljucen", group);
        disabled->SetEnabled(false);
        check = new TCheckBox(form);
        check->SetName("Oznaka");
        check->SetParent(group);
        third = MakeEdit("Treci", form);
        form->Show();
    }
    void TearDown() override
    {
        delete form;
        OffscreenTest::TearDown();
    }
    TEdit* MakeEdit(const std::string& name, TWinControl* parent)
    {
        auto* edit = new TEdit(form);
        edit->SetName(name);
        edit->SetParent(parent);
        return edit;
    }
    TForm* form = nullptr;
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    TEdit* disabled = nullptr;
    TCheckBox* check = nullptr;
    TEdit* third = nullptr;
};

TEST_F(KeyForm, TabWalksTheTabOrderSkippingWhatCannotTakeTheFocus)
{
    EXPECT_EQ(form->ActiveControl(), first);  // the first in Tab order when shown
    EXPECT_TRUE(first->Focused());
    std::vector<TWinControl*> seen;
    for (int i = 0; i < 5; ++i) {
        vcltest::PressKey(VK_TAB);
        seen.push_back(form->ActiveControl());
    }
    EXPECT_EQ(seen, (std::vector<TWinControl*>{second, check, third, first, second}));
    vcltest::PressKey(VK_TAB, ssShift);
    EXPECT_EQ(form->ActiveControl(), first);
}

// F1 that nobody takes opens the help topic of the focused control, or of
// the nearest parent (the form) that has one; a form's OnKeyDown may take it.
TEST_F(KeyForm, F1OpensTheHelpTopicOfTheNearestControlThatHasOne)
{
    DialogScript script;  // no help file is registered: the layer says so in a box
    script.ExpectMessage("help is not installed").Answer(1).Times(2);
    Application->HelpFile = "kontaro.hlp";
    form->HelpContext = 500;
    second->HelpContext = 510;
    wintest::ClearRecords();
    second->SetFocus();
    vcltest::PressKey(VK_F1);
    first->SetFocus();
    vcltest::PressKey(VK_F1);
    form->KeyPreview = true;
    form->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
        if (key == VK_F1) key = 0;  // the form's own help
    };
    vcltest::PressKey(VK_F1);
    std::vector<ULONG_PTR> topics;
    for (const wintest::HelpRequest& r : wintest::HelpRequests()) topics.push_back(r.data);
    EXPECT_EQ(topics, (std::vector<ULONG_PTR>{510, 500}));
    Application->HelpFile.clear();
    form->OnKeyDown = nullptr;
    form->KeyPreview = false;
}

TEST_F(KeyForm, TabOrderCanBeRearrangedAndSelectNextFollowsIt)
{
    third->SetTabOrder(0);
    EXPECT_EQ(third->TabOrder(), 0);
    EXPECT_EQ(first->TabOrder(), 1);
    form->SelectNext(third, true, true);
    EXPECT_EQ(form->ActiveControl(), first);
    form->SelectNext(first, false, true);
    EXPECT_EQ(form->ActiveControl(), third);
    second->TabStop = false;
    check->SetVisible(false);
    form->SelectNext(first, true, true);  // the group has nothing left to stop at
    EXPECT_EQ(form->ActiveControl(), third);
}

TEST_F(KeyForm, EnterAndExitFireAsTheFocusMoves)
{
    std::vector<std::string> log;
    first->OnExit = [&](TObject*) { log.push_back("exit Prvi"); };
    second->OnEnter = [&](TObject*) { log.push_back("enter Drugi"); };
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Prvi", "enter Drugi"}));
    EXPECT_THROW(disabled->SetFocus(), Exception);
}

TEST_F(KeyForm, KeyPreviewSeesEnterAndEscBeforeTheControl)
{
    form->KeyPreview = true;
    std::vector<std::string> log;
    bool closeAsked = false;
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        log.push_back("form down " + std::to_string(key));
        if (key == VK_ESCAPE) {
            closeAsked = true;
            key = 0;
        }
    };
    form->OnKeyPress = [&](TObject*, TChar& key) {
        log.push_back("form press " + std::to_string(int(key)));
        if (key == '\r') {  // Enter moves on, as on the entry forms
            form->SelectNext(form->ActiveControl(), true, true);
            key = 0;
        }
    };
    first->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { log.push_back("edit down " + std::to_string(key)); };
    first->OnKeyPress = [&](TObject*, TChar& key) { log.push_back("edit press " + std::to_string(int(key))); };

    vcltest::PressKey(VK_RETURN);
    EXPECT_EQ(log, (std::vector<std::string>{"form down 13", "edit down 13", "form press 13"}));
    EXPECT_EQ(form->ActiveControl(), second);

    log.clear();
    first->SetFocus();
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_TRUE(closeAsked);
    // The key was taken in OnKeyDown; its character still comes, as Windows makes it first.
    EXPECT_EQ(log, (std::vector<std::string>{"form down 27", "form press 27", "edit press 27"}));
}

TEST_F(KeyForm, WithoutKeyPreviewOnlyTheControlSeesTheKeys)
{
    int formKeys = 0, editKeys = 0;
    form->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++formKeys; };
    first->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++editKeys; };
    vcltest::PressKey(VK_F2);
    EXPECT_EQ(formKeys, 0);
    EXPECT_EQ(editKeys, 1);
}

TEST_F(KeyForm, TypingGoesThroughOnKeyPressAndOnChange)
{
    int changes = 0;
    first->OnChange = [&](TObject*) { ++changes; };
    first->OnKeyPress = [](TObject*, TChar& key) {
        if (key == ',') key = '.';  // decimal comma typed as the program wants it
        if (key == 'x') key = 0;
    };
    vcltest::TypeText(first, "12,5x0");
    EXPECT_EQ(first->Text(), "12.50");
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(first->Modified);
    vcltest::TypeText("\b\b");
    EXPECT_EQ(first->Text(), "12.");
}

TEST_F(KeyForm, ArrowsMoveBetweenButtonsButStayInEdits)
{
    auto* ok = new TButton(form);
    ok->SetParent(form);
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    ok->SetFocus();
    vcltest::PressKey(VK_RIGHT);
    EXPECT_EQ(form->ActiveControl(), cancel);
    first->SetFocus();
    vcltest::PressKey(VK_RIGHT);
    EXPECT_EQ(form->ActiveControl(), first);
}

TEST_F(KeyForm, SpaceAndClicksWorkTheCheckBox)
{
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    check->SetFocus();
    vcltest::PressKey(VK_SPACE);
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(vcltest::Click(check));
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 2);
    check->SetEnabled(false);
    EXPECT_FALSE(vcltest::Click(check));
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// The question dialog of the point of sale: "&Da" and "&Ne", an edit, a labelled field.
class Accelerators : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        edit = Make<TEdit>("EditNapomena", "");
        label = Make<TLabel>("LabelIznos", "&Iznos:");
        iznos = Make<TEdit>("EditIznos", "");
        label->FocusControl = iznos;
        da = Make<TButton>("ButtonDa", "&Da");
        ne = Make<TButton>("ButtonNe", "&Ne");
        cuvaj = Make<TCheckBox>("CheckCuvaj", "&Čuvaj");
        amp = Make<TButton>("ButtonAmp", "A&&B");
        for (TButton* b : {da, ne, amp}) b->OnClick = [this, b](TObject*) { clicked.push_back(b->Name()); };
        form.Show();
    }
    template <class T>
    T* Make(const char* name, const char* caption)
    {
        auto* c = new T(&form);
        c->SetName(name);
        c->SetParent(&form);
        c->SetCaption(caption);
        return c;
    }
    TForm form{nullptr};
    TEdit *edit, *iznos;
    TLabel* label;
    TButton *da, *ne, *amp;
    TCheckBox* cuvaj;
    std::vector<std::string> clicked;
};

TEST_F(Accelerators, TheUnderlinedLetterPressesItsButton)
{
    struct Case {
        TWinControl* focused;
        WORD key;
        TShiftState shift;
        TChar character;
        std::vector<std::string> clicked;
        std::string typed;  // into the focused edit
    };
    const Case cases[] = {
        {edit, 'D', ssAlt, 0, {"ButtonDa"}, ""},          // Alt+letter past an edit
        {edit, 'N', TShiftState(), 'n', {}, "n"},         // a plain letter is the edit's
        {da, 'N', TShiftState(), 'n', {"ButtonNe"}, ""},  // on a button the letter is enough
        {da, 'B', ssAlt, 0, {}, ""},                      // "&&" underlines nothing
        {da, 'X', ssAlt, 0, {}, ""},
    };
    for (const Case& c : cases) {
        clicked.clear();
        edit->SetText("");
        c.focused->SetFocus();
        c.focused->SendKey(c.key, c.shift, c.character);
        EXPECT_EQ(clicked, c.clicked) << c.key;
        EXPECT_EQ(edit->Text(), c.typed) << c.key;
    }
}

TEST_F(Accelerators, ALabelFocusesItsControlAndACheckBoxTogglesOnACroatianLetter)
{
    edit->SetFocus();
    edit->SendKey('I', ssAlt, 0);
    EXPECT_TRUE(iznos->Focused());
    da->SetFocus();
    da->SendKey(0, TShiftState(), U'Č');  // capital or small, the letter matches
    EXPECT_TRUE(cuvaj->Checked());
    EXPECT_TRUE(cuvaj->Focused());
}

}  // namespace
