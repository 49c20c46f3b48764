// The start-up, picker, kind chooser, QuickStart and About pictures, drawn with the drawing layer into packed DIBs.
#include "pagora/app/StartPictures.h"

#include "pagora/app/AppIds.h"
#include "pagora/dialogs/BrowserPictures.h"
#include "platform/win/Resources.h"

#include <cstring>

namespace {

// The splash picture is reduced to a colour table built from these constants, so a new colour used
// there needs an entry in that table too, or it snaps to the nearest one.
constexpr COLORREF kDeep = RGB(22, 54, 96), kSky = RGB(92, 150, 200), kPaper = RGB(255, 255, 255),
                   kInk = RGB(30, 40, 52), kGrey = RGB(150, 158, 168), kAccent = RGB(232, 128, 40),
                   kFace = RGB(236, 240, 246), kEdgeLight = RGB(255, 255, 255), kEdgeDark = RGB(96, 108, 124);

// Moves each channel t/of of the way from `a` to `b` in whole numbers, truncating; an `of` of 0
// counts as 1. The pressed face Mix(kFace, kSky, 1, 4) has red 236 + (92 - 236) / 4 = 200, green
// 218 and blue 235.
COLORREF Mix(COLORREF a, COLORREF b, int t, int of)
{
    auto one = [&](int x, int y) { return BYTE(x + (y - x) * t / (of ? of : 1)); };
    return RGB(one(GetRValue(a), GetRValue(b)), one(GetGValue(a), GetGValue(b)), one(GetBValue(a), GetBValue(b)));
}

// Like FillRect, this leaves out the right and bottom edges, so neighbouring fills can share a
// coordinate without overlapping.
void Fill(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    HBRUSH brush = CreateSolidBrush(c);
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Top to bottom from `top` to `bottom` colour.
void Gradient(HDC dc, int width, int height, COLORREF top, COLORREF bottom)
{
    // Each band is two rows high, which halves the fills. An odd height makes the last band run
    // one row over, where the bitmap clips it. The bottom colour is approached but not quite
    // reached: at height 260 the last band starts at 258.
    for (int y = 0; y < height; y += 2) Fill(dc, 0, y, width, y + 2, Mix(top, bottom, y, height));
}

// The rectangle is a copy because DrawText takes it by a writable pointer.
void Text(HDC dc, const char* text, RECT r, int height, int weight, COLORREF colour, UINT format, bool serif = false)
{
    // A negative height asks for the character height without internal leading; a positive one
    // would mean the cell height and give smaller letters.
    HFONT font = CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, serif ? "Times New Roman" : "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawText(dc, text, -1, &r, format);
    SelectObject(dc, old);
    DeleteObject(font);
}

// A page seen from afar: a white sheet with a shadow, a dark masthead and grey columns of text lines.
void Page(HDC dc, int l, int t, int w, int h, int columns, bool masthead)
{
    // The shadow goes first, three pixels right and down, and the sheet then covers all but its
    // right and bottom strips. A caller must therefore leave three extra pixels beyond w and h.
    Fill(dc, l + 3, t + 3, l + w + 3, t + h + 3, RGB(20, 30, 44));
    Fill(dc, l, t, l + w, t + h, kPaper);
    // Everything inside scales from this margin. A sheet 30 wide with three columns has margin 4,
    // gutter 3 and columns (30 - 8 - 6) / 3 = 5 wide, starting 4, 12 and 20 pixels from the left.
    const int margin = w / 10 + 1;
    int top = t + margin;
    if (masthead) {
        Fill(dc, l + margin, top, l + w - margin, top + h / 9, kDeep);
        // The text starts half a margin below the masthead: on a sheet 40 high with margin 4, the
        // band covers rows 4 to 8 and the first line is at 10.
        top += h / 9 + margin / 2;
    }
    const int gutter = margin / 2 + 1;
    const int colWidth = (w - 2 * margin - (columns - 1) * gutter) / columns;
    for (int c = 0; c < columns; ++c) {
        const int x = l + margin + c * (colWidth + gutter);
        // Lines are two pixels high, five apart, and stop before the bottom margin. Since y / 5
        // grows by one per line, every fourth line is a third shorter, like a paragraph's end;
        // adding the column number staggers those ends between columns.
        for (int y = top; y + 2 < t + h - margin; y += 5)
            Fill(dc, x, y, x + colWidth - ((y / 5 + c) % 4 == 3 ? colWidth / 3 : 0), y + 2, kGrey);
    }
}

// A raised face with a label: up, 'D' sunk and the label a pixel down, 'F' an accent frame inside.
void ButtonFace(HDC dc, int w, int h, const std::string& label, char state, const std::function<void(HDC, int)>& glyph)
{
    const bool down = state == 'D';
    Fill(dc, 0, 0, w, h, down ? Mix(kFace, kSky, 1, 4) : kFace);
    // Light on the top and left with dark on the bottom and right looks raised; the pressed state
    // swaps them to look sunk. The last two fills add a softer inner edge within the outer one.
    Fill(dc, 0, 0, w, 1, down ? kEdgeDark : kEdgeLight);
    Fill(dc, 0, 0, 1, h, down ? kEdgeDark : kEdgeLight);
    Fill(dc, 0, h - 1, w, h, down ? kEdgeLight : kEdgeDark);
    Fill(dc, w - 1, 0, w, h, down ? kEdgeLight : kEdgeDark);
    Fill(dc, 1, h - 2, w - 1, h - 1, down ? kFace : Mix(kFace, kEdgeDark, 1, 2));
    Fill(dc, w - 2, 1, w - 1, h - 1, down ? kFace : Mix(kFace, kEdgeDark, 1, 2));
    if (state == 'F') {
        HPEN pen = CreatePen(PS_SOLID, 2, kAccent);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // Rectangle fills its inside with the current brush, so a null brush is needed to keep the
        // face visible within the frame.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 3, 3, w - 3, h - 3);
        SelectObject(dc, oldBrush);
        // The old pen goes back first, because a pen still selected into a DC must not be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    const int shift = down ? 1 : 0;
    int textTop = 0;
    // An empty function counts as false, and the label is then centred on the whole button. With a
    // glyph it is centred in the lower part: on a tile 84 high, from 84 * 2 / 3 - 4 = 52 down.
    if (glyph) {
        glyph(dc, shift);
        textTop = h * 2 / 3 - 4;
    }
    Text(dc,
         label.c_str(),
         RECT{shift, textTop + shift, w + shift, h + shift},
         glyph ? 13 : 12,
         700,
         kInk,
         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Pixel sizes of the buttons the pictures are made for (the dialogs' units at the dialog font).
constexpr int kTileW = 96, kTileH = 84, kWideW = 96, kWideH = 26;
constexpr int kChoiceW = 252, kChoiceH = 32, kSmallW = 120, kSmallH = 26;

// The picker's and chooser's glyphs, drawn above the label of a tile.
void KindGlyph(HDC dc, int kind, int s)
{
    // The shift moves the glyph with the label when the tile is pressed. Most sheets are 40 high
    // and start at row 8, so with their shadow they end at row 51, just above the label's area at
    // 52.
    const int l = 30 + s, t = 8 + s;
    switch (kind) {
        case 0: Page(dc, l + 4, t, 30, 40, 3, true); break;  // newsletter
        case 1:
            // Three narrow sheets stand 17 pixels apart and are 16 wide, so each one covers most
            // of the shadow of the sheet before it.
            for (int i = 0; i < 3; ++i) Page(dc, l - 8 + i * 17, t + 6, 16, 30, 1, i == 0);
            break;  // tri-fold
        case 2:
            Page(dc, l + 6, t, 28, 40, 1, false);
            Fill(dc, l + 10, t + 4, l + 26, t + 8, kAccent);
            break;
        case 3:
            Page(dc, l - 4, t + 2, 24, 36, 1, false);
            Page(dc, l + 20, t + 2, 24, 36, 1, false);
            break;
        case 4:
            Page(dc, l + 6, t, 28, 40, 1, false);
            Fill(dc, l + 9, t + 3, l + 20, t + 7, kDeep);
            break;
        case 5: {
            Page(dc, l + 4, t, 30, 40, 1, false);
            HBRUSH brush = CreateSolidBrush(kAccent);
            // The ellipse is filled with the selected brush, which is swapped out again before it
            // is deleted.
            HGDIOBJ old = SelectObject(dc, brush);
            Ellipse(dc, l + 10, t + 10, l + 28, t + 28);
            SelectObject(dc, old);
            DeleteObject(brush);
            break;
        }
        case 6:
            Page(dc, l + 4, t, 30, 40, 2, false);
            // Six ticks, at offsets 4 to 34 in steps of 6, stand in the three rows above the
            // sheet.
            for (int x = l + 4; x <= l + 34; x += 6) Fill(dc, x, t - 3, x + 1, t, kAccent);
            break;
        case 7: {  // open: a folder
            Fill(dc, l + 2, t + 8, l + 16, t + 12, RGB(214, 170, 60));
            // The order builds the depth: the folder's back, then the sheet, then the front, which
            // hides the sheet's lower part.
            Fill(dc, l + 2, t + 12, l + 40, t + 40, RGB(236, 196, 90));
            Page(dc, l + 8, t + 4, 24, 30, 1, false);
            Fill(dc, l + 2, t + 20, l + 40, t + 40, RGB(236, 196, 90));
            break;
        }
        default: {  // exit: a door
            Fill(dc, l + 8, t, l + 32, t + 40, RGB(120, 80, 50));
            Fill(dc, l + 11, t + 3, l + 29, t + 40, RGB(160, 110, 70));
            Fill(dc, l + 24, t + 20, l + 27, t + 23, RGB(240, 210, 90));
            break;
        }
    }
}

// `glyph` is the kind handed to KindGlyph. Tiles with a glyph ignore width and height and use the
// fixed tile size; these two matter only for the plain buttons.
struct Tile {
    const char* stem;
    const char* label;
    int glyph;  // -1 none: a plain button of width x height
    int width = kWideW, height = kWideH;
};
// Each stem becomes three resource names by adding a state letter, such as NEWSLETTERSU,
// NEWSLETTERSD and NEWSLETTERSF, so a change here changes the names under which the pictures are
// found.
constexpr Tile kTiles[] = {
    {"NEWSLETTERS", "Newsletters", 0},
    {"BROCHURES", "Brochures", 1},
    {"REPORTS", "Reports", 2},
    {"BOOKLETS", "Booklets", 3},
    {"LETTERS", "Letters", 4},
    {"FLYERS", "Flyers", 5},
    {"CUSTOM", "Custom", 6},
    {"OPEN", "Open", 7},
    {"EXIT", "Exit", 8},
    {"&HELP", "Help", -1},
    {"&CUSTOMIZE QS", "Customize a QuickStart Layout", -1, kChoiceW, kChoiceH},
    {"&SCRATCH", "Start from Scratch", -1, kChoiceW, kChoiceH},
    {"SPHELP", "Help", -1, kSmallW, kSmallH},
    {"SPCANCEL", "Cancel", -1, kSmallW, kSmallH},
};

std::vector<std::uint8_t> TilePicture(const Tile& tile, char state)
{
    const bool wide = tile.glyph < 0;
    const int w = wide ? tile.width : kTileW, h = wide ? tile.height : kTileH;
    return DrawnDib(w, h, [&](HDC dc) {
        std::function<void(HDC, int)> glyph;
        // Capturing by reference is enough because DrawnDib calls the drawing function before it
        // returns and does not keep it.
        if (!wide) glyph = [&](HDC d, int s) { KindGlyph(d, tile.glyph, s); };
        ButtonFace(dc, w, h, tile.label, state, glyph);
    });
}

// A background of the deep-to-sky gradient with a title at the top; `extra` draws over it.
std::vector<std::uint8_t> Backdrop(int w, int h, const char* title, const char* subtitle,
                                   const std::function<void(HDC)>& extra = nullptr)
{
    return DrawnDib(w, h, [=](HDC dc) {
        Gradient(dc, w, h, kDeep, kSky);
        // The extra drawing comes between the gradient and the titles, so it covers the first and
        // never the second.
        if (extra) extra(dc);
        Text(dc, title, RECT{16, 8, w - 16, 40}, 22, 700, kPaper, DT_LEFT | DT_SINGLELINE | DT_VCENTER, true);
        if (subtitle)
            Text(dc, subtitle, RECT{16, 38, w - 16, 58}, 13, 400, RGB(220, 232, 244), DT_LEFT | DT_SINGLELINE);
    });
}

// The picture is drawn in 24 bits and then reduced to 8, because ReadSplashLayout accepts only
// 8-bit DIBs with a colour table.
std::vector<std::uint8_t> SplashPicture()
{
    constexpr int w = 420, h = 260;
    const std::vector<std::uint8_t> drawn = DrawnDib(w, h, [](HDC dc) {
        Gradient(dc, w, h, kDeep, kSky);
        Page(dc, 292, 58, 90, 120, 3, true);
        // The second sheet overlaps the first and is drawn later, so it lies in front.
        Page(dc, 266, 86, 90, 120, 2, false);
        Fill(dc, 24, 150, 230, 153, kAccent);
        Text(dc, "The Quirell", RECT{24, 48, 260, 80}, 24, 400, kPaper, DT_LEFT | DT_SINGLELINE, true);
        Text(dc, "Nesbrik", RECT{24, 80, 260, 140}, 48, 700, kPaper, DT_LEFT | DT_SINGLELINE, true);
        Text(dc,
             "Newsletters, brochures, reports, booklets, letters and flyers",
             RECT{24, 162, 250, 200},
             12,
             400,
             RGB(226, 236, 246),
             DT_LEFT | DT_WORDBREAK);
        Text(dc, "Loading, please wait...", RECT{24, 222, 300, 242}, 12, 700, kPaper, DT_LEFT | DT_SINGLELINE);
        Text(dc,
             (std::string("Version ") + kPagoraVersion).c_str(),
             RECT{300, 222, 400, 242},
             11,
             400,
             RGB(226, 236, 246),
             DT_RIGHT | DT_SINGLELINE);
    });
    // The table: the gradient's steps, the paper, ink and greys between, the accent.
    std::vector<COLORREF> table;
    // Dividing by 23 makes the 24 steps include both end colours; the next loop does the same with
    // its 12 steps and 11.
    for (int i = 0; i < 24; ++i) table.push_back(Mix(kDeep, kSky, i, 23));
    for (int i = 0; i < 12; ++i) table.push_back(Mix(kInk, kPaper, i, 11));
    // These steps run from 1 to 6 of 7 and leave out both ends, which the loops above have already
    // added.
    for (int i = 0; i < 6; ++i) table.push_back(Mix(kSky, kPaper, i + 1, 7));
    table.push_back(kAccent);
    table.push_back(kGrey);
    // This is the shadow colour of Page. It brings the table to 24 + 12 + 6 + 3 = 45 colours, well
    // within the 256 that a byte can index.
    table.push_back(RGB(20, 30, 44));
    return PalettedDib(drawn, table);
}

std::vector<std::uint8_t> AboutButton(const char* label, char state)
{
    return DrawnDib(90, 26, [=](HDC dc) { ButtonFace(dc, 90, 26, label, state, nullptr); });
}

}  // namespace

// Draws into an off-screen bitmap and returns a packed DIB: a 40-byte header followed directly by
// 24-bit rows, with no colour table. PalettedDib relies on exactly this layout.
std::vector<std::uint8_t> DrawnDib(int width, int height, const std::function<void(HDC)>& draw)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is made to match the screen, not the memory DC: a new memory DC holds a
    // monochrome bitmap, and one compatible with it would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    // The bitmap is selected only while drawing. GetDIBits requires that it is not selected into a
    // DC, so the old one goes back before the pixels are read.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    Fill(dc, 0, 0, width, height, kPaper);
    draw(dc);
    ::SelectObject(dc, old);
    // Rows are padded to a multiple of four bytes: 90 pixels take 270 bytes, padded to 272, so a
    // 90 by 26 button needs 40 + 272 * 26 = 7112 bytes.
    const int rowBytes = int(DibRowBytes(width, 24));
    std::vector<std::uint8_t> bytes(40 + std::size_t(rowBytes) * std::size_t(height), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    // A positive height asks for the rows bottom-up.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(dc, bitmap, 0, UINT(height), bytes.data() + 40, &info, DIB_RGB_COLORS);
    info.bmiHeader.biSizeImage = DWORD(rowBytes * height);
    // The header is copied after GetDIBits, once the image size is filled in.
    std::memcpy(bytes.data(), &info.bmiHeader, 40);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return bytes;
}

// Expects a DIB as DrawnDib makes it, with a positive height, and a table of 1 to 256 colours,
// since each pixel becomes a one-byte index. The result is the header, the table in four-byte
// entries, then the 8-bit rows.
std::vector<std::uint8_t> PalettedDib(const std::vector<std::uint8_t>& packed24, const std::vector<COLORREF>& table)
{
    BITMAPINFOHEADER h;
    std::memcpy(&h, packed24.data(), 40);
    const int width = h.biWidth, height = h.biHeight;
    const int inRow = int(DibRowBytes(width, 24)), outRow = int(DibRowBytes(width, 8));
    const std::size_t tableBytes = table.size() * 4;
    // Zero filling also sets the reserved byte of each table entry and the padding at the row
    // ends, which the loops below do not write.
    std::vector<std::uint8_t> out(40 + tableBytes + std::size_t(outRow) * std::size_t(height), 0);
    h.biBitCount = 8;
    // ReadSplashLayout finds the rows by this count. Left at 0 it would mean 256 entries, and the
    // rows would be sought too far on.
    h.biClrUsed = DWORD(table.size());
    h.biClrImportant = 0;
    h.biSizeImage = DWORD(outRow * height);
    std::memcpy(out.data(), &h, 40);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // DIB table entries are stored blue, green, red, the reverse of a COLORREF's byte order.
        out[40 + 4 * i] = GetBValue(table[i]);
        out[40 + 4 * i + 1] = GetGValue(table[i]);
        out[40 + 4 * i + 2] = GetRValue(table[i]);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Input and output rows have different padded lengths, so each needs its own stride.
            // Rows keep their order, so the result is bottom-up like the input.
            const std::uint8_t* p = packed24.data() + 40 + std::size_t(y * inRow + x * 3);
            // The starting distance only has to exceed the largest possible one, 3 * 255 * 255 =
            // 195075.
            int best = 0, bestDistance = 1 << 30;
            for (std::size_t i = 0; i < table.size(); ++i) {
                const int db = p[0] - GetBValue(table[i]), dg = p[1] - GetGValue(table[i]),
                          dr = p[2] - GetRValue(table[i]);
                const int d = db * db + dg * dg + dr * dr;
                // The strict comparison lets the earlier entry win a tie. The whole table is
                // searched for every pixel: the splash takes 420 * 260 * 45, about 4.9 million
                // comparisons.
                if (d < bestDistance) bestDistance = d, best = int(i);
            }
            out[40 + tableBytes + std::size_t(y * outRow + x)] = std::uint8_t(best);
        }
    return out;
}

// Registers functions that draw the pictures, not finished bytes, under numeric ids or names. The
// lambdas capture what they need by value, because they outlive this call.
void RegisterStartPictures()
{
    RegisterResourceData(int(IDB_SPLASH), RT_BITMAP, SplashPicture);
    RegisterResourceData(int(IDB_ABOUT_BACK), RT_BITMAP, [] {
        // The subtitle points into a temporary string that lives until Backdrop returns, which is
        // long enough because the drawing is finished by then.
        return Backdrop(330,
                        195,
                        "The Quirell Nesbrik",
                        (std::string("Version ") + kPagoraVersion + "  \xC2\xB7  Tamsel Software").c_str(),
                        [](HDC dc) {
                            Page(dc, 244, 58, 48, 62, 3, true);
                            Page(dc, 224, 72, 48, 62, 2, false);
                            const char* const lines[] = {
                                "Page layout for newsletters,", "brochures, reports, booklets,", "letters and flyers."};
                            // Lines follow at a pitch of 17 pixels, the first at 74 and the last
                            // ending at 125. Their right edge at 206 stays clear of the sheets,
                            // which begin at 224.
                            for (int n = 0; n < 3; ++n)
                                Text(dc,
                                     lines[n],
                                     RECT{16, 74 + 17 * n, 206, 91 + 17 * n},
                                     12,
                                     400,
                                     RGB(226, 236, 246),
                                     DT_LEFT | DT_SINGLELINE);
                        });
    });
    // The credits' lines are dark text on a light panel.
    RegisterResourceData(int(IDB_CREDITS_BACK), RT_BITMAP, [] {
        return Backdrop(360, 146, "Credits", nullptr, [](HDC dc) { Fill(dc, 10, 44, 350, 100, RGB(236, 242, 248)); });
    });
    RegisterResourceData(int(IDB_PICKER_BACK), RT_BITMAP, [] {
        return Backdrop(480, 330, "Start a Project", "Choose what you want to make, open a document or leave.");
    });
    RegisterResourceData(int(IDB_CHOOSER_BACK), RT_BITMAP, [] {
        return Backdrop(300, 194, "How do you want to start?", "A ready-made layout, or a blank page.");
    });
    RegisterResourceData(int(IDB_QUICKSTART_SIDE), RT_BITMAP, [] {
        // This narrow strip has no title, so it draws the gradient itself instead of using
        // Backdrop.
        return DrawnDib(66, 160, [](HDC dc) {
            Gradient(dc, 66, 160, kDeep, kSky);
            Page(dc, 12, 30, 40, 54, 3, true);
            Page(dc, 16, 94, 40, 30, 2, false);
        });
    });
    // These letters are the states ButtonFace knows: 'D' and 'F' are tested there, and 'U' gets
    // the plain raised face.
    const char states[] = {'U', 'D', 'F'};
    for (const Tile& tile : kTiles)
        for (char state : states)
            RegisterResourceData(
                std::string(tile.stem) + state, RT_BITMAP, [tile, state] { return TilePicture(tile, state); });
    // These buttons have a numeric id for each state, so each picture is registered on its own
    // instead of by stem and letter.
    RegisterResourceData(int(IDB_ABOUT_OK_UP), RT_BITMAP, [] { return AboutButton("OK", 'U'); });
    RegisterResourceData(int(IDB_ABOUT_OK_DOWN), RT_BITMAP, [] { return AboutButton("OK", 'D'); });
    RegisterResourceData(int(IDB_ABOUT_OK_FOCUS), RT_BITMAP, [] { return AboutButton("OK", 'F'); });
    RegisterResourceData(int(IDB_CREDITS_UP), RT_BITMAP, [] { return AboutButton("Credits", 'U'); });
    RegisterResourceData(int(IDB_CREDITS_DOWN), RT_BITMAP, [] { return AboutButton("Credits", 'D'); });
    RegisterResourceData(int(IDB_CREDITS_FOCUS), RT_BITMAP, [] { return AboutButton("Credits", 'F'); });
    // The arrow comes from BrowserArrowPicture and has a fourth state, 'X', which the tiles above
    // do not have.
    for (char state : {'U', 'D', 'F', 'X'})
        RegisterResourceData(
            std::string("&NEXTL") + state, RT_BITMAP, [state] { return BrowserArrowPicture(true, state); });
}
