// The application's side of the engine. The engine measures, hyphenates,
// looks up tabs and draws nothing itself: it calls the App... functions
// below, which forward to the services the application installs with
// SCSetAppServices. Without services every call answers as "no font, no
// document": widths and kerning 0, no hyphenation, outputs left untouched.
#pragma once

#include <cstdint>
#include <string>

#include "pagora/CT/SCTYPESP.h"
#include "pagora/Lib/SCTYPES.h"

// The key of one font the engine hands to the font callbacks.
struct scFontKey {
    scFontDesc fDesc;
    int32_t fDeviceMetrics = 0;
    int32_t fRenderMode = 0;
    int32_t fExtra = 0;
};

// Four vertical values; the first is the ascent.
struct scFontMetrics16 {
    int16_t fAscent = 0, fValue2 = 0, fValue3 = 0, fValue4 = 0;
};
struct scFontMetrics32 {
    int32_t fAscent = 0, fValue2 = 0, fValue3 = 0, fValue4 = 0;
};
struct scGlyphMetrics {
    int16_t fZero = 0, fAscent = 0, fWidth = 0, fDescent = 0;
};

// The initial capital as the application describes it.
struct scInitialDesc {
    int32_t fKind = 0;
    int32_t fPointSize = 0, fSetSize = 0;
    int32_t fXOffset = 0, fYOffset = 0;
    int32_t fHGap = 0, fVGap = 0;
    const char* fFontName = nullptr;
    int32_t fValue = 0;
};

// One tab stop as the tab lookup answers it.
struct scTabRecord {
    int32_t fPosition = 0;
    uint16_t fLeader = 0;
    int32_t fAlignment = 1;  // 1 left, 2 right, 3 centre, 4 decimal
    int32_t fFillMode = 0;
};

// One glyph handed to drawing: a code and its advance.
struct scGlyphRec {
    uint16_t fCode = 0;
    int32_t fAdvance = 0;
};

// What a glyph run is drawn with.
struct scDrawDesc {
    const scFontKey* fFont = nullptr;
    int32_t fPointSize = 0, fSetSize = 0;
    int32_t fColor = 0;
    int32_t fSlant = 0;
    int32_t fRotation = 0;
    int32_t fRenderMode = 0;  // the spec's render mode for the line's direction
};

// A field object (code 12): its kind, and the text it shows.
class scFieldObject {
public:
    virtual ~scFieldObject() = default;
    virtual uint8_t Kind() const = 0;
    virtual void GetText(std::u16string& text, void* appObject, const TypeSpec& spec) const = 0;
};

class scAppServices {
public:
    virtual ~scAppServices() = default;

    // fonts (design units 1/2048 em unless device)
    virtual int32_t GetCharWidth(const scFontKey&, uint16_t) { return 0; }
    virtual int32_t GetKernPair(const scFontKey&, uint16_t, uint16_t) { return 0; }
    virtual int32_t GetDeviceCharWidth(const scFontKey&, uint16_t) { return 0; }
    virtual int32_t GetDeviceKernPair(const scFontKey&, uint16_t, uint16_t) { return 0; }
    virtual void GetFontMetrics(const scFontKey&, scFontMetrics16&, scHRect&) {}
    virtual void GetFontBounds(const scFontKey&, scFontMetrics32&, scXRect&) {}
    virtual void GetGlyphMetrics(const scFontKey&, uint16_t, scGlyphMetrics&) {}
    // word: at most 64 lower-case codes, zero-ended; flags[i] 1 when a hyphen may follow letter i
    virtual int32_t Hyphenate(const uint16_t* /*word*/, uint16_t* /*flags*/) { return 0; }
    virtual int32_t GetInitialSpec(const TypeSpec&, const TypeSpec&, scInitialDesc&, uint16_t) { return 0; }

