// Pictures on controls: scaling rules, the system colours of the grey scheme,
// four-state and toggle buttons, the picture statics, and the label.

#include "DialogsTestSupport.h"
#include "ParentWindowSupport.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/Label.h"
#include "pagora/dialogs/PictureControls.h"

#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// Registers small pictures of known colours under resource names, puts controls on a real
// offscreen parent, and checks the bitmaps loaded, the names asked for and the pixels shown.
// Painting happens only when messages are pumped, so a test changes a control, pumps, and then
// reads its pixels. The list of names asked for outlasts a test and is therefore emptied before
// the parent is set up. Several tests also count or delete GDI objects, because who owns a bitmap
// differs between the loader and the controls.
class PictureTest : public ParentWindowTest {
protected:
    PictureTest() : ParentWindowTest(400, 300) {}
    void SetUp() override
    {
        AskedFor().clear();
        ParentWindowTest::SetUp();
    }
};

TEST_F(PictureTest, APictureIsResampledOnlyWhenNeitherWantedSideMatchesItsOwn)
{
    // 30 x 20 compares as 32 x 20 (the width rounded up to a multiple of 4).
    RegisterPicture("P30", 30, 20, kRed);
    struct Case {
        int width, height;
        SIZE result;
    };
    // 30 x 24 is resampled because 30 differs from the rounded 32 and 24 from 20. 64 x 20 matches
    // in height and 32 x 40 in the rounded width, so both keep the picture's own size. A zero on
    // either side also means its own size, whatever the other side asks.
    const Case cases[] = {
        {30, 24, {30, 24}},
        {64, 20, {30, 20}},
        {32, 40, {30, 20}},
        {0, 50, {30, 20}},
        {10, 0, {30, 20}},
        {8, 5, {8, 5}},
    };
    for (const Case& k : cases) {
        HBITMAP b = LoadScaledBitmap("P30", k.width, k.height, 0);
        ASSERT_NE(b, nullptr);
        const SIZE s = BitmapSize(b);
        EXPECT_EQ(s.cx, k.result.cx) << k.width << "x" << k.height;
        EXPECT_EQ(s.cy, k.result.cy) << k.width << "x" << k.height;
        EXPECT_EQ(BitmapPixel(b, 1, 1), RGB(255, 0, 0));
        // The loader hands its bitmap over to the caller, who has to delete it.
        DeleteObject(b);
    }
    EXPECT_EQ(LoadScaledBitmap("NOSUCH", 10, 10, 0), nullptr);
    EXPECT_EQ(LoadScaledBitmap("", 10, 10, 0), nullptr);
    // A resource whose header promises more rows than it holds.
    RegisterResourceData("SHORT", RT_BITMAP, [] {
        auto bytes = SchemePicture(8, 8, [](int, int) { return 1; });
        bytes.resize(bytes.size() - 5);
        return bytes;
    });
    EXPECT_EQ(LoadScaledBitmap("SHORT", 10, 10, 0), nullptr);
}

TEST_F(PictureTest, TheGreySchemeFollowsTheSystemColoursOnlyWhenAskedTo)
{
    const INT which[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_ACTIVECAPTION};
    const COLORREF scheme[] = {
        RGB(212, 208, 200), RGB(10, 20, 30), RGB(100, 90, 80), RGB(250, 240, 230), RGB(0, 84, 227)};
    // System colours are shared beyond this test, so the old ones are saved here and put back at
    // the end.
    COLORREF before[5];
    for (int i = 0; i < 5; ++i) before[i] = GetSysColor(which[i]);
    ASSERT_TRUE(SetSysColors(5, which, scheme));
    struct Case {
        int index;
        COLORREF mapped;
    };
    // Five entries of the scheme have a system colour to stand in for them; red has none and stays
    // as it is even when mapping is asked for.
    const Case cases[] = {{kLightGrey, RGB(212, 208, 200)},
                          {kBlack, RGB(10, 20, 30)},
                          {kDarkGrey, RGB(100, 90, 80)},
                          {kWhite, RGB(250, 240, 230)},
                          {kDarkBlue, RGB(0, 84, 227)},
                          {kRed, RGB(255, 0, 0)}};
    for (const Case& k : cases) {
        RegisterPicture("ONE", 4, 4, k.index);
        // The last argument switches the mapping: 1 takes the system colours, 0 keeps those of the
        // picture. The zero sizes keep the picture at its own 4 x 4.
        HBITMAP mapped = LoadScaledBitmap("ONE", 0, 0, 1);
        HBITMAP plain = LoadScaledBitmap("ONE", 0, 0, 0);
        EXPECT_EQ(BitmapPixel(mapped, 2, 2), k.mapped) << k.index;
        EXPECT_EQ(BitmapPixel(plain, 2, 2), SchemeColours()[std::size_t(k.index)]) << k.index;
        DeleteObject(mapped);
        DeleteObject(plain);
    }
    SetSysColors(5, which, before);
}

