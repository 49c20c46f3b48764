// The report preview driven as a person would: pages appear while the
// report is prepared, keys page and scroll, the fields jump, the zoom
// buttons fit the page, the window opens at its size and prints.
#include "kontaro/common/_0002000Preview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kontaro/data/testing/PodaciTest.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/report/QuickRep.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/VclTesting.h"

namespace kontaro {

namespace {

// A list of `rows` numbered lines, 50 to a page, shown in a preview window.
class PreviewTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        InstaliraniPodaci::Dohvati().PostaviGlobalne();
        report_.ReportTitle = "Popis";
        report_.AddBand(report::TQRBandType::rbDetail, "qrbDetalj", 5).Add<report::TQRLabel>("qrRedak", 10, 0, 80, 5);
        // Called for row after row while the report is prepared: it fills the label and keeps more
        // true until redaka_ rows are out. With 0 rows it ends at once.
        report_.OnNeedData = [this](report::TQuickRep&, bool& more) {
            more = redak_ < redaka_;
            if (more) {
                ++redak_;
                auto* label = static_cast<report::TQRLabel*>(report_.FindBand("qrbDetalj")->FindControl("qrRedak"));
                label->Caption = "Redak " + std::to_string(redak_);
            }
        };
        report_.OnPreview = [this](report::TQuickRep&, std::shared_ptr<report::TPreparedPages> pages) {
            // The window is opened before the page callback is registered, so the callbacks in the
            // tests can already use forma_.
            forma_ = Pozovi0002000Preview(pages, report_.ReportTitle);
            if (uStranici_) pages->OnPageAvailable(uStranici_);
        };
    }
    // A test that closes the window itself must set forma_ to null, or it would be closed a second
    // time here. Messages left by the closing are handled before the base class takes the
    // application down.
    void TearDown() override
    {
        if (forma_) forma_->Close();
        Application->ProcessMessages();
        OffscreenTest::TearDown();
    }
    // Preview() prepares the whole report before it returns, so uStranici_ has to be set
    // beforehand. Restarting redak_ lets one test show the report twice.
    void Prikazi(int redaka)
    {
        redaka_ = redaka;
        redak_ = 0;
        ASSERT_TRUE(report_.Preview());
        ASSERT_NE(forma_, nullptr);
    }
    TUpDown* Spin(const char* ime) { return vcltest::FindAs<TUpDown>(forma_, ime); }

    report::TQuickRep report_;
    int redaka_ = 0, redak_ = 0;
    Tfm0002000Preview* forma_ = nullptr;
    std::function<void(int)> uStranici_;
};

TEST_F(PreviewTest, PagesAppearWhileTheReportIsPreparedAndEndGoesToTheLastSoFar)
{
    std::vector<std::string> natpisi;
    // Runs once for each page as it becomes ready. On page 3 of 6, End can only reach page 3, and
    // Finished() being false proves that the key was handled in the middle of the preparation.
    uStranici_ = [&](int n) {
        natpisi.push_back(forma_->lbStranica->Caption());
        if (n == 3) {
            vcltest::PressKey(VK_END, {}, forma_->QRPreview);
            EXPECT_EQ(forma_->QRPreview->PageNumber(), 3);
            EXPECT_FALSE(forma_->QRPreview->QRPrinter()->Finished());
        }
    };
    // At 50 rows to a page, 300 rows fill exactly 6 pages, which is also the upper limit expected
    // of the page up-down.
    Prikazi(300);  // 6 pages
    EXPECT_EQ(forma_->Caption(), "Pregled izvještaja - Popis");
    EXPECT_EQ(natpisi, (std::vector<std::string>{"od 1", "od 2", "od 3", "od 4", "od 5", "od 6"}));
    EXPECT_EQ(Spin("spinStranica")->Max, 6);
    EXPECT_EQ(Spin("spinUvecanje")->Position(), 100);
    EXPECT_EQ(forma_->QRPreview->Zoom(), 100);
    EXPECT_EQ(forma_->HelpContext, 200000);
}

