// The application's side of the engine.
#include "pagora/CT/SCAPPINT.h"

namespace {
// Passes each request of the engine for fonts, hyphenation, tabs, fields and drawing on to one
// current services object. That object is either the one the application installed or a built-in
// default, so the forwarding functions need no check for null. The functions for stored references
// add rules of their own: an empty spec is written as 0, and an application object as a fixed
// marker. The current services are a single global, shared by everything that uses the engine.
scAppServices gNoServices;
// Never null: it starts at the defaults and SCSetAppServices puts them back when given none.
scAppServices* gServices = &gNoServices;
}  // namespace

// The defaults are reported as null, so the returned value can be passed back later to restore the
// earlier state. Installing A first returns null, then B returns A, and then null returns B. An
// installed object must live until it is replaced.
scAppServices* SCSetAppServices(scAppServices* services)
{
    scAppServices* previous = gServices == &gNoServices ? nullptr : gServices;
    gServices = services ? services : &gNoServices;
    return previous;
}

scAppServices& SCAppServices()
{
    return *gServices;
}

int32_t AppGetCharWidth(const scFontKey& key, uint16_t code)
{
    return gServices->GetCharWidth(key, code);
}
int32_t AppGetKernPair(const scFontKey& key, uint16_t left, uint16_t right)
{
    return gServices->GetKernPair(key, left, right);
}
int32_t AppGetDeviceCharWidth(const scFontKey& key, uint16_t code)
{
    return gServices->GetDeviceCharWidth(key, code);
}
int32_t AppGetDeviceKernPair(const scFontKey& key, uint16_t left, uint16_t right)
{
    return gServices->GetDeviceKernPair(key, left, right);
}
// The default service writes nothing, so the caller's own starting values in metrics and box stand
// as the answer.
void AppGetFontMetrics(const scFontKey& key, scFontMetrics16& metrics, scHRect& box)
{
    gServices->GetFontMetrics(key, metrics, box);
}
void AppGetFontBounds(const scFontKey& key, scFontMetrics32& metrics, scXRect& box)
{
    gServices->GetFontBounds(key, metrics, box);
}
void AppGetGlyphMetrics(const scFontKey& key, uint16_t code, scGlyphMetrics& metrics)
{
    gServices->GetGlyphMetrics(key, code, metrics);
}
int32_t AppHyphenate(const uint16_t* word, uint16_t* flags)
{
    return gServices->Hyphenate(word, flags);
}
int32_t AppGetInitialSpec(const TypeSpec& paraSpec, const TypeSpec& charSpec, scInitialDesc& desc, uint16_t code)
{
    return gServices->GetInitialSpec(paraSpec, charSpec, desc, code);
}
int32_t SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec& charSpec, scTabRecord& tab, int32_t position,
                       int32_t zero, int32_t lineNumber)
{
    return gServices->SpecMgrNextTab(paraSpec, charSpec, tab, position, zero, lineNumber);
}
int32_t SpecMgrFillLeader(scTabRecord& tab)
{
    return gServices->SpecMgrFillLeader(tab);
}
int32_t SpecMgrGetColumnSpec(const TypeSpec& spec, void* appColumn)
{
    return gServices->SpecMgrGetColumnSpec(spec, appColumn);
}
// May return null, as the default service does, so the caller has to allow for no field object.
scFieldObject* CreateFieldObject(void* owner, uint8_t kind)
{
    return gServices->CreateFieldObject(owner, kind);
}
void AppDrawStart(void* dc, int32_t x, int32_t y, int32_t band)
{
    gServices->DrawStart(dc, x, y, band);
}
void AppDrawGlyphs(void* dc, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y, const scDrawDesc& desc)
{
    gServices->DrawGlyphs(dc, glyphs, count, x, y, desc);
}
void AppDrawEnd(void* dc)
{
    gServices->DrawEnd(dc);
}
void AppDrawRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, void* dc)
{
    gServices->DrawRule(from, to, desc, dc);
}
// hiliteContext is a reference to a pointer, so the service can change the caller's context
// itself.
int32_t AppHiliteRect(void* appColumn, void* column, void*& hiliteContext)
{
    return gServices->HiliteRect(appColumn, column, hiliteContext);
}
// The default answer here and in AppReformatCallback is 1, not 0 as for most other calls.
int32_t AppColumnCallback(void* appColumn)
{
    return gServices->ColumnCallback(appColumn);
}
int32_t AppReformatCallback(int32_t value)
{
    return gServices->ReformatCallback(value);
}
void ErrorBeep()
{
    gServices->ErrorBeep();
}

TypeSpec AppReadSpecRef(void* readContext, int32_t stored)
{
    // 0 means no spec and is answered without asking the service. For any other number the service
    // must deliver a spec; the default one returns an empty spec, so it cannot meet the assertion
    // below.
    if (stored == 0) return TypeSpec();
    TypeSpec ts = gServices->ReadSpecRef(readContext, stored);
    scAssertText(ts.ptr() != nullptr, "ts.ptr()");
    return ts;
}

// Only checks that the stored data has the expected form; the result is null in any case, as the
// object itself was never stored.
void* AppReadObjectRef(void*, int32_t stored, int32_t kind)
{
    scAssertText(kind == kRefAppObject, "kind == 1");  // specs are read with AppReadSpecRef
    scAssertText(stored == kStoredAppObject, "index == -99");
    return nullptr;
}

int32_t AppWriteSpecRef(void* writeContext, const TypeSpec& spec)
{
    // The counterpart of AppReadSpecRef: an empty spec becomes 0 without a call to the service,
    // and any other gets the number the service gives.
    return spec ? gServices->WriteSpecRef(writeContext, spec) : 0;
}

// Writes the same marker whatever the object is, even for null, and AppReadObjectRef insists on
// that value.
int32_t AppWriteObjectRef(void*, const void*, int32_t kind)
{
    scAssertText(kind == kRefAppObject, "kind == 1");
    return kStoredAppObject;
}
