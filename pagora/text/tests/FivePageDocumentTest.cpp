// A five-page document: a story across six linked boxes on three pages,
// running headers and footers with page-number fields, stored through the
// layout record into a compound file (listed by olefile), loaded back with
// the same chains, text, specs and page numbers, printed to PDF (read back by
// pdftotext) and drawn page by page (PAGORA_PAGES_DIR=folder writes
// page-N.ppm files to look at).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/testing/DocumentParts.h"
#include "pagora/text/testing/PdfPages.h"
#include "pagora/text/tests/LayoutFixture.h"
#include "platform/base/Text.h"
#include "platform/gdi/Printing.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"
#include "platform/testing/ScratchDir.h"

using namespace layout_test;

namespace {

// Answers the engine's object and page-number look-ups from whatever layout the caller's pointer
// names at that moment. With no layout it finds no object and reports page 0.
class LayoutDocument : public layout_testing::TestDocument {
public:
    explicit LayoutDocument(CBLayoutManager*& layout) : fLayout(layout) {}
    CBObject* FindObjectById(DWORD id) override { return fLayout ? fLayout->FindObjectById(id) : nullptr; }
    int GetPageNumberOf(const void* frame) override { return fLayout ? fLayout->GetPageNumberOfFrame(frame) : 0; }
    // A reference to the test's own pointer, not a copy: setting fLayout in a test redirects the
    // look-ups at once. The store test depends on this, because the original and the loaded layout
    // use the same ids.
    CBLayoutManager*& fLayout;
};

using text_testing::StoryText;

// Builds the text of paragraph n: its label, then 44 words, which is two full turns of the 22-word
// list. The colon after the number matters to the PDF test, where a search for "Paragraph 1:" must
// not stop at "Paragraph 10:".
std::u16string Paragraph(int n)
{
    std::u16string words = u"Paragraph " + Utf8ToUtf16(std::to_string(n)) + u": ";
    static const char16_t* kWords[] = {u"Tell",      u"me,",   u"O",   u"Muse,",     u"of",     u"that",
                                       u"ingenious", u"hero",  u"who", u"travelled", u"far",    u"and",
                                       u"wide",      u"after", u"he",  u"had",       u"sacked", u"the",
                                       u"famous",    u"town",  u"of",  u"Troy."};
    // The start shifts with n, so neighbouring paragraphs differ: n = 1 begins with "me," and
    // wraps round to "Tell" after "Troy.", and n = 22 begins with "Tell" again.
    for (int i = 0; i < 44; ++i) words += std::u16string(kWords[(i + n) % 22]) + u" ";
    return words;
}

class FivePages : public text_testing::LayoutTest {
protected:
    // Bounded on both sides by the store test: the text has to reach page 3 but must not overflow
    // the second column there. A change to margins, spacing or the words may call for another
    // number.
    static constexpr int kParagraphs = 40;

