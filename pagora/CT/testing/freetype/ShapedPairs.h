// The kerning a text shaper (HarfBuzz) applies to pairs of characters of a
// font file, for tests that check the program's own reading of the font's
// kerning against it.
#pragma once

#include <cstdint>
#include <string>

namespace ct_testing {

class ShapedPairs {
public:
    explicit ShapedPairs(const std::string& path);
    ~ShapedPairs();
    ShapedPairs(const ShapedPairs&) = delete;
    ShapedPairs& operator=(const ShapedPairs&) = delete;

    bool IsOpen() const { return fFont != nullptr; }
    // What the left character's advance changes by, in 1/2048 em, when the
    // two are shaped as Latin text with ligatures and contextual forms off;
    // false when the face lacks either or the shaper does not set them as two
    // glyphs side by side.
    bool Kern(uint32_t left, uint32_t right, int32_t& amount) const;

private:
    void* fFace = nullptr;
    void* fFont = nullptr;
    void* fBuffer = nullptr;
};

}  // namespace ct_testing
