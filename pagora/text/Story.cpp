// CBStory (kind 5): one flow of styled text (the engine's stream) and the ordered ids of the text
// frames it runs through, first to last.
#include "pagora/text/Story.h"

#include <algorithm>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTORED.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/Lib/SCMEMARR.h"
#include "pagora/Specmgr/ByteStream.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/text/StoredBytes.h"
#include "pagora/text/Style.h"

IMPLEMENT_SERIAL(CBStory, CBObject, 1)

namespace {

// About the bytes a stream's paragraphs take stored: four a character with
// its terminator, and each paragraph's header, number and spec runs. The
// bytes go into room made for them once instead of being copied at every
// step of the buffer's growth (a 7 MB story is some 28 MB stored).
size_t StoredSizeEstimate(const scContUnit* stream)
{
    // Used just to reserve room, so a low guess costs regrowth and not correctness. A paragraph of
    // 99 characters with two spec runs counts 400 + 128 + 32 = 560 bytes.
    size_t bytes = 0;
    for (const scContUnit* p = stream; p; p = p->GetNext())
        bytes += 4 * (size_t(p->GetContentSize()) + 1) + 128 + 16 * size_t(p->GetSpecRun().Count());
    return bytes;
}

}  // namespace

void InstallStoryRestyler();  // StoryStyles.cpp

CBStory::CBStory()
{
    m_kind = kindStory;
    // A style-set change formats the stories again through the story's own code.
    static const bool restylerInstalled = (InstallStoryRestyler(), true);
    (void)restylerInstalled;
}

CBStory::~CBStory()
{
    // Text that a box shows is not loose and is left alone here; deleting it takes ClearStream.
    if (m_streamLoose && m_stream) SCStreamDelete(m_stream, nullptr);
}

DWORD CBStory::GetNextFrame(DWORD frame) const
{
    // Returning early for the last id guarantees that the search never stops on the last element,
    // so at + 1 is valid. In 7, 9, 12 the frame after 9 is 12; 0 means no next frame or an unknown
    // id.
    if (m_frames.empty() || frame == m_frames.back()) return 0;
    auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    return at == m_frames.end() ? 0 : *(at + 1);
}

DWORD CBStory::GetPrevFrame(DWORD frame) const
{
    if (m_frames.empty() || frame == m_frames.front()) return 0;
    // Searching backwards makes at + 1 the frame before; the test against the first id keeps that
    // step inside the list.
    auto at = std::find(m_frames.rbegin(), m_frames.rend(), frame);
    return at == m_frames.rend() ? 0 : *(at + 1);
}

BOOL CBStory::InsertFrameAfter(DWORD existing, DWORD frame)
{
    if (m_frames.empty() || existing == 0) {
        m_frames.push_back(frame);
        return TRUE;
    }
    auto at = std::find(m_frames.begin(), m_frames.end(), existing);
    if (at == m_frames.end()) return FALSE;
    // The vector inserts before the position given, hence the + 1: putting 8 after 7 in 7, 9 gives
    // 7, 8, 9. Nothing checks whether the id is already listed.
    m_frames.insert(at + 1, frame);
    return TRUE;
}

BOOL CBStory::InsertFrameBefore(DWORD existing, DWORD frame)
{
    if (m_frames.empty() || existing == 0) {
        m_frames.insert(m_frames.begin(), frame);
        return TRUE;
    }
    auto at = std::find(m_frames.begin(), m_frames.end(), existing);
    if (at == m_frames.end()) return FALSE;
    m_frames.insert(at, frame);
    return TRUE;
}

// Answers TRUE even when the id was not listed. The stream is not touched, so a story can lose its
// last frame and still hold text.
BOOL CBStory::RemoveFrame(DWORD frame)
{
    auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (at != m_frames.end()) m_frames.erase(at);
    if (m_frames.empty()) m_frames.shrink_to_fit();
    return TRUE;
}

BOOL CBStory::NewStream(CBTextFrame& frame, TypeSpec spec, int32_t* status)
{
    // Tested before anything is deleted, so a refused frame leaves the old text in place.
    if (!m_frames.empty() && frame.GetFrameId() != m_frames.front()) {
        if (status) *status = -1;
        return FALSE;
    }
    if (m_stream) {
        SCStreamDelete(m_stream, nullptr);
        m_stream = nullptr;
        m_streamLoose = false;
    }
    if (m_frames.empty()) m_frames.push_back(frame.GetFrameId());
    scSelection* selection = nullptr;
    // By now the old stream is gone and the frame is listed. If the engine fails, the story keeps
    // the frame but has no stream.
    const int32_t result = SCColumnNewStream(frame.GetFrameColumn(), spec, selection);
    if (result != 0) {
        if (status) *status = result;
        return FALSE;
    }
    scContUnit* stream = nullptr;
    SCColumnGetStream(frame.GetFrameColumn(), stream);
    m_stream = stream;
    m_streamLoose = false;
    return m_stream != nullptr;
}

BOOL CBStory::AdoptColumnStream(CBTextFrame& frame)
{
    // An empty story reports 0 as its first frame, so the frame must have been inserted before its
    // text can be adopted.
    if (frame.GetFrameId() != GetFirstFrame()) return FALSE;
    scContUnit* stream = nullptr;
    SCColumnGetStream(frame.GetFrameColumn(), stream);
    m_stream = stream;
    // The column shows this text, so the destructor must not free it.
    m_streamLoose = false;
    return m_stream != nullptr;
}

