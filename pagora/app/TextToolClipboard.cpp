// The text tool's clipboard and files: Cut, Copy and Paste in the private
// format, RTF and plain text, and Import Text of RTF and text files.

#include "pagora/app/TextTool.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextActions.h"
#include "pagora/app/TextDataSource.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/ImportTextDialog.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/ScrapStory.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextInterchange.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/CodePage.h"
#include "platform/base/Text.h"
#include "platform/mfc/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace {

// A block's text up to its first zero.
std::string TextOfBlock(HGLOBAL block)
{
    // The block can be larger than its text, so the length stops at the first zero or at the
    // block's size: a 16-byte block holding "abc" and a zero gives 3 characters. A block that
    // cannot be locked gives an empty string, which InsertPlainText turns down.
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    return bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
}

// Message 3011 and the file's name.
void TellUnableToOpen(const char* path)
{
    char text[256] = {};
    ::LoadString(nullptr, IDS_UNABLE_TO_OPEN, text, sizeof text);
    AfxMessageBox((std::string(text) + (path ? path : "")).c_str(), MB_OK);
}

// A location on a composed line (the text there is shown in a box).
bool OnComposedLine(const scTextLocation& at)
{
    // Both coordinates must differ from kBeforeAll and be zero or more; one of them alone does not
    // place the caret on a line.
    return at.fPosition != kBeforeAll && at.fBaseline != kBeforeAll && at.fPosition >= 0 && at.fBaseline >= 0;
}

}  // namespace

// PasteStory and PasteRTF take their target style from here. It comes from the story's insertion
// spec, so RefreshInsertionSpec has to follow a change of caret or text before the next paste.
TypeSpec CBTextTool::StyleAtSelection()
{
    return m_story ? CBStory::GetSpecStyle(m_story->GetInsertionSpec()) : TypeSpec();
}

// The clipboard gets its own copy of the range, taken before anything is removed. The stream that
// the cut yields goes to the undo action instead, so undo and clipboard do not share text. FALSE
// means that nothing was put on the clipboard.
BOOL CBTextTool::CutCopy(BOOL cut)
{
    CBPubDoc* doc = Document();
    CBLayoutManager* layout = doc ? doc->GetLayoutManager() : nullptr;
    if (!layout || !layout->GetSpecManager() || !CanCutCopy() || !m_story) return FALSE;
    scContUnit* copy = nullptr;
    if (!m_story->CopySelection(copy) || !copy) return FALSE;
    if (cut) {
        scColumnInfoList redisplay;
        ClearHighlight();
        // Read before the cut, because the undo action needs the place where the removed text
        // began.
        const scTextLocation start = m_selection->GetMarkLocation();
        scContUnit* removed = nullptr;
        if (m_story->CutSelection(removed, &redisplay)) {
            ApplyDamage(redisplay);
            // Ends the current typing run, so that characters typed after the cut get an undo
            // action of their own.
            BeginTyping();
            RecordUndo(
                new CBDeleteTextAction(m_selection, m_story->GetId(), start, removed, IDS_UNDO_CUT, IDS_REDO_CUT));
            m_story->RefreshInsertionSpec();
            doc->SetModifiedFlag(TRUE);
        }
        m_selection->SetAnchor();
        UpdateHighlight();
    }
    // The copy is handed to the data source and not deleted here. The three formats are only
    // promised: the data is produced when a paste asks for it. They have to be offered before
    // SetClipboard, which also hands the source itself over to the clipboard.
    auto* source = new CBDataSource(m_privateFormat, m_rtfFormat, *layout->GetSpecManager(), copy);
    source->DelayRenderData(CLIPFORMAT(m_privateFormat));
    source->DelayRenderData(CLIPFORMAT(m_rtfFormat));
    source->DelayRenderData(CF_TEXT);
    source->SetClipboard();
    return TRUE;
}

