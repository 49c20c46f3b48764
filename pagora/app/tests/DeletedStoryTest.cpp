// A story whose only box is deleted and brought back by Undo keeps its text
// across a save: the text comes back with the box and stays in the file.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/DocumentParts.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

namespace {

using app_testing::ObjectViewTest;

// Deletes the one box of a story, brings it back by Undo, saves the document and reads it into a
// second one, comparing the story's text at each stage. The box is followed by its id, which stays
// the same through delete, undo and file, while pointers are looked up again each time.
constexpr UINT ID_DELETE = 32779;

class DeletedStoryTest : public ObjectViewTest {};

TEST_F(DeletedStoryTest, AStorysOnlyBoxDeletedAndBroughtBackKeepsItsTextAcrossSaves)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(box && box->HasText());
    const DWORD id = box->GetId();
    CBStory* story = Layout().FindStory(box->GetStoryId());
    ASSERT_NE(story, nullptr);
    // A copy taken before the delete, since the story itself may not outlive it.
    const std::u16string text = text_testing::StoryText(*story);
    ScratchDir dir;
    const std::string back = dir.File("back.nbk");
    Select({id});
    {
        DialogScript script;
        // Deleting the last box of a story asks first; OK lets the delete go ahead.
        script.ExpectMessage("Your story will be deleted.").Answer(IDOK);
        Command(ID_DELETE);
    }
    ASSERT_EQ(Layout().FindObjectById(id), nullptr);
    fDoc->OnEditUndo();
    auto* again = dynamic_cast<CBTextSlab*>(Layout().FindObjectById(id));
    ASSERT_NE(again, nullptr);
    CBStory* kept = Layout().FindStory(again->GetStoryId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(text_testing::StoryText(*kept), text);
    ASSERT_TRUE(fDoc->OnSaveDocument(back.c_str()));

    // A separate document, so the text can come from the file only.
    CBPubDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(back.c_str()));
    auto* opened = dynamic_cast<CBTextSlab*>(reopened.m_layout.FindObjectById(id));
    ASSERT_NE(opened, nullptr);
    CBStory* read = reopened.m_layout.FindStory(opened->GetStoryId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(text_testing::StoryText(*read), text) << "the text came back with the box and stayed in the file";
}

}  // namespace