TEST_F(PictureTest, AutoLoadLooksForTheFourStatesOfTheButtonsText)
{
    // The button's text is the stem of the resource names, and one letter is added for each state:
    // up, down, focused and disabled.
    for (const char* suffix : {"U", "D", "F", "X"}) RegisterPicture(std::string("TAB") + suffix, 30, 20, kGreen);
    Child("button", "TAB", BS_OWNERDRAW, 101, 10, 10, 30, 20);
    CBBitmapButton button;
    ASSERT_TRUE(button.AutoLoad(101, &parent));
    EXPECT_EQ(AskedFor(), (std::vector<std::string>{"TABU", "TABD", "TABF", "TABX"}));
    for (CBitmap* b : {&button.m_bitmap, &button.m_bitmapSel, &button.m_bitmapFocus, &button.m_bitmapDisabled})
        EXPECT_NE(b->m_hObject, nullptr);

    Child("button", "NONE", BS_OWNERDRAW, 102, 50, 10, 30, 20);
    CBBitmapButton missing;
    // The control exists, but no picture is registered under its text, so loading fails.
    EXPECT_FALSE(missing.AutoLoad(102, &parent));
    EXPECT_FALSE(missing.AutoLoad(999, &parent));  // no such item
}

TEST_F(PictureTest, WithOnlyTheUpPictureAllStatesShowItAndItIsDeletedOnce)
{
    RegisterPicture("ARROWU", 30, 20, kBlue);
    wintest::PumpMessages();  // the window's background brush is made once, at its first painting
    // The baseline is taken after the first painting, so the brush made there is not counted
    // against the button.
    const int objects = LiveGdiObjectCount();
    {
        HWND item = Child("button", "ARROW", BS_OWNERDRAW, 101, 10, 10, 30, 20);
        CBBitmapButton button(0);
        ASSERT_TRUE(button.AutoLoad(101, &parent));
        // The other states hold no copy of the up picture; their members stay empty and painting
        // falls back to the up one. A shared handle stored in each would be deleted more than
        // once.
        EXPECT_EQ(button.m_bitmapSel.m_hObject, nullptr);
        EXPECT_EQ(LiveGdiObjectCount(), objects + 1);  // one bitmap for the four states
        EXPECT_EQ(ShownPixel(item, 15, 10), RGB(0, 0, 255));
        button.EnableWindow(FALSE);
        button.Invalidate();
        wintest::PumpMessages();
        EXPECT_EQ(ShownPixel(item, 15, 10), RGB(0, 0, 255));  // the disabled state shows it too
        ASSERT_TRUE(button.LoadBitmaps("ARROWU"));            // replaced: the old one goes once
        EXPECT_EQ(LiveGdiObjectCount(), objects + 1);
    }
    // The button has left its block by now, and its destructor has given back the one bitmap.
    EXPECT_EQ(LiveGdiObjectCount(), objects);
}

TEST_F(PictureTest, ASelectorShowsThePictureOfItsChoiceAndPicksByGridCell)
{
    // The colour is the id modulo 8, so the pixel shown later tells which picture was loaded.
    for (int id = 300; id <= 308; ++id) RegisterPicture(id, 80, 40, id % 8);
    HWND item = Child("static", "", SS_BLACKFRAME, 1216, 10, 60, 80, 40);
    CBPictureSelector selector;
    ASSERT_TRUE(selector.SubclassWindow(item));
    selector.baseId = 300;
    selector.rows = 2;
    selector.columns = 4;
    struct Case {
        int choice;
        const char* shown;
    };
    // The picture's id is the base plus the choice plus one: no choice (-1) shows 300 itself and
    // choice 2 shows 303. "#300" is the text form of a numeric resource id.
    for (Case k : {Case{-1, "#300"}, Case{2, "#303"}}) {
        AskedFor().clear();
        selector.SetSelection(k.choice);
        EXPECT_EQ(selector.selection, k.choice);
        EXPECT_EQ(AskedFor(), std::vector<std::string>{k.shown});
    }
    // Each cell is 80 / 4 = 20 wide and 40 / 2 = 20 high, so (30, 25) falls in column 1 of row 1,
    // and the choice is 1 x 4 + 1 = 5, shown by picture 306.
    selector.SelectAtPoint(CPoint(30, 25));  // row 1, column 1 of 2 x 4
    EXPECT_EQ(selector.selection, 5);
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(item, 40, 20), SchemeColours()[306 % 8]);
    selector.baseId = 0;
    selector.SetSelection(7);  // stored, nothing loaded without a base
    EXPECT_EQ(selector.selection, 7);
}

