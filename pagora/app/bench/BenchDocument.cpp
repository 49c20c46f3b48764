// Benchmarks of the document the program's benchmarks work on.
#include "pagora/app/bench/BenchDocument.h"

#include <cstdlib>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

// Builds a document on an offscreen application, fills it and shows, saves or opens it for timing.
// The constructor sets up the application, font cache, services and toolkit before the document
// that needs them. Text is poured into the boxes first; Finish then adds boxes and lines to each
// page and reformats all stories. BoxesToPictures works on the boxes that Finish made, so it has
// to follow it.
BenchDocument::BenchDocument(int pages) : pages(pages)
{
    EnsureOffscreenApp();
    SetScreenSizeForTesting(1920, 1080);
    CBFontCache::Create();
    previous = SCSetAppServices(&services);
    SCToolkitInit(nullptr);
    doc = std::make_unique<CBPubDoc>();
    doc->OnNewDocument();
    CBSetupRecord setup;
    setup.margins = CRect(720, 720, 11520, 15120);
    setup.columns = 4;
    setup.gutter = 240;
    setup.pages = pages;
    Layout().BuildInitialLayout(setup);
}

BenchDocument::~BenchDocument()
{
    // The document is destroyed by hand, while the toolkit, services and font cache still exist;
    // left to the member's own destructor, it would outlive them.
    doc.reset();
    SCToolkitFini();
    SCSetAppServices(previous);
    CBFontCache::Destroy();
}

void BenchDocument::Pour(const std::vector<CBTextSlab*>& chain, const std::vector<std::u16string>& paragraphs)
{
    CBLayoutManager& layout = Layout();
    // The chain needs at least one box, since front() of an empty vector is undefined.
    CBTextSlab* first = chain.front();
    CBStory* story = layout.CreateStory();
    first->SetStory(story->GetId());
    SCColumnAddStream(
        first->GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), paragraphs), nullptr);
    story->InsertFrameAfter(0, first->GetId());
    // The stream enters through the first box's column, and the story takes it over from that box
    // before the others are linked on.
    story->AdoptColumnStream(*first);
    // Starts at 1 because each box is linked to the one before: three boxes give the links 0-1 and
    // 1-2.
    for (size_t i = 1; i < chain.size(); ++i) layout.LinkTextSlabs(chain[i - 1], chain[i]);
}

void BenchDocument::PourStories(int stories, const std::function<std::vector<std::u16string>(int story)>& paragraphs)
{
    std::vector<CBTextSlab*> boxes;
    for (CBPage* page : Layout().PagesInOrder())
        for (CBTextSlab* slab : page->TextSlabs()) boxes.push_back(slab);
    // stories must lie between 1 and the number of boxes: 0 would divide by zero, and too many
    // would leave Pour an empty chain. The division rounds down, so 12 boxes for 5 stories give 2
    // each and the last 2 boxes get no text.
    const auto perStory = std::ptrdiff_t(boxes.size() / size_t(stories));
    for (int s = 0; s < stories; ++s) {
        const auto first = boxes.begin() + s * perStory;
        Pour(std::vector<CBTextSlab*>(first, first + perStory), paragraphs(s));
    }
}

void BenchDocument::Finish()
{
    CBLayoutManager& layout = Layout();
    for (int page = 1; page <= pages; ++page)
        for (int i = 0; i < 18; ++i) {
            // Lays the 18 places out in 3 rows of 6: i = 8 is column 2, row 1, so x = 800 + 3400 =
            // 4200 and y = 1000 + 4500 = 5500.
            const LONG x = 800 + (i % 6) * 1700, y = 1000 + (i / 6) * 4500;
            layout.CreateSlab(CRect(x, y, x + 1200, y + 900), page, kindBox);
            layout.CreateLine(CPoint(x, y + 1200), CPoint(x + 1400, y + 1200), page);
        }
    layout.ReformatAllStories();
}

