// Tests of drawing composed lines: glyph runs, capitals, leaders, fields, bullets and rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

// Lines composed into one wide column and drawn through the recording drawer.
class Draw : public ::testing::Test {
protected:
    // gtest builds a new fixture, and with it a new session, for each test.
    EngineSession session;

    scColumn* Compose(const TypeSpec& spec, const std::u16string& text, int32_t width = 60000)
    {
        // The column stays in flow so that DrawAll draws what was composed last; a second Compose
        // in the same test replaces it. The default width of 60000 holds 600 characters of 100
        // units, so the 450 letters of the first test stay on one line.
        flow = MakeFlow(1, width, 20000, MakeStory(spec, {text}));
        SCColumnRecompose(flow[0], nullptr);
        return flow[0];
    }
    std::vector<DrawCall> DrawAll()
    {
        // Calls recorded by earlier draws are dropped first, so the returned copy holds just this
        // one and tests can index it from its "start" entry.
        session.App().fDrawn.clear();
        // The rectangle also reaches into negative coordinates, because a bullet is drawn at x =
        // -480, left of the column's edge.
        scXRect all(-100000, -100000, 100000, 100000);
        EXPECT_EQ(SCColumnDraw(flow[0], all, nullptr, nullptr), eNoError);
        return session.App().fDrawn;
    }
    static std::vector<std::string> Kinds(const std::vector<DrawCall>& calls)
    {
        std::vector<std::string> out;
        for (const DrawCall& c : calls) out.push_back(c.fWhat);
        return out;
    }
    std::vector<scColumn*> flow;
};

TEST_F(Draw, GlyphsGoOutInRunsOfTwoHundred)
{
    Compose(MakeSpec(200), std::u16string(450, u'a'));
    const std::vector<DrawCall> calls = DrawAll();
    // 450 letters make runs of 200, 200 and 50. The kinds are asserted before the calls are
    // indexed, so a missing run stops the test rather than reading past the vector.
    ASSERT_EQ(Kinds(calls), (std::vector<std::string>{"start", "glyphs", "glyphs", "glyphs", "end"}));
    EXPECT_EQ(calls[1].fText.size(), 200u);
    EXPECT_EQ(calls[2].fText.size(), 200u);
    EXPECT_EQ(calls[3].fText.size(), 50u);
    EXPECT_EQ(calls[1].fX, 0);
    EXPECT_EQ(calls[2].fX, 20000);  // the pen moved by 200 advances of 100
    EXPECT_EQ(calls[3].fX, 40000);
    EXPECT_EQ(calls[1].fY, 200);  // on the baseline
    EXPECT_FALSE(flow[0]->GetFirstline()->Marked(scREPAINT));
}

TEST_F(Draw, ASpecChangeStartsANewRunAndCapitalsAreMapped)
{
    TypeSpec plain = MakeSpec(200);
    TypeSpec caps = MakeSpec(200, [](scSpecRecord& r) {
        r.fAllCaps = 1;
        r.fBaselineShift = 30;
    });
    scColumn* col = Compose(plain, u"abcd");
    scContUnit* para = col->GetStream();
    // Characters 2 and 3, "cd", get the second spec. The change is made directly on the paragraph,
    // so the test marks the paragraph and then the column itself to have the line composed again
    // before drawing.
    para->ApplyCharSpec(caps, 2, 4, true);
    para->Mark(scREBREAK);
    SCColumnRecompose(col, nullptr);
    col->Mark(scINVALID);
    SCColumnRecompose(col, nullptr);
    const std::vector<DrawCall> calls = DrawAll();
    ASSERT_EQ(Kinds(calls), (std::vector<std::string>{"start", "glyphs", "glyphs", "end"}));
    EXPECT_EQ(calls[1].fText, u"ab");
    EXPECT_EQ(calls[2].fText, u"CD");
    // Two characters of 100 come before the second run.
    EXPECT_EQ(calls[2].fX, 200);
    EXPECT_EQ(calls[2].fY, calls[1].fY - 30);  // raised by the baseline shift
}

// Tab leaders by the tab stop: leader '.', 100 wide like every character.
struct LeaderCase {
    const char* name;
    int32_t stop;
    uint32_t fillMode;
    std::u16string drawn;
};

class Leaders : public Draw, public ::testing::WithParamInterface<LeaderCase> {};

