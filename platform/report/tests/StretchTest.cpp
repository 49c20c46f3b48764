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

TEST_F(StretchTest, WrappedTextHeightGrowsWithLines) {
    TReportFont font;
    font.Size = 10;
    const double one = WrappedTextHeight(font, "Kratko", 100);
    EXPECT_GT(one, 3.0);  // 10 pt is 3.5 mm; a line with its leading a little more
    EXPECT_LT(one, 5.5);
    std::string words;
    for (int i = 0; i < 60; ++i) words += "riječ ";
    const double many = WrappedTextHeight(font, words, 50);
    EXPECT_GT(many, 5 * one) << "60 words do not fit on five 50 mm lines";
    EXPECT_NEAR(WrappedTextHeight(font, "a\nb\nc", 100), 3 * one, 0.5) << "explicit line breaks count";
}

TEST_F(StretchTest, BandGrowsWithItsNoteAndTheNextBandMovesDown) {
    std::string note;
    for (int i = 0; i < 40; ++i) note += "zabilješka ";
    auto rows = Rows({"Sifra", "Memo"}, {{"1", note}, {"2", ""}, {"3", "kratko"}});
    TQuickRep rep;
    rep.DataSet = &rows;
    rep.Page.TopMargin = 0;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 6);
    AddField(detail, rows, "Sifra", 0, 15);
    auto& memo = AddField(detail, rows, "Memo", 20, 60);
    memo.WordWrap = true;
    memo.AutoStretch = true;
    memo.AutoSize = false;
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

}  // namespace
}  // namespace report
