// What a drop onto the view puts on the page: a Kvd3 graphic at its shape's
// size, a metafile picture with its shorter side 2160 twips, a DIB at ten
// twips a pixel, each centred on the drop point of the current page (the
// right page of a spread too) and selected, with no undo step; data that
// does not read, a Kvd3 entry whose size lies among it, places nothing.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureActions.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "platform/win/WinClipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using app_testing::ObjectViewTest;

namespace {

using Offer = std::vector<std::pair<UINT, std::string>>;

// Pixels at 144 to the inch in twips, as the bitmap box takes them.
LONG Twips(int pixels)
{
    // Nominally ten twips a pixel, but 1.0 / 144 is not exact and the product is cut, so a result
    // may come out a twip short. Writing pixels * 10 instead could then disagree with the size the
    // box takes.
    return LONG(pixels * (1.0 / 144) * 1440);
}

// A packed DIB of 24 bits, width x height.
std::string Dib(int width, int height)
{
    // DIB rows are padded to a multiple of four bytes: 30 pixels need 90 bytes and take 92.
    const std::size_t row = std::size_t((width * 3 + 3) & ~3);
    // At 24 bits no colour table is needed, so the pixels follow the 40-byte header directly. The
    // fill value makes them a uniform dark grey.
    std::string dib(40 + row * std::size_t(height), '\x40');
    // Writes the lowest byte first, the order a DIB header has whatever machine the test runs on.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) dib[at + std::size_t(i)] = char(value >> (8 * i));
    };
    // Header size, width, height, one plane and 24 bits a pixel; then no compression and the size
    // of the pixel data.
    put(0, 40, 4), put(4, std::uint32_t(width), 4), put(8, std::uint32_t(height), 4), put(12, 1, 2), put(14, 24, 2);
    put(16, 0, 4), put(20, std::uint32_t(row * std::size_t(height)), 4);
    // The rest of the header still holds the fill value. Left so, its colour count would claim a
    // colour table that is not there.
    for (int i = 24; i < 40; ++i) dib[std::size_t(i)] = 0;
    return dib;
}

// The drawing is the same each time; just the extents differ, and the expected box sizes follow
// from them.
std::string MetafilePicture(LONG extentX, LONG extentY)
{
    HDC recording = CreateMetaFile(nullptr);
    Rectangle(recording, 0, 0, 100, 50);
    HMETAFILE drawn = CloseMetaFile(recording);
    std::string bytes = PlaceableMetafileBytes(drawn, extentX, extentY);
    DeleteMetaFile(drawn);
    return bytes;
}

// Drop plays a whole drag, entering and dropping at one point, and returns the objects the page
// gained, so a test checks the result without knowing their ids beforehand.
class ViewDropTest : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        // Started before a test builds its graphic, and shut down after the base fixture has been
        // torn down, the reverse of the order here.
        ArtEngineInit();
    }
    void TearDown() override
    {
        ObjectViewTest::TearDown();
        ArtEngineShutdown();
    }
    // Another program's graphic block of a triangle.
    std::string GraphicBlock()
    {
        artlib::Library library;
        library.graphics = {artlib::Triangle("Triangle", true)};
        const artlib::Bytes bytes = artlib::WriteLibrary(library);
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CBArtLibrary reader;
        // An empty block stands for failure; the tests check its length before using it.
        if (!reader.Open(&file)) return {};
        // The block is made by the picture box's own clipboard export, so the drop is given data
        // in the form this program writes.
        CBVYMSlab art;
        art.SetGraphic(reader.LoadGraphic(&file, "Triangle", true), kindArtSquare);
        return art.GetClipboardData(kArtClipboardGraphic);
    }
    // The data dragged, offered as another program offers it (read here
    // through the clipboard, which describes data alike), dropped at a
    // device point; the objects it added to `pageNumber`.
    std::vector<CBLayoutObject*> Drop(const Offer& offer, CPoint device, BOOL* result = nullptr, int pageNumber = 1)
    {
        // EXPECT and not ASSERT, since an ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        for (const auto& [format, bytes] : offer) {
            // Exactly the data's length, without the added zero byte of text, as the cases with
            // cut or wrongly sized data depend on where the data ends.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            SetClipboardData(format, block);
        }
        CloseClipboard();
        CBPage& page = *Layout().FindPageByNumberPtr(pageNumber);
        CBIdArray before;
        // The ids before and after the drop are compared by count: new children are expected at
        // the end of the list, so those past the old length are the ones added.
        page.GetChildIds(before);
        COleDataObject data;
        data.AttachClipboard();
        // The view is entered before the drop, as in a real drag. OnDrop is called even if the
        // view refused the data, so refusal is tested there as well.
        fView->OnDragEnter(&data, 0, device);
        const BOOL dropped = fView->OnDrop(&data, DROPEFFECT_COPY, device);
        if (result) *result = dropped;
        CBIdArray after;
        page.GetChildIds(after);
        std::vector<CBLayoutObject*> added;
        for (INT_PTR i = before.GetSize(); i < after.GetSize(); ++i)
            added.push_back(dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(after[i])));
        return added;
    }
    static UINT Named(const char* name) { return RegisterClipboardFormat(name); }
};

