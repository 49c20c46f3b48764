// Tests of CBTextSelection: the text tool's handle on the engine selection of the story being
// edited.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/tests/StoryFixture.h"

using namespace text_testing;

namespace {

// Where a range lies: paragraph and offset of both ends.
struct Place {
    // A paragraph number and an offset within it, both from 0. The generated comparison lets whole
    // ranges be compared in one check.
    int32_t para, offset;
    bool operator==(const Place&) const = default;
};
struct Span {
    Place start, end;
    bool operator==(const Span&) const = default;
};
// Lets a failed comparison print both ranges in readable form.
std::ostream& operator<<(std::ostream& out, const Span& s)
{
    return out << "(" << s.start.para << "," << s.start.offset << ")-(" << s.end.para << "," << s.end.offset << ")";
}

// A story in the test font (100-twip characters and spaces) flowing through
// three boxes 1000 twips wide, two words a line:
//   0 "aaaa bbbb cccc dddd eeee ffff"  lines at 0, 10, 20
//   1 "gg"
//   2 "hhhh iiii jjjj kkkk oooo"       lines at 0, 10, 20
//   3 "llll mmmm nnnn"                 lines at 0, 10
// Boxes of three lines hold it all; boxes of two leave paragraph 2's last
// line and paragraph 3 overflowing.
class TextSelections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SCToolkitInit(nullptr), 0); }
    void TearDown() override { SCToolkitFini(); }

    void Compose(int linesPerBox)
    {
        for (DWORD id : {21u, 22u, 23u})
            fFrames.push_back(std::make_unique<TestFrame>(id, 1000, 240 * linesPerBox + 10));
        // The boxes are linked before the text is added, so that one composition starting at the
        // first box runs through all three.
        SCColumnLink(fFrames[0]->fColumn, fFrames[1]->fColumn, false, nullptr);
        SCColumnLink(fFrames[1]->fColumn, fFrames[2]->fColumn, false, nullptr);
        scContUnit* text = ct_testing::MakeStory(
            fSpecs.Engine().GetRoot(),
            {u"aaaa bbbb cccc dddd eeee ffff", u"gg", u"hhhh iiii jjjj kkkk oooo", u"llll mmmm nnnn"});
        SCColumnAddStream(fFrames[0]->fColumn, text, nullptr);
        ASSERT_EQ(SCColumnRecompose(fFrames[0]->fColumn, nullptr), 0);
        fStream = text;
        // a caret anywhere makes the flow's selection
        ASSERT_EQ(fSel.Start(fFrames[0]->fColumn, {50, 100}), 0);
    }
    scTextLocation At(Place p)
    {
        scTextLocation at;
        at.fStream = fStream;
        at.fParaNumber = p.para;
        at.fOffset = p.offset;
        return at;
    }
    void Select(Span s)
    {
        // Sets the range first and then makes it the anchor, so that the extending keys start from
        // the whole range and not from an earlier caret.
        fSel.Hilite(At(s.start), At(s.end));
        fSel.SetAnchor();
    }
    Span Range()
    {
        scTextLocation start, end;
        fSel.GetRange(start, end);
        return {{start.fParaNumber, start.fOffset}, {end.fParaNumber, end.fOffset}};
    }

    StoryApp fApp;
    CBSpecManager fSpecs;
    std::vector<std::unique_ptr<TestFrame>> fFrames;
    scContUnit* fStream = nullptr;
    CBTextSelection fSel;
};

