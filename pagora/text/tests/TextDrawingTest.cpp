// Drawing composed text and the highlight into offscreen images: rules and
// underlines, glyphs at the engine's advances and full characters, the
// quarter turns, and the inverting highlight with its caret.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/TextDrawing.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

using art_testing::Canvas;

namespace {

// Fixes the screen size, so that results do not depend on the machine, and clears the state the
// drawing code shares between tests.
class TextDrawing : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetScreenSizeForTesting(1920, 1080);
    }
    void TearDown() override
    {
        // The shared highlight context points to a local variable of the test that set it. It must
        // be cleared, or the next test could reach through a pointer to a variable that is gone.
        SetHiliteContext(nullptr);
        SetScreenSizeForTesting(0, 0);
        OffscreenTest::TearDown();
    }
};

scDrawDesc Desc(int32_t size, const scFontKey& font)
{
    scDrawDesc desc;
    // Stores the font's address, not a copy, so the font must live as long as the description. The
    // tests pass a named local for that reason.
    desc.fFont = &font;
    desc.fPointSize = size;
    desc.fColor = -1;
    return desc;
}

std::vector<scGlyphRec> Glyphs(std::u16string codes, int32_t advance)
{
    std::vector<scGlyphRec> run;
    // Each 16-bit unit becomes one glyph with the same advance, so a character needing a surrogate
    // pair would count as two.
    for (char16_t c : codes) run.push_back({static_cast<uint16_t>(c), advance});
    return run;
}

TEST(TextRules, ThicknessFollowsTheTypeSize)
{
    struct Case {
        int32_t size, thickness;
    };
    // The thickness goes in steps and does not follow the size smoothly: 1199 still gives the 40
    // of 800. Size 0 gives 10, so a rule does not vanish.
    for (Case c : {Case{240, 10}, Case{400, 20}, Case{800, 40}, Case{1199, 40}, Case{0, 10}})
        EXPECT_EQ(RuleThicknessForSize(c.size), c.thickness) << c.size;
}

TEST(TextRules, ColumnPointsTurnInsideTheColumn)
{
    CBTextDrawContext c;
    c.width = 1000, c.height = 500, c.offset = {10, 20};
    struct Case {
        int32_t rotation;
        POINT expected;
    };
    // Rotation is in tenths of a degree. For point (100, 50) the unturned result is 10 + 100 and
    // 20 + 50. At 900 the axes change places: x is 10 + 50 = 60 and y is 20 + 500 - 100 = 420. At
    // 1800 both run backwards: 10 + 1000 - 100 = 910 and 20 + 500 - 50 = 470. At 2700, x is 10 +
    // 1000 - 50 = 960 and y is 20 + 100 = 120.
    for (Case k : {Case{0, {110, 70}}, Case{900, {60, 420}}, Case{1800, {910, 470}}, Case{2700, {960, 120}}}) {
        c.rotation = k.rotation;
        const POINT p = MapTextPoint(c, 100, 50);
        EXPECT_EQ(p.x, k.expected.x) << k.rotation;
        EXPECT_EQ(p.y, k.expected.y) << k.rotation;
    }
}

TEST_F(TextDrawing, CodeThirteenIsASpaceUnderOneRule)
{
    Canvas canvas(1500, 400);
    ::SetTextAlign(*canvas.dc(), TA_BASELINE);  // as the text box sets them
    ::SetBkMode(*canvas.dc(), TRANSPARENT);
    StartRecording(*canvas.dc());
    CBTextDrawContext c;
    c.dc = canvas.dc();
    scFontKey font;
    const std::vector<scGlyphRec> run = Glyphs(u"a\r\rb", 100);
    // The letter a takes 1000 to 1100, the two codes 13 take 1100 to 1300, and b follows at 1300.
    // Adjoining codes share one unbroken rule.
    DrawGlyphRun(&c, run.data(), 4, 1000, 200, Desc(240, font));
    const std::vector<std::string> calls = RecordedCalls(*canvas.dc());
    bool text = false;
    // Searching backwards from position 0 tests for a prefix, so whatever the recording adds after
    // the text does not matter.
    for (const std::string& call : calls) text = text || call.rfind("ExtTextOut 1000,200 'a  b'", 0) == 0;
    EXPECT_TRUE(text) << "the text starts at 1000 with two spaces";
    // one rule 10 thick, 45 below the baseline, from 1100 for 200
    EXPECT_TRUE(canvas.Inked(1105, 245));
    EXPECT_TRUE(canvas.Inked(1295, 245));
    EXPECT_FALSE(canvas.Inked(1095, 245));
    EXPECT_FALSE(canvas.Inked(1305, 245));
    // a run ending in rules draws its rule after the walk
    canvas.dc()->FillSolidRect(0, 0, 1500, 400, RGB(255, 255, 255));
    const std::vector<scGlyphRec> tail = Glyphs(u"a\r", 100);
    // No glyph follows the code 13 here, so nothing in the walk ends the rule. It must still be
    // drawn, from 200 to 300.
    DrawGlyphRun(&c, tail.data(), 2, 100, 200, Desc(240, font));
    EXPECT_TRUE(canvas.Inked(250, 245));
    EXPECT_FALSE(canvas.Inked(305, 245));
}

