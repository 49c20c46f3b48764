// Tests of the component model: owners, names, deletion and the order of controls.
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/Windows.h"

namespace {

// Pins down the two links a component has: its owner, which lists it and finds it by name, and its
// parent, on which a control is placed. Many tests set only the one they are about. The forms live
// on the stack and are not shown; what is made with new belongs to an owner, so a test deletes a
// component only to see what that does to the lists. Window handles and string lists are checked
// too.
class ComponentModel : public OffscreenTest {};

TEST_F(ComponentModel, OwnerFindsItsComponentsByNameIgnoringCase)
{
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetName("EditNaziv");
    auto* label = new TLabel(&form);
    label->SetName("Label1");
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Components(0), edit);
    EXPECT_EQ(form.FindComponent("editnaziv"), edit);
    EXPECT_EQ(form.FindComponent("Label1"), label);
    EXPECT_EQ(form.FindComponent("Nema"), nullptr);
    // Indexes follow the order of creation from 0, so 2, the count, is already out of range.
    EXPECT_EQ(label->ComponentIndex(), 1);
    EXPECT_THROW(form.Components(2), ERangeError);
}

TEST_F(ComponentModel, ANameIsUniqueAmongTheOwnersComponents)
{
    TForm form(nullptr);
    auto* a = new TEdit(&form);
    a->SetName("Edit1");
    auto* b = new TEdit(&form);
    EXPECT_THROW(b->SetName("EDIT1"), Exception);
    // A refused name leaves the old one in place, here the empty one.
    EXPECT_EQ(b->Name(), "");
    a->SetName("edit1");  // renaming itself in another case is fine
    EXPECT_EQ(a->Name(), "edit1");
}

TEST_F(ComponentModel, DeletingAComponentTakesItOffItsOwnerAndParent)
{
    TForm form(nullptr);
    auto* panel = new TGroupBox(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    auto* other = new TButton(&form);
    other->SetParent(panel);
    ASSERT_EQ(panel->ControlCount(), 2);
    // The form owns three components, the box and the two in it, so two remain.
    delete edit;
    EXPECT_EQ(panel->ControlCount(), 1);
    EXPECT_EQ(form.ComponentCount(), 2);
    // A parent takes its children with it, and they leave their owner's list.
    delete panel;
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST_F(ComponentModel, ControlsAreWalkedInTheOrderTheyWerePutOnTheParent)
{
    TForm form(nullptr);
    std::vector<TControl*> made;
    for (int i = 0; i < 4; ++i) {
        // Labels have no window of their own and edits do; mixing them shows that both kinds share
        // one order. The cast gives the two branches a common type.
        TControl* c = i % 2 ? static_cast<TControl*>(new TLabel(&form)) : new TEdit(&form);
        c->SetParent(&form);
        c->Tag = i * 10;
        made.push_back(c);
    }
    ASSERT_EQ(form.ControlCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.Controls(i), made[std::size_t(i)]);
        EXPECT_EQ(form.Controls(i)->Tag, i * 10);
    }
}

TEST_F(ComponentModel, TestsFindComponentsByPath)
{
    TForm form(nullptr);
    auto* frame = new TGroupBox(&form);
    frame->SetName("Okvir");
    // The frame owns the edit, not the form, and no parent is set: each step of the path goes from
    // an owner to what it owns.
    auto* inner = new TEdit(frame);
    inner->SetName("Iznos");
    EXPECT_EQ(vcltest::Find(&form, "Okvir.Iznos"), inner);
    EXPECT_EQ(vcltest::FindAs<TEdit>(&form, "okvir.iznos"), inner);
    EXPECT_THROW(vcltest::Find(&form, "Okvir.Nema"), std::runtime_error);
    // A component of the wrong type throws just as a missing one does.
    EXPECT_THROW(vcltest::FindAs<TButton>(&form, "Okvir.Iznos"), std::runtime_error);
}

TEST_F(ComponentModel, AWindowedControlHasAWindowHandleOnItsParentsWindow)
{
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    EXPECT_FALSE(edit->HandleAllocated());
    // The window is made by the first call of Handle and kept: later calls give the same one.
    HWND child = edit->Handle();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), form.Handle());
    EXPECT_EQ(edit->Handle(), child);
}

TEST_F(ComponentModel, StringListsKeepTextAndSortInCroatianOrder)
{
    TStrings list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    // All three line ends split the text, while Text writes a carriage return and line feed after
    // every line, the last one too.
    list.SetText("Zagreb\r\nčakovec\nCres\rĐakovo");
    ASSERT_EQ(list.Count(), 4);
    list.Sort();
    EXPECT_EQ(list[0], "Cres");
    // Č is a letter of its own after C, so čakovec follows Cres although a comes before r.
    EXPECT_EQ(list[1], "čakovec");
    EXPECT_EQ(list[2], "Đakovo");
    EXPECT_EQ(list[3], "Zagreb");
    EXPECT_EQ(list.IndexOf("ZAGREB"), 3);
    EXPECT_EQ(list.Text(), "Cres\r\nčakovec\r\nĐakovo\r\nZagreb\r\n");
    // One change for SetText, however many lines it brings, and one for Sort.
    EXPECT_EQ(changes, 2);
    EXPECT_THROW(list.Delete(4), ERangeError);
}

}  // namespace
