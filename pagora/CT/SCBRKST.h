// The break state shared by the line breaker's two source files.
#pragma once

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCBREAK.h"

constexpr int kBreakItems = 100;
constexpr int kBreakContexts = 50;
constexpr int kSpaceSlots = 512;  // word spaces of a line whose offsets are noted

struct scLineBreakItem {
    int32_t fIndex = 0;
    int32_t fStartOffset = 0;
    int32_t fOffset = 0;
    int32_t fWords = 0;
    int32_t fSpaces = 0;
    int32_t fNumSpaces = 0;  // spaces since the last word
    int32_t fChars = 0;      // non-space characters
    int32_t fFills = 0;      // tabs and fill spaces
    int32_t fContexts = 0;
    int32_t fKind = eBreakOpportunity;
    int32_t fMinSpace = 0, fNormSpace = 0, fMaxSpace = 0;  // committed space widths
    int32_t fCharWidth = 0;                                // sum of non-space advances
    int32_t fSpecChanges = 0;
    int32_t fRunIndex = 0;  // the next spec-run item to take effect
    int32_t Natural() const { return fNormSpace + fCharWidth; }
};

struct scLineBreakContext {
    int32_t fRunItemOffset = 0;
    TypeSpec fSpec;
    scFlowDir fFlow;
    scLeadRec fLead;
    scXRect fInk;
    int16_t fSlant = 0;
    // A slot past the count: every field but the spec is written whole by
    // the next push, and the spec is let go.
    void Vacate()
    {
        if (fSpec) fSpec.clear();
    }
};

struct scInitialState {
    scInitialDesc fDesc;
    scXRect fBox;
    int32_t fRight = 0;   // right edge plus gap
    int32_t fBottom = 0;  // bottom plus gap
    const void* fColumn = nullptr;
    bool fActive = false;   // the box limits following lines
    bool fPresent = false;  // the initial is on the line being broken
};

struct scBreakState {
    scLineBreakItem fItems[kBreakItems];
    int32_t fNumItems = 0;
    scLineBreakItem cB;
    scLineBreakContext fContexts[kBreakContexts];
    scCharRec* fRecords = nullptr;
    const scSpecRun* fRun = nullptr;
    int32_t fNextRunOffset = 0;  // where the next spec-run item takes effect
    TypeSpec fParaSpec;
    int32_t fPendMin = 0, fPendNorm = 0, fPendMax = 0;
    bool fInWord = false, fAfterSpace = false;
    int32_t fMeasure = 0;
    int32_t fZone = 0;
    int32_t fPrevWidth = 0;
    int32_t fLineX = 0, fIndent = 0, fRightIndent = 0;
    int32_t fMinKernPos = 0;
    int16_t fLineNumber = 0;
    bool fHyphPermitted = false;
    bool fHyphenated = false;
    uint32_t fAlignment = 0;
    bool fFlushLeft = false;
    bool fFiniteMeasure = true;
    int32_t fLastY = 0;
    bool fHaveLastY = false;
    const void* fLastColumn = nullptr;
    scInitialState fInitial;
    scComposedLine* fLine = nullptr;
    int32_t fLetterSpace = 0;
    int32_t fWordSpace = 0;
    // the offset of the line's n-th word space, n below kSpaceSlots (n counts
    // as fSpaces does, so a restored item keeps the entries before it)
    int32_t fSpaceAt[kSpaceSlots];
    void NoteSpace()
    {
        if (cB.fSpaces < kSpaceSlots) fSpaceAt[cB.fSpaces] = cB.fOffset;
        ++cB.fSpaces;
    }
};

extern scBreakState* gBreakState;  // made by BRKInit
[[noreturn]] void BRKNotInited();
inline scBreakState& BRKState()
{
    if (!gBreakState) BRKNotInited();
    return *gBreakState;
}
// The state inside a line break, which BRKLineBreak has checked.
inline scBreakState& BRKLineState()
{
    return *gBreakState;
}
// after the run cursor moved: where the next spec-run item takes effect
inline void BRKNextRunOffset()
{
    scBreakState& s = *gBreakState;
    const scSpecRun& run = *s.fRun;
    const int32_t i = s.cB.fRunIndex;
    s.fNextRunOffset = (i < run.Count() && !run[static_cast<uint32_t>(i)].IsEndMarker())
                           ? run[static_cast<uint32_t>(i)].offset()
                           : 0x7fffffff;
}

// line setup, positioning, justification and metrics (SCBRKSET.cpp)
int32_t BRKLineSetup(scComposedLine& line, int32_t x, int32_t y, int32_t width, int16_t lineNumber,
                     int16_t consecutiveHyphens);
void BRKPositionLine(scComposedLine& line);
int32_t BRKHangWidth();
void BRKJustify();
void BRKSetSpaces(int32_t wordAdvance);
void BRKLineMetrics(scComposedLine& line, int32_t leadBefore, int32_t lastAdvance);
void BRKPushContext(int32_t runIndex);
