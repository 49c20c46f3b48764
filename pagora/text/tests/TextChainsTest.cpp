// Text chains: after every step the stories' frame lists and the engine's
// linked columns agree; deleting and restoring boxes and pages, connecting
// and disconnecting, and the running headers and footers with their undo steps.

#include <gtest/gtest.h>

#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/tests/LayoutFixture.h"

using namespace layout_test;

namespace {

// A document whose look-ups go to its layout.
class LayoutDocument : public layout_testing::TestDocument {
public:
    // Holds the layout by reference, so the layout must outlive the document. In the tests both
    // end in the right order, because the document is a local and the layout belongs to the
    // fixture.
    explicit LayoutDocument(CBLayoutManager& layout) : fLayout(layout) {}
    // Undo steps are toggled with this document as their argument. Sending id look-ups to the
    // fixture's layout lets such a step find the boxes and pages the test itself works on.
    CBObject* FindObjectById(DWORD id) override { return fLayout.FindObjectById(id); }
    int GetPageNumberOf(const void* frame) override { return fLayout.GetPageNumberOfFrame(frame); }
    CBLayoutManager& fLayout;
};

// Gives each test a fresh layout of four pages with two text columns, and the helpers that build
// chains and compare a story's frame list with the engine's links.
class Chains : public text_testing::LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // The layout borrows the fixture's specification manager through a plain pointer. It is
        // set before the layout is built, so that the styles and boxes made below have it from the
        // start.
        fLayout.m_specManager = &fSpecs;
        CBSetupRecord s;
        s.margins = CRect(720, 720, 11520, 15120);
        s.columns = 2;
        s.gutter = 360;
        s.pages = 4;
        // The heights agree with the rectangles the tests set later: 1220 - 720 is 500 for the
        // header, and 15120 - 14720 is 400 for the footer.
        s.headerHeight = 500;
        s.footerHeight = 400;
        s.spacing = 100;
        fLayout.BuildInitialLayout(s);
        fLayout.GetOrCreateStyleSet();
    }
    void TearDown() override
    {
        // Tearing down in the reverse order of SetUp removes pages, boxes and stories while what
        // the base fixture provides still stands.
        fLayout.DeleteAll();
        LayoutTest::TearDown();
    }
    // Pages count from 1 and columns from 0, so Slab(2, 1) is the second column of page 2. Neither
    // is checked: the page must exist and have that column.
    CBTextSlab* Slab(int page, int column) { return fLayout.FindPageByNumberPtr(page)->TextSlabs()[size_t(column)]; }
    // Keeps the order given, and comparing vectors compares order too, so a test using this checks
    // both which boxes a story has and how they follow each other.
    std::vector<DWORD> Ids(std::initializer_list<CBTextSlab*> slabs)
    {
        std::vector<DWORD> ids;
        for (CBTextSlab* slab : slabs) ids.push_back(slab->GetId());
        return ids;
    }
    // Every story's frames are the engine's flow, box by box.
    void ExpectAgreement()
    {
        for (CBStory* story : fLayout.GetStories()) {
            // A story whose boxes are all detached has an empty list and no first box to follow,
            // so it is passed over here. Tests that empty a story check it themselves.
            if (story->Frames().empty()) continue;
            // Compares lengths only. The order within a chain is checked by the tests, which
            // compare Frames() with Ids().
            EXPECT_EQ(fLayout.ChainOf(*story).size(), story->Frames().size()) << "story " << story->GetId();
            for (DWORD id : story->Frames()) {
                // The result is used without a null check, so each id in a frame list must belong
                // to an object the layout can still find. An id left behind by a detached box
                // would stop the test here.
                auto* slab = static_cast<CBTextSlab*>(fLayout.FindObjectById(id));
                // A box alone in its story must not be linked, while in a story of two or more
                // each box must be, including the first and the last. Comparing with FALSE turns
                // the BOOL into a bool before the two sides are compared.
                EXPECT_EQ(slab->IsLinked() != FALSE, story->Frames().size() > 1) << id;
            }
        }
    }
    // A chain of the boxes holding a text that overflows the first.
    CBStory* Chain(std::initializer_list<CBTextSlab*> slabs)
    {
        // The list needs at least one box, because the first is read before the loop. Chain({a, b,
        // c, d}) then links a to b, b to c and c to d; a single box gets no link at all. The boxes
        // are linked as they stand, and no text is put into them here.
        auto at = slabs.begin();
        CBTextSlab* previous = *at;
        for (++at; at != slabs.end(); ++at) {
            EXPECT_TRUE(fLayout.LinkTextSlabs(previous, *at));
            previous = *at;
        }
        // The story is looked up only after linking, since boxes without a story get one from the
        // first link. Later boxes join the story of the first, so its id finds the story of the
        // whole chain.
        CBStory* story = fLayout.FindStory((*slabs.begin())->GetStoryId());
        return story;
    }
    CBLayoutManager fLayout;
};

