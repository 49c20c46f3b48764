// The art slab: its stored record and stream, quarter turns and mirrors, the
// graphics browser's choice in the editor (a new type resizes the box about
// its centre, one undo step brings the old graphic back), text wrap round
// the traced shape or the rectangle, and the copy on the clipboard (its data
// in its kind's format, a recorded metafile that libwmf draws as we do).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "pagora/art/ArtFlatten.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/Container.h"
#include "pagora/layout/PictureClipboard.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "platform/testing/DesktopClipboard.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinClipboard.h"

using namespace picture_test;
using layout_test::Reported;
using layout_testing::TestDocument;

namespace {

// A graphic of our own: a filled triangle in the lower left half of its
// 1000 x 1000 square, loaded with its single-graphic image.
CBArtGraphic* Triangle(const char* name = "Triangle", bool singleColour = false)
{
    artlib::Library library;
    library.graphics = {artlib::Triangle(name, singleColour)};
    const artlib::Bytes bytes = artlib::WriteLibrary(library);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBArtLibrary reader;
    if (!reader.Open(&file)) return nullptr;
    return reader.LoadGraphic(&file, name, true);
}

std::unique_ptr<CBVYMSlab> Reloaded(CompoundFile& file)
{
    CObject* object = nullptr;
    LoadFrom(file, [&](CArchive& ar) { ar >> object; });
    return std::unique_ptr<CBVYMSlab>(dynamic_cast<CBVYMSlab*>(object));
}

class ArtSlab : public ::testing::Test {
protected:
    void SetUp() override { ArtEngineInit(); }
    void TearDown() override
    {
        SetGraphicsBrowser(nullptr);
        ArtEngineShutdown();
    }
    TestDocument fDocument;
    Reported fReported;
};

// A page for the slabs of a test, found by its id.
struct TestPage : CBContainer {
    TestPage() { m_kind = kindPage; }
    void InvalidateTextInRect(const CRect& rect, const CRect*) override { reflowed.push_back(rect); }
    std::vector<CRect> reflowed;
};

}  // namespace

TEST_F(ArtSlab, StoredWithItsPackedAngleAndMirrorsAndItsGraphicInItsStream)
{
    CBVYMSlab slab;
    slab.SetNames("/art/SHAPES.VYM", "Triangle");
    slab.SetGraphic(Triangle(), kindArtWide);
    slab.SetRect(CRect(0, 0, 8640, 1440));
    slab.RotateLeft();
    slab.FlipBoth();
    slab.SetTint(40);
    slab.SetArtColor(RGB(1, 2, 3));
    ASSERT_EQ(slab.GetAngle(), 90);
    ASSERT_EQ(slab.GetMirrorFlags(), 3u);
    EXPECT_EQ(slab.GetRect(), CRect(3600, -3600, 5040, 5040)) << "the box turned about its centre";

    // a plain archive carries the record and the graphic inline
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        slab.Serialize(ar);
        ar.Close();
    }
    const BYTE* data = memory.GetData();
    const std::string raw = slab.GetRawData();
    ASSERT_FALSE(raw.empty());
    const std::size_t tail = 4 * 4 + raw.size();
    const std::size_t packedAt = memory.GetLength() - tail;
    auto u32 = [&](std::size_t at) {
        return DWORD(data[at]) | DWORD(data[at + 1]) << 8 | DWORD(data[at + 2]) << 16 | DWORD(data[at + 3]) << 24;
    };
    EXPECT_EQ(u32(packedAt), 0x0003005Au) << "angle 90, mirror flags 3";
    EXPECT_EQ(u32(packedAt + 4), RGB(1, 2, 3));
    EXPECT_EQ(u32(packedAt + 8), 40u);
    EXPECT_EQ(u32(packedAt + 12), raw.size());

    // a compound file holds the graphic in its own stream, read back by name
    CompoundFile file;
    StoreInto(file, [&](CArchive& ar) { ar << static_cast<CObject*>(&slab); });
    const CompoundStream* stream = file.Root().OpenStream(slab.GetStreamName());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Data(), raw);
    EXPECT_EQ(slab.GetStreamName().substr(0, 4), "VYM_");
    std::unique_ptr<CBVYMSlab> back = Reloaded(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetKind(), DWORD(kindArtWide));
    EXPECT_EQ(back->GetAngle(), 90);
    EXPECT_EQ(back->GetMirrorFlags(), 3u);
    EXPECT_EQ(back->GetTint(), 40);
    EXPECT_EQ(back->GetArtColor(), RGB(1, 2, 3));
    EXPECT_EQ(back->GetGraphicName(), CString("Triangle"));
    ASSERT_NE(back->GetGraphic(), nullptr);
    EXPECT_EQ(back->GetRawData(), raw);
    EXPECT_EQ(back->GetDrawParams().angle, 90.0);

    // a stored graphic the image does not hold by that name: no graphic, no failure
    file.Root().CreateStream(slab.GetStreamName()).Data() = std::string(raw.size(), '\x7F');
    std::unique_ptr<CBVYMSlab> lost = Reloaded(file);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->GetGraphic(), nullptr);
    EXPECT_TRUE(fReported.messages.empty());
}

