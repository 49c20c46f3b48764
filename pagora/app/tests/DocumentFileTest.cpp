// The document file: a several-page document saves and opens again the same,
// a second save writes the same CONTENTS, and independent readers (Debian's
// olefile, ImageMagick's identify) read the streams: CONTENTS starting with
// the description, DESCRIPTION, and PREVIEW as a BMP of page 1.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "pagora/app/DocPreview.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/text/testing/PdfPages.h"
#include "platform/base/CodePage.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/SourceTree.h"

using namespace app_testing;

namespace {

// The compound-file lister of the mfc layer's tests.
std::string DumpScript()
{
    return SourceTreeFile("platform/mfc/tests/olefile_dump.py");
}

// olefile's listing: stream path -> bytes.
std::map<std::string, std::string> OlefileStreams(const ScratchDir& dir, const std::string& file)
{
    // The number keeps the dumps of several calls in one scratch directory apart.
    const std::string out = dir.File("dump-" + std::to_string(std::rand()));
    std::filesystem::create_directories(out);
    const int rc = std::system(("/usr/bin/python3 '" + DumpScript() + "' '" + file + "' '" + out + "'").c_str());
    std::map<std::string, std::string> streams;
    // A failed run is only noted here, since a function that returns a value cannot use gtest's
    // ASSERT macros. The listing is then missing or short, and the caller has to check that its
    // streams are in the map.
    EXPECT_EQ(rc, 0);
    std::ifstream listing(out + "/listing.txt");
    std::string line;
    while (std::getline(listing, line)) {
        // A listing line is number, size and path with tabs between them. The number names the
        // .bin file holding the bytes, the size is read just to step past it, and the path takes
        // the rest of the line, so it may contain spaces.
        std::istringstream fields(line);
        std::string n, size, path;
        std::getline(fields, n, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, path);
        std::ifstream bin(out + "/" + n + ".bin", std::ios::binary);
        streams[path] = std::string(std::istreambuf_iterator<char>(bin), {});
    }
    return streams;
}

// Collects what a shell command prints on standard output. The exit status is dropped and a
// command that cannot be started gives an empty string, so callers compare the text itself.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// What must survive a save and an open, copied out as plain values so that it can outlive its
// document. chains and texts run in the order of GetStories, and the same index in both means the
// same story.
struct Shape {
    int pages = 0;
    std::vector<std::vector<DWORD>> kinds;  // per page, in drawing order
    std::vector<std::vector<DWORD>> chains;
    std::vector<std::u16string> texts;
};

Shape ShapeOf(CBPubDoc& doc)
{
    Shape s;
    s.pages = doc.m_layout.GetPageCount();
    for (CBPage* page : doc.m_layout.PagesInOrder()) {
        CBIdArray ids;
        page->GetChildIds(ids);
        std::vector<DWORD> kinds;
        // The found child is used without a null check: an id listed by GetChildIds has to be
        // found on the same page.
        for (int i = 0; i < ids.GetSize(); ++i)
            kinds.push_back(static_cast<CBObject*>(page->FindChild(ids[i]))->GetKind());
        s.kinds.push_back(kinds);
    }
    for (CBStory* story : doc.m_layout.GetStories()) {
        s.chains.push_back(story->Frames());
        s.texts.push_back(StoryText(*story));
    }
    return s;
}

class DocumentFile : public DocumentTest {};

TEST_F(DocumentFile, SavedAndOpenedAgainTheSameASecondSaveWritesTheSameContents)
{
    ScratchDir dir;
    const std::string first = dir.File("spring.nbk"), second = dir.File("again.nbk");
    Shape before;
    {
        // The first document ends with this block, so what is compared later can come only from
        // the file.
        CBPubDoc doc;
        Build(doc);
        before = ShapeOf(doc);
        ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
        // Build set the modified flag, so a clear flag here is the save's doing.
        EXPECT_FALSE(doc.IsModified());
    }
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first.c_str()));
    EXPECT_EQ(doc.m_description, "Spring newsletter, \u010Dakovec edition");
    const Shape after = ShapeOf(doc);
    EXPECT_EQ(after.pages, 3);
    EXPECT_EQ(after.kinds, before.kinds);
    // Frame ids are compared as numbers: the file has to bring back the same ids, not just as many
    // frames.
    EXPECT_EQ(after.chains, before.chains);
    EXPECT_EQ(after.texts, before.texts);
    CBStory* story = doc.m_layout.FindStory(fStoryId);
    ASSERT_NE(story, nullptr);
    // Build links two columns on each of pages 1 and 2, so the chain has 2 x 2 = 4 columns; page 3
    // has no part in the story.
    EXPECT_EQ(doc.m_layout.ChainOf(*story).size(), 4u) << "the engine's flow through the four columns";
    EXPECT_TRUE(doc.m_layout.m_headersOn);
    EXPECT_TRUE(doc.m_layout.m_footersOn);
    ASSERT_TRUE(doc.OnSaveDocument(second.c_str()));
    // Just this stream is compared, not the whole file. A value lost or altered by reading would
    // show up as different bytes in the second save.
    EXPECT_EQ(StreamBytes(second, "CONTENTS"), StreamBytes(first, "CONTENTS"));
}