TEST_F(Chains, DisconnectingTheSecondAndThirdOfFourSplitsTheChainInOrder)
{
    CBTextSlab *a = Slab(1, 0), *b = Slab(1, 1), *c = Slab(2, 0), *d = Slab(2, 1);
    CBStory* old = Chain({a, b, c, d});
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Frames(), Ids({a, b, c, d}));
    ExpectAgreement();
    // The cut falls between b and c although c is passed first. The front part keeps the old
    // story, and the boxes behind the cut move to a new one.
    EXPECT_TRUE(fLayout.UnlinkTextSlabs(c, b)) << "in either order";
    EXPECT_EQ(old->Frames(), Ids({a, b}));
    CBStory* made = fLayout.FindStory(c->GetStoryId());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_EQ(made->Frames(), Ids({c, d}));
    // The last box was not named in the call, but it must take the new story's id along with c;
    // otherwise its id and the new frame list would disagree.
    EXPECT_EQ(d->GetStoryId(), made->GetId());
    ExpectAgreement();
    // After the cut a and d lie in different stories, and no link runs directly between them, so
    // there is nothing to undo.
    EXPECT_FALSE(fLayout.UnlinkTextSlabs(a, d)) << "not neighbours";
    // Cutting the same place twice reports failure the second time, because b now ends one chain
    // and c starts another.
    EXPECT_FALSE(fLayout.UnlinkTextSlabs(b, c));
}

TEST_F(Chains, ConnectingBoxesWithAndWithoutStories)
{
    // two empty boxes without stories: one new story holding both
    CBTextSlab *a = Slab(1, 0), *b = Slab(1, 1);
    EXPECT_FALSE(a->HasStory());
    // The count is taken as a starting value, so the test does not depend on how many stories the
    // initial layout already holds.
    const size_t before = fLayout.GetStories().size();
    EXPECT_TRUE(fLayout.LinkTextSlabs(a, b));
    EXPECT_EQ(fLayout.GetStories().size(), before + 1);
    EXPECT_EQ(fLayout.FindStory(a->GetStoryId())->Frames(), Ids({a, b}));
    ExpectAgreement();
    // an empty box after a box of the chain: it joins the first box's story
    CBTextSlab* c = Slab(2, 0);
    // Here b already has a story and c has none, so no story is made: c is appended and the list
    // grows from two to three.
    EXPECT_TRUE(fLayout.LinkTextSlabs(b, c));
    EXPECT_EQ(fLayout.FindStory(a->GetStoryId())->Frames(), Ids({a, b, c}));
    ExpectAgreement();
    // a box before a story's first box: it goes first
    CBTextSlab *e = Slab(3, 0), *f = Slab(3, 1);
    EXPECT_TRUE(fLayout.LinkTextSlabs(e, f));
    CBTextSlab* g = Slab(4, 0);
    // The second argument is the one with a story this time. The new box g goes in front of e, and
    // the list starts with a box that was not there when the story was made.
    EXPECT_TRUE(fLayout.LinkTextSlabs(g, e));
    EXPECT_EQ(fLayout.FindStory(e->GetStoryId())->Frames(), Ids({g, e, f}));
    ExpectAgreement();
    // two stories, the first's box empty: the whole second story follows it, and goes
    const DWORD second = e->GetStoryId();
    // Joins the last box of one chain to the first of another: a, b, c and g, e, f become one list
    // of six in that order, under the first story.
    EXPECT_TRUE(fLayout.LinkTextSlabs(c, g));
    EXPECT_EQ(fLayout.FindStory(a->GetStoryId())->Frames(), Ids({a, b, c, g, e, f}));
    EXPECT_EQ(fLayout.FindStory(second), nullptr);
    ExpectAgreement();
    // A page is a layout object too, so the call compiles. It must be turned down at run time
    // because its target is no text box.
    EXPECT_FALSE(fLayout.LinkTextSlabs(a, fLayout.FindPageByNumberPtr(1))) << "not a text box";
}

