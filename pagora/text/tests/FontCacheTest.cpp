// The engine's font callbacks on the machine's fonts: design and device
// figures, kerning, codes beyond Latin-1, the sixteen-entry cache and the
// printer font list; checked against the font file read through FreeType.
#include <gtest/gtest.h>

#include <cstring>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/CT/testing/freetype/FreeTypeFace.h"
#include "pagora/Lib/SCSTATUS.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/TextServices.h"
#include "platform/gdi/GdiDC.h"
#include "platform/testing/OffscreenApp.h"

namespace {

// Builds a cache key with device metrics on. Width mode 4 is the one in which the tests expect
// measured widths and kerning; the mode 2 test shows the other behaviour. The extra word takes
// part in the comparison of keys, so two keys that differ in it alone are different fonts to the
// cache.
CBFontKey Key(const char* face, int32_t twips, int32_t widthMode = 4, int32_t extra = 0)
{
    CBFontKey key;
    key.fDesc = scFontDesc(face, twips, 0, 0);
    key.fDeviceMetrics = 1;
    key.fRenderMode = widthMode;
    key.fExtra = extra;
    return key;
}

// Gives each test an empty cache of its own, so a test can say which entry a key will land in. The
// cache is static state, and without Destroy the entries of one test would carry over to the next.
class FontCacheTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        CBFontCache::Create();
    }
    void TearDown() override
    {
        CBFontCache::Destroy();
        OffscreenTest::TearDown();
    }
    CBTextServices fServices;
};

// The reference figures, read straight from the font file. The face is opened at the first call
// and then shared by the tests.
const ct_testing::FreeTypeFace& LiberationSans()
{
    static const ct_testing::FreeTypeFace face(ct_testing::FontFileFromFontconfig("Liberation Sans"));
    return face;
}

TEST_F(FontCacheTest, DesignFiguresAreTheFacesOwnAt2048UnitsToTheEm)
{
    ASSERT_TRUE(LiberationSans().IsOpen());
    const CBFontKey arial = Key("Arial", 240);  // drawn by Liberation Sans
    // The element type is written out because the list mixes char16_t letters with plain integers,
    // from which no common type could be deduced. The last three codes are e with acute, c with
    // caron and the em dash.
    for (uint16_t c : std::initializer_list<uint16_t>{u'A', u'V', u'a', u'W', u' ', u'0', 0xE9, 0x10D, 0x2014})
        EXPECT_EQ(fServices.GetCharWidth(arial, c), LiberationSans().Advance(c)) << c;
    EXPECT_EQ(fServices.GetKernPair(arial, u'A', u'V'), LiberationSans().Kern(u'A', u'V'));
    // The fixed number makes sure the pair really is kerned; if both sides of the line above were
    // 0, they would agree and prove nothing.
    EXPECT_EQ(fServices.GetKernPair(arial, u'A', u'V'), -152);
    EXPECT_EQ(fServices.GetKernPair(arial, u'a', u'b'), 0);
    scFontMetrics16 metrics;
    scHRect box;
    fServices.GetFontMetrics(arial, metrics, box);
    EXPECT_NEAR(metrics.fAscent, LiberationSans().Ascent(), 2);
    EXPECT_NEAR(metrics.fValue4, LiberationSans().Descent(), 2);
    scGlyphMetrics glyph;
    fServices.GetGlyphMetrics(arial, u'W', glyph);
    EXPECT_EQ(glyph.fWidth, LiberationSans().Advance(u'W'));
}

// The expected widths come from DejaVu Sans for the two symbol names and from Liberation Sans for
// a name no font has, so a change in the mapping shows up as a different width.
TEST_F(FontCacheTest, TheSymbolFaceAndMissingFacesMapAsTheDrawingContextMapsThem)
{
    const ct_testing::FreeTypeFace dejaVu(ct_testing::FontFileFromFontconfig("DejaVu Sans"));
    ASSERT_TRUE(dejaVu.IsOpen());
    EXPECT_EQ(fServices.GetCharWidth(Key("UserSet", 240), 0x2022), dejaVu.Advance(0x2022))
        << "the bullet of the symbol face";
    EXPECT_EQ(fServices.GetCharWidth(Key("Nesbrik Symbols", 240), u'A'), dejaVu.Advance(u'A'));
    EXPECT_EQ(fServices.GetCharWidth(Key("No Such Face", 240), u'A'), LiberationSans().Advance(u'A'))
        << "the default face";
}