using Key = std::function<void(CBTextSelection&)>;
// TRUE makes the new caret the anchor for later extensions. The extending keys further down take
// no such argument, since they measure from the anchor already set.
const Key Left = [](CBTextSelection& s) { s.MoveCharBack(TRUE); };
const Key Right = [](CBTextSelection& s) { s.MoveCharForward(TRUE); };
const Key CtrlLeft = [](CBTextSelection& s) { s.MoveWordBack(TRUE); };
const Key CtrlRight = [](CBTextSelection& s) { s.MoveWordForward(TRUE); };
const Key Up = [](CBTextSelection& s) { s.MoveUp(TRUE); };
const Key Down = [](CBTextSelection& s) { s.MoveDown(TRUE); };
const Key Home = [](CBTextSelection& s) { s.MoveHome(TRUE); };
const Key End = [](CBTextSelection& s) { s.MoveEnd(TRUE); };
const Key CtrlUp = [](CBTextSelection& s) { s.MoveParagraphUp(TRUE); };
const Key CtrlDown = [](CBTextSelection& s) { s.MoveParagraphDown(TRUE); };
const Key CtrlPgUp = [](CBTextSelection& s) { s.MoveColumnUp(TRUE); };
const Key CtrlPgDn = [](CBTextSelection& s) { s.MoveColumnDown(TRUE); };
const Key CtrlHome = [](CBTextSelection& s) { s.MoveToStoryStart(TRUE); };
const Key CtrlEnd = [](CBTextSelection& s) { s.MoveToFlowEnd(TRUE); };
// Extending changes the range relative to the anchor, so the same key may widen or narrow it. With
// offsets 5 to 9 selected, Shift+Right gives 6 to 9 and Shift+Left gives 5 to 8.
const Key ShiftLeft = [](CBTextSelection& s) { s.ExtendCharBack(); };
const Key ShiftRight = [](CBTextSelection& s) { s.ExtendCharForward(); };
const Key CtrlShiftLeft = [](CBTextSelection& s) { s.ExtendWordBack(); };
const Key CtrlShiftRight = [](CBTextSelection& s) { s.ExtendWordForward(); };
const Key ShiftUp = [](CBTextSelection& s) { s.ExtendUp(); };
const Key ShiftDown = [](CBTextSelection& s) { s.ExtendDown(); };
const Key ShiftHome = [](CBTextSelection& s) { s.ExtendHome(); };
const Key ShiftEnd = [](CBTextSelection& s) { s.ExtendEnd(); };
const Key CtrlShiftUp = [](CBTextSelection& s) { s.ExtendParagraphUp(); };
const Key CtrlShiftDown = [](CBTextSelection& s) { s.ExtendParagraphDown(); };
const Key ShiftPgUp = [](CBTextSelection& s) { s.ExtendPageUp(); };
const Key ShiftPgDn = [](CBTextSelection& s) { s.ExtendPageDown(); };
const Key CtrlShiftHome = [](CBTextSelection& s) { s.ExtendToStoryStart(); };
const Key CtrlShiftEnd = [](CBTextSelection& s) { s.ExtendToFlowEnd(); };
const Key CtrlDelete = [](CBTextSelection& s) { s.SelectToWordEnd(); };
const Key CtrlBackspace = [](CBTextSelection& s) { s.SelectFromWordStart(); };
const Key Paragraphs = [](CBTextSelection& s) { s.ExtendToParagraphs(); };

// One row of the table: the box height, the starting range, the keys pressed in turn and the range
// expected after the last of them.
struct KeyCase {
    const char* what;
    int linesPerBox;
    Span from;  // also the anchor
    std::vector<Key> keys;
    Span to;
};

