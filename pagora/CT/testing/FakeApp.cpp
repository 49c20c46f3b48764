// Test doubles of the application's side of the engine, shared by every engine test and benchmark.
#include "pagora/CT/testing/FakeApp.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSTCACH.h"

namespace ct_testing {

// Plays the application to the engine, answering its requests for specs, widths, kerning,
// hyphenation, tabs, initials and fields from data a test sets beforehand. A FakeApp installs
// itself on construction and puts the previous services back on destruction, so nested ones must
// end in reverse order. Device measures are the design values scaled by the font key's height,
// which keeps both kinds consistent. Several calls also leave a trace, such as counters, the words
// asked for and the list of drawing calls, which tests can read afterwards.
void FakeSpec::GetSpecRecord(scSpecRecord& record, int32_t) const
{
    record = fRecord;
    if (record.fEffPointSize == 0) record.fEffPointSize = record.fPointSize;
    if (record.fEffSetSize == 0) record.fEffSetSize = record.fSetSize;
    // The interface makes this method const, so counting the request needs the cast.
    ++const_cast<FakeSpec*>(this)->fFills;
}

scSpecRecord MakeRecord(int32_t size, const std::function<void(scSpecRecord&)>& adjust)
{
    scSpecRecord record("Times New Roman", size);
    record.fDeviceMetrics = 0;
    record.fHyphForced = 0;
    // The adjustment runs last, so it can override the two fields cleared above.
    if (adjust) adjust(record);
    return record;
}

TypeSpec MakeSpec(int32_t size, const std::function<void(scSpecRecord&)>& adjust)
{
    return MakeSpec(MakeRecord(size, adjust));
}

TypeSpec MakeSpec(const scSpecRecord& record)
{
    // Each call creates a new FakeSpec, so equal records still give separate spec objects with
    // separate fill counts.
    return TypeSpec(new FakeSpec(record));
}

int32_t FakeFont::Width(uint16_t code) const
{
    // With no widths set, the map lookup is skipped for every character.
    if (fWidths.empty()) return fDefaultWidth;
    auto it = fWidths.find(code);
    return it != fWidths.end() ? it->second : fDefaultWidth;
}

int32_t FakeFont::KernFromPairs(uint16_t left, uint16_t right) const
{
    auto it = fKerns.find({left, right});
    return it != fKerns.end() ? it->second : 0;
}

// Works in two passes: the first numbers a row for each left code that has a nonzero pair, the
// second fills the amounts. With the single pair (65, 86), code 65 gets row 1, the table holds 512
// entries and the amount lands at 256 + 86 = 342.
void FakeFont::IndexLatinKerns()
{
    // Clearing the rows first lets a later call rebuild the table from the current pairs.
    std::fill(std::begin(fLatinRow), std::end(fLatinRow), 0);
    // Row 0 is shared by all left codes without pairs and must stay zero, so numbering starts at
    // 1.
    uint16_t rows = 1;
    for (const auto& [pair, amount] : fKerns)
        if ((pair.first | pair.second) < 256 && amount != 0 && fLatinRow[pair.first] == 0)
            fLatinRow[pair.first] = rows++;
    // Even without Latin pairs this leaves 256 zeros, so Kern answers from the table and no longer
    // asks the map.
    fLatinKerns.assign(size_t(rows) * 256, 0);
    for (const auto& [pair, amount] : fKerns)
        if ((pair.first | pair.second) < 256) fLatinKerns[size_t(fLatinRow[pair.first]) * 256 + pair.second] = amount;
}

void FakeHyphenator::Add(const std::u16string& pattern)
{
    std::u16string word;
    std::vector<uint16_t> flags;
    for (char16_t c : pattern) {
        if (c == u'-') {
            // The hyphen marks the letter before it: "hy-phen" gives 0 1 0 0 0 0. A leading hyphen
            // has no such letter and is dropped.
            if (!flags.empty()) flags.back() = 1;
            continue;
        }
        word += c;
        flags.push_back(0);
    }
    fWords[word] = flags;
}

FakeApp::FakeApp() : fPrevious(SCSetAppServices(this)) {}

FakeApp::~FakeApp()
{
    SCSetAppServices(fPrevious);
}

int32_t FakeApp::GetCharWidth(const scFontKey&, uint16_t code)
{
    ++fWidthCalls;
    return fFont.Width(code);
}

int32_t FakeApp::GetKernPair(const scFontKey&, uint16_t left, uint16_t right)
{
    ++fKernCalls;
    return fFont.Kern(left, right);
}

int32_t FakeApp::GetDeviceCharWidth(const scFontKey& key, uint16_t code)
{
    ++fWidthCalls;
    // The height must be negative for a positive size: at -20 a design width of 1024 gives 1024 *
    // 20 / 2048 = 10.
    const int32_t size = -key.fDesc.fHeight;
    return static_cast<int32_t>(std::lround(fFont.Width(code) * size / 2048.0));
}

int32_t FakeApp::GetDeviceKernPair(const scFontKey& key, uint16_t left, uint16_t right)
{
    ++fKernCalls;
    const int32_t size = -key.fDesc.fHeight;
    return static_cast<int32_t>(std::lround(fFont.Kern(left, right) * size / 2048.0));
}

void FakeApp::GetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box)
{
    metrics.fAscent = fFont.fAscent;
    metrics.fValue2 = fFont.fDescent;
    box = fFont.fBox;
    // keys for vertical lines carry a vertical render mode: the box of a
    // glyph set upright in a vertical line, centred across it, y downward
    if (key.fRenderMode == kVerticalRenderMode) box.Set(-1024, 0, 1024, 2048);
}

