// scSelection: the one selection of a flow of columns, two text positions
// (the anchor fMark and the moving end fPoint) through which the application
// types, deletes, cuts, copies and pastes, moves the caret, hit-tests and
// has the selected text highlighted. CBTextLocation is the engine's text
// position; scTextLocation is the form the application reads.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/SCTYPESP.h"
#include "pagora/Lib/SCOBJECT.h"
#include "pagora/Lib/SCTYPES.h"

class scColumn;
class scContUnit;
class scTextline;
class scFieldObject;
struct scColumnHit;

constexpr int32_t kBeforeAll = static_cast<int32_t>(0x80000000u);  // -2147483648
constexpr int32_t kAfterAll = 0x7fffffff;
constexpr int32_t kUnsetCoord = static_cast<int32_t>(0x80000001u);

// A text position as the application reads it. Line values are kBeforeAll
// when the position has no composed line.
struct scTextLocation {
    scContUnit* fStream = nullptr;  // the stream's first paragraph
    void* fAppColumn = nullptr;
    int32_t fParaNumber = 0;
    int32_t fOffset = 0;
    int32_t fAtEnd = 0;
    int32_t fCode = 0, fFullCode = 0, fKind = 0, fWidth = 0;  // the character before the position
    TypeSpec fCharSpec;
    TypeSpec fParaSpec;
    int32_t fPosition = 0, fDesired = 0;
    const char* fFontName = nullptr;  // of the character spec, none without one
    int32_t fPointSize = 0;
    int32_t fBaseline = 0, fLineWidth = 0;
    uint32_t fLineTag = 0;
    int32_t fFirstSpace = 0;
};

// The engine's text position.
struct CBTextLocation {
    scColumn* fCol = nullptr;
    scContUnit* fPara = nullptr;
    scTextline* fLine = nullptr;
    int32_t fColumnNumber = 0;
    int32_t fParaNumber = 0;
    int32_t fLineNum = 0;
    int32_t fOffset = 0;
    int32_t fPosition = 0;   // caret coordinate along the line
    int32_t fDesired = 0;    // remembered coordinate of line-up and line-down moves
    int32_t fAtLineEnd = 0;  // shown at the end of its line rather than at the start of the next

    bool operator==(const CBTextLocation&) const = default;
    // Ordering by paragraph number and offset only.
    bool Before(const CBTextLocation& other) const
    {
        return fParaNumber < other.fParaNumber || (fParaNumber == other.fParaNumber && fOffset < other.fOffset);
    }
    bool SamePlace(const CBTextLocation& other) const
    {
        return fPara == other.fPara && fParaNumber == other.fParaNumber && fOffset == other.fOffset &&
               fAtLineEnd == other.fAtLineEnd;
    }

    void SetEmpty();
    // The before-everything (after false) or after-everything sentinel;
    // withPara also forgets the paragraph (paragraph number and offset 0).
    void Clear(bool after, bool withPara);
    void SetAfterAllLine();  // keeps paragraph and offset

    // Line, column and coordinate again from paragraph and offset.
    void Refresh(bool resetDesired);
    // After an edit or a line move (modes as the line hit test takes them).
    bool Update(int mode);

    void ToTextLocation(scTextLocation& out) const;
    // With the stream (its first paragraph) already known.
    void ToTextLocation(scTextLocation& out, scContUnit* stream) const;
    void FromTextLocation(const scTextLocation& in, scContUnit* stream, bool resetDesired);

    // --- unit positions
    void LineStart();
    void LineEnd();
    void ColumnStart();
    void ColumnEnd();
    void HitLine(scTextline* line, int mode);
    void SetLine(scTextline* line);  // column, paragraph, numbers from a line
    void SetPara(scContUnit* para, int32_t offset);

    // --- word steps (the records are locked for each)
    void WordStart();
    void WordEnd();
    void BlankWordStart();
    void BlankWordEnd();
    bool BackToWordChar();
    bool ForwardToWordChar();
    bool BackToNonSpace();
    bool ForwardToNonSpace();
};

// The position of an offset in a paragraph: the line that shows it (at the
// end of a line when atEnd and the offset ends that line) and the caret
// coordinate along it; false when the paragraph has no composed line there.
bool SCLocateOffset(const scContUnit* para, int32_t offset, bool atEnd, scTextline*& line, int32_t& position);

// One column's line number of a line, from 1.
int32_t SCLineIndexInColumn(const scTextline* line);

// The highlight routine: one rectangle (column coordinates), the column's
// context from AppHiliteRect, whether it is a caret. It must invert, so
// that a span drawn twice is back as it was.
using scHiliteFunc = std::function<int32_t(const scXRect& rect, void* context, bool caret)>;

