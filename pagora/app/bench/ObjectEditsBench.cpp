// The object commands' speed on a page of 40 objects (four linked text boxes
// with 2,000 words, six boxes, twelve pictures, eighteen lines) shown in a
// view: Select All, then Tint 50 %, Duplicate or Delete, each undone and
// redone as the Edit menu does it; beside setting the same values on the
// slabs directly (the tints, the copies put on the page and taken off, the
// objects taken off and put back) in the same run.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/ModalHook.h"

namespace {

constexpr int kWords = 2000, kPictures = 12;

// Deleting the last box of the story asks first; the bench says OK.
struct AnswerOK : ModalAnswerer {
    std::optional<ModalAnswer> Answer(const ModalQuestion&) override { return ModalAnswer{.result = IDOK}; }
};

// One page of 40 objects in a view of its own.
struct ObjectPage {
    AnswerOK ok;
    ModalAnswerer* previousAnswerer = CurrentModalAnswerer();
    BenchDocument document{1};
    CWnd frame;
    std::unique_ptr<CPubView> view;

    ObjectPage()
    {
        document.Pour(
            Page().TextSlabs(),
            BenchParagraphs({u"tell", u"me", u"muse", u"of", u"the", u"man", u"many", u"ways"}, 0, kWords, 100));
        document.Finish();
        // Twelve of the eighteen boxes become pictures, which take a tint.
        document.BoxesToPictures(1, kPictures, 60, 45);
        view = document.ShowInView(frame, {.width = 1200, .displayMode = 3});
        view->RecalcLayout();
        SetModalAnswerer(&ok);
    }
    ~ObjectPage()
    {
        SetModalAnswerer(previousAnswerer);
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    CBPage& Page() { return *document.Layout().FindPageByNumberPtr(1); }
    std::vector<DWORD> Ids() { return document.ObjectIds(1); }
    CBLayoutObject* Object(DWORD id) { return dynamic_cast<CBLayoutObject*>(document.Layout().FindObjectById(id)); }
    CBPubDoc& Doc() { return *document.doc; }
};

void Count(benchmark::State& state, size_t records)
{
    state.counters["records"] = benchmark::Counter(double(records), benchmark::Counter::kAvgIterations);
}

// Select All and `command` on a page of its own, then Undo, Redo and Undo
// again to leave the page as it was.
void SelectAllThenUndoRedoUndo(benchmark::State& state, const std::function<void(CBSelection&)>& command)
{
    ObjectPage page;
    CBSelection& selection = page.view->selectionTool;
    size_t records = 0;
    for (auto _ : state) {
        selection.SelectAll();
        command(selection);
        records += page.Doc().GetUndoList().size();
        page.Doc().OnEditUndo();
        page.Doc().OnEditUndo();
        page.Doc().OnEditUndo();
    }
    if (page.Ids().size() != 40) state.SkipWithError("the page did not come back to its 40 objects");
    Count(state, records);
}

void BM_SelectAllTint50UndoRedo(benchmark::State& state)
{
    ObjectPage page;
    CBSelection& selection = page.view->selectionTool;
    size_t records = 0;
    for (auto _ : state) {
        selection.SelectAll();
        selection.list.Tint(50);
        records += page.Doc().GetUndoList().size();
        page.Doc().OnEditUndo();
        page.Doc().OnEditUndo();
    }
    Count(state, records);
}
BENCHMARK(BM_SelectAllTint50UndoRedo)->Unit(benchmark::kMillisecond);

void BM_TintTheSlabsDirectly(benchmark::State& state)
{
    ObjectPage page;
    const std::vector<DWORD> ids = page.Ids();
    for (auto _ : state)
        for (int percent : {50, 100, 50})
            for (DWORD id : ids)
                if (CBLayoutObject* object = page.Object(id); object->Can(0x800)) object->SetTint(percent);
}
BENCHMARK(BM_TintTheSlabsDirectly)->Unit(benchmark::kMillisecond);

// Duplicate, Undo, Redo, and Undo again to leave the page as it was.
void BM_SelectAllDuplicateUndoRedo(benchmark::State& state)
{
    SelectAllThenUndoRedoUndo(state, [](CBSelection& selection) { selection.list.Duplicate(); });
}
BENCHMARK(BM_SelectAllDuplicateUndoRedo)->Unit(benchmark::kMillisecond);

// The same copies made, put on the page, taken off, put back and taken off.
void BM_DuplicateTheSlabsDirectly(benchmark::State& state)
{
    ObjectPage page;
    CBPage& p = page.Page();
    const std::vector<DWORD> ids = page.Ids();
    std::vector<CBLayoutObject*> copies;
    for (auto _ : state) {
        copies.clear();
        for (DWORD id : ids) {
            CBLayoutObject* source = page.Object(id);
            CBLayoutObject* copy = CloneLayoutObject(source, TRUE);
            if (!copy) continue;
            CRect rect = source->GetRect();
            rect.OffsetRect(200, 200);
            copy->SetRect(rect);
            p.ConstrainObject(copy);
            p.AddChild(copy);
            copies.push_back(copy);
        }
        for (CBLayoutObject* copy : copies) p.RemoveChild(copy->GetId());
        for (CBLayoutObject* copy : copies) p.AddChild(copy);
        for (CBLayoutObject* copy : copies) delete p.RemoveChild(copy->GetId());
    }
}
BENCHMARK(BM_DuplicateTheSlabsDirectly)->Unit(benchmark::kMillisecond);

// Delete, Undo, Redo, and Undo again to leave the page as it was.
void BM_SelectAllDeleteUndoRedo(benchmark::State& state)
{
    SelectAllThenUndoRedoUndo(state, [](CBSelection& selection) { selection.list.Delete(); });
}
BENCHMARK(BM_SelectAllDeleteUndoRedo)->Unit(benchmark::kMillisecond);

// The same objects taken off the page and put back, twice; a text box put
// back between its neighbours in its story as the undo step does it.
void BM_DeleteTheSlabsDirectly(benchmark::State& state)
{
    ObjectPage page;
    CBLayoutManager& layout = page.document.Layout();
    const DWORD pageId = page.Page().GetId();
    const std::vector<DWORD> ids = page.Ids();
    struct Held {
        CBObject* object;
        DWORD previous, next;
    };
    std::vector<Held> held;
    for (auto _ : state)
        for (int round = 0; round < 2; ++round) {
            held.clear();
            for (DWORD id : ids) {
                auto* box = dynamic_cast<CBTextSlab*>(page.Object(id));
                CBStory* story = box && box->HasStory() ? layout.FindStory(box->GetStoryId()) : nullptr;
                const DWORD previous = story ? story->GetPrevFrame(id) : 0, next = story ? story->GetNextFrame(id) : 0;
                held.push_back({layout.DetachObject(id, pageId), previous, next});
            }
            for (auto it = held.rbegin(); it != held.rend(); ++it) {
                if (auto* box = dynamic_cast<CBTextSlab*>(it->object)) {
                    box->m_prevFrameId = it->previous;
                    box->m_nextFrameId = it->next;
                    box->m_detached = 1;
                }
                layout.AttachObject(it->object, pageId);
            }
        }
}
BENCHMARK(BM_DeleteTheSlabsDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