    void SetUp() override
    {
        // The base goes first because it applies the style set to fSpecs, which the layout borrows
        // two lines below and Fill uses for the body style.
        LayoutTest::SetUp();
        fLayout = new CBLayoutManager;
        fLayout->m_specManager = &fSpecs;
        CBSetupRecord s;
        // Twips, 1440 to the inch. The two columns share 11160 - 1080 - 360 = 9720, so each is
        // 4860 wide: 1080 to 5940 and 6300 to 11160. The header takes 1080 to 1480, and with the
        // spacing of 200 the text starts at 1680. DrawnPageByPage samples pixels by these figures.
        s.margins = CRect(1080, 1080, 11160, 14760);
        s.columns = 2;
        s.gutter = 360;
        s.pages = 5;
        s.headersOn = s.footersOn = TRUE;
        s.headerHeight = 400;
        s.footerHeight = 400;
        s.spacing = 200;
        s.columnRulesOn = TRUE;
        fLayout->BuildInitialLayout(s);
        fLayout->GetOrCreateStyleSet();
        // the story: six boxes on pages 1 to 3
        std::vector<std::u16string> paragraphs;
        for (int n = 1; n <= kParagraphs; ++n) paragraphs.push_back(Paragraph(n));
        // Pages count from 1 and columns from 0, so this is the left column of page 1.
        CBTextSlab* first = Column(1, 0);
        CBStory* story = fLayout->CreateStory();
        // The box keeps its own rectangle but takes the new story's id in place of Fill's default
        // 7, so box and story agree before they are joined.
        Fill(*first, first->GetRect(), paragraphs, story->GetId());
        story->InsertFrameAfter(0, first->GetId());
        // Fill put the text into the box's column; here the story takes that stream over. The box
        // is entered in the story's list first, with 0 meaning in front of all others.
        story->AdoptColumnStream(*first);
        // Three pages of two columns make the chain of six boxes that the store test counts.
        ASSERT_TRUE(text_testing::LinkColumns(*fLayout, first, 3, 2));
        // The id is kept and not the pointer, since loading makes new story objects that are found
        // again under the same id.
        fStoryId = story->GetId();
        // headers and footers with the page number
        text_testing::AddRunningText(
            *fLayout, *fLayout->GetHeaderTemplateSlab(), u"The Odyssey, Book I \u2014 page ", true);
        text_testing::AddRunningText(
            *fLayout, *fLayout->GetFooterTemplateSlab(), u"Pagora \u010Cakovec, folio ", false);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the layout goes while the fixture's spec manager and the engine
        // it was built on are still there.
        delete fLayout;
        fLayout = nullptr;
        LayoutTest::TearDown();
    }
    CBTextSlab* Column(int page, int column) { return text_testing::TextColumn(*fLayout, page, column); }
    // Writes the layout record into a stream named Contents of a compound file held in memory,
    // saves that file to the path and returns the stream's bytes. Load opens the stream by the
    // same name, so the two must change together.
    std::string Store(const std::string& path)
    {
        CompoundFile file;
        CompoundStream& contents = file.Root().CreateStream("Contents");
        COleStreamFile stream(contents, &file.Root());
        {
            CArchive ar(&stream, CArchive::store);
            fLayout->Serialize(ar);
            // Closing flushes the archive's buffer into the stream. It has to happen before Save
            // below, or the end of the record would not be in the file.
            ar.Close();
        }
        file.Save(path);
        return contents.Data();
    }
    // Reads a layout back from the Contents stream. The caller owns the result and also has to
    // free its m_specManager, which loading creates.
    CBLayoutManager* Load(const std::string& path)
    {
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(path);
        CompoundStream* contents = file->Root().OpenStream("Contents");
        // An EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_NE(contents, nullptr);
        COleStreamFile stream(*contents, &file->Root());
        CArchive ar(&stream, CArchive::load);
        auto* layout = new CBLayoutManager;
        layout->Serialize(ar);
        return layout;
    }
    // Draws the pages in page order into one PDF. The callback is given numbers from 1, so page 1
    // is pages[0]. The flags are 0 here, while DrawnPageByPage asks for the frame guides.
    void PrintToPdf(const std::string& path)
    {
        const std::vector<CBPage*> pages = fLayout->PagesInOrder();
        ASSERT_TRUE(text_testing::PrintPagesToPdf(
            path, int(pages.size()), [&](int number, CBDrawDC& dc) { pages[size_t(number - 1)]->Draw(&dc, 0); }));
    }