// The plain text that is imported and exported: one byte at a time (1
// while bytes come); a line feed ends a paragraph. Double-byte text carries
// a lead byte before each code above 255.
using scTextByteReader = std::function<int32_t(uint8_t& byte)>;
using scTextByteWriter = std::function<int32_t(uint8_t byte)>;

// The application's styled text object that the engine exports into and imports from.
class scAppText {
public:
    virtual ~scAppText() = default;
    virtual void Reset() = 0;
    virtual void ParaSpec(const TypeSpec& spec) = 0;
    virtual void Char(uint16_t code, const TypeSpec& spec) = 0;
    // Import: fills the paragraph's codes and their specs with the next paragraph; negative at the end.
    virtual int32_t NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec) = 0;
    // Import, after NextPara: the paragraph's further character runs, one a
    // call (the offset it starts at and its spec), in ascending order; false
    // when there are no more. Texts of one spec a paragraph need not give any.
    virtual bool NextRun(int32_t& start, TypeSpec& spec)
    {
        (void)start, (void)spec;
        return false;
    }
};

// The key record of a key array: a keystroke, then the application location it may carry.
struct scSelKeyRec {
    scKeyRec fKey;
    scTextLocation fLocation;  // valid when fKey.fLocationPresent
};

class scSelection : public scObject {
public:
    explicit scSelection(scColumn* flow = nullptr) : fFlow(flow) { ++sLive; }
    ~scSelection() override { --sLive; }
    scSelection(const scSelection& other) : scObject(), fFlow(other.fFlow), fMark(other.fMark), fPoint(other.fPoint)
    {
        ++sLive;
    }
    scSelection& operator=(const scSelection& other)
    {
        fFlow = other.fFlow, fMark = other.fMark, fPoint = other.fPoint;
        return *this;
    }

    scColumn* fFlow;  // the flow's first column
    CBTextLocation fMark;
    CBTextLocation fPoint;

    // Whether any selection exists: without one a column that drops its
    // lines need not look for its flow's selection.
    static bool AnyLive() { return sLive > 0; }

    bool IsCaret() const { return fMark == fPoint; }
    bool IsSliverCaret() const { return fMark.fPara == fPoint.fPara && fMark.fOffset == fPoint.fOffset; }
    void Reset();
    void Order();
    void GetRange(scTextLocation& mark, scTextLocation& point) const;
    void SetFromLocations(const scTextLocation* mark, const scTextLocation* point, scContUnit* stream,
                          bool resetDesired);
    void SetRange(scContUnit* para, int32_t start, int32_t end);
    scContUnit* GetStream() const;
    int32_t Length() const;
    void Bump(int32_t delta, bool typing);
    void UpdateEnds();
    // The column's lines go away: an end shown there keeps its paragraph
    // and offset only, until it is updated.
    void ForgetColumn(const scColumn* column)
    {
        for (CBTextLocation* end : {&fMark, &fPoint})
            if (end->fCol == column) end->fCol = nullptr, end->fLine = nullptr;
    }
    // 1 when the point lies before the mark, 2 when they are equal, 3 after.
    int ComparePoints() const;

    // --- editing (SCSELEDT.cpp)
    void DoKeys(int16_t count, scSelKeyRec* keys, scColumnInfoList* redisplay);
    void InsertField(const scFieldObject& field, const TypeSpec& spec, scColumnInfoList* redisplay);
    void Delete(scColumnInfoList* redisplay, bool reformat);
    void Cut(scContUnit*& stream, scColumnInfoList* redisplay);
    void Copy(scContUnit*& stream) const;
    void Paste(const scContUnit* stream, const TypeSpec& spec, scColumnInfoList* redisplay);
    // Pastes a chain that is the selection's from then on: its paragraphs
    // move into the stream, what is left of it is deleted.
    void PasteTaking(scContUnit* chain, const TypeSpec& spec, scColumnInfoList* redisplay);
    void Import(scAppText& text, scColumnInfoList* redisplay);
    void Export(scAppText& text) const;
    void ImportText(const scTextByteReader& read, bool doubleByte, scColumnInfoList* redisplay);
    void ExportText(const scTextByteWriter& write, bool doubleByte) const;
    void GetParaSpecs(scSpecList& list) const;
    void GetCharSpecs(scSpecList& list) const;
    void SpecAtStart(TypeSpec& spec) const;
    void ParaGone(scContUnit*) {}
    // Runs the stream reformat from a column and paragraph (see SCSELEDT.cpp).
    void ReformatAt(scColumn* column, scContUnit* para, scColumnInfoList* redisplay, bool reformat);