TEST_F(TextDrawing, FullCharactersAndOneGlyphWithTextOut)
{
    Canvas canvas(800, 200);
    StartRecording(*canvas.dc());
    CBTextDrawContext c;
    c.dc = canvas.dc();
    scFontKey font;
    // These characters lie above U+00FF, so they would be lost if the codes were cut to eight bits
    // on the way to the device.
    const std::vector<scGlyphRec> run = Glyphs(u"\u010D\u2014\u20AC", 100);
    DrawGlyphRun(&c, run.data(), 3, 10, 100, Desc(200, font));
    // The same array with a count of 1: a single glyph goes out through TextOut, with no list of
    // advances.
    DrawGlyphRun(&c, run.data(), 1, 10, 150, Desc(200, font));
    const std::vector<std::string> calls = RecordedCalls(*canvas.dc());
    std::string all;
    for (const std::string& call : calls) all += call + "\n";
    EXPECT_NE(all.find("ExtTextOut 10,100 '\u010D\u2014\u20AC'"), std::string::npos) << all;
    EXPECT_NE(all.find("TextOut 10,150 '\u010D'"), std::string::npos) << all;
}

// The tab's marker (code 9) draws nothing, and a bullet's 8-bit code 0x95
// draws its character of code page 1252.
TEST_F(TextDrawing, ControlCodesDrawNothingAndBulletsTheirCharacter)
{
    Canvas canvas(800, 200);
    StartRecording(*canvas.dc());
    CBTextDrawContext c;
    c.dc = canvas.dc();
    scFontKey font;
    const std::vector<scGlyphRec> run = Glyphs(u"a\tb\u0095", 100);
    DrawGlyphRun(&c, run.data(), 4, 10, 100, Desc(200, font));
    std::string all;
    for (const std::string& call : RecordedCalls(*canvas.dc())) all += call + "\n";
    // The tab leaves a blank in the string, so b and the bullet keep their positions in it and
    // with them their advances.
    EXPECT_NE(all.find("ExtTextOut 10,100 'a b\u2022'"), std::string::npos) << all;
}

// Two bars far apart: each lands where its advance puts it, at every turn.
TEST_F(TextDrawing, GlyphsLandAtTheEnginesAdvancesAtEveryRotation)
{
    for (int32_t rotation : {0, 900, 1800, 2700}) {
        SCOPED_TRACE(rotation);
        Canvas canvas(1200, 1200);
        ::SetTextAlign(*canvas.dc(), TA_BASELINE);
        CBTextDrawContext c;
        c.dc = canvas.dc();
        c.rotation = rotation;
        // A square column on a canvas of the same size keeps the text inside at each quarter turn.
        c.width = c.height = 1200;
        scFontKey font;
        std::strcpy(font.fDesc.fFaceName, "DejaVu Sans");
        const std::vector<scGlyphRec> run = Glyphs(u"ll", 500);
        // The second bar belongs at 100 + 500 = 600. Ordinary spacing would set it right beside
        // the first, so the wide advance shows that the given value is used.
        DrawGlyphRun(&c, run.data(), 2, 100, 600, Desc(100, font));
        // ink near each glyph's place along the writing direction, none between
        auto inkNear = [&](int32_t along) {
            // Looks at the 80 units above the baseline at 600 and at the first 30 units along the
            // line. The probe goes through MapTextPoint, so the same column coordinates serve all
            // four rotations.
            for (int32_t across = 520; across < 600; across += 4)
                for (int32_t d = 0; d < 30; d += 2) {
                    const POINT p = MapTextPoint(c, along + d, across);
                    if (canvas.Inked(p.x, p.y)) return true;
                }
            return false;
        };
        EXPECT_TRUE(inkNear(100));
        EXPECT_TRUE(inkNear(600));
        EXPECT_FALSE(inkNear(350));
    }
}

