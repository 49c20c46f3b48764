// The application text: paragraphs of 16-bit characters, each with its
// paragraph spec and the runs of character specs over its characters, through
// which styled text travels between stories and the text converters. It is the
// engine's scAppText (a story exports into it and imports from it) with the
// converters' own operations over the same paragraphs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCTYPESP.h"

// One paragraph. Characters are appended only to the last run.
class stPara {
public:
    stPara() = default;
    explicit stPara(const TypeSpec& spec);

    // Only while the paragraph has no characters (engine assertion otherwise).
    void SetParaSpec(const TypeSpec& spec);
    // Starts a run with the spec at the end when the spec in force there differs.
    void SetSpecAtEnd(const TypeSpec& spec);
    void AppendBytes(const uint8_t* bytes, int32_t length);  // each byte zero-extended
    void AppendWide(const uint16_t* chars, int32_t length);
    void AppendChar(uint16_t ch) { fChars.push_back(ch); }
    // 0 at the end; else the character at the read position and its spec, and the new position.
    int32_t ReadChar(uint16_t& ch, TypeSpec& spec);
    void RewindChars() { fReadPos = 0; }
    // A paragraph of one run gives that run its paragraph spec; then validate.
    void Finish();
    void validate() const;

    const TypeSpec& ParaSpec() const { return fParaSpec; }
    const std::vector<uint16_t>& Chars() const { return fChars; }
    const std::vector<std::pair<int32_t, TypeSpec>>& Runs() const { return fRuns; }
    TypeSpec SpecAt(int32_t position) const;

private:
    TypeSpec fParaSpec;
    std::vector<uint16_t> fChars;
    std::vector<std::pair<int32_t, TypeSpec>> fRuns;  // by starting position, ascending
    int32_t fReadPos = 0;
    size_t fReadRun = 0;  // the run in force at the read position
};

// The paragraphs with their current index (-1 before the first).
class stAppText : public scAppText {
public:
    stAppText() = default;
    ~stAppText() override = default;

    // The converters' side.
    void NewParagraph(const TypeSpec& spec);
    void SetParagraphSpec(const TypeSpec& spec);
    void AppendWide(const uint16_t* chars, int32_t length, const TypeSpec& spec);
    void AppendBytes(const uint8_t* bytes, int32_t length, const TypeSpec& spec);
    void AppendChar(uint16_t ch, const TypeSpec& spec);
    // -1 past the last paragraph; else its spec (the paragraph validated) and index.
    int32_t NextParagraph(TypeSpec& spec);
    int32_t NextChar(uint16_t& ch, TypeSpec& spec);
    void Rewind() { fCurrent = -1; }
    stPara* RewindChars();

    // The engine's side: export fills paragraphs, import reads them.
    void Reset() override;
    void ParaSpec(const TypeSpec& spec) override { NewParagraph(spec); }
    void Char(uint16_t code, const TypeSpec& spec) override { AppendChar(code, spec); }
    int32_t NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec) override;
    bool NextRun(int32_t& start, TypeSpec& spec) override;

    int32_t ParagraphCount() const { return static_cast<int32_t>(fParas.size()); }
    const stPara& Paragraph(int32_t i) const { return fParas[static_cast<size_t>(i)]; }
    // Finishes the last paragraph (the converters call it when a text is complete).
    void FinishLast();

private:
    stPara* Current();

    std::vector<stPara> fParas;
    int32_t fCurrent = -1;
    size_t fImportRun = 0;  // the next run NextRun gives
};

// Appends every paragraph of the source, read from its start, with its
// character runs; the source is left rewound.
void AppendAppText(stAppText& to, stAppText& from);

// A new, empty application text (null when memory is short).
stAppText* CreateAppText();
