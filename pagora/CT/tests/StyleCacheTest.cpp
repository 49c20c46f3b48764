// Tests of the style cache: replacement order, advances, width queries.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/testing/FakeApp.h"

using namespace ct_testing;

namespace {
class StyleCache : public ::testing::Test {
protected:
    // Has to stay ahead of app, which is a reference obtained from the session while the fixture
    // is being constructed.
    EngineSession session;
    FakeApp& app = session.App();
};
}  // namespace

TEST_F(StyleCache, ReplacesTheEntryLoadedFirstEvenIfUsedSince)
{
    std::vector<TypeSpec> specs;
    // The sizes differ so that each spec needs an entry of its own. Seventeen is one more than the
    // sixteen loaded next, so the last one forces a replacement.
    for (int i = 0; i < 17; ++i) specs.push_back(MakeSpec(200 + i));
    for (int i = 0; i < 16; ++i) scStyleCache::Select(specs[i]);
    scStyleCache::Select(specs[0]);  // used again: the age stays that of its load
    auto* first = static_cast<FakeSpec*>(specs[0].ptr());
    // Selecting the spec a second time found its entry, so the style was not filled again.
    EXPECT_EQ(first->fFills, 1);
    scStyleCache::Select(specs[16]);
    // A count of 1 is the vector's own reference; 2 means that a cache entry holds the spec as
    // well. The counts therefore show which entry was dropped.
    EXPECT_EQ(specs[0].ptr()->RefCount(), 1);  // the first loaded was replaced
    EXPECT_EQ(specs[1].ptr()->RefCount(), 2);
    // Loading this spec again counts as a new load, so specs[1] is now the oldest entry and gives
    // way.
    scStyleCache::Select(specs[0]);
    EXPECT_EQ(first->fFills, 2);
    EXPECT_EQ(specs[1].ptr()->RefCount(), 1);  // and now the second
}

TEST_F(StyleCache, SelectingNoSpecIsAnAssertion)
{
    DebugCapture capture;
    EXPECT_EQ(SCGuard([] { scStyleCache::Select(TypeSpec()); }), eAssertFailed);
    EXPECT_NE(capture.text.find("ts.ptr()"), std::string::npos);
    // No paragraph has been set in this test, so asking for its style fails on a condition of its
    // own.
    EXPECT_EQ(SCGuard([] { scStyleCache::Para(); }), eAssertFailed);
    EXPECT_NE(capture.text.find("cachedPara_"), std::string::npos);
}

TEST_F(StyleCache, AdvancesByCode)
{
    // Font widths are in units of 2048 to the em. At size 200 this one gives 1126 * 200 / 2048 =
    // 109.96, rounded to 110, the advance expected for code 28 below.
    app.fFont.fWidths[u'0'] = 1126;
    app.fFont.fWidths[u'M'] = 2048;  // exactly one em
    app.fFont.fWidths[0x4e00] = 2048;
    app.fFont.fWidths[u'i'] = 0;  // no glyph
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) {
        r.fTracking = 7;
        r.fWordSpace = 90;
    });
    scCachedStyle& style = scStyleCache::Select(spec);
    struct Case {
        uint16_t code;
        int32_t advance;
    };
    // The 7 is the tracking, added after scaling. Advances of zero stay zero without it, and
    // 0x4e00 gets none although 0x0107 does. Code 160 takes the spec's word space of 90 instead of
    // a font width.
    const Case cases[] = {
        {u'a', 100 + 7},
        {0, 200 + 7},
        {10, 200 + 7},
        {11, 200 + 7},
        {26, 0},
        {27, 0},
        {28, 110 + 7},
        {29, 33 + 7},
        {30, 100 + 7},
        {31, 200 + 7},
        {160, 90 + 7},
        {u'M', 200 + 7},
        {u'i', 0},
        {0x4e00, 200},
        {0x0107, 100 + 7},
    };
    for (const Case& c : cases) EXPECT_EQ(style.CharWidth(c.code), c.advance) << c.code;
}

