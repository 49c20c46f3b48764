// Rich text in bands: RTF laid out by the rich edit, growing its band, and
// drawn formatted into the PDF.
#include "platform/report/RichText.h"

#include "platform/report/tests/ReportTestSupport.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace report {
namespace {

using namespace report::testing;

// Four paragraphs, each closed by \par. The memo test also searches the prepared page for this
// exact source.
constexpr const char* kCetiriReda = R"({\rtf1\ansi\ansicpg1250 1. red\par 2. red\par 3. red\par 4. red\par})";

// Runs the command through the shell and collects its standard output in chunks of up to 4096
// bytes until the pipe ends. If the pipe cannot be opened the result is empty, and the searches
// for expected words then fail.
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

class RichTextTest : public OffscreenTest {};

TEST_F(RichTextTest, HeightFollowsParagraphsAndFontSizes)
{
    TReportFont font;
    const double jedan = RichTextHeight("jedan red", font, 80);
    EXPECT_GT(jedan, 3.0);
    EXPECT_LT(jedan, 6.0);
    // Four paragraphs should be as tall as four single ones; the 1 mm tolerance leaves room for
    // rounding and edge spacing.
    EXPECT_NEAR(RichTextHeight(kCetiriReda, font, 80), 4 * RichTextHeight(R"({\rtf1 1. red\par})", font, 80), 1.0);
    // \fs counts half points, so \fs48 is 24 pt and \fs20 is 10 pt. The ratio of 2.4 clears the
    // factor of 2.
    EXPECT_GT(RichTextHeight(R"({\rtf1\fs48 veliko\par})", font, 80),
              2 * RichTextHeight(R"({\rtf1\fs20 malo\par})", font, 80))
        << "24 pt against 10 pt";
    // The \' escapes are bytes of code page 1250: c8 is Č, 9a is š and e6 is ć. The closing \par
    // comes back as CR LF.
    EXPECT_EQ(RichTextPlain(R"({\rtf1\ansi\ansicpg1250 \'c8a\'9aa \'e6evapa\par})"), "Čaša ćevapa\r\n");
}

TEST_F(RichTextTest, AMemoOfSeveralParagraphsGrowsItsBand)
{
    auto data = Rows({"napomena"}, {{kCetiriReda}, {"kratko"}});
    TQuickRep rep;
    rep.DataSet = &data;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "D", 6);
    auto& memo = detail.Add<TQRDBRichText>("qrNapomena", 10, 1, 80, 4);
    memo.DataSet = &data;
    memo.DataField = "napomena";
    ASSERT_TRUE(rep.Prepare());
    const auto& bands = rep.QRPrinter()->Page(0).Bands();
    ASSERT_EQ(bands.size(), 2u);
    // Four lines at 3.5 mm of type each are already 14 mm, well over the designed 6 mm and the
    // bound of 12.
    EXPECT_GT(bands[0].Height, 12.0f) << "four lines of 10 pt";
    EXPECT_FLOAT_EQ(bands[1].Height, 6.0f);
    // The prepared item keeps the RTF source as its text, so it is found by the source, and the
    // kTextRich flag marks it as formatted.
    const TPageItem* item = rep.QRPrinter()->FindText(0, kCetiriReda);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Flags & kTextRich);
}

TEST_F(RichTextTest, FormattedTextReachesThePdfWithItsLetters)
{
    TQuickRep rep;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "D", 20);
    auto& rich = detail.Add<TQRRichText>("qrTekst", 10, 1, 120, 5);
    // The bold switch falls inside "Prva crta", and \qr aligns the second paragraph to the right,
    // so both phrases must survive a change of formatting.
    rich.Lines = R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0 Arial CE;}}\f0\fs20 Prva \b crta\b0\par )"
                 R"(\qr \'c8a\'9aa \'e6evapa\par})";
    // Text without an RTF header goes through the same control and must print as it stands.
    detail.Add<TQRRichText>("qrObicno", 10, 12, 120, 5).Lines = "Obični tekst";
    ScratchDir dir;
    const char* keep = std::getenv("REPORT_TEST_KEEP");  // a copy for a look with pdftoppm
    const std::string pdf = keep ? std::string(keep) + "/rich.pdf" : dir.File("rich.pdf");
    std::string error;
    ASSERT_TRUE(rep.ExportToPdf(pdf, &error)) << error;
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Prva crta"), std::string::npos) << text;
    EXPECT_NE(text.find("Čaša ćevapa"), std::string::npos) << text;
    EXPECT_NE(text.find("Obični tekst"), std::string::npos) << text;
    EXPECT_EQ(text.find("rtf"), std::string::npos) << "no RTF source on the page";
}

}  // namespace
}  // namespace report
