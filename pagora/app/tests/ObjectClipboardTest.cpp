// Cut, Copy and Paste of layout objects through the clipboard in one copy
// of the program: where pasted copies land on the copied page and on
// another, the undo steps of Cut and Paste, the group data winning over a
// picture, damaged group data pasting nothing, and the pictures offered to
// other programs and taken from them (Kvd3 graphics, metafile pictures,
// DIBs).

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ObjectActions.h"
#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/SelectionList.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/DesktopClipboard.h"
#include "platform/win/WinClipboard.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

using app_testing::ObjectViewTest;

// Works on the real clipboard through the view's commands: objects are put on a page, copied or
// cut, and pasted, and the page's ids are compared before and after. Offered reads what the
// program put out, while OfferBytes replaces the clipboard's contents with chosen bytes, so
// formats can be tested alone, together or damaged. Undo is checked through the record names and
// by calling OnEditUndo in pairs, the second call redoing what the first undid. Since the paste
// offset depends on earlier pastes, the order of steps within a test matters.
constexpr UINT ID_COPY = 57634, ID_CUT = 57635, ID_PASTE = 57637;

class ObjectClipboardTest : public ObjectViewTest {
protected:
    // The rectangle is the same on each call, so two of them cover each other exactly and differ
    // only by id. Returns 0 when the layout refuses to create the object.
    DWORD Rect(int page = 1)
    {
        CBObject* box = Layout().CreateSlab(CRect(1440, 1440, 4320, 4320), page, kindRect);
        return box ? box->GetId() : 0;
    }
    CBPage& PageNo(int number) { return *Layout().FindPageByNumberPtr(number); }
    // Null both for an unknown id and for an object that is not a layout object.
    CBLayoutObject* Object(DWORD id) { return dynamic_cast<CBLayoutObject*>(Layout().FindObjectById(id)); }
    // The objects of the page that are not in `before`.
    std::vector<DWORD> NewOn(int page, const std::set<DWORD>& before)
    {
        CBIdArray ids;
        PageNo(page).GetChildIds(ids);
        // Keeps the order in which the page lists its children; tests rely on it when they take
        // pasted[0] and pasted[1] as particular objects.
        std::vector<DWORD> added;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
            if (!before.count(ids[i])) added.push_back(ids[i]);
        return added;
    }
    // A set, so comparisons of a page's contents do not depend on stacking order.
    std::set<DWORD> Ids(int page)
    {
        CBIdArray ids;
        PageNo(page).GetChildIds(ids);
        return std::set<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
    // The rectangle of the one object a paste added to the page.
    CRect PasteOnto(int page)
    {
        // A paste goes to the page being shown, so the view moves there before anything is
        // counted.
        fView->GoToPage(page, 0);
        const std::set<DWORD> before = Ids(page);
        EXPECT_TRUE(Enabled(ID_PASTE));
        Command(ID_PASTE);
        const std::vector<DWORD> added = NewOn(page, before);
        EXPECT_EQ(added.size(), 1u);
        EXPECT_EQ(fView->selectionTool.Selected(), added) << "the pasted object is the selection";
        // The function returns a value, which rules out ASSERT macros; a failed paste gives an
        // empty rectangle, and the caller's comparison then fails as well.
        return added.size() == 1 ? Object(added[0])->GetRect() : CRect();
    }
    // Puts bytes on the clipboard in a format, as another program might.
    static void OfferBytes(UINT format, const std::string& bytes)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Emptying first leaves the new format as the only one offered.
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        // After this call the system owns the block, so it is not freed here.
        SetClipboardData(format, block);
        CloseClipboard();
    }
    static void OfferGroupBytes(const std::string& bytes)
    {
        OfferBytes(RegisterClipboardFormat("CF_TAMLNBK1CGROUP"), bytes);
    }
    static std::string Offered(UINT format)
    {
        COleDataObject data;
        data.AttachClipboard();
        HGLOBAL block = data.GetGlobalData(CLIPFORMAT(format));
        if (!block) return {};
        std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
        // GetGlobalData hands out a block that the caller must free. A format that is not offered
        // gives an empty string instead.
        GlobalFree(block);
        return bytes;
    }
    // A square art object of a triangle graphic at (x, 9000) on the first page.
    CBVYMSlab* Art(LONG x)
    {
        artlib::Library library;
        library.graphics = {artlib::Triangle("Triangle", true)};
        const artlib::Bytes bytes = artlib::WriteLibrary(library);
        // The memory file reads straight from the bytes without copying them, so they have to stay
        // alive until the graphic is loaded.
        CMemFile file(bytes.data(), UINT(bytes.size()));
        CBArtLibrary reader;
        if (!reader.Open(&file)) return nullptr;
        return Layout().CreateVYMSlab(1, x, 9000, kindArtSquare, reader.LoadGraphic(&file, "Triangle", true));
    }
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        ArtEngineInit();
    }
    void TearDown() override
    {
        ObjectViewTest::TearDown();
        // The engine is stopped after the base fixture is torn down, so it is still running for
        // whatever that teardown does.
        ArtEngineShutdown();
    }
};

