// The layout view's drawing and printing: the page flags, the active page's
// cyan inner line, the page's outline, shadow and the background around it
// at 25, 100 and 400 %, each page of a spread stopping at the other's edge, true
// size on paper (read back with poppler's pdftoppm), landscape set before the
// print dialog, the preview at true size without the physical offset.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/layout/BoxSlab.h"
#include "platform/mfc/PrintPreview.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using app_testing::ViewTest;

// The tests compare pixels with these for exact equality, so outline, inner line and shadow must
// be painted in pure, unblended colours. kMagenta is the marker colour that a full repaint has to
// cover completely.
constexpr COLORREF kCyan = RGB(0, 255, 255), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255),
                   kGrey = RGB(128, 128, 128), kMagenta = RGB(255, 0, 255);

// A page of a PDF as pdftoppm renders it in grey at `dpi`.
struct GreyPage {
    // Both stay 0 when the page could not be rendered; callers check the width before they look at
    // pixels.
    int width = 0, height = 0;
    std::string pixels;
    // Pixels lie row after row, one byte each. The cast keeps white at 255; where char is signed
    // it would otherwise read as -1 and fail the "greater than 200" checks. An index past the end
    // throws, but an x beyond the width lands in the next row.
    int At(int x, int y) const { return (unsigned char)pixels.at(size_t(y) * size_t(width) + size_t(x)); }
};

// Runs pdftoppm through the shell and reads back the file it writes at `stem` plus ".pgm". `page`
// counts from 1. If the command fails, the result is an empty page instead of a test failure, so
// the caller has to check for it.
GreyPage RenderPage(const std::string& pdf, int page, int dpi, const std::string& stem)
{
    // Equal -f and -l limit the run to one page, and -singlefile keeps the page number out of the
    // output name, which the open below relies on.
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'";
    GreyPage result;
    if (std::system(command.c_str()) != 0) return result;
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> result.width >> result.height >> maxValue;
    // Reading maxValue leaves the one whitespace byte that ends the PGM header in the stream. Left
    // there, it would become the first pixel and shift the whole picture by one.
    in.get();
    // The streambuf iterator takes raw bytes. Formatted reading would skip grey values that happen
    // to be whitespace characters, such as 32.
    result.pixels.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

std::string PdfInfo(const std::string& pdf)
{
    std::string text;
    // popen succeeds as soon as the shell starts, so a missing pdfinfo gives empty text here. The
    // callers notice because the label they search for is not found.
    if (FILE* p = popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) text += buffer;
        pclose(p);
    }
    return text;
}

class ViewDrawingTest : public ViewTest {
protected:
    // A black square of `side` twips at (x, y) on page 1, without a frame.
    void Square(LONG x, LONG y, LONG side, int page = 1)
    {
        // The ASSERT below leaves only this helper when the box is not made; the calling test runs
        // on.
        auto* box = dynamic_cast<CBBoxSlab*>(Layout().CreateSlab(CRect(x, y, x + side, y + side), page, kindBox));
        ASSERT_NE(box, nullptr);
        // Without a frame the ink is the fill alone, so the edges measured are those of the
        // rectangle itself.
        box->m_frameOn = FALSE;
        box->SetFillColor(RGB(0, 0, 0));
    }
    // Expects a page rendered at 100 dpi with a square at (1440, 1440), 1440 twips wide. There
    // 1440 twips are 100 pixels, so the square covers 100 to 200 both ways. The probes at 103 and
    // 197 must be dark, those at 96 and 204 light, which leaves a few pixels for rounding and
    // smoothing at the edges.
    void ExpectOneInchSquareAtOneInch(const GreyPage& page)
    {
        // Has to come first: on an empty page At would throw instead of giving this message.
        ASSERT_GT(page.width, 300) << "pdftoppm rendered nothing";
        EXPECT_LT(page.At(150, 150), 60) << "inside the square";
        for (auto [x, y] : {std::pair{103, 150}, {197, 150}, {150, 103}, {150, 197}})
            EXPECT_LT(page.At(x, y), 60) << "just inside at " << x << ", " << y;
        for (auto [x, y] : {std::pair{96, 150}, {204, 150}, {150, 96}, {150, 204}})
            EXPECT_GT(page.At(x, y), 200) << "just outside at " << x << ", " << y;
    }
    ScratchDir fDir;
};

