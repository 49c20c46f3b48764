// A font file read through FreeType, for tests that need a real font's figures independently of the
// program's own font code.
#include "pagora/CT/testing/freetype/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace ct_testing {

namespace {
// Opens the first face of a font file with FreeType and answers its figures in 1/2048 em. The
// library and face are held as void pointers, which keeps FreeType's headers out of the class's
// header; AsFace casts the face back. The queries use the face without testing it, so IsOpen must
// be true before they are called.
FT_Face AsFace(void* face)
{
    return static_cast<FT_Face>(face);
}
}  // namespace

FreeTypeFace::FreeTypeFace(const std::string& path)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) return;
    fLibrary = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) fFace = face;
}

FreeTypeFace::~FreeTypeFace()
{
    // The face goes first because FT_Done_FreeType also destroys the faces the library still owns.
    if (fFace) FT_Done_Face(AsFace(fFace));
    if (fLibrary) FT_Done_FreeType(static_cast<FT_Library>(fLibrary));
}

int32_t FreeTypeFace::Design(long units) const
{
    return ToDesignUnits(units, AsFace(fFace)->units_per_EM);
}

int32_t FreeTypeFace::Advance(uint32_t code) const
{
    // straight from the font's metrics table: no glyph outline is loaded
    const FT_UInt glyph = FT_Get_Char_Index(AsFace(fFace), code);
    FT_Fixed units = 0;
    // FT_LOAD_NO_SCALE makes the advance come in font units, as Design expects, though the type is
    // FT_Fixed.
    if (!glyph || FT_Get_Advance(AsFace(fFace), glyph, FT_LOAD_NO_SCALE, &units)) return -1;
    return Design(static_cast<long>(units));
}

int32_t FreeTypeFace::Kern(uint32_t left, uint32_t right) const
{
    FT_Vector kern{};
    // Unscaled kerning is in font units too, and needs no size set on the face.
    if (FT_Get_Kerning(AsFace(fFace),
                       FT_Get_Char_Index(AsFace(fFace), left),
                       FT_Get_Char_Index(AsFace(fFace), right),
                       FT_KERNING_UNSCALED,
                       &kern))
        return 0;
    return Design(kern.x);
}

int32_t FreeTypeFace::Ascent() const
{
    return Design(AsFace(fFace)->ascender);
}

int32_t FreeTypeFace::Descent() const
{
    return Design(-AsFace(fFace)->descender);
}

void FreeTypeFace::Box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    const FT_BBox& box = AsFace(fFace)->bbox;
    left = Design(box.xMin);
    top = Design(box.yMax);
    right = Design(box.xMax);
    bottom = Design(box.yMin);
}

}  // namespace ct_testing
