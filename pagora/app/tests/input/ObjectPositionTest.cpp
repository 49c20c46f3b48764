// The Object Position dialog by hand: typing a distance moves the one on the
// other side and the cyan copy in the miniature, OK moves the object as one
// undo step, Undo and Redo put both rectangles back exactly, OK without a
// change and Cancel leave no step, a refused value comes back, and a
// horizontal rule opens with its height disabled.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/PositionPreview.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <climits>
#include <memory>
#include <string>

namespace {

namespace ri = realinput;
using app_testing::ObjectViewTest;

// Drives the Object Position dialog with real keys and clicks against objects created straight in
// the layout. A test creates and selects an object, queues its steps with ri::When, and only then
// sends the command, because the steps run while the dialog is open inside Command. What a step
// reads goes into locals captured by reference and is compared once the dialog has closed. Input
// that ends one step takes effect before the next step with the same title reads the fields, so
// typing and checking the linked field are split in two.
constexpr UINT ID_OBJECT_POSITION = 32815;
constexpr int IDC_TOP = 1041, IDC_BOTTOM = 1042, IDC_LEFT = 1043, IDC_VERTICAL = 1051, IDC_VERTICAL_SPIN = 1052,
              IDC_TOP_SPIN = 1099;
constexpr const char* kTitle = "Object Position";

class ObjectPositionByHand : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        // MFC takes the caption of its message boxes from the application name, and the
        // refused-value test waits for a box with exactly this title.
        AfxSetAppName("Pagora");
        RegisterDialogStrings();
        // The units are shared state that outlives a test. Zero shows inches, which the expected
        // texts below rely on, so it is set here and again in TearDown.
        UnitsPreference() = 0;
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        // The input session was made last, so it goes first, while the base fixture it worked on
        // still stands.
        session.reset();
        UnitsPreference() = 0;
        ObjectViewTest::TearDown();
    }
    // Reads from the active window, so it works only inside a step, while the dialog is in front.
    // The zeroed buffer makes a control that isn't found read as an empty string.
    static std::string Item(int id)
    {
        char text[64] = {};
        ::GetDlgItemText(::GetActiveWindow(), id, text, sizeof text);
        return text;
    }
    // Replaces the whole text but leaves the focus in the field. The caller decides how the field
    // is left (Tab, Return or a button), and that is what the tests differ in.
    static void TypeInto(int id, const char* text)
    {
        ::SetFocus(::GetDlgItem(::GetActiveWindow(), id));
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
    // The rows of the miniature where cyan shows: first and last (-1 none).
    static std::pair<int, int> CyanRows()
    {
        HWND preview = ::GetDlgItem(::GetActiveWindow(), IDC_POSITION_PREVIEW);
        ::UpdateWindow(preview);
        RECT client{};
        ::GetClientRect(preview, &client);
        int first = -1, last = -1;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (wintest::WindowPixel(preview, x, y) == kPositionPreviewColor) {
                    // The first cyan row sets first once, while each later one overwrites last.
                    // Cyan on rows 12 to 20 gives {12, 20}, even if rows between them have none.
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    std::unique_ptr<ri::Session> session;
};

TEST_F(ObjectPositionByHand, TopTwoGivesBottomEightMovesTheMiniatureAndIsOneStepUndoneExactly)
{
    ASSERT_EQ(Layout().m_pageHeight, 15840) << "an 11-inch page";
    // The left edge is one twip off the inch: 1441 / 1440 = 1.0007, shown as 1.001.
    CBLayoutObject* box = Layout().CreateSlab(CRect(1441, 1440, 4321, 2880), 1, kindRect);  // 1.000 in high
    ASSERT_TRUE(box);
    const CRect before = box->GetRect();
    Select({box->GetId()});
    std::pair<int, int> cyanBefore, cyanAfter;
    std::string bottomAfter, leftShown;
    ri::When(kTitle, [&] {
        EXPECT_EQ(Item(IDC_TOP), "1.000");
        // Bottom is measured up from the page's lower edge: 15840 - 2880 = 12960 twips, or 9
        // inches.
        EXPECT_EQ(Item(IDC_BOTTOM), "9.000");
        EXPECT_EQ(Item(IDC_VERTICAL), "1.000");
        EXPECT_EQ(Item(1093), "in.");
        leftShown = Item(IDC_LEFT);
        cyanBefore = CyanRows();
        TypeInto(IDC_TOP, "2");
        ri::Key("Tab");
    });
    ri::When(kTitle, [&] {
        bottomAfter = Item(IDC_BOTTOM);
        cyanAfter = CyanRows();
        ri::Click("OK");
    });
    Command(ID_OBJECT_POSITION);
    EXPECT_EQ(leftShown, "1.001") << "1441 twips, rounded to three decimals";
    EXPECT_EQ(bottomAfter, "8.000");
    ASSERT_GE(cyanBefore.first, 0) << "the edited object is cyan";
    EXPECT_GT(cyanAfter.first, cyanBefore.first) << "the copy moved down with Top";
    EXPECT_EQ(cyanAfter.second - cyanAfter.first, cyanBefore.second - cyanBefore.first) << "its height kept";
    // Top 2 in is 2880 twips and the height stays 1440, so the lower edge is 4320. That leaves
    // 15840 - 4320 = 11520 twips below it, the 8.000 read above.
    const CRect after(1441, 2880, 4321, 4320);
    EXPECT_EQ(box->GetRect(), after) << "the untouched left edge keeps its exact twips";
    // CreateSlab works on the layout directly and records nothing, so the move is the only entry.
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPositionAction"});
    EXPECT_EQ(UndoItem(), "&Undo Object Position\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), before);
    // The same command again after an undo acts as the redo.
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), after);
}

TEST_F(ObjectPositionByHand, OkWithoutAChangeAndCancelAfterABadValueLeaveNoStep)
{
    // Edges that three decimals can't hold: the height of 3998 twips reads as 2.776 in, which is
    // 3997.44 twips when converted back. Rebuilding the rectangle from the shown texts could
    // therefore shift an edge.
    CBLayoutObject* box = Layout().CreateSlab(CRect(2002, 2003, 5000, 6001), 1, kindRect);
    ASSERT_TRUE(box);
    const CRect before = box->GetRect();
    Select({box->GetId()});
    for (int units : {0, 1}) {
        UnitsPreference() = units;
        ri::When(kTitle, [] { ri::Click("OK"); });
        Command(ID_OBJECT_POSITION);
        EXPECT_EQ(box->GetRect(), before) << "OK without a change, units " << units;
        EXPECT_TRUE(Records().empty());
    }
    UnitsPreference() = 0;
    bool cancelled = false;
    // No Tab here: 99 lies far beyond the 11-inch page but is still unchecked when the next step
    // clicks Cancel.
    ri::When(kTitle, [] { TypeInto(IDC_TOP, "99"); });
    ri::When(kTitle, [&] {
        ri::Click("Cancel");  // leaving the field for Cancel: no check, no message
        cancelled = true;
    });
    Command(ID_OBJECT_POSITION);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(box->GetRect(), before);
    EXPECT_TRUE(Records().empty());
}

TEST_F(ObjectPositionByHand, ARefusedValueIsPutBackAndTheArrowsMoveTheLinkedField)
{
    CBLayoutObject* box = Layout().CreateSlab(CRect(1440, 1440, 4320, 2880), 1, kindRect);
    ASSERT_TRUE(box);
    Select({box->GetId()});
    std::string topBack, bottomStepped;
    ri::When(kTitle, [] {
        // 30 inches doesn't fit on an 11-inch page, and Tab leaves the field, which brings up the
        // message that the next step answers.
        TypeInto(IDC_TOP, "30");
        ri::Key("Tab");
    });
    ri::When("Pagora", [] {
        EXPECT_NE(ri::VisibleTexts().size(), 0u);
        ri::Key("Return");
    });
    ri::When(kTitle, [&] {
        topBack = Item(IDC_TOP);
        HWND spin = ::GetDlgItem(::GetActiveWindow(), IDC_TOP_SPIN);
        RECT r{};
        ::GetWindowRect(spin, &r);
        // Two pixels below the top edge of the spin control is well inside its upper half.
        POINT upper{(r.left + r.right) / 2, r.top + 2};
        ::ScreenToClient(::GetActiveWindow(), &upper);
        ri::ClickAt(upper.x, upper.y);  // the upper arrow: Top + 0.1
    });
    ri::When(kTitle, [&] {
        // Top 1.1 and a height of 1 leave 11 - 1.1 - 1 = 8.9 inches.
        bottomStepped = Item(IDC_BOTTOM);
        ri::Click("Cancel");
    });
    Command(ID_OBJECT_POSITION);
    EXPECT_EQ(topBack, "1.000") << "the refused 30 is put back";
    EXPECT_EQ(bottomStepped, "8.900") << "the arrow moved Top to 1.1 and Bottom followed";
    EXPECT_TRUE(Records().empty());
}

TEST_F(ObjectPositionByHand, ReturnInFromBottomMovesTheObjectAsLeavingTheFieldWould)
{
    CBLayoutObject* box = Layout().CreateSlab(CRect(1440, 1440, 4320, 2880), 1, kindRect);  // 1.000 in high
    ASSERT_TRUE(box);
    Select({box->GetId()});
    ri::When(kTitle, [] {
        TypeInto(IDC_BOTTOM, "8");
        ri::Key("Return");  // OK, the default button, with the focus still in the field
    });
    Command(ID_OBJECT_POSITION);
    EXPECT_EQ(box->GetRect(), CRect(1440, 2880, 4320, 4320)) << "Top followed: 11 - 8 - 1 = 2 in";
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPositionAction"});
}

TEST_F(ObjectPositionByHand, AHorizontalRuleOpensWithItsHeightDisabled)
{
    CBLayoutObject* rule = Layout().CreateLine(CPoint(1440, 5000), CPoint(6000, 5000), 1);
    ASSERT_TRUE(rule);
    Select({rule->GetId()});
    // Both start as true, so the checks below fail if the step never runs.
    bool fieldOn = true, spinOn = true;
    std::string height;
    ri::When(kTitle, [&] {
        HWND dialog = ::GetActiveWindow();
        fieldOn = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_VERTICAL));
        spinOn = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_VERTICAL_SPIN));
        height = Item(IDC_VERTICAL);
        // 4 inches is 5760 twips. With no height, the top and bottom edges must both land there.
        TypeInto(IDC_TOP, "4");
        ri::Click("OK");
    });
    Command(ID_OBJECT_POSITION);
    EXPECT_FALSE(fieldOn);
    EXPECT_FALSE(spinOn);
    EXPECT_EQ(height, "0.000");
    EXPECT_EQ(rule->GetRect(), CRect(1440, 5760, 6000, 5760)) << "a rule moves, still flat";
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPositionAction"});
}

}  // namespace
