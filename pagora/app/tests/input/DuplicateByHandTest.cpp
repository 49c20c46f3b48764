// Duplicate of a text box worked with a person's mouse and keyboard (real Qt
// events): text typed into a box, a click outside and on the box selects it,
// and Duplicate gives a copy that holds the typed text, which Undo takes away
// and Redo brings back with the text.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/CT/SCPARAGR.h"
#include "pagora/app/TextTool.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/testing/RealInput.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using app_testing::ViewTest;

class DuplicateByHand : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
        CBPage* page = Layout().FindPageByNumberPtr(1);
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete page->RemoveChild(ids[i]);
        Show(800, 600, 5);
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        fSession.reset();
    }
    void Serve()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }
    // The box's story text, paragraphs joined by "\n", as UTF-8.
    std::string TextOf(DWORD boxId)
    {
        auto* box = dynamic_cast<CBTextSlab*>(Layout().FindObjectById(boxId));
        CBStory* story = box && box->HasStory() ? Layout().FindStory(box->GetStoryId()) : nullptr;
        std::u16string all;
        for (scContUnit* p = story ? story->GetStream() : nullptr; p; p = p->GetNext()) {
            std::u16string text;
            if (p->GetCharArray().ContentSize() > 0)
                p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            if (p != story->GetStream()) all += u"\n";
            all += text;
        }
        return Utf16ToUtf8(all);
    }
    std::unique_ptr<realinput::Session> fSession;
};

TEST_F(DuplicateByHand, DuplicateOfATypedTextBoxGivesACopyWithTheText)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 1440, 7200, 4320), false);
    ASSERT_NE(box, nullptr);
    Paint();
    const CPoint inBox = Device(CPoint(2880, 2160));
    realinput::DoubleClickAt(inBox.x, inBox.y);
    Serve();
    ASSERT_EQ(fView->GetMouseTool(), &fView->textTool);
    realinput::Type("Duplicated by hand");
    Serve();
    ASSERT_EQ(TextOf(box->GetId()), "Duplicated by hand");

    const CPoint outside = Device(CPoint(9000, 6000));
    realinput::ClickAt(outside.x, outside.y);
    Serve();
    ASSERT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    realinput::ClickAt(inBox.x, inBox.y);
    Serve();
    ASSERT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{box->GetId()});
    // Duplicate as the menu sends it (the bare view has no frame's keys).
    fView->SendMessage(WM_COMMAND, 32780, 0);
    Serve();
    const std::vector<DWORD> selected = fView->selectionTool.Selected();
    ASSERT_EQ(selected.size(), 1u) << "the copy is the selection";
    const DWORD copy = selected[0];
    ASSERT_NE(copy, box->GetId());
    EXPECT_EQ(TextOf(copy), "Duplicated by hand") << "the copy holds the typed text";
    EXPECT_EQ(TextOf(box->GetId()), "Duplicated by hand");

    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(copy), nullptr) << "Undo took the copy away";
    fDoc->OnEditUndo();
    EXPECT_EQ(TextOf(copy), "Duplicated by hand") << "Redo brought it back with its text";
}

}  // namespace
