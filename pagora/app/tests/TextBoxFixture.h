// What the tests of text boxes among the object commands share: a box by id,
// its story and the story's text, a box of two paragraphs all bold and
// centred, the bold and alignment of a box's whole text, and the stories
// holding a text in boxes once the document is saved and opened again.
#pragma once

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/CT/SCPARAGR.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/TextTool.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/ScratchDir.h"

#include <string>
#include <utility>

namespace app_testing {

class TextBoxViewTest : public ObjectViewTest {
protected:
    CBTextSlab* Box(DWORD id) { return dynamic_cast<CBTextSlab*>(Layout().FindObjectById(id)); }
    CBStory* StoryOf(const CBTextSlab* box) { return box ? Layout().FindStory(box->GetStoryId()) : nullptr; }
    // The story's paragraphs, each ended by a new line.
    static std::u16string StoryText(const CBStory* story)
    {
        std::u16string all;
        for (const scContUnit* p = story ? story->GetStream() : nullptr; p; p = p->GetNext()) {
            std::u16string text;
            p->GetCharArray().GetChars(text, 0, p->GetCharArray().ContentSize());
            all += text + u"\n";
        }
        return all;
    }
    std::u16string Text(const CBTextSlab* box) { return StoryText(StoryOf(box)); }
    // Runs `work` on the story with all of the box's text selected in the text tool.
    template <class Work>
    void WithAllSelected(CBTextSlab* box, Work work)
    {
        fView->SetMouseTool(&fView->textTool);
        ASSERT_TRUE(fView->textTool.ActivateAt(box, 0, 0));
        fView->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL_TEXT, 0);
        work(*StoryOf(box));
        fView->SetMouseTool(&fView->selectionTool);
    }
    // A box of two paragraphs, the whole of it bold and centred.
    CBTextSlab* StyledBox(const CRect& rect)
    {
        CBTextSlab* box = TextBox(1, rect, true);
        if (!box) return nullptr;
        WithAllSelected(box, [](CBStory& story) {
            story.SetBold(1, nullptr, nullptr);
            story.SetAlignment(1, nullptr, nullptr);
        });
        return box;
    }
    // Bold and alignment of the box's text, all selected.
    std::pair<intptr_t, intptr_t> Specs(CBTextSlab* box)
    {
        std::pair<intptr_t, intptr_t> specs{-9, -9};
        WithAllSelected(box, [&specs](CBStory& story) {
            specs = {story.GetCharAttribute(charBold), story.GetParagraphAttribute(paraAlignment)};
        });
        return specs;
    }
    // Saves the document, opens it again and counts the stories in boxes
    // that hold the text; -1 when it did not save or open.
    int StoriesWithTextReopened(const std::u16string& text)
    {
        ScratchDir dir;
        const std::string path = dir.File("saved.nbk");
        CBPubDoc opened;
        if (!fDoc->OnSaveDocument(path.c_str()) || !opened.OnOpenDocument(path.c_str())) return -1;
        int withText = 0;
        for (CBStory* story : opened.GetLayoutManager()->GetStories())
            withText += StoryText(story) == text && !story->Frames().empty();
        opened.DeleteContents();
        return withText;
    }
};

}  // namespace app_testing
