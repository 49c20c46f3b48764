// The kerning a text shaper (HarfBuzz) applies to pairs of characters of a font file, for tests
// that check the program's own reading of the font's kerning against it.
#include "pagora/CT/testing/freetype/ShapedPairs.h"

#include <hb.h>

#include <iterator>

#include "pagora/CT/testing/FontFileMetrics.h"

namespace ct_testing {

ShapedPairs::ShapedPairs(const std::string& path)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return;
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return;
    }
    fFace = face;
    fFont = hb_font_create(face);  // scaled to the face's own units
    fBuffer = hb_buffer_create();
}

ShapedPairs::~ShapedPairs()
{
    hb_buffer_destroy(static_cast<hb_buffer_t*>(fBuffer));
    hb_font_destroy(static_cast<hb_font_t*>(fFont));
    hb_face_destroy(static_cast<hb_face_t*>(fFace));
}

bool ShapedPairs::Kern(uint32_t left, uint32_t right, int32_t& amount) const
{
    auto* font = static_cast<hb_font_t*>(fFont);
    auto* buffer = static_cast<hb_buffer_t*>(fBuffer);
    hb_codepoint_t glyphs[2];
    if (!font || !hb_font_get_nominal_glyph(font, left, &glyphs[0]) ||
        !hb_font_get_nominal_glyph(font, right, &glyphs[1]))
        return false;
    hb_buffer_clear_contents(buffer);
    const uint32_t text[] = {left, right};
    hb_buffer_add_utf32(buffer, text, 2, 0, 2);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
    static const char* const kOff[] = {"-liga", "-clig", "-calt", "-rlig", "-dlig", "-ccmp", "-locl"};
    hb_feature_t features[std::size(kOff)];
    for (size_t i = 0; i < std::size(kOff); ++i) hb_feature_from_string(kOff[i], -1, &features[i]);
    hb_shape(font, buffer, features, static_cast<unsigned>(std::size(kOff)));
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, nullptr);
    if (count != 2 || info[0].codepoint != glyphs[0] || info[1].codepoint != glyphs[1]) return false;
    // Kerning from a 'kern' table is shared out: part on the left glyph's
    // advance, the rest on the right one's, which is moved back by as much;
    // either way the right glyph and what follows move by the pair's amount.
    const hb_position_t second = position[1].x_advance - hb_font_get_glyph_h_advance(font, glyphs[1]);
    if (second != position[1].x_offset) return false;
    const hb_position_t first = position[0].x_advance - hb_font_get_glyph_h_advance(font, glyphs[0]);
    amount = ToDesignUnits(first + second, static_cast<int>(hb_face_get_upem(static_cast<hb_face_t*>(fFace))));
    return true;
}

}  // namespace ct_testing