// A document that notes the pages a view asks it to draw, with their flags.
struct FlagNotingDoc : CBPubDoc {
    // Keeps call order and repeats, so a page drawn twice in one paint makes the comparison fail.
    std::vector<std::pair<int, UINT>> drawn;
    void DrawPage(int pageNumber, CBDrawDC* dc, UINT flags) override
    {
        // Noted first, then handed to the base class, so the pages are still really drawn on
        // screen, paper and preview.
        drawn.emplace_back(pageNumber, flags);
        CBPubDoc::DrawPage(pageNumber, dc, flags);
    }
};

TEST_F(ViewDrawingTest, TheScreenPassesItsFlagsByTheSwitchesAndPrintingAndThePreviewPass7)
{
    auto doc = std::make_unique<FlagNotingDoc>();
    // Taken before the move: the pointer changes hands but the object stays put, so the reference
    // remains good while fDoc owns the document.
    FlagNotingDoc& noting = *doc;
    fDoc = std::move(doc);
    // SetUp prepared the document that was just replaced, so the new one needs the same two steps
    // before Show attaches a view to it.
    ASSERT_TRUE(fDoc->OnNewDocument());
    ASSERT_TRUE(fDoc->m_layout.BuildInitialLayout(Setup(3)));
    Show(600, 400);
    using Draws = std::vector<std::pair<int, UINT>>;
    // The expected flags add up: 8 is there with both switches off, guides add 6 and the printable
    // area adds 1. So guides alone give 8 + 6 = 14, the area alone 8 + 1 = 9, and both 15.
    struct Case {
        BOOL guides, printable;
        UINT flags;
    } cases[] = {{FALSE, FALSE, 8}, {TRUE, FALSE, 14}, {FALSE, TRUE, 9}, {TRUE, TRUE, 15}};
    for (const Case& c : cases) {
        fView->SetShowGuides(c.guides);
        fView->SetShowPrintableArea(c.printable);
        // Cleared after the switches are set, so that a draw they might cause is not counted with
        // the paint under test.
        noting.drawn.clear();
        Paint();
        EXPECT_EQ(noting.drawn, (Draws{{1, c.flags}})) << "guides " << c.guides << ", area " << c.printable;
        EXPECT_EQ(fView->ScreenDrawFlags(), c.flags);
    }

    // The last case left both switches on. With guides now off the screen would use 9, so the 7
    // expected below shows that printing does not take the screen's flags.
    fView->SetShowGuides(FALSE);
    Paint();
    noting.drawn.clear();
    DialogScript script;
    // The answer must be scripted before OnFilePrint, which asks during the call; its text is the
    // path of the PDF to write.
    script.Expect({.kind = "print"}).AnswerText(fDir.File("flags.pdf"));
    fView->OnFilePrint();
    EXPECT_EQ(noting.drawn, (Draws{{1, 7}, {2, 7}, {3, 7}})) << "every printed page";

    noting.drawn.clear();
    fView->OnFilePrintPreview();
    CPrintPreviewWnd* preview = CPrintPreviewWnd::Current();
    ASSERT_NE(preview, nullptr);
    // Makes the preview paint now, since the noted draws are looked at right after.
    preview->UpdateWindow();
    wintest::PumpMessages();
    ASSERT_FALSE(noting.drawn.empty());
    // Just the first draw is compared, so the test leaves open how many pages or repaints the
    // preview goes through.
    EXPECT_EQ(noting.drawn.front(), (std::pair<int, UINT>{1, 7})) << "the previewed page";
    preview->DestroyWindow();
    wintest::PumpMessages();
}

TEST_F(ViewDrawingTest, TheActivePagesOutlineHasTheCyanInnerLine)
{
    Show(900, 500, 2);
    // This leaves the left page active; SetActiveSide(1) further down moves the cyan line to the
    // right page, and both sides are probed each time.
    fView->GoToPage(1, 0);
    Paint();
    const CRect left = fView->GetLeftFrame().deviceRect, right = fView->GetRightFrame().deviceRect;
    // Half way down, well clear of the top and bottom edges, so that just the vertical lines are
    // met.
    const int y = (left.top + left.bottom) / 2;
    EXPECT_EQ(Pixel(left.left, y), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(left.left + 1, y), kCyan);
    EXPECT_EQ(Pixel(right.left, y), RGB(0, 0, 0));
    EXPECT_NE(Pixel(right.left + 1, y), kCyan);
    fView->SetActiveSide(1);
    Paint();
    EXPECT_NE(Pixel(left.left + 1, y), kCyan);
    EXPECT_EQ(Pixel(right.left + 1, y), kCyan);
}