std::vector<DWORD> BenchDocument::ObjectIds(int page)
{
    CBIdArray ids;
    Layout().FindPageByNumberPtr(page)->GetChildIds(ids);
    // The IDs are copied out because the array ends with this call. BoxesToPictures also relies on
    // the copy, as it changes the page while it goes through the IDs.
    return std::vector<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
}

int BenchDocument::ObjectCount()
{
    int count = 0;
    for (CBPage* page : Layout().PagesInOrder()) {
        CBIdArray ids;
        page->GetChildIds(ids);
        count += ids.GetSize();
    }
    return count;
}

void BenchDocument::BoxesToPictures(int page, int count, int width, int height)
{
    CBLayoutManager& layout = Layout();
    const DWORD pageId = layout.FindPageByNumberPtr(page)->GetId();
    int replaced = 0;
    for (DWORD id : ObjectIds(page)) {
        CBObject* object = layout.FindObjectById(id);
        // Once count boxes are replaced the rest are passed over; if the page has fewer, all of
        // them are replaced.
        if (!object || object->GetKind() != kindBox || replaced == count) continue;
        // Read before the box is deleted, because the picture is placed by the box's centre.
        const CRect rect = dynamic_cast<CBLayoutObject*>(object)->GetRect();
        delete layout.DetachObject(id, pageId);
        layout.CreateBMPSlab(
            picture_test::Gradient(width, height), "", page, rect.CenterPoint().x, rect.CenterPoint().y);
        ++replaced;
    }
}

std::unique_ptr<CPubView> BenchDocument::ShowInView(CWnd& frame, const View& how)
{
    // The frame must have its window first, since the view is created inside it and sized to its
    // client area.
    frame.CreateEx(
        0, nullptr, "Bench", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, how.width, 800, nullptr, nullptr);
    auto view = std::make_unique<CPubView>();
    doc->AddView(view.get());
    CRect client;
    frame.GetClientRect(&client);
    view->Create(&frame, client, 1);
    view->OnInitialUpdate();
    // A negative mode keeps the one the view starts with.
    if (how.displayMode >= 0) view->SetDisplayMode(how.displayMode);
    if (how.edited) {
        // The text tool has to be current before it is activated in the box.
        view->SetMouseTool(&view->textTool);
        view->textTool.ActivateAt(how.edited, 0, 0);
    }
    // The caller owns the view, while the document also knows it through AddView.
    return view;
}

void SaveEachIteration(benchmark::State& state, CBPubDoc& doc, const std::string& path)
{
    for (auto _ : state)
        if (!doc.OnSaveDocument(path.c_str())) state.SkipWithError("the save failed");
}

void OpenEachIteration(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        // A fresh document for each round; making it, opening the file and emptying it again all
        // fall within the measured time.
        CBPubDoc doc;
        if (!doc.OnOpenDocument(path.c_str())) state.SkipWithError("the open failed");
        doc.DeleteContents();
    }
}

std::string BenchFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one, and both give /tmp.
    return std::string(folder && *folder ? folder : "/tmp");
}

std::vector<std::u16string> BenchParagraphs(const std::vector<const char16_t*>& vocabulary, int story, int words,
                                            int wordsPerParagraph)
{
    const int n = static_cast<int>(vocabulary.size());
    std::vector<std::u16string> paragraphs;
    // Paragraphs are always full, so the total is rounded up: 100 words at 40 a paragraph give 3
    // paragraphs and 120 words. wordsPerParagraph must be above 0, or the loop never ends.
    for (int w = 0; w < words; w += wordsPerParagraph) {
        std::u16string text;
        // Nothing is random, so equal arguments give equal text from run to run. With 10 words in
        // the vocabulary and story 1, the first paragraph takes words 1, 8 and 5. The vocabulary
        // must not be empty, as n is the divisor.
        for (int i = 0; i < wordsPerParagraph; ++i) text += std::u16string(vocabulary[(w + i * 7 + story) % n]) + u" ";
        paragraphs.push_back(text);
    }
    return paragraphs;
}
