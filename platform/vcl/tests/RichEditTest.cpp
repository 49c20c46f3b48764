// Tests of the rich edit: formatted text of paragraphs (alignment, indents) and characters (font
// name, size, style, colour), read and written as RTF.
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/RtfDocument.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Puts a rich edit on a shown form and counts its OnChange calls. The form is passed as owner and
// as parent, and it must be shown before the tests send keys to the edit.
class RichEditTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        edit = new TRichEdit(&form);
        edit->SetName("reTekst");
        edit->SetParent(&form);
        edit->OnChange = [this](TObject*) { ++changes; };
        form.Show();
    }
    TForm form{nullptr};
    TRichEdit* edit = nullptr;
    int changes = 0;
};

TEST_F(RichEditTest, LinesAreParagraphsAndPositionsCountABreakAsOne)
{
    edit->Lines().Add("Poštovani,");
    edit->Lines().Add("šaljemo račun.");
    EXPECT_EQ(edit->Lines().Count(), 2);
    EXPECT_EQ(edit->Text(), "Poštovani,\r\nšaljemo račun.");
    EXPECT_EQ(edit->Lines().Text(), "Poštovani,\r\nšaljemo račun.\r\n");
    // The break is two characters in Text but one position here: 10 + 1 + 14 = 25.
    EXPECT_EQ(edit->TextLength(), 10 + 1 + 14);
    edit->SetSelStart(9);
    // Positions 9 to 13 are the comma, the break and "šal". SelText writes the break as \r\n, so
    // five positions give six characters.
    edit->SetSelLength(5);
    EXPECT_EQ(edit->SelText(), ",\r\nšal");
    // The replaced range includes the break, so the two paragraphs become one. The caret ends
    // after the inserted text, at 9 + 1 = 10.
    edit->SetSelText("!");
    EXPECT_EQ(edit->Text(), "Poštovani!jemo račun.");
    EXPECT_EQ(edit->SelStart(), 10);
    EXPECT_GT(changes, 0);
    edit->Lines().SetString(0, "Novi tekst");
    edit->Lines().Insert(0, "Prvi");
    edit->Lines().Delete(1);
    EXPECT_EQ(edit->Lines().Text(), "Prvi\r\n");
    EXPECT_THROW(edit->Lines().Strings(5), ERangeError);
    edit->Clear();
    EXPECT_EQ(edit->Lines().Count(), 0);
}

TEST_F(RichEditTest, TypingInsertsBreaksAndDeletesAsAPersonDoes)
{
    vcltest::TypeText(edit, "Dućan\rTrg 1");
    EXPECT_EQ(edit->Lines().Count(), 2);
    EXPECT_EQ(edit->Lines()[1], "Trg 1");
    // Without a control argument the keys go to the one with the focus. Two backspaces turn "Trg
    // 1" into "Trg", and Home puts the caret at the start of that line rather than of the whole
    // text.
    vcltest::TypeText("\b\b");
    vcltest::PressKey(VK_HOME);
    vcltest::TypeText("\b");  // joins the two paragraphs
    EXPECT_EQ(edit->Text(), "DućanTrg");
    // The caret stands at the join, between "Dućan" and "Trg", so Delete takes the T.
    vcltest::PressKey(VK_DELETE);
    EXPECT_EQ(edit->Text(), "Dućanrg");
    edit->ReadOnly = true;
    vcltest::TypeText("x");
    EXPECT_EQ(edit->Text(), "Dućanrg");
}

TEST_F(RichEditTest, SelAttributesFormatTheSelectionAndWhatIsTypedNext)
{
    edit->SetText("crno crveno");
    // "crveno" starts after "crno " at position 5 and is 6 long. The attributes below reach this
    // range and leave the first word at its defaults.
    edit->SetSelStart(5);
    edit->SetSelLength(6);
    edit->SelAttributes().SetColor(clRed);
    edit->SelAttributes().SetStyle(fsBold | fsItalic);
    edit->SelAttributes().SetSize(14);
    edit->SelAttributes().SetName("Times New Roman");
    EXPECT_EQ(edit->SelAttributes().Color(), clRed);
    EXPECT_EQ(edit->SelAttributes().Size(), 14);
    edit->SetSelStart(0);
    edit->SetSelLength(4);
    EXPECT_EQ(edit->SelAttributes().Color(), clBlack);
    EXPECT_EQ(edit->SelAttributes().Style(), 0u);

    // Typing after red text continues it; a format set on the caret starts a new one.
    edit->SetSelStart(edit->TextLength());
    edit->SetSelText("!");
    EXPECT_EQ(edit->Content().paragraphs[0].chars.back().color, clRed);
    // Nothing is selected, so the style waits for the next typed character. Just the style is set,
    // so the colour still comes from the red text before the caret.
    edit->SelAttributes().SetStyle(fsUnderline);
    vcltest::TypeText(edit, "u");
    EXPECT_EQ(edit->Content().paragraphs[0].chars.back().style, unsigned(fsUnderline));
    EXPECT_EQ(edit->Content().paragraphs[0].chars.back().color, clRed);
}