    CBLayoutManager* fLayout = nullptr;
    DWORD fStoryId = 0;
};

// Notes ids, chains, texts and page numbers as plain values, loads the stored file as a second
// layout and compares. Both layouts are alive for a while, so the order in which fLayout is
// switched over and back is part of the test.
TEST_F(FivePages, StoredInACompoundFileAndLoadedBack)
{
    LayoutDocument document(fLayout);
    CBStory* story = fLayout->FindStory(fStoryId);
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->Frames().size(), 6u);
    // The story's list of box ids and the engine's chain of linked columns are separate records of
    // one flow, so both are counted.
    EXPECT_EQ(fLayout->ChainOf(*story).size(), 6u);
    // These two checks hold kParagraphs in range: nothing may be left over after the last box, and
    // the first box of page 3 must have lines.
    EXPECT_FALSE(Column(3, 1)->HasOverflow()) << "the whole story shows";
    EXPECT_FALSE(ct_testing::FlowLines(Column(3, 0)->GetFrameColumn()).empty()) << "it reaches page 3";
    ScratchDir dir;
    const std::string path = dir.File("five.nbk");
    Store(path);
    // an independent reader lists the stream
    const std::string listing = dir.File("listing.txt");
    // The path goes in as an argument and the output is redirected to the listing. Python ends
    // with a nonzero status if olefile cannot be imported, the file cannot be read or there is no
    // Contents stream, and then the comparison with 0 fails.
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                           "print(['/'.join(e) for e in o.listdir()]); print(o.get_size('Contents'))\" '" +
                           path + "' > '" + listing + "'")
                              .c_str()),
              0);
    // Python prints the list with its names in single quotes, so the quotes are part of the text
    // searched for.
    std::string listed = dir.Read("listing.txt");
    EXPECT_NE(listed.find("'Contents'"), std::string::npos) << listed;

    std::vector<std::pair<DWORD, std::vector<DWORD>>> chains;
    std::vector<std::u16string> texts;
    // Covers every story of the layout and not only the body text; the order is kept so that entry
    // i of chains and of texts belong together.
    for (CBStory* s : fLayout->GetStories()) {
        chains.push_back({s->GetId(), s->Frames()});
        texts.push_back(StoryText(*s));
    }
    std::vector<int> numbers;
    for (CBPage* page : fLayout->PagesInOrder()) numbers.push_back(page->m_pageNumber);
    const TypeSpec bodySpec = fSpecs.GetStyleSpec(kBodyTextStyle);

    CBLayoutManager* loaded = Load(path);
    // The loaded spec manager is freed at the end of the test, after the layout that uses it has
    // been deleted below.
    std::unique_ptr<CBSpecManager> loadedSpecs(loaded->m_specManager);
    CBLayoutManager* original = fLayout;
    fLayout = loaded;  // the document's look-ups now go to the loaded layout
    ASSERT_EQ(loaded->GetStories().size(), chains.size());
    for (size_t i = 0; i < chains.size(); ++i) {
        CBStory* back = loaded->FindStory(chains[i].first);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Frames(), chains[i].second);
        // Frames() gives the ids read back; ChainOf shows that the columns are linked again as
        // well.
        EXPECT_EQ(loaded->ChainOf(*back).size(), back->Frames().size()) << "the engine's flow as stored";
        EXPECT_EQ(StoryText(*back), texts[i]);
    }
    std::vector<int> loadedNumbers;
    for (CBPage* page : loaded->PagesInOrder()) loadedNumbers.push_back(page->m_pageNumber);
    EXPECT_EQ(loadedNumbers, numbers);
    EXPECT_TRUE(loaded->m_headersOn);
    EXPECT_EQ(loaded->m_headerFirstPage, 1);
    // the body text keeps its style: the loaded spec is the loaded manager's style 6
    CBStory* back = loaded->FindStory(fStoryId);
    EXPECT_EQ(CBStory::GetSpecStyle(back->GetStream()->SpecAtStart()), loadedSpecs->GetStyleSpec(kBodyTextStyle));
    EXPECT_NE(bodySpec, TypeSpec());
    // the header of page 4 shows its page number
    CBTextSlab* header = loaded->FindPageByNumberPtr(4)->GetHeaderSlab();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->HasText());
    // The look-up compares frame addresses passed as untyped pointers, so the slab is first cast
    // to its CBTextFrame base; that part of the object need not start where the slab does.
    EXPECT_EQ(loaded->GetPageNumberOfFrame(static_cast<CBTextFrame*>(header)), 4);
    delete loaded;
    // TearDown deletes whatever fLayout names, so it must name the original again; the loaded
    // layout is already gone.
    fLayout = original;
}

