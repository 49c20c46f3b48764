// A font file read through FreeType, for tests that need a real font's
// figures independently of the program's own font code: design advances,
// kerning ('kern' table) and the box in units of 1/2048 em.
#pragma once

#include <cstdint>
#include <string>

#include "pagora/CT/testing/FontFileMetrics.h"

namespace ct_testing {

class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& path);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool IsOpen() const { return fFace != nullptr; }
    int32_t Advance(uint32_t code) const;  // -1 when the face has no glyph for the code
    int32_t Kern(uint32_t left, uint32_t right) const;
    int32_t Ascent() const;
    int32_t Descent() const;  // positive
    // xMin, yMax, xMax, yMin
    void Box(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

private:
    int32_t Design(long units) const;
    void* fLibrary = nullptr;
    void* fFace = nullptr;
};

}  // namespace ct_testing
