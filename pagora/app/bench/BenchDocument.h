// The document the program's benchmarks work on: Letter pages of four linked
// columns, the stories a bench pours into them and, on every page, eighteen
// boxes and eighteen lines; on the program's own fonts and text services.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pagora/app/PubDoc.h"
#include "pagora/text/TextServices.h"

class CBTextSlab;
class CPubView;
class CWnd;

class BenchDocument {
public:
    explicit BenchDocument(int pages);
    ~BenchDocument();
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    CBLayoutManager& Layout() { return doc->m_layout; }
    // A new story of these paragraphs in the body style, flowing through
    // `chain` in its order.
    void Pour(const std::vector<CBTextSlab*>& chain, const std::vector<std::u16string>& paragraphs);
    // The text columns of every page, in page order, shared out in order
    // among `stories` new stories, story s holding paragraphs(s).
    void PourStories(int stories, const std::function<std::vector<std::u16string>(int story)>& paragraphs);
    // The boxes and lines of every page, then every story composed.
    void Finish();
    // The ids of the objects on page `page` (from 1), in the page's order.
    std::vector<DWORD> ObjectIds(int page);
    // How many objects the pages hold together.
    int ObjectCount();
    // The first `count` boxes of page `page` made pictures, a width x height
    // gradient each, centred where the box stood.
    void BoxesToPictures(int page, int count, int width, int height);
    // How a bench's view is shown: the width of its window (800 high), the
    // display mode (none: the view's own) and the box its text tool edits
    // (none: the tool it starts with).
    struct View {
        int width = 1000;
        int displayMode = -1;
        CBTextSlab* edited = nullptr;
    };
    // A view of the document in a new window `frame`, updated once.
    std::unique_ptr<CPubView> ShowInView(CWnd& frame, const View& how);

    std::unique_ptr<CBPubDoc> doc;

private:
    CBTextServices services;
    scAppServices* previous = nullptr;
    int pages = 0;
};

// The measured loops of the document file benches: one save of `doc` into
// `path`, or one open of `path` into a document of its own (emptied after),
// each iteration; a failure ends the run with its error.
void SaveEachIteration(benchmark::State& state, CBPubDoc& doc, const std::string& path);
void OpenEachIteration(benchmark::State& state, const std::string& path);

// Where the benches write their files: TMPDIR, else /tmp.
std::string BenchFolder();

// A story's text: `words` words from `vocabulary` in paragraphs of
// `wordsPerParagraph`, in an order that differs from story to story.
std::vector<std::u16string> BenchParagraphs(const std::vector<const char16_t*>& vocabulary, int story, int words,
                                            int wordsPerParagraph);
