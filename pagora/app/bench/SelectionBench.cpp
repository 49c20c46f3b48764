// The select tool's speed on a two-page spread with 40 objects on the left
// page (four linked text boxes with 5,000 words, eighteen boxes, eighteen
// lines) and none on the right: Select All, the group dragged to the facing
// page as one undo step, then Undo and Redo; beside moving the same objects
// to the facing page and back through CBLayoutManager::MoveObject in the
// same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"

namespace {

constexpr int kWordsPerPage = 5000;

std::vector<std::u16string> Words(int count)
{
    static const char16_t* kWords[] = {u"tell", u"me", u"muse", u"of", u"the", u"man", u"of", u"many", u"ways"};
    std::vector<std::u16string> paragraphs;
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += std::u16string(kWords[i % 9]) + u" ";
        if (i % 100 == 99) {
            paragraphs.push_back(text);
            text.clear();
        }
    }
    return paragraphs;
}

// Two pages shown side by side in a view of their own.
struct Spread {
    BenchDocument document{2};
    CWnd frame;
    std::unique_ptr<CPubView> view;

    Spread()
    {
        for (CBPage* p : document.Layout().PagesInOrder()) document.Pour(p->TextSlabs(), Words(kWordsPerPage));
        document.Finish();
        // The facing page starts empty, so the group is always the same 40.
        CBLayoutManager& layout = document.Layout();
        CBPage* facing = layout.FindPageByNumberPtr(2);
        CBIdArray ids;
        facing->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete layout.DetachObject(ids[i], facing->GetId());
        view = document.ShowInView(frame, {.width = 1200, .displayMode = 1});
        view->ShowPages(1, 2);
        view->RecalcLayout();
    }
    ~Spread()
    {
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    DWORD Side(int side) const { return side == 0 ? view->GetLeftPageId() : view->GetRightPageId(); }
};

void BM_SelectAllDragToTheFacingPageUndoRedo(benchmark::State& state)
{
    Spread spread;
    CPubView& view = *spread.view;
    CBSelection& selection = view.selectionTool;
    int side = 0;
    size_t moved = 0;
    for (auto _ : state) {
        // Every round takes the group across; the next one brings it back.
        view.SetActiveSide(side);
        selection.SelectAll();
        if (!selection.PrepareTracker()) {
            state.SkipWithError("nothing to drag");
            break;
        }
        const int other = 1 - side;
        const LONG dx = (other ? view.GetRightFrame() : view.GetLeftFrame()).deviceRect.left -
                        (side ? view.GetRightFrame() : view.GetLeftFrame()).deviceRect.left;
        for (CRect& r : selection.tracker.group) r.OffsetRect(dx, 0);
        selection.tracker.m_rect.OffsetRect(dx, 0);
        selection.MoveTracked(spread.Side(other));
        moved += spread.document.doc->GetUndoList().size();
        spread.document.doc->OnEditUndo();
        spread.document.doc->OnEditUndo();
        side = other;
    }
    state.counters["objects"] = benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SelectAllDragToTheFacingPageUndoRedo)->Unit(benchmark::kMillisecond);

void BM_MoveTheSameObjectsThroughTheLayoutManager(benchmark::State& state)
{
    Spread spread;
    CBLayoutManager& layout = spread.document.Layout();
    int side = 0;
    size_t moved = 0;
    for (auto _ : state) {
        const DWORD from = spread.Side(side), to = spread.Side(1 - side);
        CBIdArray ids;
        layout.FindPageById(from)->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) {
            auto* object = dynamic_cast<CBLayoutObject*>(layout.FindObjectById(ids[i]));
            if (!object) continue;
            layout.MoveObject(from, ids[i], object->GetRect(), to);
            ++moved;
        }
        side = 1 - side;
    }
    state.counters["objects"] = benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveTheSameObjectsThroughTheLayoutManager)->Unit(benchmark::kMillisecond);

}  // namespace