// Asks which formats are on offer without reading data, so a 1 does not promise that Paste can
// read what it finds.
int CBTextTool::CanPaste()
{
    COleDataObject data;
    data.AttachClipboard();
    return data.IsDataAvailable(CLIPFORMAT(m_privateFormat)) || data.IsDataAvailable(CLIPFORMAT(m_rtfFormat)) ||
                   data.IsDataAvailable(CF_TEXT)
               ? 1
               : 0;
}

// Opens an insertion that EndInsert closes. The selected range is copied, not removed, and its
// ends are returned for the undo action; at a caret the result is null. The caller owns the copy:
// it passes it to EndInsert on success and deletes it on failure.
scContUnit* CBTextTool::BeginInsert(scTextLocation& start, scTextLocation& replacedEnd)
{
    BeginTyping();
    ClearHighlight();
    m_selection->GetRange(start, replacedEnd);
    scContUnit* replaced = nullptr;
    if (!m_selection->IsCaret()) m_story->CopySelection(replaced);
    return replaced;
}

// Expects the selection to end where the new text ends, as that end is read from the selection
// before the caret is collapsed onto it. The copy in replaced passes to the undo action, so
// callers must not touch it afterwards.
void CBTextTool::EndInsert(const scTextLocation& start, scContUnit* replaced, const scTextLocation& replacedEnd,
                           scColumnInfoList& redisplay, UINT undoId, UINT redoId)
{
    ApplyDamage(redisplay);
    scTextLocation s, end;
    m_selection->GetRange(s, end);
    // The new text runs from start to end, the text it replaced from start to replacedEnd; both
    // ends are recorded because the two lengths can differ.
    RecordUndo(
        new CBInsertTextAction(m_selection, m_story->GetId(), start, end, replaced, replacedEnd, undoId, redoId));
    m_selection->Hilite(end, end);
    // An end that is on no composed line has no position to draw a caret at, so the caret goes to
    // the bottom of the column.
    if (!OnComposedLine(end)) m_selection->MoveToColumnBottom(FALSE);
    m_selection->SetAnchor();
    m_story->RefreshInsertionSpec();
    if (CBPubDoc* doc = Document()) doc->SetModifiedFlag(TRUE);
    UpdateHighlight();
    const scTextLocation caret = m_selection->GetPointLocation();
    ScrollIntoView(caret, caret, FALSE);
}

BOOL CBTextTool::InsertPlainText(std::string text, scColumnInfoList& redisplay)
{
    // Line ends of CR LF become LF: "a", CR, LF, "b" goes in as three characters. Text that is
    // empty after this counts as a failure, and the caller then undoes its preparations.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (text.empty()) return FALSE;
    return m_story->InsertText(text, &redisplay);
}

// Tries the formats from richest to plainest: this program's own data source, the private format,
// RTF, then plain text. A later one is tried when the earlier ones were absent or could not be
// pasted.
BOOL CBTextTool::Paste()
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return FALSE;
    scTextLocation start, replacedEnd;
    scContUnit* replaced = BeginInsert(start, replacedEnd);
    scColumnInfoList redisplay;
    BOOL pasted = FALSE;
    COleDataObject data;
    data.AttachClipboard();
    if (CBDataSource* own = CBDataSource::OnClipboard()) pasted = PasteOwnCopy(*own, redisplay);
    if (!pasted && data.IsDataAvailable(CLIPFORMAT(m_privateFormat))) {
        if (HGLOBAL block = data.GetGlobalData(CLIPFORMAT(m_privateFormat))) {
            pasted = PastePrivate(GlobalLock(block), GlobalSize(block), redisplay);
            GlobalFree(block);
        }
    }
    if (!pasted && data.IsDataAvailable(CLIPFORMAT(m_rtfFormat))) {
        if (HGLOBAL block = data.GetGlobalData(CLIPFORMAT(m_rtfFormat))) {
            CMemFile file(GlobalLock(block), UINT(GlobalSize(block)));
            pasted = PasteRTF(file, redisplay);
            GlobalFree(block);
        }
    }
    if (!pasted && data.IsDataAvailable(CF_TEXT)) {
        if (HGLOBAL block = data.GetGlobalData(CF_TEXT)) {
            pasted = InsertPlainText(TextOfBlock(block), redisplay);
            GlobalFree(block);
        }
    }
    if (!pasted) {
        // No undo action has taken the copy, so it is freed here. Failed attempts may have
        // reported damage, which is still applied, and the highlight that BeginInsert cleared
        // comes back.
        if (replaced) SCStreamDelete(replaced, nullptr);
        ApplyDamage(redisplay);
        UpdateHighlight();
        return FALSE;
    }
    EndInsert(start, replaced, replacedEnd, redisplay, IDS_UNDO_PASTE, IDS_REDO_PASTE);
    return TRUE;
}

