// Cut, Copy and Paste of layout objects on a page of 40 objects (four linked
// text boxes, eight boxes, ten 1000 x 800 pictures, eighteen lines) shown in a
// view: Select All, Copy and Paste through the clipboard in one running copy
// (the paste undone again); the group data a copy writes when another copy
// asks for it, and that data pasted as the other copy reads it; beside
// storing and loading the same object list in a memory archive in the same
// run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/WinClipboard.h"

namespace {

constexpr int kPictures = 10;

struct ClipboardPage {
    BenchDocument document{1};
    CWnd frame;
    std::unique_ptr<CPubView> view;

    ClipboardPage()
    {
        document.Pour(Page().TextSlabs(),
                      BenchParagraphs({u"tell", u"me", u"muse", u"of", u"the", u"man"}, 0, 2000, 100));
        document.Finish();
        document.BoxesToPictures(1, kPictures, 1000, 800);
        view = document.ShowInView(frame, {.width = 1200, .displayMode = 3});
        view->RecalcLayout();
    }
    ~ClipboardPage()
    {
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    CBPage& Page() { return *document.Layout().FindPageByNumberPtr(1); }
    std::vector<DWORD> Ids() { return document.ObjectIds(1); }
    // Copies of the page's objects, pictures included, as a copy keeps them.
    void Clones(CBObjectList& clones)
    {
        for (DWORD id : Ids())
            if (auto* object = dynamic_cast<CBLayoutObject*>(document.Layout().FindObjectById(id)))
                if (CBLayoutObject* copy = CBSlabRef::CloneObject(object)) clones.Add(copy);
    }
    BOOL Paste()
    {
        CPoint centre;
        view->GetViewCenterOnPage(centre);
        return view->selectionTool.list.Paste(Page().GetId(), centre);
    }
};

std::string GroupBytes(CBObjectList& clones)
{
    CBObList list;
    for (POSITION p = clones.m_list.GetHeadPosition(); p;) list.AddTail(clones.m_list.GetNext(p));
    HGLOBAL block = WriteGroupData(list);
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalFree(block);
    return bytes;
}

void BM_SelectAllCopyPasteInOneCopy(benchmark::State& state)
{
    ClipboardPage page;
    CBSelection& selection = page.view->selectionTool;
    for (auto _ : state) {
        selection.SelectAll();
        selection.list.Copy();
        if (!page.Paste()) state.SkipWithError("nothing pasted");
        page.document.doc->OnEditUndo();
    }
    if (page.Ids().size() != 40) state.SkipWithError("the page did not come back to its 40 objects");
}
BENCHMARK(BM_SelectAllCopyPasteInOneCopy)->Unit(benchmark::kMillisecond);

// What the copying program does when the other one asks: the group data of its clones.
void BM_GroupDataWrittenForAnotherCopy(benchmark::State& state)
{
    ClipboardPage page;
    CBObjectList clones;
    page.Clones(clones);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = GroupBytes(clones).size();
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_GroupDataWrittenForAnotherCopy)->Unit(benchmark::kMillisecond);

// What the other program does with the bytes: Paste reads and places them (undone again).
void BM_GroupDataPastedInAnotherCopy(benchmark::State& state)
{
    ClipboardPage page;
    CBObjectList clones;
    page.Clones(clones);
    const std::string bytes = GroupBytes(clones);
    const UINT group = RegisterClipboardFormat("CF_TAMLNBK1CGROUP");
    for (auto _ : state) {
        OpenClipboard(nullptr);
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        SetClipboardData(group, block);
        CloseClipboard();
        if (!page.Paste()) state.SkipWithError("nothing pasted");
        page.document.doc->OnEditUndo();
    }
}
BENCHMARK(BM_GroupDataPastedInAnotherCopy)->Unit(benchmark::kMillisecond);

// The same 40 objects stored into a memory archive and loaded back.
void BM_ObjectListStoredAndLoadedInAMemoryArchive(benchmark::State& state)
{
    ClipboardPage page;
    CBObjectList clones;
    page.Clones(clones);
    CBObList list;
    for (POSITION p = clones.m_list.GetHeadPosition(); p;) list.AddTail(clones.m_list.GetNext(p));
    for (auto _ : state) {
        CMemFile file(4096);
        {
            CArchive ar(&file, CArchive::store, 4096);
            list.Serialize(ar);
            ar.Close();
        }
        file.SeekToBegin();
        CBObList back;
        {
            CArchive ar(&file, CArchive::load, 4096);
            back.Serialize(ar);
        }
        while (!back.IsEmpty()) delete back.RemoveHead();
    }
}
BENCHMARK(BM_ObjectListStoredAndLoadedInAMemoryArchive)->Unit(benchmark::kMillisecond);

}  // namespace
