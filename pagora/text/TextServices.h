#pragma once
// CBTextServices: everything the composition engine asks of the program. The
// application installs one with SCSetAppServices before it composes text.
//   fonts       design and device figures from the font cache (FontCache.h);
//   tabs        the spec services (pagora/Specmgr/SpecServices.h);
//   references  specs by number through s_currentSpecManager (none set, or a
//               number it does not know: the engine's read fails with its
//               status); columns are stored as -99 (the engine's own rule);
//   fields      kind 1, the page number of the column's text frame in the
//               active document ("0" without one); other kinds no text;
//   hyphenation the application's speller, unless the active document has
//               hyphenation off; the speller's 32 break bits, highest first;
//   drawing     glyph runs, rules and the highlight through a
//               CBTextDrawContext (TextDrawing.h).

#include "pagora/Specmgr/SpecServices.h"
#include "pagora/text/Speller.h"

class CBTextServices : public CBSpecServices {
public:
    int32_t GetCharWidth(const scFontKey& key, uint16_t code) override;
    int32_t GetKernPair(const scFontKey& key, uint16_t first, uint16_t second) override;
    int32_t GetDeviceCharWidth(const scFontKey& key, uint16_t code) override;
    int32_t GetDeviceKernPair(const scFontKey& key, uint16_t first, uint16_t second) override;
    void GetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box) override;
    void GetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box) override;
    void GetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics) override;

    TypeSpec ReadSpecRef(void* readContext, int32_t number) override;
    int32_t WriteSpecRef(void* writeContext, const TypeSpec& spec) override;
    scFieldObject* CreateFieldObject(void* owner, uint8_t kind) override;
    int32_t Hyphenate(const uint16_t* word, uint16_t* flags) override;
    // The paragraph's drop capital: size (both ways), vertical offset and
    // bottom gap, font and colour of its spec; 0 without one.
    int32_t GetInitialSpec(const TypeSpec& paraSpec, const TypeSpec& charSpec, scInitialDesc& desc,
                           uint16_t code) override;
    // drawing and the highlight (TextDrawing.h): the context is a CBTextDrawContext
    void DrawGlyphs(void* context, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y,
                    const scDrawDesc& desc) override;
    void DrawRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, void* context) override;
    int32_t HiliteRect(void* appColumn, void* column, void*& context) override;
    int32_t ColumnCallback(void*) override { return 1; }
    int32_t ReformatCallback(int32_t) override { return 1; }
};

// The page-number field's kind.
constexpr uint8_t kPageNumberField = 1;

// A field in the text; the page-number field answers the page of the text
// box it shows in ("0" without a document or off every page).
class CBFieldObject : public scFieldObject {
public:
    explicit CBFieldObject(uint8_t kind) : fKind(kind) {}
    uint8_t Kind() const override { return fKind; }
    void GetText(std::u16string& text, void* frame, const TypeSpec&) const override;

private:
    uint8_t fKind;
};