TEST_F(TextSelections, EveryMoveAndExtensionOnAFlowOfThreeBoxes)
{
    // With three lines to a box, the first holds paragraph 0, the second paragraph 1 and paragraph
    // 2 up to its third line, and the last the rest. Ctrl+PgUp from (2,12) goes to the top of the
    // box before, (0,0), while Shift+PgUp stops at the top of its own, (1,0). With two lines to a
    // box only six lines fit, so the flow ends after paragraph 2's second line, at (2,19), though
    // the story goes on.
    const std::vector<KeyCase> cases = {
        {"Left", 3, {{0, 7}, {0, 7}}, {Left}, {{0, 6}, {0, 6}}},
        {"Left at a paragraph start", 3, {{1, 0}, {1, 0}}, {Left}, {{0, 29}, {0, 29}}},
        {"Right at a paragraph end", 3, {{1, 2}, {1, 2}}, {Right}, {{2, 0}, {2, 0}}},
        {"Ctrl+Left at a word start", 3, {{0, 5}, {0, 5}}, {CtrlLeft}, {{0, 0}, {0, 0}}},
        {"Ctrl+Left inside a word", 3, {{0, 7}, {0, 7}}, {CtrlLeft}, {{0, 5}, {0, 5}}},
        {"Ctrl+Right", 3, {{0, 1}, {0, 1}}, {CtrlRight}, {{0, 5}, {0, 5}}},
        {"Ctrl+Right in the last word", 3, {{3, 11}, {3, 11}}, {CtrlRight}, {{3, 14}, {3, 14}}},
        {"Home", 3, {{0, 13}, {0, 13}}, {Home}, {{0, 10}, {0, 10}}},
        {"Ctrl+Up inside a paragraph", 3, {{2, 12}, {2, 12}}, {CtrlUp}, {{2, 0}, {2, 0}}},
        {"Ctrl+Up at a paragraph start", 3, {{2, 0}, {2, 0}}, {CtrlUp}, {{1, 0}, {1, 0}}},
        {"Ctrl+Down", 3, {{0, 4}, {0, 4}}, {CtrlDown}, {{1, 0}, {1, 0}}},
        {"Ctrl+Down in the last paragraph", 3, {{3, 4}, {3, 4}}, {CtrlDown}, {{3, 14}, {3, 14}}},
        {"Ctrl+PgDn", 3, {{0, 4}, {0, 4}}, {CtrlPgDn}, {{1, 0}, {1, 0}}},
        {"Ctrl+PgDn in the last box", 3, {{3, 2}, {3, 2}}, {CtrlPgDn}, {{3, 14}, {3, 14}}},
        {"Ctrl+PgUp", 3, {{2, 12}, {2, 12}}, {CtrlPgUp}, {{0, 0}, {0, 0}}},
        {"Ctrl+PgUp in the first box", 3, {{0, 12}, {0, 12}}, {CtrlPgUp}, {{0, 0}, {0, 0}}},
        {"Ctrl+Home", 3, {{2, 12}, {2, 12}}, {CtrlHome}, {{0, 0}, {0, 0}}},
        {"Ctrl+End", 3, {{0, 3}, {0, 3}}, {CtrlEnd}, {{3, 14}, {3, 14}}},
        {"Ctrl+End with overflow", 2, {{0, 3}, {0, 3}}, {CtrlEnd}, {{2, 19}, {2, 19}}},
        {"Up, Up, Down, Down keep the column", 3, {{2, 7}, {2, 7}}, {Up, Up, Down, Down}, {{2, 7}, {2, 7}}},
        {"Shift+Right, Shift+Left", 3, {{0, 7}, {0, 7}}, {ShiftRight, ShiftLeft}, {{0, 7}, {0, 7}}},
        {"Shift+Left twice, Shift+Right", 3, {{0, 7}, {0, 7}}, {ShiftLeft, ShiftLeft, ShiftRight}, {{0, 6}, {0, 7}}},
        {"Shift+Right from a word shrinks it", 3, {{0, 5}, {0, 9}}, {ShiftRight}, {{0, 6}, {0, 9}}},
        {"Shift+Left from a word shrinks it", 3, {{0, 5}, {0, 9}}, {ShiftLeft}, {{0, 5}, {0, 8}}},
        {"Ctrl+Shift+Left", 3, {{0, 7}, {0, 7}}, {CtrlShiftLeft, CtrlShiftLeft}, {{0, 0}, {0, 7}}},
        {"Ctrl+Shift+Right", 3, {{0, 7}, {0, 7}}, {CtrlShiftRight}, {{0, 7}, {0, 10}}},
        {"Shift+Up on the first line", 3, {{0, 3}, {0, 3}}, {ShiftUp}, {{0, 0}, {0, 3}}},
        {"Shift+Down", 3, {{0, 3}, {0, 3}}, {ShiftDown}, {{0, 3}, {0, 13}}},
        {"Shift+Down on the last line", 3, {{3, 12}, {3, 12}}, {ShiftDown}, {{3, 12}, {3, 14}}},
        {"Shift+Home", 3, {{0, 13}, {0, 13}}, {ShiftHome}, {{0, 10}, {0, 13}}},
        {"Ctrl+Shift+Up", 3, {{2, 12}, {2, 12}}, {CtrlShiftUp}, {{2, 0}, {2, 12}}},
        {"Ctrl+Shift+Down", 3, {{2, 12}, {2, 12}}, {CtrlShiftDown}, {{2, 12}, {2, 24}}},
        {"Ctrl+Shift+Down at a paragraph end", 3, {{1, 2}, {1, 2}}, {CtrlShiftDown}, {{1, 2}, {2, 24}}},
        {"Shift+PgUp", 3, {{2, 12}, {2, 12}}, {ShiftPgUp}, {{1, 0}, {2, 12}}},
        {"Shift+PgUp at a box top", 3, {{1, 0}, {1, 0}}, {ShiftPgUp}, {{0, 0}, {1, 0}}},
        {"Shift+PgDn at a box bottom", 3, {{0, 29}, {0, 29}}, {ShiftPgDn}, {{0, 29}, {2, 19}}},
        {"Ctrl+Shift+Home", 3, {{2, 12}, {2, 12}}, {CtrlShiftHome}, {{0, 0}, {2, 12}}},
        {"Ctrl+Shift+End", 3, {{0, 3}, {0, 3}}, {CtrlShiftEnd}, {{0, 3}, {3, 14}}},
        {"Ctrl+Shift+End with overflow", 2, {{0, 3}, {0, 3}}, {CtrlShiftEnd}, {{0, 3}, {2, 19}}},
        {"to the word end", 3, {{0, 6}, {0, 6}}, {CtrlDelete}, {{0, 6}, {0, 9}}},
        {"to the next word end", 3, {{0, 4}, {0, 4}}, {CtrlDelete}, {{0, 4}, {0, 9}}},
        {"from the word start inside a word", 3, {{0, 7}, {0, 7}}, {CtrlBackspace}, {{0, 5}, {0, 7}}},
        {"from the previous word start", 3, {{0, 5}, {0, 5}}, {CtrlBackspace}, {{0, 0}, {0, 5}}},
        {"whole paragraphs", 3, {{0, 7}, {2, 3}}, {Paragraphs}, {{0, 0}, {2, 24}}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Compose(c.linesPerBox);
        Select(c.from);
        // The keys work on one selection without a reset between them. That matters for sequences:
        // up twice and down twice returns to offset 7 only if the column is remembered while
        // crossing the short paragraph "gg".
        for (const Key& key : c.keys) key(fSel);
        EXPECT_EQ(Range(), c.to);
        // a fresh engine for the next case
        fFrames.clear();
        // The boxes and the selection refer to engine objects, so both are dropped before the
        // toolkit is closed. Clearing the boxes also matters to Compose, which appends new ones
        // and then uses the first three.
        fSel = CBTextSelection();
        ASSERT_EQ(SCToolkitFini(), 0);
        // Opened again even after the last case, so that the TearDown call has a toolkit to close.
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
    }
}

TEST_F(TextSelections, EndAndColumnBottomLeaveTheCaretAtTheLinesEnd)
{
    Compose(3);
    Select({{0, 13}, {0, 13}});
    // The second line covers offsets 10 to 19 with its closing space at 19. The caret stops in
    // front of that space, because behind it would be offset 20, the start of the next line.
    fSel.MoveEnd(TRUE);
    EXPECT_EQ(Range(), (Span{{0, 19}, {0, 19}})) << "before the line's closing space";
    EXPECT_TRUE(SameTextPlace(fSel.AnchorStart(), fSel.GetMarkLocation())) << "remembered as the anchor";
    // FALSE moves the caret to 29 but leaves the anchor at 19, so a later extension would still be
    // measured from there.
    fSel.MoveToColumnBottom(FALSE);
    EXPECT_EQ(Range(), (Span{{0, 29}, {0, 29}}));
    EXPECT_EQ(fSel.AnchorStart().fOffset, 19) << "without remember the anchor stays";
    fSel.MoveToColumnTop(TRUE);
    EXPECT_EQ(Range(), (Span{{0, 0}, {0, 0}}));
}

TEST_F(TextSelections, ADragEitherWayGivesOneRange)
{
    Compose(3);
    const scMuPoint left{220, 100}, right{720, 340};  // offsets 2 and 17 (second line)
    auto drag = [&](scMuPoint from, scMuPoint to, bool words) {
        EXPECT_EQ(fSel.Start(fFrames[0]->fColumn, from), 0);
        if (words) fSel.SelectWordAt(fFrames[0]->fColumn, from);
        // The anchor is set after the word has been selected, so in a drag by words the whole word
        // is the anchor and not just the point that was hit.
        fSel.SetAnchor();
        words ? fSel.DragToWord(fFrames[0]->fColumn, to) : fSel.DragTo(fFrames[0]->fColumn, to);
        return Range();
    };
    const Span forward = drag(left, right, false);
    EXPECT_EQ(forward, (Span{{0, 2}, {0, 17}}));
    EXPECT_EQ(drag(right, left, false), forward);
    // The last drag ran backwards from 17 to 2, yet the mark is at 2: the ends are kept in text
    // order, not in the order of the drag.
    EXPECT_EQ(fSel.GetMarkLocation().fOffset, 2) << "the mark is the earlier end";
    // by words: whole words from the double-clicked one to the one under the pointer
    EXPECT_EQ(drag(left, right, true), (Span{{0, 0}, {0, 19}}));
    EXPECT_EQ(drag(right, left, true), (Span{{0, 0}, {0, 19}}));
    // dragging back over the anchor leaves the anchor's word
    fSel.DragToWord(fFrames[0]->fColumn, right);
    EXPECT_EQ(Range(), (Span{{0, 15}, {0, 19}}));
    // a drag into the next box
    drag(left, right, false);
    // The pointer is now over another box. Its first line is paragraph 1, and 120 falls on offset
    // 1, so the range runs across both boxes.
    fSel.DragTo(fFrames[1]->fColumn, {120, 100});
    EXPECT_EQ(Range(), (Span{{0, 2}, {1, 1}}));
}

TEST_F(TextSelections, UnitsAtAPointAndCarets)
{
    Compose(3);
    fSel.SelectWordAt(fFrames[0]->fColumn, {650, 340});
    EXPECT_EQ(Range(), (Span{{0, 15}, {0, 19}}));
    EXPECT_FALSE(fSel.IsCaret());
    // The second line of this box is the first line of paragraph 2. The whole paragraph is
    // selected even though its last line is in the next box.
    fSel.SelectParagraphAt(fFrames[1]->fColumn, {150, 340});
    EXPECT_EQ(Range(), (Span{{2, 0}, {2, 24}}));
    // Collapses the range to its later end; CaretAtMark further down collapses it to the earlier
    // one.
    fSel.CaretAtPoint();
    EXPECT_EQ(Range(), (Span{{2, 24}, {2, 24}}));
    EXPECT_TRUE(fSel.IsCaret());
    // The third box's column is passed, but the selection starts at the beginning of the story and
    // not at that box.
    fSel.SelectAll(fFrames[2]->fColumn);
    EXPECT_EQ(Range(), (Span{{0, 0}, {3, 14}}));
    fSel.CaretAtMark();
    EXPECT_EQ(Range(), (Span{{0, 0}, {0, 0}}));
    // a point outside every line keeps the selection
    TestFrame empty(30, 1000, 1000);
    // The box holds no text, so no line can be hit. Start reports this with a nonzero result and
    // leaves the former range in place.
    EXPECT_NE(fSel.Start(empty.fColumn, {10, 10}), 0);
    EXPECT_EQ(Range(), (Span{{0, 0}, {0, 0}}));
}

TEST(TextSelectionWithout, AnEngineSelectionEverythingIsANoOp)
{
    // Not started, so it has no engine selection behind it. Moves, extensions and even a drag with
    // a null column must return quietly.
    CBTextSelection none;
    none.MoveToFlowEnd(TRUE);
    none.ExtendCharBack();
    none.DragTo(nullptr, {0, 0});
    EXPECT_FALSE(none.IsCaret());
    EXPECT_EQ(none.GetStream(), nullptr);
}

// ---------------------------------------------------------------- the story's editor

class StoryEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
        fStyles.SetDefaults();
        fSpecs.ApplyStyleSet(fStyles);
        fBody = fSpecs.GetStyleSpec(6);
        scSpecEntryList symbols;
        CBFontFaceAttr("UserSet").Apply(symbols, fBody);
        // The symbol spec is derived from the body style and differs from it in the font. The body
        // spec is thus the nearest named one above it, which the first test relies on.
        fSymbol = AsSpec(fBody)->Derive(symbols);
    }
    void TearDown() override { SCToolkitFini(); }

    // A story whose text has symbol characters at [from, to) of its paragraph.
    void Make(const std::u16string& text, int32_t from, int32_t to)
    {
        scContUnit* stream = ct_testing::MakeStory(fBody, {text, u"next"});
        stream->ApplyCharSpec(fSymbol, from, to, true);
        // The text is added and composed before the story adopts it, and the selection is started
        // last, because it needs composed lines to find the point in.
        SCColumnAddStream(fFrame.fColumn, stream, nullptr);
        ASSERT_EQ(SCColumnRecompose(fFrame.fColumn, nullptr), 0);
        fStory.InsertFrameAfter(0, fFrame.fId);
        ASSERT_TRUE(fStory.AdoptColumnStream(fFrame));
        ASSERT_EQ(fSel.Start(fFrame.fColumn, {50, 100}), 0);
    }
    void CaretAt(int32_t offset)
    {
        scTextLocation at;
        // Reads the current mark only to get the stream filled in; paragraph and offset are then
        // replaced. The selection must have been started for this.
        fSel.GetMark(at);
        at.fParaNumber = 0;
        at.fOffset = offset;
        fSel.Hilite(at, at);
    }

    StoryApp fApp;
    CBStyleSet fStyles;
    CBSpecManager fSpecs;
    // The body style's spec, and the one derived from it that marks characters as symbols.
    TypeSpec fBody, fSymbol;
    TestFrame fFrame{3};
    CBStory fStory;
    CBTextSelection fSel;
};