TEST_F(StyleCache, WidthsBelowTwoHundredFiftySixAreAskedOnce)
{
    TypeSpec spec = MakeSpec();
    scCachedStyle& style = scStyleCache::Select(spec);
    // Read after Select, so width calls made while the style was loaded do not count.
    int before = app.fWidthCalls;
    for (int i = 0; i < 5; ++i) style.CharWidth(u'x');
    EXPECT_EQ(app.fWidthCalls, before + 1);
    style.CharWidth(0x0161);
    style.CharWidth(0x0161);
    EXPECT_EQ(app.fWidthCalls, before + 3);  // codes from 256 up are not cached
}

TEST_F(StyleCache, DeviceMetricsUseTheDeviceCallbacks)
{
    app.fFont.fKerns[{u'A', u'V'}] = -205;
    TypeSpec spec = MakeSpec(400, [](scSpecRecord& r) {
        r.fDeviceMetrics = 1;
        r.fTracking = 5;
    });
    scCachedStyle& style = scStyleCache::Select(spec);
    // Tracking is still added below 256. The next line shows the difference from AdvancesByCode,
    // where 0x0107 does get tracking.
    EXPECT_EQ(style.CharWidth(u'a'), 200 + 5);
    EXPECT_EQ(style.CharWidth(0x0107), 200);  // from 256 up: the callback unchanged
    // -205 * 400 / 2048 is -40.04, rounded to -40.
    EXPECT_EQ(style.KernPair(u'A', u'V'), -40);
}

TEST_F(StyleCache, KerningIsScaledAndRounded)
{
    app.fFont.fKerns[{u'A', u'V'}] = -205;
    scCachedStyle& style = scStyleCache::Select(MakeSpec(200, [](scSpecRecord& r) { r.fTracking = 9; }));
    // -205 * 200 / 2048 is -20.02, rounded to -20. Had the tracking of 9 been added, the result
    // would be -11.
    EXPECT_EQ(style.KernPair(u'A', u'V'), -20);  // no tracking in kerning
    EXPECT_EQ(style.KernPair(u'A', u'B'), 0);
}

TEST_F(StyleCache, EachPairIsAskedOnceALoad)
{
    app.fFont.fKerns[{u'A', u'V'}] = -205;
    app.fFont.fKerns[{0x0106, u'V'}] = -410;
    // set size and point size apart: vertical lines scale kerning by the point size
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) { r.fSetSize = 400; });
    scCachedStyle& style = scStyleCache::Select(spec);
    const int before = app.fKernCalls;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style.KernPair(u'A', u'V'), -40);
        EXPECT_EQ(style.KernPair(u'A', u'B'), 0);
    }
    // Six lookups cost two calls. The answer 0 for the pair without kerning is kept too, so it is
    // not asked for again.
    EXPECT_EQ(app.fKernCalls, before + 2);
    // -410 * 400 / 2048 rounds to -80, and each of the two lookups calls the font.
    EXPECT_EQ(style.KernPair(0x0106, u'V'), -80);
    EXPECT_EQ(style.KernPair(0x0106, u'V'), -80);
    EXPECT_EQ(app.fKernCalls, before + 4);  // pairs with a code from 256 up are not kept
    // A row is indexed by the second code of the pair. Pairs not asked for yet hold kInvalMP,
    // which must be told apart from 0, the answer for a pair without kerning.
    const int32_t* row = style.KernRow(u'A');
    EXPECT_EQ(row[u'V'], -40);
    EXPECT_EQ(row[u'W'], kInvalMP);
    // The order of the codes matters: A before B was asked for above, B before A was not.
    EXPECT_EQ(style.KernRow(u'B')[u'A'], kInvalMP);

    scFlowDir vertical;
    vertical.fLineDir = 2;
    vertical.fCharDir = 3;
    scStyleCache::SetFlowDir(vertical);  // the entry is computed again, its kerning too
    // The point size of 200 now applies instead of the set size of 400, which halves the result.
    // The reference obtained before the change of direction still serves.
    EXPECT_EQ(style.KernPair(u'A', u'V'), -20);
    scStyleCache::SetFlowDir(scFlowDir());
    EXPECT_EQ(style.KernPair(u'A', u'V'), -40);
    app.fFont.fKerns[{u'A', u'V'}] = -1024;
    EXPECT_EQ(scStyleCache::Select(spec).KernPair(u'A', u'V'), -40);  // kept until the spec is loaded again
    // Drops the loaded entries, so the next Select asks the font again: -1024 * 400 / 2048 = -200.
    // The spec is selected anew here instead of going through the old reference.
    scStyleCache::ClearAll();
    EXPECT_EQ(scStyleCache::Select(spec).KernPair(u'A', u'V'), -200);
}

