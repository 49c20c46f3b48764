// Text boxes through the object clipboard: a box alone and two linked boxes
// of one story paste with their text and character and paragraph specs into
// a new story of their own, through Undo and Redo; group data whose stories
// are damaged pastes nothing.

#include "pagora/app/tests/TextBoxFixture.h"

#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/SelectionList.h"
#include "pagora/app/TextTool.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinClipboard.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using app_testing::TextBoxViewTest;

// Sends the edit commands to a view and compares the boxes that a paste adds to page 1 with the
// ones that were selected. A styled box is filled, selected and copied or cut, and the paste is
// recognised by the ids that are new in the page's stacking order. The damage test goes below the
// commands: it takes the raw group data off the clipboard, splits it at the stories' mark,
// rebuilds it with one thing changed and offers it again. Undo and redo both go through
// OnEditUndo, so the calls must be made in pairs to end with the boxes present.
constexpr UINT ID_COPY = 57634, ID_CUT = 57635, ID_PASTE = 57637;

class ObjectClipboardText : public TextBoxViewTest {
protected:
    UINT GroupFormat() const { return RegisterClipboardFormat("CF_TAMLNBK1CGROUP"); }
    // The stacking order as a set, since PasteNew only asks whether an id was there before.
    std::set<DWORD> Ids()
    {
        const std::vector<DWORD> stack = Stack();
        return std::set<DWORD>(stack.begin(), stack.end());
    }
    // Returns the ids found on page 1 after the paste but not before it, in stacking order, so
    // callers can match them to the selection by index. A paste that adds nothing gives an empty
    // vector.
    std::vector<DWORD> PasteNew()
    {
        const std::set<DWORD> before = Ids();
        Command(ID_PASTE);
        std::vector<DWORD> added;
        for (DWORD id : Stack())
            if (!before.count(id)) added.push_back(id);
        return added;
    }
    // Copies the group data off the clipboard byte for byte, or returns an empty string when that
    // format is not on offer. The block handed out by GetGlobalData belongs to the caller, hence
    // the GlobalFree.
    std::string Offered()
    {
        COleDataObject data;
        data.AttachClipboard();
        HGLOBAL block = data.GetGlobalData(CLIPFORMAT(GroupFormat()));
        if (!block) return {};
        std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
        GlobalFree(block);
        return bytes;
    }
    // Puts the bytes on the clipboard as the only format there, so a paste has nothing else to
    // fall back on. After SetClipboardData the block belongs to the system and is not freed here.
    void Offer(const std::string& bytes)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        SetClipboardData(GroupFormat(), block);
        CloseClipboard();
    }
};

TEST_F(ObjectClipboardText, ABoxPastesWithItsTextAndSpecsIntoAStoryOfItsOwn)
{
    CBTextSlab* box = StyledBox(CRect(1440, 1440, 7000, 9000));
    ASSERT_TRUE(box);
    // Checked before copying, so that the same pair at the end of the test says something about
    // the paste and not about the source.
    ASSERT_EQ(Specs(box), std::make_pair(intptr_t(2), intptr_t(1)));
    const std::u16string text = Text(box);
    ASSERT_GT(text.size(), 100u);
    Select({box->GetId()});
    Command(ID_COPY);
    const std::vector<DWORD> added = PasteNew();
    ASSERT_EQ(added.size(), 1u);
    CBTextSlab* copy = Box(added[0]);
    ASSERT_TRUE(copy && copy->HasStory());
    EXPECT_NE(copy->GetStoryId(), box->GetStoryId()) << "a story of its own, not the copied one";
    EXPECT_EQ(Text(copy), text);
    EXPECT_TRUE(copy->HasText()) << "the text flows in the box";
    EXPECT_EQ(Chain(box), std::vector<DWORD>{box->GetId()}) << "the copied box keeps its story";
    EXPECT_EQ(Text(box), text);

    // The first OnEditUndo of a round takes the paste back and the second redoes it. The second
    // round shows that a redone paste can be undone again.
    for (int round = 0; round < 2; ++round) {
        fDoc->OnEditUndo();
        EXPECT_EQ(Box(added[0]), nullptr) << "round " << round;
        fDoc->OnEditUndo();
        // The very same object must return, not an equal one; the lines after this use the pointer
        // taken before the undo.
        ASSERT_EQ(Box(added[0]), copy) << "round " << round;
        EXPECT_EQ(Chain(copy), std::vector<DWORD>{copy->GetId()}) << "round " << round << ": back in its story";
        EXPECT_EQ(Text(copy), text) << "round " << round;
        EXPECT_TRUE(copy->HasText()) << "round " << round;
    }
    EXPECT_EQ(Specs(copy), std::make_pair(intptr_t(2), intptr_t(1))) << "bold and centred as copied";

    // Saved and opened again, the pasted box keeps its text.
    EXPECT_EQ(StoriesWithTextReopened(text), 2) << "the copied story and the pasted one";
}

