// Reformatting: the context shared by the stream loop, the column reformat
// and the paragraph reformat (scCOLRefData), the column switches
// COLStartReformat / COLEndReformat, the lead split and the stream loop.
#pragma once

#include <cstdint>
#include <memory>

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCREGION.h"
#include "pagora/CT/SCTEXTLI.h"

class scColumn;
class scContUnit;
class scColumnInfoList;

// Results of the paragraph reformat.
enum eRefEvent : int32_t { eNormalReformat = 1, eRepeatReformat = 2, eOverflow = 3 };

// The default tick allowance: every caller of this program runs a reformat to completion.
constexpr uint32_t kTicksUnlimited = 0x7fffffff;

// The paragraph part of the reformat context.
struct scParaRefData {
    scTextline* fPrevLine = nullptr;  // the line after which composition goes on (none: the column's top)
    scTextline* fTextline = nullptr;  // the line being filled
    scContUnit* fPara = nullptr;
    int16_t fLinesAtFoot = 0, fLinesAtHead = 0;
    bool fKeepTogether = false, fKeepNext = false;
    int32_t fBreakResult = 8;
    int16_t fColChanges = 0, fLinesComposed = 0, fLinesSinceChange = 0, fLineNumber = 0;
    scCharRec* fRecords = nullptr;
    int32_t fRunIndex = 0;
};

struct scCOLRefData {
    explicit scCOLRefData(scColumnInfoList* info);
    ~scCOLRefData();
    scCOLRefData(const scCOLRefData&) = delete;
    scCOLRefData& operator=(const scCOLRefData&) = delete;

    scColumn* GetActive() const { return fCol; }
    void AddDamage(const scXRect& box) { fDamage.Union(box); }

    scComposedLine fInitialLine;
    scComposedLine fComposedLine;
    scParaRefData fPData;
    scColumn* fCol = nullptr;
    scXRect fDamage;
    scMuPoint fSearchStart;
    scMuPoint fNextLine;

    // the line snapshot of the active column, taken when it is started
    static constexpr int kOwnedLines = 200;
    std::unique_ptr<scTextline[]> fOwned;
    std::unique_ptr<scTextline[]> fExtra;  // a column with more lines than the owned array
    scTextline* fOldLines = nullptr;
    int32_t fNumOldLines = 0;
    bool fHaveSnapshot = false;
    scXRect fOldInk;

    scColumnInfoList* fColInfo = nullptr;
    scEditRecord fEdit;

    // the last line of the paragraph the walk composed just before, for the
    // start of the next one (forgotten whenever a column is started)
    const scContUnit* fComposedPara = nullptr;
    scTextline* fComposedLast = nullptr;

    // a region column: the private copy of its region and the last region search
    std::unique_ptr<scRegion> fRegionCopy;
    TypeSpec fSearchSpec;
    int32_t fLastSearchBaseline = kInvalMP;
};

// The column being reformatted (none outside a reformat), read by the line breaker.
scColumn* COLActive();

// Makes the column active; answers 1, or 0 when the application refuses it.
int32_t COLStartReformat(scCOLRefData& ref, scColumn* column, scContUnit* para);
// Finishes the active column: final size, alignment, damage comparison; with
// commit its scINVALID and scREBREAK marks are cleared.
void COLEndReformat(scCOLRefData& ref, bool commit);

// Places a column's lines again by its vertical alignment, without
// composing, and reports the lines that moved to info (when given).
void COLRealign(scColumn* column, scColumnInfoList* info);

// Composes the stream of para from para on into the flow of column (none:
// the stream's flow). Answers 0 when nothing was done, 1 when the walk
// ended, 3 when text overflowed the flow; failures inside raise -11.
int32_t ReformatStream(scColumn* column, scContUnit* para, uint32_t ticksAllowed, scColumnInfoList* info);

// The edit published while a key array is applied (zero when none): the
// next stream reformat matches moved lines by it and clears it.
scEditRecord& SCCurrentEdit();

// The millisecond tick the loop reads; tests install a clock of their own.
using scTickSource = uint32_t (*)();
scTickSource SCSetTickSource(scTickSource source);  // none: the system's clock; answers the previous one
