// Writes a long document, saved as the program saves it, for the walk that
// finds, replaces and counts words in it: Letter pages of two linked columns
// holding one story of numbered paragraphs, each with "cat" twice.
//
//   pagora_long_document FILE.nbk PAGES

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/tests/helper/DocumentWriter.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Write(const char* path, int pages)
{
    CBPubDoc doc;
    if (!doc.OnNewDocument()) return false;
    CBSetupRecord setup;
    setup.margins = CRect(1080, 1080, 11160, 14760);
    setup.columns = 2;
    setup.gutter = 360;
    setup.pages = pages;
    CBLayoutManager& layout = doc.m_layout;
    if (!layout.BuildInitialLayout(setup)) return false;
    std::vector<CBTextSlab*> chain;
    for (CBPage* page : layout.PagesInOrder())
        for (CBTextSlab* slab : page->TextSlabs()) chain.push_back(slab);
    if (chain.empty()) return false;
    std::vector<std::u16string> paragraphs;
    // About 13 paragraphs of 30 words a column.
    for (int n = 1; n <= pages * 2 * 13; ++n)
        paragraphs.push_back(Utf8ToUtf16(std::to_string(n) +
                                         ". The cat sat on the mat while the dog watched the garden gate. Later the "
                                         "cat went in, and the house was quiet until the evening came round again."));
    CBStory* story = layout.CreateStory();
    chain.front()->SetStory(story->GetId());
    SCColumnAddStream(chain.front()->GetFrameColumn(),
                      ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), paragraphs),
                      nullptr);
    story->InsertFrameAfter(0, chain.front()->GetId());
    story->AdoptColumnStream(*chain.front());
    for (size_t i = 1; i < chain.size(); ++i) layout.LinkTextSlabs(chain[i - 1], chain[i]);
    layout.ReformatAllStories();
    doc.m_description = "A long story";
    doc.SetModifiedFlag(TRUE);
    return doc.OnSaveDocument(path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: pagora_long_document FILE.nbk PAGES\n");
        return 2;
    }
    return WriteDocument("pagora_long_document", argv[1], [&] { return Write(argv[1], std::atoi(argv[2])); });
}