TEST_F(ObjectClipboardText, TwoLinkedBoxesPasteAsOneNewChainWhicheverWayTheyWereSelected)
{
    // Both passes expect the same chain, which shows that the story's order and not the
    // selection's decides how the copies are linked.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the second box selected first" : "in chain order");
        CBTextSlab* first = StyledBox(CRect(1440, 1440, 4000, 3000));
        CBTextSlab* second = TextBox(1, CRect(5000, 1440, 8000, 9000), false);
        ASSERT_TRUE(first && second);
        ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
        ASSERT_TRUE(second->HasText()) << "the text runs on into the second box";
        const std::u16string text = Text(first);
        if (reversed)
            Select({second->GetId(), first->GetId()});
        else
            Select({first->GetId(), second->GetId()});
        Command(ID_COPY);
        const std::vector<DWORD> added = PasteNew();
        ASSERT_EQ(added.size(), 2u);
        // The copies come in the order of the selection.
        CBTextSlab* a = Box(added[reversed ? 1 : 0]);
        // The reversed selection gives the second box's copy first, so the indices swap: a is
        // added[1] and b is added[0]. In both passes a is the copy of the first box.
        CBTextSlab* b = Box(added[reversed ? 0 : 1]);
        ASSERT_TRUE(a && b);
        // A paste lands 200 units right and down of its source: 1440 becomes 1640, 4000 becomes
        // 4200 and 3000 becomes 3200.
        EXPECT_EQ(a->GetRect(), CRect(1640, 1640, 4200, 3200)) << "the copy of the first box";
        const std::vector<DWORD> chain{a->GetId(), b->GetId()};
        EXPECT_EQ(Chain(a), chain);
        EXPECT_EQ(Layout().ChainOf(*StoryOf(a)).size(), 2u) << "the columns flow as the story runs";
        EXPECT_NE(a->GetStoryId(), first->GetStoryId());
        EXPECT_EQ(Text(a), text);
        EXPECT_TRUE(b->HasText());

        for (int round = 0; round < 2; ++round) {
            // A single undo must take both boxes, as the pair was pasted in one step.
            fDoc->OnEditUndo();
            EXPECT_EQ(Box(chain[0]), nullptr);
            EXPECT_EQ(Box(chain[1]), nullptr);
            fDoc->OnEditUndo();
            ASSERT_TRUE(Box(chain[0]) && Box(chain[1])) << "round " << round;
            EXPECT_EQ(Chain(a), chain) << "round " << round;
            EXPECT_EQ(Chain(b), chain) << "round " << round;
            EXPECT_EQ(Layout().ChainOf(*StoryOf(a)).size(), 2u) << "round " << round;
            EXPECT_EQ(Text(a), text) << "round " << round;
            EXPECT_TRUE(b->HasText()) << "round " << round;
        }
        EXPECT_EQ(Specs(a), std::make_pair(intptr_t(2), intptr_t(1)));
        // Empties the page for the next pass. DetachObject leaves the object to the caller, so it
        // is deleted here; Stack returns a copy, which the detaching does not disturb.
        for (DWORD id : Stack()) delete Layout().DetachObject(id, Page1().GetId());
    }
}

TEST_F(ObjectClipboardText, CutBoxesPasteBackWithTheirText)
{
    CBTextSlab* first = StyledBox(CRect(1440, 1440, 4000, 3000));
    CBTextSlab* second = TextBox(1, CRect(5000, 1440, 8000, 9000), false);
    ASSERT_TRUE(first && second && Layout().LinkTextSlabs(first, second));
    const std::u16string text = Text(first);
    Select({first->GetId(), second->GetId()});
    Command(ID_CUT);
    // With both boxes off the page, the paste has to build the chain from what the cut put on the
    // clipboard.
    ASSERT_TRUE(Stack().empty());
    const std::vector<DWORD> added = PasteNew();
    ASSERT_EQ(added.size(), 2u);
    CBTextSlab* a = Box(added[0]);
    EXPECT_EQ(Chain(a), added);
    EXPECT_EQ(Text(a), text);
    EXPECT_EQ(a->GetRect(), CRect(1640, 1640, 4200, 3200)) << "a cut counts as the first paste";
}

// The group data of one box with its story, parted where the stories begin.
struct Parted {
    std::string list;     // the object list
    std::string stories;  // the mark and the rest
};

