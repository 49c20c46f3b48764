// Text: alignment to the reference point, background modes, extents and
// metrics, DrawText's formats, rotated fonts and Croatian letters.

#include "GdiTestSupport.h"
#include "platform/gdi/GdiQt.h"

#include <cstring>

namespace {

// Draws text on small canvases and checks it in two ways: by the numbers the DC reports, such as
// extents and metrics, and by the ink found in the pixels. TextCanvas keeps a font selected for
// its lifetime for tests that need one at hand; tests on a plain CanvasDC select their own, since
// the font is what they vary. Where alignment is tested, expected positions come from the measured
// extent and metrics, with a few pixels of tolerance for the blank space beside the letters.
// Strings are UTF-8, and the lengths passed with them are in bytes.
class TextOutput : public GdiTest {};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Owns its font: the constructor selects it, and the destructor puts the old one back before
// deleting it, as a selected font must not be deleted. The destructor body runs before CanvasDC's,
// so the DC is still there.
struct TextCanvas : CanvasDC {
    TextCanvas(int w = 240, int h = 120) : CanvasDC(w, h)
    {
        LOGFONT lf = MakeLogFont("Arial", -24);
        font_ = CreateFontIndirect(&lf);
        old_ = SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
    }
    ~TextCanvas()
    {
        SelectObject(dc(), old_);
        DeleteObject(font_);
    }
    // Measures with the font selected at the time, which need not be font_: the escapement test
    // selects another one first.
    SIZE extent(const char* s) const
    {
        SIZE size{};
        GetTextExtentPoint32(dc(), s, int(std::strlen(s)), &size);
        return size;
    }
    TEXTMETRIC metrics() const
    {
        TEXTMETRIC tm;
        GetTextMetrics(dc(), &tm);
        return tm;
    }
    HFONT font_;
    HGDIOBJ old_;
};

TEST_F(TextOutput, AlignmentPlacesTheTextAroundTheReferencePoint)
{
    // "HIH" has straight sides and no descender, so its ink shows where the
    // cell and the base line are.
    struct Case {
        const char* name;
        UINT align;
    };
    const Case cases[] = {
        {"left top", TA_LEFT | TA_TOP},
        {"right top", TA_RIGHT | TA_TOP},
        {"centre top", TA_CENTER | TA_TOP},
        {"left baseline", TA_LEFT | TA_BASELINE},
        {"left bottom", TA_LEFT | TA_BOTTOM},
    };
    const int x = 120, y = 60;
    for (const Case& k : cases) {
        TextCanvas c;
        SetTextAlign(c, k.align);
        ASSERT_TRUE(TextOut(c, x, y, "HIH", 3));
        RECT ink = c.inkBox();
        SIZE size = c.extent("HIH");
        TEXTMETRIC tm = c.metrics();
        const int h = ink.right - ink.left;
        EXPECT_NEAR(h, size.cx, 6) << k.name;
        // The alignment values share bits: TA_CENTER is 6 and TA_RIGHT is 2, so a centred case
        // would also pass the TA_RIGHT test. The full mask is therefore compared first, and
        // likewise TA_BASELINE (24) before TA_BOTTOM (8) below.
        if ((k.align & TA_CENTER) == TA_CENTER)
            EXPECT_NEAR((ink.left + ink.right) / 2.0, x, 2) << k.name;
        else if (k.align & TA_RIGHT)
            EXPECT_NEAR(ink.right, x, 3) << k.name;
        else
            EXPECT_NEAR(ink.left, x, 3) << k.name;
        const int baseline = (k.align & TA_BASELINE) == TA_BASELINE ? y
                             : (k.align & TA_BOTTOM)                ? y - tm.tmDescent
                                                                    : y + tm.tmAscent;
        EXPECT_NEAR(ink.bottom, baseline, 1) << k.name;
        EXPECT_GE(ink.top, baseline - tm.tmAscent) << k.name;
    }
}

TEST_F(TextOutput, UpdateCpDrawsAtTheCurrentPositionAndMovesIt)
{
    TextCanvas c;
    SetTextAlign(c, TA_UPDATECP);
    MoveToEx(c, 10, 10, nullptr);
    // The point (200, 200) is ignored under TA_UPDATECP: the text starts at (10, 10), and only x
    // moves on, by the width of the text.
    TextOut(c, 200, 200, "Ab", 2);
    POINT at;
    GetCurrentPositionEx(c, &at);
    EXPECT_EQ(at.x, 10 + c.extent("Ab").cx);
    EXPECT_EQ(at.y, 10);
    EXPECT_LT(c.inkBox().right, 100);
}

TEST_F(TextOutput, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    TextCanvas c;
    const COLORREF blue = RGB(0, 0, 255);
    SetBkColor(c, blue);
    TextOut(c, 10, 10, "Mi", 2);
    EXPECT_EQ(c.inkCount(blue), 0) << "TRANSPARENT leaves the cell alone";
    SetBkMode(c, OPAQUE);
    TextOut(c, 10, 60, "Mi", 2);
    SIZE size = c.extent("Mi");
    int cell = size.cx * size.cy;
    EXPECT_GT(c.inkCount(blue), cell / 2);
    EXPECT_LE(c.inkCount(blue), cell);
    EXPECT_EQ(c.at(10, 60), blue);
}

TEST_F(TextOutput, HeightSignChoosesCharacterOrCellHeight)
{
    CanvasDC c(10, 10);
    // A negative height asks for the character height, which is the cell less its internal
    // leading; a positive one, below, asks for the whole cell. So -20 gives tmHeight -
    // tmInternalLeading = 20, while 20 gives a tmHeight near 20 and smaller letters.
    for (LONG h : {-12, -20, -37}) {
        LOGFONT lf = MakeLogFont("Times New Roman", h);
        Selected font(c, CreateFontIndirect(&lf));
        TEXTMETRIC tm;
        GetTextMetrics(c, &tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -h) << h;
    }
    for (LONG h : {12, 20, 37}) {
        LOGFONT lf = MakeLogFont("Times New Roman", h);
        Selected font(c, CreateFontIndirect(&lf));
        TEXTMETRIC tm;
        GetTextMetrics(c, &tm);
        EXPECT_NEAR(tm.tmHeight, h, 1) << h;
        EXPECT_GT(tm.tmInternalLeading, 0) << h;
    }
}

TEST_F(TextOutput, MetricsReportWeightPitchAndExtents)
{
    CanvasDC c(10, 10);
    LOGFONT bold = MakeLogFont("Courier New", -16, FW_BOLD);
    Selected font(c, CreateFontIndirect(&bold));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c, &tm));
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit is clear for a fixed-pitch font";
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE one, ten;
    GetTextExtentPoint32(c, "W", 1, &one);
    GetTextExtentPoint32(c, "WWWWWiiiii", 10, &ten);
    EXPECT_NEAR(ten.cx, 10 * one.cx, 2);
    EXPECT_EQ(one.cy, tm.tmHeight);
    int widths[3];
    ASSERT_TRUE(GetCharWidth32(c, 'a', 'c', widths));
    EXPECT_EQ(widths[0], widths[2]);
    SIZE none;
    ASSERT_TRUE(GetTextExtentPoint32(c, "", 0, &none));
    EXPECT_EQ(none.cx, 0);

    // Which part of a text fits: "čWWW" is four characters in five bytes.
    int fit = -1;
    int dx[4] = {};
    SIZE all;
    // There is room for two characters plus one pixel. The length 5 is in bytes, but fit and dx
    // count characters: "čW" is 3 bytes and gives 2. dx is filled past the two that fit, so dx[3]
    // is the full width.
    ASSERT_TRUE(GetTextExtentExPoint(c, "čWWW", 5, 2 * one.cx + 1, &fit, dx, &all));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx[1] - dx[0], one.cx);
    EXPECT_EQ(dx[3], all.cx);
}

