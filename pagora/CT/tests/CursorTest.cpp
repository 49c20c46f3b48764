// Tests of the caret's moves through composed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCTEXTLI.h"
#include "pagora/CT/tests/EngineTestSupport.h"
#include "pagora/CT/tests/SelectStory.h"

namespace {

struct Ends {
    int markPara;
    int32_t mark;
    int pointPara;
    int32_t point;
    bool operator==(const Ends&) const = default;
};

// Lets gtest print a failed comparison as, say, (0:3 - 0:7) instead of raw bytes; being in the
// namespace of Ends, it is found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Ends& e)
{
    return out << "(" << e.markPara << ":" << e.mark << " - " << e.pointPara << ":" << e.point << ")";
}

class Cursor : public SelectStory {
protected:
    // Orders a copy, so the selection under test keeps its direction. The result therefore can't
    // tell which end was the mark, and it holds no columns; tests that care about those look at
    // Sel() themselves.
    Ends Now()
    {
        scSelection s = Sel();
        s.Order();
        return {s.fMark.fParaNumber, s.fMark.fOffset, s.fPoint.fParaNumber, s.fPoint.fOffset};
    }
};

TEST_F(Cursor, MoveCodes)
{
    struct Case {
        const char* name;
        int code;
        Ends from, to;
    };
    // paragraph 0 "aaaa bbbb cccc dddd" sets in two lines (0-10, 10-19), paragraph 1 "12 34 ee ff",
    // paragraph 2 "gggg"
    const std::vector<Case> cases = {
        {"2: one back from the end", 2, {0, 3, 0, 7}, {0, 6, 0, 6}},
        {"3: one on from the end", 3, {0, 3, 0, 7}, {0, 8, 0, 8}},
        {"2: not below 0", 2, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"0: start at 0 goes to the predecessor's end", 0, {1, 0, 1, 5}, {0, 19, 0, 19}},
        {"0: otherwise as 2", 0, {1, 2, 1, 5}, {1, 4, 1, 4}},
        {"1: end at the content size goes to the next paragraph", 1, {0, 4, 0, 19}, {1, 0, 1, 0}},
        {"1: in the last paragraph as 3", 1, {2, 4, 2, 4}, {2, 4, 2, 4}},
        {"4: from inside a word the word before it", 4, {0, 7, 0, 7}, {0, 0, 0, 4}},
        {"4: previous word in the paragraph before", 4, {1, 0, 1, 0}, {0, 15, 0, 19}},
        {"5: next word", 5, {0, 6, 0, 6}, {0, 10, 0, 14}},
        {"5: next word in the next paragraph", 5, {0, 17, 0, 17}, {1, 0, 1, 2}},
        {"6: inside letters selects the previous word", 6, {0, 7, 0, 7}, {0, 0, 0, 4}},
        {"6: inside digits selects the current word", 6, {1, 4, 1, 4}, {1, 3, 1, 5}},
        {"7: from a caret inside a word to its end", 7, {0, 6, 0, 6}, {0, 6, 0, 9}},
        {"7: from a caret on a space nothing", 7, {0, 4, 0, 4}, {0, 4, 0, 4}},
        {"7: from a range the next word", 7, {0, 5, 0, 9}, {0, 10, 0, 14}},
        {"8: start of the word at the start", 8, {0, 7, 0, 12}, {0, 5, 0, 5}},
        {"9: end of the word at the end", 9, {0, 1, 0, 11}, {0, 14, 0, 14}},
        {"12: the line before", 12, {0, 12, 0, 12}, {0, 0, 0, 9}},
        {"13: the line after", 13, {0, 2, 0, 2}, {0, 10, 0, 19}},
        {"14: start of the line", 14, {0, 13, 0, 13}, {0, 10, 0, 10}},
        {"15: end of the line, before its closing space", 15, {0, 2, 0, 2}, {0, 9, 0, 9}},
        {"16: the paragraph before", 16, {1, 2, 1, 2}, {0, 0, 0, 19}},
        {"16: none before", 16, {0, 2, 0, 2}, {0, 2, 0, 2}},
        {"17: the paragraph after", 17, {1, 2, 1, 2}, {2, 0, 2, 4}},
        {"18: start of the paragraph", 18, {1, 4, 2, 2}, {1, 0, 1, 0}},
        {"19: end of the end's paragraph", 19, {0, 4, 1, 2}, {1, 11, 1, 11}},
        {"20: first paragraph", 20, {2, 1, 2, 1}, {0, 0, 0, 19}},
        {"21: last paragraph", 21, {0, 1, 0, 1}, {2, 0, 2, 4}},
        {"24: start of the column", 24, {1, 3, 1, 3}, {0, 0, 0, 0}},
        {"25: end of the column", 25, {0, 3, 0, 3}, {2, 4, 2, 4}},
        {"26: to the stream's start", 26, {1, 3, 2, 2}, {0, 0, 0, 0}},
        {"27: to the stream's end", 27, {0, 3, 1, 2}, {2, 4, 2, 4}},
    };
    Compose({u"aaaa bbbb cccc dddd", u"12 34 ee ff", u"gggg"});
    // The text is composed once, as the moves change only the selection, and Select sets that
    // afresh for each case, so no case depends on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.from.markPara, c.from.mark, c.from.pointPara, c.from.point);
        ASSERT_EQ(SCSelectionMove(&Sel(), c.code), eNoError);
        EXPECT_EQ(Now(), c.to);
        // Now() reads only the paragraph numbers; this catches a move to another paragraph that
        // updates the number but not the pointer, or the reverse.
        EXPECT_EQ(Sel().fMark.fPara->GetParaIndex(), Sel().fMark.fParaNumber);
    }
}