TEST_F(Chains, TwoBoxesHoldingTextAreNotConnected)
{
    CBTextSlab *a = Slab(1, 0), *b = Slab(1, 1);
    // Each box gets a story of its own that already holds text. Joining them would have to merge
    // two texts, which the layout refuses, unlike the case where the first chain is empty.
    Fill(*a, a->GetRect(), {u"first"}, fLayout.CreateStory()->GetId());
    Fill(*b, b->GetRect(), {u"second"}, fLayout.CreateStory()->GetId());
    EXPECT_FALSE(fLayout.LinkTextSlabs(a, b));
    // A refused link must leave nothing half done, so the first box is still unlinked afterwards.
    EXPECT_FALSE(a->IsLinked());
}

TEST_F(Chains, DeletingAndRestoringBoxesKeepsTheChain)
{
    CBTextSlab *a = Slab(1, 0), *b = Slab(1, 1), *c = Slab(2, 0);
    CBStory* story = Chain({a, b, c});
    // The page id is read before anything is detached, because putting a box back needs the page
    // it came from.
    const DWORD page1 = a->GetPageId();
    // the middle one out and back
    CBObject* taken = fLayout.DetachObject(b->GetId(), page1);
    // Detaching hands back the same object and does not destroy it. The test relies on this, as it
    // goes on using its own pointers to put the boxes back.
    ASSERT_EQ(taken, b);
    // The neighbours close up: a is now followed directly by c, and both stay linked because two
    // boxes remain.
    EXPECT_EQ(story->Frames(), Ids({a, c}));
    ExpectAgreement();
    // Only the box and its page are given, yet b returns between a and c and not at the end, so
    // its former place in the story must have been kept.
    fLayout.AttachObject(b, page1);
    EXPECT_EQ(story->Frames(), Ids({a, b, c}));
    EXPECT_TRUE(a->IsLinked());
    EXPECT_TRUE(c->IsLinked());
    ExpectAgreement();
    // the first one out and back
    fLayout.DetachObject(a->GetId(), page1);
    // With the first box gone the story does not go with it; b becomes the head until a returns to
    // the front.
    EXPECT_EQ(story->Frames(), Ids({b, c}));
    ExpectAgreement();
    fLayout.AttachObject(a, page1);
    EXPECT_EQ(story->Frames(), Ids({a, b, c}));
    ExpectAgreement();
    // one of two: the other is alone
    fLayout.UnlinkTextSlabs(b, c);
    // The cut before this leaves the story with a and b only. Taking b out then leaves one box,
    // which must drop its link as well as shorten the list.
    fLayout.DetachObject(b->GetId(), page1);
    EXPECT_FALSE(a->IsLinked());
    EXPECT_EQ(story->Frames(), Ids({a}));
    ExpectAgreement();
    fLayout.AttachObject(b, page1);
    EXPECT_EQ(story->Frames(), Ids({a, b}));
    ExpectAgreement();
}

TEST_F(Chains, RemovingAPageAndPuttingItBackKeepsNumbersAndChains)
{
    // The chain is laid across the page to be removed: it starts on page 1, takes both boxes of
    // page 2 and ends on page 3, so removal takes out two neighbouring boxes from its middle.
    CBTextSlab *a = Slab(1, 1), *b = Slab(2, 0), *c = Slab(2, 1), *d = Slab(3, 0);
    CBStory* story = Chain({a, b, c, d});
    // Pages are remembered by id because their numbers shift. Without page 2 the last page is
    // number 3, and it is 4 again once the page is back.
    const DWORD page2 = fLayout.GetPageIdByNumber(2), page4 = fLayout.GetPageIdByNumber(4);
    CBPage* removed = fLayout.RemovePage(page2);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(fLayout.GetPageNumberById(page4), 3);
    EXPECT_EQ(story->Frames(), Ids({a, d}));
    ExpectAgreement();
    // The removed page stays in the test's hands until it is given back here. Its two boxes return
    // to their old places between a and d.
    fLayout.InsertPage(removed, 2);
    EXPECT_EQ(fLayout.GetPageNumberById(page4), 4);
    EXPECT_EQ(fLayout.GetPageNumberById(page2), 2);
    EXPECT_EQ(story->Frames(), Ids({a, b, c, d}));
    ExpectAgreement();
    CBIdArray stories;
    EXPECT_TRUE(fLayout.GetPageStoryIds(page2, stories));
    // Both boxes of the page belong to the same story, which is listed once and not once for each
    // box.
    EXPECT_EQ(stories.GetSize(), 1);
    EXPECT_EQ(fLayout.GetPageTextSlabId(page2), b->GetId());
}