TEST_F(DocumentFile, IndependentReadersListAndReadTheStreams)
{
    ScratchDir dir;
    const std::string path = dir.File("spring.nbk");
    CBPubDoc doc;
    Build(doc);
    doc.m_description = "Spring newsletter, café edition, Čakovec: č ć đ š ž";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    std::map<std::string, std::string> streams = OlefileStreams(dir, path);
    // The counts are asserted first because operator[] on the map would quietly add an empty entry
    // for an absent stream.
    ASSERT_EQ(streams.count("CONTENTS"), 1u);
    ASSERT_EQ(streams.count("PREVIEW"), 1u);
    ASSERT_EQ(streams.count("DESCRIPTION"), 1u);
    // DESCRIPTION in the document's code page, 1250, with the Croatian letters
    EXPECT_EQ(streams["DESCRIPTION"],
              "Spring newsletter, caf\xE9 edition, \xC8"
              "akovec: \xE8 \xE6 \xF0 \x9A \x9E" +
                  std::string(1, '\0'));
    // CONTENTS begins with the description as an archived string (UTF-16,
    // since č is outside code page 1252)
    const std::u16string wide = Utf8ToUtf16(doc.m_description.str());
    // After the three marker bytes comes a one-byte length counted in UTF-16 units, not bytes.
    // This description has 51 units, so the byte is 51 and 102 bytes of text follow. A much longer
    // description would not fit this form.
    ASSERT_EQ(streams["CONTENTS"].substr(0, 4), std::string("\xFF\xFE\xFF", 3) + char(wide.size()));
    EXPECT_EQ(streams["CONTENTS"].substr(4, 2 * wide.size()),
              std::string(reinterpret_cast<const char*>(wide.data()), 2 * wide.size()));
    // PREVIEW: page 1 of a Letter page fitting 172 x 172, a BMP ImageMagick reads
    {
        // The block closes the file, so its last bytes are written before ImageMagick opens it.
        std::ofstream out(dir.File("preview.bmp"), std::ios::binary);
        out << streams["PREVIEW"];
    }
    EXPECT_EQ(Output("identify -format '%m %w %h' '" + dir.File("preview.bmp") + "'"), "BMP3 133 172");
    // page 1 is drawn: its text and header leave dark pixels in the picture
    const std::string dark = Output("convert '" + dir.File("preview.bmp") +
                                    "' -colorspace Gray -threshold 60% -format '%[fx:1-mean]' info:");
    EXPECT_GT(std::atof(dark.c_str()), 0.01) << dark;
    // When the variable is set, a copy of the picture goes to the path it names, for looking at by
    // eye; the test's result does not depend on it.
    if (const char* look = std::getenv("PAGORA_PREVIEW_PNG"))
        std::system(("convert '" + dir.File("preview.bmp") + "' '" + look + "'").c_str());
    // our own reader gives the picture and the description back
    CString read;
    // The picture is the return value and the description comes back through the second argument.
    // The bitmap is the caller's to delete.
    HBITMAP picture = CBDocPreview::LoadFromFile(path.c_str(), read);
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    ::GetObject(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 133);
    EXPECT_EQ(info.bmHeight, 172);
    ::DeleteObject(picture);
    EXPECT_EQ(read, "Spring newsletter, caf\u00E9 edition, \u010Cakovec: \u010D \u0107 \u0111 \u0161 \u017E");
}

