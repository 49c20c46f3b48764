// The engine's application for the layout-record fuzz target and its seeds:
// the program's spec references and fields (so stored text keeps its specs),
// with the engine's own empty font figures instead of the font cache, so that
// neither fonts nor a screen are needed; and what every fuzz target over a
// document's layout starts with.
#pragma once

#include "pagora/CT/SCAPI.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/Tab.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"

#include <vector>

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

// Every class a document's layout can hold. Naming them links each one into a
// fuzz target, so that its record is read rather than refused as unknown.
inline const std::vector<const CRuntimeClass*>& LayoutRecordClasses()
{
    static const std::vector<const CRuntimeClass*> classes = {
        RUNTIME_CLASS(CBSpecManager),
        RUNTIME_CLASS(CBStyleSet),
        RUNTIME_CLASS(CBStyle),
        RUNTIME_CLASS(CBTab),
        RUNTIME_CLASS(CBStory),
        RUNTIME_CLASS(CBPage),
        RUNTIME_CLASS(CBTextSlab),
        RUNTIME_CLASS(CBTextHeaderSlab),
        RUNTIME_CLASS(CBTextFooterSlab),
        RUNTIME_CLASS(CBTextMastheadSlab),
        RUNTIME_CLASS(CBBoxSlab),
        RUNTIME_CLASS(CBRectSlab),
        RUNTIME_CLASS(CBLine),
    };
    return classes;
}

// The engine started once on these services, with every layout class linked in.
inline void StartEngineForFuzzing()
{
    static CBFuzzServices services;
    static const bool started =
        (SCSetAppServices(&services), SCToolkitInit(nullptr) == 0) && !LayoutRecordClasses().empty();
    (void)started;
}
