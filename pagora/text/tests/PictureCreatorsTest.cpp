// The layout manager's picture creators: a bitmap slab at its natural size
// centred on the point of its page, a metafile slab 1.5 inch on its shorter
// side, an art slab at its kind's size with the graphic given or chosen (none
// on Cancel), and none without the page.

#include <gtest/gtest.h>

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

using picture_test::Gradient;

// Checks how the layout manager makes picture slabs on a page: the size comes from the picture or
// the kind of slab, and the given point becomes the centre. Each test gives the layout a page
// size, adds page 1 and compares the new slab's rectangle with one worked out in twips. A page
// number that does not exist gives null. Art slabs may also ask a graphics browser, a callback
// shared by the whole program that the test sets and clears itself.
TEST(PictureCreators, ABitmapSlabAtItsNaturalSizeCentredOnThePoint)
{
    CBLayoutManager layout;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    const DWORD page = layout.AddPage(1);
    CBBMPSlab* slab = layout.CreateBMPSlab(Gradient(640, 480), "/pictures/wide.bmp", 1, 5000, 5000);
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->GetRect(), CRect(1800, 2600, 8200, 7400));
    EXPECT_EQ(slab->GetPageId(), page);
    EXPECT_EQ(layout.FindObjectById(slab->GetId()), slab);
    EXPECT_EQ(slab->GetKind(), DWORD(kindBitmap));
    EXPECT_TRUE(slab->GetNeedsWriting());
    CBBMPSlab alone(Gradient(7, 3), "seven");
    // A slab that is on no page can be placed too. The width of 69 shows that the size is not
    // simply ten twips a pixel; half of it, rounded down, is 34, so left is 1000 - 34 = 966.
    alone.PlaceAtNaturalSize(1000, 1000);
    EXPECT_EQ(alone.GetRect().left, 966);
    EXPECT_EQ(alone.GetRect().Width(), 69) << "7 pixels give 69 twips";

    EXPECT_EQ(layout.CreateBMPSlab(Gradient(10, 10), "none", 2, 5000, 5000), nullptr) << "no page 2";
}

TEST(PictureCreators, AMetafileSlabOneAndAHalfInchOnItsShorterSide)
{
    CBLayoutManager layout;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    layout.AddPage(1);
    HMETAFILE metafile = picture_test::Made(picture_test::MetafileBits());
    // The shorter side, 1000, becomes 2160 twips, which is 1.5 inches, and the longer keeps the 3
    // to 1 shape at 6480. Half of each around 5000 gives 1760 to 8240 and 3920 to 6080.
    CBWMFSlab* slab = layout.CreateWMFSlab("", metafile, 3000, 1000, 1, 5000, 5000);
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->GetRect(), CRect(1760, 3920, 8240, 6080));
    EXPECT_EQ(slab->GetKind(), DWORD(kindMetafile));
    EXPECT_EQ(layout.CreateWMFSlab("", metafile, 3000, 1000, 3, 5000, 5000), nullptr);
    DeleteMetaFile(metafile);
}

TEST(PictureCreators, AnArtSlabAtItsKindsSizeWithTheGraphicGivenOrChosen)
{
    CBLayoutManager layout;
    layout.m_pageWidth = 12240, layout.m_pageHeight = 15840;
    const DWORD page = layout.AddPage(1);
    CBVYMSlab* row = layout.CreateVYMSlab(1, 6000, 5000, kindArtWide, new CBArtGraphic);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRect(), CRect(6000 - 4320, 5000 - 720, 6000 + 4320, 5000 + 720));
    EXPECT_EQ(row->GetKind(), DWORD(kindArtWide));
    EXPECT_EQ(row->GetPageId(), page);

    // without a graphic the browser is asked; Cancel makes none
    int asked = -1;
    // The callback refers to the local variable asked, so it must be replaced before this test
    // returns, as happens below.
    SetGraphicsBrowser([&](int type, const CString&, const CString&, CBGraphicChoice&) {
        asked = type;
        return FALSE;
    });
    EXPECT_EQ(layout.CreateVYMSlab(1, 5000, 5000, kindArtTall, nullptr), nullptr);
    EXPECT_EQ(asked, 2) << "the column type preselected";
    SetGraphicsBrowser([](int, const CString&, const CString&, CBGraphicChoice& choice) {
        choice = {new CBArtGraphic, "/art/COLUMNS.VYM", "Pillar", 2};
        return TRUE;
    });
    CBVYMSlab* column = layout.CreateVYMSlab(1, 5000, 5000, kindArtTall, nullptr);
    ASSERT_NE(column, nullptr);
    // 1440 wide and 8640 high around 5000, the wide kind's size turned on its side.
    EXPECT_EQ(column->GetRect(), CRect(4280, 680, 5720, 9320));
    EXPECT_EQ(column->GetGraphicName(), CString("Pillar"));
    // Clears the callback for the tests that follow and sets up the next check, where a missing
    // browser counts as Cancel.
    SetGraphicsBrowser(nullptr);
    EXPECT_EQ(layout.CreateVYMSlab(1, 5000, 5000, kindArtSquare, nullptr), nullptr) << "no browser: cancelled";
    // The graphic is given here, so the browser plays no part and the missing page alone accounts
    // for the null.
    EXPECT_EQ(layout.CreateVYMSlab(2, 5000, 5000, kindArtSquare, new CBArtGraphic), nullptr) << "no page 2";
}