TEST_F(ObjectClipboardTest, PastesLandFurtherOnTheCopiedPageAndAtTheCopiedPlaceOnAnother)
{
    const DWORD a = Rect();
    Select({a});
    ASSERT_TRUE(Enabled(ID_COPY));
    Command(ID_COPY);
    EXPECT_EQ(Records(), std::vector<std::string>{}) << "Copy records nothing";
    // Each further paste onto the same page moves by 200 both ways: 1440 + 200 = 1640, then 1840.
    EXPECT_EQ(PasteOnto(1), CRect(1640, 1640, 4520, 4520));
    EXPECT_EQ(UndoItem(), "&Undo Paste\tCtrl+Z");
    EXPECT_EQ(PasteOnto(1), CRect(1840, 1840, 4720, 4720));
    // Changing the page resets the offset to zero, so the copy lands at 1440 and the next one at
    // 1640. Page 1 starts at zero again in the same way, even though it is the page copied from.
    EXPECT_EQ(PasteOnto(2), CRect(1440, 1440, 4320, 4320)) << "the first paste onto another page";
    EXPECT_EQ(PasteOnto(2), CRect(1640, 1640, 4520, 4520));
    EXPECT_EQ(PasteOnto(1), CRect(1440, 1440, 4320, 4320)) << "back on the first page the count starts again";
}

TEST_F(ObjectClipboardTest, UndoOfAPasteTakesEveryObjectAwayAndRedoBringsThemBackSelected)
{
    const DWORD a = Rect();
    CBTextSlab* box = TextBox(1, CRect(1440, 6000, 6000, 9000), false);
    ASSERT_TRUE(box);
    Select({a, box->GetId()});
    Command(ID_COPY);
    const std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    const std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 2u);
    // The mark in front ties the two paste records into one step.
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBGroupMarkAction", "CBPasteObjectAction", "CBPasteObjectAction"}));
    EXPECT_EQ(Object(pasted[0])->GetKind(), DWORD(kindRect));
    EXPECT_EQ(Object(pasted[1])->GetKind(), DWORD(kindText));
    EXPECT_EQ(Object(pasted[1])->GetRect(), CRect(1640, 6200, 6200, 9200));

    // The first OnEditUndo of a round takes the paste back and the second redoes it. Two rounds
    // show that redo leaves a state that can be undone again, with the same ids returning each
    // time.
    for (int round = 0; round < 2; ++round) {
        fDoc->OnEditUndo();
        EXPECT_EQ(Ids(1), before) << "round " << round;
        EXPECT_TRUE(fView->selectionTool.Selected().empty());
        fDoc->OnEditUndo();
        EXPECT_EQ(NewOn(1, before), pasted) << "round " << round;
        std::vector<DWORD> selected = fView->selectionTool.Selected();
        // Sorted on both sides, since only membership of the selection matters here and not its
        // order.
        std::sort(selected.begin(), selected.end());
        std::vector<DWORD> expected = pasted;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected) << "round " << round << ": Redo selects them all";
    }
}