// The shown page's outline with its cyan inner line, its shadow 180 twips
// right and below, and the background around it, at 25, 100 and 400 %: at
// 400 % the far corner is looked at scrolled to the end. The window is
// painted magenta first, so whatever nothing paints shows.
TEST_F(ViewDrawingTest, ThePagesFrameShadowAndTheBackgroundAroundItAtEveryZoom)
{
    struct Case {
        int width, height, mode;
        double zoom;
    };
    // Fitted into 288 pixels, a letter page with its room is a quarter of its size.
    const Case cases[] = {{800, 288, 3, 0.25}, {1000, 1200, 5, 1.0}, {800, 600, 8, 4.0}};
    // The expected background is the system's window colour, asked for here so that the test does
    // not depend on its value.
    const COLORREF kWindow = ::GetSysColor(COLOR_WINDOW);
    for (const Case& c : cases) {
        // Show sizes the frame, Resize then gives the view's own window the exact size, and the
        // mode is set again because a fitted zoom follows from that size.
        Show(c.width, c.height, c.mode);
        Resize(c.width, c.height);
        SetMode(c.mode);
        // Stops here on a wrong zoom, as the shadow's depth and the choice of passes below are
        // computed from it.
        ASSERT_DOUBLE_EQ(fView->GetZoom(), c.zoom);
        // Above 100 % there is a second pass, scrolled to the end, because the page's right and
        // bottom edges lie outside the window in the first.
        for (int scrolled = 0; scrolled < (c.zoom > 1 ? 2 : 1); ++scrolled) {
            if (scrolled) {
                fView->OnHScroll(SB_BOTTOM, 0);
                fView->OnVScroll(SB_BOTTOM, 0);
            }
            // Painted straight onto the window outside its paint handling, so the colour stays
            // until the view draws over it.
            HDC screen = ::GetDC(fView->m_hWnd);
            const RECT all{0, 0, 4000, 4000};
            HBRUSH magenta = ::CreateSolidBrush(kMagenta);
            ::FillRect(screen, &all, magenta);
            ::DeleteObject(magenta);
            ::ReleaseDC(fView->m_hWnd, screen);
            // Proves that the magenta arrived. Otherwise the search for leftovers below would pass
            // without testing anything.
            ASSERT_EQ(Pixel(5, 5), kMagenta);
            Paint();
            // Read after scrolling and painting, because the frame is in device coordinates and
            // moves with the scroll position.
            const CRect d = fView->GetLeftFrame().deviceRect;
            const CSize client = Client();
            // At 96 pixels to the inch a pixel is 15 twips, so 180 twips are 12 pixels at 100 %, 3
            // at 25 % and 48 at 400 %.
            const int deep = int(180 / 15 * c.zoom);  // the shadow, in pixels
            // The probes run through the page's middle; when that is scrolled out of sight, the
            // clamp keeps them at least 20 pixels inside the window.
            const int y = std::clamp<int>(d.CenterPoint().y, 20, client.cy - 20);
            const int x = std::clamp<int>(d.CenterPoint().x, 20, client.cx - 20);
            const std::string at = std::to_string(c.zoom) + (scrolled ? " scrolled: " : ": ");
            // A sample every 16 pixels is enough to find an unpainted area; the ASSERT stops at
            // the first hit instead of reporting hundreds.
            for (int gy = 0; gy < client.cy; gy += 16)
                for (int gx = 0; gx < client.cx; gx += 16)
                    ASSERT_NE(Pixel(gx, gy), kMagenta) << at << "nothing paints " << gx << "," << gy;
            // Each edge is checked just when it and its surroundings are in the window. Here
            // d.left > 0 makes d.left - 1 a pixel of the client area.
            if (d.left > 0) {
                EXPECT_EQ(Pixel(d.left - 1, y), kWindow) << at << "the background left of the page";
                EXPECT_EQ(Pixel(d.left, y), kBlack) << at << "the left edge";
                EXPECT_EQ(Pixel(d.left + 1, y), kCyan) << at << "its inner line";
                EXPECT_EQ(Pixel(d.left + 2, y), kWhite) << at << "the page";
            }
            if (d.top > 0) {
                EXPECT_EQ(Pixel(x, d.top - 1), kWindow) << at << "the background above the page";
                EXPECT_EQ(Pixel(x, d.top), kBlack) << at << "the top edge";
                EXPECT_EQ(Pixel(x, d.top + 1), kCyan) << at << "its inner line";
                EXPECT_EQ(Pixel(x, d.top + 2), kWhite) << at << "the page";
            }
            // The outline lies on d.right itself, not one pixel before it. With d.right at 900 and
            // 100 % zoom, 899 is cyan, 900 black, 901 to 911 shadow and 912 background again.
            if (d.right + deep < client.cx) {
                EXPECT_EQ(Pixel(d.right - 2, y), kWhite) << at << "the page";
                EXPECT_EQ(Pixel(d.right - 1, y), kCyan) << at << "the inner line";
                EXPECT_EQ(Pixel(d.right, y), kBlack) << at << "the right edge";
                EXPECT_EQ(Pixel(d.right + 1, y), kGrey) << at << "the shadow on the right";
                EXPECT_EQ(Pixel(d.right + deep - 1, y), kGrey) << at << "180 twips deep";
                EXPECT_EQ(Pixel(d.right + deep, y), kWindow) << at << "then the background";
            }
            if (d.bottom + deep < client.cy) {
                EXPECT_EQ(Pixel(x, d.bottom - 2), kWhite) << at << "the page";
                EXPECT_EQ(Pixel(x, d.bottom - 1), kCyan) << at << "the inner line";
                EXPECT_EQ(Pixel(x, d.bottom), kBlack) << at << "the bottom edge";
                EXPECT_EQ(Pixel(x, d.bottom + 1), kGrey) << at << "the shadow below";
                EXPECT_EQ(Pixel(x, d.bottom + deep - 1), kGrey) << at << "180 twips deep";
                EXPECT_EQ(Pixel(x, d.bottom + deep), kWindow) << at << "then the background";
            }
            // The shadow is the page's shape moved right and down by `deep`, so below the page it
            // starts that far in from the left edge. The probe is taken half way into the strip.
            if (d.left > 0 && d.bottom + deep < client.cy) {
                EXPECT_EQ(Pixel(d.left + deep - 1, d.bottom + deep / 2), kWindow) << at << "no shadow 180 twips in";
                EXPECT_EQ(Pixel(d.left + deep, d.bottom + deep / 2), kGrey) << at << "the shadow from 180 twips in";
            }
            // The same corner test for the strip on the right, which starts `deep` pixels below
            // the page's top.
            if (d.top > 0 && d.right + deep < client.cx) {
                EXPECT_EQ(Pixel(d.right + deep / 2, d.top + deep - 1), kWindow) << at << "no shadow 180 twips down";
                EXPECT_EQ(Pixel(d.right + deep / 2, d.top + deep), kGrey) << at << "the shadow from 180 twips down";
            }
        }
        // Show creates a new frame and view for the next case, so these must go first, the view
        // before the frame that holds it. The document stays.
        fView->DestroyWindow();
        fView.reset();
        fFrame.DestroyWindow();
    }
}

