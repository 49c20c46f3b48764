// The line breaker: turns the character records of one paragraph, from a
// given offset, into one composed line: where it ends, whether at a hyphen,
// how wide its spaces and letter spacing are, where it starts, and its lead
// and ink extents. All spec values come from the style cache; the paragraph's
// own settings from the cache's paragraph entry, which the caller loads.
#pragma once

#include <cstdint>

#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCSPECRN.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/Lib/SCTYPES.h"

// A lead: the part above the baseline, the part below it and a third part.
struct scLeadRec {
    scFlowDir fFlow;
    int32_t fAbove = 0;
    int32_t fBelow = 0;
    int32_t fExtra = 0;
    int32_t Sum() const { return fAbove + fBelow + fExtra; }
};

// A lead split into the part above and below the baseline for a flow:
// horizontal characters 1700/2048 above and 348/2048 below, each rounded,
// any other direction half and half. The split met last is kept.
struct scLeadSplit {
    int32_t lead = static_cast<int32_t>(0x80000000u);
    int32_t above = 0, below = 0;
};
inline scLeadSplit gLeadSplit;
inline scLeadRec SCSplitLead(int32_t lead, const scFlowDir& flow)
{
    scLeadRec rec;
    rec.fFlow = flow;
    if (flow.fCharDir == 1) {
        if (lead != gLeadSplit.lead) [[unlikely]] {
            gLeadSplit.lead = lead;
            gLeadSplit.above = scRoundDiv(static_cast<int64_t>(lead) * 1700, 2048);
            gLeadSplit.below = scRoundDiv(static_cast<int64_t>(lead) * 348, 2048);
        }
        rec.fAbove = gLeadSplit.above;
        rec.fBelow = gLeadSplit.below;
    } else {
        rec.fAbove = rec.fBelow = lead / 2;
    }
    return rec;
}

// The line being broken, as the breaker reads and writes it.
struct scComposedLine {
    int32_t fOrgX = 0, fOrgY = 0;    // origin; the breaker adds the alignment offset
    scCharRec* fCharRecs = nullptr;  // the paragraph's records (locked by the caller)
    int32_t fRecordCount = 0;        // their number with the terminator; 0: not checked
    int32_t fStartOffset = 0;
    int32_t fCount = 0;                                      // written
    scXRect fInkExtents;                                     // relative on entry, absolute and grown on return
    int32_t fPrevWidth = static_cast<int32_t>(0x80000000u);  // previous line's width (rag control)
    int32_t fMeasure = 0;                                    // width available to the line
    int32_t fWidth = 0;                                      // written: the line's width
    uint32_t fAlignment = 0;                                 // written: the alignment word
    scLeadRec fLead;                                         // the lead before the line
    scLeadRec fMaxLead;                                      // written: the winning lead of the line's specs
    uint32_t fFlags = 0;                                     // bit 5 (horizontal) or 4 (vertical): flush left
    scFlowDir fFlowDir;
    TypeSpec fMaxLeadSpec;          // written
    const void* fColumn = nullptr;  // the column the line goes into
    uint32_t fLineTag = 0;          // carried from line to line, stored on text lines
    int32_t fLetterSpace = 0;       // the line's letter spacing, for drawing

    static constexpr uint32_t kFlushLeftH = 0x20, kFlushLeftV = 0x10;
};

enum scLineBreakKind : int32_t {
    eBreakParaEnd = 1,
    eBreakVertTab = 2,
    eBreakHyphen = 3,
    eBreakOpportunity = 4,
    eBreakForced = 6,
    eBreakAfterHyphen = 7
};

// Status of a line break besides the break kinds.
enum : int32_t { eBreakNothingFits = 4, eBreakEmptyPara = 1 };

void BRKInit();
void BRKFini();
bool BRKInited();

// Breaks one line. runIndex: in, the spec-run item in force at start; out,
// the item in force at the line's end. Returns the break kind, 1 for an
// empty paragraph at this offset, 4 when nothing fits (count 0).
int32_t BRKLineBreak(scCharRec* records, const scSpecRun& run, int32_t startOffset, int32_t& count,
                     scComposedLine& line, int16_t lineNumber, int16_t& consecutiveHyphens, int32_t& runIndex,
                     int32_t& letterSpace);

// Re-justifies the word spaces of [from, to) to fill width; answers whether
// any advance changed.
bool BRKRejustify(scCharRec* records, int32_t from, int32_t to, int32_t width);