TEST_F(FontCacheTest, DeviceFiguresAreTwipsAtTheFontsSize)
{
    const CBFontKey arial = Key("Arial", 240);
    // Twips for one design unit at 12 points: 240 / 2048, about 0.117. The kerning of -152 units
    // becomes -17.8 twips, and since the tolerance for it below is 8, a result of 0 would fail.
    const double perDesign = 240.0 / 2048;
    for (uint16_t c : std::initializer_list<uint16_t>{u'A', u'W', u'i', 0x10D, 0x2014})
        EXPECT_NEAR(fServices.GetDeviceCharWidth(arial, c), LiberationSans().Advance(c) * perDesign, 15.0) << c;
    EXPECT_NEAR(fServices.GetDeviceKernPair(arial, u'A', u'V'), -152 * perDesign, 8.0);
    scFontMetrics32 metrics;
    scXRect box;
    fServices.GetFontBounds(arial, metrics, box);
    // A loose bound around the em of 240 twips: it catches an ascent left in design units or in
    // pixels without depending on exact rounding.
    EXPECT_GT(metrics.fAscent, 150);
    EXPECT_LT(metrics.fAscent, 260);
    // The look-ups above made this key's entry the current one, so its em is the size asked for.
    EXPECT_EQ(CBFontCache::Current()->m_deviceEm, 240);
}

// Codes without a glyph get a half or a whole em instead of a measured width: 1024 or 2048 in
// design units, 120 or 240 twips at this size. The design and device rules differ, as 0x8148
// shows: a whole em in one and a half in the other. The device half em still holds at 0x817A and
// has ended at 0x817B.
TEST_F(FontCacheTest, CodesTheFaceLacksTakeTheFixedFractions)
{
    const CBFontKey arial = Key("Arial", 240);
    EXPECT_EQ(fServices.GetCharWidth(arial, 0x8147), 1024);
    EXPECT_EQ(fServices.GetCharWidth(arial, 0x8148), 2048);
    EXPECT_EQ(fServices.GetDeviceCharWidth(arial, 0x8148), 120);
    EXPECT_EQ(fServices.GetDeviceCharWidth(arial, 0x817A), 120);
    EXPECT_EQ(fServices.GetDeviceCharWidth(arial, 0x817B), 240);
    EXPECT_EQ(fServices.GetCharWidth(arial, 0x2013), LiberationSans().Advance(0x2013))
        << "an en dash the face has is measured";
    EXPECT_LT(fServices.GetCharWidth(arial, 0x10D), 2048) << "so is c with caron";
}

// In width mode 2 even a narrow i is a full 240 twips wide on the device. Kerning is 0 in design
// units too, although the design widths are still the face's own.
TEST_F(FontCacheTest, AnotherWidthModeMakesEveryDeviceWidthTheEmWithoutKerning)
{
    const CBFontKey plain = Key("Arial", 240, 2);
    EXPECT_EQ(fServices.GetDeviceCharWidth(plain, u'i'), 240);
    EXPECT_EQ(fServices.GetDeviceCharWidth(plain, 0x10D), 240);
    EXPECT_EQ(fServices.GetDeviceKernPair(plain, u'A', u'V'), 0);
    EXPECT_EQ(fServices.GetKernPair(plain, u'A', u'V'), 0);
    EXPECT_EQ(fServices.GetCharWidth(plain, u'i'), LiberationSans().Advance(u'i')) << "design widths still measured";
}

TEST_F(FontCacheTest, SeventeenKeysMakeTheSeventeenthReplaceTheEntryBuiltFirst)
{
    // Heights run from 200 to 520 in steps of 20. The first sixteen fill the entries in order, and
    // the seventeenth, 520, finds none free and takes entry 0.
    for (int i = 0; i < 17; ++i) CBFontCache::Select(Key("Arial", 200 + 20 * i));
    CBFontMetrics* entries = CBFontCache::Entries();
    EXPECT_EQ(CBFontCache::Current(), &entries[0]) << "the first entry was built first";
    // The height is stored negated, so 520 twips appear as -520.
    EXPECT_EQ(entries[0].m_key.fDesc.fHeight, -(200 + 20 * 16));
    // The other fifteen entries, heights 220 to 500, have to be untouched.
    for (int i = 1; i < 16; ++i) EXPECT_EQ(entries[i].m_key.fDesc.fHeight, -(200 + 20 * i));
    // the first key again: rebuilt in the entry built earliest now, the second
    CBFontCache::Select(Key("Arial", 200));
    EXPECT_EQ(CBFontCache::Current(), &entries[1]);
    // keys differing only in the font-key word take two entries
    CBFontCache::Select(Key("Arial", 500, 4, 1));
    CBFontCache::Select(Key("Arial", 500, 4, 2));
    EXPECT_NE(CBFontCache::Current()->m_key.fExtra, 1);
    // This time the key is found: the same entry 2 comes back, though entry 3 was current.
    EXPECT_EQ(&CBFontCache::Select(Key("Arial", 500, 4, 1)), &entries[2]);
}