TEST_F(ViewDrawingTest, InASpreadEachPagesObjectsStopAtTheOtherPagesEdge)
{
    Square(10000, 3000, 4000, 2);  // reaches 1760 twips past page 2's right edge
    Show(900, 500, 1);
    fView->GoToPage(2, 0);  // pages 2 and 3 side by side, touching
    Paint();
    ASSERT_EQ(fView->GetLeftPageNumber(), 2);
    ASSERT_EQ(fView->GetRightPageNumber(), 3);
    // The square spans x 10000 to 14000 and y 3000 to 7000, so this point is inside it. The point
    // on page 3 is 12240 + 1000 = 13240 measured from page 2's left edge, also within the square,
    // and would be black if page 2's drawing were not cut off at its edge.
    const CPoint onLeft = Device(CPoint(11000, 5000), fView->GetLeftPageId());
    const CPoint onRight = Device(CPoint(1000, 5000), fView->GetRightPageId());
    EXPECT_EQ(Pixel(onLeft.x, onLeft.y), RGB(0, 0, 0)) << "the object on its own page";
    EXPECT_EQ(Pixel(onRight.x, onRight.y), RGB(255, 255, 255)) << "not over the neighbour";
}

TEST_F(ViewDrawingTest, PrintingPutsAnInchSquareAtOneInchFromThePapersCornerAtTrueSize)
{
    Square(1440, 1440, 1440);
    Show(600, 400);
    const std::string pdf = fDir.File("square.pdf");
    DialogScript script;
    script.Expect({.kind = "print"}).AnswerText(pdf);
    fView->OnFilePrint();
    // Rendered at 100 dpi, the resolution the helper's pixel positions are meant for.
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 1, 100, fDir.File("page1")));
    const std::string info = PdfInfo(pdf);
    int pages = 0;
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // If no number follows the label, pages stays 0 and the check below fails.
    std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    EXPECT_EQ(pages, 3) << "every page of the document";
}

