// pagora-seed FOLDER: writes the files a fresh program folder starts with, as
// the program itself writes them: the style sets of "StyleSet" ("Daily News",
// the default set new documents load, and a few others) and "Sample.nbk",
// the one-page document the Change Style Set dialog shows a set on (a
// headline, a subhead, body copy, a quote and a caption, each in its style).
// Run by the build; pagora-prepare copies the folder into a program folder.

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/app/PubDoc.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Paths.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The styles by index: 0 Billboard, 1 Masthead, 2 Headline #1, 3 Headline #2,
// 4 Subhead #1, 5 Subhead #2, 6 Body Copy #1, 7 Body Copy #2, 8 Quotes, 9 Captions.
struct SetOfOurs {
    const char* name;
    // Runs on a set that SetDefaults has just filled, so an entry states only what differs from
    // the defaults. The empty body of "Daily News" saves them unchanged.
    std::function<void(CBStyleSet&)> change;
};

// Sets only the font name; sizes, weight and colour stay as they were. The split lies between
// index 5 and 6: with "Arial" and "Times New Roman", Subhead #2 (5) becomes Arial and Body Copy #1
// (6) Times New Roman.
void Faces(CBStyleSet& set, const char* headings, const char* text)
{
    for (int i = 0; i < CBStyleSet::kStyles; ++i) set.GetStyle(i)->m_fontName = i <= 5 ? headings : text;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Its order is the order in which the sets are written.
const std::vector<SetOfOurs>& Sets()
{
    static const std::vector<SetOfOurs> sets = {
        {"Daily News", [](CBStyleSet&) {}},
        {"Classic Serif",
         [](CBStyleSet& set) {
             Faces(set, "Times New Roman", "Times New Roman");
             set.GetStyle(2)->m_pointSize = 30.0f;
             set.GetStyle(6)->m_pointSize = 11.0f;
             set.GetStyle(8)->m_italic = 1;
         }},
        {"Modern Sans",
         [](CBStyleSet& set) {
             Faces(set, "Arial", "Arial");
             set.GetStyle(2)->m_bold = 1;
             set.GetStyle(4)->m_colour = 0x00804000;
             set.GetStyle(6)->m_pointSize = 10.0f;
         }},
        {"Large Print",
         [](CBStyleSet& set) {
             Faces(set, "Arial", "Times New Roman");
             // The five styles enlarged here are the ones WriteSample sets its text in; the other
             // five keep their default sizes.
             set.GetStyle(2)->m_pointSize = 40.0f;
             set.GetStyle(4)->m_pointSize = 22.0f;
             set.GetStyle(6)->m_pointSize = 16.0f;
             set.GetStyle(8)->m_pointSize = 16.0f;
             set.GetStyle(9)->m_pointSize = 14.0f;
         }},
    };
    return sets;
}

// Each turn starts from a new set, so the changes of one entry cannot leak into the next. The
// first failed save ends the loop and leaves the sets saved before it on disk.
bool WriteStyleSets()
{
    for (const SetOfOurs& ours : Sets()) {
        CBStyleSet set;
        set.SetDefaults();
        ours.change(set);
        if (!set.SaveAs(ours.name)) return false;
    }
    return true;
}

// A text box on page 1 holding the paragraphs in one style.
bool AddText(CBLayoutManager& layout, const CRect& rect, int style, const std::vector<std::u16string>& paragraphs)
{
    // The cast yields null both when no slab was made and when it is not a text slab; either way
    // the box counts as failed.
    auto* box = dynamic_cast<CBTextSlab*>(layout.CreateSlab(rect, 1, kindText));
    if (!box) return false;
    CBStory* story = layout.CreateStory();
    if (!box->SetStory(story->GetId())) return false;
    // The paragraphs enter through the box's column, not through the story. The story takes the
    // stream over two steps further down, so that step has to follow this one.
    SCColumnAddStream(box->GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(style), paragraphs), nullptr);
    story->InsertFrameAfter(0, box->GetId());
    story->AdoptColumnStream(*box);
    // The toolkit reports success as 0, which becomes true here.
    return SCColumnRecompose(box->GetFrameColumn(), nullptr) == 0;
}

