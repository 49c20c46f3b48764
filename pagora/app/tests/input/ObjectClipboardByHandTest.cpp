// Cut, Copy and Paste of layout objects with the keys a person presses in
// the started program: Ctrl+C and Ctrl+V put a copy 200 twips right and down,
// selected, Ctrl+Z takes it away, and Ctrl+X cuts the object.

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"

#include <set>
#include <vector>

namespace {

namespace ri = realinput;
using ObjectClipboardByHand = app_testing::AppByHandTest;

// A set, so two snapshots of the page compare equal whatever order the page lists its children in.
// An object put back elsewhere in the stack would not show here.
std::set<DWORD> IdsOn(CBPage& page)
{
    CBIdArray ids;
    page.GetChildIds(ids);
    return std::set<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
}

TEST_F(ObjectClipboardByHand, CtrlCCtrlVPasteACopyFurtherOnThatCtrlZTakesAwayAndCtrlXCuts)
{
    // The steps below only run once app->Run() handles messages, and the checks wait until it
    // returns. The locals the steps capture by reference live through the whole run.
    Start();
    DWORD box = 0;
    std::set<DWORD> before, afterPaste, afterUndo, afterCut;
    std::vector<DWORD> selected;
    CRect pastedRect;
    ri::When("The Quirell Nesbrik", [&] {
        CBLayoutManager& layout = Document()->m_layout;
        box = layout.CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindRect)->GetId();
        before = IdsOn(*layout.FindPageByNumberPtr(1));
        View()->selectionTool.Select(box);
        View()->SetFocus();
        // The keys' effect is read in the next step, not here, so that the program has handled
        // them by then.
        ri::Key("Ctrl+C Ctrl+V");
    });
    ri::When("The Quirell Nesbrik", [&] {
        CBLayoutManager& layout = Document()->m_layout;
        afterPaste = IdsOn(*layout.FindPageByNumberPtr(1));
        selected = View()->selectionTool.Selected();
        // Any other count leaves pastedRect unread; the size assertion after the run then stops
        // the test before the rectangle is compared.
        if (selected.size() == 1)
            if (auto* pasted = dynamic_cast<CBLayoutObject*>(layout.FindObjectById(selected[0])))
                pastedRect = pasted->GetRect();
        ri::Key("Ctrl+Z");
    });
    ri::When("The Quirell Nesbrik", [&] {
        afterUndo = IdsOn(*Document()->m_layout.FindPageByNumberPtr(1));
        // Selects the original again, because the paste had moved the selection to the copy and
        // Ctrl+X works on whatever is selected.
        View()->selectionTool.Select(box);
        ri::Key("Ctrl+X");
    });
    ri::When("The Quirell Nesbrik", [&] {
        afterCut = IdsOn(*Document()->m_layout.FindPageByNumberPtr(1));
        // An unmodified document closes without the question about saving, which would hold up
        // Exit and keep Run() from returning.
        Document()->SetModifiedFlag(FALSE);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    ASSERT_EQ(afterPaste.size(), before.size() + 1) << "one copy pasted";
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(before.count(selected[0]), 0u) << "the copy is the selection";
    EXPECT_EQ(pastedRect, CRect(1640, 1640, 4520, 4520));
    EXPECT_EQ(afterUndo, before);
    std::set<DWORD> withoutBox = before;
    withoutBox.erase(box);
    EXPECT_EQ(afterCut, withoutBox);
}

}  // namespace