TEST_F(FontCacheTest, AFailedBuildLeavesTheEntryUnbuiltSoTheNextLookUpBuildsAgain)
{
    std::string reported;
    // The sink writes into the local string by reference, so the previous one must be back in
    // place before the test ends.
    scDebugSink previous = SCSetDebugSink([&](std::string_view text) { reported += text; });
    // A source that yields no device context makes the build fail. The old source is kept, because
    // the same key must build normally afterwards.
    auto source = CBFontCache::SetMeasuringDCSource([] { return HDC(nullptr); });
    const CBFontKey key = Key("Arial", 240);
    EXPECT_THROW(CBFontCache::Select(key), eStatusTypes);
    // The failed build must leave neither a half-filled entry nor a current one; otherwise the
    // next look-up of this key would find it and return figures that were never measured.
    EXPECT_FALSE(CBFontCache::Entries()[0].IsBuilt());
    EXPECT_EQ(CBFontCache::Current(), nullptr);
    EXPECT_NE(reported.find("fntcache"), std::string::npos);
    CBFontCache::SetMeasuringDCSource(source);
    SCSetDebugSink(previous);
    EXPECT_EQ(fServices.GetCharWidth(key, u'A'), LiberationSans().Advance(u'A'));
    EXPECT_TRUE(CBFontCache::Entries()[0].IsBuilt());
}

TEST_F(FontCacheTest, ThePrinterFontListHoldsScalableFamiliesSortedCaseSensitively)
{
    CBFontCache::EnumPrinterFonts();
    const auto& fonts = CBFontCache::PrinterFonts();
    ASSERT_FALSE(fonts.empty());
    bool liberation = false;
    for (size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_TRUE(fonts[i]->fontType & TRUETYPE_FONTTYPE);
        if (i) {
            // strcmp orders by byte value, so all capitals come before small letters. Equal
            // neighbours are accepted.
            EXPECT_LE(std::strcmp(fonts[i - 1]->faceName.c_str(), fonts[i]->faceName.c_str()), 0);
        }
        liberation = liberation || fonts[i]->faceName == "Liberation Sans";
    }
    EXPECT_TRUE(liberation);
}

// A word set in a document's style 6 (Body Copy 1, Arial 12) by the engine on
// these callbacks: the face's advances plus its kerning.
class FontCompose : public FontCacheTest {
protected:
    void SetUp() override
    {
        FontCacheTest::SetUp();
        // The engine is started only after its callbacks are installed, and TearDown goes the
        // other way: the engine is shut down while fServices is still in place, then the earlier
        // services return.
        fPrevious = SCSetAppServices(&fServices);
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
    }
    void TearDown() override
    {
        SCToolkitFini();
        SCSetAppServices(fPrevious);
        FontCacheTest::TearDown();
    }
    scAppServices* fPrevious = nullptr;
};

// Measures like the real services but paints nothing: it adds up the advances the engine hands
// over for drawing. The sum grows with every call, so one object serves one drawing.
class Measured : public CBTextServices {
public:
    void DrawGlyphs(void*, const scGlyphRec* glyphs, int32_t count, int32_t, int32_t, const scDrawDesc&) override
    {
        for (int32_t i = 0; i < count; ++i) fWidth += glyphs[i].fAdvance;
    }
    int32_t fWidth = 0;
};

TEST_F(FontCompose, AWordInStyleSixIsAsWideAsTheFacesAdvancesAndKerningSay)
{
    Measured measured;
    // Takes the place of the fixture's services for this test. It is a local object, so the last
    // line puts fServices back before TearDown shuts the engine down.
    SCSetAppServices(&measured);
    CBStyleSet styles;
    styles.SetDefaults();
    CBSpecManager specs;
    // The default record is changed before the style set is applied, so that the specs made for
    // the styles already carry the design-figure setting.
    scSpecRecord record = specs.Engine().DefaultRecord();
    record.fDeviceMetrics = 0;  // design figures, exactly as the face has them
    specs.Engine().SetDefaultRecord(record);
    specs.ApplyStyleSet(styles);
    const std::u16string word = u"AVATAR";
    // A column of 20000 twips is far wider than the word, so it stays on one line and no break
    // disturbs the sum.
    std::vector<scColumn*> flow =
        ct_testing::MakeFlow(1, 20000, 20000, ct_testing::MakeStory(specs.GetStyleSpec(6), {word}));
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), 0);
    // Larger than the column on all sides, so no glyph is left out of the drawing and of the sum.
    scXRect all(-100000, -100000, 100000, 100000);
    ASSERT_EQ(SCColumnDraw(flow[0], all, nullptr, nullptr), 0);
    double expected = 0;
    // Six advances and the five pairs between them; the last letter has no partner.
    for (size_t i = 0; i < word.size(); ++i) {
        expected += LiberationSans().Advance(word[i]);
        if (i + 1 < word.size()) expected += LiberationSans().Kern(word[i], word[i + 1]);
    }
    expected *= 240.0 / 2048;
    // Rounding six advances to whole twips can shift each by half a twip, 3 in all.
    EXPECT_NEAR(measured.fWidth, expected, 3.0) << "twips";
    SCSetAppServices(&fServices);
}

}  // namespace
