// Kerning pairs from the font's 'kern' table, glyph presence and the font
// families with their type bits.
#include "GdiTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks font queries against installed fonts: kerning pairs, glyph lookup and family enumeration.
// Requests for Arial are expected to be served by Liberation Sans, so the expected numbers hold
// for that font's data. The kerning test reads the pairs through Pairs and looks them up with
// Amount, while the family test gathers its results in the Collect callback.
class FontTables : public GdiTest {};

// Asks for the count with a null buffer first, then fetches that many pairs. It returns a value,
// so it uses EXPECT, as ASSERT works only in void functions.
std::vector<KERNINGPAIR> Pairs(HDC dc)
{
    const DWORD count = GetKerningPairs(dc, 0, nullptr);
    std::vector<KERNINGPAIR> pairs(count);
    EXPECT_EQ(GetKerningPairs(dc, count, pairs.data()), count);
    return pairs;
}

// Returns 0 when the pair is not listed, so a missing pair and a zero amount look the same.
int Amount(const std::vector<KERNINGPAIR>& pairs, WCHAR first, WCHAR second)
{
    for (const KERNINGPAIR& p : pairs)
        if (p.wFirst == first && p.wSecond == second) return p.iKernAmount;
    return 0;
}

TEST_F(FontTables, KerningPairsComeFromTheKernTableInLogicalUnits)
{
    CanvasDC c(10, 10);
    LOGFONT lf = MakeLogFont("Arial", -2048);  // one unit per design unit of Liberation Sans
    Selected font(c, CreateFontIndirect(&lf));
    const std::vector<KERNINGPAIR> pairs = Pairs(c);
    ASSERT_GT(pairs.size(), 100u);
    EXPECT_EQ(Amount(pairs, u'A', u'V'), -152) << "Liberation Sans: A then V";
    EXPECT_EQ(Amount(pairs, u'V', u'A'), -152);
    EXPECT_EQ(Amount(pairs, u'a', u'b'), 0);
    // a smaller font: the same pair scaled to its size
    LOGFONT small = MakeLogFont("Arial", -200);
    Selected smaller(c, CreateFontIndirect(&small));
    // 152 design units at 200 units per em of 2048 give 152 * 200 / 2048 = 14.8, rounded to 15.
    EXPECT_EQ(Amount(Pairs(c), u'A', u'V'), -15);
    // a shorter buffer takes what fits
    KERNINGPAIR two[2];
    EXPECT_EQ(GetKerningPairs(c, 2, two), 2u);
}

TEST_F(FontTables, MissingGlyphsAreMarked)
{
    CanvasDC c(10, 10);
    LOGFONT lf = MakeLogFont("Arial", -20);
    Selected font(c, CreateFontIndirect(&lf));
    const WCHAR text[] = {u'A', 0x010D, 0x2014, 0x4E00};
    WORD glyphs[4] = {};
    // Without this flag a missing character would get the font's default glyph instead of 0xFFFF.
    EXPECT_EQ(GetGlyphIndicesW(c, text, 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 4u);
    EXPECT_NE(glyphs[0], 0xFFFF);
    EXPECT_NE(glyphs[1], 0xFFFF) << "c with caron";
    EXPECT_NE(glyphs[2], 0xFFFF) << "em dash";
    EXPECT_EQ(glyphs[3], 0xFFFF) << "no ideographs in Liberation Sans";
}

// The data argument must point to a vector of exactly this type. Returning 1 keeps the enumeration
// going, and EnumFontFamilies hands back the last value returned here.
int Collect(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data)
{
    reinterpret_cast<std::vector<std::pair<std::string, DWORD>>*>(data)->emplace_back(lf->lfFaceName, type);
    return 1;
}

TEST_F(FontTables, FamiliesComeWithTheirScalableBit)
{
    CanvasDC c(10, 10);
    std::vector<std::pair<std::string, DWORD>> families;
    EXPECT_EQ(EnumFontFamilies(c, nullptr, Collect, reinterpret_cast<LPARAM>(&families)), 1);
    auto liberation =
        std::find_if(families.begin(), families.end(), [](const auto& f) { return f.first == "Liberation Sans"; });
    ASSERT_NE(liberation, families.end());
    EXPECT_TRUE(liberation->second & TRUETYPE_FONTTYPE);
    std::vector<std::pair<std::string, DWORD>> one;
    EnumFontFamilies(c, "DejaVu Sans", Collect, reinterpret_cast<LPARAM>(&one));
    // Stops the test here if the list is empty, before one[0] is read.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].first, "DejaVu Sans");
}

}  // namespace
