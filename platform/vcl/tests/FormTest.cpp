// Tests of forms: modal forms, closing, Esc and the dialog script.
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// A small entry dialog as programs write them: a name, OK and Cancel.
class TUnosForm : public TForm {
public:
    // The form owns these controls, so the pointers are good for as long as the form lives.
    TEdit* EditNaziv;
    TButton* ButtonOK;
    TButton* ButtonOdustani;
    // Collects the form's events in the order they happen, so that a test can compare the whole
    // sequence.
    std::vector<std::string> events;

    explicit TUnosForm(TComponent* owner) : TForm(owner)
    {
        // The names matter: scripts pick out the form by its name, and the test helpers find the
        // controls by theirs.
        SetName("UnosForm");
        SetCaption("Unos");
        EditNaziv = new TEdit(this);
        EditNaziv->SetName("EditNaziv");
        EditNaziv->SetParent(this);
        ButtonOK = new TButton(this);
        ButtonOK->SetName("ButtonOK");
        ButtonOK->SetParent(this);
        // A click hands this result to the modal form, which then tries to close with it.
        ButtonOK->ModalResult = mrOk;
        // Makes Return press this button, as Cancel does below for Esc.
        ButtonOK->Default = true;
        ButtonOdustani = new TButton(this);
        ButtonOdustani->SetName("ButtonOdustani");
        ButtonOdustani->SetParent(this);
        ButtonOdustani->ModalResult = mrCancel;
        ButtonOdustani->Cancel = true;
        // The handlers are set in the constructor, so "create" can be recorded only because
        // OnCreate runs after it.
        OnCreate = [this](TObject*) { events.push_back("create"); };
        OnShow = [this](TObject*) { events.push_back("show"); };
        OnActivate = [this](TObject*) { events.push_back("activate"); };
        OnCloseQuery = [this](TObject*, bool& canClose) {
            events.push_back("closequery");
            // Refuses only OK with an empty name. A cancel, or a result given by the script,
            // closes the form whatever was typed.
            canClose = ModalResult() != mrOk || !EditNaziv->Text().empty();
        };
        OnClose = [this](TObject*, TCloseAction&) { events.push_back("close"); };
        OnHide = [this](TObject*) { events.push_back("hide"); };
    }
};

class Forms : public OffscreenTest {};