// Deleting a story's only box, storing and undoing the delete keeps the
// text: the story stays while the undo step holds the box, but is left out
// of the file.
TEST_F(Chains, AStoryWhoseOnlyBoxIsDeletedOutlivesAStoreAndComesBack)
{
    LayoutDocument document(fLayout);
    CBTextSlab* a = Slab(1, 0);
    CBStory* story = fLayout.CreateStory();
    Fill(*a, a->GetRect(), {u"Sing, goddess, the anger"}, story->GetId());
    // Zero as the preceding frame puts the box first. Fill only puts the text in the box; this
    // line and the next make the story know the box and take over its text.
    story->InsertFrameAfter(0, a->GetId());
    story->AdoptColumnStream(*a);
    const DWORD page = a->GetPageId();
    fLayout.DetachObject(a->GetId(), page);
    EXPECT_TRUE(story->Frames().empty());
    // Stored while the box is detached and the story has no frames. Storing must leave the story
    // alive in memory yet write none of its text.
    const Bytes whileDeleted = Stored([&](CArchive& ar) { fLayout.Serialize(ar); });
    EXPECT_EQ(fLayout.FindStory(story->GetId()), story) << "kept for the undo step";
    EXPECT_EQ(whileDeleted.find("Sing"), std::string::npos);
    fLayout.AttachObject(a, page);
    EXPECT_EQ(story->Frames(), Ids({a}));
    EXPECT_TRUE(a->HasText());
    const Bytes restored = Stored([&](CArchive& ar) { fLayout.Serialize(ar); });
    CBLayoutManager back;
    // The second store is read into a separate layout, which shows that the text reached the file
    // and not merely that it is still in memory. The box is found there by the same id.
    Loaded(restored, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetStories().size(), 1u);
    auto* loaded = static_cast<CBTextSlab*>(back.FindObjectById(a->GetId()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->HasText());
    back.DeleteAll();
    // The loaded layout does not use the fixture's specification manager, so its own is deleted
    // here, after the boxes and stories that may refer to it are gone.
    delete back.m_specManager;
}

TEST_F(Chains, HeadersFromAFirstPageAndTheirUndoSteps)
{
    LayoutDocument document(fLayout);
    // The initial layout has four pages; this makes a fifth, so the loops below run from 1 to 5.
    fLayout.AddPage(5);
    fLayout.m_headerRect = CRect(720, 720, 11520, 1220);
    // With TRUE the call returns an undo step, which the test owns. Headers start at page 2, so
    // page 1 must stay without one through all the steps that follow.
    std::unique_ptr<CBUndoAction> insert(fLayout.AddHeaders(2, TRUE));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->GetMenuText(), "&Undo Insert Header");
    for (int number = 1; number <= 5; ++number) EXPECT_EQ(fLayout.PageHasHeader(number), number >= 2) << number;
    // The model for the header text is the header of the first page that has one, here page 2.
    EXPECT_EQ(fLayout.GetHeaderTemplateSlab(), fLayout.FindPageByNumberPtr(2)->GetHeaderSlab());
    // the header text, copied to every page
    CBTextSlab* model = fLayout.GetHeaderTemplateSlab();
    CBStory* text = fLayout.CreateStory();
    Fill(*model, model->GetRect(), {u"The Odyssey"}, text->GetId());
    text->InsertFrameAfter(0, model->GetId());
    text->AdoptColumnStream(*model);
    // Only the model has been filled so far. This call copies its text to the headers of the other
    // pages.
    fLayout.PropagateHeaderText(*text);
    for (int number = 2; number <= 5; ++number)
        EXPECT_TRUE(fLayout.FindPageByNumberPtr(number)->GetHeaderSlab()->HasText()) << number;
    // deleting them: one step that brings them back with their text
    const DWORD textId = text->GetId();
    std::unique_ptr<CBUndoAction> removal(fLayout.RemoveHeaders(TRUE));
    ASSERT_NE(removal, nullptr);
    EXPECT_FALSE(fLayout.m_headersOn);
    for (int number = 1; number <= 5; ++number) EXPECT_FALSE(fLayout.PageHasHeader(number));
    EXPECT_EQ(fLayout.FindStory(textId), nullptr) << "the header stories go";
    EXPECT_EQ(removal->GetMenuText(), "&Undo Delete Header");
    // Earlier hints are dropped, so the last one found below must come from this Toggle.
    document.fHints.clear();
    // One call serves both directions. The first Toggle undoes the removal and turns the label to
    // Redo; the next one removes the headers again.
    EXPECT_TRUE(removal->Toggle(&document));
    EXPECT_EQ(removal->GetMenuText(), "&Redo Delete Header");
    ASSERT_FALSE(document.fHints.empty());
    EXPECT_EQ(document.fHints.back().hint, hintRepaintAll);
    for (int number = 2; number <= 5; ++number) {
        CBTextSlab* header = fLayout.FindPageByNumberPtr(number)->GetHeaderSlab();
        ASSERT_NE(header, nullptr) << number;
        EXPECT_TRUE(header->HasText()) << number;
    }
    EXPECT_FALSE(fLayout.PageHasHeader(1));
    EXPECT_TRUE(removal->Toggle(&document));
    EXPECT_FALSE(fLayout.PageHasHeader(3));
    // inserting taken back and done again
    EXPECT_TRUE(insert->Toggle(&document));
    EXPECT_FALSE(fLayout.PageHasHeader(2));
    EXPECT_TRUE(insert->Toggle(&document));
    EXPECT_TRUE(fLayout.PageHasHeader(2));
    EXPECT_EQ(insert->GetMenuText(), "&Undo Insert Header");
    // footers alike; a zero-height rectangle adds none
    fLayout.m_footerRect = CRect(720, 15000, 11520, 15000);
    EXPECT_EQ(fLayout.AddFooters(1, TRUE), nullptr);
    EXPECT_FALSE(fLayout.m_footersOn);
    fLayout.m_footerRect = CRect(720, 14720, 11520, 15120);
    std::unique_ptr<CBUndoAction> footers(fLayout.AddFooters(1, TRUE));
    EXPECT_EQ(footers->GetMenuText(), "&Undo Insert Footer");
    EXPECT_TRUE(fLayout.PageHasFooter(1));
    std::unique_ptr<CBUndoAction> noFooters(fLayout.RemoveFooters(TRUE));
    EXPECT_EQ(noFooters->GetMenuText(), "&Undo Delete Footer");
    noFooters->Toggle(&document);
    EXPECT_EQ(noFooters->GetMenuText(), "&Redo Delete Footer");
    EXPECT_TRUE(fLayout.PageHasFooter(5));
}