TEST_F(ObjectClipboardTest, CutTakesTheObjectsOffAsOneStepAndPasteBringsCopiesBack)
{
    // The second rectangle lies exactly over the first but is not selected; it shows that Cut
    // removes the selection and nothing else.
    const DWORD a = Rect(), b = Rect();
    CBTextSlab* box = TextBox(1, CRect(1440, 6000, 6000, 9000), true);
    ASSERT_TRUE(box && box->HasText());
    Select({a, box->GetId()});
    ASSERT_TRUE(Enabled(ID_CUT));
    Command(ID_CUT);  // no question for the story's only box
    EXPECT_EQ(Ids(1), std::set<DWORD>{b});
    EXPECT_TRUE(fView->selectionTool.Selected().empty());
    EXPECT_EQ(
        Records(),
        (std::vector<std::string>{"CBGroupMarkAction", "CBCutTextBoxAction", "CBCutAction", "CBBringToFrontAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Cut\tCtrl+Z");
    EXPECT_TRUE(fDoc->IsModified());
    fDoc->OnEditUndo();
    EXPECT_EQ(Ids(1), (std::set<DWORD>{a, b, box->GetId()}));
    // Putting the object back on the page is not enough: it must return to the front of the stack
    // list, as b has been on the page all along.
    EXPECT_EQ(Stack().front(), a) << "back at its stacking place";
    // Redoes the cut, so the paste below starts from a page that holds b alone.
    fDoc->OnEditUndo();
    EXPECT_EQ(Ids(1), std::set<DWORD>{b});

    const std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    const std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 2u);
    // 1440 + 200 = 1640: although the original is gone, the copy does not land in its place.
    EXPECT_EQ(Object(pasted[0])->GetRect(), CRect(1640, 1640, 4520, 4520)) << "a cut counts as the first paste";
}

TEST_F(ObjectClipboardTest, GroupDataWinsOverTheBitmapOfferedBesideIt)
{
    CBBMPSlab* picture = Picture(4000);
    ASSERT_TRUE(picture);
    const CRect rect = picture->GetRect();
    Select({picture->GetId()});
    ASSERT_FALSE(picture->GetClipboardDIB().empty());
    ASSERT_TRUE(Enabled(ID_COPY));
    Command(ID_COPY);
    const UINT group = RegisterClipboardFormat("CF_TAMLNBK1CGROUP");
    // Both are copied into strings now, because emptying the clipboard below discards what the
    // program offered.
    const std::string objects = Offered(group), dib = picture->GetClipboardDIB();
    ASSERT_FALSE(objects.empty());
    EXPECT_FALSE(DesktopClipboardBytes("image/png").empty()) << "the one picture goes out for other programs too";
    // Both at once, as a program holding them offers them.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The bitmap is put on first, so a paste that simply took the first format it knows would
    // choose the wrong one.
    for (const auto& [format, bytes] : {std::pair<UINT, std::string>{CF_DIB, dib}, {group, objects}}) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        SetClipboardData(format, block);
    }
    CloseClipboard();
    const std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    const std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 1u);
    auto* copy = dynamic_cast<CBBMPSlab*>(Object(pasted[0]));
    ASSERT_TRUE(copy);
    CRect expected = rect;
    // The usual offset of a first paste onto the copied page.
    expected.OffsetRect(200, 200);
    EXPECT_EQ(copy->GetRect(), expected) << "the object, not the bitmap at the view's centre";
    EXPECT_EQ(copy->GetClipboardDIB(), picture->GetClipboardDIB()) << "with its picture";
}