    // spec manager
    virtual int32_t SpecMgrNextTab(const TypeSpec&, const TypeSpec&, scTabRecord&, int32_t, int32_t, int32_t)
    {
        return 0;
    }
    virtual int32_t SpecMgrFillLeader(scTabRecord&) { return 0; }
    virtual int32_t SpecMgrGetColumnSpec(const TypeSpec&, void*) { return 200; }

    // fields
    virtual scFieldObject* CreateFieldObject(void* /*owner*/, uint8_t /*kind*/) { return nullptr; }

    // drawing and highlighting
    virtual void DrawStart(void*, int32_t, int32_t, int32_t) {}
    virtual void DrawGlyphs(void*, const scGlyphRec*, int32_t, int32_t, int32_t, const scDrawDesc&) {}
    virtual void DrawEnd(void*) {}
    virtual void DrawRule(const scMuPoint&, const scMuPoint&, const scDrawDesc&, void*) {}
    virtual int32_t HiliteRect(void*, void*, void*&) { return 0; }

    // reformat hooks
    virtual int32_t ColumnCallback(void*) { return 1; }
    virtual int32_t ReformatCallback(int32_t) { return 1; }

    virtual void ErrorBeep() {}

    // stored type specs: the spec's number in the document's spec manager (0: none)
    virtual TypeSpec ReadSpecRef(void* /*readContext*/, int32_t /*number*/) { return TypeSpec(); }
    virtual int32_t WriteSpecRef(void* /*writeContext*/, const TypeSpec& spec)
    {
        return spec ? spec.ptr()->GetNumber() : 0;
    }
};

// Kinds of stored object references.
enum : int32_t { kRefAppObject = 1, kRefTypeSpec = 2 };
constexpr int32_t kStoredAppObject = -99;  // application objects are not stored

// Installs the application's services (none: the defaults above); returns
// the previous ones. The engine does not own them.
scAppServices* SCSetAppServices(scAppServices* services);
scAppServices& SCAppServices();

// The callbacks by the names the engine calls.
int32_t AppGetCharWidth(const scFontKey& key, uint16_t code);
int32_t AppGetKernPair(const scFontKey& key, uint16_t left, uint16_t right);
int32_t AppGetDeviceCharWidth(const scFontKey& key, uint16_t code);
int32_t AppGetDeviceKernPair(const scFontKey& key, uint16_t left, uint16_t right);
void AppGetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box);
void AppGetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box);
void AppGetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics);
int32_t AppHyphenate(const uint16_t* word, uint16_t* flags);
int32_t AppGetInitialSpec(const TypeSpec& paraSpec, const TypeSpec& charSpec, scInitialDesc& desc, uint16_t code);
int32_t SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec& charSpec, scTabRecord& tab, int32_t position,
                       int32_t zero, int32_t lineNumber);
int32_t SpecMgrFillLeader(scTabRecord& tab);
int32_t SpecMgrGetColumnSpec(const TypeSpec& spec, void* appColumn);
scFieldObject* CreateFieldObject(void* owner, uint8_t kind);
void AppDrawStart(void* dc, int32_t x, int32_t y, int32_t band);
void AppDrawGlyphs(void* dc, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y, const scDrawDesc& desc);
void AppDrawEnd(void* dc);
void AppDrawRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, void* dc);
int32_t AppHiliteRect(void* appColumn, void* column, void*& hiliteContext);
int32_t AppColumnCallback(void* appColumn);
int32_t AppReformatCallback(int32_t value);
void ErrorBeep();
// A stored application object (kind 1) must be -99 and reads as none; a
// stored spec (kind 2) is its number, 0 for none.
TypeSpec AppReadSpecRef(void* readContext, int32_t stored);
void* AppReadObjectRef(void* readContext, int32_t stored, int32_t kind);
int32_t AppWriteSpecRef(void* writeContext, const TypeSpec& spec);
int32_t AppWriteObjectRef(void* writeContext, const void* object, int32_t kind);