TEST_F(DocumentFile, AnOpenedDocumentsHeadersAndFootersShowTheirPageNumbers)
{
    ScratchDir dir;
    const std::string path = dir.File("three.nbk");
    {
        CBPubDoc doc;
        Build(doc, 3);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        doc.DeleteContents();
    }
    CBPubDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    SetActiveDocument(&opened);
    // drawn into a PDF, read back by pdftotext
    const std::string pdf = dir.File("three.pdf");
    EXPECT_TRUE(text_testing::PrintPagesToPdf(pdf, 3, [&](int page, CBDrawDC& dc) { opened.DrawPage(page, &dc, 0); }));
    // Reset before the next ASSERT, which may leave the test early, so that the active document
    // never points at a destroyed one.
    SetActiveDocument(nullptr);
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + dir.File("three.txt") + "'").c_str()), 0);
    const std::string text = dir.Read("three.txt");
    for (int page = 1; page <= 3; ++page) {
        // The running text given to Build stops just before the number, so a digit found after it
        // was put there for that page.
        EXPECT_NE(text.find("Spring news \u2014 page " + std::to_string(page)), std::string::npos) << page << "\n"
                                                                                                   << text;
        EXPECT_NE(text.find("Pagora \u010Cakovec, folio " + std::to_string(page)), std::string::npos) << page;
    }
}

TEST_F(DocumentFile, ThePreviewFits172PixelsWithOneMoreOnTheShorterSide)
{
    struct Case {
        LONG width, height;
        SIZE preview;
    };
    // The longer side becomes 172; the shorter is scaled, cut to a whole number and raised by one.
    // Legal: 172 x 12240 / 20160 = 104.4, so 104 + 1 = 105. Letter: 132.9, so 132 + 1 = 133. For a
    // square the width counts as the shorter side, giving 173.
    const Case cases[] = {
        {12240, 12240, {173, 172}},  // square: one pixel wider
        {15840, 12240, {172, 133}},  // landscape Letter
        {12240, 15840, {133, 172}},  // portrait Letter
        {12240, 20160, {105, 172}},  // Legal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CBPubDoc doc;
        Build(doc, 1, 2);
        doc.m_layout.FindPageByNumberPtr(1)->SetPageSize(c.width, c.height);
        CBDocPreview preview(doc);
        EXPECT_EQ(preview.GetThumbnailSize().cx, c.preview.cx);
        EXPECT_EQ(preview.GetThumbnailSize().cy, c.preview.cy);
    }
}

}  // namespace

namespace {

TEST(DocPreview, ADescriptionWithoutAZeroShows255CharactersAndADamagedPictureIsNoPreview)
{
    struct Case {
        std::string description;  // the stream's bytes
        std::string shown;
    };
    // The text ends at the first zero or after 255 characters, whichever comes first: 300 letters
    // without a zero are cut to 255, while 255 letters and a zero are shown whole. The zeros are
    // appended as characters because a plain literal would end at them.
    const Case cases[] = {{std::string(300, 'd'), std::string(255, 'd')},
                          {std::string("short") + '\0' + "rest", "short"},
                          {std::string(255, 'e') + '\0', std::string(255, 'e')},
                          {"caf\xE9", "caf\u00E9"},
                          {"", ""}};
    for (const Case& c : cases) {
        CompoundFile file;
        file.Root().CreateStream("DESCRIPTION").Data() = c.description;
        // It starts with a bitmap's "BM" but has no usable header after it. The description must
        // still be read although the picture fails.
        file.Root().CreateStream("PREVIEW").Data() = "BM damaged";
        CString description;
        EXPECT_EQ(CBDocPreview::LoadFromStorage(file.Root(), description), nullptr) << "no preview";
        EXPECT_EQ(description.str(), c.shown);
    }
    CompoundFile empty;
    // The old text shows that a storage without the streams clears the caller's string instead of
    // leaving it alone.
    CString description = "old";
    EXPECT_EQ(CBDocPreview::LoadFromStorage(empty.Root(), description), nullptr);
    EXPECT_TRUE(description.IsEmpty());
    ScratchDir dir;
    {
        std::ofstream(dir.File("plain.nbk")) << "not a compound file";
    }
    EXPECT_EQ(CBDocPreview::LoadFromFile(dir.File("plain.nbk").c_str(), description), nullptr);
}

}  // namespace
