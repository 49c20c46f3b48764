// scColumn: one area into which text is composed. Columns chain into flows
// (next and previous of scTBObj); the text of one stream runs from a flow's
// first column through the following ones. Every live column is also in
// one engine-wide list, used to find the flow of a stream, to recompose all
// marked columns and to free everything at shutdown.
#pragma once

#include <cstdint>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCREGION.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTBOBJ.h"
#include "pagora/CT/SCTEXTLI.h"

class scContUnit;
class scColumnInfoList;
class scSelection;
struct scCOLRefData;

// Shape kinds of a column (bits 17-22 of its marks).
enum : uint32_t {
    eShapeRect = 0,
    eShapeRegion = 2,
    eShapeDepthFollows = 16,
    eShapeWidthFollows = 32,
    eShapeBothFollow = 48
};

// Where a point hits a column's text.
struct scColumnHit {
    scContUnit* fPara = nullptr;
    scTextline* fLine = nullptr;
    int32_t fParaIndex = 0, fLineNumber = 0, fOffset = 0;
    int32_t fCoord = 0;    // the caret's coordinate along the line
    double fDistance = 0;  // squared distance from the point to the caret
};

class scColumn final : public scTBObj {
    scDECLARE_CLASS();

public:
    scColumn();  // empty, for reading: mode 1, ink unset, not in the column list
    scColumn(void* appObject, int32_t width, int32_t depth, scContUnit* stream, int mode);
    ~scColumn() override;

    static scColumn* GetColumnList() { return sColumnList; }
    scColumn* ListNext() const { return fListLink; }
    // Whether the stream's last reformat left it settled (below), and noting it.
    static bool IsSettled(const scContUnit* stream) { return stream && sSettledStream == stream; }
    static void SetSettled(const scContUnit* stream) { sSettledStream = stream; }

    scColumn* GetNext() const { return static_cast<scColumn*>(Next()); }
    scColumn* GetPrev() const { return static_cast<scColumn*>(Prev()); }
    scColumn* FlowFirst() { return static_cast<scColumn*>(First()); }
    scColumn* FlowLast() { return static_cast<scColumn*>(Last()); }
    const scColumn* FlowFirst() const { return const_cast<scColumn*>(this)->FlowFirst(); }
    const scColumn* FlowLast() const { return const_cast<scColumn*>(this)->FlowLast(); }

    // The flow's selection, held by its first column (none until made).
    scSelection* GetSelection() const { return FlowFirst()->fSelection; }
    // The flow's first column takes the selection over; the old one is deleted.
    void SetSelection(scSelection* selection);

    void* GetAppObject() const { return fAppObject; }
    int32_t GetFlowNumber() const { return fFlowNumber; }
    int32_t Width() const { return fWidth; }
    int32_t Depth() const { return fDepth; }
    const scFlowDir& GetFlowDir() const { return fFlowDir; }
    void SetFlowDirMode(int mode);
    scContUnit* GetStream() const { return fStream; }
    void SetStream(scContUnit* stream)
    {
        fStream = stream;
        ForgetFlowMemos();
    }
    const scXRect& InkExtents() const { return fInkExtents; }
    scTextline* GetFirstline() const { return fFirstline; }
    void SetFirstline(scTextline* line)
    {
        fFirstline = line;
        if (line && sEmptyTail.fStream && sEmptyTail.fStream == fStream && fFlowNumber > sEmptyTail.fAfter)
            sEmptyTail.fAfter = fFlowNumber;
    }
    // The first line of the nearest later column of the flow that has lines.
    scTextline* FirstLineAfter() const;
    scTextline* GetLastline() const;  // the last line not marked scINVALID
    uint32_t GetShapeKind() const { return GetField(kShapeFieldShift); }
    void SetShapeKind(uint32_t kind);
    const scRegion* GetRegion() const { return fRegion; }
    // The column's shape becomes its region intersected with the given one (a copy of it
    // without a region of its own); -5 without a region, -7 for another interval.
    void SetRegion(const scRegion* region, scColumnInfoList* info);
    void ClearRegion(scColumnInfoList* info);
    // Places the lines by the vertical-alignment field (top, centre, bottom, justified).
    void VertAlign();
    uint32_t GetVertAlign() const { return GetField(kAlignFieldShift); }
    void SetVertAlign(uint32_t align) { SetField(kAlignFieldShift, align); }
    // The lines in the column's chain, kept as lines are linked in and taken out.
    int32_t LineCount() const { return fLineCount; }

