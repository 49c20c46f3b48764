// What the RTF reader and writer share beside the keyword table: the font,
// colour and style entries of the three tables, the sink that RTF content is
// handed to, the converters' common base, the errors an import raises, and
// the language numbers both ways.
#pragma once

#include <cstdint>
#include <string>

#include "pagora/CT/SCTYPESP.h"

// Raised (by value) when an import meets RTF it cannot read.
enum rtfErrorCodes : int32_t {
    rtfBadTokenKind = 0,
    rtfDoublePushBack = 1,
    rtfPushBackBeforeToken = 2,
    rtfBadFontTable = 3,
    rtfNoEntryBrace = 4,
    rtfNoFontNumber = 5,
    rtfNoFontFamily = 6,
    rtfEmptyFontName = 7,
    rtfNoEntryEnd = 8,
    rtfNoColorEnd = 9,
    rtfNoStyleName = 10,
    rtfBadNormalStyle = 11,
    rtfInputEnded = 12  // the input ended inside a colour or style entry
};

// Names and other texts of the tables hold at most this many bytes.
constexpr int32_t rtfMaxNameLength = 1023;

struct rtfFont {
    ~rtfFont();
    const char* fName = nullptr;  // interned by the atom table, not owned
    int32_t fNumber = 0;
    int32_t fFamily = 0;  // 0 "fnil" to 7 "fbidi"
    rtfFont* nextfont_ = nullptr;
    int32_t fCharset = 0;
    int32_t fPitch = 0;
    const char* fAltName = nullptr;  // interned
    int32_t fCodePage = 0;
};

struct rtfColor {
    ~rtfColor();
    int32_t fNumber = 0;
    int32_t fRed = -1, fGreen = -1, fBlue = -1;  // -1: not given
    rtfColor* nextcolor_ = nullptr;
    // The colour word: red in the low byte; -1 (automatic) for an entry without components.
    int32_t ColorRef() const;
};

// Style kinds: the reader keeps the code of the word that numbered the style
// (10 "s", 2 "cs", 3 "ds"); the writer its own 0 paragraph, 1 character, 2
// section, 3 document.
struct rtfStyle {
    ~rtfStyle();
    std::string fName;
    bool fHasName = false;
    int32_t fNumber = 0;
    int32_t fBasedOn = 222;
    int32_t fNext = -1;
    int32_t fAdditive = 0;
    int32_t fKind = 10;
    int32_t fFontNumber = 0;
    int32_t fColorNumber = 0;
    rtfStyle* nextstyle_ = nullptr;
    TypeSpec fSpec;
};

// Where RTF content goes: the writer's emitter turns it into RTF, the text
// interchange builds an application text from what the reader finds.
class rtfSink {
public:
    virtual ~rtfSink() = default;
    virtual void BeginDocument() {}
    virtual void EndDocument() {}
    virtual void Version(int32_t) {}
    virtual void Charset(int32_t) {}  // 0 mac, 1 ANSI, 2 PC, 3 PCA, 4 UTF, 5 other
    virtual void BeginFontTable() {}
    virtual void Font(const rtfFont&) {}
    virtual void EndFontTable() {}
    virtual void BeginColorTable() {}
    virtual void Color(const rtfColor&) {}
    virtual void EndColorTable() {}
    virtual void BeginStylesheet() {}
    virtual void Style(const rtfStyle&) {}
    virtual void EndStylesheet() {}
    virtual void StyleProperties(const rtfStyle&) {}
    virtual void SetSpec(const TypeSpec*) {}
    // Characters in the current spec: code page 1252 bytes, NUL-terminated.
    virtual void Text(const char*) {}
    virtual void SpecialChar(const int32_t*) {}  // a special-character code
    // One character given by its number ("u"), in the current spec.
    virtual void WideChar(uint16_t) {}
};

// The converters' base: one run, then destroyed.
class rtfConverter {
public:
    virtual ~rtfConverter() = default;
    virtual void Run() = 0;
};

// Engine language number to Windows language identifier (1024 for any other).
int32_t rtfLanguageId(int32_t language);
// Windows language identifier to the engine's language number (18 for any other).
int32_t rtfLanguageNumber(int32_t identifier);
