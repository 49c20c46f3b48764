// The select tool's right-button menu in the started program: a right click
// selects the object under it, the menu holds the main menu's entries in
// order for what the selection allows (a header allows little), commands
// nothing handles yet are greyed, and a chosen command reaches the view.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/PubView.h"
#include "pagora/text/Page.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/TextSlab.h"

#include <algorithm>
#include <map>

namespace {

using app_testing::AppTest;

class SelectionMenuTest : public AppTest {
protected:
    CPubView* StartedView()
    {
        Start();
        return dynamic_cast<CPubView*>(Frame()->GetActiveView());
    }
    // The entries of the menu opened at a client point (separators
    // are not among them), without the accelerator texts, and the menu state of some commands.
    std::vector<std::string> OpenMenuAt(CPubView* view, CPoint at, std::map<UINT, UINT>& states, UINT choose = 0)
    {
        std::vector<std::string> shown;
        DialogScript script;
        script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion& q) {
            shown = q.buttons;
            auto* menu = static_cast<HMENU>(q.window);
            for (auto& [id, state] : states) state = GetMenuState(menu, id, MF_BYCOMMAND);
            return ModalAnswer{.result = int(choose), .text = {}, .cancelled = false};
        });
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        // The button's release brings the context-menu message.
        view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        wintest::PumpMessages();
        std::vector<std::string> words;
        for (const std::string& s : shown) words.push_back(s.substr(0, s.find('\t')));
        return words;
    }
    CPoint DeviceOf(CPubView* view, CPoint onPage)
    {
        CPoint out;
        view->PagePointToDevice(out, view->GetLeftPageId(), onPage);
        return out;
    }
};

TEST_F(SelectionMenuTest, ARightClickSelectsTheBoxAndItsMenuOffersWhatABoxAllows)
{
    CPubView* view = StartedView();
    ASSERT_NE(view, nullptr);
    CBLayoutObject* box = Document()->m_layout.CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindBox);
    view->Invalidate(TRUE);
    view->UpdateWindow();
    std::map<UINT, UINT> states{{32780, 0}, {32845, 0}, {32847, 0}, {32852, 0}, {57637, 0}};
    const auto words = OpenMenuAt(view, DeviceOf(view, CPoint(2000, 2000)), states);
    EXPECT_EQ(view->selectionTool.Selected(), std::vector<DWORD>{box->GetId()});
    // A box may be cut, copied, duplicated, deleted, coloured behind,
    // restacked and turned; it has no frame colour, tint or flip of its own.
    const std::vector<std::string> expected = {"&Undo",
                                               "Cu&t",
                                               "&Copy",
                                               "&Paste",
                                               "Dupl&icate",
                                               "&Delete",
                                               "&Modify Box",
                                               "Add Graphic",
                                               "Add &Text Box",
                                               "Color &Behind Object",
                                               "Order",
                                               "Rotate"};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(states[32780] & MF_GRAYED, 0u) << "Duplicate is handled";
    EXPECT_NE(states[32845] & MF_GRAYED, 0u) << "the new box is on top already: Bring to Front cannot raise it";
    EXPECT_EQ(states[32847] & MF_GRAYED, 0u) << "Send Backward is handled (the page's text box lies below)";
    EXPECT_EQ(states[32852] & MF_GRAYED, 0u) << "Rotate Right is handled";
}

TEST_F(SelectionMenuTest, TheChosenCommandReachesTheView)
{
    CPubView* view = StartedView();
    ASSERT_NE(view, nullptr);
    CBLayoutObject* below = Document()->m_layout.CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindBox);
    Document()->m_layout.CreateSlab(CRect(5000, 1440, 7000, 4320), 1, kindBox);
    view->Invalidate(TRUE);
    view->UpdateWindow();
    std::map<UINT, UINT> states;
    OpenMenuAt(view, DeviceOf(view, CPoint(2000, 2000)), states, 32845);
    CBIdArray ids;
    Document()->m_layout.FindPageByNumberPtr(1)->GetChildIds(ids);
    ASSERT_GT(ids.GetSize(), 0);
    EXPECT_EQ(ids[ids.GetSize() - 1], below->GetId()) << "brought to the front";
}

TEST_F(SelectionMenuTest, AHeadersMenuHoldsOnlyWhatEveryObjectOffers)
{
    CPubView* view = StartedView();
    ASSERT_NE(view, nullptr);
    auto* header = new CBTextHeaderSlab;
    ASSERT_TRUE(Document()->m_layout.PlaceSlab(header, CRect(1080, 200, 11160, 700), 1));
    view->Invalidate(TRUE);
    view->UpdateWindow();
    std::map<UINT, UINT> states;
    const auto words = OpenMenuAt(view, DeviceOf(view, CPoint(3000, 400)), states);
    EXPECT_EQ(view->selectionTool.Selected(), std::vector<DWORD>{header->GetId()});
    for (const std::string& w : words) {
        EXPECT_NE(w, "Cu&t");
        EXPECT_NE(w, "&Delete");
        EXPECT_NE(w, "Order");
    }
    EXPECT_NE(std::find(words.begin(), words.end(), "&Paste"), words.end());
}

}  // namespace