    // --- flows
    void Link(scColumn* other, bool recompose, scColumnInfoList* info);  // other's flow after this one
    void Unlink(scColumnInfoList* info);
    void RemoveFromFlow(scColumnInfoList* info);
    void Renumber();                                      // flow numbers from this flow's first column
    static scColumn* FindFlow(const scContUnit* stream);  // the flow's first column
    void FlowSetStream(scContUnit* stream);               // every column of the flow
    void AddStream(scContUnit* stream, scColumnInfoList* info);
    void DeleteStream(scColumnInfoList* info);
    bool HasText() const;
    bool HasOverflow() const;

    // --- size
    void SetSize(int32_t width, int32_t depth, scColumnInfoList* info);
    // The size a column whose size follows its text ends its composition with.
    void SetFinalSize(int32_t width, int32_t depth) { fWidth = width, fDepth = depth; }
    void Bounds(scXRect& bounds) const;
    void ComputeInkExtents();

    // --- recomposition
    void Recompose(scColumnInfoList* info);
    int32_t RecomposeFrom(scColumnInfoList* info, uint32_t ticks);  // the stream reformat's result
    // The column's size or shape changed: it is composed again and the flow's
    // selection, when it shows text, reports its highlight to the list.
    void ShapeChanged(scColumnInfoList* info);
    scContUnit* MarkParasForRebreak();  // answers the first paragraph marked
    scContUnit* FirstParaShown() const;
    // Destroys every line; with damage, their ink (at least a unit wide) joins it.
    void FreeLines(scXRect* damage);
    // Destroys the lines after the given one (none: from the first line).
    void DeleteLinesAfter(scTextline* after, scXRect& damage);

    // Line fitting: fills the record's origin x, baseline and measure and
    // answers whether the line fits (for the active column only).
    virtual bool LineFit(scComposedLine& line, int32_t breakResult, scCOLRefData& ref);
    bool RegionFit(scComposedLine& line, scCOLRefData& ref, int32_t indent);

    // The text position nearest a point: lines whose ink (grown pass by pass)
    // holds the point compete by distance; false without lines.
    bool HitTest(const scMuPoint& point, scColumnHit& hit) const;

    // Draws every line whose ink meets the clip rectangle (column coordinates).
    void Draw(const scXRect& clip, void* dc, const scMuPoint* offset);

    // Frees every column (toolkit shutdown).
    static void FiniList();

    // --- stored form (SCCOLSTO.cpp): the column record, its region and, for
    // a flow's first column, its stream.
    void Enumerate(int32_t& counter) override;  // the first column numbers its stream too
    void ZeroEnum() override;
    void Read(scMemArray& enumTable, void* ctxPtr, scIOFunc read) override;
    void Write(void* ctxPtr, scIOFunc write) const override;
    void RestorePointers(scMemArray& enumTable) override;
    int32_t StoredStream() const { return fStoredStream; }
    int32_t StoredNext() const override { return fStoredLinks.fNext; }
    int32_t StoredPrev() const override { return fStoredLinks.fPrev; }

protected:
    void KeepStoredLinks(int32_t next, int32_t prev) override { fStoredLinks = {next, prev}; }

private:
    friend class scTextline;  // keeps fLineCount as it links lines in and takes them out

    // The selection goes with the flow to its new first column.
    void HandSelectionTo(scColumn* newFirst);
    void JoinList();
    void LeaveList();

