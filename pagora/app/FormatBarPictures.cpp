// The format bar's button pictures, drawn by the program: B, I and U, the
// Tabs and Change Style Set signs, four justifications and three line
// spacings as lines of text, each on the bar buttons' grey face.
#include "pagora/app/FormatBar.h"

#include "pagora/app/ToolsBar.h"
#include "platform/win/Resources.h"

#include <array>
#include <string>

namespace {

// Draws the bar's pictures from 16 x 16 character grids and registers them as bitmap resources.
// RegisterFormatBarPictures first goes through this table of fixed glyphs, then has LinesGlyph
// compute seven more for the justifications and line spacings. Both kinds go to RegisterPictures,
// which registers one resource for each button state under the glyph's stem plus a state letter.
// The bitmap itself comes from a callback that holds its own copy of the glyph. That copy refers
// to the row text without owning it, so the rows have to outlive the registration.
constexpr CBButtonGlyph kLetters[] = {
    {"TYPBOLD",
     {"................",
      "................",
      "...#########....",
      "....###...###...",
      "....###...###...",
      "....###...###...",
      "....########....",
      "....###...###...",
      "....###....###..",
      "....###....###..",
      "....###....###..",
      "....###...###...",
      "...#########....",
      "................",
      "................",
      "................"}},
    {"TYPITAL",
     {"................",
      "................",
      ".......#####....",
      "........##......",
      "........##......",
      ".......##.......",
      ".......##.......",
      "......##........",
      "......##........",
      ".....##.........",
      ".....##.........",
      "....##..........",
      "...#####........",
      "................",
      "................",
      "................"}},
    {"TYPUNDL",
     {"................",
      "................",
      "...####..####...",
      "....##....##....",
      "....##....##....",
      "....##....##....",
      "....##....##....",
      "....##....##....",
      "....##....##....",
      ".....##..##.....",
      "......####......",
      "................",
      "...##########...",
      "................",
      "................",
      "................"}},
    {"TAB",
     {"................",
      "................",
      "................",
      "...#............",
      "...#............",
      "...#.......#....",
      "...#.......##...",
      "...###########..",
      "...#.......##...",
      "...#.......#....",
      "...#............",
      "...#............",
      "................",
      "..############..",
      "................",
      "................"}},
    {"CNGSTYS",
     {"................",
      ".##########.....",
      ".#wwwwwwww#.....",
      ".#w######w#.....",
      ".#wwwwwwww#.....",
      ".#w##w###w#.....",
      ".#wwwwwwww#..#..",
      ".#w###w##w#..##.",
      ".#wwwwwwww####b#",
      ".#w#####ww#bbbbb",
      ".#wwwwwwww####b#",
      ".#w###w##w#..##.",
      ".#wwwwwwww#..#..",
      ".##########.....",
      "................",
      "................"}},
};

// Five lines of text set left, centred, right or full; or lines at single,
// one and a half and double spacing.
std::array<std::string, 16> LinesGlyph(int justification, int spacing)
{
    // A negative spacing asks for a justification picture; with zero or more, the justification is
    // ignored and full-width lines are drawn at that spacing.
    std::array<std::string, 16> rows;
    rows.fill(std::string(16, '.'));
    const int lengths[] = {12, 8, 11, 7, 10};
    if (spacing < 0) {
        // The five lines fall on rows 2, 5, 8, 11 and 14, which keeps the last one inside the 16
        // rows.
        for (int i = 0; i < 5; ++i) {
            const int length = justification == 3 ? 12 : lengths[i];
            const int left = justification == 0 || justification == 3 ? 2
                             : justification == 1                     ? 2 + (12 - length) / 2
                                                                      : 14 - length;
            for (int x = left; x < left + length; ++x) rows[size_t(2 + i * 3)][size_t(x)] = '#';
        }
        return rows;
    }
    // Single spacing fills rows 2, 5, 8, 11 and 14, one and a half fills 2, 6, 10 and 14, and
    // double fills 2, 8 and 14.
    const int step = spacing == 0 ? 3 : spacing == 1 ? 4 : 6;
    for (int y = 2; y < 15; y += step)
        for (int x = 2; x < 14; ++x) rows[size_t(y)][size_t(x)] = '#';
    return rows;
}

void RegisterPictures(const CBButtonGlyph& glyph, int width, int height)
{
    // The state letter ends the resource name, as in TYPBOLDU. The callback captures by value, so
    // it depends neither on the loop variable nor on the caller's glyph still being there.
    for (char state : {'U', 'D', 'F', 'X'})
        RegisterResourceData(std::string(glyph.stem) + state, RT_BITMAP, [glyph, state, width, height] {
            return ButtonPicture(glyph, state, width, height);
        });
}

}  // namespace

// Two pixels a dialog unit: the buttons are 13 x 12 units, Change Style Set 21 x 13.
void RegisterFormatBarPictures()
{
    for (const CBButtonGlyph& glyph : kLetters) {
        const bool wide = std::string(glyph.stem) == "CNGSTYS";
        RegisterPictures(glyph, wide ? 42 : 26, wide ? 26 : 24);
    }
    static const char* const kLineStems[] = {
        "JUSTLFT", "JUSTCTR", "JUSTRHT", "JUSTFUL", "LINSPC1", "LINSPC2", "LINSPC3"};
    // Static because the glyphs point into these strings through c_str(). With a local array the
    // registered callbacks would be left with dangling row pointers.
    static std::array<std::array<std::string, 16>, 7> rows;
    for (int i = 0; i < 7; ++i) {
        // Indexes 0 to 3 are the justifications; 4 to 6 become spacings 0 to 2. The order must
        // match kLineStems.
        rows[size_t(i)] = i < 4 ? LinesGlyph(i, -1) : LinesGlyph(0, i - 4);
        CBButtonGlyph glyph{kLineStems[i], {}};
        for (size_t r = 0; r < 16; ++r) glyph.rows[r] = rows[size_t(i)][r].c_str();
        RegisterPictures(glyph, 26, 24);
    }
}
