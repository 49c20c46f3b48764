// The layout view's drawing and printing: the page flags, the active page's
// cyan inner line, each page of a spread stopping at the other's edge, true
// size on paper (read back with poppler's pdftoppm), landscape set before the
// print dialog, the preview at true size without the physical offset.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/layout/BoxSlab.h"
#include "platform/mfc/PrintPreview.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using app_testing::ViewTest;

constexpr COLORREF kCyan = RGB(0, 255, 255);

// A page of a PDF as pdftoppm renders it in grey at `dpi`.
struct GreyPage {
    int width = 0, height = 0;
    std::string pixels;
    int At(int x, int y) const { return (unsigned char)pixels.at(size_t(y) * size_t(width) + size_t(x)); }
};

GreyPage RenderPage(const std::string& pdf, int page, int dpi, const std::string& stem)
{
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'";
    GreyPage result;
    if (std::system(command.c_str()) != 0) return result;
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> result.width >> result.height >> maxValue;
    in.get();
    result.pixels.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

std::string PdfInfo(const std::string& pdf)
{
    std::string text;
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
        auto* box = dynamic_cast<CBBoxSlab*>(Layout().CreateSlab(CRect(x, y, x + side, y + side), page, kindBox));
        ASSERT_NE(box, nullptr);
        box->m_frameOn = FALSE;
        box->SetFillColor(RGB(0, 0, 0));
    }
    void ExpectOneInchSquareAtOneInch(const GreyPage& page)
    {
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
    std::vector<std::pair<int, UINT>> drawn;
    void DrawPage(int pageNumber, CBDrawDC* dc, UINT flags) override
    {
        drawn.emplace_back(pageNumber, flags);
        CBPubDoc::DrawPage(pageNumber, dc, flags);
    }
};

TEST_F(ViewDrawingTest, TheScreenPassesItsFlagsByTheSwitchesAndPrintingAndThePreviewPass7)
{
    auto doc = std::make_unique<FlagNotingDoc>();
    FlagNotingDoc& noting = *doc;
    fDoc = std::move(doc);
    ASSERT_TRUE(fDoc->OnNewDocument());
    ASSERT_TRUE(fDoc->m_layout.BuildInitialLayout(Setup(3)));
    Show(600, 400);
    using Draws = std::vector<std::pair<int, UINT>>;
    struct Case {
        BOOL guides, printable;
        UINT flags;
    } cases[] = {{FALSE, FALSE, 8}, {TRUE, FALSE, 14}, {FALSE, TRUE, 9}, {TRUE, TRUE, 15}};
    for (const Case& c : cases) {
        fView->SetShowGuides(c.guides);
        fView->SetShowPrintableArea(c.printable);
        noting.drawn.clear();
        Paint();
        EXPECT_EQ(noting.drawn, (Draws{{1, c.flags}})) << "guides " << c.guides << ", area " << c.printable;
        EXPECT_EQ(fView->ScreenDrawFlags(), c.flags);
    }

    fView->SetShowGuides(FALSE);
    Paint();
    noting.drawn.clear();
    DialogScript script;
    script.Expect({.kind = "print"}).AnswerText(fDir.File("flags.pdf"));
    fView->OnFilePrint();
    EXPECT_EQ(noting.drawn, (Draws{{1, 7}, {2, 7}, {3, 7}})) << "every printed page";

    noting.drawn.clear();
    fView->OnFilePrintPreview();
    CPrintPreviewWnd* preview = CPrintPreviewWnd::Current();
    ASSERT_NE(preview, nullptr);
    preview->UpdateWindow();
    wintest::PumpMessages();
    ASSERT_FALSE(noting.drawn.empty());
    EXPECT_EQ(noting.drawn.front(), (std::pair<int, UINT>{1, 7})) << "the previewed page";
    preview->DestroyWindow();
    wintest::PumpMessages();
}

TEST_F(ViewDrawingTest, TheActivePagesOutlineHasTheCyanInnerLine)
{
    Show(900, 500, 2);
    fView->GoToPage(1, 0);
    Paint();
    const CRect left = fView->GetLeftFrame().deviceRect, right = fView->GetRightFrame().deviceRect;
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

TEST_F(ViewDrawingTest, InASpreadEachPagesObjectsStopAtTheOtherPagesEdge)
{
    Square(10000, 3000, 4000, 2);  // reaches 1760 twips past page 2's right edge
    Show(900, 500, 1);
    fView->GoToPage(2, 0);  // pages 2 and 3 side by side, touching
    Paint();
    ASSERT_EQ(fView->GetLeftPageNumber(), 2);
    ASSERT_EQ(fView->GetRightPageNumber(), 3);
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
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 1, 100, fDir.File("page1")));
    const std::string info = PdfInfo(pdf);
    int pages = 0;
    const auto at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    EXPECT_EQ(pages, 3) << "every page of the document";
}

TEST_F(ViewDrawingTest, OnPaperThePrintersPhysicalOffsetIsTakenBackOutOfThePage)
{
    Square(1440, 1440, 1440);
    Show(600, 400);
    const std::string pdf = fDir.File("offset.pdf");
    PrinterChoice choice;
    choice.pdfPath = pdf;
    choice.pdfMarginMm = 10;  // the printable area starts 10 mm in
    CPrintInfo info;
    info.m_pPD->m_pd.hDC = CreatePrinterDC(choice);
    info.SetMinPage(1);
    info.SetMaxPage(2);
    Square(1440, 1440, 1440, 2);
    ASSERT_TRUE(fView->PrintPages(info));
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 1, 100, fDir.File("offset1")));
    ExpectOneInchSquareAtOneInch(RenderPage(pdf, 2, 100, fDir.File("offset2")));
}

TEST_F(ViewDrawingTest, ALandscapePageSetsLandscapeBeforeThePrintDialog)
{
    Layout().m_pageWidth = 15840;
    Layout().m_pageHeight = 12240;
    AfxSetPrinterOrientation(DMORIENT_PORTRAIT);
    Show(600, 400);
    const std::string pdf = fDir.File("wide.pdf");
    DialogScript script;
    short orientationAsked = 0;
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
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height);
    EXPECT_GT(width, height) << info;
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
    const CRect sheet = preview->GetSheetRect();
    auto at = [&](int x, int y) { return wintest::WindowPixel(preview->m_hWnd, sheet.left + x, sheet.top + y); };
    // 96 pixels to the inch on the screen.
    EXPECT_EQ(at(144, 144), RGB(0, 0, 0));
    EXPECT_EQ(at(98, 144), RGB(0, 0, 0));
    EXPECT_EQ(at(93, 144), RGB(255, 255, 255));
    EXPECT_EQ(at(196, 144), RGB(255, 255, 255));
    preview->DestroyWindow();
    wintest::PumpMessages();
    EXPECT_EQ(CPrintPreviewWnd::Current(), nullptr);
}

}  // namespace
