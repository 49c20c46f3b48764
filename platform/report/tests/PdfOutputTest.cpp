// The PDF a prepared report is saved as, read back by poppler's tools: the
// texts with Croatian letters and amounts, where they stand, how many pages
// and what paper.

#include "platform/base/FormatSettings.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/tests/ReportTestSupport.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace report {
namespace {

using namespace report::testing;

// Exports reports to PDF files in a scratch folder and checks them through the text and page data
// that command-line tools print. Output runs a shell command and returns what it wrote to standard
// output, or an empty string when the pipe can't be opened; FindWord then picks one word's box out
// of such text, so positions in points can be compared with the layout's millimetres. The last
// tests leave the PDF aside and check the error texts for a failed export or an unknown printer,
// and the paper chosen for given page sizes.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A word's box on page 1 from `pdftotext -bbox`, in points.
struct WordBox {
    // The -1 defaults mark a word that was not found, which is why the tests check for a value
    // above 0 before they compare positions.
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// Takes the first word in the output that matches as a whole. The word goes into the pattern
// unescaped, so the dot in "1.234,56" matches any character; a word holding brackets or other
// pattern signs would need escaping.
WordBox FindWord(const std::string& bboxHtml, const std::string& word)
{
    const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" + word +
                        "</word>");
    std::smatch m;
    WordBox box;
    if (std::regex_search(bboxHtml, m, re)) box = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
    return box;
}

// A point is 1/72 inch and an inch is 25.4 mm, so 10 mm is about 28.35 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

class PdfOutputTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        UseCroatianFormatSettings();
    }
    ScratchDir dir;
};

TEST_F(PdfOutputTest, CroatianTextsAndAmountsAtTheirPlaces)
{
    auto rows = Rows({"Naziv", "Iznos"}, {{"Čokolada šećer", "1234.56"}, {"Đumbir žuto", "0"}});
    // With the two rows above this makes 62 rows. Below the 10 mm header a page body has (297 - 20
    // - 10) / 5 = 53 whole rows, so the remaining 9 give the second page that is checked below.
    for (int i = 0; i < 60; ++i) rows.AddRow({"Ćevap " + std::to_string(i), "10"});
    TQuickRep rep;
    rep.ReportTitle = "Popis";
    rep.DataSet = &rows;
    auto& header = rep.AddBand(TQRBandType::rbPageHeader, "PageHeader", 10);
    auto& page = header.Add<TQRSysData>("lbStranica", 150, 0, 40, 5);
    page.Data = TQRSysDataType::qrsPageNumber;
    page.Text = "Stranica: ";
    page.AutoSize = false;
    page.Alignment = TAlignment::taRightJustify;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
    detail.Font.Name = "Arial CE";
    detail.Font.Size = 9;
    AddField(detail, rows, "Naziv", 0, 80);
    auto& iznos = AddField(detail, rows, "Iznos", 100, 40);
    iznos.Mask = ",0.00;;-";
    iznos.Alignment = TAlignment::taRightJustify;
    iznos.AutoSize = false;
    auto& line = detail.Add<TQRShape>("crta", 0, 4.8, 190, 0.2);
    line.Shape = TShapeType::qrsHorLine;

    const std::string pdf = dir.File("popis.pdf");
    std::string error;
    ASSERT_TRUE(rep.ExportToPdf(pdf, &error)) << error;

    // For a look at the page: REPORT_TEST_KEEP=/some/dir keeps a copy of the file.
    if (const char* keep = std::getenv("REPORT_TEST_KEEP")) Output("cp '" + pdf + "' '" + keep + "/'");
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Čokolada šećer"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("Đumbir žuto"), std::string::npos);
    EXPECT_NE(text.find("1.234,56"), std::string::npos);
    EXPECT_NE(text.find("Stranica: 2"), std::string::npos);

    const std::string info = Output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\n"))) << info;
    // A4 is 210 x 297 mm, or 595.28 x 841.89 points; the pattern accepts a rounded height of 842
    // as well.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595(\\.[0-9]+)? x (841\\.[0-9]+|842) pts"))) << info;

    // Right alignment: the amount ends at the box's right edge (10 + 100 + 40 mm),
    // the name starts at its left edge (10 mm); the first row's text top near 20.5 mm.
    const std::string boxes = Output("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    const WordBox amount = FindWord(boxes, "1.234,56");
    ASSERT_GT(amount.xMax, 0) << boxes.substr(0, 800);
    // 150 mm is about 425.2 points. The tolerance of 1.5 points is roughly half a millimetre.
    EXPECT_NEAR(amount.xMax, 150 * kPointsPerMm, 1.5);
    const WordBox name = FindWord(boxes, "Čokolada");
    ASSERT_GT(name.xMin, 0);
    EXPECT_NEAR(name.xMin, 10 * kPointsPerMm, 1.5);
    EXPECT_NEAR(name.yMin, 20.5 * kPointsPerMm, 2.0);
    EXPECT_LT(name.yMax - name.yMin, 12) << "9 pt text";
    // The row "Ćevap 1" also holds a word "1", but the page header's number comes first in the
    // output and is the one found. Its box ends at 10 + 150 + 40 = 200 mm, about 566.9 points.
    const WordBox stranica = FindWord(boxes, "1");
    EXPECT_NEAR(stranica.xMax, 200 * kPointsPerMm, 1.5);
}

TEST_F(PdfOutputTest, CustomPaperAndClippedBoxes)
{
    TQuickRep rep;
    rep.Page.PaperSize = TQRPaperSize::Custom;
    rep.Page.Width = 210;
    rep.Page.Length = 304.8;
    rep.Page.TopMargin = rep.Page.LeftMargin = rep.Page.RightMargin = rep.Page.BottomMargin = 0;
    // The report has no data set, so its detail band prints once and the page holds a single form.
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Virman", LayoutUnitsToMm(382));
    auto& svrha = detail.AddLabel("svrha1", LayoutUnitsToMm(109), LayoutUnitsToMm(140), "Plaćanje računa");
    svrha.Width = LayoutUnitsToMm(226);
    svrha.Height = LayoutUnitsToMm(16);
    svrha.AutoSize = false;
    svrha.WordWrap = true;
    // Far too long for its 6 mm box: whatever prints stays inside it.
    auto& sif = detail.AddLabel("sif1", LayoutUnitsToMm(514), LayoutUnitsToMm(154), "ABCDEFGHIJKLMNOP");
    sif.Width = LayoutUnitsToMm(22);
    sif.Height = LayoutUnitsToMm(16);
    sif.AutoSize = false;

    const std::string pdf = dir.File("virman.pdf");
    ASSERT_TRUE(rep.ExportToPdf(pdf));
    const std::string info = Output("pdfinfo '" + pdf + "'");
    // 210 x 304.8 mm = 595.3 x 864 pt
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595(\\.[0-9]+)? x 864(\\.0+)? pts"))) << info;

    const std::string boxes = Output("pdftotext -bbox '" + pdf + "' -");
    const WordBox placanje = FindWord(boxes, "Plaćanje");
    // 109 layout units are 28.84 mm at 96 units to the inch, so the word should start near 81.75
    // points. With all margins at 0 nothing is added to that.
    EXPECT_NEAR(placanje.xMin, LayoutUnitsToMm(109) * kPointsPerMm, 1.5);
    // pdftotext reports every glyph drawn, even clipped ones; the page's own
    // rendering is checked by the clip flag the item carries.
    const TPageItem* item = rep.QRPrinter()->FindText(0, "ABCDEFGHIJKLMNOP");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Flags & kTextClip);
}

