// The stories of copied text boxes in group data: gathered at Copy, written
// after the object list, read back checked, and given to the pasted boxes.

#include "pagora/app/GroupStories.h"

#include "pagora/app/TextDataSource.h"
#include "pagora/layout/ObjectList.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/Archive.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Starts the stories after the list.
constexpr char kStoriesMark[4] = {'S', 'T', 'R', 'Y'};

// Throws and does not return, so the reading code can put each check on one line and rely on its
// condition afterwards.
[[noreturn]] void Damaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// The story's text read back from the text clipboard's private data.
bool ReadStoryText(const std::string& text, CBReadStory& story)
{
    // The text is read into the spec manager and story that the CBReadStory itself owns, so the
    // document is untouched until PasteStories runs.
    return ReadPrivateText(text.data(), text.size(), *story.specs, *story.story) != FALSE;
}

}  // namespace

// Works in two passes: the ids of the copied text boxes are gathered first, so that each story's
// frames can then be cut down to those boxes. If a story runs through boxes 5, 6 and 7 and only 5
// and 7 are copied, it is stored once, with its whole text and the boxes 5 and 7.
std::vector<CBGroupStory> StoriesOfBoxes(CBLayoutManager& layout, const std::vector<CBLayoutObject*>& objects)
{
    std::vector<CBGroupStory> stories;
    CBSpecManager* specs = layout.GetSpecManager();
    if (!specs) return stories;
    std::set<DWORD> boxes, seen;
    for (CBLayoutObject* object : objects)
        if (CBLayoutManager::IsTextSlab(object)) boxes.insert(object->GetId());
    for (CBLayoutObject* object : objects) {
        auto* box = dynamic_cast<CBTextSlab*>(object);
        CBStory* story = box && boxes.count(box->GetId()) ? layout.FindStory(box->GetStoryId()) : nullptr;
        // Several copied boxes can share a story; the seen set lets only the first of them store
        // it.
        if (!story || !story->GetStream() || !seen.insert(story->GetId()).second) continue;
        CBGroupStory stored;
        // The ids are taken in the order of the story's frames, not in that of the objects passed
        // in, because pasting links the boxes in this order.
        for (DWORD frame : story->Frames())
            if (boxes.count(frame)) stored.boxes.push_back(frame);
        HGLOBAL text = WritePrivateText(*specs, story->GetStream());
        if (!text) continue;
        // The bytes are copied out before the block is freed. GlobalSize may answer more than was
        // asked for at allocation, so the stored text can end in padding.
        stored.text.assign(static_cast<const char*>(GlobalLock(text)), GlobalSize(text));
        GlobalFree(text);
        stories.push_back(std::move(stored));
    }
    return stories;
}

void WriteGroupStories(CArchive& ar, const std::vector<CBGroupStory>& stories)
{
    // With no stories not even the mark is written. A mark followed by a count of zero would be
    // refused as damaged by ReadGroupStories.
    if (stories.empty()) return;
    ar.Write(kStoriesMark, sizeof kStoriesMark);
    ar << static_cast<DWORD>(stories.size());
    for (const CBGroupStory& story : stories) {
        // Each story is its box count, the ids, the byte length and the bytes; ReadGroupStories
        // depends on exactly this order.
        ar << static_cast<DWORD>(story.boxes.size());
        for (DWORD box : story.boxes) ar << box;
        ar << static_cast<DWORD>(story.text.size());
        ar.Write(story.text.data(), UINT(story.text.size()));
    }
}

