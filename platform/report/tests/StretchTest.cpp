// Texts that grow with their content: a note under a partner takes as many
// lines as it needs, and its band grows with it.

#include "platform/report/QuickRep.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/tests/ReportTestSupport.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;

class StretchTest : public OffscreenTest {};

TEST_F(StretchTest, WrappedTextHeightGrowsWithLines)
{
    TReportFont font;
    font.Size = 10;
    const double one = WrappedTextHeight(font, "Kratko", 100);
    EXPECT_GT(one, 3.0);  // 10 pt is 3.5 mm; a line with its leading a little more
    EXPECT_LT(one, 5.5);
    std::string words;
    // Sixty words of six characters, trailing space included, give 360 characters to wrap.
    for (int i = 0; i < 60; ++i) words += "riječ ";
    const double many = WrappedTextHeight(font, words, 50);
    EXPECT_GT(many, 5 * one) << "60 words do not fit on five 50 mm lines";
    // Three one-letter lines would fit side by side on 100 mm, so only the line breaks can make
    // the height three lines.
    EXPECT_NEAR(WrappedTextHeight(font, "a\nb\nc", 100), 3 * one, 0.5) << "explicit line breaks count";
}

// Three rows cover the cases of a stretching text: one that outgrows its box, an empty one and one
// that fits. Only the first may change the height of its band.
TEST_F(StretchTest, BandGrowsWithItsNoteAndTheNextBandMovesDown)
{
    std::string note;
    for (int i = 0; i < 40; ++i) note += "zabilješka ";
    auto rows = Rows({"Sifra", "Memo"}, {{"1", note}, {"2", ""}, {"3", "kratko"}});
    TQuickRep rep;
    rep.DataSet = &rows;
    // Without a top margin the first band starts at 0, so the top of the second band can be
    // compared directly with the height of the first.
    rep.Page.TopMargin = 0;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 6);
    AddField(detail, rows, "Sifra", 0, 15);
    auto& memo = AddField(detail, rows, "Memo", 20, 60);
    memo.WordWrap = true;
    memo.AutoStretch = true;
    memo.AutoSize = false;
    // The box starts at 0.5 and is 5 high, so it ends at 5.5 in a band of 6. Growth has to keep
    // both gaps, which is why the band is expected to be the item's height plus 1.0.
    memo.Height = 5;  // 0.5 mm above, 0.5 mm below the box
    ASSERT_TRUE(rep.Prepare());
    const auto& bands = rep.QRPrinter()->Page(0).Bands();
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_GT(bands[0].Height, 15.0f) << "about 440 characters on 60 mm lines";
    const TPageItem* item = rep.QRPrinter()->FindText(0, note);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(bands[0].Height, item->Rect.Height + 1.0f);
    EXPECT_FLOAT_EQ(bands[1].Top, bands[0].Height) << "the next row follows the grown band";
    EXPECT_FLOAT_EQ(bands[1].Height, 6.0f) << "an empty note keeps the designed height";
    EXPECT_FLOAT_EQ(bands[2].Height, 6.0f) << "a one-line note fits the designed box";
}

TEST_F(StretchTest, ANoteLongerThanAPageContinuesOnTheNextPages)
{
    // 300 numbered words, a few to a 30 mm line: several pages of 60 mm of body.
    std::string note;
    // The numbers make each word unique, so a lost, repeated or swapped word shows up in the
    // comparison with the printed text.
    for (int i = 1; i <= 300; ++i) note += "riječ" + std::to_string(i) + " ";
    // The last trailing space goes, because the pieces are joined below with single spaces between
    // them and none at the end.
    note.pop_back();
    // The short rows before and after the long note show that it neither disturbs the row above it
    // nor swallows the one below.
    auto rows = Rows({"Sifra", "Memo"}, {{"1", "prije"}, {"2", note}, {"3", "poslije"}});
    TQuickRep rep;
    rep.DataSet = &rows;
    rep.Page.PaperSize = TQRPaperSize::Custom;
    rep.Page.Length = 80;
    // An 80 mm page with 10 mm margins has its body from 10 to 70, which is the limit checked for
    // bands and items below. The page header takes 5 mm of it on each page.
    rep.Page.TopMargin = rep.Page.BottomMargin = 10;
    rep.AddBand(TQRBandType::rbPageHeader, "PH", 5).AddLabel("lbZaglavlje", 0, 0, "Zaglavlje");
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "D", 6);
    AddField(detail, rows, "Sifra", 0, 15);
    auto& memo = AddField(detail, rows, "Memo", 20, 30);
    memo.WordWrap = true;
    memo.AutoStretch = true;
    memo.AutoSize = false;
    ASSERT_TRUE(rep.Prepare());
    const TPreparedPages& pages = *rep.QRPrinter();
    ASSERT_GE(pages.PageCount(), 3);

    // Every word printed once, in order, and every page keeps to its body.
    std::string printed;
    for (int p = 0; p < pages.PageCount(); ++p) {
        // Pages that only continue the note must open with the page header too.
        EXPECT_EQ(pages.BandNames(p).front(), "PH") << "page " << p + 1;
        for (const auto& band : pages.Page(p).Bands())
            EXPECT_LE(band.Top + band.Height, 70.0f + 1e-3f) << "page " << p + 1;
        for (const auto& item : pages.Page(p).Items()) {
            if (item.Kind != TItemKind::Text) continue;
            const std::string_view text = pages.Page(p).Text(item);
            // Picks out the pieces of the note; the header label, the row numbers and the two
            // short memos do not start this way.
            if (text.starts_with("riječ")) {
                // A page break falls at a space that neither piece prints, so one space is put
                // back between pieces. A piece that kept its own space would make the comparison
                // fail.
                if (!printed.empty()) printed += ' ';
                printed += text;
                EXPECT_LE(item.Rect.Bottom(), 70.0f + 1e-3f) << "page " << p + 1;
            }
        }
    }
    EXPECT_EQ(printed, note);
    EXPECT_NE(pages.FindText(0, "prije"), nullptr);
    // "2" is the Sifra of the long row, a fixed control beside the stretching memo.
    EXPECT_NE(pages.FindText(0, "2"), nullptr) << "the note starts on the page where its row begins";
    EXPECT_EQ(pages.FindText(1, "2"), nullptr) << "fixed controls print with the first part only";
    EXPECT_NE(pages.FindText(pages.PageCount() - 1, "poslije"), nullptr);
}

// WrappedTextFit answers how many bytes of the text fit into a given width and height, so the
// result can be used directly as an index or a substring length.
TEST_F(StretchTest, TheFitOfAWrappedTextEndsAtAWord)
{
    TReportFont font;
    const std::string text = "jedan dva tri četiri pet šest sedam osam devet deset";
    const double line = WrappedTextHeight(font, "jedan", 100);
    EXPECT_EQ(WrappedTextFit(font, text, 200, line), text.size()) << "all on one line";
    const std::size_t two = WrappedTextFit(font, text, 20, 2 * line);
    ASSERT_GT(two, 0u);
    ASSERT_LT(two, text.size());
    // The result points at the space after the last word that fits, so the substring measured next
    // ends with a whole word and has no trailing space.
    EXPECT_EQ(text[two], ' ');
    EXPECT_LE(WrappedTextHeight(font, text.substr(0, two), 20), 2 * line + 1e-6);
    // When not even one line fits the answer is 0, which tells the caller to place nothing here.
    EXPECT_EQ(WrappedTextFit(font, text, 20, line / 2), 0u) << "not one line";
}

}  // namespace
}  // namespace report