TEST_F(PreviewTest, PageKeysMoveThroughThePagesFromEveryControl)
{
    Prikazi(300);
    struct Slucaj {
        WORD tipka;
        int stranica;
    };
    // The steps build on each other: Page Down on page 6 and Page Up on page 1 stay put. The list
    // ends on page 1, so the next control starts from the same place.
    const Slucaj slucajevi[] = {
        {VK_NEXT, 2}, {VK_NEXT, 3}, {VK_PRIOR, 2}, {VK_END, 6}, {VK_NEXT, 6}, {VK_HOME, 1}, {VK_PRIOR, 1}};
    for (TWinControl* fokus : {static_cast<TWinControl*>(forma_->QRPreview),
                               static_cast<TWinControl*>(forma_->bbIzlaz),
                               static_cast<TWinControl*>(forma_->edStranica)}) {
        fokus->SetFocus();
        for (const Slucaj& s : slucajevi) {
            vcltest::PressKey(s.tipka, {}, fokus);
            EXPECT_EQ(forma_->QRPreview->PageNumber(), s.stranica) << fokus->Name() << " key " << s.tipka;
            EXPECT_EQ(forma_->edStranica->Text(), std::to_string(s.stranica));
        }
    }
}

TEST_F(PreviewTest, ArrowsScrollTwentyPixelsWhicheverControlHasTheFocus)
{
    Prikazi(10);
    forma_->SetBounds(0, 0, 600, 400);  // the page at 100 % is larger than the window
    for (TWinControl* fokus : {static_cast<TWinControl*>(forma_->QRPreview),
                               static_cast<TWinControl*>(forma_->bbIzlaz),
                               static_cast<TWinControl*>(forma_->btPrikaziStranicu),
                               static_cast<TWinControl*>(forma_->edUvecanje)}) {
        // Back to the corner for each control, as the expected positions count from 0. Two steps
        // down make 40 and one right 20; one step up then leaves 20, and the second left stops at
        // 0.
        forma_->QRPreview->ScrollTo(0, 0);
        fokus->SetFocus();
        vcltest::PressKey(VK_DOWN, {}, fokus);
        vcltest::PressKey(VK_DOWN, {}, fokus);
        vcltest::PressKey(VK_RIGHT, {}, fokus);
        EXPECT_EQ(forma_->QRPreview->VertPosition(), 40) << fokus->Name();
        EXPECT_EQ(forma_->QRPreview->HorzPosition(), 20) << fokus->Name();
        vcltest::PressKey(VK_UP, {}, fokus);
        vcltest::PressKey(VK_LEFT, {}, fokus);
        vcltest::PressKey(VK_LEFT, {}, fokus);  // not before the page's left edge
        EXPECT_EQ(forma_->QRPreview->VertPosition(), 20) << fokus->Name();
        EXPECT_EQ(forma_->QRPreview->HorzPosition(), 0) << fokus->Name();
        EXPECT_EQ(vcltest::FocusedControl(forma_), fokus) << "the arrows do not move the focus";
    }
    // The zoom field was among the focused controls, and an up-down usually takes the arrow keys
    // for itself; the unchanged 100 shows that they went to scrolling instead.
    EXPECT_EQ(forma_->edUvecanje->Text(), "100") << "the zoom up-down does not step on arrows";
}