TEST_F(ArtSlab, QuarterTurnsAndMirrorsFollowTheAngle)
{
    CBVYMSlab slab;
    slab.SetGraphic(Triangle(), kindArtSquare);
    slab.SetRect(CRect(0, 0, 2520, 2520));
    slab.RotateRight();
    EXPECT_EQ(slab.GetAngle(), 270) << "0 turned right";
    slab.RotateLeft();
    EXPECT_EQ(slab.GetAngle(), 0) << "270 turned left";

    struct Case {
        int leftTurns;
        DWORD horizontal, vertical;
    } cases[] = {{0, 0x1, 0x2}, {1, 0x2, 0x1}, {2, 0x1, 0x2}, {3, 0x2, 0x1}};
    for (const Case& c : cases) {
        CBVYMSlab turned;
        turned.SetGraphic(Triangle(), kindArtSquare);
        for (int i = 0; i < c.leftTurns; ++i) turned.RotateLeft();
        turned.FlipHorizontal();
        EXPECT_EQ(turned.GetMirrorFlags(), c.horizontal) << c.leftTurns << " left turns";
        turned.FlipHorizontal();
        turned.FlipVertical();
        EXPECT_EQ(turned.GetMirrorFlags(), c.vertical) << c.leftTurns << " left turns";
    }
}

TEST_F(ArtSlab, TheEditorsNewTypeResizesAboutTheCentreAndUndoBringsTheOldGraphicBack)
{
    TestPage page;
    fDocument.fObjects[page.GetId()] = &page;
    auto* slab = new CBVYMSlab;
    slab->SetNames("/art/SHAPES.VYM", "Square one");
    slab->SetGraphic(Triangle("Square one"), kindArtSquare);
    page.AddChild(slab);
    slab->SetPageId(page.GetId());
    slab->SetRect(CRect(1000, 2000, 3520, 4520));  // centre (2260, 3260)
    fDocument.fObjects[slab->GetId()] = slab;

    int askedType = -1;
    CString askedName;
    SetGraphicsBrowser([&](int type, const CString&, const CString& name, CBGraphicChoice& choice) {
        askedType = type;
        askedName = name;
        choice = {Triangle("Row"), "/art/ROWS.VYM", "Row", 1};
        return TRUE;
    });
    EXPECT_TRUE(slab->Edit(&fDocument));
    EXPECT_EQ(askedType, 0);
    EXPECT_EQ(askedName, CString("Square one"));
    EXPECT_EQ(slab->GetKind(), DWORD(kindArtWide));
    EXPECT_EQ(slab->GetRect(), CRect(2260 - 4320, 3260 - 720, 2260 + 4320, 3260 + 720));
    EXPECT_EQ(slab->GetGraphicName(), CString("Row"));
    ASSERT_EQ(fDocument.fUndoList.size(), 1u);
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Undo Replace Graphic");

    EXPECT_TRUE(fDocument.UndoCommand());
    ASSERT_EQ(page.Children().GetCount(), 1);
    auto* old = dynamic_cast<CBVYMSlab*>(page.Children().GetHead());
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, slab);
    EXPECT_EQ(old->GetGraphicName(), CString("Square one"));
    EXPECT_EQ(old->GetRect(), CRect(1000, 2000, 3520, 4520));
    ASSERT_NE(old->GetGraphic(), nullptr);
    ASSERT_FALSE(fDocument.fHints.empty());
    EXPECT_EQ(fDocument.fHints.back().hint, LPARAM(hintSelectObject));
    EXPECT_EQ(fDocument.fHints.back().object, old) << "the old graphic is selected";
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Redo Replace Graphic");
    EXPECT_TRUE(fDocument.UndoCommand());
    EXPECT_EQ(page.Children().GetHead(), slab);

    // cancelled: the slab keeps its graphic and no undo step is made
    SetGraphicsBrowser([](int, const CString&, const CString&, CBGraphicChoice&) { return FALSE; });
    fDocument.fUndoList.clear();
    EXPECT_TRUE(slab->Edit(&fDocument));
    EXPECT_EQ(slab->GetGraphicName(), CString("Row"));
    EXPECT_TRUE(fDocument.fUndoList.empty());
    fDocument.fObjects.clear();
}