TEST_F(TextOutput, FaceNamesMapToTheFreeFacesAndAnswerToTheirWindowsNames)
{
    // `mapped` is the free face that draws; `reported` is what GetTextFace
    // answers, as Windows would: a face with a stand-in keeps its own name, a
    // face nobody has answers with the Windows face of its family.
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        const char* mapped;
        const char* reported;
    };
    // A known name is matched whatever its case and reported as it was given. An empty or unknown
    // name falls back on pitch and family, and a fixed pitch outweighs the family: FF_SWISS with
    // FIXED_PITCH gives the monospaced face.
    const Case cases[] = {
        {"Arial", 0, "Liberation Sans", "Arial"},
        {"Arial CE", 0, "Liberation Sans", "Arial CE"},
        {"arial", 0, "Liberation Sans", "arial"},
        {"Times New Roman", 0, "Liberation Serif", "Times New Roman"},
        {"Times New Roman CE", 0, "Liberation Serif", "Times New Roman CE"},
        {"Courier New", 0, "Liberation Mono", "Courier New"},
        {"MS Sans Serif", 0, "Liberation Sans", "MS Sans Serif"},
        {"System", 0, "Liberation Sans", "System"},
        {"Nesbrik Symbols", 0, "DejaVu Sans", "Nesbrik Symbols"},
        {"", FF_SWISS, "Liberation Sans", "Arial"},
        {"", FF_ROMAN | VARIABLE_PITCH, "Liberation Serif", "Times New Roman"},
        {"", FF_SWISS | FIXED_PITCH, "Liberation Mono", "Courier New"},
        {"No Such Face", FF_MODERN, "Liberation Mono", "Courier New"},
        {"No Such Face", FF_SWISS, "Liberation Sans", "Arial"},
        {"DejaVu Serif", 0, "DejaVu Serif", "DejaVu Serif"},
    };
    CanvasDC c(10, 10);
    for (const Case& k : cases) {
        LOGFONT lf = MakeLogFont(k.face, -12);
        lf.lfPitchAndFamily = k.pitchAndFamily;
        EXPECT_EQ(MappedFaceName(lf).toStdString(), k.mapped) << k.face;
        Selected font(c, CreateFontIndirect(&lf));
        char face[LF_FACESIZE];
        GetTextFace(c, LF_FACESIZE, face);
        EXPECT_STREQ(face, k.reported) << k.face;
    }
}

