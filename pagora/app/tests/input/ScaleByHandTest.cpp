// The Scale command by hand: a 2880 x 1440 box opens on 100 within 35 and
// its kind's limit, a number under the least is refused with the limits and
// the field given back, 150 typed scales it as one step whose Undo and Redo
// are exact; an object at its kind's limit opens at most 100, and a line
// without length opens on 100 .. 100 and records nothing.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ObjectScale.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <memory>
#include <string>

namespace {

namespace ri = realinput;
using app_testing::ObjectViewTest;

constexpr UINT ID_SCALE = 32940;
constexpr int IDC_PERCENT = 1024;

class ScaleByHand : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        AfxSetAppName("Pagora");
        RegisterDialogStrings();
        session = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        session.reset();
        ObjectViewTest::TearDown();
    }
    static std::string Percent()
    {
        char text[16] = {};
        ::GetDlgItemText(::GetActiveWindow(), IDC_PERCENT, text, sizeof text);
        return text;
    }
    static void Type(const char* text)
    {
        ::SetFocus(::GetDlgItem(::GetActiveWindow(), IDC_PERCENT));
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
    std::unique_ptr<ri::Session> session;
};

TEST_F(ScaleByHand, TheLeastIsRefusedAndOneHundredFiftyIsOneExactStep)
{
    CBLayoutObject* box = Layout().CreateSlab(CRect(3000, 3000, 5880, 4440), 1, kindBox);
    ASSERT_TRUE(box);
    const CRect before = box->GetRect();
    const int most = ScaleLimitsOf(*box, Layout()).most;
    Select({box->GetId()});
    std::string opened;
    std::vector<std::string> message;
    ri::When("Scale", [&] {
        opened = Percent();
        Type("34");
        ri::Click("OK");
    });
    ri::When("Pagora", [&] {
        message = ri::VisibleTexts();
        ri::Key("Return");
    });
    ri::When("Scale", [] {
        ri::Type("150");  // the refused number was given back selected
        ri::Key("Return");
    });
    Command(ID_SCALE);
    EXPECT_EQ(opened, "100");
    const std::string expected = "Please enter a number between 35 and " + std::to_string(most) + ".";
    EXPECT_NE(std::find(message.begin(), message.end(), expected), message.end()) << expected;
    const CRect scaled = box->GetRect();
    EXPECT_EQ(scaled.Width(), before.Width() * 3 / 2);
    EXPECT_EQ(Records(), std::vector<std::string>{"CBScaleAction"});
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), before);
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), scaled);
}

TEST_F(ScaleByHand, AnObjectAtItsLimitStartsAtItsMostAndALineWithoutLengthCannotBeScaled)
{
    const CSize limit = Layout().GetObjectSizeLimit(kindBox);
    CBLayoutObject* big = Layout().CreateSlab(CRect(0, 0, limit.cx, limit.cy), 1, kindBox);
    ASSERT_TRUE(big);
    const CBScaleLimits limits = ScaleLimitsOf(*big, Layout());
    EXPECT_LE(limits.most, 100);
    EXPECT_EQ(limits.start, limits.most);

    CBLayoutObject* dot = Layout().CreateLine(CPoint(2000, 2000), CPoint(2000, 2000), 1);
    ASSERT_TRUE(dot);
    const CBScaleLimits none = ScaleLimitsOf(*dot, Layout());
    EXPECT_EQ(none.least, 100);
    EXPECT_EQ(none.most, 100);
    Select({dot->GetId()});
    std::string opened;
    ri::When("Scale", [&] {
        opened = Percent();
        ri::Key("Return");
    });
    Command(ID_SCALE);
    EXPECT_EQ(opened, "100");
    EXPECT_TRUE(Records().empty()) << "100 % changes nothing";
}

}  // namespace