void FakeApp::GetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box)
{
    // The same sign rule as for device widths. Each edge is rounded on its own: at height -10 an
    // ascent of 1638 becomes 8 and an edge at -410 becomes -2.
    const double scale = -key.fDesc.fHeight / 2048.0;
    metrics.fAscent = static_cast<int32_t>(std::lround(fFont.fAscent * scale));
    box.Set(static_cast<int32_t>(std::lround(fFont.fBox.x1 * scale)),
            static_cast<int32_t>(std::lround(fFont.fBox.y1 * scale)),
            static_cast<int32_t>(std::lround(fFont.fBox.x2 * scale)),
            static_cast<int32_t>(std::lround(fFont.fBox.y2 * scale)));
}

void FakeApp::GetGlyphMetrics(const scFontKey&, uint16_t code, scGlyphMetrics& metrics)
{
    metrics.fZero = 0;
    metrics.fAscent = fFont.fAscent;
    metrics.fWidth = static_cast<int16_t>(fFont.Width(code));
    metrics.fDescent = fFont.fDescent;
}

int32_t FakeApp::Hyphenate(const uint16_t* word, uint16_t* flags)
{
    // When disabled, the word is not recorded and the caller's flags stay untouched.
    if (!fHyphenator.fEnabled) return 0;
    std::u16string text;
    for (const uint16_t* p = word; *p && text.size() < 64; ++p) text += static_cast<char16_t>(*p);
    fHyphenator.fAsked.push_back(text);
    // All 64 entries are cleared, so the caller's array must have room for 64 whatever the word's
    // length.
    for (int i = 0; i < 64; ++i) flags[i] = 0;
    auto it = fHyphenator.fWords.find(text);
    if (it != fHyphenator.fWords.end())
        for (size_t i = 0; i < it->second.size() && i < 64; ++i) flags[i] = it->second[i];
    // An unknown word also returns 1, with every flag 0. The lookup is exact, so case matters.
    return 1;
}

int32_t FakeApp::GetInitialSpec(const TypeSpec& paraSpec, const TypeSpec&, scInitialDesc& desc, uint16_t)
{
    if (!paraSpec) return 0;
    scSpecRecord record;
    paraSpec.ptr()->GetSpecRecord(record, 0);
    if (!(record.fParaFlags & kParaInitialCap)) return 0;
    // The test's template is copied first; the fields below then replace its kind, sizes, offset,
    // gap and font, and the rest stays as the test set it.
    desc = fInitial;
    desc.fKind = 1;
    desc.fPointSize = desc.fSetSize = record.fInitialSize;
    desc.fYOffset = record.fInitialYOffset;
    desc.fVGap = record.fInitialVGap;
    desc.fFontName = record.fInitialFont;
    return 1;
}

