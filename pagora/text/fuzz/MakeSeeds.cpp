// Writes the seed corpus of the layout-record fuzz target into the folder
// given on the command line: the layout records of real documents (three
// pages of two linked columns with column rules, running headers and footers
// with the page number, a masthead, a box and a rectangle; a one-page
// document with a story of its own), whole and cut short, and the damaged
// records that once crashed the program, kept so that they are replayed.
// Run by the build.

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "pagora/text/testing/DocumentParts.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Save(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string Stored(CBLayoutManager& layout)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    layout.Serialize(ar);
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

std::vector<std::u16string> Paragraphs(int count)
{
    std::vector<std::u16string> texts;
    for (int n = 1; n <= count; ++n)
        texts.push_back(u"Odlomak " + std::u16string(1, char16_t(u'0' + n % 10)) +
                        u": \u010Cakovec, \u0161uma, \u017Eito, \u0111ak i \u0107up \u2014 tell me, O Muse, of that ingenious hero.");
    return texts;
}

// A story over the given first box, filled with paragraphs.
CBStory* Fill(CBLayoutManager& layout, CBTextSlab& first, int paragraphs)
{
    CBStory* story = layout.CreateStory();
    first.SetStory(story->GetId());
    SCColumnAddStream(first.GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), Paragraphs(paragraphs)), nullptr);
    SCColumnRecompose(first.GetFrameColumn(), nullptr);
    story->InsertFrameAfter(0, first.GetId());
    story->AdoptColumnStream(first);
    return story;
}

// Three Letter pages of two columns, the story over the first four columns,
// headers, footers, a masthead, column rules, a box and a rectangle.
std::string ThreePages()
{
    CBLayoutManager layout;
    layout.m_specManager = new CBSpecManager;
    layout.GetOrCreateStyleSet();
    CBSetupRecord s;
    s.margins = CRect(1080, 1080, 11160, 14760);
    s.columns = 2;
    s.gutter = 360;
    s.pages = 3;
    s.headersOn = s.footersOn = s.mastheadOn = s.columnRulesOn = TRUE;
    s.headerHeight = s.footerHeight = 400;
    s.mastheadHeight = 1200;
    s.spacing = 200;
    layout.BuildInitialLayout(s);
    CBTextSlab* first = text_testing::TextColumn(layout, 1, 0);
    Fill(layout, *first, 24);
    text_testing::LinkColumns(layout, first, 2, 2);
    text_testing::AddRunningText(layout, *layout.GetHeaderTemplateSlab(), u"Pagora \u2014 stranica ", true);
    text_testing::AddRunningText(layout, *layout.GetFooterTemplateSlab(), u"\u017Dupanija, list ", false);
    layout.CreateSlab(CRect(1500, 9000, 5000, 12000), 3, kindBox);
    auto* rect = layout.CreateSlab(CRect(6000, 9000, 9000, 12000), 3, kindRect);
    rect->SetTransparent(FALSE);
    const std::string bytes = Stored(layout);
    layout.DeleteAll();
    delete layout.m_specManager;
    return bytes;
}

enum class Damage { none, linkedWithoutStory, childTwice };

// One page, one column, a short story of its own and an empty text box,
// stored with the damage asked for.
std::string OnePage(Damage damage = Damage::none)
{
    CBLayoutManager layout;
    layout.m_specManager = new CBSpecManager;
    layout.GetOrCreateStyleSet();
    CBSetupRecord s;
    s.margins = CRect(720, 720, 11520, 15120);
    s.columns = 1;
    s.pages = 1;
    layout.BuildInitialLayout(s);
    Fill(layout, *text_testing::TextColumn(layout, 1, 0), 2);
    auto* empty = static_cast<CBTextSlab*>(layout.CreateSlab(CRect(2000, 2000, 4000, 3000), 1, kindText));
    CBObList& children = layout.FindPageByNumberPtr(1)->Children();
    if (damage == Damage::linkedWithoutStory)
        empty->SetLinked(TRUE);
    if (damage == Damage::childTwice)
        children.AddTail(empty);
    const std::string bytes = Stored(layout);
    empty->SetLinked(FALSE);
    if (damage == Damage::childTwice)
        children.RemoveTail();
    layout.DeleteAll();
    delete layout.m_specManager;
    return bytes;
}

// Replaces the first `from` in `bytes` at or after `start` by `to` (same size).
std::string Patched(std::string bytes, const std::string& from, const std::string& to, std::size_t start = 0)
{
    const std::size_t at = bytes.find(from, start);
    if (at == std::string::npos || from.size() != to.size())
        throw std::runtime_error("a seed's bytes are not where they were");
    bytes.replace(at, from.size(), to);
    return bytes;
}

std::string U32(DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

}  // namespace

int main(int argc, char** argv)
{
    CBFuzzServices services;
    SCSetAppServices(&services);
    if (argc != 2 || SCToolkitInit(nullptr) != 0)
        return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    const std::string three = ThreePages();
    const std::string one = OnePage();
    Save(dir / "three-pages.layout", three);
    Save(dir / "one-page.layout", one);
    for (std::size_t cut : {three.size() / 5, three.size() / 2, three.size() * 4 / 5, three.size() - 3})
        Save(dir / ("three-pages-cut-" + std::to_string(cut) + ".layout"), three.substr(0, cut));
    Save(dir / "one-page-cut.layout", one.substr(0, one.size() * 2 / 3));

    // Damage that once crashed: the default font name's bytes all zero (the
    // open succeeded and no save could be written)...
    Save(dir / "crash-empty-font-name.layout", Patched(one, U32(15) + "Times New Roman", U32(15) + std::string(15, '\0')));
    // ...a text box stored as linked without a story (its destructor
    // unlinked a column it never had), and a page whose child list names
    // one box twice (two owners deleted it).
    Save(dir / "crash-linked-without-story.layout", OnePage(Damage::linkedWithoutStory));
    Save(dir / "crash-child-twice.layout", OnePage(Damage::childTwice));
    return 0;
}