TEST_F(StoryEditing, AfterSymbolsAtTheStoryStartTypingTakesTheFirstSymbolsStyle)
{
    Make(u"\u2022\u2022\u2022 text", 0, 3);
    // Directly behind the third symbol. There is no ordinary text before the symbols whose spec
    // could be used, so the style above them has to serve.
    CaretAt(3);
    fStory.SetEditor(&fSel);
    EXPECT_EQ(fStory.GetEditor(), &fSel);
    EXPECT_EQ(fStory.InsertionSpec(), fBody) << "style 6, the named spec above the symbols' spec";
    // Finding the spec must not disturb the user's caret, so its place is checked again after the
    // editor has been bound.
    EXPECT_EQ(fSel.GetMarkLocation().fOffset, 3) << "the range is set back";
    EXPECT_TRUE(fSel.IsCaret());
    CaretAt(6);
    // Moving the caret does not update the insertion spec by itself here; it has to be worked out
    // again. Offset 6 is inside the word "text", so no spec of its own is needed.
    fStory.RefreshInsertionSpec();
    EXPECT_FALSE(fStory.InsertionSpec()) << "after plain text the engine's spec types";
    // InsertionSpec() is now empty, but GetInsertionSpec() still answers with the spec typing will
    // use, here the engine's.
    EXPECT_EQ(fStory.GetInsertionSpec(), fBody);
    // TearDown closes the toolkit before the fixture's members are destroyed, so the story lets go
    // of its text while the engine is still open.
    fStory.ClearStream(nullptr);
}