TEST_F(Forms, AModalFormIsFilledAndClosedByTheScript)
{
    auto* form = CreateForm<TUnosForm>(nullptr);
    DialogScript script;
    // This runs inside ShowModal, in place of the user. The empty answer it returns leaves the
    // result to the button it clicked.
    script.Expect({.kind = "form", .name = "UnosForm"}).Do([](const ModalQuestion& q) {
        auto* shown = static_cast<TForm*>(q.window);
        EXPECT_TRUE(shown->Visible());
        EXPECT_EQ(q.title, "Unos");
        vcltest::TypeText(vcltest::FindAs<TEdit>(shown, "EditNaziv"), "Dućan");
        vcltest::Click(shown, "ButtonOK");
        return ModalAnswer{};
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Closing a modal form hides it and doesn't free it, so its controls can still be read until
    // the delete below.
    EXPECT_EQ(form->EditNaziv->Text(), "Dućan");
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show", "activate", "closequery", "close", "hide"}));
    delete form;
}

TEST_F(Forms, AModalFormThatRefusesToCloseIsAskedAgain)
{
    TUnosForm form(nullptr);
    DialogScript script;
    script.Expect({.kind = "form", .name = "UnosForm"}).Do([](const ModalQuestion& q) {
        vcltest::Click(static_cast<TForm*>(q.window), "ButtonOK");  // nothing typed: refused
        return ModalAnswer{};
    });
    // After the refusal ShowModal goes on and asks the script again, which takes this second
    // expectation.
    script.Expect({.kind = "form", .name = "UnosForm"}).Do([&form](const ModalQuestion&) {
        EXPECT_TRUE(form.Visible());
        // The refused mrOk has been taken back; otherwise the form would still count as answered.
        EXPECT_EQ(form.ModalResult(), mrNone);
        vcltest::TypeText(form.EditNaziv, "Roba");
        vcltest::PressKey(VK_RETURN);  // the default button
        return ModalAnswer{};
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // One query was refused while the name was empty and one was granted after "Roba" was typed.
    EXPECT_EQ(std::count(form.events.begin(), form.events.end(), "closequery"), 2);
}

TEST_F(Forms, EscPressesTheCancelButtonOfAModalForm)
{
    TUnosForm form(nullptr);
    DialogScript script;
    script.Expect({.kind = "form"}).Do([](const ModalQuestion&) {
        vcltest::PressKey(VK_ESCAPE);
        return ModalAnswer{};
    });
    // The name is still empty, but the close query lets every result other than mrOk through.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(Forms, TheScriptsResultCountsWhenNoButtonWasPressed)
{
    TUnosForm form(nullptr);
    DialogScript script;
    // No button is pressed in this test, so the answers themselves become the results, used up in
    // the order given: mrYes, then mrCancel.
    script.Expect({.kind = "form"}).Answer(mrYes);
    script.Expect({.kind = "form"}).Cancel();
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    form.Show();
    EXPECT_THROW(form.ShowModal(), Exception);  // a visible form cannot become modal
}

TEST_F(Forms, ANormalFormThatRefusesToCloseStaysOpen)
{
    TForm form(nullptr);
    // The handler holds this by reference, so setting it to true later changes the next answer.
    bool allow = false;
    int closes = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    form.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible());
    // OnClose doesn't run when the query has refused.
    EXPECT_EQ(closes, 0);
    allow = true;
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(closes, 1);
}

TEST_F(Forms, CloseActionsHideMinimiseKeepOrFree)
{
    struct Case {
        TCloseAction action;
        bool visible;
        TWindowState state;
        bool freed;
    };
    // Each row gives the action set in OnClose and what it leaves behind: whether the form is
    // visible, its window state, and whether it is freed.
    const Case cases[] = {
        {caHide, false, wsNormal, false},
        {caMinimize, true, wsMinimized, false},
        {caNone, true, wsNormal, false},
        {caFree, false, wsNormal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        auto* form = new TForm(nullptr);
        bool destroyed = false;
        // A flag is needed because a freed form can't be asked whether it still exists.
        form->OnDestroy = [&](TObject*) { destroyed = true; };
        form->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
        form->Show();
        form->Close();
        // Reading the form after Close is allowed even for caFree, since it is deleted no earlier
        // than in ProcessMessages.
        EXPECT_EQ(form->Visible(), c.visible);
        EXPECT_EQ(form->WindowState(), c.state);
        EXPECT_FALSE(destroyed);  // freed only once the events are done
        Application->ProcessMessages();
        EXPECT_EQ(destroyed, c.freed);
        // With caFree the form is already gone, and a second delete would be an error.
        if (!c.freed) delete form;
    }
}

TEST_F(Forms, ScreenKnowsTheFormsAndTheActiveOne)
{
    // Screen is shared by the whole program, so the test counts from whatever number of forms it
    // finds.
    const int before = Screen->FormCount();
    TForm a(nullptr), b(nullptr);
    EXPECT_EQ(Screen->FormCount(), before + 2);
    a.Show();
    EXPECT_EQ(Screen->ActiveForm(), &a);
    b.Show();
    EXPECT_EQ(Screen->ActiveForm(), &b);
    EXPECT_TRUE(b.Active());
    // Hiding the active form hands the activation back to the one shown before it.
    b.Hide();
    EXPECT_EQ(Screen->ActiveForm(), &a);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    // The cursor belongs to the shared Screen, so it is put back before the test ends.
    Screen->SetCursor(crDefault);
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_GT(Screen->Height(), 0);
}

TEST_F(Forms, ScreenCentredFormsArePlacedOnFirstShow)
{
    TForm form(nullptr);
    form.Position = poScreenCenter;
    // The position 5, 5 is replaced on showing, but the size is kept. On a screen 1024 wide, Left
    // would be (1024 - 200) / 2 = 412.
    form.SetBounds(5, 5, 200, 100);
    form.Show();
    EXPECT_EQ(form.Left(), (Screen->Width() - 200) / 2);
    EXPECT_EQ(form.Top(), (Screen->Height() - 100) / 2);
}

// ---- MDI ----

class Mdi : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        frame = new TForm(nullptr);
        // The frame needs its MDI style and its place as main form before a child can be opened.
        frame->SetFormStyle(fsMDIForm);
        Application->SetMainForm(frame);
        frame->Show();
    }
    void TearDown() override
    {
        // The application lets go of the frame before it is deleted. The messages handled
        // afterwards finish the frees that are still waiting.
        Application->SetMainForm(nullptr);
        delete frame;
        Application->ProcessMessages();
        OffscreenTest::TearDown();
    }
    // Setting the child style is what shows the child, so no Show() follows. The caller gets a
    // form without an owner and must either delete it or close it, which frees it at the next
    // ProcessMessages.
    TForm* OpenChild(const std::string& caption)
    {
        auto* child = new TForm(nullptr);
        child->SetCaption(caption);
        child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        child->SetFormStyle(fsMDIChild);
        return child;
    }
    TForm* frame = nullptr;
};

TEST_F(Forms, AnErrorInOnExitKeepsTheFocusAndAnOnExitMayMoveItItself)
{
    TForm form(nullptr);
    auto* first = new TEdit(&form);
    first->SetParent(&form);
    auto* second = new TEdit(&form);
    second->SetParent(&form);
    auto* third = new TEdit(&form);
    third->SetParent(&form);
    form.Show();
    ASSERT_TRUE(first->Focused());
    int secondEntered = 0;
    second->OnEnter = [&](TObject*) { ++secondEntered; };
    first->OnExit = [](TObject*) { throw Exception("Neispravan datum"); };
    // The exception from OnExit comes out through the key press, and the move of focus is given up
    // before second is entered.
    EXPECT_THROW(vcltest::PressKey(VK_TAB), Exception);
    EXPECT_TRUE(first->Focused());
    EXPECT_EQ(secondEntered, 0);

    int exits = 0;
    first->OnExit = [&](TObject*) {
        ++exits;
        // Moving the focus from inside OnExit must neither run OnExit again nor let the Tab go on
        // to second, which the counts below check.
        third->SetFocus();  // the field sends the focus on itself
    };
    vcltest::PressKey(VK_TAB);
    EXPECT_TRUE(third->Focused());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(secondEntered, 0);
}

TEST_F(Forms, AQuestionFormGivesItsTextToTheScript)
{
    class TPitanje : public TForm {
    public:
        using TForm::TForm;
        // This is the text the script's textContains is compared with; a part of it is enough.
        std::string ModalText() const override { return "Obrisati račun?"; }
    };
    TPitanje form(nullptr);
    form.SetName("Pitanje");
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .titleContains = {}, .textContains = "Obrisati"}).Answer(mrYes);
    EXPECT_EQ(form.ShowModal(), mrYes);
}

TEST_F(Mdi, SeveralChildrenAreOpenAtOnceInTheWindowList)
{
    TForm* a = OpenChild("Nalozi");
    TForm* b = OpenChild("Kartice");
    TForm* c = OpenChild("Salda");
    EXPECT_EQ(frame->MDIChildCount(), 3);
    EXPECT_TRUE(a->Visible() && b->Visible() && c->Visible());
    EXPECT_EQ(frame->ActiveMDIChild(), c);
    EXPECT_EQ(frame->WindowList(), (std::vector<std::string>{"Nalozi", "Kartice", "Salda"}));
    // The last child was active, so going on wraps round to the first.
    frame->Next();
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    frame->Tile();
    // Tiling puts the second of the three children at the middle of the frame.
    EXPECT_EQ(b->Left(), frame->ClientWidth() / 2);

    b->Close();  // caFree: gone after the events
    Application->ProcessMessages();
    EXPECT_EQ(frame->MDIChildCount(), 2);
    EXPECT_EQ(frame->WindowList(), (std::vector<std::string>{"Nalozi", "Salda"}));
    // These two were never closed, so nothing else frees them; b is already gone.
    delete a;
    delete c;
}

TEST_F(Mdi, TheChildActiveBeforeAClosedOneHearsItsActivation)
{
    TForm* a = OpenChild("Partneri");
    int aktivacija = 0;
    // Set after the child has opened, so its first activation isn't counted and the expected 1 is
    // the return from b.
    a->OnActivate = [&](TObject*) { ++aktivacija; };
    TForm* b = OpenChild("Suradnici");
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    b->Close();
    // The activation moves back during Close itself, before the messages that free b are handled.
    EXPECT_EQ(Screen->ActiveForm(), a);
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    EXPECT_EQ(aktivacija, 1) << "a person sees the first window active again";
    Application->ProcessMessages();
    delete a;
}

TEST_F(Mdi, TheFrameClosesOnlyWhenEveryChildAgrees)
{
    TForm* child = OpenChild("Nalog");
    bool saved = false;
    child->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = saved; };
    // The frame's answer depends on its child's, and asking closes nothing, so the same child can
    // be asked again.
    EXPECT_FALSE(frame->CloseQuery());
    saved = true;
    EXPECT_TRUE(frame->CloseQuery());
    delete child;
    EXPECT_EQ(frame->MDIChildCount(), 0);
}