void CBStory::HoldStream(scContUnit* stream)
{
    // The comparison keeps a stream handed in a second time from being deleted while it is still
    // wanted. Passing null frees the loose stream held.
    if (m_streamLoose && m_stream && m_stream != stream) SCStreamDelete(m_stream, nullptr);
    m_stream = stream;
    m_streamLoose = stream != nullptr;
}

scContUnit* CBStory::TakeStream()
{
    scContUnit* stream = m_stream;
    // Forgetting the pointer before returning keeps the destructor from deleting what the caller
    // now owns.
    m_stream = nullptr;
    m_streamLoose = false;
    return stream;
}

BOOL CBStory::ClearStream(scColumnInfoList* redisplay)
{
    const int32_t result = SCStreamDelete(m_stream, redisplay);
    // The stream pointer and the frame list are dropped even when the engine reports a failure, so
    // frames must be inserted again before the story is reused.
    m_stream = nullptr;
    m_streamLoose = false;
    m_frames.clear();
    return result == 0;
}

BOOL CBStory::CopyStream(const CBStory& other)
{
    if (m_stream) {
        // A failed deletion stops the copy with the old stream still held, unlike CopyStreamFrom,
        // which ignores that result.
        if (SCStreamDelete(m_stream, nullptr) != 0) return FALSE;
        m_stream = nullptr;
        m_streamLoose = false;
    }
    if (!other.m_stream) return TRUE;
    scContUnit* copy = nullptr;
    const int32_t result = SCStreamCopy(other.m_stream, copy);
    m_stream = copy;
    // No column is given the copy here and it is not marked loose, so the story's destructor won't
    // free it; the caller has to place it or clear it.
    m_streamLoose = false;
    return result == 0;
}

BOOL CBStory::CopyStreamFrom(const CBStory& other, CBTextFrame& frame)
{
    // Copying from itself must stop here, or the source would be deleted before it was copied. A
    // source without text counts as success and leaves this story's own text as it was.
    if (&other == this || !other.m_stream) return TRUE;
    if (m_stream) {
        SCStreamDelete(m_stream, nullptr);
        m_stream = nullptr;
        m_streamLoose = false;
    }
    scContUnit* copy = nullptr;
    if (SCStreamCopy(other.m_stream, copy) != 0) return FALSE;
    m_stream = copy;
    m_streamLoose = false;
    return SCColumnAddStream(frame.GetFrameColumn(), copy, nullptr) == 0;
}

BOOL CBStory::SetParaSpecRuns(const scSpecList& runs, scColumnInfoList* redisplay)
{
    return SCStreamApplyParaSpecs(m_stream, runs, redisplay) == 0;
}

BOOL CBStory::SetCharSpecRuns(const scSpecList& runs, scColumnInfoList* redisplay)
{
    return SCStreamApplyCharSpecs(m_stream, runs, redisplay) == 0;
}

TypeSpec CBStory::GetSpecStyle(TypeSpec spec)
{
    return FindStyleSpec(std::move(spec));
}

void CBStory::Serialize(CArchive& ar)
{
    CBObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_frames.size());
        for (DWORD frame : m_frames) ar << frame;
        // The chain is built in memory first because its length goes into the archive ahead of its
        // bytes. Without a stream the buffer stays empty and the length is 0.
        scByteStream text;
        if (m_stream) {
            text.fBytes.reserve(StoredSizeEstimate(m_stream));
            SCZeroEnumeration();
            if (SCWriteObjects(m_stream, &text, scByteStream::Write) != 0) {
                ShowLayoutMessage("Error Writing Story");
                AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName.str());
            }
        }
        WriteStoredBytes(ar, text);
        return;
    }
    m_frames.clear();
    DWORD count = 0;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {  // a count beyond the data ends at its end
        DWORD frame = 0;
        ar >> frame;
        m_frames.push_back(frame);
    }
    DWORD length = 0;
    ar >> length;
    if (length == 0) return;
    scByteStream text;
    // The bytes are read before asking whether text is wanted, so that the archive stands at the
    // next object either way.
    ReadStoredBytes(ar, length, text);
    if (CBActiveDocument* document = GetArchiveDocument(ar); document && !document->GetIncludeText()) return;
    scMemArray* table = nullptr;
    if (SCEnumTableNew(table, 100) != 0) {
        ShowLayoutMessage("Error reading story enumeration table");
        return;
    }
    scTBObj* first = nullptr;
    // Until the chain is read, restored and checked, m_stream is not set. The failures below
    // return normally instead of throwing, so loading goes on with the next object, and each hands
    // the table to SCRecomposeColumns as the successful path does.
    if (SCReadObjects(first, table, &text, scByteStream::Read) != 0) {
        ShowLayoutMessage("Error reading story from temp file");
        SCRecomposeColumns(table, nullptr);
        return;
    }
    if (SCEnumTableRestore(nullptr, table) != 0) {
        ShowLayoutMessage("Error reading story restoring styles");
        SCRecomposeColumns(table, nullptr);
        return;
    }
    // The cast also gives null when the engine read no object at all, which is why first is tested
    // before it is deleted.
    auto* stream = dynamic_cast<scContUnit*>(first);
    if (!stream) {  // a chain that is not a story's text
        ShowLayoutMessage("Error reading story from temp file");
        if (first) SCObjectDelete(first);
        SCRecomposeColumns(table, nullptr);
        return;
    }
    m_stream = stream;
    // No box shows the text yet, so the story owns it until TextShown is called.
    m_streamLoose = true;
    SCRecomposeColumns(table, nullptr);
}
