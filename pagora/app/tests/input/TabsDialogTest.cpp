// The Tabs dialog in the started program (Set and OK clicked by hand): stops typed and set are
// listed as " 1.500" in inches and "  3.00" in centimetres, a position set
// twice keeps one stop with the second type and leader, nine stops make the
// position field read-only until one is deleted, a stop beyond the page is
// refused with its message, and OK with an empty field hands back the stops.

#include "pagora/app/TabsDlg.h"
#include "pagora/app/TextDialogs.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/dialogs/BDialog.h"
#include "platform/testing/RealInput.h"

#include <string>
#include <vector>

namespace app_testing {
namespace {

namespace ri = realinput;

class TabsDialogTest : public AppByHandTest {
protected:
    void TearDown() override
    {
        UnitsPreference() = 0;
        AppByHandTest::TearDown();
    }
    static HWND Dialog() { return ::GetActiveWindow(); }
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> texts;
        const int count = int(::SendDlgItemMessage(Dialog(), IDC_TAB_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            ::SendDlgItemMessage(Dialog(), IDC_TAB_LIST, LB_GETTEXT, WPARAM(i), LPARAM(text));
            texts.push_back(text);
        }
        return texts;
    }
    static void TypePosition(const char* text)
    {
        ::SetFocus(::GetDlgItem(Dialog(), IDC_TAB_POSITION));
        ::SetDlgItemText(Dialog(), IDC_TAB_POSITION, text);
    }
    static bool PositionReadOnly()
    {
        return (::GetWindowLong(::GetDlgItem(Dialog(), IDC_TAB_POSITION), GWL_STYLE) & ES_READONLY) != 0;
    }
};

TEST_F(TabsDialogTest, StopsSetReplacedLimitedRefusedAndHandedBack)
{
    Start();
    std::vector<std::string> first, replaced, message;
    std::vector<std::string> nine;
    bool readOnlyAtNine = false, editableAfterDelete = true;
    ri::When("Tabs", [&] {
        TypePosition("1.5");
        ri::Click("Set");
        first = Listed();

        TypePosition("1.5");
        ::CheckRadioButton(Dialog(), 1024, 1028, 1026);  // Centered
        ::CheckRadioButton(Dialog(), 1020, 1023, 1021);  // Dot
        ri::Click("Set");
        replaced = Listed();
        for (const char* at : {"0.5", "1", "2", "2.5", "3", "3.5", "4", "4.5"}) {
            TypePosition(at);
            ::SendMessage(Dialog(), WM_COMMAND, IDC_TAB_SET, 0);  // the button's command
        }
        readOnlyAtNine = PositionReadOnly();
        nine = Listed();
        ::SendDlgItemMessage(Dialog(), IDC_TAB_LIST, LB_SETCURSEL, 8, 0);
        ::SendMessage(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_TAB_LIST, LBN_SELCHANGE), 0);
        ::SendMessage(Dialog(), WM_COMMAND, IDC_TAB_DELETE, 0);
        editableAfterDelete = !PositionReadOnly();
        TypePosition("9");
        ::SendMessage(Dialog(), WM_COMMAND, IDC_TAB_SET, 0);
    });
    ri::When("ADD TAB ERROR", [&] {
        message = ri::VisibleTexts();
        ri::Key("Return");
    });
    ri::When("Tabs", [&] { ri::Click("OK"); });
    double interval = 0.5;
    CBTabList current, result;
    EXPECT_TRUE(ShowTabsDialog(interval, current, result, 9));
    EXPECT_EQ(first, std::vector<std::string>{" 1.500"});
    EXPECT_EQ(replaced, std::vector<std::string>{" 1.500"}) << "one stop per position";
    EXPECT_EQ(nine.size(), 9u) << ::testing::PrintToString(nine);
    EXPECT_TRUE(readOnlyAtNine);
    EXPECT_TRUE(editableAfterDelete);
    EXPECT_NE(std::find(message.begin(), message.end(), "Invalid values for tab position."), message.end());
    EXPECT_NEAR(interval, 0.5, 1e-9);
    ASSERT_EQ(result.GetCount(), 8);
    auto stop = result.Begin();
    EXPECT_EQ(stop->m_position, 720u) << "in position order";
    ++stop;
    EXPECT_EQ(stop->m_position, 1440u);
    ++stop;
    EXPECT_EQ(stop->m_position, 2160u);
    EXPECT_EQ(stop->m_alignment, 1u) << "the second setting's type";
    EXPECT_EQ(stop->m_leader, '.') << "and leader";
}

TEST_F(TabsDialogTest, CentimetresListedWithTwoDecimalsAndCurrentStopsShown)
{
    Start();
    UnitsPreference() = 1;
    std::vector<std::string> listed;
    ri::When("Tabs", [&] {
        listed = Listed();
        TypePosition("3");
        ri::Click("Set");
        listed = Listed();
        ri::Click("OK");
    });
    double interval = 1.27;
    CBTabList current, result;
    current.AddTail(CBTab(2, 13, 1440));
    ASSERT_TRUE(ShowTabsDialog(interval, current, result, 9));
    EXPECT_EQ(listed, (std::vector<std::string>{"  2.54", "  3.00"}));
    ASSERT_EQ(result.GetCount(), 2);
    EXPECT_EQ(result.Begin()->m_leader, 13) << "a line leader kept as its character";
    EXPECT_EQ(result.Begin()->m_alignment, 2u);
    EXPECT_EQ(std::next(result.Begin())->m_position, 1700u) << "3 cm in twips, truncated";
}

// The Tabs command's entry opens this dialog, not a stand-in.
TEST_F(TabsDialogTest, TheTabsCommandsEntryOpensTheTabsDialog)
{
    Start();
    std::vector<std::string> listed;
    ri::When("Tabs", [&] {
        listed = Listed();
        ri::Click("OK");
    });
    double interval = 0.5;
    CBTabList current, result;
    current.AddTail(CBTab(0, ' ', 2160));
    EXPECT_TRUE(RunTabsDialog(interval, current, result, 9));
    EXPECT_EQ(listed, std::vector<std::string>{" 1.500"});
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(result.Begin()->m_position, 2160u);
}

}  // namespace
}  // namespace app_testing
