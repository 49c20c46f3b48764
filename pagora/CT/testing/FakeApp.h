// Test doubles of the application's side of the engine, shared by every
// engine test and benchmark: specs with a record set directly, a font with
// fixed design widths and kerning pairs, a hyphenator with a word list, a
// spec manager's tab lookup, field objects and a recording drawer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/SCTYPESP.h"

namespace ct_testing {

// A spec whose record is given. Effective sizes left 0 take the nominal ones.
class FakeSpec : public scAbstractSpec {
public:
    explicit FakeSpec(const scSpecRecord& record, int32_t number = 0) : fRecord(record), fNumber(number) {}
    int32_t GetNumber() const override { return fNumber; }
    void GetSpecRecord(scSpecRecord& record, int32_t) const override;
    scSpecRecord& Record() { return fRecord; }
    int fFills = 0;  // how often the engine asked for the record

private:
    scSpecRecord fRecord;
    int32_t fNumber;
};

// A record at size (twips) with design metrics: at 200 twips a design width
// of 1024 is exactly 100 twips.
scSpecRecord MakeRecord(int32_t size = 200, const std::function<void(scSpecRecord&)>& adjust = {});
TypeSpec MakeSpec(int32_t size = 200, const std::function<void(scSpecRecord&)>& adjust = {});
TypeSpec MakeSpec(const scSpecRecord& record);

// Fixed design widths (1/2048 em) per code, a default for the rest, and
// kerning pairs; device widths are the design widths at the key's size.
// The render mode a spec record gives vertical lines unless told otherwise.
constexpr int32_t kVerticalRenderMode = 6;

struct FakeFont {
    int32_t fDefaultWidth = 1024;
    std::map<uint16_t, int32_t> fWidths;
    struct PairHash {
        size_t operator()(const std::pair<uint16_t, uint16_t>& p) const { return (size_t(p.first) << 16) | p.second; }
    };
    std::unordered_map<std::pair<uint16_t, uint16_t>, int32_t, PairHash> fKerns;
    scHRect fBox;  // design box, y upward
    int16_t fAscent = 1638, fDescent = 410;
    FakeFont() { fBox.Set(0, 1638, 2048, -410); }
    int32_t Width(uint16_t code) const;
    int32_t Kern(uint16_t left, uint16_t right) const
    {
        if ((left | right) < 256 && !fLatinKerns.empty()) return fLatinKerns[size_t(fLatinRow[left]) * 256 + right];
        return fKerns.empty() ? 0 : KernFromPairs(left, right);
    }
    // Puts the pairs of two codes below 256 into a table, which the measuring
    // of every character asks (fKerns must not change afterwards).
    void IndexLatinKerns();

private:
    int32_t KernFromPairs(uint16_t left, uint16_t right) const;
    std::vector<int32_t> fLatinKerns;  // a row of 256 for each left code with pairs; row 0 holds none
    uint16_t fLatinRow[256] = {};
};

// Hyphenation points by lower-case word: the flags per letter (1: a hyphen
// may follow that letter).
struct FakeHyphenator {
    bool fEnabled = true;
    std::map<std::u16string, std::vector<uint16_t>> fWords;
    std::vector<std::u16string> fAsked;
    // "hy-phen-ate" gives the flags for "hyphenate" (flag value 1 at each break)
    void Add(const std::u16string& pattern);
};

struct DrawCall {
    std::string fWhat;  // "start", "glyphs", "end", "rule"
    std::u16string fText;
    int32_t fX = 0, fY = 0;
    std::vector<int32_t> fAdvances;     // of each glyph drawn
    int32_t PenAt(size_t glyph) const;  // x of a glyph of the run
};

class FakeApp : public scAppServices {
public:
    FakeApp();  // installs itself
    ~FakeApp() override;
    FakeApp(const FakeApp&) = delete;
    FakeApp& operator=(const FakeApp&) = delete;

    FakeFont fFont;
    FakeHyphenator fHyphenator;
    std::vector<DrawCall> fDrawn;
    std::map<uint8_t, std::u16string> fFieldTexts;  // field kind -> its text
    int fBeeps = 0;
    int fWidthCalls = 0;
    int fKernCalls = 0;
    int fParagraphsPassed = 0;
    // the initial capital answered for paragraphs whose flags ask for one
    scInitialDesc fInitial;

    int32_t GetCharWidth(const scFontKey& key, uint16_t code) override;
    int32_t GetKernPair(const scFontKey& key, uint16_t left, uint16_t right) override;
    int32_t GetDeviceCharWidth(const scFontKey& key, uint16_t code) override;
    int32_t GetDeviceKernPair(const scFontKey& key, uint16_t left, uint16_t right) override;
    void GetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box) override;
    void GetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box) override;
    void GetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics) override;
    int32_t Hyphenate(const uint16_t* word, uint16_t* flags) override;
    int32_t GetInitialSpec(const TypeSpec& paraSpec, const TypeSpec& charSpec, scInitialDesc& desc,
                           uint16_t code) override;
    int32_t SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec& charSpec, scTabRecord& tab, int32_t position,
                           int32_t zero, int32_t lineNumber) override;
    int32_t SpecMgrGetColumnSpec(const TypeSpec& spec, void* appColumn) override;
    scFieldObject* CreateFieldObject(void* owner, uint8_t kind) override;
    void DrawStart(void* dc, int32_t x, int32_t y, int32_t band) override;
    void DrawGlyphs(void* dc, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y,
                    const scDrawDesc& desc) override;
    void DrawEnd(void* dc) override;
    void DrawRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, void* dc) override;
    void ErrorBeep() override { ++fBeeps; }
    // The reformat walk asks once for every paragraph it passes on to the next.
    int32_t ReformatCallback(int32_t) override
    {
        ++fParagraphsPassed;
        return 1;
    }
    // Stored specs: their numbers (FakeSpec's) read back through this table.
    std::map<int32_t, TypeSpec> fStoredSpecs;
    TypeSpec ReadSpecRef(void* readContext, int32_t number) override;

private:
    scAppServices* fPrevious;
};

// Starts the engine with a FakeApp installed; shuts it down at the end.
class EngineSession {
public:
    EngineSession();
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
    FakeApp& App() { return fApp; }
    int32_t fInitStatus;

private:
    FakeApp fApp;
};

}  // namespace ct_testing