TEST_F(PreviewTest, TypedPageAndZoomTakeEffectWithinTheirRanges)
{
    Prikazi(300);
    struct Slucaj {
        const char* polje;
        const char* tekst;
        int stranica;
        int uvecanje;
    };
    // The rows share one window, so page 6 reached by "99" stays for the rows below. Text that is
    // no number keeps the page, while zoom is held between 1 and 300.
    const Slucaj slucajevi[] = {
        {"edStranica", "4", 4, 100},
        {"edStranica", "99", 6, 100},
        {"edStranica", "x", 6, 100},
        {"edUvecanje", "250", 6, 250},
        {"edUvecanje", "500", 6, 300},
        {"edUvecanje", "0", 6, 1},
    };
    for (const Slucaj& s : slucajevi) {
        auto* polje = vcltest::FindAs<TEdit>(forma_, s.polje);
        polje->SetFocus();
        // Selecting the old text first makes the typing replace it; otherwise "4" would be added
        // to the number already in the field. TypeText names no control, which is why the focus is
        // set before it.
        polje->SelectAll();
        vcltest::TypeText(s.tekst);
        EXPECT_EQ(forma_->QRPreview->PageNumber(), s.stranica) << s.polje << " " << s.tekst;
        EXPECT_EQ(forma_->QRPreview->Zoom(), s.uvecanje) << s.polje << " " << s.tekst;
    }
}

TEST_F(PreviewTest, WholePageAndPageWidthShowTheirZoomInTheUpDown)
{
    Prikazi(10);
    forma_->SetBounds(0, 0, 880, 600);
    ASSERT_TRUE(vcltest::Click(forma_, "btPrikaziStranicu"));
    const RECT cijela = forma_->QRPreview->PageRect();
    EXPECT_LE(cijela.bottom, forma_->QRPreview->Height());
    // Zoom is a whole percentage, so the page can rarely fill the window exactly. The 12 pixels
    // allow for the step that no longer fitted.
    EXPECT_GE(cijela.bottom, forma_->QRPreview->Height() - TQRPreview::kMargin - 12);  // within 1 %
    EXPECT_EQ(forma_->edUvecanje->Text(), std::to_string(forma_->QRPreview->Zoom()));

    ASSERT_TRUE(vcltest::Click(forma_, "btUvecajNaSirinu"));
    const RECT sirina = forma_->QRPreview->PageRect();
    EXPECT_GE(sirina.left, TQRPreview::kMargin);
    EXPECT_LE(sirina.right, forma_->QRPreview->Width() - TQRPreview::kMargin);
    EXPECT_GE(sirina.right - sirina.left, forma_->QRPreview->Width() - 2 * TQRPreview::kMargin - 10);
    EXPECT_EQ(forma_->edUvecanje->Text(), std::to_string(forma_->QRPreview->Zoom()));
    EXPECT_GT(forma_->QRPreview->Zoom(), 100);
}

TEST_F(PreviewTest, OpensNormalSizedFromNormalWorkWindowsAndMaximisedFromMaximisedOnes)
{
    // The installed switch "velicina_prozora_izvjestaja" is 0.
    Prikazi(10);
    EXPECT_EQ(forma_->WindowState(), wsNormal);
    // The size is checked only on screens at least 810 pixels wide; on narrower ones the test says
    // nothing about it.
    if (Screen->Width() >= 810) {
        EXPECT_EQ(forma_->Width(), 880);
        EXPECT_EQ(forma_->Height(), 600);
    }
    EXPECT_EQ(vcltest::FocusedControl(forma_), forma_->QRPreview);
    forma_->Close();
    // Cleared so that a second preview that failed to open would be noticed by Prikazi, instead of
    // the old pointer passing its check.
    forma_ = nullptr;
    Application->ProcessMessages();

    // Builds an MDI frame with one maximised child, the situation in which the preview should open
    // as a maximised child itself.
    auto* okvir = new TForm(nullptr);
    okvir->SetFormStyle(fsMDIForm);
    Application->SetMainForm(okvir);
    okvir->Show();
    auto* rad = new TForm(nullptr);
    rad->SetFormStyle(fsMDIChild);
    rad->SetWindowState(wsMaximized);
    Prikazi(10);
    EXPECT_EQ(forma_->FormStyle(), fsMDIChild);
    EXPECT_EQ(forma_->ZapamcenoStanje(), wsMaximized);
    EXPECT_EQ(forma_->WindowState(), wsMaximized);
    forma_->Close();
    forma_ = nullptr;
    Application->ProcessMessages();
    // The application must let go of the main form before it is deleted. The child goes first,
    // while its frame still exists.
    Application->SetMainForm(nullptr);
    delete rad;
    delete okvir;
}

