// What the tests of the object commands share: the view on a document whose
// first page starts empty, the stacking order of that page, a picture, a selection made
// by ids, the command sent to the view, the Edit menu's Undo entry, whether
// a command is enabled, the undo records' class names head first, and a
// text box holding a story of its own.
#pragma once

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/tests/MenuUpdate.h"

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

namespace app_testing {

class ObjectViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (DWORD id : Stack()) delete Layout().DetachObject(id, Page1().GetId());
        Show(800, 600, 5);
    }
    CBPage& Page1() { return *Layout().FindPageByNumberPtr(1); }
    std::vector<DWORD> Stack()
    {
        CBIdArray ids;
        Page1().GetChildIds(ids);
        return std::vector<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
    void Select(std::initializer_list<DWORD> ids)
    {
        fView->selectionTool.Clear();
        for (DWORD id : ids) fView->selectionTool.AddObject(id);
    }
    // A 64 x 48 picture centred at (x, 9000) on the first page.
    CBBMPSlab* Picture(LONG x)
    {
        return Layout().CreateBMPSlab(picture_test::Gradient(64, 48), "/p/a.bmp", 1, x, 9000);
    }
    // A box at the height on the page whose own story holds the paragraphs.
    CBTextSlab* StoryBox(const std::vector<std::u16string>& texts, LONG top = 1440, int page = 1, DWORD kind = kindText)
    {
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, top, 8640, top + 2880), page, kind));
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        return box;
    }
    void Command(UINT id) { fView->SendMessage(WM_COMMAND, id, 0); }
    std::string UndoItem() { return mfc_testing::UpdateMenuItem(*fDoc, ID_EDIT_UNDO).text; }
    bool Enabled(UINT id) { return mfc_testing::UpdateMenuItem(*fView, id).enabled; }
    bool Ticked(UINT id) { return mfc_testing::UpdateMenuItem(*fView, id).checked; }
    // The class names of the undo records, head first.
    std::vector<std::string> Records()
    {
        std::vector<std::string> names;
        for (const auto& action : fDoc->GetUndoList()) {
            const CBUndoAction& a = *action;
            std::string name = typeid(a).name();
            names.push_back(name.substr(name.find_first_not_of("0123456789")));  // past the mangled length
        }
        return names;
    }
};

}  // namespace app_testing