// A text box on page 3 whose text rectangle is (100, 100)-(600, 400).
class Box : public CBHiliteTarget {
public:
    DWORD GetHilitePageId() const override { return 3; }
    int32_t GetHiliteRotation() const override { return 0; }
    CRect GetHiliteTextRect() const override { return CRect(100, 100, 600, 400); }
    LONG GetHiliteEditScroll() const override { return 0; }
};

TEST_F(TextDrawing, TheHighlightInvertsExactlyAndASecondInversionRestoresEveryPixel)
{
    Canvas canvas(800, 600);
    for (int y = 0; y < 600; y += 20)  // something to invert
        canvas.dc()->FillSolidRect(0, y, 800, y + 10, RGB(200, 30, 90));
    std::vector<COLORREF> before;
    // Pixels are saved row by row, so the one at (x, y) is found at y * 800 + x in the checks
    // below.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) before.push_back(canvas.Pixel(x, y));
    layout_testing::TestView view;
    view.fShownPages[3] = {50, 40};
    CBCaret caret;
    CBTextDrawContext h;
    h.dc = canvas.dc();
    h.view = &view;
    h.caret = &caret;
    SetHiliteContext(&h);
    Box box;
    ASSERT_EQ(FitHiliteContext(&box), &h);
    EXPECT_TRUE(h.valid);
    // The view shows page 3 at (50, 40), and the box's rectangle is moved by that: 100 + 50 = 150
    // and 100 + 40 = 140 for the top left corner.
    EXPECT_EQ(h.textRect, CRect(150, 140, 650, 440));
    HiliteProc(scXRect(10, 10, 200, 100), &h, false);  // on the DC: (160, 150)-(350, 240)
    // Subtracting the whole colour value inverts each channel, as no channel exceeds 255 and
    // nothing is borrowed between them. The right and bottom edges are exclusive: 349 and 239
    // change, 350 does not.
    EXPECT_EQ(canvas.Pixel(160, 150), RGB(255, 255, 255) - before[150 * 800 + 160]);
    EXPECT_EQ(canvas.Pixel(349, 239), RGB(255, 255, 255) - before[239 * 800 + 349]);
    EXPECT_EQ(canvas.Pixel(159, 150), before[150 * 800 + 159]);
    EXPECT_EQ(canvas.Pixel(350, 239), before[239 * 800 + 350]);
    HiliteProc(scXRect(10, 10, 200, 100), &h, false);
    int changed = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) changed += canvas.Pixel(x, y) != before[size_t(y * 800 + x)];
    EXPECT_EQ(changed, 0);

    // the caret at the right edge becomes the band (right - 20, right)
    HiliteProc(scXRect(500, 0, 500, 50), &h, true);
    EXPECT_TRUE(caret.m_shown);
    EXPECT_EQ(caret.m_pos.x, 650 - 20);
    EXPECT_EQ(caret.m_size.x, 20);
    EXPECT_EQ(caret.m_size.y, 50);
    HiliteProc(scXRect(0, 0, 0, 50), &h, true);
    EXPECT_EQ(caret.m_pos.x, 150) << "at the left edge (left, left + 20)";
    // outside the text rectangle: only the caret goes
    HiliteProc(scXRect(900, 900, 950, 950), &h, false);
    EXPECT_FALSE(caret.m_shown);
    // another page than the filter's: nothing at all
    h.pageFilter = 9;
    FitHiliteContext(&box);
    EXPECT_FALSE(h.valid);
    caret.m_shown = true;
    HiliteProc(scXRect(10, 10, 200, 100), &h, false);
    EXPECT_TRUE(caret.m_shown);
    EXPECT_EQ(canvas.Pixel(160, 150), before[150 * 800 + 160]);
}

}  // namespace
