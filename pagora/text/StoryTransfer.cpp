// Text into and out of a story at its editor: typed characters, symbols,
// rules, page-number fields, plain text and engine streams in; the selection
// out as a stream, as UTF-8 text or a block of it, or to an application text.
#include <cstring>

#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/Lib/SCGLOBAL.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryRuns.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/TextServices.h"
#include "platform/win/WinClipboard.h"

using namespace story_runs;

namespace {

// The character typed to stand for a rule. The rule's weight is not in the character but in the
// spec typed with it.
constexpr uint16_t kRuleCharacter = 15;

// One key typing the code in the spec (none: the engine's spec at the caret).
bool InsertKey(scSelection* selection, uint16_t code, const TypeSpec& spec, scColumnInfoList* redisplay)
{
    if (code == 0) return false;  // nothing the engine can hold
    scSelKeyRec key{};
    key.fKey.fKeyCode = code;
    key.fKey.fSpec = spec;
    return SCSelectionInsertChar(selection, 1, &key, redisplay) == 0;
}

// The spec derived from spec with one attribute's entries.
TypeSpec DerivedWith(const TypeSpec& spec, CBSpecAttr& attr)
{
    // The new attribute joins the spec's existing local values over the same style, so everything
    // else about the text stays as it was.
    LocalValues local = ValuesOverStyle(spec);
    attr.Apply(local.values, spec);
    return Derived(local.base, local.values);
}

// The stream's text as UTF-8; false when the engine cannot write it.
bool StreamText(scContUnit* stream, std::string& text)
{
    scGlobalHandle block;
    if (SCObjectToHandle(stream, &block, scTextCoding::utf8) != 0 || !block.HasBlock()) return false;
    const char* bytes = static_cast<const char*>(block.Lock());
    // The block may be larger than the text, so the text ends at the first zero byte, or at the
    // block's size when there is none.
    text.assign(bytes, strnlen(bytes, block.Size()));
    block.Unlock();
    return true;
}

}  // namespace

BOOL CBStory::TypeChar(uint16_t character, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return FALSE;
    TypeSpec spec;
    // A paragraph end does not use up the insertion spec, so formatting chosen before Enter still
    // applies to the next character typed.
    if (character != 13 && m_insertionSpec) {
        spec = m_insertionSpec;  // it serves one character
        m_insertionSpec = TypeSpec();
    }
    const uint16_t code =
        character == scBackSpace || character == scForwardDelete ? character : CTMapControlChar(character);
    return InsertKey(m_editor->GetHandle(), code, spec, redisplay);
}

BOOL CBStory::InsertSymbol(uint16_t character, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return FALSE;
    CBFontFaceAttr symbolFont("UserSet");
    // Only the face changes; the symbol keeps the size and other settings of the text at the
    // caret.
    const TypeSpec spec = DerivedWith(CurrentCharSpec(), symbolFont);
    const bool inserted = InsertKey(m_editor->GetHandle(), CTMapControlChar(character), spec, redisplay);
    m_insertionSpec = GetInsertionSpec();
    return inserted;
}

void CBStory::InsertRule(int32_t weight, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return;
    // The weight travels in this attribute at 20 units to one of weight, so a weight of 3 is
    // stored as 60.
    CBTextRotationAttr rule(weight * 20);
    InsertKey(m_editor->GetHandle(), kRuleCharacter, DerivedWith(CurrentCharSpec(), rule), redisplay);
}

void CBStory::InsertPageNumber(scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return;
    const TypeSpec spec = m_insertionSpec;
    m_insertionSpec = TypeSpec();
    const CBFieldObject field(kPageNumberField);
    SCSelectionInsertField(m_editor->GetHandle(), &field, spec, redisplay);
}

BOOL CBStory::InsertText(const std::string& text, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return FALSE;
    const TypeSpec spec = CurrentCharSpec();
    // The pending spec is spent here, even if one of the steps below fails.
    m_insertionSpec = TypeSpec();
    scGlobalHandle block;
    // The extra byte holds the terminating zero, which the copy takes from c_str: "abc" fills 4
    // bytes.
    if (block.Resize(text.size() + 1) != 0) return FALSE;
    std::memcpy(block.Lock(), text.c_str(), text.size() + 1);
    block.Unlock();
    scContUnit* pasted = nullptr;
    if (SCObjectFromHandle(pasted, &block, spec, scTextCoding::utf8) != 0 || !pasted) return FALSE;
    const bool done = SCSelectionPaste(m_editor->GetHandle(), pasted, redisplay) == 0;
    // The temporary stream still belongs to this method after the paste and is deleted whether or
    // not that worked.
    SCStreamDelete(pasted, nullptr);
    return done;
}

BOOL CBStory::PasteScrap(const scContUnit* stream, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return FALSE;
    // The stream remains the caller's, unlike the one given to PasteTakenScrap.
    return SCSelectionPaste(m_editor->GetHandle(), stream, redisplay) == 0;
}

BOOL CBStory::PasteTakenScrap(scContUnit* stream, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) {
        // Ownership passes even when there is nowhere to paste, so the caller must not use or
        // delete the stream afterwards.
        if (stream) SCStreamDelete(stream, nullptr);
        return FALSE;
    }
    return SCSelectionPasteTaking(m_editor->GetHandle(), stream, redisplay) == 0;
}

BOOL CBStory::PasteAppText(scAppText& text, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return FALSE;
    return SCSelectionImport(m_editor->GetHandle(), &text, redisplay) == 0;
}

BOOL CBStory::CutSelection(scContUnit*& stream, scColumnInfoList* redisplay)
{
    // Cleared first, so the caller never reads an old pointer when there is no selection. A stream
    // returned on success is the caller's to delete.
    stream = nullptr;
    if (!HasSelection(m_editor)) return FALSE;
    return SCSelectionCut(m_editor->GetHandle(), stream, redisplay) == 0;
}

BOOL CBStory::CopySelection(scContUnit*& stream)
{
    stream = nullptr;
    if (!HasSelection(m_editor)) return FALSE;
    return SCSelectionCopy(m_editor->GetHandle(), stream) == 0;
}

BOOL CBStory::GetSelectedText(std::string& text)
{
    if (!HasSelection(m_editor)) return FALSE;
    scContUnit* copy = nullptr;
    if (SCSelectionCopy(m_editor->GetHandle(), copy) != 0 || !copy) return FALSE;
    const bool written = StreamText(copy, text);
    SCStreamDelete(copy, nullptr);
    return written;
}

HGLOBAL CBStory::CopyTextToGlobal()
{
    scContUnit* copy = nullptr;
    // Takes the selection if there is one, else the whole story. A failed copy of the selection
    // returns null and does not fall back to the story.
    if (HasSelection(m_editor)) {
        if (SCSelectionCopy(m_editor->GetHandle(), copy) != 0 || !copy) return nullptr;
    } else if (!m_stream) {
        return nullptr;
    }
    std::string text;
    const bool written = StreamText(copy ? copy : m_stream, text);
    // Only the copy is deleted; m_stream is the story's own text.
    if (copy) SCStreamDelete(copy, nullptr);
    if (!written) return nullptr;
    // The zeroed extra byte ends the text, since only text.size() bytes are copied in. The caller
    // owns the returned block and must free it or hand it on.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!block) return nullptr;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

BOOL CBStory::CopyToScrap(scAppText& text)
{
    if (HasSelection(m_editor)) return SCSelectionExport(m_editor->GetHandle(), &text) == 0;
    if (!m_stream) return FALSE;
    return SCStreamExport(m_stream, &text) == 0;
}