    // --- highlighting (SCSELHIL.cpp)
    void Redraw(const scHiliteFunc& hilite) const;
    void Hilite(const scHiliteFunc& hilite) const;
    void HiliteChange(const scSelection& old, const scHiliteFunc& hilite) const;
    // After the columns' lines moved: per column the selection shows, its
    // highlight record (first and last line, their ink across the column)
    // goes into the list, so that the application draws the highlight again.
    void ReportHilite(scColumnInfoList& info) const;
    bool GetDrawable(scSelection& drawable) const;

    // --- moves (SCCURSOR.cpp)
    void Move(int code);
    void SelectWord();
    void SelectLine();
    void SelectPara();
    void SelectColumn();
    void SelectAll();
    // Both ends at, or the moving end to, a hit of the column.
    void SetBoth(const scColumnHit& hit);
    void SetPointTo(const scColumnHit& hit);
    void SelectUnit(const scColumnHit& hit, int unit);
    // The move-code 7 step: from a caret to the end of its space-delimited
    // word, else the next such word (into later paragraphs when asked);
    // false when there is no word to take.
    bool StepBlankWord(bool crossParas);

private:
    bool MoveOn(scSelection& s, int code);

    static inline int32_t sLive = 0;
};

// The flow's selection, made empty on first use.
scSelection* SCFlowSelection(scColumn* anyColumnOfFlow);

// A typed control character (0-31) as the engine's code for it: backspace
// (8) deletes back, carriage return (13) breaks the paragraph, tab, line feed
// and vertical tab stay; any other control character has none (0). Codes
// from 32 up are characters and stay.
uint16_t CTMapControlChar(uint16_t character);

// --- the programming interface: each returns a status, never throws
status SCSelectionInsertChar(scSelection* sel, int16_t count, scSelKeyRec* keys, scColumnInfoList* redisplay);
status SCSelectionInsertField(scSelection* sel, const scFieldObject* field, const TypeSpec& spec,
                              scColumnInfoList* redisplay);
status SCSelectionCut(scSelection* sel, scContUnit*& stream, scColumnInfoList* redisplay);
status SCSelectionCopy(scSelection* sel, scContUnit*& stream);
status SCSelectionPaste(scSelection* sel, const scContUnit* stream, scColumnInfoList* redisplay);
// The same with a stream of the caller's own that no column shows, which
// the engine takes (pasted, or deleted on a failure): its paragraphs move
// instead of being copied. A stream shown in a column, or given from any
// paragraph but its first, is refused (eBadArgument) and left as it was.
status SCSelectionPasteTaking(scSelection* sel, scContUnit* stream, scColumnInfoList* redisplay);
status SCSelectionClear(scSelection* sel, scColumnInfoList* redisplay);
status SCSelectionImport(scSelection* sel, scAppText* text, scColumnInfoList* redisplay);
status SCSelectionExport(scSelection* sel, scAppText* text);
status SCSelectionImportText(scSelection* sel, const scTextByteReader& read, bool doubleByte,
                             scColumnInfoList* redisplay);
status SCSelectionExportText(scSelection* sel, const scTextByteWriter& write, bool doubleByte);
status SCSelectionSet(scSelection* sel, const scTextLocation* mark, const scTextLocation* point, scContUnit* stream,
                      bool resetDesired);
status SCSelectionGetRange(scSelection* sel, scTextLocation& mark, scTextLocation& point);
status SCSelectionGetStream(scSelection* sel, scContUnit*& stream, TypeSpec& specAtStart);
status SCSelectionGetCharSpecs(scSelection* sel, scSpecList& list);
status SCSelectionGetParaSpecs(scSelection* sel, scSpecList& list);
status SCSelectionReset(scSelection* sel);
status SCSelectionMove(scSelection* sel, int code);
status SCSelectionRedraw(scSelection* sel, const scHiliteFunc& hilite);
status SCSelectionHiliteChange(scSelection* sel, const scSelection* old, const scHiliteFunc& hilite);

// The column's selection at a point: a caret there, the moving end extended
// there, or the unit around it (1 word, 2 paragraph, 3 line, 4 column, 5 all;
// for 5 the point is not looked at, and a flow without text is eNoHit). A
// point that hits no text gives eNotFound when starting or extending and
// eNoHit when selecting a unit.
status SCColumnStartSelection(scColumn* column, const scMuPoint& point, scSelection*& sel);
status SCColumnExtendSelection(scColumn* column, const scMuPoint& point, scSelection*& sel);
status SCColumnSelectUnit(scColumn* column, const scMuPoint& point, int unit, scSelection*& sel);