BOOL CBTextTool::PastePrivate(const void* bytes, std::size_t size, scColumnInfoList& redisplay)
{
    CBPubDoc* doc = Document();
    CBLayoutManager* layout = doc ? doc->GetLayoutManager() : nullptr;
    if (!layout || !layout->GetSpecManager()) return FALSE;
    // Declared before the story that is read with these specs, and therefore destroyed after it.
    CBSpecManager specs;
    CBStory pasted;
    if (!ReadPrivateText(bytes, size, specs, pasted)) return FALSE;
    return PasteStory(pasted, redisplay);
}

BOOL CBTextTool::PasteOwnCopy(const CBDataSource& source, scColumnInfoList& redisplay)
{
    CBPubDoc* doc = Document();
    CBLayoutManager* layout = doc ? doc->GetLayoutManager() : nullptr;
    if (!layout || !layout->GetSpecManager()) return FALSE;
    // A copy made for this document's spec manager, so the source keeps its stream and the same
    // text can be pasted again.
    scContUnit* copy = source.CopyOfStreamFor(*layout->GetSpecManager());
    if (!copy) return FALSE;
    CBStory pasted;
    pasted.HoldStream(copy);
    return PasteStory(pasted, redisplay);
}

// Needs a document with a layout manager and a spec manager; both callers check this first. On
// success the selection spans the pasted text, as EndInsert expects.
BOOL CBTextTool::PasteStory(CBStory& pasted, scColumnInfoList& redisplay)
{
    CBLayoutManager* layout = Document()->GetLayoutManager();
    const scTextLocation start = m_selection->GetMarkLocation();
    // Must come before TakeStream, which moves the stream out of the temporary story and into the
    // paste.
    pasted.RebaseStyles(*layout->GetSpecManager(), StyleAtSelection());
    if (!m_story->PasteTakenScrap(pasted.TakeStream(), &redisplay)) return FALSE;
    // The pasted paragraphs between the first and the last came with their
    // drop capitals in line (RebaseStyles); the first and the last joined
    // paragraphs of this story, so only theirs are brought into line.
    const scTextLocation end = m_selection->GetPointLocation();
    // UpdateDropCaps works on the selection, so the caret is put into the first paragraph and then
    // into the last. When both are the same paragraph, one pass is enough. No undo record is
    // passed, since EndInsert records the whole paste.
    m_selection->Hilite(start, start);
    m_story->UpdateDropCaps(-1, nullptr, &redisplay, FALSE);
    if (end.fParaNumber != start.fParaNumber) {
        m_selection->Hilite(end, end);
        m_story->UpdateDropCaps(-1, nullptr, &redisplay, FALSE);
    }
    m_selection->Hilite(start, end);
    return TRUE;
}