// The "a" takes 100 units, so a stop at 1000 leaves 900 for exactly nine dots. A stop at 1050
// leaves 950: nine dots and 50 over, which shows up as a \b after the dots in mode 0 and as one on
// both sides in mode 4. A stop at 150 leaves 50, too little for a dot, so just the \b is drawn.
TEST_P(Leaders, Table)
{
    const LeaderCase& c = GetParam();
    TypeSpec spec = MakeSpec(200, [&](scSpecRecord& r) {
        r.fTabs[1].fPosition = c.stop;
        r.fTabs[1].fLeader = u'.';
        r.fTabs[1].fAlignment = 1;
        r.fTabs[1].fFillMode = c.fillMode;
    });
    Compose(spec, u"a\tb");
    std::u16string text;
    // The text of all calls is joined, so the table does not depend on how the drawer divides the
    // line into runs.
    for (const DrawCall& call : DrawAll()) text += call.fText;
    EXPECT_EQ(text, c.drawn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Leaders,
                         ::testing::Values(LeaderCase{"leaders on the grid", 1000, 0, u"a\t.........b"},
                                           LeaderCase{"off the grid: gaps at both ends", 1050, 0, u"a\t.........\bb"},
                                           LeaderCase{"narrower than one leader: none", 150, 0, u"a\t\bb"},
                                           LeaderCase{"even spread", 1050, 4, u"a\t\b.........b"}),
                         [](const ::testing::TestParamInfo<LeaderCase>& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // the readable case names go into the failure message and the index
                             // is used here.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(Draw, FieldsBulletsAndRules)
{
    // The key 3 matches the fAttr of the field typed below; that is how the drawer finds "42".
    session.App().fFieldTexts[3] = u"42";
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) { r.fParaFlags = kParaBullet; });
    scColumn* col = Compose(spec, u"ab");
    scContUnit* para = col->GetStream();
    scKeyRec field;
    field.fKeyCode = scField;
    field.fAttr = 3;
    field.fSpec = spec;
    int32_t offset = 1;
    para->KeyStroke(field, offset);
    col->Mark(scINVALID);
    SCColumnRecompose(col, nullptr);
    const std::vector<DrawCall> calls = DrawAll();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[1].fText, std::u16string(1, char16_t(149)));  // the bullet, on its own
    EXPECT_EQ(calls[1].fX, -480);
    EXPECT_EQ(calls[2].fText, u"a42b");  // the field shows its text

    Compose(MakeSpec(200), u"a\u000fb");  // a full-measure object between two letters
    const std::vector<DrawCall> ruled = DrawAll();
    std::vector<std::string> kinds = Kinds(ruled);
    // This check must come before the lookup below, which would index past the end if no rule had
    // been drawn.
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), "rule"), kinds.end());
    const DrawCall& rule = ruled[static_cast<size_t>(std::find(kinds.begin(), kinds.end(), "rule") - kinds.begin())];
    // Baselines lie at 200, 440, 680 and so on, 240 apart, so the remainder by 240 is 200 on
    // whichever line the rule falls.
    EXPECT_EQ(rule.fY % 240, 200 % 240);  // on a baseline
}

TEST_F(Draw, HitTestAndPositions)
{
    // Each character is 100 wide and a hit goes to the nearer edge: 49 gives offset 0, 51 gives
    // offset 1 with the caret at 100. At 5000, beyond the nine characters, the hit stops at offset
    // 9 and reports the end of the line.
    scColumn* col = Compose(MakeSpec(200), u"abcd efgh");
    const scTextline& line = *col->GetFirstline();
    struct Case {
        int32_t x;
        int32_t offset;
        int32_t caret;
        bool atEnd;
    } cases[] = {{0, 0, 0, false}, {49, 0, 0, false}, {51, 1, 100, false}, {420, 4, 400, false}, {5000, 9, 900, true}};
    for (const Case& c : cases) {
        // Starting values that no case expects, so an output left unset fails the test.
        int32_t offset = -1, caret = -1;
        bool atEnd = false;
        const double d = SCLineHitTest(line, {c.x, 200}, offset, caret, atEnd);
        EXPECT_EQ(offset, c.offset) << c.x;
        EXPECT_EQ(caret, c.caret) << c.x;
        EXPECT_EQ(atEnd, c.atEnd) << c.x;
        // The result is the squared distance from the point to the caret: for x = 420 it is 20 *
        // 20 = 400.
        EXPECT_DOUBLE_EQ(d, static_cast<double>(c.x - c.caret) * (c.x - c.caret));
        EXPECT_EQ(SCLinePosition(line, c.offset), c.caret);
    }
}

TEST_F(Draw, AHyphenatedLineEndsInTheHyphen)
{
    session.App().fHyphenator.Add(u"hy-phen-ation");
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) { r.fHyphenate = 1; });
    // Nine characters fit in 900 units. "aaa hyphen-" needs eleven, so the break falls after "hy"
    // and the line is "aaa hy-".
    scColumn* col = Compose(spec, u"aaa hyphenation", 900);
    scTextline* first = col->GetFirstline();
    ASSERT_TRUE(first->EndsWithHyphen());
    session.App().fDrawn.clear();
    SCDrawLine(*first, {0, 0}, nullptr);
    ASSERT_GE(session.App().fDrawn.size(), 2u);
    const std::u16string text = session.App().fDrawn[1].fText;
    EXPECT_EQ(text.back(), u'-');
    int32_t offset = 0, caret = 0;
    bool atEnd = false;
    SCLineHitTest(*first, {8000, 200}, offset, caret, atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(caret, SCLinePosition(*first, first->GetEndOffset()));
    // With the line ending at offset 6 this gives 500 + 100 + 100 = 700: the caret at the line's
    // end stands after the hyphen, although the hyphen is not a character of the text.
    EXPECT_EQ(caret, 100 * (first->GetEndOffset() - 1) + 100 + 100);  // the spaces and letters, then "-"
}

}  // namespace
