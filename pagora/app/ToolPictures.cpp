// The tools palette's button pictures, drawn by the program: a grey button
// face (raised up, sunken down, with a dotted focus mark, or its glyph in
// grey when disabled) and a 16 x 16 glyph a stem. The colour buttons carry a
// plain white square, framed, around three fifths of their width and height,
// where the swatch colour goes.
#include "pagora/app/ToolsBar.h"

#include "pagora/layout/StylePictures.h"
#include "platform/win/Resources.h"

#include <string>

namespace {

// Computes the palette's button bitmaps pixel by pixel from character grids, with no image files.
// RegisterToolPictures walks the glyph table and registers four pictures a stem, each as a
// function that calls ButtonPicture when its data is wanted. ButtonPicture settles a pixel by a
// chain of tests, from the button's edge inward to the glyph, and the first that matches gives the
// colour. The state letters U, D, F and X both pick the look and end the resource name, so they
// must agree with the names the tools bar loads.
constexpr COLORREF kFace = RGB(192, 192, 192), kLight = RGB(255, 255, 255), kShadow = RGB(128, 128, 128),
                   kDark = RGB(0, 0, 0), kDown = RGB(224, 224, 224), kBlue = RGB(0, 0, 128);

// '#' ink, 'w' white, 'g' grey, 'b' blue; anything else the face.
constexpr CBButtonGlyph kGlyphs[] = {
    {"POINTER",
     {"....#...........",
      "....##..........",
      "....#w#.........",
      "....#ww#........",
      "....#www#.......",
      "....#wwww#......",
      "....#wwwww#.....",
      "....#wwwwww#....",
      "....#wwwwwww#...",
      "....#wwwww#####.",
      "....#ww#ww#.....",
      "....#w#.#ww#....",
      "....##..#ww#....",
      "....#....#ww#...",
      ".........#ww#...",
      "..........##...."}},
    {"TXBXICN",
     {"................",
      "################",
      "#wwwwwwwwwwwwww#",
      "#w######wwwwwww#",
      "#www##wwwwwwwww#",
      "#www##ww######w#",
      "#www##wwwwwwwww#",
      "#www##ww######w#",
      "#wwwwwwwwwwwwww#",
      "#w############w#",
      "#wwwwwwwwwwwwww#",
      "#w############w#",
      "#wwwwwwwwwwwwww#",
      "#w#######wwwwww#",
      "#wwwwwwwwwwwwww#",
      "################"}},
    {"GRPIMP",
     {"................",
      "################",
      "#wwwwwwwwwwwwww#",
      "#wwwwwwwwwbbwww#",
      "#wwwwwwwwbbbbww#",
      "#wwwwwwwwwbbwww#",
      "#wwww#wwwwwwwww#",
      "#www###wwwwwwww#",
      "#ww#####wwww#ww#",
      "#w#######ww###w#",
      "###########/####",
      "################",
      "#gggggggggggggg#",
      "#gggggggggggggg#",
      "################",
      "................"}},
    {"TXTFLOW",
     {"#######.........",
      "#wwwww#.........",
      "#w###w#.........",
      "#wwwww#.........",
      "#w###w#..#......",
      "#wwwww#..##.....",
      "###############.",
      "........#######.",
      "...#######.##...",
      "...#.....#.#....",
      ".........#######",
      ".........#wwwww#",
      ".........#w###w#",
      ".........#wwwww#",
      ".........#w###w#",
      ".........#######"}},
    {"TXTBRAK",
     {"#######.........",
      "#wwwww#.........",
      "#w###w#.........",
      "#wwwww#.........",
      "#w###w#.........",
      "#wwwww#.#...#...",
      "#######..#.#....",
      "..........#.....",
      ".........#.#....",
      "........#...#...",
      ".........#######",
      ".........#wwwww#",
      ".........#w###w#",
      ".........#wwwww#",
      ".........#w###w#",
      ".........#######"}},
    {"FMTOOL",
     {"................",
      "................",
      "..############..",
      "..############..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..##wwwwwwww##..",
      "..############..",
      "..############..",
      "................",
      "................"}},
    {"LINTOOL",
     {"................",
      "..............##",
      ".............###",
      "............###.",
      "...........###..",
      "..........###...",
      ".........###....",
      "........###.....",
      ".......###......",
      "......###.......",
      ".....###........",
      "....###.........",
      "...###..........",
      "..###...........",
      ".###............",
      ".##............."}},
    {"TXTCLR",
     {"....##..........",
      "...####.........",
      "..##..##........",
      "..##..##........",
      ".########.......",
      ".##....##.......",
      "##......##......",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................"}},
    {"BKGCLR",
     {"gggggggg........",
      "gggggggg........",
      "gg####gg........",
      "gg####gg........",
      "gggggggg........",
      "gggggggg........",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................"}},
    {"FRMCLR",
     {"########........",
      "#......#........",
      "#.####.#........",
      "#.#..#.#........",
      "#.####.#........",
      "#......#........",
      "########........",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................"}},
    {"TNTTOOL",
     {"................",
      "................",
      "################",
      "#wwwwggggbbbb###",
      "#wwwwggggbbbb###",
      "#wwwwggggbbbb###",
      "#wwwwggggbbbb###",
      "################",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................"}},
};

// These stems get the swatch square and a glyph at the top left; the other glyphs are centred.
bool IsColourStem(const std::string& stem)
{
    return stem == "TXTCLR" || stem == "BKGCLR" || stem == "FRMCLR";
}

}  // namespace

// The order of the tests is the order of layers: edges hide the focus dots, the dots hide the
// swatch square, and the square hides the glyph. State U has no test of its own; it is what
// remains when the other letters don't apply. The glyph needs 16 rows of 16 characters, since each
// is read by index.
std::vector<std::uint8_t> ButtonPicture(const CBButtonGlyph& glyph, char state, int width, int height)
{
    const std::string stem = glyph.stem;
    const bool colour = IsColourStem(stem);
    // Pressed, the glyph and the square move one pixel right and down, while the edges stay in
    // place.
    const int shift = state == 'D' ? 1 : 0;
    // The glyph: centred, or at the top left of a colour button.
    const int gx = colour ? 5 : (width - 16) / 2, gy = colour ? 4 : (height - 16) / 2;
    // The swatch's square around three fifths of the picture.
    const int sx = width * 3 / 5, sy = height * 3 / 5, half = 6;
    // A 42 x 40 colour button has its square's centre at 25, 24. White fills x 19 to 31 and y 18
    // to 30, with the frame one pixel further out. CBColorButton::DrawItem starts its fill at the
    // same three fifths, so the two sums must change together.
    return PackedDib(width, height, [&](int x, int y) -> COLORREF {
        const bool down = state == 'D';
        // Tested before the top and left edges, so the corners at the top right and bottom left
        // belong to this side.
        if (x == width - 1 || y == height - 1) return down ? kLight : kDark;
        // Light above and dark below makes the button look raised; swapping the two makes it look
        // sunken.
        if (x == 0 || y == 0) return down ? kDark : kLight;
        if (x == width - 2 || y == height - 2) return down ? kFace : kShadow;
        // Every second pixel of four lines, three pixels in from the edges, gives the dots. At 42
        // x 40 the lines lie at x 3 and 38 and y 3 and 36, clear of the swatch square.
        if (state == 'F' && (x == 3 || y == 3 || x == width - 4 || y == height - 4) && (x + y) % 2 == 0) return kDark;
        // The bounds take in the frame, which is why they reach one pixel beyond half on each
        // side.
        if (colour && x >= sx - half - 1 + shift && x <= sx + half + 1 + shift && y >= sy - half - 1 + shift &&
            y <= sy + half + 1 + shift) {
            const bool edge = x == sx - half - 1 + shift || x == sx + half + 1 + shift || y == sy - half - 1 + shift ||
                              y == sy + half + 1 + shift;
            // The frame must differ from the white inside in all states, because the fill with the
            // swatch colour stops where white ends.
            return edge ? (state == 'X' ? kShadow : kDark) : kLight;
        }
        // Back from picture to glyph coordinates. On a plain 42 x 40 button the glyph starts at
        // 13, 12, so pixel 13, 12 reads row 0, column 0; pressed, pixel 14, 13 does.
        const int cx = x - gx - shift, cy = y - gy - shift;
        // The range test keeps the index inside the grid; pixels around it count as face.
        const char c = cx >= 0 && cx < 16 && cy >= 0 && cy < 16 ? glyph.rows[cy][cx] : '.';
        // Disabled, ink, grey and blue all turn to one grey, while white keeps its colour and the
        // shape can still be read.
        if (state == 'X' && c != '.' && c != 'w') return kShadow;
        switch (c) {
            case '#': return kDark;
            case 'w': return kLight;
            case 'g': return kShadow;
            case 'b': return kBlue;
            default: return down ? kDown : kFace;
        }
    });
}

void RegisterToolPictures()
{
    // The loop variable refers to an element of the constant table, which lives as long as the
    // program. The functions registered below may therefore keep a reference to it.
    for (const CBButtonGlyph& glyph : kGlyphs) {
        // The stem with its state letter is the resource name: POINTER gives POINTERU, POINTERD,
        // POINTERF and POINTERX.
        const std::string stem = glyph.stem;
        // Two pixels a dialog unit: 21 x 20 units, the Tint button 21 x 13.
        const int width = 42, height = stem == "TNTTOOL" ? 26 : 40;
        // State and size are captured by value, since these locals are gone when the function is
        // called later.
        for (char state : {'U', 'D', 'F', 'X'})
            RegisterResourceData(stem + state, RT_BITMAP, [&glyph, state, width, height] {
                return ButtonPicture(glyph, state, width, height);
            });
    }
}
