// scTextline: one composed line of one paragraph placed in one column: its
// offsets into the paragraph's characters, its origin in column
// coordinates, its ink, edges, leading and alignment. The column keeps its
// lines in a chain in top-to-bottom order; only the paragraph reformat
// recomposes a line.
#pragma once

#include <cstdint>

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCTBOBJ.h"

class scColumn;
class scContUnit;

// The edit published while a key array is applied: lines after the edit in
// the same paragraph moved by the net change without changing.
struct scEditRecord {
    const scColumn* fColumn = nullptr;
    const scContUnit* fPara = nullptr;
    int32_t fOffset = 0;
    int32_t fDelta = 0;
};

class scTextline : public scTBObj {
    scDECLARE_CLASS();

public:
    scTextline() { fInkExtents.Invalidate(); }
    scTextline(scContUnit* para, scColumn* column, scTextline* previous);
    ~scTextline() override = default;

    static scTextline* New(scContUnit* para, scColumn* column, scTextline* previous);
    static scTextline* NewBefore(scContUnit* para, scColumn* column, scTextline* next);

    void Remove(scXRect& damage);
    // Takes over a composed line; answers whether the line changed.
    bool Set(int16_t lineNumber, int lastLine, scComposedLine& composed);
    void Align(int32_t measure);
    void Translate(int32_t dx, int32_t dy);
    void GetInkExtents(scXRect& rect, bool withInitial) const;
    scTextline* GetNextLine() const;
    scTextline* GetPrevLine() const;
    bool EndsWithHyphen() const;
    bool CheckLastLine();
    int32_t GetMaxLead(TypeSpec& spec) const
    {
        spec = fMaxLeadSpec;
        return fMaxLead;
    }
    TypeSpec GetSpecAtStart() const;
    int32_t GetBaseline() const;
    int32_t GetParaSpacing(scLeadRec& lead, const scFlowDir& flow) const;
    const scFlowDir& GetFlowDir() const;
    bool IsSame(const scTextline& snapshot, const scEditRecord& edit) const;
    void CopyFrom(const scTextline& other);   // every field, for the column's snapshot
    void Orphan();

    scTextline* Next() const { return static_cast<scTextline*>(scTBObj::Next()); }
    scTextline* Prev() const { return static_cast<scTextline*>(scTBObj::Prev()); }

    scContUnit* GetPara() const { return fPara; }
    scColumn* GetColumn() const { return fColumn; }
    void SetPara(scContUnit* para) { fPara = para; }
    void SetColumn(scColumn* column) { fColumn = column; }
    int32_t GetStartOffset() const { return fStartOffset; }
    int32_t GetEndOffset() const { return fEndOffset; }
    const scMuPoint& GetOrigin() const { return fOrigin; }
    const scXRect& InkExtents() const { return fInkExtents; }
    int32_t GetVertShift() const { return fVertShift; }
    void SetVertShift(int32_t shift) { fVertShift = shift; }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetTop() const { return fTop; }
    int32_t GetBottom() const { return fBottom; }
    int16_t GetLineNumber() const { return fLineNumber; }
    uint32_t GetLineTag() const { return fLineTag; }
    int32_t GetLetterSpace() const { return fLetterSpace; }
    const TypeSpec& MaxLeadSpec() const { return fMaxLeadSpec; }
    // Clears what a reused line must not carry over.
    void ResetForReuse();

private:
    scContUnit* fPara = nullptr;
    int32_t fStartOffset = 0;
    int32_t fEndOffset = 0;
    scColumn* fColumn = nullptr;
    scMuPoint fOrigin;
    scXRect fInkExtents;
    int32_t fVertShift = 0;
    int32_t fWidth = 0;
    int32_t fTop = 0, fBottom = 0;
    TypeSpec fMaxLeadSpec;
    int32_t fMaxLead = 0;
    int16_t fLineNumber = 0;
    uint32_t fLineTag = 0;
    int32_t fLetterSpace = 0;
};

// A damage rectangle takes in another box; an unset one takes the box.
inline void SCUnionRect(scXRect& damage, const scXRect& box)
{
    damage.Union(box);
}