TEST_F(PdfOutputTest, UnwritablePathFailsWithAMessage)
{
    TQuickRep rep;
    rep.AddBand(TQRBandType::rbTitle, "Title", 5).AddLabel("a", 0, 0, "x");
    std::string error;
    // The folders in this path do not exist, so the output file can't be created and the export
    // has to report that through its result and the error text.
    EXPECT_FALSE(rep.ExportToPdf(dir.File("nema/mape/izvjestaj.pdf"), &error));
    EXPECT_NE(error.find("nije moguće stvoriti"), std::string::npos) << error;
}

TEST_F(PdfOutputTest, AMissingPrinterFailsWithAMessage)
{
    TPreparedPages pages;
    // Only the paper size is set, no pages are made: the printer is looked up by name first and
    // that failure is what comes back.
    pages.PaperWidth = 210, pages.PaperHeight = 297;
    std::string error;
    PrinterChoice unknown;
    unknown.printerName = "Nema takvog pisača";
    EXPECT_FALSE(PrintPreparedPages(pages, unknown, &error));
    EXPECT_EQ(error, "Pisač \"Nema takvog pisača\" nije pronađen.");
    // The skip comes after the check of the named printer, so that half runs on every machine. The
    // rest needs a machine without a default printer, because an empty choice falls back to it.
    if (!DefaultPrinterName().empty()) GTEST_SKIP() << "this machine has a default printer";
    EXPECT_FALSE(PrintPreparedPages(pages, {}, &error));
    EXPECT_EQ(error, "Nije izabran pisač, a zadani pisač ne postoji.");
}

TEST_F(PdfOutputTest, PaperChoiceNamesStandardSizes)
{
    TPreparedPages pages;
    pages.PaperWidth = 148, pages.PaperHeight = 210;
    EXPECT_EQ(PaperChoice(pages, {}).paperName, "A5");
    // The same two measures as A4 portrait, swapped: the name stays "A4" and the orientation
    // carries the difference.
    pages.PaperWidth = 297, pages.PaperHeight = 210;
    const PrinterChoice landscape = PaperChoice(pages, {});
    EXPECT_EQ(landscape.paperName, "A4");
    EXPECT_EQ(landscape.orientation, PrintOrientation::Landscape);
    // 304.8 mm matches no standard size, so the name stays empty and the measured height is passed
    // on instead.
    pages.PaperWidth = 210, pages.PaperHeight = 304.8;
    const PrinterChoice strip = PaperChoice(pages, {});
    EXPECT_TRUE(strip.paperName.empty());
    EXPECT_DOUBLE_EQ(strip.paperHeightMm, 304.8);
}

}  // namespace
}  // namespace report
