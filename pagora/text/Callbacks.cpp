// The engine's reference, field and hyphenation callbacks.
#include <string>
#include <utility>

#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/TextServices.h"
#include "pagora/Specmgr/SpecServices.h"
#include "platform/base/Text.h"

namespace {

// The text engine comes here for what it can't know itself: which spec a stored number means, what
// a field shows, where a word may break and how an initial capital looks. The answers draw on
// state set elsewhere: the active document, the current spec manager and this speller, each of
// which may be absent.
CBSpeller* gSpeller = nullptr;

}  // namespace

// Fields of other kinds give empty text. A page number without an active document or a frame comes
// out as "0".
void CBFieldObject::GetText(std::u16string& text, void* frame, const TypeSpec&) const
{
    text.clear();
    if (fKind != kPageNumberField) return;
    int page = 0;
    if (CBActiveDocument* document = GetActiveDocument(); document && frame) page = document->GetPageNumberOf(frame);
    for (char digit : std::to_string(page)) text += static_cast<char16_t>(digit);
}

CBSpeller* GetApplicationSpeller()
{
    return gSpeller;
}

// Hands back the speller used before, so that a caller can restore it. Nothing here deletes either
// one.
CBSpeller* SetApplicationSpeller(CBSpeller* speller)
{
    return std::exchange(gSpeller, speller);
}

TypeSpec CBTextServices::ReadSpecRef(void*, int32_t number)
{
    if (number == 0 || !s_currentSpecManager) return TypeSpec();  // no manager: the engine refuses the reference
    return s_currentSpecManager->Engine().GetSpecByNumber(number);
}

int32_t CBTextServices::WriteSpecRef(void*, const TypeSpec& spec)
{
    // Zero stands for no spec, and ReadSpecRef turns it back into an empty one.
    return spec ? spec.ptr()->GetNumber() : 0;
}

scFieldObject* CBTextServices::CreateFieldObject(void*, uint8_t kind)
{
    // The caller receives the new object; no pointer to it is kept here.
    return new CBFieldObject(kind);
}

int32_t CBTextServices::Hyphenate(const uint16_t* word, uint16_t* flags)
{
    if (CBActiveDocument* document = GetActiveDocument(); document && document->GetHyphenation() == 0) return 0;
    CBSpeller* speller = GetApplicationSpeller();
    if (!speller || !speller->IsReady()) return 0;
    std::u16string text;
    for (const uint16_t* c = word; c && *c; ++c) text += static_cast<char16_t>(*c);
    // The speller takes the word whole (UTF-8) and gives it to its
    // dictionaries in their own encoding; its bits count characters.
    const uint32_t bits = speller->Hyphenate(Utf16ToUtf8(text));
    // The highest bit belongs to the first flag: bits 0x20000000 sets flags[2] alone. Entries 32
    // to 63 are written as 0, so the array must have room for 64.
    if (bits != 0)
        for (int i = 0; i < 64; ++i) flags[i] = (i < 32 && (bits & (1u << (31 - i)))) ? 1 : 0;
    return 1;
}

int32_t CBTextServices::GetInitialSpec(const TypeSpec& paraSpec, const TypeSpec&, scInitialDesc& desc, uint16_t)
{
    if (!paraSpec) return 0;
    scSpecRecord record;
    TSGetSpecRecord(&paraSpec, record);
    if (!(record.fParaFlags & kParaInitialCap)) return 0;
    desc.fKind = 1;
    desc.fPointSize = desc.fSetSize = record.fInitialSize;
    desc.fXOffset = 0;  // the record's horizontal offset and gap are not passed
    desc.fYOffset = record.fInitialYOffset;
    desc.fHGap = 0;
    desc.fVGap = record.fInitialVGap;
    desc.fFontName = record.fInitialFont;
    desc.fValue = record.fInitialColor;
    return 1;
}
