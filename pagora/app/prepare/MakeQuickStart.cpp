// pagora-quickstart FOLDER: writes the program's QuickStart layouts into
// FOLDER/<kind>/ ("Newsletters", "Brochures", ...), laid out from each kind's
// setup record for the paper and orientation of their group and saved as the
// program saves a document, with a story of sample text over the columns of
// page 1 and a description. The second character of a name gives the group
// (A Letter portrait ... F A4 landscape); some are left without their stored
// preview, so the dialog renders them. Run by the build; pagora-prepare puts
// them into the program folder.

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/SetupRecords.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/DocumentParts.h"
#include "platform/base/Text.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Kind {
    const char* folder;
    char initial;
    const char* noun;
};
const Kind kKinds[] = {{"Newsletters", 'N', "Newsletter"},
                       {"Brochures", 'B', "Brochure"},
                       {"Reports", 'R', "Report"},
                       {"Booklets", 'K', "Booklet"},
                       {"Letters", 'L', "Letter"},
                       {"Flyers", 'F', "Flyer"}};

struct Design {
    const char* stem;
    const char* name;  // "" leaves the description empty: "No Description" in the dialog
    int columnsLess;   // columns fewer than the kind's own (at least one)
    bool preview;
};
// Letter gets three designs, the other groups one or two; some without a preview.
const Design kDesigns[] = {{"CLASSIC", "Classic", 0, true}, {"OPEN", "Open Spaces", 1, false}, {"PLAIN", "", 0, true}};
const int kDesignsOfGroup[6] = {3, 3, 2, 1, 2, 1};
const char* const kPapers[3] = {"Letter", "Legal", "A4"};
const char* const kWays[2] = {"Portrait", "Landscape"};

std::u16string SampleParagraph(int n)
{
    static const char16_t* kWords[] = {u"Your", u"story", u"goes",   u"here:", u"replace", u"this",  u"sample",
                                       u"text", u"with",  u"news",   u"of",    u"your",    u"club,", u"your",
                                       u"firm", u"or",    u"family", u"and",   u"keep",    u"the",   u"layout."};
    std::u16string text;
    for (int i = 0; i < 36; ++i) text += std::u16string(kWords[(i + n * 5) % 21]) + u" ";
    return text;
}

bool Write(const fs::path& path, int kind, int group, const Design& design)
{
    CBPubDoc doc;
    if (!doc.OnNewDocument()) return false;
    CBSetupRecord setup = DefaultSetupRecord(kind, group / 2, group % 2);
    setup.pages = 1;
    setup.columns = std::max<LONG>(1, setup.columns - design.columnsLess);
    CBLayoutManager& layout = doc.m_layout;
    if (!layout.BuildInitialLayout(setup)) return false;
    CBTextSlab* first = text_testing::TextColumn(layout, 1, 0);
    if (first) {
        std::vector<std::u16string> texts;
        for (int n = 0; n < 6 * int(setup.columns); ++n) texts.push_back(SampleParagraph(n));
        CBStory* story = layout.CreateStory();
        first->SetStory(story->GetId());
        SCColumnAddStream(
            first->GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), texts), nullptr);
        story->InsertFrameAfter(0, first->GetId());
        story->AdoptColumnStream(*first);
        text_testing::LinkColumns(layout, first, 1, int(setup.columns));
        SCColumnRecompose(first->GetFrameColumn(), nullptr);
    }
    if (*design.name)
        doc.m_description =
            (std::string(kKinds[kind].noun) + " - " + design.name + ", " + kPapers[group / 2] + " " + kWays[group % 2])
                .c_str();
    doc.SetModifiedFlag(TRUE);
    if (!doc.OnSaveDocument(path.string().c_str())) return false;
    if (!design.preview) {
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(path.string());
        file->Root().DestroyElement("PREVIEW");
        file->Save(path.string());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagora-quickstart FOLDER\n");
        return 2;
    }
    EnsureOffscreenApp();
    CBFontCache::Create();
    CBTextServices services;
    SCSetAppServices(&services);
    if (SCToolkitInit(nullptr) != 0) return 1;
    RegisterDocumentStrings();
    InstallErrorMessages();
    int failed = 0;
    for (int kind = 0; kind < 6; ++kind) {
        const fs::path folder = fs::path(argv[1]) / kKinds[kind].folder;
        std::error_code error;
        fs::create_directories(folder, error);
        for (int group = 0; group < 6; ++group)
            for (int d = 0; d < kDesignsOfGroup[group]; ++d) {
                const std::string name =
                    std::string(1, kKinds[kind].initial) + char('A' + group) + kDesigns[d].stem + ".QSL";
                if (!Write(folder / name, kind, group, kDesigns[d])) {
                    std::fprintf(stderr, "pagora-quickstart: %s was not written\n", name.c_str());
                    ++failed;
                }
            }
    }
    SCToolkitFini();
    CBFontCache::Destroy();
    return failed ? 1 : 0;
}