TEST_F(TextOutput, CroatianLettersAreDrawnWithTheirMarks)
{
    TextCanvas c(400, 80);
    // Each letter with a mark has ink above (or through) its plain letter.
    const char* pairs[][2] = {{"C", "Č"}, {"C", "Ć"}, {"S", "Š"}, {"Z", "Ž"}, {"c", "č"}, {"s", "š"}, {"z", "ž"}};
    for (auto& pair : pairs) {
        c.clear();
        TextOut(c, 10, 20, pair[0], int(std::strlen(pair[0])));
        RECT plain = c.inkBox();
        c.clear();
        TextOut(c, 10, 20, pair[1], int(std::strlen(pair[1])));
        RECT marked = c.inkBox();
        // Rows count downwards, so a mark above the letter gives a smaller top, while the letter's
        // foot, and so the bottom, stays where it was.
        EXPECT_LT(marked.top, plain.top) << pair[1];
        EXPECT_EQ(marked.bottom, plain.bottom) << pair[1];
    }
    c.clear();
    TextOut(c, 10, 20, "d", 1);
    // The bar of đ crosses the stem and need not raise the top, so the amount of black is compared
    // instead.
    int d = c.inkCount(kBlack);
    c.clear();
    TextOut(c, 10, 20, "đ", int(std::strlen("đ")));
    EXPECT_GT(c.inkCount(kBlack), d) << "the bar of đ";
    SIZE s;
    GetTextExtentPoint32(c, "Čačić", int(std::strlen("Čačić")), &s);
    EXPECT_GT(s.cx, 40);
}

TEST_F(TextOutput, EscapementTurnsTheTextCounterClockwise)
{
    TextCanvas c(200, 200);
    // Escapement is in tenths of a degree, so 900 is a quarter turn. The extent is still measured
    // along the run, so its cx becomes the height of the ink. The cell's downward direction now
    // points right, which puts the ink at or beyond x = 100.
    LOGFONT lf = MakeLogFont("Arial", -20, FW_NORMAL, 900);
    Selected font(c, CreateFontIndirect(&lf));
    SIZE size = c.extent("HHHHHH");
    TextOut(c, 100, 150, "HHHHHH", 6);
    RECT ink = c.inkBox();
    EXPECT_NEAR(ink.bottom, 150, 3) << "reads upwards from the reference point";
    EXPECT_NEAR(ink.bottom - ink.top, size.cx, 6);
    EXPECT_LT(ink.right - ink.left, 25);
    EXPECT_GE(ink.left, 100) << "the top of the cell lies to the right of a text turned upwards";
}

