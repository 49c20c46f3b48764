// The Graphics Browser's own pictures: the busy animation's light goes round
// on its timer while it plays and stands still when stopped, and the Prev
// and Next pictures point their ways in each state.

#include "DialogsTestSupport.h"
#include "ParentWindowSupport.h"
#include "pagora/art/Palettes.h"
#include "pagora/dialogs/BrowserPictures.h"
#include "pagora/dialogs/BusyAnimation.h"
#include "pagora/dialogs/PictureControls.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// Judges pictures by the pixels they produce, on a live control and in loaded bitmaps. The fixture
// supplies a 300 by 200 parent window for the control. The first test takes one animation through
// Close, Open, Play and Stop and pumps messages in between, since its timer needs them. The second
// registers the arrow pictures first, then loads them by name, samples a few points and deletes
// the bitmaps.
class BrowserPicturesTest : public ParentWindowTest {
protected:
    BrowserPicturesTest() : ParentWindowTest(300, 200) {}
};

TEST_F(BrowserPicturesTest, TheAnimationsLightGoesRoundWhilePlayingAndStandsWhenStopped)
{
    HWND control = Child("static", "", 0, 1107, 10, 10, 48, 48);
    CBBusyAnimation animation;
    ASSERT_TRUE(animation.SubclassWindow(control));
    animation.Close();
    EXPECT_FALSE(::IsWindowVisible(control));
    animation.Open();
    animation.Play();
    EXPECT_TRUE(::IsWindowVisible(control));
    // At least two steps must fit into 450 ms, which also makes frame - 1 below a frame that was
    // really shown.
    wintest::PumpMessagesFor(450);
    // No messages are pumped between this reading and the pixel checks, so no timer tick can move
    // the light on meanwhile.
    const int frame = animation.Frame();
    EXPECT_GE(frame, 2);
    const COLORREF lit = RGB(0, 0, 128), dim = RGB(160, 160, 160);
    const POINT here = CBBusyAnimation::DotCentre(frame, 48, 48);
    const POINT before = CBBusyAnimation::DotCentre(frame - 1, 48, 48);
    EXPECT_EQ(ShownPixel(control, here.x, here.y), lit);
    EXPECT_EQ(ShownPixel(control, before.x, before.y), dim);
    EXPECT_EQ(ShownPixel(control, 1, 1), ::GetSysColor(COLOR_BTNFACE));
    animation.Stop();
    // Two steps in 450 ms mean a step takes about 225 ms at most, so a timer still running would
    // show here.
    wintest::PumpMessagesFor(250);
    EXPECT_EQ(animation.Frame(), frame);
    EXPECT_EQ(ShownPixel(control, here.x, here.y), lit);
    animation.Close();
    EXPECT_FALSE(::IsWindowVisible(control));
}

TEST_F(BrowserPicturesTest, PrevAndNextPointTheirWaysInEveryState)
{
    RegisterBrowserPictures();
    const int w = kBrowserArrowWidth, h = kBrowserArrowHeight;
    for (bool right : {false, true})
        for (const char* state : {"U", "D", "F", "X"}) {
            const std::string name = std::string(right ? "&NEXTR" : "&PREV") + state;
            HBITMAP picture = LoadScaledBitmap(name.c_str(), w, h, 0);
            ASSERT_NE(picture, nullptr) << name;
            // The D picture is drawn one pixel further right and down, so the points on the arrow
            // move with it.
            const int shift = *state == 'D' ? 1 : 0;
            // The tip lies on the pointing side of the middle, the tail's end on the other.
            const int tip = right ? w / 2 + 5 : w / 2 - 5, tail = right ? w / 2 - 6 : w / 2 + 6;
            const COLORREF arrow = *state == 'X' ? RGB(128, 128, 128) : RGB(0, 0, 0);
            EXPECT_EQ(BitmapPixel(picture, tip + shift, h / 2 + shift), arrow) << name;
            EXPECT_EQ(BitmapPixel(picture, tail + shift, h / 2 + shift), arrow) << name;
            // Three pixels beyond the tail's end and four rows above the middle lies the plain
            // face, in the D picture too.
            EXPECT_EQ(BitmapPixel(picture, right ? tail - 3 : tail + 3, h / 2 - 4), RGB(192, 192, 192)) << name;
            EXPECT_EQ(BitmapPixel(picture, 0, 0), *state == 'D' ? RGB(0, 0, 0) : RGB(255, 255, 255)) << name;
            ::DeleteObject(picture);
        }
    // The focus picture alone shows the dotted frame.
    HBITMAP up = LoadScaledBitmap("&PREVU", w, h, 0), focus = LoadScaledBitmap("&PREVF", w, h, 0);
    int differ = 0;
    // Row 3 is compared without its outer three pixels at either end. A dotted line changes only
    // some of its pixels, so more than a third of the width is enough.
    for (int x = 3; x <= w - 4; ++x) differ += BitmapPixel(up, x, 3) != BitmapPixel(focus, x, 3);
    EXPECT_GT(differ, w / 3);
    ::DeleteObject(up);
    ::DeleteObject(focus);
}

}  // namespace
