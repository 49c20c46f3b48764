// Typing in the running view: a 5,000-paragraph story through 200 linked
// boxes (50 Letter pages of four columns), the caret in paragraph 2,500, a
// thousand typed keys each timed from the key to the finished paint; Bold
// over 50,000 characters in 2,000 runs, its Undo and Redo, each to the
// finished paint. Beside them the engine's insert and reformat and the same
// Bold without a view, and a plain Qt text editor (QPlainTextEdit) given the
// same text and keys, each key to its repaint. Every key's time is kept:
// the counters give the median and the 99th percentile in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"

// Qt's keyword macros after the engine's headers.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

constexpr int kPages = 50, kParagraphs = 5000, kCaretParagraph = 2500, kKeys = 1000;
constexpr int kBoldFirst = 1000, kBoldParagraphs = 1000;  // 50 characters each, two runs each

using Clock = std::chrono::steady_clock;

std::u16string ParagraphText(int n)
{
    static const char16_t* kWords[] = {u"sing", u"of", u"the", u"wrath", u"goddess", u"that", u"brought"};
    std::u16string text = Utf8ToUtf16(std::to_string(n)) + u" ";
    for (int i = 0; text.size() < 50; ++i) text += std::u16string(kWords[(n + i) % 7]) + u" ";
    return text.substr(0, 50);
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Percentiles(benchmark::State& state, std::vector<double> times)
{
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["max_ms"] = times.back();
}

scTextLocation At(CBStory& story, int paragraph, int offset)
{
    scTextLocation at;
    at.fStream = story.GetStream();
    at.fParaNumber = paragraph;
    at.fOffset = offset;
    return at;
}

struct Bench {
    BenchDocument document{kPages};
    CWnd frame;
    std::unique_ptr<CPubView> view;
    CBStory* story = nullptr;

    Bench()
    {
        std::vector<CBTextSlab*> chain;
        for (CBPage* p : document.Layout().PagesInOrder())
            for (CBTextSlab* slab : p->TextSlabs()) chain.push_back(slab);
        std::vector<std::u16string> paragraphs;
        for (int n = 0; n < kParagraphs; ++n) paragraphs.push_back(ParagraphText(n));
        document.Pour(chain, paragraphs);
        document.Finish();
        story = document.Layout().FindStory(chain.front()->GetStoryId());
        view = document.ShowInView(frame, {.displayMode = 5, .edited = chain.front()});
        // The second run of each paragraph to be made bold: its last twenty characters in italic.
        CBTextSelection& selection = *view->textTool.GetSelection();
        for (int p = kBoldFirst; p < kBoldFirst + kBoldParagraphs; ++p) {
            selection.Hilite(At(*story, p, 30), At(*story, p, 50));
            story->SetItalic(1, nullptr, nullptr);
        }
        PlaceCaret(kCaretParagraph, 0);
    }
    ~Bench()
    {
        view->SetMouseTool(&view->selectionTool);
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    void PlaceCaret(int paragraph, int offset)
    {
        CBTextTool& tool = view->textTool;
        const scTextLocation at = At(*story, paragraph, offset);
        tool.GetSelection()->Hilite(at, at);
        const scTextLocation placed = tool.GetSelection()->GetMarkLocation();
        tool.ScrollIntoView(placed, placed, TRUE);
        tool.UpdateHighlight();
        view->UpdateWindow();
    }
    void Paint() { view->UpdateWindow(); }
};

// Made once and never taken down: at the program's exit the other benches'
// documents and the engine's statics go in an order no bench controls.
Bench& TheBench()
{
    static Bench& bench = *new Bench;
    return bench;
}

void BM_TypedKeyToPaint(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::vector<double> times;
    for (auto _ : state) {
        bench.PlaceCaret(kCaretParagraph, 0);
        for (int i = 0; i < kKeys; ++i) {
            const Clock::time_point start = Clock::now();
            bench.view->SendMessage(WM_CHAR, WPARAM(i % 10 == 9 ? ' ' : 'a' + i % 26), 1);
            bench.Paint();
            times.push_back(Milliseconds(Clock::now() - start));
        }
        state.PauseTiming();
        bench.document.doc->OnEditUndo();  // the run taken back in one step
        bench.Paint();
        state.ResumeTiming();
    }
    Percentiles(state, times);
    state.counters["keys"] = kKeys;
}
BENCHMARK(BM_TypedKeyToPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineTypesWithoutAView(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::vector<double> times;
    for (auto _ : state) {
        bench.PlaceCaret(kCaretParagraph, 0);
        const scTextLocation start = bench.view->textTool.GetSelection()->GetMarkLocation();
        for (int i = 0; i < kKeys; ++i) {
            scColumnInfoList redisplay;
            const Clock::time_point at = Clock::now();
            bench.story->TypeChar(uint16_t(i % 10 == 9 ? ' ' : 'a' + i % 26), &redisplay);
            times.push_back(Milliseconds(Clock::now() - at));
        }
        state.PauseTiming();
        CBTextSelection& selection = *bench.view->textTool.GetSelection();
        selection.Hilite(start, selection.GetMarkLocation());
        scContUnit* cut = nullptr;
        bench.story->CutSelection(cut, nullptr);
        if (cut) SCStreamDelete(cut, nullptr);
        state.ResumeTiming();
    }
    Percentiles(state, times);
}
BENCHMARK(BM_EngineTypesWithoutAView)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QtPlainTextEditTyping(benchmark::State& state)
{
    TheBench();  // the application, fonts and screen of the others
    QPlainTextEdit editor;
    QString text;
    for (int n = 0; n < kParagraphs; ++n) {
        if (n) text += QChar('\n');
        text += QString::fromStdU16String(ParagraphText(n));
    }
    editor.setPlainText(text);
    editor.resize(1000, 800);
    editor.show();
    std::vector<double> times;
    for (auto _ : state) {
        QTextCursor cursor(editor.document()->findBlockByNumber(kCaretParagraph));
        editor.setTextCursor(cursor);
        editor.centerCursor();
        editor.repaint();
        for (int i = 0; i < kKeys; ++i) {
            const QChar c(i % 10 == 9 ? ' ' : char16_t('a' + i % 26));
            const Clock::time_point start = Clock::now();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&editor, &press);
            editor.viewport()->repaint();
            times.push_back(Milliseconds(Clock::now() - start));
        }
        state.PauseTiming();
        editor.setPlainText(text);
        state.ResumeTiming();
    }
    Percentiles(state, times);
}
BENCHMARK(BM_QtPlainTextEditTyping)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bold over the 1,000 paragraphs, Undo and Redo, each to the finished paint.
void BM_BoldUndoRedoToPaint(benchmark::State& state)
{
    Bench& bench = TheBench();
    CBTextTool& tool = bench.view->textTool;
    std::vector<double> bold, undo, redo;
    for (auto _ : state) {
        state.PauseTiming();
        tool.GetSelection()->Hilite(At(*bench.story, kBoldFirst, 0),
                                    At(*bench.story, kBoldFirst + kBoldParagraphs - 1, 50));
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        tool.ToggleBold(TRUE);
        bench.Paint();
        bold.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        bench.document.doc->OnEditUndo();
        bench.Paint();
        undo.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        bench.document.doc->OnEditUndo();
        bench.Paint();
        redo.push_back(Milliseconds(Clock::now() - start));
        state.PauseTiming();
        bench.document.doc->OnEditUndo();  // plain again for the next round
        state.ResumeTiming();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["bold_ms"] = median(bold);
    state.counters["undo_ms"] = median(undo);
    state.counters["redo_ms"] = median(redo);
}
BENCHMARK(BM_BoldUndoRedoToPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EngineBoldUndoRedoWithoutAView(benchmark::State& state)
{
    Bench& bench = TheBench();
    CBTextSelection& selection = *bench.view->textTool.GetSelection();
    for (auto _ : state) {
        selection.Hilite(At(*bench.story, kBoldFirst, 0), At(*bench.story, kBoldFirst + kBoldParagraphs - 1, 50));
        CBCharUndoRecord record;
        bench.story->SetBold(1, &record, nullptr);
        bench.story->WriteBack(record, true, nullptr);
        bench.story->WriteBack(record, false, nullptr);
        state.PauseTiming();
        bench.story->WriteBack(record, true, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineBoldUndoRedoWithoutAView)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