int32_t FakeApp::SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec&, scTabRecord& tab, int32_t position, int32_t,
                                int32_t)
{
    scSpecRecord record;
    if (paraSpec) paraSpec.ptr()->GetSpecRecord(record, 0);
    const scTabStop* stops = record.fTabs;
    // Stop 0 holds the defaults, so the search starts at 1 and ends at the first stop without
    // alignment. It takes the first match, so stops must be in ascending order.
    for (int i = 1; i < scSpecRecord::kTabStops && stops[i].fAlignment != 0; ++i)
        if (stops[i].fPosition >= position + 1) {
            tab.fPosition = stops[i].fPosition;
            tab.fLeader = stops[i].fLeader;
            tab.fAlignment = static_cast<int32_t>(stops[i].fAlignment);
            tab.fFillMode = static_cast<int32_t>(stops[i].fFillMode);
            return 0;
        }
    const int32_t interval = stops[0].fPosition > 0 ? stops[0].fPosition : 720;
    // Moves to the next multiple strictly beyond the position: with an interval of 720, position
    // 700 gives 720 and position 720 gives 1440.
    tab.fPosition = (position / interval + 1) * interval;
    tab.fLeader = stops[0].fLeader;
    tab.fAlignment = stops[0].fAlignment ? static_cast<int32_t>(stops[0].fAlignment) : 1;
    tab.fFillMode = 0;
    return 0;
}

int32_t FakeApp::SpecMgrGetColumnSpec(const TypeSpec& spec, void*)
{
    scSpecRecord record;
    if (spec) spec.ptr()->GetSpecRecord(record, 0);
    // A null spec answers with the point size of a default record.
    return record.fPointSize;
}

namespace {
class FakeField : public scFieldObject {
public:
    FakeField(uint8_t kind, std::u16string text) : fKind(kind), fText(std::move(text)) {}
    uint8_t Kind() const override { return fKind; }
    void GetText(std::u16string& text, void*, const TypeSpec&) const override { text = fText; }

private:
    uint8_t fKind;
    std::u16string fText;
};
}  // namespace

scFieldObject* FakeApp::CreateFieldObject(void*, uint8_t kind)
{
    auto it = fFieldTexts.find(kind);
    // A kind without a registered text still gets an object, with empty text. The text is copied,
    // so later changes to the table do not reach it, and no pointer to the object is kept here.
    return new FakeField(kind, it != fFieldTexts.end() ? it->second : u"");
}

void FakeApp::DrawStart(void*, int32_t x, int32_t y, int32_t)
{
    fDrawn.push_back({"start", u"", x, y});
}

void FakeApp::DrawGlyphs(void*, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y, const scDrawDesc&)
{
    DrawCall call{"glyphs", u"", x, y};
    for (int32_t i = 0; i < count; ++i) {
        call.fText += static_cast<char16_t>(glyphs[i].fCode);
        // One advance is kept per glyph, in step with the text, so PenAt can find where each glyph
        // starts.
        call.fAdvances.push_back(glyphs[i].fAdvance);
    }
    fDrawn.push_back(call);
}

int32_t DrawCall::PenAt(size_t glyph) const
{
    int32_t x = fX;
    // Adds the advances before the glyph: from x 100 with advances 50 and 60, glyph 1 is at 150.
    // An index past the end gives the end of the run, 210.
    for (size_t i = 0; i < glyph && i < fAdvances.size(); ++i) x += fAdvances[i];
    return x;
}

void FakeApp::DrawEnd(void*)
{
    fDrawn.push_back({"end", u"", 0, 0});
}

void FakeApp::DrawRule(const scMuPoint& from, const scMuPoint&, const scDrawDesc&, void*)
{
    // Only the rule's starting point is recorded.
    fDrawn.push_back({"rule", u"", from.x, from.y});
}

EngineSession::EngineSession() : fInitStatus(SCToolkitInit(nullptr)) {}

EngineSession::~EngineSession()
{
    // Runs before the members are destroyed, so the session's FakeApp still exists while the
    // engine shuts down.
    SCToolkitFini();
}

TypeSpec FakeApp::ReadSpecRef(void*, int32_t number)
{
    auto it = fStoredSpecs.find(number);
    // An unknown number reads back as a null spec.
    return it == fStoredSpecs.end() ? TypeSpec() : it->second;
}

}  // namespace ct_testing