TEST_F(ViewDropTest, EachPictureLandsAtItsSizeCentredOnTheDropPointSelectedWithoutAnUndoStep)
{
    // One record is there beforehand, so a drop that added a step or emptied the list would both
    // show in Records().
    fDoc->AddUndoRecord(new CBAddGraphicAction(Picture(3000), Page1().GetId()));
    const std::string graphic = GraphicBlock();
    // The other test treats the first 52 bytes as the entry's head, so a usable block must be
    // longer; this also catches the empty string of a failed GraphicBlock.
    ASSERT_GT(graphic.size(), 52u);
    const CPoint onPage(5000, 6000);
    // Metafiles are scaled until the shorter side is 2160: 2000 x 1000 grows by 2.16 to 4320 x
    // 2160, and 1000 x 3000 to 2160 x 6480. In the last case the DIB is offered first and would be
    // just 300 x 200 twips, so 2520 x 2520 shows that the graphic was preferred.
    const struct {
        const char* what;
        Offer offer;
        CSize size;
        const CRuntimeClass* kind;
    } cases[] = {
        {"square graphic", {{Named("Kvd3 Square Graphic Format"), graphic}}, {2520, 2520}, RUNTIME_CLASS(CBVYMSlab)},
        {"row graphic", {{Named("Kvd3 Row Graphic Format"), graphic}}, {8640, 1440}, RUNTIME_CLASS(CBVYMSlab)},
        {"column graphic", {{Named("Kvd3 Column Graphic Format"), graphic}}, {1440, 8640}, RUNTIME_CLASS(CBVYMSlab)},
        {"wide metafile", {{CF_METAFILEPICT, MetafilePicture(2000, 1000)}}, {4320, 2160}, RUNTIME_CLASS(CBWMFSlab)},
        {"tall metafile", {{CF_METAFILEPICT, MetafilePicture(1000, 3000)}}, {2160, 6480}, RUNTIME_CLASS(CBWMFSlab)},
        {"DIB", {{CF_DIB, Dib(300, 200)}}, {Twips(300), Twips(200)}, RUNTIME_CLASS(CBBMPSlab)},
        {"DIB wider than the page", {{CF_DIB, Dib(1500, 20)}}, {Twips(1500), Twips(20)}, RUNTIME_CLASS(CBBMPSlab)},
        {"graphic before the DIB",
         {{CF_DIB, Dib(30, 20)}, {Named("Kvd3 Square Graphic Format"), graphic}},
         {2520, 2520},
         RUNTIME_CLASS(CBVYMSlab)},
    };
    // The objects pile up on the same spot from case to case. Drop returns just the new one, and
    // the selection must hold that one alone.
    for (const auto& c : cases) {
        BOOL result = FALSE;
        const std::vector<CBLayoutObject*> added = Drop(c.offer, Device(onPage), &result);
        ASSERT_EQ(added.size(), 1u) << c.what;
        EXPECT_TRUE(result) << c.what;
        CBLayoutObject* made = added[0];
        EXPECT_TRUE(made->IsKindOf(c.kind)) << c.what;
        EXPECT_EQ(made->GetRect().Size(), c.size) << c.what;
        const CPoint centre = made->GetRect().CenterPoint();
        EXPECT_LE(std::abs(centre.x - onPage.x), 15) << c.what;  // a pixel of the view at 100 %
        EXPECT_LE(std::abs(centre.y - onPage.y), 15) << c.what;
        EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{made->GetId()}) << c.what;
        EXPECT_EQ(Records(), std::vector<std::string>{"CBAddGraphicAction"}) << "a drop is no undo step: " << c.what;
    }
}