TEST_F(Mdi, AFrameWhoseCloseAChildRefusedIsToldWhichChild)
{
    TForm* ready = OpenChild("Nalozi");
    TForm* busy = OpenChild("Racun");
    busy->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    std::vector<TCustomForm*> told;
    frame->OnChildRefusedClose = [&](TCustomForm& child) { told.push_back(&child); };
    frame->Close();
    // The child that was ready to close isn't reported, only the one that refused.
    EXPECT_EQ(told, (std::vector<TCustomForm*>{busy}));
    EXPECT_TRUE(frame->Visible());
    EXPECT_FALSE(frame->CloseQuery());  // asking alone tells no one
    EXPECT_EQ(told.size(), 1u);
    // The handler refers to a local list, while the frame lives on until TearDown, so it is
    // removed before that list goes.
    frame->OnChildRefusedClose = nullptr;
    delete busy;
    delete ready;
}

TEST_F(Mdi, CtrlF6GoesToTheNextChildAndCtrlF4ClosesIt)
{
    TForm* a = OpenChild("Nalozi");
    TForm* b = OpenChild("Salda");
    EXPECT_EQ(frame->ActiveMDIChild(), b);
    vcltest::PressKey(VK_F6, ssCtrl);
    EXPECT_EQ(frame->ActiveMDIChild(), a);
    // The key goes to the active child, which is now a. It is freed while messages are handled, so
    // only b is left to delete.
    vcltest::PressKey(VK_F4, ssCtrl);  // caFree
    Application->ProcessMessages();
    EXPECT_EQ(frame->WindowList(), (std::vector<std::string>{"Salda"}));
    delete b;
}

TEST_F(Mdi, AChildNeedsAnMdiMainForm)
{
    // Takes away the main form that SetUp put in place; TearDown still deletes the frame through
    // its own pointer.
    Application->SetMainForm(nullptr);
    TForm child(nullptr);
    EXPECT_THROW(child.SetFormStyle(fsMDIChild), Exception);
}

}  // namespace
