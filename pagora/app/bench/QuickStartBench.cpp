// The QuickStart dialog's first opening: six groups of 30 layouts, half of
// them without a stored preview, read as the dialog reads them (the stored
// preview and description of each file, the other half opened and rendered
// at 172 x 172, each group sorted and put into its image list); beside, in
// the same run, only the PREVIEW streams of the same 180 files read.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/app/AppResources.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/QuickStartDlg.h"
#include "pagora/app/bench/BenchDocument.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/testing/ScratchDir.h"

namespace {

constexpr int kPerGroup = 30;

// One layout of a page of four columns of text, saved twice: whole and without its PREVIEW.
struct Bench {
    ScratchDir dir;
    std::string folder;
    std::vector<std::string> files;

    Bench()
    {
        RegisterPagoraResources();
        const std::string whole = dir.File("whole.nbk"), bare = dir.File("bare.nbk");
        {
            BenchDocument document(1);
            static const std::vector<const char16_t*> kWords = {
                u"spring", u"meeting", u"of", u"the", u"garden", u"club", u"with", u"news", u"and", u"dates"};
            document.PourStories(1, [](int story) { return BenchParagraphs(kWords, story, 600, 60); });
            document.Finish();
            document.doc->m_description = "Bench layout";
            document.doc->OnSaveDocument(whole.c_str());
        }
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(whole);
        file->Root().DestroyElement("PREVIEW");
        file->Save(bare);
        const std::string withPreview = dir.Read("whole.nbk"), without = dir.Read("bare.nbk");
        folder = dir.File("QuickStart/Newsletters");
        for (int g = 0; g < kQuickStartGroups; ++g)
            for (int i = 0; i < kPerGroup; ++i) {
                const std::string name = std::string("N") + char('A' + g) + std::to_string(100 + i) + ".QSL";
                dir.Write("QuickStart/Newsletters/" + name, i % 2 ? without : withPreview);
                files.push_back(dir.File("QuickStart/Newsletters/" + name));
            }
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void BM_QuickStartFirstOpeningReadsSixGroups(benchmark::State& state)
{
    Bench& bench = TheBench();
    int items = 0, rendered = 0;
    for (auto _ : state) {
        CBQuickStartDlg dialog(0);
        dialog.folder = bench.folder.c_str();
        for (int g = 0; g < kQuickStartGroups; ++g) dialog.ReadLayoutGroup(g);
        dialog.groupCount = kQuickStartGroups;
        items = 0;
        for (int g = 0; g < kQuickStartGroups; ++g) items += dialog.imageLists[g].GetImageCount();
        rendered = dialog.rendered;
    }
    state.counters["layouts"] = items;
    state.counters["rendered"] = rendered;
}
BENCHMARK(BM_QuickStartFirstOpeningReadsSixGroups)->Unit(benchmark::kMillisecond);

void BM_PreviewStreamsOnlyOfTheSameFiles(benchmark::State& state)
{
    Bench& bench = TheBench();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& path : bench.files) {
            CString description;
            if (HBITMAP bitmap = CBDocPreview::LoadFromFile(path.c_str(), description)) {
                ++found;
                ::DeleteObject(bitmap);
            }
        }
    }
    state.counters["previews"] = found;
}
BENCHMARK(BM_PreviewStreamsOnlyOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
