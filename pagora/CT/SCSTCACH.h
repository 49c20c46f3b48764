// The style cache: for a few type specs at a time, the full spec record and
// the values derived from the font callbacks (advances and kerning of codes
// below 256, ink and em boxes, default ascent and descent), plus one
// paragraph entry.
// A process-wide singleton, created by the toolkit's start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/SCTYPESP.h"

// A flow-direction pair: line direction and character direction. Columns
// are made horizontal (3, 1) or vertical (2, 3).
struct scFlowDir {
    int32_t fLineDir = 3;
    int32_t fCharDir = 1;
    bool IsVertical() const { return fLineDir == 2; }
    bool IsHorizontal() const { return fCharDir == 1; }
    bool operator==(const scFlowDir&) const = default;
};

class scCachedStyle {
public:
    scCachedStyle();

    void Load(const TypeSpec& spec, const scFlowDir& flow);  // none empties the entry
    void ResetWidths(const scFlowDir& flow);

    // the advance of a code; codes below 256 come from the widths table once computed
    int32_t CharWidth(uint16_t code)
    {
        if (code < 256) {
            const int32_t w = fWidths[code];
            if (w != kInvalMP) return w ? w + fSpecRec.fTracking : 0;
        }
        return CharWidthSlow(code);
    }
    // The widths table of codes below 256 as CharWidth reads it: kInvalMP
    // until computed, the tracking not yet added (and never to a width of 0).
    const int32_t* WidthTable() const { return fWidths; }
    // The kerning of a pair in twips. Pairs of codes below 256 are asked of
    // the application once a load and kept, a row of 256 for each left code.
    int32_t KernPair(uint16_t left, uint16_t right)
    {
        if ((left | right) < 256 && fKernRow[left] != 0) {
            const int32_t k = fKernRows[size_t(fKernRow[left] - 1) * 256 + right];
            if (k != kInvalMP) return k;
        }
        return KernPairSlow(left, right);
    }
    // The kept kerning of a left code below 256 with every right code, as
    // KernPair reads it: kInvalMP where a pair was not asked yet (every pair
    // of a left code none of whose pairs was). Valid until KernPair asks the
    // application again.
    const int32_t* KernRow(uint16_t left) const
    {
        return fKernRow[left] != 0 ? fKernRows.data() + size_t(fKernRow[left] - 1) * 256 : kUnaskedKerning;
    }

    const scSpecRecord& Rec() const { return fSpecRec; }
    const TypeSpec& Spec() const { return fSpec; }
    uint32_t Age() const { return fAge; }
    const scFontKey& TextFont() const { return fTextFont; }
    const scFontKey& BulletFont() const { return fBulletFont; }
    const scFontKey& InitialFont() const { return fInitialFont; }
    const scXRect& InkExtents() const { return fInkExtents; }
    const scXRect& EmBox() const { return fEmBox; }
    double SizeScale() const { return fSizeScale; }
    double SetScale() const { return fSetScale; }
    int32_t Ascent() const { return fAscent; }
    int32_t Descent() const { return fDescent; }
    int32_t NominalEm() const { return fHorizontal ? fSpecRec.fSetSize : fSpecRec.fPointSize; }
    // the spec's line lead: absolute leading, or point size plus leading
    int32_t Lead() const
    {
        return fSpecRec.fLeadingAbsolute ? fSpecRec.fLeading : fSpecRec.fPointSize + fSpecRec.fLeading;
    }
    bool CapsMapping() const { return fSpecRec.fAllCaps != 0 || fSpecRec.fSmallCaps != 0; }

private:
    friend class scStyleCache;
    void BuildFontKeys(const scFlowDir& flow);
    void ComputeMetrics();
    int32_t ComputeCachedWidth(uint16_t code);
    int32_t CharWidthSlow(uint16_t code);
    int32_t KernPairSlow(uint16_t left, uint16_t right);
    static const int32_t kUnaskedKerning[256];
    void ForgetKerning();
    double Scale() const { return fHorizontal ? fSetScale : fSizeScale; }

    scSpecRecord fSpecRec;
    uint32_t fAge = 0;
    TypeSpec fSpec;
    scFontKey fTextFont, fBulletFont, fInitialFont;
    scXRect fInkExtents;
    scXRect fEmBox;
    double fSizeScale = 0;
    double fSetScale = 0;
    int32_t fWidths[256];
    uint16_t fKernRow[256] = {};     // 0: no pair of the left code asked yet, else its row + 1
    std::vector<int32_t> fKernRows;  // kInvalMP where a pair was not asked yet
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    bool fHorizontal = true;
};

class scStyleCache {
public:
    static void Init(int count);
    static void Fini();
    static bool Inited();

    static scCachedStyle& Select(const TypeSpec& spec)
    {
        if (sCurrent && sCurrent->Spec() == spec && spec) return *sCurrent;
        return SelectSlow(spec);
    }
    static scCachedStyle& Current()
    {
        if (!sCurrent) NoCurrent();
        return *sCurrent;
    }
    static void ClearAll();

    static void SetPara(const void* paragraph, const TypeSpec& paraSpec);
    static scCachedStyle& Para()
    {
        if (!sCachedPara) NoPara();
        return sParaEntry;
    }
    static const void* CachedPara() { return sCachedPara; }
    // space after the upper paragraph's spec plus space before the lower's
    static int32_t SpaceBetween(const TypeSpec& upperPara, const TypeSpec& lowerPara);
    static int32_t SpaceBetweenAlt(const TypeSpec& upperPara, const TypeSpec& lowerPara);

    static void SetFlowDir(const scFlowDir& flow);
    static const scFlowDir& FlowDir() { return sFlow; }

    static int Count();
    static scCachedStyle& Entry(int index);
    static int Oldest();

private:
    static scCachedStyle& SelectSlow(const TypeSpec& spec);
    [[noreturn]] static void NoCurrent();
    [[noreturn]] static void NoPara();
    static scCachedStyle* sCurrent;                   // the entry at fLast, none before a selection
    static scCachedStyle sParaEntry;                  // the paragraph entry
    static inline const void* sCachedPara = nullptr;  // the paragraph it was loaded for
    static inline scFlowDir sFlow;                    // the flow direction entries are loaded for
};
