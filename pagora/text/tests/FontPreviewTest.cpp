// The font dialogs' sample on its own story: a format set before the build is
// kept and shown by it, later formats restyle the whole sample without typing
// it again, and every sample shares one starting spec; bold, italic and
// capitals show in the drawn pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/text/FontPreview.h"
#include "pagora/text/tests/StoryEditFixture.h"

using namespace text_testing;

namespace {

class FontPreviews : public StoryEditTest {};

// Joins the characters of all the story's units, with nothing put between them. A story that has
// no stream yet gives an empty string.
std::u16string SampleText(CBStory& story)
{
    std::u16string text;
    for (scContUnit* p = story.GetStream(); p; p = p->GetNext()) {
        std::u16string para;
        p->GetCharArray().GetChars(para, 0, p->GetCharArray().ContentSize());
        text += para;
    }
    return text;
}

TEST_F(FontPreviews, TheSampleTakesEachFormatWhole)
{
    // 400 by 100 pixels at 15 twips each are 6000 by 1500 twips, exactly the rectangle the sample
    // is built in below.
    art_testing::Canvas canvas(400, 100);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    {
        CBFontPreview preview;
        EXPECT_STREQ(preview.Format().fontName, "Times New Roman");
        // The starting value is neither the 0 nor the 1 that turns bold off and on, so a test that
        // needs a plain sample has to set it itself.
        EXPECT_EQ(preview.Format().bold, -1);
        CBCharFormat format = preview.Format();
        std::strcpy(format.fontName, "Arial");
        format.size = 360;
        format.bold = 1;
        preview.SetFormat(format);
        // SetFormat must not create the story; until BuildSample has run there is no stream to
        // restyle.
        EXPECT_FALSE(preview.SampleStory().GetStream()) << "before the build only kept";
        EXPECT_EQ(preview.Format().size, 360);

        preview.BuildSample(&dc, CRect(0, 0, 6000, 1500));
        EXPECT_FALSE(preview.NeedsBuilding());
        CBStory& story = preview.SampleStory();
        const std::u16string text = SampleText(story);
        // An ASSERT, because the offsets checked below are taken from the length of this text, 51
        // characters.
        ASSERT_EQ(text, u"Abcd Efg, Hijk Lmnop. Qrs, Tuv, Wxyz! 12345 & 67890");
        scContUnit* p = story.GetStream();
        const scSpecRecord first = CurrentSpecRecord(p->SpecAtOffset(1));
        // Offsets 1 and 51 are the first and last characters. Looking at both ends shows that the
        // format covers the whole sample.
        const scSpecRecord last = CurrentSpecRecord(p->SpecAtOffset(int32_t(text.size())));
        EXPECT_STREQ(first.fFontName, "Arial") << "shown in the format set before the build";
        EXPECT_EQ(first.fPointSize, 360);
        // Bit 2 is on through bold. When italic is added further down, bit 1 joins it, which is
        // why the later check asks for 3.
        EXPECT_EQ(last.fTextStyle & 2, 2u);
        const scSpecRecord para = CurrentSpecRecord(p->GetDefinedSpec());
        EXPECT_EQ(para.fLeftIndent, 144);
        EXPECT_EQ(para.fRightIndent, 144);
        EXPECT_EQ(first.fLeading, 144) << "7.2 points of extra leading";
        // The paragraph and its characters rest on one style even though the characters carry a
        // font and size of their own. The second sample is compared with this style at the end.
        EXPECT_EQ(CBStory::GetSpecStyle(p->GetDefinedSpec()), CBStory::GetSpecStyle(p->SpecAtOffset(1)));
        const TypeSpec sampleStyle = CBStory::GetSpecStyle(p->GetDefinedSpec());

        // The format still holds Arial, 18 points and bold from above; only italic and the colour
        // are new, so the loop also shows that bold is not lost.
        format.italic = 1;
        format.colour = RGB(200, 0, 0);
        preview.SetFormat(format);
        EXPECT_EQ(SampleText(story), text) << "the text is not typed again";
        // First, middle and last character. The cast gives all three values the same type, which
        // the list needs.
        for (int32_t at : {1, 20, int32_t(text.size())}) {
            const scSpecRecord r = CurrentSpecRecord(p->SpecAtOffset(at));
            EXPECT_EQ(r.fTextStyle & 3, 3u) << at;
            EXPECT_EQ(r.fColor, RGB(200, 0, 0)) << at;
        }
        // The lines are composed again before drawing, so that the pixels counted are those of the
        // new format.
        ASSERT_EQ(SCColumnRecompose(preview.SampleSlab().GetFrameColumn(), nullptr), 0);
        EXPECT_TRUE(preview.SampleSlab().DrawText(&dc));
        // Counts strongly red pixels only: the text colour has red 200 and green 0, while white
        // paper fails on its green and black ink on its red.
        int red = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                red += GetRValue(canvas.Pixel(x, y)) > 150 && GetGValue(canvas.Pixel(x, y)) < 80;
        EXPECT_GT(red, 50) << "the sample is drawn in its colour";

        // a second sample shares the first one's starting spec
        CBFontPreview second;
        // Built while the first sample still exists, from a preview that was never given a format,
        // so the two can only agree through the shared starting spec.
        second.BuildSample(&dc, CRect(0, 0, 6000, 1500));
        EXPECT_EQ(CBStory::GetSpecStyle(second.SampleStory().GetStream()->GetDefinedSpec()), sampleStyle);
    }
}

// The ink of a drawn sample: how much, how high it reaches and how it leans.
struct Ink {
    int pixels = 0;
    int top = 0, bottom = 0;  // the rows holding ink
    int upperBand = 0;        // ink in the top quarter of those rows: capitals and ascenders
    double lean = 0;          // mean column of the top half's ink less the bottom half's
    // Gives 0 for a sample without ink rather than dividing by zero.
    double UpperShare() const { return pixels ? double(upperBand) / pixels : 0; }
    // Both rows hold ink, hence the added 1.
    int Height() const { return bottom - top + 1; }
};

// Draws a fixed text in the given format on a fresh canvas and measures it in two passes: the
// first finds the rows holding ink, and the second splits them into bands, which cannot be placed
// before top and bottom are known. No state passes from one call to the next, so results can be
// compared.
Ink DrawnInk(const CBCharFormat& format)
{
    art_testing::Canvas canvas(500, 120);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    CBFontPreview preview;
    // No letter here goes below the baseline, so the height measured is that of the capitals and
    // ascenders alone.
    preview.SetText("Hand Bold Kilt");
    preview.SetFormat(format);
    preview.BuildSample(&dc, CRect(0, 0, 7500, 1800));
    EXPECT_EQ(SCColumnRecompose(preview.SampleSlab().GetFrameColumn(), nullptr), 0);
    EXPECT_TRUE(preview.SampleSlab().DrawText(&dc));
    // Inside the canvas's one-pixel frame.
    constexpr int kLeft = 2, kRight = 497, kTop = 2, kBottom = 117;
    Ink ink;
    // Starts at the lowest row so that the first inked pixel can only move it up.
    ink.top = kBottom;
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = kLeft; x <= kRight; ++x)
            if (canvas.Inked(x, y)) {
                ++ink.pixels;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    // If the ink fills rows 20 to 39, quarter is 25 and middle is 29: rows 20 to 24 are the upper
    // band, and rows 20 to 28 the half compared with the rest for the lean.
    const int quarter = ink.top + (ink.bottom - ink.top + 1) / 4, middle = (ink.top + ink.bottom) / 2;
    double upperX = 0, lowerX = 0;
    int upper = 0, lower = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = kLeft; x <= kRight; ++x)
            if (canvas.Inked(x, y)) {
                if (y < quarter) ++ink.upperBand;
                (y < middle ? upperX : lowerX) += x;
                ++(y < middle ? upper : lower);
            }
    // Slanted letters have their upper ink further right, which makes the difference larger. If
    // one half is empty there is no mean to take, and the lean stays 0.
    if (upper && lower) ink.lean = upperX / upper - lowerX / lower;
    return ink;
}