// Codes 26 and 27 go to the ends of the stream in MoveCodes, from selections over two paragraphs.
// Here, with a caret in a stream of one paragraph, 26 takes 5 to 4 and 27 twice takes 4 to 6.
TEST_F(Cursor, StreamMovesInOneParagraphStepOneCharacter)
{
    Compose({u"abcdefgh"});
    Select(0, 5, 0, 5);
    Sel().Move(26);
    EXPECT_EQ(Now(), (Ends{0, 4, 0, 4}));
    Sel().Move(27);
    Sel().Move(27);
    EXPECT_EQ(Now(), (Ends{0, 6, 0, 6}));
}

TEST_F(Cursor, FailuresLeaveTheSelection)
{
    Compose({u"abcd efgh"});
    Select(0, 9, 0, 9);
    // Has to exist before the failing call, whose assertion text it collects.
    DebugCapture capture;
    // The text has 9 characters, so offset 9 is the content size and no character stands there to
    // look for a word from.
    EXPECT_EQ(SCSelectionMove(&Sel(), 9), eAssertFailed);  // the end of a word at the content size
    EXPECT_NE(capture.text.find("fOffset < fPara->GetContentSize()"), std::string::npos);
    EXPECT_EQ(Now(), (Ends{0, 9, 0, 9}));
    // A code past the last move is no error to the caller: it beeps once and changes nothing. The
    // count of 1 also shows that the failed assertion before it didn't beep.
    EXPECT_EQ(SCSelectionMove(&Sel(), 28), eNoError);
    EXPECT_EQ(session.App().fBeeps, 1);
    EXPECT_EQ(Now(), (Ends{0, 9, 0, 9}));
    Select(0, 2, 0, 2);
    Sel().Move(4);  // no previous word anywhere
    EXPECT_EQ(Now(), (Ends{0, 2, 0, 2}));
    Sel().Move(10);  // no line above
    EXPECT_EQ(Now(), (Ends{0, 2, 0, 2}));
}

// Offset 7 lies at 700, with 100 for each character. The line "cc" ends at 200, so the caret stops
// there at offset 12, yet fDesired stays 700 and the next move down reaches offset 7 again. Had
// the short line replaced it with 200, that move would end at offset 2.
TEST_F(Cursor, LineUpAndDownKeepTheRememberedCoordinate)
{
    Compose({u"aaaa bbbb cc", u"dddd eeee ffff"});
    // lines: "aaaa bbbb " (0-10), "cc" (10-12), then "dddd eeee " and "ffff"
    Select(0, 7, 0, 7);
    const int32_t desired = Sel().fMark.fDesired;
    EXPECT_EQ(desired, 700);
    Sel().Move(11);
    EXPECT_EQ(Now(), (Ends{0, 12, 0, 12}));  // the short line: its end
    EXPECT_EQ(Sel().fMark.fDesired, desired);
    Sel().Move(11);
    EXPECT_EQ(Now(), (Ends{1, 7, 1, 7}));  // back at the same place across the line
    EXPECT_EQ(Sel().fMark.fParaNumber, 1);
    // Up again through the short line, which must not replace the coordinate in this direction
    // either.
    Sel().Move(10);
    Sel().Move(10);
    EXPECT_EQ(Now(), (Ends{0, 7, 0, 7}));
    EXPECT_EQ(Sel().fMark.fDesired, desired);
}

TEST_F(Cursor, ColumnMoves)
{
    // depth 500 holds two lines a column
    Compose({u"aaaa bbbb cccc dddd", u"eeee ffff gggg"}, 3, 500);
    // Stops the test before the first line of this column is dereferenced below.
    ASSERT_NE(flow[1]->GetFirstline(), nullptr);
    Select(0, 12, 0, 12);  // second line, first column
    // Paragraph 0 fills the first column with its two lines, so the next column starts with
    // paragraph 1.
    Sel().Move(23);
    scSelection s = Sel();
    s.Order();
    EXPECT_EQ(s.fMark.fCol, flow[1]);
    EXPECT_EQ(s.fPoint.fCol, flow[1]);
    EXPECT_EQ(s.fMark.fOffset, flow[1]->GetFirstline()->GetStartOffset());
    Sel().Move(22);
    EXPECT_EQ(Now(), (Ends{0, 0, 0, 19}));
    Sel().Move(22);  // no column before the first
    EXPECT_EQ(Now(), (Ends{0, 0, 0, 19}));
    Select(1, 1, 1, 1);
    // In MoveCodes one column holds all the text, and its start is the stream's start too. From
    // the second column the two differ, so this shows that code 24 stays in the caret's own
    // column.
    Sel().Move(24);
    EXPECT_EQ(Sel().fMark.fCol, flow[1]);
}

// The point lies on the second line's baseline, and 220 across is nearest to the second character
// boundary, so the hit is offset 12, inside "cccc". Unit 1 widens it to 10-14, unit 3 to the
// line's 10-19 and unit 2 to the paragraph's 0-19. Units 4 and 5 give the same ends here, so this
// text can't tell them apart.
TEST_F(Cursor, SelectingUnitsAroundTheMark)
{
    Compose({u"aaaa bbbb cccc dddd", u"eeee"});
    struct Case {
        int unit;
        Ends to;
    };
    const Case cases[] = {
        {1, {0, 10, 0, 14}}, {2, {0, 0, 0, 19}}, {3, {0, 10, 0, 19}}, {4, {0, 0, 1, 4}}, {5, {0, 0, 1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        scSelection* sel = nullptr;
        ASSERT_EQ(SCColumnSelectUnit(flow[0], scMuPoint{220, 440}, c.unit, sel), eNoError);
        // Reads the fixture's selection, not sel, which only receives the call's result.
        EXPECT_EQ(Now(), c.to);
    }
}

}  // namespace
