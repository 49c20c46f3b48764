// scContUnit: one paragraph of a stream: its character records, the spec
// run that gives each character its spec, the paragraph spec, its index in
// the stream, its marks and its first composed line.
#pragma once

#include <cstdint>
#include <functional>

#include "pagora/CT/SCSPECRN.h"
#include "pagora/CT/SCTBOBJ.h"
#include "pagora/CT/SCTEXTCH.h"

class scTextline;
struct scCOLRefData;

class scContUnit : public scTBObj {
    scDECLARE_CLASS();

public:
    scContUnit();  // empty, for reading: terminator only, empty spec run, no spec
    scContUnit(const TypeSpec& spec, scContUnit* previous, int32_t index);
    ~scContUnit() override;  // its composed lines are orphaned, to be dropped by the next reformat

    void Mark(uint32_t marks) override;
    // Paragraphs engine-wide marked to be composed (scINVALID or scREBREAK),
    // and marked scKEEPNEXT: with none, a walk of a stream can tell at once
    // that no later paragraph needs it.
    static int32_t MarkedForReformat();
    static int32_t MarkedKeepNext();

    scContUnit* GetNext() const { return static_cast<scContUnit*>(Next()); }
    scContUnit* GetPrev() const { return static_cast<scContUnit*>(Prev()); }
    scContUnit* FirstPara() { return static_cast<scContUnit*>(First()); }

    int32_t GetContentSize() const { return fCharArray.ContentSize(); }
    int32_t GetParaIndex() const { return fParaIndex; }
    void SetParaIndex(int32_t index) { fParaIndex = index; }
    scTextline* GetFirstline() const { return fFirstTextline; }
    void SetFirstline(scTextline* line) { fFirstTextline = line; }
    scCharArray& GetCharArray() { return fCharArray; }
    const scCharArray& GetCharArray() const { return fCharArray; }
    scSpecRun& GetSpecRun() { return fSpecRun; }
    const scSpecRun& GetSpecRun() const { return fSpecRun; }

    // --- specs
    TypeSpec GetDefinedSpec() const { return fParaSpec; }
    void SetDefinedSpec(const TypeSpec& spec);
    void SetDefinedSpecIfNone(const TypeSpec& spec);
    TypeSpec SpecAtOffset(int32_t offset) const;  // the character before the offset (offset 0: the first)
    TypeSpec SpecAtStart() const { return fSpecRun.Count() ? fSpecRun[0].spec() : TypeSpec(); }
    bool UsesSpec(const TypeSpec& spec) const;
    // With markLines, the lines showing [start, end] are drawn again after the reformat.
    void ApplyCharSpec(const TypeSpec& spec, int32_t start, int32_t end, bool measureNow, bool markLines = false);
    // Marks for redraw every composed line of the paragraph that shows part of [start, end].
    void MarkLinesForRedraw(int32_t start, int32_t end);
    void Remeasure();  // the scINVALID step of the reformat loop
    // Appends (index, start, spec at start), one item per later run boundary
    // before end, and (index, end, none); end 0x7fffffff is the paragraph's end.
    void CollectCharSpecs(scSpecList& list, int32_t start, int32_t end) const;

    // What a text position reports of the character before it.
    struct CharInfo {
        uint16_t fCode = 0, fFullCode = 0;
        int32_t fWidth = 0;
        TypeSpec fSpec;
        int32_t fKind = 2;
        int32_t fFirstSpace = static_cast<int32_t>(0x80000000u);  // first word space of the line from here
    };
    CharInfo CharInfoAt(int32_t offset) const;

    // --- editing
    struct KeyResult {
        scContUnit* current = nullptr;  // the paragraph the caret is in afterwards
        bool changed = false;
        bool joined = false;
    };
    KeyResult KeyStroke(scKeyRec& key, int32_t& offset);
    scContUnit* Split(int32_t& offset);
    scContUnit* JoinToPrev(int32_t& offset);
    void InsertContent(const scContUnit& other, int32_t& offset);
    scContUnit* PasteStream(const scContUnit& stream, int32_t& offset);
    // As PasteStream, from a chain of the caller's own whose paragraphs
    // between its first and its last move into this stream instead of being
    // copied; the first and the last stay in the chain, for the caller to delete.
    scContUnit* PasteChainTaking(scContUnit& chain, int32_t& offset);
    bool DeleteRange(int32_t start, int32_t end);
    scContUnit* CopyRange(int32_t start, int32_t end) const;
    scContUnit* CopyWhole() const;

    // --- chain
    void AppendChain(scContUnit* first);       // at the end of this stream
    void InsertChainAfter(scContUnit* first);  // directly after this paragraph
    void UnlinkPara();
    int32_t Renumber();  // from the first paragraph; answers the count
    // The first paragraph numbered so from first on, none when none is: no
    // walk when the chain was renumbered last and has not changed since.
    static scContUnit* Numbered(scContUnit* first, int32_t number);
    // On its way out: a look-up by number must not find the paragraph.
    void LeaveNumbered();
    int32_t DeleteChain();  // this and every later paragraph; answers their size
    int32_t ByteSize() const { return 72 + fSpecRun.ByteSize(); }

    // --- stored form (SCPARSTO.cpp): index, characters, spec run, paragraph spec
    void Read(scMemArray& enumTable, void* ctxPtr, scIOFunc read) override;
    void Write(void* ctxPtr, scIOFunc write) const override;
    int32_t StoredNext() const override { return fStoredLinks.fNext; }
    int32_t StoredPrev() const override { return fStoredLinks.fPrev; }

    // --- text interchange
    int32_t ReadText(const scCharArray::ReadByte& read, bool doubleByte);
    void WriteText(const std::function<void(uint16_t)>& put, bool final) const;

    // --- composition
    // Composes the paragraph into the flow from where the previous one
    // ended (or, with backtrack or a later pass, the top of the active
    // column); answers eNormalReformat, eRepeatReformat or eOverflow.
    int32_t Reformat(scCOLRefData& ref, scTextline*& lastLine, bool backtrack, int32_t pass);
    scTextline* GetLastline() const;  // the last line of the paragraph, across columns

protected:
    void CountedMarksChanged(uint32_t before) override;
    void KeepStoredLinks(int32_t next, int32_t prev) override { fStoredLinks = {next, prev}; }

private:
    // Split without numbering the chain again, for a caller that numbers it
    // once its own changes are done.
    scContUnit* SplitUnnumbered(int32_t& offset);

    scTextline* fFirstTextline = nullptr;
    int32_t fParaIndex = 0;
    TypeSpec fParaSpec;
    scSpecRun fSpecRun;
    scCharArray fCharArray;
    scStoredLinks fStoredLinks;
};