TEST_F(TextOutput, DrawTextMeasuresWithCalcRect)
{
    TextCanvas c;
    TEXTMETRIC tm = c.metrics();
    RECT r{10, 10, 20, 20};
    int h = DrawText(c, "Physical", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(r.right - r.left, c.extent("Physical").cx);
    EXPECT_EQ(r.bottom - r.top, tm.tmHeight);
    EXPECT_EQ(c.inkCount(kBlack), 0) << "measuring draws nothing";

    RECT two{0, 0, 1000, 0};
    h = DrawText(c, "Lifetime biorhythm compatibility between\n Ana and Ivo", -1, &two, DT_CALCRECT | DT_CENTER);
    EXPECT_EQ(h, 2 * tm.tmHeight);

    // Just wide enough for "one two" on a line; "three four" is longer, so it breaks and makes
    // three lines in all.
    RECT narrow{0, 0, c.extent("one two").cx + 2, 0};
    h = DrawText(c, "one two three four", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 3 * tm.tmHeight) << "one two / three / four";

    RECT prefixed{0, 0, 0, 0}, plain{0, 0, 0, 0};
    // An ampersand marks the next letter for underlining and takes no room itself; DT_NOPREFIX
    // makes it an ordinary character.
    DrawText(c, "&File", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
    DrawText(c, "&File", -1, &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(prefixed.right, c.extent("File").cx);
    EXPECT_EQ(plain.right, c.extent("&File").cx);
}

TEST_F(TextOutput, DrawTextAlignsInItsRectangle)
{
    struct Case {
        UINT format;
        double expectedCentreX, expectedCentreY;  // as fractions of the rectangle
    };
    const Case cases[] = {
        {DT_CENTER | DT_SINGLELINE | DT_VCENTER, 0.5, 0.5},
        {DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, 1.0, 1.0},
        {DT_LEFT | DT_TOP, 0.0, 0.0},
    };
    for (const Case& k : cases) {
        TextCanvas c;
        RECT r{20, 10, 220, 110};
        DrawText(c, "HIH", 3, &r, k.format);
        RECT ink = c.inkBox();
        SIZE size = c.extent("HIH");
        double cx = (ink.left + ink.right) / 2.0;
        // The free width, rectangle less text, is shared out by the fraction. In this 200-pixel
        // rectangle a text 50 wide would have its centre at 20 + 25 + 150 * 0.5 = 120 when
        // centred, and at 195 when right-aligned.
        double expectedX = r.left + size.cx / 2.0 + (r.right - r.left - size.cx) * k.expectedCentreX;
        EXPECT_NEAR(cx, expectedX, 3) << k.format;
        if (k.expectedCentreY == 0.0)
            EXPECT_NEAR(ink.top, r.top + c.metrics().tmInternalLeading, 4) << k.format;
        else if (k.expectedCentreY == 1.0)
            EXPECT_NEAR(ink.bottom, r.bottom - c.metrics().tmDescent, 2) << k.format;
        else
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 60, 5) << k.format;
    }
}

TEST_F(TextOutput, DrawTextClipsUnlessNoClip)
{
    TextCanvas c;
    RECT r{10, 10, 30, 60};
    DrawText(c, "WWWWWW", -1, &r, DT_SINGLELINE);
    EXPECT_LE(c.inkBox().right, 30);
    c.clear();
    DrawText(c, "WWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(c.inkBox().right, 60);
}

TEST_F(TextOutput, ExtTextOutFillsAndClipsToItsRectangle)
{
    TextCanvas c;
    const COLORREF yellow = RGB(255, 255, 0);
    SetBkColor(c, yellow);
    RECT r{10, 10, 40, 50};
    // ETO_OPAQUE fills the rectangle even though the canvas is in TRANSPARENT mode. The right and
    // bottom edges are exclusive: (39, 49) is filled and (40, 49) is not.
    ExtTextOut(c, 10, 10, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr);
    EXPECT_EQ(c.at(39, 49), yellow);
    EXPECT_EQ(c.at(40, 49), kWhite);
    EXPECT_LE(c.inkBox().right, 40);

    c.clear();
    SetBkMode(c, TRANSPARENT);
    // The letters start at x = 10, 40 and 70, so the ink spans over 60 pixels, far more than three
    // narrow letters take by themselves.
    const INT dx[] = {30, 30, 30};
    ExtTextOut(c, 10, 60, 0, nullptr, "iii", 3, dx);
    RECT ink = c.inkBox();
    EXPECT_GT(ink.right - ink.left, 60) << "advances come from dx";
}

// What a font asks for beyond its face shows in the drawn text: bold adds
// ink, underline and strike-out draw their lines across the run, italic
// leans, a half width halves the run.
TEST_F(TextOutput, BoldItalicLinesAndWidthShowInTheDrawnText)
{
    struct Drawn {
        RECT box;
        // A sum of darkness, not a count of pixels: a black pixel adds 255 and a mid-grey one
        // about half that, so smoothed edges count in part.
        int black;
        std::string underRow, strikeRow;
    };
    auto draw = [](LOGFONT lf) {
        CanvasDC c(400, 80);
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(c, font);
        SetBkMode(c, TRANSPARENT);
        SetTextAlign(c, TA_BASELINE);
        TextOut(c, 10, 50, "Mlijeko", 7);
        TEXTMETRIC tm;
        GetTextMetrics(c, &tm);
        SelectObject(c, old);
        DeleteObject(font);
        Drawn d{c.inkBox(), 0, {}, {}};
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const COLORREF px = c.at(x, y);
                d.black += 255 - (GetRValue(px) + GetGValue(px) + GetBValue(px)) / 3;
            }
        // A dark row across the run below the base line, and one through the
        // small letters' middle, where the letters "ije" leave gaps.
        const auto darkAcross = [&c](int y, int from, int to) {
            // A pixel is dark enough up to a green of 160, and one lighter pixel rejects the row,
            // so letters with gaps between them do not pass for a line.
            for (int x = from; x < to; ++x)
                if (GetGValue(c.at(x, y)) > 160) return false;
            return true;
        };
        // Looks from just under the base line at 50 down through the descent, where the tail of
        // the j alone cannot make a full dark row.
        for (int y = 51; y < 50 + tm.tmDescent && d.underRow.empty(); ++y)
            if (darkAcross(y, 12, 100)) d.underRow = "below the base line";
        // Starts 4 rows above the base line, past the feet of the letters, and climbs two thirds
        // of the ascent: an ascent of 29 gives rows 46 to 32.
        for (int y = 50 - 4; y > 50 - tm.tmAscent * 2 / 3 && d.strikeRow.empty(); --y)
            if (darkAcross(y, 12, 100)) d.strikeRow = "through the letters";
        return d;
    };
    LOGFONT plainFont = MakeLogFont("Arial", -32);
    const Drawn plain = draw(plainFont);
    LOGFONT lf = plainFont;
    lf.lfWeight = FW_BOLD;
    EXPECT_GT(draw(lf).black, plain.black * 6 / 5) << "bold";
    lf = plainFont;
    lf.lfUnderline = 1;
    EXPECT_TRUE(plain.underRow.empty());
    EXPECT_FALSE(draw(lf).underRow.empty()) << "underline";
    lf = plainFont;
    lf.lfStrikeOut = 1;
    EXPECT_FALSE(draw(lf).strikeRow.empty()) << "strike-out";
    lf = plainFont;
    lf.lfItalic = 1;
    const Drawn italic = draw(lf);
    EXPECT_NE(italic.box.right - italic.box.left, plain.box.right - plain.box.left) << "italic";
    lf = plainFont;
    lf.lfWidth = 7;
    const Drawn narrow = draw(lf);
    EXPECT_LT(narrow.box.right - narrow.box.left, (plain.box.right - plain.box.left) * 3 / 4) << "half width";
}


class FontWidths : public GdiTest {};

TEST_F(FontWidths, WidthNarrowsOrWidensTheCharacters)
{
    CanvasDC c(10, 10);
    LOGFONT lf = MakeLogFont("Arial", -30);
    HFONT natural = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(c, natural);
    TEXTMETRIC tm;
    GetTextMetrics(c, &tm);
    SIZE wide;
    GetTextExtentPoint32(c, "Biorhythm", 9, &wide);
    // Integer division rounds down: an average of 13 gives 6, a ratio of 0.46, which the 0.08
    // allowed below takes in.
    lf.lfWidth = tm.tmAveCharWidth / 2;
    HFONT narrow = CreateFontIndirect(&lf);
    SelectObject(c, narrow);
    SIZE slim;
    GetTextExtentPoint32(c, "Biorhythm", 9, &slim);
    TEXTMETRIC tm2;
    GetTextMetrics(c, &tm2);
    EXPECT_NEAR(tm2.tmAveCharWidth, lf.lfWidth, 1);
    EXPECT_NEAR(double(slim.cx) / wide.cx, 0.5, 0.08);
    EXPECT_EQ(tm2.tmHeight, tm.tmHeight) << "the height stays";
    // The old font goes back first, so that neither new font is selected when it is deleted.
    SelectObject(c, old);
    DeleteObject(natural);
    DeleteObject(narrow);
}

}  // namespace
