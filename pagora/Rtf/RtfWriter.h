// The RTF writer and its emitter. The writer decides what goes out (the
// font, colour and style tables, the document's properties, paragraphs and
// runs, characters); the emitter spells each piece through the keyword table
// and hands it at once to the output function. Characters of code page 1252
// go out as themselves or "\'xx", all others as "\uN" with "?" for readers
// that do not know it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Rtf/RtfEntries.h"
#include "pagora/Rtf/RtfKeywords.h"

class scAtomTable;
class scSpecManager;
class stAppText;

// Takes the context, the bytes and their count; answers the count it wrote.
using rtfOutputFunc = int32_t (*)(void* context, const char* bytes, int32_t count);

class rtfEmitter : public rtfSink {
public:
    rtfEmitter(void* context, rtfOutputFunc output) : fContext(context), fOutput(output) {}

    void BeginDocument() override { OpenGroup(); }
    void EndDocument() override { CloseGroup(); }
    void Version(int32_t version) override { WriteControlValue(rtfVersion, -1, version); }
    void Charset(int32_t charset) override;
    void BeginFontTable() override;
    void Font(const rtfFont& font) override;
    void EndFontTable() override;
    void BeginColorTable() override;
    void Color(const rtfColor& color) override;
    void EndColorTable() override { CloseGroup(); }
    void BeginStylesheet() override;
    void Style(const rtfStyle& style) override;
    void EndStylesheet() override { CloseGroup(); }
    void StyleProperties(const rtfStyle& style) override;
    void Text(const char* text) override { Write(text); }
    void SpecialChar(const int32_t* code) override;

    void OpenGroup() { Write("{"); }
    void CloseGroup() { Write("}"); }
    void Write(const char* text);
    void Write(const char* bytes, int32_t count);
    void WriteTabs(const scSpecRecord& record);
    void WriteParagraphProperties(const scSpecRecord& record);
    void WriteCharacterProperties(const scSpecRecord& record, const rtfStyle& style);
    void WriteDocumentProperties(const scSpecRecord& record);
    void WriteStyleFormatting(const rtfStyle& style);
    void WriteStyleKind(const rtfStyle& style);
    void WriteStyleName(const rtfStyle& style);
    void WriteControlValue(int32_t klass, int32_t code, int32_t value);
    void WriteControl(int32_t klass, int32_t code);
    void WriteControlValueSpace(int32_t klass, int32_t code, int32_t value);
    void WriteControlSpace(int32_t klass, int32_t code);
    void WriteNewline() { Write("\n"); }
    // The name of a (class, code) pair; raises -1 when the table has none.
    const char* KeywordName(int32_t klass, int32_t code) const;

    // False once the output function wrote fewer bytes than it was given.
    bool Succeeded() const { return !fFailed; }

private:
    void* fContext;
    rtfOutputFunc fOutput;
    rtfKeywordTable fKeywords;
    bool fFailed = false;
};

class rtfWriter : public rtfConverter {
public:
    rtfWriter(scSpecManager* manager, scAtomTable* atoms, rtfEmitter* emitter, stAppText* text);
    ~rtfWriter() override;
    void Run() override;

private:
    void WriteTables();
    void CollectFontsAndColors();
    void CollectStyles();
    void WriteHeader();
    void WriteBody();
    void WriteDocumentProperties();
    void WriteInfo();
    // Walks the text: every spec offered once per change of handle.
    template <class Offer>
    void WalkSpecs(Offer offer);
    const rtfFont* FindFont(const char* name) const;
    void AddFont(const scSpecRecord& record);
    const rtfColor* FindColor(int32_t red, int32_t green, int32_t blue) const;
    void AddColor(const scSpecRecord& record);
    const rtfStyle* FindStyle(const TypeSpec& spec, int32_t kind) const;
    void AddStyle(const TypeSpec& spec, int32_t kind);
    void WriteStyleReference(const TypeSpec& spec, int32_t kind);
    void AppendChar(uint16_t ch);
    void WriteRun(const TypeSpec& spec);
    void AppendSpecialGroup(const char* name);
    void AppendBytes(const char* bytes);
    void FlushBuffer(const TypeSpec& cur, TypeSpec& shown, bool inGroup);

    rtfKeywordTable fKeywords;
    rtfEmitter* fEmitter;
    scSpecManager* fManager;
    scAtomTable* fAtoms;
    stAppText* fText;
    std::vector<std::unique_ptr<rtfFont>> fFonts;  // in discovery order; written newest first
    std::vector<std::unique_ptr<rtfColor>> fColors;
    std::vector<std::unique_ptr<rtfStyle>> fStyles;
    int32_t fFontCounter = 0;
    int32_t fStyleCounter = 0;
    char fBuffer[1024];
    int32_t fBufferLength = 0;
};

rtfEmitter* CreateRTFEmitter(void* context, rtfOutputFunc output);
rtfWriter* CreateRTFWriter(scSpecManager* manager, scAtomTable* atoms, rtfEmitter* emitter, stAppText* text);

// The symbol font's name for the fonts named after the program's symbol set.
const char* rtfFontNameForExport(const char* name);