TEST_F(ViewDrawingTest, OnPaperThePrintersPhysicalOffsetIsTakenBackOutOfThePage)
{
    Square(1440, 1440, 1440);
    Show(600, 400);
    const std::string pdf = fDir.File("offset.pdf");
    // Calls PrintPages directly with a prepared printer DC, so no dialog is scripted and the
    // margin can be chosen.
    PrinterChoice choice;
    choice.pdfPath = pdf;
    // At 100 dpi 10 mm are about 39 pixels. An offset left in the page would move the square's
    // edge from 100 to about 139, and the probe at 103 would find white.
    choice.pdfMarginMm = 10;  // the printable area starts 10 mm in
    CPrintInfo info;
    info.m_pPD->m_pd.hDC = CreatePrinterDC(choice);
    info.SetMinPage(1);
    info.SetMaxPage(2);
    // The second page gets a square too, which shows that the offset is taken out on each page and
    // not just on the first.
    Square(1440, 1440, 1440, 2);
    ASSERT_TRUE(fView->PrintPages(info));
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 1, 100, fDir.File("offset1")));
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 2, 100, fDir.File("offset2")));
}

TEST_F(ViewDrawingTest, ALandscapePageSetsLandscapeBeforeThePrintDialog)
{
    // Letter size with its sides exchanged, 11 x 8.5 inches; being wider than high makes the page
    // landscape.
    Layout().m_pageWidth = 15840;
    Layout().m_pageHeight = 12240;
    // Starts from portrait, so a landscape setting seen in the dialog cannot be left over from
    // earlier.
    AfxSetPrinterOrientation(DMORIENT_PORTRAIT);
    Show(600, 400);
    const std::string pdf = fDir.File("wide.pdf");
    DialogScript script;
    short orientationAsked = 0;
    // The callback runs while the dialog is being asked. Reading the orientation after OnFilePrint
    // could not tell whether it was set before or after the question. The starting 0 is neither
    // orientation, so a dialog that never appears fails as well.
    script.Expect({.kind = "print"}).Do([&](const ModalQuestion&) {
        orientationAsked = AfxGetPrinterDeviceMode().dmOrientation;
        return ModalAnswer{.result = IDOK, .text = pdf};
    });
    fView->OnFilePrint();
    EXPECT_EQ(orientationAsked, DMORIENT_LANDSCAPE);
    const std::string info = PdfInfo(pdf);
    double width = 0, height = 0;
    const auto at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    // Both values stay 0 if the line cannot be parsed, and then the width is not greater.
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height);
    EXPECT_GT(width, height) << info;
    // The orientation belongs to the application and not to this fixture, so it is put back for
    // the tests that follow.
    AfxSetPrinterOrientation(DMORIENT_PORTRAIT);
}

TEST_F(ViewDrawingTest, ThePreviewDrawsAtTrueSizeWithoutThePhysicalOffset)
{
    Square(1440, 1440, 1440);
    Show(600, 400);
    fView->OnFilePrintPreview();
    CPrintPreviewWnd* preview = CPrintPreviewWnd::Current();
    ASSERT_NE(preview, nullptr);
    preview->UpdateWindow();
    wintest::PumpMessages();
    // Pixels are counted from the sheet's corner, so it does not matter where in its window the
    // preview places the sheet.
    const CRect sheet = preview->GetSheetRect();
    auto at = [&](int x, int y) { return wintest::WindowPixel(preview->m_hWnd, sheet.left + x, sheet.top + y); };
    // 96 pixels to the inch on the screen.
    EXPECT_EQ(at(144, 144), RGB(0, 0, 0));
    // The square covers 96 to 192 pixels: 98 is just inside its left edge, while 93 and 196 lie
    // just outside on either side. A physical offset left in, or another scale, would shift these
    // edges.
    EXPECT_EQ(at(98, 144), RGB(0, 0, 0));
    EXPECT_EQ(at(93, 144), RGB(255, 255, 255));
    EXPECT_EQ(at(196, 144), RGB(255, 255, 255));
    preview->DestroyWindow();
    wintest::PumpMessages();
    EXPECT_EQ(CPrintPreviewWnd::Current(), nullptr);
}

}  // namespace