TEST_F(ObjectClipboardTest, DamagedOrForeignGroupDataPastesNothing)
{
    const DWORD a = Rect();
    Select({a});
    Command(ID_COPY);
    COleDataObject data;
    data.AttachClipboard();
    HGLOBAL block = data.GetGlobalData(CLIPFORMAT(RegisterClipboardFormat("CF_TAMLNBK1CGROUP")));
    ASSERT_TRUE(block);
    const std::string good(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalFree(block);

    std::string page;  // whole group data of a stored class that is no layout object
    {
        CBPage stored;
        CBObList list;
        // The list holds the address of a local page, so its elements must not be deleted, unlike
        // those that ReadGroupData creates.
        list.AddTail(&stored);
        HGLOBAL pageBlock = WriteGroupData(list);
        ASSERT_TRUE(pageBlock);
        page.assign(static_cast<const char*>(GlobalLock(pageBlock)), GlobalSize(pageBlock));
        GlobalFree(pageBlock);
    }
    std::string hugeCount = good;
    // In a little-endian DWORD at the start, byte 3 is the highest, so a small number turns into
    // one above two billion while the rest of the data stays intact.
    hugeCount[3] = char(0x7F);
    const std::vector<std::string> damaged = {
        good.substr(0, good.size() / 2), good.substr(0, 4), page, hugeCount, std::string(64, '\xFF')};
    // Objects read into this list belong to the caller, who deletes them. After the good read it
    // is emptied, so anything left in it later must come from a failed read.
    CBObList read;
    ASSERT_TRUE(ReadGroupData(good.data(), good.size(), read));
    while (!read.IsEmpty()) delete read.RemoveHead();
    // Tries every shorter length, from no bytes at all to one byte missing, so that a cut falls
    // inside each stored field.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(ReadGroupData(good.data(), cut, read)) << "cut off after " << cut << " bytes";
    EXPECT_TRUE(read.IsEmpty()) << "nothing half read is handed out";
    // Pastes the good data that is still on the clipboard, so there is a real last step that the
    // damaged pastes could wrongly replace.
    Command(ID_PASTE);
    const std::vector<std::string> records = Records();
    for (const std::string& bytes : damaged) {
        OfferGroupBytes(bytes);
        const std::set<DWORD> before = Ids(1);
        Command(ID_PASTE);
        EXPECT_EQ(Ids(1), before);
        EXPECT_EQ(Records(), records) << "the last step stays the one to undo";
    }
}

TEST_F(ObjectClipboardTest, OneArtObjectGoesOutAsItsGraphicBlockAndAMetafilePictureAndPastesBack)
{
    CBVYMSlab* art = Art(4000);
    ASSERT_TRUE(art);
    // Taken before Cut removes the object from the page; the picture's extents are checked against
    // it below.
    const CRect inner = art->GetInnerRect();
    Select({art->GetId()});
    Command(ID_CUT);
    const UINT square = RegisterClipboardFormat("Kvd3 Square Graphic Format");
    const std::string block = Offered(square);
    ASSERT_GT(block.size(), 52u);
    // The block opens with 52 bytes that are zero except for a 1 at byte 46 and the length at
    // bytes 36 to 39; the graphic's data follows.
    for (std::size_t i = 0; i < 52; ++i) {
        if (i < 36 || i > 39) {
            EXPECT_EQ(block[i], i == 46 ? char(1) : '\0') << "entry byte " << i;
        }
    }
    DWORD size = 0;
    std::memcpy(&size, block.data() + 36, 4);
    EXPECT_EQ(size, block.size() - 52) << "the data's length";
    HMETAFILE metafile = nullptr;
    LONG extentX = 0, extentY = 0;
    ASSERT_TRUE(LoadMetafileBytes(Offered(CF_METAFILEPICT), &metafile, &extentX, &extentY));
    DeleteMetaFile(metafile);
    // An inch is 1440 twips or 2540 hundredths of a millimetre, so 1440 twips come out as 2540.
    EXPECT_EQ(extentX, inner.Width() * 2540 / 1440) << "hundredths of a millimetre";
    EXPECT_EQ(extentY, inner.Height() * 2540 / 1440);

    // Another program's graphic block alone: an art object of its kind, selected.
    OfferBytes(RegisterClipboardFormat("Kvd3 Row Graphic Format"), block);
    ASSERT_TRUE(Enabled(ID_PASTE));
    const std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    const std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 1u);
    auto* back = dynamic_cast<CBVYMSlab*>(Object(pasted[0]));
    ASSERT_TRUE(back);
    // The bytes came from a square object but were offered under the Row name, so the kind follows
    // from the clipboard format and not from the block.
    EXPECT_EQ(back->GetKind(), DWORD(kindArtWide));
    EXPECT_EQ(back->GetClipboardData(kArtClipboardGraphic), block);
    EXPECT_EQ(fView->selectionTool.Selected(), pasted);
    // A single pasted graphic needs no group mark; its one record is the whole step.
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPasteObjectAction"});
    fDoc->OnEditUndo();
    EXPECT_EQ(Ids(1), before);
    EXPECT_TRUE(fView->selectionTool.Selected().empty());
    fDoc->OnEditUndo();
    EXPECT_EQ(NewOn(1, before), pasted);

    // A block whose graphic does not load pastes nothing and records nothing.
    std::string damaged = block;
    // Keeps the opening 52 bytes valid and spoils just the graphic. The other two cases are a
    // block one byte short of that opening and one with 8 bytes of data where the length promises
    // more.
    std::fill(damaged.begin() + 52, damaged.end(), '\xFF');
    for (const std::string& bytes : {damaged, block.substr(0, 51), block.substr(0, 60)}) {
        OfferBytes(square, bytes);
        const std::set<DWORD> now = Ids(1);
        // Calls the list directly rather than through the command, to see the false that reports
        // the failure.
        EXPECT_FALSE(fView->selectionTool.list.Paste(Page1().GetId(), CPoint(4000, 4000)));
        EXPECT_EQ(Ids(1), now);
        EXPECT_EQ(Records(), std::vector<std::string>{"CBPasteObjectAction"}) << "the last paste stays the step";
    }
}