// Reads from the file's current position. The text is built in a scrap story, given the character
// and paragraph style of the insertion point, and pasted from there, so unreadable RTF fails
// before this story is changed.
BOOL CBTextTool::PasteRTF(CFile& file, scColumnInfoList& redisplay)
{
    CBTextInterchange rtf;
    try {
        rtf.ImportRTF(file);
    } catch (...) {  // RTF the reader cannot read: nothing pasted
        return FALSE;
    }
    const TypeSpec style = StyleAtSelection();
    CBScrapStory scrap(style);
    if (!scrap.IsReady()) return FALSE;
    if (!scrap.Story().PasteAppText(*rtf.GetTextForReading(), nullptr)) return FALSE;
    // The two style calls below work on the selection, so the whole scrap has to be selected
    // first. They pass neither undo record nor damage list, as the scrap is not on screen.
    scrap.SelectAll();
    scrap.Story().ApplyCharStyle(style, 1, 1, nullptr, nullptr);
    scrap.Story().ApplyParaStyle(style, 1, 1, nullptr, nullptr);
    const scTextLocation start = m_selection->GetMarkLocation();
    // The scrap story keeps its stream here, unlike in PasteStory, where PasteTakenScrap is given
    // a stream taken out of its story.
    if (!m_story->PasteScrap(scrap.Story().GetStream(), &redisplay)) return FALSE;
    const scTextLocation end = m_selection->GetPointLocation();
    m_selection->Hilite(start, end);
    return TRUE;
}

// The file is opened and its signature checked before BeginInsert, so a refused file leaves the
// undo list, the typing run and the highlight as they were.
BOOL CBTextTool::ImportFile(const char* path)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return FALSE;
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        TellUnableToOpen(path);
        return FALSE;
    }
    char signature[5] = {};
    // A file shorter than five bytes is refused the same way as one with another beginning.
    if (file.Read(signature, 5) != 5 || std::memcmp(signature, "{\\rtf", 5) != 0) {
        AfxMessageBox(IDS_NOT_VALID_RTF, MB_OK);
        return FALSE;
    }
    // The signature check moved the position to 5, and the RTF reader has to see the opening
    // brace.
    file.SeekToBegin();
    scTextLocation start, replacedEnd;
    scContUnit* replaced = BeginInsert(start, replacedEnd);
    scColumnInfoList redisplay;
    if (!PasteRTF(file, redisplay)) {
        if (replaced) SCStreamDelete(replaced, nullptr);
        UpdateHighlight();
        return FALSE;
    }
    EndInsert(start, replaced, replacedEnd, redisplay, IDS_UNDO_PASTE, IDS_REDO_PASTE);
    return TRUE;
}

// Reads and converts the whole file before BeginInsert, so a failed read leaves the document
// untouched.
BOOL CBTextTool::ImportText(const char* path)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return FALSE;
    std::string bytes;
    try {
        CFile file;
        if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
            TellUnableToOpen(path);
            return FALSE;
        }
        bytes.resize(file.GetLength());
        // A read that returns fewer bytes than the length asked for counts as a failure; an empty
        // file skips the read and is turned down later by InsertPlainText.
        if (!bytes.empty() && file.Read(bytes.data(), UINT(bytes.size())) != bytes.size()) return FALSE;
    } catch (...) {  // a read error
        return FALSE;
    }
    // The text up to a zero byte, UTF-8 when it is valid, else code page 1252.
    bytes.resize(strnlen(bytes.c_str(), bytes.size()));
    // Plain ASCII is valid UTF-8 and passes unchanged. A file ending in a lone byte 0xE9 is not,
    // so it is converted, and that byte becomes an e with an acute accent.
    if (!IsValidUtf8(bytes)) bytes = FromCodePage(bytes, CodePage::Cp1252);
    scTextLocation start, replacedEnd;
    scContUnit* replaced = BeginInsert(start, replacedEnd);
    scColumnInfoList redisplay;
    if (!InsertPlainText(std::move(bytes), redisplay)) {
        if (replaced) SCStreamDelete(replaced, nullptr);
        UpdateHighlight();
        return FALSE;
    }
    EndInsert(start, replaced, replacedEnd, redisplay, IDS_UNDO_PASTE, IDS_REDO_PASTE);
    return TRUE;
}
