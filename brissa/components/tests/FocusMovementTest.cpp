// Tests of moving the keyboard focus from a control.
#include <gtest/gtest.h>

#include "brissa/components/FocusMovement.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace brissa {

namespace {

class FocusMovementTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(50, 40, 640, 480);
    }
    void TearDown() override
    {
        form.reset();
        OffscreenTest::TearDown();
    }

    TEdit* Edit(TWinControl* parent, const std::string& name, int left, int top, int width = 80, int height = 20)
    {
        auto* edit = new TEdit(form.get());
        edit->SetName(name);
        edit->SetParent(parent);
        edit->SetBounds(left, top, width, height);
        return edit;
    }
    TEdit* Edit(const std::string& name, int left, int top) { return Edit(form.get(), name, left, top); }
    TPanel* Panel(const std::string& name, int left, int top, int width, int height)
    {
        auto* panel = new TPanel(form.get());
        panel->SetName(name);
        panel->SetParent(form.get());
        panel->SetBounds(left, top, width, height);
        return panel;
    }
    std::string FocusedName() const
    {
        TWinControl* active = form->ActiveControl();
        return active ? active->Name() : std::string();
    }
    void Focus(TWinControl* control)
    {
        form->Show();
        control->SetFocus();
    }

    std::unique_ptr<TForm> form;
};

TEST_F(FocusMovementTest, TabOrderWrapsRoundAndSkipsWhatCannotTakeTheFocus)
{
    TEdit* e1 = Edit("E1", 10, 10);
    TEdit* e2 = Edit("E2", 10, 40);
    TEdit* e3 = Edit("E3", 10, 70);
    TEdit* e4 = Edit("E4", 10, 100);
    e2->TabStop = false;
    e3->SetEnabled(false);

    struct Case {
        TEdit* from;
        bool forward;
        const char* expected;
    };
    const Case cases[] = {
        {e4, true, "E1"},   // forward from the last lands on the first
        {e1, false, "E4"},  // backward from the first lands on the last
        {e1, true, "E4"},   // neither the tab-stop-less nor the disabled edit
        {e4, false, "E1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->Name() + (c.forward ? " forward" : " backward"));
        Focus(c.from);
        PrebaciFokus(c.from, c.forward);
        EXPECT_EQ(FocusedName(), c.expected);
    }

    // The only focusable control keeps the focus.
    e4->SetVisible(false);
    Focus(e1);
    PrebaciFokus(e1, true);
    EXPECT_EQ(FocusedName(), "E1");
    PrebaciFokus(e1, false);
    EXPECT_EQ(FocusedName(), "E1");
}

TEST_F(FocusMovementTest, AControlOutsideTheTabOrderStartsAtTheEnds)
{
    TPanel* panel = Panel("Okvir", 0, 0, 300, 200);
    Edit(panel, "Prvi", 10, 10);
    Edit(panel, "Drugi", 10, 40);
    Edit(form.get(), "Treci", 10, 250);
    Focus(static_cast<TWinControl*>(form->FindComponent("Drugi")));

    // The form itself is not in its own tab-order list; nested panels are expanded in place.
    PrebaciFokus(form.get(), true);
    EXPECT_EQ(FocusedName(), "Prvi");
    PrebaciFokus(form.get(), false);
    EXPECT_EQ(FocusedName(), "Treci");
    PrebaciFokus(nullptr, true);
    EXPECT_EQ(FocusedName(), "Treci");
}

TEST_F(FocusMovementTest, RightGoesToTheNearestOverlappingControlAndALaterTieWins)
{
    TEdit* current = Edit("Sada", 100, 100);
    Edit("Daleko", 300, 100);
    Edit("Prvi", 200, 95);
    Edit("Drugi", 200, 110);  // as near as Prvi, later in the walk
    Edit("Ispod", 185, 118);  // top level with the reference bottom (100 + 20 - 2): not in the row
    Focus(current);
    PrebaciFokusDesno(current);
    EXPECT_EQ(FocusedName(), "Drugi");
}

TEST_F(FocusMovementTest, EachDirectionFindsItsNeighbour)
{
    TEdit* centre = Edit("Centar", 200, 200);
    Edit("Desno", 300, 205);
    Edit("Lijevo", 50, 195);
    Edit("Gore", 210, 100);
    Edit("Dolje", 190, 300);
    Edit("Dijagonala", 320, 320);  // overlaps neither the row nor the column

    struct Case {
        void (*move)(TWinControl*);
        const char* expected;
    };
    const Case cases[] = {
        {PrebaciFokusDesno, "Desno"},
        {PrebaciFokusLijevo, "Lijevo"},
        {PrebaciFokusGore, "Gore"},
        {PrebaciFokusDolje, "Dolje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Focus(centre);
        c.move(centre);
        EXPECT_EQ(FocusedName(), c.expected);
    }
}

TEST_F(FocusMovementTest, ContainersAreWalkedHiddenOnesSkippedAndNothingFoundKeepsTheFocus)
{
    TEdit* current = Edit("Sada", 10, 100);
    TPanel* near = Panel("Blizu", 120, 90, 200, 60);
    near->TabStop = true;
    Edit(near, "UPanelu", 150, 10);  // screen left 270
    TPanel* hidden = Panel("Skriveni", 100, 95, 15, 40);
    Edit(hidden, "Skriven", 0, 0, 10, 20);
    hidden->SetVisible(false);
    Focus(current);

    PrebaciFokusDesno(current);
    EXPECT_EQ(FocusedName(), "UPanelu");  // the panel with children is never a candidate itself

    PrebaciFokusGore(current);  // nothing above
    EXPECT_EQ(FocusedName(), "UPanelu");
    Focus(current);
    PrebaciFokusLijevo(current);
    EXPECT_EQ(FocusedName(), "Sada");
    PrebaciFokusDesno(nullptr);
    EXPECT_EQ(FocusedName(), "Sada");
}

}  // namespace

}  // namespace brissa
