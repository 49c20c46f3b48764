// The font dialogs' sample on its own story: a format set before the build is
// kept and shown by it, later formats restyle the whole sample without typing
// it again, and every sample shares one starting spec.
#include <gtest/gtest.h>

#include <cstring>

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/text/FontPreview.h"
#include "pagora/text/tests/StoryEditFixture.h"

using namespace text_testing;

namespace {

class FontPreviews : public StoryEditTest {};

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
    art_testing::Canvas canvas(400, 100);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    {
        CBFontPreview preview;
        EXPECT_STREQ(preview.Format().fontName, "Times New Roman");
        EXPECT_EQ(preview.Format().bold, -1);
        CBCharFormat format = preview.Format();
        std::strcpy(format.fontName, "Arial");
        format.size = 360;
        format.bold = 1;
        preview.SetFormat(format);
        EXPECT_FALSE(preview.SampleStory().GetStream()) << "before the build only kept";
        EXPECT_EQ(preview.Format().size, 360);

        preview.BuildSample(&dc, CRect(0, 0, 6000, 1500));
        EXPECT_FALSE(preview.NeedsBuilding());
        CBStory& story = preview.SampleStory();
        const std::u16string text = SampleText(story);
        ASSERT_EQ(text, u"Abcd Efg, Hijk Lmnop. Qrs, Tuv, Wxyz! 12345 & 67890");
        scContUnit* p = story.GetStream();
        const scSpecRecord first = CurrentSpecRecord(p->SpecAtOffset(1));
        const scSpecRecord last = CurrentSpecRecord(p->SpecAtOffset(int32_t(text.size())));
        EXPECT_STREQ(first.fFontName, "Arial") << "shown in the format set before the build";
        EXPECT_EQ(first.fPointSize, 360);
        EXPECT_EQ(last.fTextStyle & 2, 2u);
        const scSpecRecord para = CurrentSpecRecord(p->GetDefinedSpec());
        EXPECT_EQ(para.fLeftIndent, 144);
        EXPECT_EQ(para.fRightIndent, 144);
        EXPECT_EQ(first.fLeading, 144) << "7.2 points of extra leading";
        EXPECT_EQ(CBStory::GetSpecStyle(p->GetDefinedSpec()), CBStory::GetSpecStyle(p->SpecAtOffset(1)));
        const TypeSpec sampleStyle = CBStory::GetSpecStyle(p->GetDefinedSpec());

        format.italic = 1;
        format.colour = RGB(200, 0, 0);
        preview.SetFormat(format);
        EXPECT_EQ(SampleText(story), text) << "the text is not typed again";
        for (int32_t at : {1, 20, int32_t(text.size())}) {
            const scSpecRecord r = CurrentSpecRecord(p->SpecAtOffset(at));
            EXPECT_EQ(r.fTextStyle & 3, 3u) << at;
            EXPECT_EQ(r.fColor, RGB(200, 0, 0)) << at;
        }
        ASSERT_EQ(SCColumnRecompose(preview.SampleSlab().GetFrameColumn(), nullptr), 0);
        EXPECT_TRUE(preview.SampleSlab().DrawText(&dc));
        int red = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                red += GetRValue(canvas.Pixel(x, y)) > 150 && GetGValue(canvas.Pixel(x, y)) < 80;
        EXPECT_GT(red, 50) << "the sample is drawn in its colour";

        // a second sample shares the first one's starting spec
        CBFontPreview second;
        second.BuildSample(&dc, CRect(0, 0, 6000, 1500));
        EXPECT_EQ(CBStory::GetSpecStyle(second.SampleStory().GetStream()->GetDefinedSpec()), sampleStyle);
    }
}

}  // namespace