TEST_F(ArtSlab, ATransparentFramelessSlabWrapsRoundItsShapeAFramedOneRoundItsRectangle)
{
    CBVYMSlab slab;
    slab.SetGraphic(Triangle(), kindArtSquare);
    slab.SetRect(CRect(1440, 1440, 1440 + 2880, 1440 + 2880));  // 2 x 2 inch: 144 points
    ASSERT_TRUE(slab.IsTransparent());
    CBWrapOutline* outline = slab.GetWrapOutline(TRUE);
    ASSERT_NE(outline, nullptr);
    ASSERT_FALSE(outline->counts.empty());
    // the graphic's triangle keeps the lower left half: no traced point lies
    // far into the upper right corner
    LONG farthest = 0;
    for (const POINT& p : outline->points) {
        EXPECT_GE(p.x, 1440);
        EXPECT_LE(p.x, 1440 + 2880);
        EXPECT_GE(p.y, 1440);
        EXPECT_LE(p.y, 1440 + 2880);
        farthest = std::max(farthest, (p.x - 1440) + (2880 - (p.y - 1440)));
    }
    EXPECT_LT(farthest, 2880 + 200) << "the outline follows the diagonal, not the box";

    slab.m_frameOn = TRUE;
    slab.RectChanged();
    outline = slab.GetWrapOutline(TRUE);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->counts, std::vector<int>{5}) << "framed: the rectangle";
    slab.m_frameOn = FALSE;
    slab.SetFillColor(RGB(255, 255, 255));
    EXPECT_EQ(slab.GetWrapOutline(TRUE)->counts, std::vector<int>{5}) << "opaque: the rectangle";
}

TEST_F(ArtSlab, DrawnTurnedTheTracedOutlineTurnsWithIt)
{
    CBVYMSlab slab;
    slab.SetGraphic(Triangle(), kindArtSquare);
    slab.SetRect(CRect(0, 0, 2880, 2880));
    auto corner = [&] {
        // where the triangle's right angle is: the traced point nearest each corner of the box
        int best = -1;
        LONG bestDistance = 1 << 30;
        const POINT corners[4] = {{0, 0}, {2880, 0}, {2880, 2880}, {0, 2880}};
        for (int i = 0; i < 4; ++i)
            for (const POINT& p : slab.GetWrapOutline(TRUE)->points) {
                const LONG d = std::abs(p.x - corners[i].x) + std::abs(p.y - corners[i].y);
                if (d < bestDistance) bestDistance = d, best = i;
            }
        return best;
    };
    const int unturned = corner();
    slab.RotateLeft();
    const int turned = corner();
    EXPECT_NE(unturned, turned) << "the shape moved with the turn";
    slab.RotateRight();
    EXPECT_EQ(corner(), unturned);
}