// When this throws, out may already hold the stories read before the damaged one.
void ReadGroupStories(CArchive& ar, std::size_t size, CBObList& objects, std::vector<CBReadStory>& out)
{
    char mark[sizeof kStoriesMark] = {};
    // Without the mark the list ends the data: what follows (the zeros of a
    // block grown in steps, say) is not ours to read.
    if (ar.Read(mark, sizeof mark) != sizeof mark || std::memcmp(mark, kStoriesMark, sizeof mark) != 0) return;
    // The text boxes of the list, each id counted: a box named twice in the
    // list cannot be told apart and takes no text.
    std::map<DWORD, int> boxes;
    for (POSITION p = objects.GetHeadPosition(); p;) {
        const auto* object = static_cast<CBObject*>(objects.GetNext(p));
        if (CBLayoutManager::IsTextSlab(object)) ++boxes[object->GetId()];
    }
    DWORD count = 0;
    ar >> count;
    // A story needs at least one box of its own, so there cannot be more stories than distinct box
    // ids: with three boxes a count of 4 is refused.
    if (count == 0 || count > boxes.size()) Damaged();
    // Shared by all the stories of the block, so an id repeated within one story or used by two is
    // refused.
    std::set<DWORD> taken;
    for (DWORD i = 0; i < count; ++i) {
        CBReadStory story;
        DWORD boxCount = 0;
        ar >> boxCount;
        if (boxCount == 0 || boxCount > boxes.size()) Damaged();
        for (DWORD j = 0; j < boxCount; ++j) {
            DWORD id = 0;
            ar >> id;
            const auto found = boxes.find(id);
            if (found == boxes.end() || found->second != 1 || !taken.insert(id).second) Damaged();
            story.boxes.push_back(id);
        }
        DWORD length = 0;
        ar >> length;
        // Checked before the string is allocated, so a damaged length cannot ask for more memory
        // than the block's own size.
        if (length == 0 || length > size) Damaged();
        std::string text(length, '\0');
        if (ar.Read(text.data(), length) != length) Damaged();
        if (!ReadStoryText(text, story)) Damaged();
        out.push_back(std::move(story));
    }
}

// Boxes that were not pasted are passed over and the rest keep their order: with 6 missing, 5, 6,
// 7 becomes a chain from 5 to 7. A story left without boxes is not created.
std::vector<std::pair<DWORD, std::vector<DWORD>>>
PasteStories(CBLayoutManager& layout, std::vector<CBReadStory>& stories, const std::map<DWORD, CBLayoutObject*>& pasted)
{
    std::vector<std::pair<DWORD, std::vector<DWORD>>> made;
    CBSpecManager* specs = layout.GetSpecManager();
    if (!specs) return made;
    for (CBReadStory& read : stories) {
        std::vector<CBTextSlab*> chain;
        for (DWORD id : read.boxes)
            if (const auto found = pasted.find(id); found != pasted.end())
                if (auto* box = dynamic_cast<CBTextSlab*>(found->second)) chain.push_back(box);
        if (chain.empty() || !read.story->GetStream()) continue;
        // The styles are rebased while the stream still belongs to the read story; TakeStream
        // below hands it to the document's new story.
        read.story->RebaseStyles(*specs, TypeSpec());
        CBStory* story = layout.CreateStory();
        CBTextSlab* first = chain.front();
        if (!first->SetStory(story->GetId())) continue;
        story->InsertFrameAfter(0, first->GetId());
        story->HoldStream(read.story->TakeStream());
        if (!first->AttachStoryStream(*story)) continue;
        story->TextShown();
        std::vector<DWORD> ids{first->GetId()};
        CBTextSlab* last = first;
        // A box that cannot be linked is left out of the answer, and the next one is linked to the
        // last box that did join.
        for (size_t i = 1; i < chain.size(); ++i)
            if (layout.LinkTextSlabs(last, chain[i])) {
                ids.push_back(chain[i]->GetId());
                last = chain[i];
            }
        // Done after the linking, so that the text is laid out through the whole chain.
        first->Reformat(nullptr);
        made.emplace_back(story->GetId(), std::move(ids));
    }
    return made;
}

// Storing and reading back gives the copies text of their own, detached from the source's stream.
// A story that does not read back is dropped here, where ReadGroupStories would throw.
std::vector<std::pair<DWORD, std::vector<DWORD>>> CopyStories(CBLayoutManager& layout,
                                                              const std::vector<CBLayoutObject*>& sources,
                                                              const std::map<DWORD, CBLayoutObject*>& copies)
{
    std::vector<CBReadStory> read;
    for (CBGroupStory& stored : StoriesOfBoxes(layout, sources)) {
        CBReadStory story;
        story.boxes = std::move(stored.boxes);
        if (ReadStoryText(stored.text, story)) read.push_back(std::move(story));
    }
    return PasteStories(layout, read, copies);
}