    static scColumn* sColumnList;

    // What the engine knows of one flow's end: no column after flow number
    // fAfter holds lines. It lets the walk to a later column's first line
    // stop at once while a flow fills from its start (otherwise every walk
    // crosses every empty column after it).
    struct EmptyTail {
        const scContUnit* fStream = nullptr;
        int32_t fAfter = 0;
    };
    static EmptyTail sEmptyTail;
    // The stream whose last reformat went through to its end with nothing
    // left over (no overflow, no allowance run out, no keep-with-next pair
    // left apart): each of its paragraphs that is not marked stands where
    // composing it again would put it, so a later reformat may stop once
    // nothing after it is marked.
    static const scContUnit* sSettledStream;
    // Any change of flow numbers or streams forgets both.
    static void ForgetFlowMemos()
    {
        sEmptyTail = {};
        sSettledStream = nullptr;
    }

    scColumn* fListLink = nullptr;
    void* fAppObject = nullptr;
    int32_t fFlowNumber = 0;
    int32_t fWidth = 0;
    int32_t fDepth = 0;
    scFlowDir fFlowDir;
    scContUnit* fStream = nullptr;
    scSelection* fSelection = nullptr;  // on the first column of a flow
    scXRect fInkExtents;
    scTextline* fFirstline = nullptr;
    int32_t fLineCount = 0;  // lines in the chain from fFirstline
    uint16_t fRgnSlivers = 0;
    scRegion* fRegion = nullptr;
    int32_t fStoredStream = 0;  // the stream's number, until restored
    scStoredLinks fStoredLinks;
};

// The interface functions of columns: each returns a status, never throws.
status SCColumnNew(scColumn*& column, void* appObject, int32_t width, int32_t depth);
status SCColumnDelete(scColumn* column);
status SCColumnLink(scColumn* first, scColumn* second, bool recompose, scColumnInfoList* info);
status SCColumnUnlink(scColumn* column, scColumnInfoList* info);
status SCColumnRemoveFromFlow(scColumn* column, scColumnInfoList* info);
status SCColumnSetSize(scColumn* column, int32_t width, int32_t depth, scColumnInfoList* info);
// A flow without text gets a stream of one empty paragraph in the spec;
// the flow's selection is set at the text's start and returned. eNotFound
// for a column that follows another, eLinkError when the start of the text
// cannot be hit (a stream made here is deleted again).
status SCColumnNewStream(scColumn* column, const TypeSpec& spec, scSelection*& selection);
status SCColumnGetStream(const scColumn* column, scContUnit*& stream);
status SCColumnAddStream(scColumn* column, scContUnit* stream, scColumnInfoList* info);
status SCColumnRecompose(scColumn* column, scColumnInfoList* info);
status SCColumnRecomposeAll(scColumn* column, scColumnInfoList* info);
status SCStreamDelete(scColumn* column, scColumnInfoList* info);  // the text of column's flow
// A stream given by any paragraph: taken out of the flow that shows it (found
// through the column list, composed or not) and deleted; eNothingToDo for none.
status SCStreamDelete(scContUnit* stream, scColumnInfoList* info);
status SCRecomposeColumns(scColumnInfoList* info);
// The same after reading: the enumeration table left from reading (none
// allowed) is deleted first.
status SCRecomposeColumns(scMemArray* enumTable, scColumnInfoList* info);
// eNoError when a paragraph of the flow holds text, eNothingToDo when none does.
status SCColumnHasText(const scColumn* column, bool& hasText);
status SCColumnHasOverflow(const scColumn* column, bool& overflow);
status SCColumnInkExtents(scColumn* column, scXRect& ink);
status SCColumnDraw(scColumn* column, const scXRect& clip, void* dc, const scMuPoint* offset);
status SCColumnSetRegion(scColumn* column, const scRegion* region, scColumnInfoList* info);
status SCColumnClearRegion(scColumn* column, scColumnInfoList* info);