TEST_F(Chains, UndoOfDeleteFooterBringsTheFootersBackWithTheirTextAndRedoDeletesThem)
{
    LayoutDocument document(fLayout);
    fLayout.AddPage(3);
    fLayout.m_footerRect = CRect(720, 14720, 11520, 15120);
    std::unique_ptr<CBUndoAction> insert(fLayout.AddFooters(2, TRUE));
    ASSERT_NE(insert, nullptr);
    CBTextSlab* model = fLayout.GetFooterTemplateSlab();
    ASSERT_NE(model, nullptr);
    CBStory* text = fLayout.CreateStory();
    Fill(*model, model->GetRect(), {u"Page footer"}, text->GetId());
    text->InsertFrameAfter(0, model->GetId());
    text->AdoptColumnStream(*model);
    fLayout.PropagateFooterText(*text);
    std::unique_ptr<CBUndoAction> removal(fLayout.RemoveFooters(TRUE));
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->GetMenuText(), "&Undo Delete Footer");
    for (int number = 1; number <= 3; ++number) EXPECT_FALSE(fLayout.PageHasFooter(number)) << number;
    // Two rounds, because undoing makes new footers and redoing deletes them. The second undo
    // shows that the recorded text and first page survive a full cycle.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(removal->Toggle(&document)) << "round " << round;
        EXPECT_EQ(removal->GetMenuText(), "&Redo Delete Footer");
        EXPECT_FALSE(fLayout.PageHasFooter(1)) << "from the recorded first page on";
        for (int number = 2; number <= 3; ++number) {
            CBTextSlab* footer = fLayout.FindPageByNumberPtr(number)->GetFooterSlab();
            ASSERT_NE(footer, nullptr) << number;
            EXPECT_TRUE(footer->HasText()) << "round " << round << ", page " << number << ": the recorded text";
        }
        EXPECT_TRUE(removal->Toggle(&document));
        EXPECT_EQ(removal->GetMenuText(), "&Undo Delete Footer");
        for (int number = 1; number <= 3; ++number) EXPECT_FALSE(fLayout.PageHasFooter(number)) << number;
    }
}

}  // namespace
