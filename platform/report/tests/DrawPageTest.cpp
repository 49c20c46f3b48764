// A prepared page drawn on a memory bitmap (how a preview page is drawn when
// it has no painter of its own): shapes, lines, images and text land where
// their millimetres say. Also: a handler that fails ends the run with its
// error and leaves the pages made so far readable.

#include "platform/gdi/Gdi.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/RichText.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace report {
namespace {

// A white 32-bit bitmap of a 100 x 50 mm page at 2 pixels per millimetre.
class PageBitmapTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(200, 100, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 200, 100};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        rep.Page.PaperSize = TQRPaperSize::Custom;
        rep.Page.Width = 100;
        rep.Page.Length = 50;
        rep.Page.TopMargin = rep.Page.LeftMargin = rep.Page.BottomMargin = rep.Page.RightMargin = 0;
    }
    void TearDown() override
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        OffscreenTest::TearDown();
    }
    void Draw()
    {
        ASSERT_TRUE(rep.Prepare());
        DrawReportPage(dc, *rep.QRPrinter(), 0, RECT{0, 0, 200, 100});
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    TQuickRep rep;
};

TEST_F(PageBitmapTest, ShapesAndImagesLandAtTheirMillimetres)
{
    auto& band = rep.AddBand(TQRBandType::rbTitle, "Title", 50);
    auto& box = band.Add<TQRShape>("okvir", 10, 5, 20, 10);
    box.BrushColor = RGB(255, 0, 0);
    auto& line = band.Add<TQRShape>("crta", 50, 30, 40, 2);
    line.Shape = TShapeType::qrsHorLine;
    auto picture = std::make_shared<TReportImage>();
    picture->Width = picture->Height = 2;
    picture->Pixels.assign(4, 0xFF0000FFu);  // blue
    auto& image = band.Add<TQRImage>("slika", 70, 5, 10, 10);
    image.Picture = picture;
    Draw();
    EXPECT_EQ(GetPixel(dc, 40, 20), RGB(255, 0, 0)) << "inside the red box (20..60, 10..30 px)";
    EXPECT_EQ(GetPixel(dc, 19, 20), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 61, 20), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 0)) << "the frame";
    EXPECT_EQ(GetPixel(dc, 150, 62), RGB(0, 0, 0)) << "the line through the middle of its box";
    EXPECT_EQ(GetPixel(dc, 150, 58), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 150, 20), RGB(0, 0, 255)) << "the image scaled to 140..160, 10..30 px";
    EXPECT_EQ(GetPixel(dc, 165, 20), RGB(255, 255, 255));
}

TEST_F(PageBitmapTest, TextIsClippedToItsBoxUnlessItSizesItself)
{
    auto& band = rep.AddBand(TQRBandType::rbTitle, "Title", 50);
    auto& clipped = band.AddLabel("a", 10, 5, "WWWWWWWWWWWWWWWW");
    clipped.Width = 10;
    clipped.Height = 8;
    clipped.AutoSize = false;
    clipped.Font.Size = 12;
    auto& free = band.AddLabel("b", 10, 30, "WWWWWWWWWWWWWWWW");
    free.Width = 10;
    free.Font.Size = 12;
    Draw();
    auto inkIn = [&](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) ink += GetPixel(dc, x, y) != RGB(255, 255, 255);
        return ink;
    };
    EXPECT_GT(inkIn(20, 10, 40, 26), 0);
    EXPECT_EQ(inkIn(41, 0, 200, 30), 0) << "nothing past the clipped box's right edge";
    EXPECT_GT(inkIn(41, 60, 200, 80), 0) << "a self-sizing label runs on";
}

// The rows holding ink in a bitmap page of `pixelsPerMm` with the report drawn on it.
int InkRows(TQuickRep& rep, int pixelsPerMm)
{
    const int w = 100 * pixelsPerMm, h = 50 * pixelsPerMm;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawReportPage(dc, *rep.QRPrinter(), 0, all);
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return first < 0 ? 0 : last - first + 1;
}

// A page drawn smaller than the screen's inch (a preview at a low zoom) keeps
// its rich text at the paper's size: at 2 pixels a millimetre (51 per inch)
// 12-point capitals stand about 3 mm high, not twice that.
TEST_F(PageBitmapTest, RichTextKeepsThePapersSizeAtAnyZoom)
{
    auto& band = rep.AddBand(TQRBandType::rbTitle, "Title", 50);
    auto& rich = band.Add<TQRRichText>("napomena", 10, 5, 80, 20);
    rich.Lines = R"({\rtf1\ansi{\fonttbl{\f0 Liberation Sans;}}\f0\fs24 HHHH\par})";
    ASSERT_TRUE(rep.Prepare());
    const int small = InkRows(rep, 2), large = InkRows(rep, 8);
    EXPECT_NEAR(large, 8 * 3.1, 4) << "12-point capitals at 8 pixels a millimetre";
    EXPECT_NEAR(small * 4, large, 8) << "the same text at a quarter of the size";
}

TEST(ReportErrorsTest, AFailingHandlerEndsTheRunAndKeepsItsPages)
{
    TQuickRep rep;
    TRowsReportData rows({"Sifra"});
    for (int i = 0; i < 200; ++i) rows.AddRow({std::to_string(i)});
    rep.DataSet = &rows;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 10);
    detail.BeforePrint = [&](TQRCustomBand&, bool&) {
        if (rows.FieldText("Sifra") == "150") throw std::runtime_error("prekid");
    };
    EXPECT_THROW(rep.Prepare(), std::runtime_error);
    const auto& pages = *rep.QRPrinter();
    EXPECT_TRUE(pages.Finished());
    EXPECT_GE(pages.PublishedCount(), 5);
    EXPECT_FALSE(rep.Preparing());
    EXPECT_NO_THROW(rows.First());
    detail.BeforePrint = nullptr;
    EXPECT_TRUE(rep.Prepare()) << "the report runs again";
}

}  // namespace
}  // namespace report
