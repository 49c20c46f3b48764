// The engine's application for the layout-record fuzz target and its seeds:
// the program's spec references and fields (so stored text keeps its specs),
// with the engine's own empty font figures instead of the font cache, so that
// neither fonts nor a screen are needed.
#pragma once

#include "pagora/text/TextServices.h"

class CBFuzzServices : public CBTextServices {
public:
    int32_t GetCharWidth(const scFontKey& key, uint16_t code) override
    {
        return scAppServices::GetCharWidth(key, code);
    }
    int32_t GetKernPair(const scFontKey& key, uint16_t a, uint16_t b) override
    {
        return scAppServices::GetKernPair(key, a, b);
    }
    int32_t GetDeviceCharWidth(const scFontKey& key, uint16_t code) override
    {
        return scAppServices::GetDeviceCharWidth(key, code);
    }
    int32_t GetDeviceKernPair(const scFontKey& key, uint16_t a, uint16_t b) override
    {
        return scAppServices::GetDeviceKernPair(key, a, b);
    }
    void GetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box) override
    {
        scAppServices::GetFontMetrics(key, metrics, box);
    }
    void GetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box) override
    {
        scAppServices::GetFontBounds(key, metrics, box);
    }
    void GetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics) override
    {
        scAppServices::GetGlyphMetrics(key, code, metrics);
    }
};