TEST_F(RichEditTest, ParagraphAttributesFollowTheClassicIndents)
{
    edit->SetText("prvi\r\ndrugi\r\ntreći");
    // "prvi" takes positions 0 to 3 and the break 4, so the range from 2 up to 7 ends two letters
    // into "drugi". Paragraph formats apply to whole paragraphs touched by the selection, and the
    // third one stays at its default.
    edit->SetSelStart(2);
    edit->SetSelLength(5);  // into the second paragraph
    edit->Paragraph().SetAlignment(taCenter);
    // FirstIndent places the first line, and LeftIndent places the other lines relative to it: 40
    // - 20 = 20 px. The document stores it the other way round, with the left indent for all lines
    // and the first line relative to that, at 15 twips a pixel.
    edit->Paragraph().SetFirstIndent(40);
    edit->Paragraph().SetLeftIndent(-20);
    edit->Paragraph().SetRightIndent(10);
    EXPECT_EQ(edit->Paragraph().Alignment(), taCenter);
    EXPECT_EQ(edit->Paragraph().FirstIndent(), 40);
    EXPECT_EQ(edit->Paragraph().LeftIndent(), -20);
    const auto& paras = edit->Content().paragraphs;
    EXPECT_EQ(paras[1].format.leftTwips, 20 * 15);   // the other lines at 20 px
    EXPECT_EQ(paras[1].format.firstTwips, 20 * 15);  // the first 20 px further
    EXPECT_EQ(paras[1].format.rightTwips, 150);
    EXPECT_EQ(paras[2].format, vcl::rtf::ParaFormat{});
}

TEST_F(RichEditTest, FilesAreRtfUnlessPlainText)
{
    ScratchDir dir;
    edit->SetText("Zabilješka");
    edit->SelectAll();
    edit->SelAttributes().SetStyle(fsBold);
    edit->Paragraph().SetAlignment(taRightJustify);
    edit->Lines().SaveToFile(dir.File("z.rtf"));
    EXPECT_EQ(dir.Read("z.rtf").rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);

    TRichEdit other(nullptr);
    other.Lines().LoadFromFile(dir.File("z.rtf"));
    EXPECT_EQ(other.Text(), "Zabilješka");
    EXPECT_EQ(other.Content().paragraphs[0].chars[0].style, unsigned(fsBold));
    EXPECT_EQ(other.Paragraph().Alignment(), taRightJustify);
    // Loading a file replaces the content but does not count as an edit by the user.
    EXPECT_FALSE(other.Modified);

    // PlainText decides the format for both saving and loading. The file extension does not, as
    // loading z.rtf below shows.
    edit->PlainText = true;
    edit->Lines().SaveToFile(dir.File("z.txt"));
    // Plain text is written in code page 1250, where š is the byte 9a, and the last line is closed
    // with a break as well.
    EXPECT_EQ(dir.Read("z.txt"), "Zabilje\x9aka\r\n");
    other.PlainText = true;
    other.Lines().LoadFromFile(dir.File("z.rtf"));  // read as it is, braces and all
    EXPECT_EQ(other.Text().rfind("{\\rtf1", 0), 0u);
    // A missing file and a missing folder are both reported as EInOutError.
    EXPECT_THROW(other.Lines().LoadFromFile(dir.File("nema.rtf")), EInOutError);
    EXPECT_THROW(other.Lines().SaveToFile(dir.File("nema/x.rtf")), EInOutError);
}