namespace {

// Whether the picture has ink (not white) at a point given as fractions.
bool InkAt(const DecodedPicture& picture, double fx, double fy)
{
    const int x = std::min(picture.width - 1, int(fx * picture.width));
    const int y = std::min(picture.height - 1, int(fy * picture.height));
    return (picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] & 0xFFFFFF) != 0xFFFFFF;
}

}  // namespace

TEST_F(ArtSlab, OnTheClipboardAsItsDataAndAsARecordedMetafileThatLibwmfDrawsAlike)
{
    CBVYMSlab slab;
    slab.SetGraphic(Triangle(), kindArtSquare);
    slab.SetRect(CRect(0, 0, 2880, 2880));  // two inches

    // the art formats' data: the stored form after its library header
    const std::string raw = slab.GetRawData();
    const std::string data = slab.GetClipboardData(kArtClipboardGraphic);
    ASSERT_EQ(data.size(), raw.size() - 128);
    for (std::size_t i = 0; i < 52; ++i) {
        if (i >= 36 && i <= 39) continue;  // the size
        EXPECT_EQ(data[i], i == 46 ? char(slab.GetColourClass()) : '\0') << "byte " << i;
    }
    DWORD size = 0;
    std::memcpy(&size, data.data() + 36, 4);
    EXPECT_EQ(size, data.size() - 52) << "the length of the data after the entry";
    EXPECT_EQ(data.substr(52), raw.substr(128 + 52));

    // the metafile picture: a placeable file of the inner size in hundredths
    // of a millimetre (twips x 2540 / 1440, 2540 units per inch)
    const std::string wmf = slab.GetClipboardData(CF_METAFILEPICT);
    HMETAFILE metafile = nullptr;
    LONG extentX = 0, extentY = 0;
    ASSERT_TRUE(LoadMetafileBytes(wmf, &metafile, &extentX, &extentY));
    EXPECT_EQ(extentX, 5080);
    EXPECT_EQ(extentY, 5080);
    ASSERT_GE(wmf.size(), 16u);
    EXPECT_EQ(std::uint8_t(wmf[14]) | std::uint8_t(wmf[15]) << 8, 2540) << "units per inch";
    DeleteMetaFile(metafile);

    // copied: this program's art format, the WMF and its drawing for other programs
    ASSERT_TRUE(CopyPictureToClipboard(&slab, nullptr));
    EXPECT_EQ(DesktopClipboardBytes("image/x-wmf"), wmf);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("Kvd3 Square Graphic Format")));
    CloseClipboard();
    const DecodedPicture ours = DecodePicture(DesktopClipboardBytes("image/png"), "PNG");
    ASSERT_EQ(ours.width, 192);
    EXPECT_TRUE(InkAt(ours, 0.1, 0.9)) << "the triangle in the lower left half";
    EXPECT_FALSE(InkAt(ours, 0.9, 0.1));

    // libwmf reads the file and draws the same shape
    if (std::system("command -v wmf2gd > /dev/null") != 0) GTEST_SKIP() << "libwmf-bin is not installed";
    ScratchDir dir;
    const std::string in = dir.File("art.wmf"), out = dir.File("art.png");
    std::ofstream(in, std::ios::binary) << wmf;
    const std::string command =
        "wmf2gd --maxwidth=192 --maxheight=192 --maxsize -o '" + out + "' '" + in + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream png(out, std::ios::binary);
    const DecodedPicture theirs = DecodePicture(std::string(std::istreambuf_iterator<char>(png), {}), "PNG");
    ASSERT_GT(theirs.width, 0);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            differing += InkAt(ours, (x + 0.5) / 48, (y + 0.5) / 48) != InkAt(theirs, (x + 0.5) / 48, (y + 0.5) / 48);
    EXPECT_LE(differing, 48 * 48 * 3 / 100) << "samples of 2304 that differ (the diagonal's pixels)";
}
