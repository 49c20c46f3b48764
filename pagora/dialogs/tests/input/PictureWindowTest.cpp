// A window with the picture controls, driven as a person drives it: real
// mouse clicks on a bitmap button, a toggle button and a picture selector.
//
// PICTURE_WINDOW_HOLD_MS=n keeps the window up for n milliseconds after the
// clicks (to look at it on a display: DISPLAY=:74 QT_QPA_PLATFORM=xcb).

#include "DialogsTestSupport.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/Label.h"
#include "pagora/dialogs/PictureControls.h"

#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dialogstest;

namespace {

enum { IDC_TAB = 101, IDC_BOLD = 102, IDC_PATTERN = 300, IDC_PREVIEW = 1216, IDC_CAPTION = 400 };

void RegisterPictures()
{
    // Buttons: a light-grey face with a dark-grey border; down and the toggle's on picture in blue.
    auto face = [](int colour) {
        return [colour](int x, int y) { return x == 0 || y == 0 || x == 39 || y == 23 ? kDarkGrey : colour; };
    };
    RegisterPicture("TABU", 40, 24, face(kLightGrey));
    RegisterPicture("TABD", 40, 24, face(kBlue));
    RegisterPicture("BOLDU", 40, 24, face(kWhite));
    RegisterPicture("BOLDD", 40, 24, face(kBlue));
    RegisterPicture("BOLDX", 40, 24, face(kDarkGrey));
    for (int n = 0; n <= 8; ++n)  // the selector: picture n shows choice n - 1 in red on white
        RegisterPicture("#" + std::to_string(IDC_PATTERN + n), 80, 40, [n](int x, int y) {
            const int cell = (y / 20) * 4 + x / 20;
            const bool line = x % 20 == 0 || y % 20 == 0 || x == 79 || y == 39;
            return cell == n - 1 ? kRed : line ? kBlack : kWhite;
        });
    RegisterPicture(IDC_PREVIEW + 100, 60, 60, kGreen);
}

class PictureWindow : public CWnd {
public:
    bool Open()
    {
        if (!CreateEx(
                0, nullptr, "Picture controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 360, 220, nullptr, nullptr))
            return false;
        Item("button", "TAB", BS_OWNERDRAW | WS_TABSTOP, IDC_TAB, 20, 20, 40, 24);
        Item("button", "BOLD", BS_OWNERDRAW | WS_TABSTOP, IDC_BOLD, 70, 20, 40, 24);
        Item("static", "", SS_BLACKFRAME, IDC_PATTERN, 20, 60, 80, 40);
        Item("static", "", SS_BLACKFRAME, IDC_PREVIEW, 250, 20, 60, 60);
        Item("static", "", SS_LEFT, IDC_CAPTION, 20, 120, 300, 20);
        tab.AutoLoad(IDC_TAB, this);
        bold.AutoLoad(IDC_BOLD, this);
        pattern.SubclassDlgItem(IDC_PATTERN, this);
        pattern.baseId = IDC_PATTERN;
        pattern.rows = 2;
        pattern.columns = 4;
        pattern.SetSelection(-1);
        preview.SubclassDlgItem(IDC_PREVIEW, this);
        preview.SetImage(IDC_PREVIEW + 100);
        caption.SubclassDlgItem(IDC_CAPTION, this);
        caption.text = "Choose a pattern";
        return true;
    }

    // The owner's command update: the toggle follows the attribute.
    void UpdateControls()
    {
        bold.state = boldOn ? 1 : 0;
        bold.Invalidate();
    }

    CBBitmapButton tab;
    CBToggleButton bold;
    CBPictureSelector pattern;
    CBPicture preview;
    CBLabel caption;
    int tabClicks = 0;
    bool boldOn = false;

protected:
    void OnTab() { ++tabClicks; }
    void OnBold() { boldOn = !boldOn; }
    void OnLButtonDown(UINT, CPoint point)
    {
        CRect r;
        pattern.GetWindowRect(&r);
        ScreenToClient(&r);
        if (r.PtInRect(point)) {
            pattern.SelectAtPoint(CPoint(point.x - r.left, point.y - r.top));
            caption.text = "Pattern " + CString(std::to_string(pattern.selection).c_str());
            caption.Invalidate();
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    void Item(const char* cls, const char* text, DWORD style, int id, int x, int y, int w, int h)
    {
        CreateWindow(cls,
                     text,
                     WS_CHILD | WS_VISIBLE | style,
                     x,
                     y,
                     w,
                     h,
                     m_hWnd,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                     nullptr,
                     nullptr);
    }
};

BEGIN_MESSAGE_MAP(PictureWindow, CWnd)
ON_BN_CLICKED(IDC_TAB, OnTab)
ON_BN_CLICKED(IDC_BOLD, OnBold)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class PictureWindowTest : public RealInputTest {
protected:
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
};

TEST_F(PictureWindowTest, APersonClicksTheButtonsAndPicksAPattern)
{
    InitPalettes();
    RegisterPictures();
    PictureWindow window;
    ASSERT_TRUE(window.Open());
    SetForegroundWindow(window.m_hWnd);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Picture controls"; }));
    realinput::Settle();
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(window.bold.m_hWnd, 20, 12), RGB(255, 255, 255));  // up picture

    realinput::ClickAt(40, 32);  // the TAB button
    wintest::PumpMessages();
    EXPECT_EQ(window.tabClicks, 1);

    // The toggle: released, it keeps the pressed picture until the owner's update.
    realinput::ClickAt(90, 32);
    wintest::PumpMessages();
    EXPECT_TRUE(window.boldOn);
    EXPECT_EQ(window.bold.state, -1);
    EXPECT_EQ(ShownPixel(window.bold.m_hWnd, 20, 12), RGB(0, 0, 255));
    window.UpdateControls();
    wintest::PumpMessages();
    EXPECT_EQ(window.bold.state, 1);
    EXPECT_EQ(ShownPixel(window.bold.m_hWnd, 20, 12), RGB(0, 0, 255));  // on: the down picture
    realinput::ClickAt(90, 32);
    wintest::PumpMessages();
    EXPECT_FALSE(window.boldOn);
    window.UpdateControls();
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(window.bold.m_hWnd, 20, 12), RGB(255, 255, 255));
    // With no text selected the owner disables it: the disabled picture.
    window.bold.EnableWindow(FALSE);
    window.UpdateControls();
    wintest::PumpMessages();
    EXPECT_EQ(ShownPixel(window.bold.m_hWnd, 20, 12), RGB(128, 128, 128));

    // A click in the second row, second column of the selector picks choice 5.
    realinput::ClickAt(20 + 30, 60 + 25);
    wintest::PumpMessages();
    EXPECT_EQ(window.pattern.selection, 5);
    EXPECT_EQ(ShownPixel(window.pattern.m_hWnd, 30, 25), RGB(255, 0, 0));
    EXPECT_EQ(ShownPixel(window.pattern.m_hWnd, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(std::string(window.caption.text), "Pattern 5");
    EXPECT_EQ(ShownPixel(window.preview.m_hWnd, 30, 30), RGB(0, 255, 0));

    if (const char* hold = std::getenv("PICTURE_WINDOW_HOLD_MS")) wintest::PumpMessagesFor(std::atoi(hold));
}

}  // namespace
