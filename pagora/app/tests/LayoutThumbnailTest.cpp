// Layout thumbnails: the picture's size for landscape, portrait and square
// pages, the page's shadow and outline drawn, a file rendered through the
// path constructor without touching the active document, and the saved
// PREVIEW being that picture.

#include "pagora/app/tests/DocumentFixture.h"

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/LayoutThumbnail.h"
#include "pagora/layout/ActiveDocument.h"
#include "platform/testing/ScratchDir.h"

namespace {

// Tests the page pictures in two ways: the size calculation as plain arithmetic over a table, then
// a real render of a saved wide page. The render test saves one document, makes a second one
// active, renders the first from its file and finally loads the preview stored in that file, so
// that both bitmaps can be compared at the same pixels. The active document and the current path
// are program-wide state, which is why they are set up before the render and checked after it.
class LayoutThumbnail : public app_testing::DocumentTest {
protected:
    static COLORREF PixelOf(HBITMAP bitmap, int x, int y)
    {
        // GetPixel needs a device context, so the bitmap is selected into a memory one. It is
        // taken out again before the context goes, because a bitmap can sit in one context at a
        // time and the next call selects it anew.
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const COLORREF c = ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return c;
    }
    static SIZE SizeOf(HBITMAP bitmap)
    {
        BITMAP info{};
        ::GetObject(bitmap, sizeof info, &info);
        return {info.bmWidth, info.bmHeight};
    }
};

TEST_F(LayoutThumbnail, ThePictureFitsTheBoxWithOneMorePixelOnTheShorterSide)
{
    // A landscape page takes the box's width: 172 * 12240 / 15840 is 132, and one more gives 133.
    // The box's height plays no part there, so 200 x 100 yields 200 x 155. A square page goes the
    // portrait way, keeping the height and getting 172 + 1 as its width.
    struct Case {
        LONG width, height;
        int boxWidth, boxHeight;
        SIZE size;
    } cases[] = {{15840, 12240, 172, 172, {172, 133}},
                 {12240, 15840, 172, 172, {133, 172}},
                 {12240, 12240, 172, 172, {173, 172}},
                 {15840, 12240, 200, 100, {200, 155}},
                 {12240, 15840, 200, 100, {78, 100}}};
    for (const Case& c : cases) {
        const SIZE s = CBLayoutThumbnail::FitSize(c.width, c.height, c.boxWidth, c.boxHeight);
        EXPECT_EQ(s.cx, c.size.cx) << c.width << " x " << c.height;
        EXPECT_EQ(s.cy, c.size.cy) << c.width << " x " << c.height;
    }
}

TEST_F(LayoutThumbnail, AFileIsRenderedWithItsShadowAndOutlineAndTheActiveDocumentStays)
{
    ScratchDir dir;
    const std::string path = dir.File("wide.nbk");
    {
        CBPubDoc doc;
        Build(doc, 1, 2);
        doc.m_layout.FindPageByNumberPtr(1)->SetPageSize(15840, 12240);
        doc.m_description = "A wide page";
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    CBPubDoc open;
    Build(open, 3, 4);
    SetActiveDocument(&open);
    SetCurrentDocumentPath("/home/ana/Spring.nbk");
    const int pages = open.m_layout.GetPageCount();
    // Declared outside the block because the bitmap outlives the thumbnail object; the test
    // compares it later and deletes it itself.
    HBITMAP picture = nullptr;
    {
        CBLayoutThumbnail thumbnail;
        picture = thumbnail.RenderFile(path.c_str(), 172, 172);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(thumbnail.ownsDocument);
        EXPECT_EQ(thumbnail.description.str(), "A wide page");
        EXPECT_EQ(SizeOf(picture).cx, 172);
        EXPECT_EQ(SizeOf(picture).cy, 133);
        const CRect frame = thumbnail.pageFrame.deviceRect;
        EXPECT_LT(frame.right, 172) << "room for the shadow";
        // 180 twips are 180 * 172 / 15840 = 1.95 pixels, which leaves 170 across, and (12240 -
        // 180) * 172 / 15840 rounds to 131 down.
        EXPECT_EQ(frame, CRect(0, 0, 170, 131)) << "the page less 180 twips right and below";
        EXPECT_EQ(PixelOf(picture, 0, 40), RGB(0, 0, 0)) << "the outline";
        EXPECT_EQ(PixelOf(picture, 170, 60), RGB(0, 0, 0)) << "the outline on the right";
        EXPECT_EQ(PixelOf(picture, 171, 60), RGB(0x80, 0x80, 0x80)) << "the shadow on the right";
        EXPECT_EQ(PixelOf(picture, 80, 132), RGB(0x80, 0x80, 0x80)) << "the shadow below";
        EXPECT_EQ(PixelOf(picture, 171, 1), RGB(255, 255, 255)) << "above the shadow's start";
    }
    EXPECT_EQ(GetActiveDocument(), &open) << "rendering a file leaves the active document";
    EXPECT_EQ(GetCurrentDocumentPath(), "/home/ana/Spring.nbk") << "and the program's current document";
    EXPECT_EQ(open.m_layout.GetPageCount(), pages);
    // The document is a local, so the global pointer to it is cleared before it is destroyed.
    SetActiveDocument(nullptr);

    // The PREVIEW the file keeps is the same picture.
    CBLayoutThumbnail stored;
    HBITMAP kept = stored.LoadStoredPreview(path.c_str());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(SizeOf(kept).cx, 172);
    EXPECT_EQ(SizeOf(kept).cy, 133);
    EXPECT_EQ(stored.description.str(), "A wide page");
    // One point each on the outline, the right shadow, the lower shadow and the inside of the
    // page.
    for (const CPoint p : {CPoint(0, 40), CPoint(171, 60), CPoint(80, 132), CPoint(86, 60)})
        EXPECT_EQ(PixelOf(kept, p.x, p.y), PixelOf(picture, p.x, p.y)) << p.x << "," << p.y;
    ::DeleteObject(kept);
    ::DeleteObject(picture);
}

}  // namespace
