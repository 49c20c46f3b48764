// rtfReader: parses an RTF byte stream and hands its content to a sink: the
// font, colour and style tables as entries, the body as specs set, text and
// special characters. Formatting words never reach the sink as words: each
// derives a new type spec from the current one. rtfImporter runs one reader
// for the text interchange. Tables it cannot read raise rtfErrorCodes; a "}"
// with no group open raises the integer -1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pagora/Lib/SCBYTES.h"
#include "pagora/Rtf/RtfEntries.h"
#include "pagora/Rtf/RtfKeywords.h"
#include "pagora/Specmgr/SpecEntry.h"

class scAtomTable;
class scSpecManager;

enum rtfTokenKind : int32_t {
    rtfUnknownToken = 0,
    rtfGroupToken = 1,
    rtfTextToken = 2,
    rtfControlToken = 3,
    rtfEOF = 4
};
enum : int32_t { rtfBeginGroup = 0, rtfEndGroup = 1 };

// Longest token text kept (the rest of a longer word or number is read and dropped).
constexpr int32_t rtfMaxTokenText = 1023;
// Words longer than this are never keywords.
constexpr int32_t rtfMaxWordLength = 32;

struct rtfToken {
    int32_t fKind = -1;  // rtfTokenKind; -1 before the first token
    int32_t fMajor = 0;  // group: begin or end; text: the byte; control: its class
    int32_t fMinor = 0;  // control: its code
    int32_t fParam = rtfNoParam;
    char fText[rtfMaxTokenText + 1] = {};
    int32_t fTextLength = 0;
};

class rtfReader {
public:
    rtfReader(scSpecManager* manager, const TypeSpec* baseSpec, scAtomTable* atoms, rtfSink* sink, void* context,
              scIOFunc read);
    virtual ~rtfReader();
    rtfReader(const rtfReader&) = delete;
    rtfReader& operator=(const rtfReader&) = delete;

    void Read();

    // The lexer.
    int32_t GetToken();     // normal mode, bare line breaks skipped; the kind
    int32_t GetTokenRaw();  // raw mode (braces are characters)
    void UngetToken();
    int32_t PeekToken();
    void NextToken(bool raw);
    void SetToken(int32_t kind, int32_t major, int32_t minor, int32_t param, const char* text);
    const rtfToken& Token() const { return fToken; }
    bool IsToken(int32_t kind, int32_t major) const { return fToken.fKind == kind && fToken.fMajor == major; }
    bool IsControl(int32_t kind, int32_t major, int32_t minor) const
    {
        return fToken.fKind == kind && fToken.fMajor == major && fToken.fMinor == minor;
    }
    bool IsControlWord(int32_t major, int32_t minor) const { return IsControl(rtfControlToken, major, minor); }
    bool IsMajor(int32_t major) const { return fToken.fMajor == major; }

    // The formatting words: the spec that the current word makes of the spec.
    TypeSpec ApplyControl(const TypeSpec& spec);

    // What the import found (tests).
    int32_t UnknownCount() const { return fUnknown; }
    const TypeSpec& DefaultSpec() const { return fDefaultSpec; }
    const TypeSpec& CurrentSpec() const { return fCurrentSpec; }
    int32_t TabIndex() const { return fTabIndex; }
    const rtfFont* FindFont(int32_t number) const;
    const rtfColor* FindColor(int32_t number) const;
    const rtfStyle* FindStyle(int32_t number) const;
    size_t GroupDepth() const { return fGroups.size(); }

private:
    struct Group {
        TypeSpec spec;
        bool hidden;
        int32_t unicodeSkip;
    };

    int ReadChar();
    void ReadWord(int first);
    void RouteToken();
    void RouteDestination();
    void RouteByKind();
    void OnGroup();
    void OnText();
    void OnControl();
    void OnSpecialChar();
    void OnUnicode();
    void SkipGroup();
    void SkipDestination();
    void ReadFontTable();
    void ReadFontEntry();
    std::string ReadName(bool raw, bool& endedByAlt);
    void EndFontTable();
    void ReadColorTable();
    void ReadStylesheet();
    void ReadStyleEntry();
    void MakeDefaultSpec();
    void NameSpec(const TypeSpec& spec, const std::string& name);
    const char* InternFont(const char* name);

    // Formatting (RtfFormatting.cpp).
    TypeSpec ApplyDocumentWord(const TypeSpec& spec);
    TypeSpec ApplyParagraphWord(const TypeSpec& spec);
    TypeSpec ApplyCharacterWord(const TypeSpec& spec);
    TypeSpec ApplyAttribute(uint32_t tag, uint32_t op, int32_t value, const TypeSpec& spec);
    TypeSpec ApplyEntries(const std::vector<scSpecEntry>& entries, const TypeSpec& spec);
    TypeSpec SetTabAttribute(uint32_t slot0Tag, uint32_t op, int32_t value, const TypeSpec& spec);
    TypeSpec Plain(const TypeSpec& spec);
    void ApplyDocumentAttribute(uint32_t tag, uint32_t op, int32_t value);
    void ResetTabIndex() { fTabIndex = 1; }

    void* fContext;
    scIOFunc fRead;
    uint8_t fInput[65536];
    int32_t fInputPos = 0, fInputLength = 0;
    bool fInputEnded = false;

    rtfToken fToken;
    int fPushedChar = -1;
    std::unique_ptr<rtfToken> fPushedToken;  // allocated on the first push-back
    bool fHasPushedToken = false;

    std::vector<std::unique_ptr<rtfFont>> fFonts;  // oldest first; look-ups walk from the newest
    std::vector<std::unique_ptr<rtfColor>> fColors;
    std::vector<std::unique_ptr<rtfStyle>> fStyles;
    rtfKeywordTable fKeywords;
    int32_t fDefaultFont = 0;
    scSpecManager* fManager;
    scAtomTable* fAtoms;
    rtfSink* fSink;
    TypeSpec fCurrentSpec;
    TypeSpec fDefaultSpec;
    std::vector<Group> fGroups;  // one per open group
    int32_t fTabIndex = 1;
    bool fHidden = false;      // "v": text left out, paragraph marks kept
    int32_t fUnicodeSkip = 1;  // "uc": bytes that follow a "u" character
    int32_t fSkipPending = 0;  // of them, still to be dropped
    int32_t fUnknown = 0;
};

class rtfImporter : public rtfConverter {
public:
    explicit rtfImporter(std::unique_ptr<rtfReader> reader) : fReader(std::move(reader)) {}
    void Run() override { fReader->Read(); }
    rtfReader& Reader() { return *fReader; }

private:
    std::unique_ptr<rtfReader> fReader;
};

rtfImporter* CreateRTFImporter(scSpecManager* manager, const TypeSpec* baseSpec, scAtomTable* atoms, rtfSink* sink,
                               void* context, scIOFunc read);
