// Paragraphs composed by the engine with specs of a spec manager: the tab
// lookup comes from the spec services, the widths from the engine's test font
// (1024 design units: half an em).
#include <gtest/gtest.h>

#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/Specmgr/SpecManager.h"
#include "pagora/Specmgr/SpecServices.h"

using namespace ct_testing;

namespace {

// The test font and drawer with the spec services' tab lookup.
class SpecApp : public FakeApp {
public:
    // Counts the call, then answers from the paragraph spec alone; the second spec and the last
    // two arguments play no part.
    int32_t SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec&, scTabRecord& tab, int32_t position, int32_t,
                           int32_t) override
    {
        ++fTabs;
        return CBSpecServices::NextTabRecord(paraSpec, tab, position);
    }
    int fTabs = 0;
};

class SpecCompose : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SCToolkitInit(nullptr), eNoError); }
    void TearDown() override { SCToolkitFini(); }

    TypeSpec Derive(std::vector<scSpecEntry> entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        return AsSpec(fManager.GetRoot())->Derive(list);
    }
    // Composes the texts into a fresh flow and returns only the glyph calls of one draw. The drawn
    // list is cleared after composing, so it holds just what the draw adds, and the rectangle
    // reaches far past the 20000 by 20000 size on every side so that nothing is clipped away. The
    // flow stays in fFlow, where a test can still read its lines afterwards.
    std::vector<DrawCall> ComposeAndDraw(const TypeSpec& spec, const std::vector<std::u16string>& texts)
    {
        fFlow = MakeFlow(1, 20000, 20000, MakeStory(spec, texts));
        EXPECT_EQ(SCColumnRecompose(fFlow[0], nullptr), eNoError);
        fApp.fDrawn.clear();
        scXRect all(-100000, -100000, 100000, 100000);
        EXPECT_EQ(SCColumnDraw(fFlow[0], all, nullptr, nullptr), eNoError);
        std::vector<DrawCall> glyphs;
        for (const DrawCall& call : fApp.fDrawn)
            if (call.fWhat == "glyphs") glyphs.push_back(call);
        return glyphs;
    }

    SpecApp fApp;
    scSpecManager fManager;
    std::vector<scColumn*> fFlow;
};

TEST_F(SpecCompose, ATabStopsWhereTheSpecsSlotsSay)
{
    // Letters of the default size 200 are 100 twips wide, so "ab" ends at 200 and the tab carries
    // the pen on to 2880. Pen positions count characters: the tab is 2 and c is 3.
    TypeSpec spec = Derive({{SpecTag("t1po"), 2880}, {SpecTag("t1al"), 1}});
    const std::vector<DrawCall> runs = ComposeAndDraw(spec, {u"ab\tcd"});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].PenAt(3), 2880) << "c starts at the stop";
    EXPECT_EQ(runs[0].PenAt(1), 100);
    EXPECT_GT(fApp.fTabs, 0);
    // past the last stop the default interval takes over
    const std::vector<DrawCall> later = ComposeAndDraw(spec, {std::u16string(30, u'x') + u"\tz"});
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].PenAt(31), 3600);  // 30 letters of 100 twips end at 3000
}

TEST_F(SpecCompose, SmallCapitalsSetCapitalsAtSeventyPercent)
{
    // 70 percent of 200 is 140, and half an em of that is 70 per letter. The three letters end at
    // 210, so the tab reaches the stop at 1000 and d, character 4, starts there.
    TypeSpec spec = Derive({{SpecTag("gsca"), 1}, {SpecTag("t1po"), 1000}, {SpecTag("t1al"), 1}});
    const std::vector<DrawCall> runs = ComposeAndDraw(spec, {u"abc\td"});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].fText.substr(0, 3), u"ABC");
    EXPECT_EQ(runs[0].PenAt(1), 70) << "capitals at 140 twips";
    EXPECT_EQ(runs[0].PenAt(4), 1000);
    TypeSpec plain = Derive({{SpecTag("gsca"), 1}});
    const std::vector<DrawCall> wide = ComposeAndDraw(plain, {u"abcdefghijk\tz"});
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].PenAt(12), 1440) << "eleven letters of 70 twips end at 770, past the first default stop";
}

TEST_F(SpecCompose, ChangedLeadingMovesTheLinesApart)
{
    // Returns the distance between the two paragraphs' baselines. A wrong line count is reported
    // and gives 0, so the vector is not indexed past its end.
    auto secondBaseline = [&](const TypeSpec& spec) {
        ComposeAndDraw(spec, {u"one", u"two"});
        const std::vector<FlowLine> lines = FlowLines(fFlow[0]);
        EXPECT_EQ(lines.size(), 2u);
        return lines.size() == 2 ? lines[1].fY - lines[0].fY : 0;
    };
    // Both specs carry the same pasp entry, so whatever it adds cancels out in the subtraction and
    // only the leading is left.
    const int32_t normal = secondBaseline(Derive({{SpecTag("pasp"), 0}}));
    const int32_t open = secondBaseline(Derive({{SpecTag("pasp"), 0}, {SpecTag("lled"), 240}}));
    EXPECT_EQ(open - normal, 200);  // leading 240 instead of the default 40
}

}  // namespace