TEST_F(PictureTest, APictureFailingToLoadKeepsTheOldOne)
{
    RegisterPicture("GOOD", 40, 30, kRed);
    HWND item = Child("static", "", SS_BLACKFRAME, 1216, 10, 10, 40, 30);
    CBPicture picture;
    ASSERT_TRUE(picture.SubclassWindow(item));
    ASSERT_TRUE(picture.SetImage("GOOD"));
    // The handle is kept for comparison: a failed load must neither replace nor delete the bitmap
    // that the control still paints.
    HBITMAP kept = picture.bitmap;
    EXPECT_FALSE(picture.SetImage("MISSING"));
    EXPECT_EQ(picture.bitmap, kept);
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(item, 20, 15), RGB(255, 0, 0));
}

TEST_F(PictureTest, StretchedAndCentredPicturesFillAndCentre)
{
    // Each of the four pixels has its own colour. Stretched to 20 x 20, each covers 10 x 10, so
    // the samples at 2 and 17 fall into different quarters.
    RegisterPicture(
        "QUAD", 2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kBlack); });
    HWND stretchItem = Child("static", "", SS_BITMAP, 1, 10, 10, 20, 20);
    CBStretchPicture stretch;
    ASSERT_TRUE(stretch.SubclassWindow(stretchItem));
    EXPECT_FALSE(stretch.LoadImage("MISSING"));
    ASSERT_TRUE(stretch.LoadImage("QUAD"));
    ASSERT_TRUE(stretch.LoadImage("QUAD"));  // the previous image is deleted
    HWND centredItem = Child("static", "", SS_BITMAP, 2, 40, 10, 20, 20);
    CBCenteredPicture centred;
    ASSERT_TRUE(centred.SubclassWindow(centredItem));
    centred.SetBitmap(LoadBitmap(GetModuleHandle(nullptr), "QUAD"));
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(stretchItem, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(ShownPixel(stretchItem, 17, 2), RGB(0, 255, 0));
    EXPECT_EQ(ShownPixel(stretchItem, 2, 17), RGB(0, 0, 255));
    EXPECT_EQ(ShownPixel(stretchItem, 17, 17), RGB(0, 0, 0));
    // The margin is (20 - 2) / 2 = 9 on each side, so (9, 9) is the picture's upper left pixel and
    // (10, 10) its lower right.
    EXPECT_EQ(ShownPixel(centredItem, 9, 9), RGB(255, 0, 0));  // 2 x 2 at (9, 9)
    EXPECT_EQ(ShownPixel(centredItem, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(ShownPixel(centredItem, 2, 2), GetSysColor(COLOR_WINDOW));
    // SetBitmap returns the bitmap it replaces, so passing null takes back the one loaded above
    // for the test to delete.
    DeleteObject(centred.SetBitmap(nullptr));
}

TEST_F(PictureTest, ALabelPaintsOnlyItsCentredTextOnWhatIsBehindIt)
{
    // The parent shows dark grey behind the label (after its own first painting).
    wintest::PumpMessages();
    {
        // The grey is drawn straight onto the parent and no paint handler would draw it again, so
        // it has to follow the pumping above. The block releases the device context before the
        // label is made.
        CClientDC dc(&parent);
        dc.FillSolidRect(0, 0, 400, 300, RGB(128, 128, 128));
    }
    HWND item = Child("static", "", SS_LEFT, 3, 10, 100, 200, 40);
    CBLabel label;
    ASSERT_TRUE(label.SubclassWindow(item));
    label.text = "Centred words that run on past the label's right edge";
    label.color = RGB(255, 255, 0);
    label.Invalidate();
    wintest::PumpMessages();
    int yellow = 0, grey = 0, other = 0, below = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF c = ShownPixel(item, x, y);
            if (c == RGB(128, 128, 128))
                ++grey;
            else if (GetBValue(c) < 100 && GetRValue(c) > 150)
                ++yellow, below += y >= 20;
            else
                ++other;
        }
    EXPECT_GT(yellow, 50);  // the text
    EXPECT_GT(grey, 5000);  // what is behind shows through
    // The text is too long for the 200 pixels, so wrapping would put a second line into the lower
    // half.
    EXPECT_EQ(below, 0);    // one line, not wrapped
    EXPECT_EQ(ShownPixel(item, 1, 1), RGB(128, 128, 128));
    (void)other;
}

}  // namespace