TEST_F(ObjectClipboardTest, AKvd5GraphicAloneLeavesPasteGreyed)
{
    for (const char* name : {"Kvd5 Square Graphic Format", "Kvd5 Column Graphic Format", "Kvd5 Row Graphic Format"}) {
        OfferBytes(RegisterClipboardFormat(name), std::string(200, 'g'));
        EXPECT_FALSE(Enabled(ID_PASTE)) << name;
    }
    // The same meaningless bytes under a Kvd3 name enable Paste, so the menu goes by the format's
    // name and does not look at the data.
    OfferBytes(RegisterClipboardFormat("Kvd3 Column Graphic Format"), std::string(200, 'g'));
    EXPECT_TRUE(Enabled(ID_PASTE));
}

TEST_F(ObjectClipboardTest, AMetafilePictureWithNegativeExtentsAndADibPasteAsPicturesAtTheViewsCentre)
{
    HDC recording = CreateMetaFile(nullptr);
    ASSERT_TRUE(recording);
    Rectangle(recording, 0, 0, 100, 50);
    HMETAFILE drawn = CloseMetaFile(recording);
    std::string wmf = PlaceableMetafileBytes(drawn, 2000, 1000);
    DeleteMetaFile(drawn);
    // the bounding box turned over: left 2000 to right 0, top 1000 to bottom 0
    auto put16 = [&](std::size_t at, int value) {
        // Writes the low byte first, as metafile headers store their numbers.
        wmf[at] = char(value & 0xFF);
        wmf[at + 1] = char((value >> 8) & 0xFF);
    };
    // Offsets 6, 8, 10 and 12 of a placeable metafile hold left, top, right and bottom, so the
    // width becomes 0 - 2000 = -2000 and the height -1000.
    put16(6, 2000), put16(8, 1000), put16(10, 0), put16(12, 0);
    WORD checksum = 0;
    // The header's checksum is the XOR of its first ten 16-bit words and is stored right behind
    // them at byte 20. It is worked out again because the box has changed; otherwise the test
    // would offer a corrupt header rather than negative extents.
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= WORD(std::uint8_t(wmf[i]) | std::uint8_t(wmf[i + 1]) << 8);
    put16(20, checksum);
    OfferBytes(CF_METAFILEPICT, wmf);
    std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 1u);
    auto* metafile = dynamic_cast<CBWMFSlab*>(Object(pasted[0]));
    ASSERT_TRUE(metafile);
    // The size survives as a positive number: -2000 is taken as 2000.
    EXPECT_EQ(metafile->GetExtentX(), 2000);
    EXPECT_EQ(metafile->GetExtentY(), 1000);
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPasteObjectAction"});

    CBBMPSlab* source = Picture(3000);
    ASSERT_TRUE(source);
    const std::string dib = source->GetClipboardDIB();
    OfferBytes(CF_DIB, dib);
    before = Ids(1);
    Command(ID_PASTE);
    pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 1u);
    auto* bitmap = dynamic_cast<CBBMPSlab*>(Object(pasted[0]));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetClipboardDIB(), dib);
    CPoint centre;
    fView->GetViewCenterOnPage(centre);
    EXPECT_EQ(bitmap->GetRect().CenterPoint().x, centre.x);

    // 20 bytes are less than the 40 of a BITMAPINFOHEADER, so not even the picture's size is
    // complete.
    OfferBytes(CF_DIB, dib.substr(0, 20));
    before = Ids(1);
    Command(ID_PASTE);
    EXPECT_EQ(Ids(1), before) << "a DIB the imaging library refuses pastes nothing";
}