// Draws on a white bitmap and tells the columns and rows that got ink.
struct Ink {
    // The bounds start inside out, so the first inked pixel sets all four. If nothing was drawn,
    // right and bottom stay at -1.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
// Scans the whole area and widens the bounds, which are inclusive, at each pixel that is not pure
// white, so faint smoothed edges count too. GetPixel takes logical coordinates, so the DC must be
// in MM_TEXT when this is called.
Ink InkOf(HDC dc, int width, int height)
{
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// Adds a memory DC with a white bitmap, so that drawing can be checked by reading pixels back. A
// test that draws several times calls Clear in between, or the ink of the earlier drawing would
// widen the bounds.
class RichTextDrawing : public RichEditTest {
protected:
    void SetUp() override
    {
        RichEditTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        // A new memory DC starts with a one-pixel monochrome bitmap, so a 32-bit one is needed for
        // size and colour. It is created without initial bits, hence the Clear below.
        bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
        Clear();
    }
    void TearDown() override
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        RichEditTest::TearDown();
    }
    void Clear()
    {
        RECT all{0, 0, kWidth, kHeight};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    static constexpr int kWidth = 300, kHeight = 400;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(RichTextDrawing, HeightGrowsWithTheTextAndShrinksWithTheWidth)
{
    EXPECT_EQ(MeasureRichText(dc, *edit, 200), 0);
    edit->SetText("jedan");
    const int oneLine = MeasureRichText(dc, *edit, 200);
    EXPECT_GT(oneLine, 8);
    edit->SetText("jedan dva tri četiri pet šest sedam osam devet deset jedanaest dvanaest");
    const int wide = MeasureRichText(dc, *edit, 280);
    const int narrow = MeasureRichText(dc, *edit, 80);
    EXPECT_GT(wide, oneLine);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(narrow % oneLine, 0);  // whole lines of one font
    edit->SelectAll();
    edit->SelAttributes().SetSize(24);
    EXPECT_GT(MeasureRichText(dc, *edit, 280), wide);
    edit->SetText("a\r\n\r\nb");  // an empty paragraph takes a line too
    // This equals three lines of the first height only if SetText goes back to the default format
    // and drops the size 24 set above.
    EXPECT_EQ(MeasureRichText(dc, *edit, 200), 3 * oneLine);

    edit->SetText(std::string(200, 'W'));  // one word wider than the line is broken
    const int broken = DrawRichText(dc, *edit, 0, 0, 100);
    const Ink ink = InkOf(dc, kWidth, kHeight);
    EXPECT_LT(ink.right, 100);
    EXPECT_GT(broken, oneLine * 3);
}

TEST_F(RichTextDrawing, AlignmentAndIndentsPlaceTheInk)
{
    edit->SetText("Naslov");
    edit->SelectAll();
    edit->SelAttributes().SetSize(12);
    DrawRichText(dc, *edit, 0, 0, kWidth);
    // The left-aligned drawing is the reference: the later ones are compared with its width and
    // its left edge.
    const Ink left = InkOf(dc, kWidth, kHeight);
    EXPECT_LT(left.left, 5);

    Clear();
    edit->Paragraph().SetAlignment(taRightJustify);
    DrawRichText(dc, *edit, 0, 0, kWidth);
    const Ink right = InkOf(dc, kWidth, kHeight);
    EXPECT_GT(right.right, kWidth - 6);
    // Alignment moves the line without changing its width; two pixels are allowed for rounding.
    EXPECT_NEAR(right.right - right.left, left.right - left.left, 2);

    Clear();
    edit->Paragraph().SetAlignment(taCenter);
    DrawRichText(dc, *edit, 0, 0, kWidth);
    const Ink centre = InkOf(dc, kWidth, kHeight);
    EXPECT_NEAR((centre.left + centre.right) / 2, kWidth / 2, 3);

    Clear();
    edit->Paragraph().SetAlignment(taLeftJustify);
    edit->Paragraph().SetFirstIndent(50);
    DrawRichText(dc, *edit, 0, 100, kWidth);
    const Ink indented = InkOf(dc, kWidth, kHeight);
    // The text is a single line, so the first indent alone shifts it, by 50 px from the reference.
    EXPECT_NEAR(indented.left, left.left + 50, 2);
    EXPECT_GE(indented.top, 100);
}

TEST_F(RichTextDrawing, MetricMappingModesMeasureAndDrawDownThePage)
{
    edit->SetText("jedan dva tri četiri pet šest sedam osam devet deset");
    edit->SelectAll();
    edit->SelAttributes().SetSize(12);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int pixels = MeasureRichText(dc, *edit, 150);
    SetMapMode(dc, MM_LOMETRIC);  // 0.1 mm, y up
    // An inch is 254 tenths of a millimetre. At 96 dpi, for example, 150 px become 150 * 254 / 96
    // = 396 units.
    const int tenthsOfMm = MeasureRichText(dc, *edit, 150 * 254 / dpi);
    // Lines may round differently in the two units, so three pixels and two units are allowed: 254
    // * 3 / 96 + 2 = 9 at 96 dpi.
    EXPECT_NEAR(tenthsOfMm, pixels * 254 / dpi, 254 * 3 / dpi + 2);
    // Heights are returned as positive numbers even though y falls down the page in this mode.
    EXPECT_EQ(DrawRichText(dc, *edit, 0, 0, 150 * 254 / dpi), tenthsOfMm);
    // Back to pixels before InkOf reads the bitmap; the ink already drawn is not affected.
    SetMapMode(dc, MM_TEXT);
    const Ink ink = InkOf(dc, kWidth, kHeight);
    EXPECT_GE(ink.top, 0);
    EXPECT_LE(ink.bottom, pixels + 1);
    EXPECT_LT(ink.right, 152);
    // With no ink at all, top would be 1 << 30 and the checks above would pass. This one fails
    // then, so it also catches text drawn upwards, off the bitmap.
    EXPECT_GT(ink.bottom - ink.top, pixels / 2);
}

TEST_F(RichTextDrawing, TheControlPaintsItsText)
{
    edit->SetBounds(0, 0, 200, 60);
    edit->SetText("Zabilješka");
    edit->SelectAll();
    edit->SelAttributes().SetColor(clBlue);
    TCanvas canvas(dc);
    edit->Paint(canvas);
    bool blue = false;
    for (int y = 0; y < 60 && !blue; ++y)
        for (int x = 0; x < 200 && !blue; ++x) {
            const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
            // The limits leave room for blended edges: one pixel that is mostly blue is enough,
            // and both loops stop there.
            blue = GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
        }
    EXPECT_TRUE(blue);
}

}  // namespace