TEST_F(PreviewTest, ClosingTheWindowWhileTheReportIsPreparedIsSafe)
{
    // Page notices may go on after the window is closed at page 2, so forma_ is cleared and no
    // later call touches it.
    uStranici_ = [&](int n) {
        if (n == 2 && forma_) {
            vcltest::Click(forma_, "bbIzlaz");
            forma_ = nullptr;
        }
    };
    // Prikazi is not used because it requires a window at the end. The 400 rows must still give 8
    // pages: closing the window neither stops the preparation nor shortens it.
    redaka_ = 400;
    ASSERT_TRUE(report_.Preview());
    Application->ProcessMessages();
    EXPECT_EQ(report_.QRPrinter()->PageCount(), 8);
}

TEST_F(PreviewTest, ThePageIsDrawnWhiteWithItsTextsOnGrey)
{
    Prikazi(10);
    forma_->QRPreview->SetBounds(0, 0, 400, 300);
    forma_->QRPreview->SetZoom(50);
    // The control paints into a 32-bit bitmap in memory, so its pixels can be read without a
    // visible window.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(400, 300, 1, 32, nullptr);
    HGDIOBJ staro = SelectObject(dc, bitmap);
    TCanvas platno(dc);
    forma_->QRPreview->Paint(platno);
    const RECT stranica = forma_->QRPreview->PageRect();
    EXPECT_EQ(platno.Pixel(3, 3), ColorToRGB(clGray));
    // This point lies below the ten rows of text, so it shows bare paper; the pixel at 3, 3 lies
    // outside the page, on the grey.
    EXPECT_EQ(platno.Pixel(stranica.left + 300, stranica.top + 250), clWhite);
    // "Redak 1" stands 10 mm from the left, 10 mm from the top: at 50 %, 19 pixels.
    int tamnih = 0;
    // Counts pixels that are not pure white in a box where the first row begins. Smoothed letter
    // edges count too, and more than 10 are asked for, so the exact font shapes do not matter.
    for (int x = stranica.left + 19; x < stranica.left + 60; ++x)
        for (int y = stranica.top + 19; y < stranica.top + 29; ++y)
            if (platno.Pixel(x, y) != clWhite) ++tamnih;
    EXPECT_GT(tamnih, 10);
    // GDI does not delete a bitmap that is still selected into a device context, so the old one is
    // put back first.
    SelectObject(dc, staro);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(PreviewTest, ThePrinterChosenInTheSetUpDialogPrintsThePreparedPages)
{
    ScratchDir mapa;
    const std::string pdf = mapa.File("ispis.pdf");
    const PrinterChoice prije = Printer()->Choice();
    // 120 rows at 50 to a page make pages of 50, 50 and 20 rows, the 3 pages looked for in the
    // PDF.
    Prikazi(120);
    {
        DialogScript script;
        // The scripted answer to the set-up dialog is the path of a PDF file, which becomes the
        // printer choice and takes the output of the print button.
        script.Expect({.kind = "printer-setup"}).AnswerText(pdf);
        ASSERT_TRUE(vcltest::Click(forma_, "bbIzborPisaca"));
    }
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
    vcltest::Click(forma_, "sbIspis");
    // The global choice is restored before the ASSERT lines below, any of which may end the test.
    Printer()->SetChoice(prije);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string naredba = "pdfinfo '" + pdf + "' > '" + mapa.File("info.txt") + "'";
    // Needs the pdfinfo tool on the machine; if it is missing, the shell's non-zero result fails
    // the test here. The text compared below includes the column spacing of its output.
    ASSERT_EQ(std::system(naredba.c_str()), 0);
    std::ifstream info(mapa.File("info.txt"));
    std::stringstream tekst;
    tekst << info.rdbuf();
    EXPECT_NE(tekst.str().find("Pages:           3"), std::string::npos) << tekst.str();
}

}  // namespace

}  // namespace kontaro
