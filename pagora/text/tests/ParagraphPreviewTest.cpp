// The paragraph dialogs' preview: three paragraphs of sample text, the outer
// ones light grey and plain, the middle one black and the only one each
// format changes; the page-wide sample shrunk to the window.
#include <gtest/gtest.h>

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/text/ParagraphPreview.h"
#include "pagora/text/tests/StoryEditFixture.h"

using namespace text_testing;

namespace {

class ParagraphPreviews : public StoryEditTest {};

std::vector<scContUnit*> Paragraphs(CBStory& story)
{
    std::vector<scContUnit*> paragraphs;
    for (scContUnit* p = story.GetStream(); p; p = p->GetNext())
        if (p->GetCharArray().ContentSize() > 0) paragraphs.push_back(p);
    return paragraphs;
}

TEST_F(ParagraphPreviews, OnlyTheBlackMiddleParagraphTakesTheFormat)
{
    art_testing::Canvas canvas(200, 120);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    CBParagraphPreview preview;
    const CRect client(0, 0, 3000, 1800);
    preview.BuildSample(&dc, client);
    EXPECT_DOUBLE_EQ(preview.Scale(), 3000.0 / 12240);
    const std::vector<scContUnit*> paragraphs = Paragraphs(preview.SampleStory());
    ASSERT_EQ(paragraphs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const scSpecRecord r = CurrentSpecRecord(paragraphs[i]->SpecAtOffset(1));
        EXPECT_STREQ(r.fFontName, "Arial") << i;
        EXPECT_EQ(r.fPointSize, 240) << i;
        EXPECT_EQ(r.fColor, i == 1 ? RGB(0, 0, 0) : RGB(192, 192, 192)) << i;
    }

    CBParaFormat format = kDefaultParaFormat;
    format.leftIndent = 1440;
    format.firstIndent = 360;
    format.alignment = 3;
    preview.SetFormat(format);
    for (size_t i = 0; i < 3; ++i) {
        const scSpecRecord para = CurrentSpecRecord(paragraphs[i]->GetDefinedSpec());
        EXPECT_EQ(para.fLeftIndent, i == 1 ? 1440 : 0) << i;
    }
    CBParaFormat shown = kDefaultParaFormat;
    preview.SampleStory().GetParagraphFormat(shown);  // the middle paragraph stays selected
    EXPECT_EQ(shown.leftIndent, 1440);
    EXPECT_EQ(shown.firstIndent, 360);
    EXPECT_EQ(shown.alignment, 3);
    EXPECT_EQ(Paragraphs(preview.SampleStory()).size(), 3u) << "nothing typed again";
}

}  // namespace