TEST_F(StyleCache, InkBoxEmBoxAndDefaultAscent)
{
    // At size 2048 one font unit is one unit of the result, so the boxes can be compared without
    // scaling. Slants are in hundredths of a degree: 1200 is 12 degrees.
    TypeSpec upright = MakeSpec(2048), positive = MakeSpec(2048, [](scSpecRecord&r) { r.fSlant = 1200; }),
             negative = MakeSpec(2048, [](scSpecRecord&r) { r.fSlant = -1200; }),
             shifted = MakeSpec(2048, [](scSpecRecord&r) { r.fBaselineShift = 100; });
    EXPECT_EQ(scStyleCache::Select(upright).InkExtents(), scXRect(0, -1638, 2048, 410));
    EXPECT_EQ(scStyleCache::Select(positive).InkExtents(), scXRect(0, -1638, 2048, 410));
    // tan(-12 degrees) * 2048 = -435.3
    EXPECT_EQ(scStyleCache::Select(negative).InkExtents(), scXRect(-435, -1638, 1613, 410));
    // y grows downward, so a positive baseline shift is subtracted from both edges: -1638 becomes
    // -1738 and 410 becomes 310.
    EXPECT_EQ(scStyleCache::Select(shifted).InkExtents(), scXRect(0, -1738, 2048, 310));
    scCachedStyle& style = scStyleCache::Select(MakeSpec(200));
    // The em box is 200 high, split at the baseline into 166 above and 34 below. Ascent is its top
    // edge and therefore negative.
    EXPECT_EQ(style.EmBox(), scXRect(0, -166, 200, 34));
    EXPECT_EQ(style.Ascent(), -166);
    EXPECT_EQ(style.Descent(), 34);
}

TEST_F(StyleCache, InvalidFontBoxIsAnAssertion)
{
    DebugCapture capture;
    app.fFont.fBox.Set(0, -10, 100, 10);  // y downward: not a valid first-quadrant box
    // The font box is checked while the style is loaded, so Select itself fails before any extents
    // are asked for.
    EXPECT_EQ(SCGuard([] { scStyleCache::Select(MakeSpec()); }), eAssertFailed);
    EXPECT_NE(capture.text.find("rect.Valid( eFirstQuad )"), std::string::npos);
}

TEST_F(StyleCache, ParagraphEntryAndSpaceBetween)
{
    TypeSpec upper = MakeSpec(200, [](scSpecRecord& r) {
        r.fSpaceAfter = 60;
        r.fSpaceAfterAlt = 5;
    });
    TypeSpec lower = MakeSpec(200, [](scSpecRecord& r) {
        r.fSpaceBefore = 100;
        r.fSpaceBeforeAlt = 7;
    });
    // The space after the upper paragraph and the space before the lower one are added, 60 + 100,
    // not reduced to the larger. The alternate pair is summed separately, 5 + 7.
    EXPECT_EQ(scStyleCache::SpaceBetween(upper, lower), 160);
    EXPECT_EQ(scStyleCache::SpaceBetweenAlt(upper, lower), 12);
    int para = 0;
    // The address of a plain int serves as the paragraph's identity, and CachedPara gives that
    // same address back.
    scStyleCache::SetPara(&para, upper);
    EXPECT_TRUE(scStyleCache::Para().Spec() == upper);
    EXPECT_EQ(scStyleCache::CachedPara(), &para);
    scStyleCache::ClearAll();
    EXPECT_EQ(scStyleCache::CachedPara(), nullptr);
    // Only the test's own reference is left, so clearing released the paragraph's entry as well as
    // those made for SpaceBetween.
    EXPECT_EQ(upper.ptr()->RefCount(), 1);
}
