// A page formatted only through the story's operations (faces, sizes,
// colours, a three-line drop capital, bullets, tabs, a rule and a page-number
// field) drawn at 100 %; PAGORA_STORY_PNG=file writes it out to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/text/Tab.h"
#include "pagora/text/tests/StoryEditFixture.h"
#include "platform/testing/PngFile.h"

using namespace text_testing;

namespace {

// Types a page into the fixture's story, formats it by paragraph number and character offset,
// reads some settings back, and then composes and draws the text box into a bitmap. The steps
// depend on each other: the offsets fit the typed text exactly, and the colours counted in the
// bitmap come from the formatting calls before it.
class StoryRender : public StoryEditTest {
protected:
    // Sends the text to the story one key at a time, with a newline sent as key 13 to start a new
    // paragraph. A refused key ends this helper with a failure, but the calling test carries on.
    void Type(const std::u16string& text)
    {
        for (char16_t c : text) ASSERT_TRUE(fStory.TypeChar(c == u'\n' ? 13 : uint16_t(c), nullptr));
    }
    void SelectParagraph(int32_t para) { Select(para, 0, para, Para(para)->GetContentSize()); }
    void SelectWords(int32_t para, int32_t from, int32_t to) { Select(para, from, para, to); }
};

TEST_F(StoryRender, APageFormattedThroughTheStory)
{
    // The page-number field takes its number from this map, so the frame needs an entry before it
    // is drawn.
    fDocument.fFramePages[static_cast<CBTextFrame*>(&fSlab)] = 7;
    Make({u""});
    // The newlines make nine paragraphs, 0 to 8, and the selections below use these numbers: 4 is
    // the bulleted one, 5 and 6 the tabbed rows, 7 is empty and 8 holds the page number.
    Type(u"Once upon a time there was a little village by the sea, where the fishermen went out every "
         u"morning and came back every night with their boats full of silver fish.\n"
         u"Faces: bold, italic, underlined and Times New Roman.\n"
         u"Sizes: small, large and huge.\n"
         u"Colours: red, green and blue.\n"
         u"A bulleted paragraph\n"
         u"Item\tPrice\tCount\n"
         u"Coffee\t2,50 \u20AC\t\u010Detiri\n"
         u"\n"
         u"Page ");
    fStory.InsertPageNumber(nullptr);

    // the first paragraph: a drop capital of three lines, its first word coloured
    SelectParagraph(0);
    fStory.SetParagraphFormat({0, 0, 0, 0, 3, 0, 0, 0}, nullptr, nullptr);
    fStory.UpdateDropCaps(3, nullptr, nullptr, FALSE);
    SelectWords(0, 0, 4);
    // The range covers the paragraph's first character and the drop capital is already there, so
    // the capital has to take the colour too; fInitialColor is checked for that below.
    fStory.SetColour(RGB(0, 90, 160), nullptr, nullptr);
    // faces
    SelectWords(1, 7, 11);
    // Offsets count from 0 and the end is not included: "Faces: " fills 0 to 6, so "bold" is 7 to
    // 11.
    fStory.SetBold(1, nullptr, nullptr);
    SelectWords(1, 13, 19);
    fStory.SetItalic(1, nullptr, nullptr);
    SelectWords(1, 21, 31);
    fStory.SetUnderline(1, nullptr, nullptr);
    SelectWords(1, 36, 51);
    fStory.SetFont("Times New Roman", nullptr, nullptr);
    // sizes
    SelectWords(2, 7, 12);
    fStory.SetSize(160, nullptr, nullptr);
    SelectWords(2, 14, 19);
    fStory.SetSize(360, nullptr, nullptr);
    SelectWords(2, 24, 28);
    fStory.SetSize(560, nullptr, nullptr);
    // colours
    SelectWords(3, 9, 12);
    fStory.SetColour(RGB(200, 0, 0), nullptr, nullptr);
    SelectWords(3, 14, 19);
    fStory.SetColour(RGB(0, 140, 0), nullptr, nullptr);
    SelectWords(3, 25, 29);
    fStory.SetColour(RGB(0, 0, 220), nullptr, nullptr);
    // a bullet, tabs with leaders over two paragraphs, a rule between
    Caret(4, 2);
    fStory.SetBullet(149, nullptr, nullptr);
    // The selection stops two characters into the second row, yet both rows are meant to get the
    // tabs, as these are settings of whole paragraphs.
    Select(5, 0, 6, 2);
    CBTabList tabs;
    tabs.AddTail(CBTab(tabLeft, '.', 2160));
    tabs.AddTail(CBTab(tabRight, ' ', 4320));
    fStory.SetTabs(720, tabs, nullptr, nullptr);
    SelectParagraph(5);
    fStory.SetBold(1, nullptr, nullptr);
    Caret(7, 0);
    fStory.InsertRule(2, nullptr);
    SelectParagraph(8);
    fStory.SetAlignment(1, nullptr, nullptr);

    // what the readers say about it
    Caret(0, 1);
    EXPECT_EQ(fStory.GetParagraphAttribute(paraDropLines), 3);
    EXPECT_EQ(fStory.GetParagraphAttribute(paraAlignment), 3);
    Caret(4, 2);
    EXPECT_EQ(fStory.GetParagraphAttribute(paraBullet), 149);
    EXPECT_EQ(CurrentSpecRecord(ParaSpec(0)).fInitialColor, RGB(0, 90, 160)) << "the drop capital took the colour";

    const int width = 6 * 96, height = 6 * 96;
    art_testing::Canvas canvas(width, height);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    fSlab.m_frameOn = TRUE;
    fSlab.RectChanged();
    // Composing comes after the last edit and before drawing, so that the lines drawn hold the
    // final text and formats.
    ASSERT_EQ(SCColumnRecompose(fSlab.GetFrameColumn(), nullptr), 0);
    ASSERT_TRUE(fSlab.Draw(&dc));
    std::vector<std::uint32_t> pixels;
    int red = 0, green = 0, blue = 0, dark = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            pixels.push_back(c);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            // White paper passes none of the four tests, and the bounds leave room for smoothed
            // letter edges. The drop capital's RGB(0, 90, 160) does not count as blue because its
            // green of 90 is over the limit of 60, so the blue count rests on the word set in
            // RGB(0, 0, 220).
            red += r > 150 && g < 80 && b < 80;
            green += g > 100 && r < 60 && b < 60;
            blue += b > 150 && r < 60 && g < 60;
            dark += r < 60 && g < 60 && b < 60;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_GT(blue, 20);
    EXPECT_GT(dark, 1000);
    // The pixels were gathered row by row from the top, the order in which they are handed to the
    // writer. With the variable set, a file that cannot be written fails the test.
    if (const char* path = std::getenv("PAGORA_STORY_PNG")) {
        EXPECT_TRUE(WritePngFile(path, width, height, pixels));
    }
}

}  // namespace
