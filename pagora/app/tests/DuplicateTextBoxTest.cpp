// Duplicate of text boxes: a box alone, two linked boxes of one story (either
// way selected) and a box among other objects give copies with the text and
// its specs in a story of their own, linked copies one chain; one undo step
// that Undo and Redo take away and bring back with the text, in the stacking
// order, and the copies' text through saving and opening the document.

#include "pagora/app/tests/TextBoxFixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using app_testing::TextBoxViewTest;

constexpr UINT ID_DUPLICATE = 32780;

class DuplicateTextBox : public TextBoxViewTest {
protected:
    enum class Shape { oneBox, linked, linkedSecondFirst, amongOthers };
    // Makes the objects of the case and answers them in the order selected.
    std::vector<DWORD> Make(Shape shape)
    {
        if (shape == Shape::oneBox) return {StyledBox(CRect(1440, 1440, 7000, 9000))->GetId()};
        if (shape == Shape::amongOthers) {
            const DWORD rect = Layout().CreateSlab(CRect(600, 600, 1200, 1200), 1, kindRect)->GetId();
            const DWORD box = StyledBox(CRect(1440, 1440, 7000, 9000))->GetId();
            return {rect, box, Picture(9000)->GetId()};
        }
        CBTextSlab* first = StyledBox(CRect(1440, 1440, 4000, 3000));
        CBTextSlab* second = TextBox(1, CRect(5000, 1440, 8000, 9000), false);
        EXPECT_TRUE(Layout().LinkTextSlabs(first, second));
        EXPECT_TRUE(second->HasText()) << "the text runs on into the second box";
        if (shape == Shape::linked) return {first->GetId(), second->GetId()};
        return {second->GetId(), first->GetId()};
    }
    // Each copied box holds the text in a story that is not its source's, in
    // the chain of the copies of its source's chain; the sources keep theirs.
    void ExpectTextInCopies(const std::vector<DWORD>& sources, const std::vector<DWORD>& copies,
                            const std::u16string& text, const char* when)
    {
        SCOPED_TRACE(when);
        std::map<DWORD, DWORD> copyOf;
        for (size_t i = 0; i < sources.size(); ++i) copyOf[sources[i]] = copies[i];
        for (size_t i = 0; i < sources.size(); ++i) {
            CBTextSlab* source = Box(sources[i]);
            if (!source) continue;
            CBTextSlab* copy = Box(copies[i]);
            ASSERT_TRUE(copy && copy->HasStory());
            EXPECT_NE(copy->GetStoryId(), source->GetStoryId()) << "a story of its own";
            EXPECT_EQ(Text(copy), text);
            EXPECT_EQ(Text(source), text);
            std::vector<DWORD> chain;
            for (DWORD box : Chain(source)) chain.push_back(copyOf.at(box));
            EXPECT_EQ(Chain(copy), chain) << "the copies link as their sources";
            EXPECT_EQ(Layout().ChainOf(*StoryOf(copy)).size(), chain.size()) << "the columns flow as the story runs";
        }
        const DWORD head = Box(copies.front()) ? copies.front() : copies[1];
        EXPECT_TRUE(Box(head)->HasText()) << "the text shows in the copy";
    }
};

TEST_F(DuplicateTextBox, CopiesOfTextBoxesHoldTheTextThroughUndoRedoAndSaving)
{
    const struct {
        const char* what;
        Shape shape;
        size_t stories;  // the copies' new ones
    } cases[] = {
        {"one box", Shape::oneBox, 1},
        {"two linked boxes", Shape::linked, 1},
        {"two linked boxes, the second selected first", Shape::linkedSecondFirst, 1},
        {"a box between a rectangle and a picture", Shape::amongOthers, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DWORD> sources = Make(c.shape);
        std::u16string text;
        for (DWORD id : sources)
            if (CBTextSlab* box = Box(id); box && box->HasStory()) text = Text(box);
        ASSERT_GT(text.size(), 100u);
        fView->selectionTool.Clear();
        for (DWORD id : sources) fView->selectionTool.AddObject(id);
        Command(ID_DUPLICATE);
        const std::vector<DWORD> copies = fView->selectionTool.Selected();
        ASSERT_EQ(copies.size(), sources.size()) << "the copies are selected, in the sources' order";
        for (size_t i = 0; i < sources.size(); ++i) {
            CRect offset = dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(sources[i]))->GetRect();
            offset.OffsetRect(200, 200);
            EXPECT_EQ(dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(copies[i]))->GetRect(), offset);
        }
        ExpectTextInCopies(sources, copies, text, "duplicated");
        const std::vector<std::string> records = Records();
        EXPECT_EQ(records.front(), "CBGroupMarkAction");
        EXPECT_EQ(std::count(records.begin(), records.end(), "CBDuplicateAction"), long(sources.size()));
        EXPECT_EQ(std::count(records.begin(), records.end(), "CBPasteStoryAction"), long(c.stories));
        EXPECT_EQ(UndoItem(), "&Undo Duplicate\tCtrl+Z");
        const std::vector<DWORD> stack = Stack();

        for (int round = 0; round < 2; ++round) {
            const std::string when = "round " + std::to_string(round);
            fDoc->OnEditUndo();
            for (DWORD copy : copies) EXPECT_EQ(Layout().FindObjectById(copy), nullptr) << when;
            std::vector<DWORD> selected = fView->selectionTool.Selected(), expected = sources;
            std::sort(selected.begin(), selected.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(selected, expected) << when << ": the sources selected";
            for (DWORD id : sources) {
                if (CBTextSlab* source = Box(id)) {
                    EXPECT_EQ(Text(source), text) << when << ": the sources keep theirs";
                }
            }
            EXPECT_EQ(UndoItem(), "&Redo Duplicate\tCtrl+Z");
            fDoc->OnEditUndo();
            EXPECT_EQ(Stack(), stack) << when << ": the copies back in their stacking order";
            EXPECT_EQ(fView->selectionTool.Selected().size(), copies.size()) << when;
            ExpectTextInCopies(sources, copies, text, when.c_str());
        }
        EXPECT_EQ(Specs(Box(copies[c.shape == Shape::amongOthers ? 1 : 0])), std::make_pair(intptr_t(2), intptr_t(1)))
            << "bold and centred as the source";

        EXPECT_EQ(StoriesWithTextReopened(text), 2) << "saved and opened: the source's story and the copies'";
        for (DWORD id : Stack()) delete Layout().DetachObject(id, Page1().GetId());
    }
}

}  // namespace