// Prints all pages and has pdftotext turn them into text again, so the text is judged by a reader
// other than the program itself. pdftotext has to be on the path.
TEST_F(FivePages, PrintedToPdfTheStoryReadsInOrderWithEveryHeader)
{
    LayoutDocument document(fLayout);
    ScratchDir dir;
    const std::string pdf = dir.File("five.pdf");
    PrintToPdf(pdf);
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + dir.File("five.txt") + "'").c_str()), 0);
    const std::string text = dir.Read("five.txt");
    size_t at = 0;
    for (int n = 1; n <= kParagraphs; ++n) {
        // Each search starts at the previous hit, so a paragraph that comes out ahead of its
        // predecessor is not found and the test fails.
        const size_t found = text.find("Paragraph " + std::to_string(n) + ":", at);
        ASSERT_NE(found, std::string::npos) << "paragraph " << n << " in order\n" << text;
        at = found;
    }
    for (int page = 1; page <= 5; ++page) {
        EXPECT_NE(text.find("The Odyssey, Book I \u2014 page " + std::to_string(page)), std::string::npos) << page;
        EXPECT_NE(text.find("Pagora \u010Cakovec, folio " + std::to_string(page)), std::string::npos) << page;
    }
}

TEST_F(FivePages, DrawnPageByPage)
{
    LayoutDocument document(fLayout);
    // At zoom 1 a pixel is 15 twips, so the page of 12240 by 15840 fills the canvas and the margin
    // of 1080 falls on pixel 72.
    const int width = 816, height = 1056;  // 8.5 by 11 inches at 96 pixels
    const char* folder = std::getenv("PAGORA_PAGES_DIR");
    for (CBPage* page : fLayout->PagesInOrder()) {
        art_testing::Canvas canvas(width, height);
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(1.0);
        dc.SetOffscreen(true);
        page->Draw(&dc, pageDrawFrameGuides);
        // ink inside the header band and, on the story's pages, in both columns
        int header = 0, left = 0, right = 0;
        // The header's 1080 to 1480 twips are rows 72 to 98, and the margins are columns 72 to
        // 744.
        for (int y = 72; y < 100; ++y)
            for (int x = 72; x < 744; x += 2) header += canvas.Inked(x, y);
        // Every third pixel each way is enough to tell text from blank paper. The columns are 72
        // to 396 and 420 to 744 pixels wide; the ranges stay inside them so that the rule in the
        // gutter, at pixel 408, is not counted as text.
        for (int y = 120; y < 980; y += 3) {
            for (int x = 80; x < 380; x += 3) left += canvas.Inked(x, y);
            for (int x = 440; x < 740; x += 3) right += canvas.Inked(x, y);
        }
        EXPECT_GT(header, 50) << page->m_pageNumber;
        // Page 3 is left out because the story may end in its left column; pages 1 and 2 are
        // filled in both.
        if (page->m_pageNumber <= 2) {
            EXPECT_GT(left, 2000) << page->m_pageNumber;
            EXPECT_GT(right, 2000) << page->m_pageNumber;
        }
        // The folder must exist already, since fopen creates the file but no folder.
        if (folder) {
            const std::string path = std::string(folder) + "/page-" + std::to_string(page->m_pageNumber) + ".ppm";
            std::FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fprintf(out, "P6\n%d %d\n255\n", width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const COLORREF c = canvas.Pixel(x, y);
                    // Binary PPM wants three bytes a pixel in the order red, green, blue, while a
                    // COLORREF has red in its lowest byte, so the parts are taken out one by one.
                    const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
                    std::fwrite(rgb, 1, 3, out);
                }
            std::fclose(out);
        }
    }
}

}  // namespace