TEST_F(FontPreviews, BoldItalicAndCapitalsShowInTheDrawnSample)
{
    CBCharFormat plain = CBFontPreview().Format();
    std::strcpy(plain.fontName, "Arial");
    plain.size = 360;
    plain.colour = 0;
    plain.spacing = 1;
    // Every attribute is switched off explicitly, as the preview's own bold is -1. Each case below
    // then differs from this sample in one attribute only.
    plain.bold = plain.italic = plain.underline = plain.subscript = plain.superscript = plain.allCaps =
        plain.smallCaps = 0;
    const Ink base = DrawnInk(plain);
    ASSERT_GT(base.pixels, 200) << "the plain sample is drawn";
    // Each case holds the one change to make and the test its ink must pass against the plain
    // sample. The limits are ratios of the plain figures, so they do not depend on the exact
    // pixels of a font.
    const struct {
        const char* name;
        std::function<void(CBCharFormat&)> set;
        std::function<bool(const Ink&)> shows;
    } cases[] = {
        {"bold", [](CBCharFormat& f) { f.bold = 1; }, [&](const Ink& i) { return i.pixels > base.pixels * 6 / 5; }},
        {"italic", [](CBCharFormat& f) { f.italic = 1; }, [&](const Ink& i) { return i.lean > base.lean + 1.0; }},
        // capitals fill the top of the line where lower case has only its ascenders
        {"all capitals",
         [](CBCharFormat& f) { f.allCaps = 1; },
         [&](const Ink& i) { return i.UpperShare() > base.UpperShare() * 1.5 && i.Height() >= base.Height() - 1; }},
        // small capitals: every letter a capital of seven tenths the size
        {"small capitals",
         [](CBCharFormat& f) { f.smallCaps = 1; },
         [&](const Ink& i) {
             // With 20 plain rows the limit is 17, and capitals at seven tenths of the size take
             // about 14. The height tells small capitals from full ones, which must keep the plain
             // height to within a row.
             return i.UpperShare() > base.UpperShare() * 1.5 && i.Height() < base.Height() * 17 / 20;
         }},
    };
    for (const auto& c : cases) {
        CBCharFormat format = plain;
        c.set(format);
        const Ink ink = DrawnInk(format);
        EXPECT_TRUE(c.shows(ink)) << c.name << ": " << ink.pixels << " pixels (plain " << base.pixels
                                  << "), upper band " << ink.upperBand << " (" << base.upperBand << "), lean "
                                  << ink.lean << " (" << base.lean << "), rows " << ink.top << "-" << ink.bottom << " ("
                                  << base.top << "-" << base.bottom << ")";
    }
}

}  // namespace
