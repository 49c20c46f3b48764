// Formatting a 5,000-paragraph story: bold over 50,000 selected characters
// in 2,000 runs (with the drop-capital refresh and an undo record), and
// moving the whole story onto its document's styles, beside the engine's own
// collection and write-back of the same runs with no derivation, and reading
// the Text Settings record over that selection. Goal: within twice the bare
// engine.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSelection.h"

namespace {

constexpr int kParagraphs = 5000, kSelected = 1000, kLength = 50;

class Frame : public CBTextFrame {
public:
    Frame() { SCColumnNew(fColumn, static_cast<CBTextFrame*>(this), 8000, 14400); }
    DWORD GetFrameId() const override { return 1; }
    scColumn* GetFrameColumn() const override { return fColumn; }
    scColumn* fColumn = nullptr;
};

TypeSpec Derived(const TypeSpec& base, std::vector<scSpecEntry> entries)
{
    scSpecEntryList list;
    for (const scSpecEntry& e : entries) list.Add(e);
    list.Reset();
    return AsSpec(base)->Derive(list);
}

// The story in the body style; each selected paragraph holds two runs (its
// second half in one of ten local sizes), every tenth has drop capitals.
struct LongStory {
    ct_testing::FakeApp app;
    CBStyleSet styles;
    CBSpecManager specs;
    Frame frame;
    CBStory story;
    CBTextSelection selection;
    scSpecList plain, bold;  // the selection's runs, and the same runs bold

    LongStory()
    {
        SCToolkitInit(nullptr);
        styles.SetDefaults();
        specs.ApplyStyleSet(styles);
        const TypeSpec body = specs.GetStyleSpec(6);
        std::vector<std::u16string> paragraphs(kParagraphs, std::u16string(kLength - 5, u'x') + u" word");
        SCColumnAddStream(frame.fColumn, ct_testing::MakeStory(body, paragraphs), nullptr);
        story.InsertFrameAfter(0, 1);
        story.AdoptColumnStream(frame);
        scSpecList runs, paras;
        runs.SetStream(story.GetStream());
        for (int p = 0; p < kSelected; ++p) {
            runs.Append(scSpecSpan{p, kLength / 2, Derived(body, {{SpecTag("gsiz"), 200 + 10 * (p % 10)}})});
            runs.Append(scSpecSpan{p, kLength, TypeSpec()});
        }
        SCStreamApplyCharSpecs(story.GetStream(), runs, nullptr);
        SCStreamGetParaSpecs(story.GetStream(), paras);
        const TypeSpec dropCaps = Derived(body, {{SpecTag("dcap"), 1}, {SpecTag("dlin"), 3}});
        for (uint32_t i = 0; i < paras.NumItems(); i += 10) paras[i].fSpec = dropCaps;
        SCStreamApplyParaSpecs(story.GetStream(), paras, nullptr);
        SCColumnRecompose(frame.fColumn, nullptr);
        selection.Start(frame.fColumn, {10, 10});
        story.SetEditor(&selection);
        Select();
        SCSelectionGetCharSpecs(selection.GetHandle(), plain);
        bold = plain;
        for (uint32_t i = 0; i < bold.NumItems(); ++i)
            if (bold[i].fSpec) bold[i].fSpec = Derived(bold[i].fSpec, {{SpecTag("gfns"), 2}});
    }
    ~LongStory()
    {
        story.SetEditor(nullptr);
        if (SCToolkitInited()) SCToolkitFini();
    }
    void Select()
    {
        scTextLocation start, end;
        start.fStream = end.fStream = story.GetStream();
        end.fParaNumber = kSelected - 1;
        end.fOffset = kLength;
        selection.Hilite(start, end);
    }
};

LongStory& TheStory()
{
    static LongStory story;
    return story;
}

void BM_StoryBoldOverRuns(benchmark::State& state)
{
    LongStory& s = TheStory();
    int on = 1;
    for (auto _ : state) {
        CBCharUndoRecord undo;
        s.story.SetBold(on, &undo, nullptr);
        on = !on;
        benchmark::DoNotOptimize(undo.runsAfter.NumItems());
    }
    state.SetItemsProcessed(state.iterations() * s.plain.NumItems() / 2);
}
BENCHMARK(BM_StoryBoldOverRuns)->Unit(benchmark::kMillisecond);

void BM_EngineRunsCollectedAndWrittenBack(benchmark::State& state)
{
    LongStory& s = TheStory();
    bool on = true;
    for (auto _ : state) {
        scSpecList runs;
        SCSelectionGetCharSpecs(s.selection.GetHandle(), runs);
        SCStreamApplyCharSpecs(s.story.GetStream(), on ? s.bold : s.plain, nullptr);
        on = !on;
        benchmark::DoNotOptimize(runs.NumItems());
    }
    state.SetItemsProcessed(state.iterations() * s.plain.NumItems() / 2);
}
BENCHMARK(BM_EngineRunsCollectedAndWrittenBack)->Unit(benchmark::kMillisecond);

// What the format bar reads at each selection change, over the same selection.
void BM_StoryReadsTheTextSettings(benchmark::State& state)
{
    LongStory& s = TheStory();
    for (auto _ : state) {
        CBCharFormat format;
        s.story.GetCharFormat(format);
        benchmark::DoNotOptimize(format.size);
    }
}
BENCHMARK(BM_StoryReadsTheTextSettings)->Unit(benchmark::kMillisecond);

void BM_StoryRebaseStyles(benchmark::State& state)
{
    LongStory& s = TheStory();
    for (auto _ : state) s.story.RebaseStyles(s.specs, TypeSpec());
}
BENCHMARK(BM_StoryRebaseStyles)->Unit(benchmark::kMillisecond);

void BM_EngineWholeStreamCollectedAndWrittenBack(benchmark::State& state)
{
    LongStory& s = TheStory();
    for (auto _ : state) {
        scSpecList chars, paras;
        SCStreamGetCharSpecs(s.story.GetStream(), chars);
        SCStreamGetParaSpecs(s.story.GetStream(), paras);
        SCStreamApplyCharSpecs(s.story.GetStream(), chars, nullptr);
        SCStreamApplyParaSpecs(s.story.GetStream(), paras, nullptr);
    }
}
BENCHMARK(BM_EngineWholeStreamCollectedAndWrittenBack)->Unit(benchmark::kMillisecond);

}  // namespace
