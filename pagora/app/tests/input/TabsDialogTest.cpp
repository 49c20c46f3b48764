// The Tabs dialog in the started program, worked by hand (positions typed, types, leaders and stops clicked): stops typed and set are
// listed as " 1.500" in inches and "  3.00" in centimetres, a position set
// twice keeps one stop with the second type and leader, nine stops make the
// position field read-only until one is deleted, a stop beyond the page is
// refused with its message, and OK with an empty field hands back the stops.

#include "pagora/app/RulerScale.h"
#include "pagora/app/TabsDlg.h"
#include "pagora/app/TextDialogs.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/RealInput.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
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
    // Each step in the Tabs dialog, the next once the one before is served.
    static void InTabs(std::initializer_list<std::function<void()>> steps)
    {
        for (const auto& step : steps) ri::When("Tabs", step);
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
    bool readOnlyAtNine = false, editableAfterDelete = false;
    // One input a step: what a click or key does is served before the next
    // step looks (the focus comes back to the position field after Set).
    InTabs({[] { ri::Type("1.5"); }, [] { ri::Click("Set"); }});
    InTabs({[&] {
                first = Listed();
                ri::Type("1.5");
            },
            [] { ri::Click("Centered"); },
            [] { ri::Click("Dot . . . ."); },
            [] { ri::Click("Set"); }});
    ri::When("Tabs", [&] { replaced = Listed(); });
    for (const char* at : {"0.5", "1", "2", "2.5", "3", "3.5", "4", "4.5"})
        InTabs({[at] { ri::Type(at); }, [] { ri::Click("Set"); }});
    InTabs({[&] {
                readOnlyAtNine = PositionReadOnly();
                nine = Listed();
                ri::Click(" 4.500");
            },
            [] { ri::Click("Delete"); },
            [&] {
                editableAfterDelete = !PositionReadOnly();
                ri::Type("9");
            },
            [] { ri::Click("Set"); }});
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
    EXPECT_EQ(std::prev(result.End())->m_position, 5760u) << "4.5 deleted, 9 refused";
}

TEST_F(TabsDialogTest, CentimetresListedWithTwoDecimalsAndCurrentStopsShown)
{
    Start();
    UnitsPreference() = 1;
    std::vector<std::string> listed;
    ri::When("Tabs", [&] {
        listed = Listed();
        ri::Type("3");
    });
    ri::When("Tabs", [] { ri::Click("Set"); });
    ri::When("Tabs", [&] {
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

// The stops of the edited text as a list of (position, alignment).
std::vector<std::pair<DWORD, DWORD>> StopsOf(CBStory& story)
{
    int32_t interval = 0;
    CBTabList stops;
    story.GetTabs(interval, stops);
    std::vector<std::pair<DWORD, DWORD>> out;
    for (auto stop = stops.Begin(); stop != stops.End(); ++stop) out.emplace_back(stop->m_position, stop->m_alignment);
    return out;
}

// From the Text menu while text is edited: the stops chosen by hand are one
// step that Undo takes back and Redo puts again.
TEST_F(TabsDialogTest, TheChosenStopsAreOneUndoStepOfTheEditedText)
{
    Start();
    ASSERT_TRUE(View());
    CBLayoutManager& layout = *View()->GetLayout();
    auto* box = dynamic_cast<CBTextSlab*>(layout.CreateSlab(CRect(1440, 1440, 7200, 4320), 1, kindText));
    ASSERT_TRUE(box);
    CBStory* story = layout.CreateStory();
    box->SetStory(story->GetId());
    story->InsertFrameAfter(0, box->GetId());
    View()->SetMouseTool(&View()->textTool);
    ASSERT_TRUE(View()->textTool.ActivateAt(box, 0, 0));
    CBTabList before;
    before.AddTail(CBTab(0, ' ', 1440));
    story->SetTabs(720, before, nullptr, nullptr);
    const auto old = StopsOf(*story);
    ASSERT_EQ(old.size(), 1u);

    std::vector<std::string> listed;
    InTabs({[&] {
                listed = Listed();
                ri::Type("2");
            },
            [] { ri::Click("Right"); },
            [] { ri::Click("Set"); },
            [] { ri::Click("OK"); }});
    ri::ChooseMenu({"Text", "Tabs..."});
    ri::Settle();
    EXPECT_EQ(listed, std::vector<std::string>{" 1.000"}) << "the text's stops listed";
    const auto chosen = StopsOf(*story);
    EXPECT_EQ(chosen, (std::vector<std::pair<DWORD, DWORD>>{{1440, 0}, {2880, 2}}));
    ri::ChooseMenu({"Edit", "Undo Tab"});
    ri::Settle();
    EXPECT_EQ(StopsOf(*story), old) << "Undo brings the old stops back";
    ri::ChooseMenu({"Edit", "Redo Tab"});
    ri::Settle();
    EXPECT_EQ(StopsOf(*story), chosen) << "Redo puts the chosen ones again";
}

// The Tabs command's entry opens this dialog, not a stand-in.
TEST_F(TabsDialogTest, TheTabsCommandsEntryOpensTheTabsDialog)
{
    Start();
    std::vector<std::string> listed;
    COLORREF marker = 0, beside = 0;
    ri::When("Tabs", [&] {
        listed = Listed();
        // The dialog's ruler spans the page's width and shows the stop.
        HWND ruler = ::GetDlgItem(Dialog(), IDC_TAB_RULER);
        RECT client{};
        ::GetClientRect(ruler, &client);
        const int x = RulerPixel(client.right, 8.5, 1.5);
        HDC dc = ::GetDC(ruler);
        marker = ::GetPixel(dc, x + 2, client.bottom - 3) & 0xFFFFFF;
        beside = ::GetPixel(dc, x + 12, client.bottom - 3) & 0xFFFFFF;
        ::ReleaseDC(ruler, dc);
        ri::Click("OK");
    });
    double interval = 0.5;
    CBTabList current, result;
    current.AddTail(CBTab(0, ' ', 2160));
    EXPECT_TRUE(RunTabsDialog(interval, current, result, 9));
    EXPECT_EQ(listed, std::vector<std::string>{" 1.500"});
    EXPECT_EQ(marker, RGB(0, 128, 128)) << "the stop's marker on the dialog's ruler";
    EXPECT_EQ(beside, RGB(255, 255, 255)) << "on the ruler's white face";
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(result.Begin()->m_position, 2160u);
}

}  // namespace
}  // namespace app_testing
