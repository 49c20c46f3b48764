// The view's answers to data dragged over it from another program: which
// data it takes (never a Kvd5 graphic alone), the effect by the keys held,
// and the dragged object's size and grab offset from its descriptor.

#include "pagora/app/tests/ViewFixture.h"

#include "platform/gdi/GdiDC.h"
#include "platform/win/WinClipboard.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using app_testing::ViewTest;

// Enter replaces the clipboard's contents and starts a drag with them; Over describes whatever
// Enter left there, so a test must call Enter first. The results are read from the effect returned
// and from the drag state the view keeps.
class ViewDropTargetTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Show(800, 600, 5);
    }
    // The dragged data: blocks by format, as another program offers them
    // (read here through the clipboard, which describes data alike).
    using Offer = std::vector<std::pair<UINT, std::string>>;
    static void Put(const Offer& offer)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Drops the blocks of the previous offer, whose formats would otherwise still be there to
        // choose from.
        EmptyClipboard();
        for (const auto& [format, bytes] : offer) {
            // The extra byte holds the terminating zero that CF_TEXT needs, copied along from
            // c_str(); the other formats are simply a byte longer.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
            std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
            // The clipboard owns the block from here on, so it is not freed.
            SetClipboardData(format, block);
        }
        CloseClipboard();
    }
    // Registering the same name again gives the same number, so test and view agree on a format by
    // its name alone.
    static UINT Named(const char* name) { return RegisterClipboardFormat(name); }
    DROPEFFECT Enter(const Offer& offer, DWORD keys = 0)
    {
        Put(offer);
        COleDataObject data;
        data.AttachClipboard();
        return fView->OnDragEnter(&data, keys, CPoint(200, 150));
    }
    DROPEFFECT Over(DWORD keys, CPoint at)
    {
        COleDataObject data;
        data.AttachClipboard();
        return fView->OnDragOver(&data, keys, at);
    }
};

TEST_F(ViewDropTargetTest, PlainTextMovesCopiesWithCtrlAndIsRefusedWithCtrlAndShift)
{
    EXPECT_EQ(Enter({{CF_TEXT, "from another program"}}), DROPEFFECT_MOVE);
    EXPECT_TRUE(fView->dragAccepted);
    EXPECT_EQ(fView->dragFormat, CLIPFORMAT(CF_TEXT));
    EXPECT_EQ(fView->dragSize, CSize(0, 0)) << "no descriptor: no size";
    EXPECT_EQ(fView->dragOffset, CSize(0, 0));
    // No keys mean move, Ctrl means copy, and Ctrl with Shift is refused. The point changes with
    // each of these calls, so the kept effect follows.
    EXPECT_EQ(Over(MK_CONTROL, CPoint(210, 150)), DROPEFFECT_COPY);
    EXPECT_EQ(fView->dropEffect, DROPEFFECT_COPY);
    EXPECT_EQ(Over(MK_CONTROL | MK_SHIFT, CPoint(220, 150)), DROPEFFECT_NONE);
    EXPECT_EQ(Over(MK_CONTROL, CPoint(220, 150)), DROPEFFECT_COPY) << "the same place: answered, not kept";
    // The call before it returned a copy, but at the unchanged point (220, 150), so the kept
    // effect is still the refusal from Ctrl and Shift.
    EXPECT_EQ(fView->dropEffect, DROPEFFECT_NONE);
    fView->OnDragLeave();
    EXPECT_EQ(fView->dropEffect, DROPEFFECT_NONE);
}

TEST_F(ViewDropTargetTest, TakesTheGraphicFormatsButNoKvd5GraphicAlone)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"Kvd3 Square Graphic Format", true},
                          {"Kvd3 Column Graphic Format", true},
                          {"Kvd3 Row Graphic Format", true},
                          {"Kvd5 Square Graphic Format", false},
                          {"Kvd5 Column Graphic Format", false},
                          {"Kvd5 Row Graphic Format", false}};
    for (const Case& c : cases) {
        // The 64 bytes are no readable graphic: while dragging, the view decides by the format's
        // name and does not decode the data.
        EXPECT_EQ(Enter({{Named(c.name), std::string(64, 'g')}}), c.accepted ? DROPEFFECT_MOVE : DROPEFFECT_NONE)
            << c.name;
        // Moved on to a new point, the answer must stay what it was on entering.
        EXPECT_EQ(Over(0, CPoint(300, 300)), c.accepted ? DROPEFFECT_MOVE : DROPEFFECT_NONE) << c.name;
        if (c.accepted) {
            EXPECT_EQ(fView->dragFormat, CLIPFORMAT(RegisterClipboardFormat(c.name)));
        }
    }
    EXPECT_EQ(Enter({{CF_METAFILEPICT, std::string(64, 'm')}}), DROPEFFECT_MOVE);
    EXPECT_EQ(fView->dragFormat, CLIPFORMAT(CF_METAFILEPICT));
    // The graphic is offered first, so taking the text shows that the Kvd5 format is passed over
    // and does not spoil the whole offer.
    EXPECT_EQ(Enter({{Named("Kvd5 Row Graphic Format"), "g"}, {CF_TEXT, "and text"}}), DROPEFFECT_MOVE)
        << "a Kvd5 graphic beside text: the text is taken";
    EXPECT_EQ(fView->dragFormat, CLIPFORMAT(CF_TEXT));
    EXPECT_EQ(Enter({{Named("Some Other Program's Format"), "x"}}), DROPEFFECT_NONE);
}

TEST_F(ViewDropTargetTest, TheDescriptorGivesTheSizeAndTheGrabOffsetInPixels)
{
    unsigned char descriptor[52] = {};
    // The unit is 0.01 mm, 2540 to the inch. The four values are the width and height, then the
    // grab point's x and y.
    const std::int32_t words[] = {2540, 5080, 254, 508};  // extent 1 x 2 inches, grab point 0.1 x 0.2 inches
    // The size field is a little-endian 32-bit number; 52 fits in its lowest byte and the others
    // are already zero.
    descriptor[0] = sizeof descriptor;
    // In the OLE object descriptor the extent starts at byte 24 and the grab point at byte 32.
    std::memcpy(descriptor + 24, words, sizeof words);
    const std::string whole(reinterpret_cast<const char*>(descriptor), sizeof descriptor);
    // The expected pixels come from the screen's own resolution, so the checks do not assume 96
    // dpi.
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Enter({{CF_TEXT, "x"}, {Named("Object Descriptor"), whole}}), DROPEFFECT_MOVE);
    EXPECT_EQ(fView->dragSize, CSize(dpiX, 2 * dpiY));
    // Both are cut to whole pixels: at 96 dpi 0.1 inch gives 9 and 0.2 inch 192 / 10 = 19.
    EXPECT_EQ(fView->dragOffset, CSize(dpiX / 10, 2 * dpiY / 10));

    // Thirty bytes end in the middle of the extent. The text is still accepted, and the size falls
    // back to zero instead of keeping the one from the drag before.
    EXPECT_EQ(Enter({{CF_TEXT, "x"}, {Named("Object Descriptor"), whole.substr(0, 30)}}), DROPEFFECT_MOVE)
        << "a short descriptor is none";
    EXPECT_EQ(fView->dragSize, CSize(0, 0));
}

}  // namespace