TEST_F(ViewDropTest, DataThatDoesNotReadPlacesNothing)
{
    std::string graphic = GraphicBlock();
    ASSERT_GT(graphic.size(), 52u);
    std::string lying = graphic;
    // States 48 bytes more than follow the 52-byte head: a block of 500 bytes has 448 left but
    // claims 496. The number is written into the head at byte 36.
    const std::uint32_t claimed = std::uint32_t(graphic.size() - 52 + 48);
    std::memcpy(lying.data() + 36, &claimed, 4);
    std::string damaged = graphic;
    // The head stays as it was, so the sizes still agree and the failure comes from decoding the
    // graphic itself.
    std::fill(damaged.begin() + 52, damaged.end(), '\xFF');
    // With a damaged graphic beside a good DIB nothing is placed either: the view chooses the
    // graphic and does not fall back to the picture.
    const struct {
        const char* what;
        Offer offer;
    } cases[] = {
        {"a size beyond the block", {{Named("Kvd3 Square Graphic Format"), lying}}},
        {"a graphic that does not decode", {{Named("Kvd3 Square Graphic Format"), damaged}}},
        {"an entry cut short", {{Named("Kvd3 Column Graphic Format"), graphic.substr(0, 40)}}},
        {"a graphic that does not read, with a DIB beside it",
         {{CF_DIB, Dib(30, 20)}, {Named("Kvd3 Row Graphic Format"), damaged}}},
        {"a DIB of noise", {{CF_DIB, std::string(400, '\x22')}}},
        {"a metafile picture of noise", {{CF_METAFILEPICT, std::string(300, '\x11')}}},
        {"text alone", {{CF_TEXT, "words"}}},
        {"a Kvd5 graphic alone", {{Named("Kvd5 Square Graphic Format"), graphic}}},
    };
    for (const auto& c : cases) {
        // Starts as TRUE, so the FALSE expected below must have come from the drop.
        BOOL result = TRUE;
        EXPECT_TRUE(Drop(c.offer, Device(CPoint(5000, 6000)), &result).empty()) << c.what;
        EXPECT_FALSE(result) << c.what;
    }
    EXPECT_TRUE(Records().empty());
}

TEST_F(ViewDropTest, OnTheRightPageOfASpreadTheDropLandsUnderThePoint)
{
    SetMode(2);
    fView->ShowPages(2, 3);
    // Makes page 3, on the right, the current page, which is where a drop goes; the ASSERT below
    // confirms it.
    fView->SetActiveSide(1);
    Paint();
    ASSERT_EQ(fView->CurrentPageNumber(), 3);
    const CPoint onPage(4000, 7000);
    // The point is converted with the right page's id and the new object looked for on page 3. A
    // drop taken as page 2's would add nothing there and fail the count.
    const std::vector<CBLayoutObject*> added =
        Drop({{CF_DIB, Dib(100, 80)}}, Device(onPage, fView->GetRightPageId()), nullptr, 3);
    ASSERT_EQ(added.size(), 1u);
    const CPoint centre = added[0]->GetRect().CenterPoint();
    // The point went through whole device pixels, so the centre may be off by one. A pixel is 15
    // twips at 100 % and 30 at 50 %; the added 1 makes up for the fraction cut off.
    const int pixel = int(1440 / (96 * fView->GetZoom())) + 1;
    EXPECT_LE(std::abs(centre.x - onPage.x), pixel) << centre.x;
    EXPECT_LE(std::abs(centre.y - onPage.y), pixel) << centre.y;
}

}  // namespace