TEST_F(ObjectClipboardText, DamagedStoriesPasteNothingAndDataWithoutThemPastesTheBoxEmpty)
{
    CBTextSlab* box = StyledBox(CRect(1440, 1440, 7000, 9000));
    ASSERT_TRUE(box);
    Select({box->GetId()});
    Command(ID_COPY);
    const std::string good = Offered();
    const std::size_t mark = good.find("STRY");
    ASSERT_NE(mark, std::string::npos);
    const Parted parted{good.substr(0, mark), good.substr(mark)};
    // The four bytes of the value as they lie in memory. The explicit length keeps zero bytes,
    // which would otherwise end the string.
    auto word = [](DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const DWORD boxId = [&] {
        DWORD id = 0;
        std::memcpy(&id, parted.stories.data() + 12, 4);  // mark, count, box count, then the id
        return id;
    }();
    // Mark, count, box count, one id and the length take five times 4 bytes, which makes 20. This
    // holds only for one story in one box, as copied here.
    const std::string text = parted.stories.substr(20);  // after the text's length
    // Writes the count and the length as given, without matching them to the boxes and bytes that
    // follow, so that a case can make them disagree.
    auto trailer = [&](DWORD count, std::vector<DWORD> boxes, DWORD length, const std::string& bytes) {
        std::string t = "STRY" + word(count) + word(DWORD(boxes.size()));
        for (DWORD id : boxes) t += word(id);
        return t + word(length) + bytes;
    };
    // Rebuilding the real data first proves the layout assumed above; a case below then fails for
    // its own change and not for a wrong trailer.
    ASSERT_EQ(parted.list + trailer(1, {boxId}, DWORD(text.size()), text), good) << "the stories as described";

    struct Case {
        const char* what;
        std::string bytes;
        bool pastes;  // the box, empty
    };
    // The first three cases have no mark right after the list, so the data counts as a plain
    // object list and the box comes without a story. The others keep the mark, and then one fault
    // in what follows rejects the whole paste, box included. The 0x5A bytes keep the right length
    // so that only the content is wrong.
    const Case cases[] = {
        {"no stories", parted.list, true},
        {"zeros after the list", parted.list + std::string(4096, '\0'), true},
        {"another mark", parted.list + "STRX" + parted.stories.substr(4), true},
        {"no story counted", parted.list + trailer(0, {boxId}, DWORD(text.size()), text), false},
        {"more stories than boxes", parted.list + trailer(2, {boxId}, DWORD(text.size()), text), false},
        {"a story of no box", parted.list + trailer(1, {}, DWORD(text.size()), text), false},
        {"a box not in the list", parted.list + trailer(1, {boxId + 77}, DWORD(text.size()), text), false},
        {"the box twice", parted.list + trailer(1, {boxId, boxId}, DWORD(text.size()), text), false},
        {"a length beyond the block", parted.list + trailer(1, {boxId}, 0x7FFFFFFF, text), false},
        {"no text", parted.list + trailer(1, {boxId}, 0, ""), false},
        {"text that is no story",
         parted.list + trailer(1, {boxId}, DWORD(text.size()), std::string(text.size(), '\x5A')),
         false},
        {"the text cut short", good.substr(0, good.size() - 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offer(c.bytes);
        // Taken after the offer and just before the paste, since the earlier cases that paste may
        // leave records of their own.
        const std::vector<std::string> records = Records();
        const std::vector<DWORD> added = PasteNew();
        if (!c.pastes) {
            EXPECT_TRUE(added.empty());
            EXPECT_EQ(Records(), records) << "nothing recorded";
            continue;
        }
        ASSERT_EQ(added.size(), 1u);
        EXPECT_FALSE(Box(added[0])->HasStory());
    }
    CBObList read;
    std::vector<CBReadStory> stories;
    // Tries each length from the bare list up to one byte short of the whole. With 0 to 3 bytes of
    // the mark the read succeeds; from mark + 4 on it must fail, and in neither case may a story
    // be left in the vector.
    for (std::size_t cut = mark; cut < good.size(); ++cut) {
        // Short of a whole mark the list ends the data; past it the stories are damaged.
        const bool whole = ReadGroupData(good.data(), cut, read, &stories);
        EXPECT_EQ(whole, cut < mark + 4) << "cut off after " << cut << " bytes";
        EXPECT_TRUE(stories.empty());
        while (!read.IsEmpty()) delete read.RemoveHead();
    }
    // The uncut data reads with its one story, so the failures above come from the cutting.
    ASSERT_TRUE(ReadGroupData(good.data(), good.size(), read, &stories));
    EXPECT_EQ(stories.size(), 1u);
    while (!read.IsEmpty()) delete read.RemoveHead();
}

}  // namespace