TEST_F(StoryEditing, AfterSymbolsFollowingTextTypingTakesThatTextsSpec)
{
    scSpecEntryList bold;
    bold.Add({SpecTag("gfns"), 2});
    TypeSpec boldBody = AsSpec(fBody)->Derive(bold);
    Make(u"ab\u2022\u2022 cd", 2, 4);
    // The two letters before the symbols get a bold spec that differs from the body style. The
    // result then shows which was used: the spec of the preceding text or the named style.
    fStory.GetStream()->ApplyCharSpec(boldBody, 0, 2, true);
    CaretAt(4);
    fStory.SetEditor(&fSel);
    EXPECT_EQ(fStory.InsertionSpec(), boldBody);
    // Unbinding the editor also drops the insertion spec, which only had meaning for that caret.
    fStory.SetEditor(nullptr);
    EXPECT_EQ(fStory.GetEditor(), nullptr);
    EXPECT_FALSE(fStory.InsertionSpec());
    fStory.ClearStream(nullptr);
}

TEST_F(StoryEditing, ASelectionOfAnotherStoryBindsNothing)
{
    Make(u"text", 0, 0);
    TestFrame other(4);
    scContUnit* elsewhere = ct_testing::MakeStory(fBody, {u"other"});
    SCColumnAddStream(other.fColumn, elsewhere, nullptr);
    ASSERT_EQ(SCColumnRecompose(other.fColumn, nullptr), 0);
    // A valid selection, but on a text that belongs to another box. The story must compare the
    // text and not just check that a selection exists.
    CBTextSelection foreign;
    ASSERT_EQ(foreign.Start(other.fColumn, {50, 100}), 0);
    fStory.SetEditor(&foreign);
    EXPECT_EQ(fStory.GetEditor(), nullptr);
    fStory.SetEditor(&fSel);
    // The proper editor is bound first this time. The refused selection must not leave it in
    // place, so the story ends with no editor.
    fStory.SetEditor(&foreign);
    EXPECT_EQ(fStory.GetEditor(), nullptr) << "a foreign selection unbinds the old editor";
    // A selection that was not started has no text at all, and it is refused in the same way as a
    // foreign one.
    CBTextSelection unstarted;
    fStory.SetEditor(&unstarted);
    EXPECT_EQ(fStory.GetEditor(), nullptr);
    fStory.ClearStream(nullptr);
}

}  // namespace