TEST_F(ObjectClipboardTest, AMetafileObjectGoesOutAsAnEmfTooAndAnotherProgramsEmfPastesAsAPicture)
{
    HDC recording = CreateMetaFile(nullptr);
    ASSERT_TRUE(recording);
    // With this mode the drawing is laid out in a window of 2000 x 1000 units and can be stretched
    // to any target size.
    SetMapMode(recording, MM_ANISOTROPIC);
    SetWindowExtEx(recording, 2000, 1000, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    HGDIOBJ old = SelectObject(recording, blue);
    Rectangle(recording, 100, 100, 1900, 900);
    SelectObject(recording, old);
    DeleteObject(blue);
    HMETAFILE drawn = CloseMetaFile(recording);
    CBWMFSlab* source = Layout().CreateWMFSlab("", drawn, 2000, 1000, 1, 4000, 9000);
    // The test deletes its handle before the slab is used, so the slab must have its own copy of
    // the drawing.
    DeleteMetaFile(drawn);
    ASSERT_TRUE(source);
    Select({source->GetId()});
    Command(ID_COPY);
    const std::string emf = Offered(CF_ENHMETAFILE);
    // 88 bytes is the basic EMF header, so more than that means that records follow.
    ASSERT_GT(emf.size(), 88u);
    // The signature stands at byte 40 of an EMF header, after the type, the size and two
    // rectangles of 16 bytes each.
    EXPECT_EQ(emf.substr(40, 4), " EMF") << "an EMF's signature";
    EXPECT_EQ(DesktopClipboardBytes("image/emf"), emf) << "for other programs";
    EXPECT_FALSE(Offered(CF_METAFILEPICT).empty()) << "beside its placeable file";
    LONG frameRight = 0;
    // Byte 32 is the right edge of the frame, in hundredths of a millimetre. The edge is
    // inclusive, hence the one added, and the tolerance of 1 allows for rounding.
    std::memcpy(&frameRight, emf.data() + 32, 4);
    EXPECT_NEAR(frameRight + 1, source->GetInnerRect().Width() * 2540 / 1440, 1) << "framed at the slab's size";

    // The EMF alone, as another program offers it.
    OfferBytes(CF_ENHMETAFILE, emf);
    EXPECT_TRUE(CBSelectionList::CanPaste());
    std::set<DWORD> before = Ids(1);
    Command(ID_PASTE);
    std::vector<DWORD> pasted = NewOn(1, before);
    ASSERT_EQ(pasted.size(), 1u);
    auto* metafile = dynamic_cast<CBWMFSlab*>(Object(pasted[0]));
    ASSERT_TRUE(metafile);
    // The drawing was 2000 x 1000, so twice as wide as high, and the trip through the EMF must
    // keep that ratio.
    EXPECT_EQ(metafile->GetExtentX(), 2 * metafile->GetExtentY()) << "the picture's proportions";
    CPoint centre;
    fView->GetViewCenterOnPage(centre);
    EXPECT_EQ(metafile->GetRect().CenterPoint().x, centre.x) << "at the view's centre";
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPasteObjectAction"});

    OfferBytes(CF_ENHMETAFILE, "not an enhanced metafile at all, nor anything like one: a block of text");
    before = Ids(1);
    // Taken after the good paste, so the refused one is seen to leave that step as the last.
    const std::vector<std::string> records = Records();
    Command(ID_PASTE);
    EXPECT_EQ(Ids(1), before) << "what is no EMF pastes nothing";
    EXPECT_EQ(Records(), records);
}

TEST_F(ObjectClipboardTest, EditPasteIsTheProgramsPasteAndTheObjectServerCommandsStayGreyed)
{
    // Without object servers nothing can be linked, converted or sent a verb.
    constexpr UINT ID_PASTE_LINK = 57638, ID_EDIT_LINKS = 57857, ID_CONVERT = 57858, ID_FIRST_VERB = 57872;
    const DWORD a = Rect();
    Select({a});
    // Puts pasteable data on the clipboard, so the commands below are not greyed merely because it
    // is empty.
    Command(ID_COPY);
    for (UINT id : {ID_PASTE_LINK, ID_EDIT_LINKS, ID_CONVERT, ID_FIRST_VERB}) {
        EXPECT_FALSE(Enabled(id)) << id;
        // Asks the document on its own as well, since a command can be enabled by the view or by
        // the document.
        EXPECT_FALSE(mfc_testing::UpdateMenuItem(*fDoc, id).enabled) << id;
    }
    const std::set<DWORD> before = Ids(1);
    // Sends the commands although they are greyed, because a command message can arrive without
    // the menu.
    for (UINT id : {ID_PASTE_LINK, ID_EDIT_LINKS, ID_CONVERT, ID_FIRST_VERB}) Command(id);
    EXPECT_EQ(Ids(1), before) << "none of them does anything";
    ASSERT_TRUE(Enabled(ID_PASTE));
    Command(ID_PASTE);
    EXPECT_EQ(NewOn(1, before).size(), 1u) << "Edit > Paste is the program's own";
}

}  // namespace