// Saving is the last step, so a failure while the page is being built returns false before
// OnSaveDocument is reached.
bool WriteSample(const std::string& path)
{
    CBPubDoc doc;
    if (!doc.OnNewDocument()) return false;
    CBLayoutManager& layout = doc.m_layout;
    CBStyleSet defaults;
    defaults.SetDefaults();
    defaults.m_name = "Daily News";
    // The layout gets a heap copy, since `defaults` is a local that ends with this function. The
    // set it held before is handed back and deleted here. This comes ahead of AddText, which asks
    // the layout for its style specs.
    delete layout.ReplaceStyleSet(new CBStyleSet(defaults), FALSE);
    CBSetupRecord setup;
    // These are edge positions, not widths. They suit a Letter page of 12240 by 15840 twips with
    // 1080 (three quarters of an inch) on every side: 12240 - 1080 = 11160 and 15840 - 1080 =
    // 14760.
    setup.margins = CRect(1080, 1080, 11160, 14760);
    setup.columns = 1;
    setup.pages = 1;
    if (!layout.BuildInitialLayout(setup)) return false;
    // The chain stops at the first box that fails. The body copy ends at 7000 and the right-hand
    // column starts at 7300, which leaves a gutter of 300 twips.
    const bool written =
        AddText(layout, CRect(1080, 1080, 11160, 2400), 2, {u"Harbour Town Herald"}) &&
        AddText(layout, CRect(1080, 2500, 11160, 3200), 4, {u"Spring brings the boats back to the bay"}) &&
        AddText(layout,
                CRect(1080, 3300, 7000, 12000),
                6,
                {u"The first fishing boats of the season sailed out at dawn on Monday, and by noon the quay was "
                 u"busy with crates, nets and the smell of fresh bread from the bakery on the corner.",
                 u"The harbour master expects more than forty boats this year, the most since the new pier was "
                 u"built. Moorings on the east side are free again after the winter repairs.",
                 u"The market opens on Saturdays from eight o'clock. Stalls can be booked at the town hall; "
                 u"the fee is the same as last year.",
                 u"Readers are welcome to send their photographs of the bay for the summer issue."}) &&
        AddText(layout,
                CRect(7300, 3300, 11160, 6500),
                8,
                {u"\u201CThe sea gives back what the winter takes.\u201D", u"\u2014 an old harbour saying"}) &&
        AddText(layout, CRect(7300, 11000, 11160, 12000), 9, {u"The east pier after its repairs."});
    if (!written) return false;
    // The rectangle fills the space left in the right-hand column, between the quote ending at
    // 6500 and the caption starting at 11000.
    if (!layout.CreateSlab(CRect(7300, 6800, 11160, 10800), 1, kindRect)) return false;
    doc.m_description = "Sample document of the Change Style Set dialog";
    doc.SetModifiedFlag(TRUE);
    return doc.OnSaveDocument(path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagora-seed FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    std::error_code error;
    // Creates FOLDER as well when it is missing; a folder that already exists is not an error.
    std::filesystem::create_directories(folder / "StyleSet", error);
    PathSettings paths;
    paths.runFolder = folder.string();
    // Has to come before WriteStyleSets, which passes SaveAs a bare name and no folder.
    SetPathSettings(paths);
    EnsureOffscreenApp();
    CBFontCache::Create();
    CBTextServices services;
    // The toolkit is given the address of a local, so `services` must outlive SCToolkitFini; it
    // does, as it lasts until main returns.
    SCSetAppServices(&services);
    if (SCToolkitInit(nullptr) != 0) return 1;
    RegisterDocumentStrings();
    InstallErrorMessages();
    // The sample is tried only once all the sets are saved. Its document is destroyed when
    // WriteSample returns, while the toolkit and the font cache still exist.
    const bool written = WriteStyleSets() && WriteSample((folder / "Sample.nbk").string());
    SCToolkitFini();
    CBFontCache::Destroy();
    if (!written) std::fprintf(stderr, "pagora-seed: %s was not written whole\n", folder.string().c_str());
    return written ? 0 : 1;
}
