// A property dialog built from the dialog pieces, used as a new user would:
// type, leave the field, press OK, read the message, find the focus back.
// Also the background dialog, the close box, help and the range checks alone.
//
// PROPERTY_DIALOG_HOLD_MS=n keeps the dialog up for n milliseconds first (to
// look at it on a display: DISPLAY=:74 QT_QPA_PLATFORM=xcb).

#include "DialogsTestSupport.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/DoubleEdit.h"
#include "platform/base/CrtNumbers.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dialogstest;

namespace {

// Two kinds of tests drive one small dialog built from a registered template. Some queue real keys
// and clicks as steps before DoModal, each waiting for a window title. Others let a DialogScript
// answer the modal loop and send the window messages themselves. In both, the typed text passes
// through SampleDialog's DoDataExchange, which either fills the three variables or puts up a
// message box and leaves the dialog open. Templates, pictures, palettes and the application name
// are process-wide, so the fixture registers them before each test and TearDown clears the
// windows, resources and palettes again.
enum {
    IDD_SAMPLE = 500,
    IDB_SAMPLE_SIDE = 1300,
    IDC_WIDTH = 1001,
    IDC_WIDTH_SPIN = 1002,
    IDC_COUNT = 1003,
    IDC_DEPTH = 1004,
    IDD_BACKGROUND = 501,
    IDB_BACKGROUND = 1301
};

void RegisterSample()
{
    RegisterDialogStrings();
    // The order of the controls matters. UDS_AUTOBUDDY takes the control just before the spin as
    // its buddy, so the spin must directly follow the width edit, and UDS_ALIGNRIGHT then places
    // it, whatever its own x and y. Each label likewise stands just before its edit, so that its
    // access key leads there.
    RegisterDialog(
        IDD_SAMPLE,
        DialogTemplate{
            .caption = "Sample Settings",
            .x = 20,
            .y = 20,
            .cx = 230,
            .cy = 110,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 170, 8, 52, 70),
                         LText("&Width:", -1, 8, 10, 50, 8),
                         EditText(IDC_WIDTH, 60, 8, 50, 12),
                         Control("", IDC_WIDTH_SPIN, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0, 10, 12),
                         LText("&Copies:", -1, 8, 30, 50, 8),
                         EditText(IDC_COUNT, 60, 28, 50, 12),
                         LText("&Depth:", -1, 8, 50, 50, 8),
                         EditText(IDC_DEPTH, 60, 48, 50, 12),
                         DefPushButton("OK", IDOK, 8, 88, 50, 14),
                         PushButton("Cancel", IDCANCEL, 62, 88, 50, 14),
                         PushButton("&Help", ID_HELP_BUTTON, 116, 88, 50, 14)}});
    // A board of 6 by 6 cells, each 13 by 19 pixels: (0, 0) gives 0 and is light grey, (13, 0)
    // gives 1 and is dark blue.
    RegisterPicture(
        IDB_SAMPLE_SIDE, 78, 114, [](int x, int y) { return (x / 13 + y / 19) % 2 ? kDarkBlue : kLightGrey; });
}

class SampleDialog : public CBNumRangeDialog {
public:
    SampleDialog() : CBNumRangeDialog(IDD_SAMPLE, IDB_SAMPLE_SIDE) {}

    // These starting values are the texts the first test expects, and a refused entry must leave
    // count at 3.
    double width = 2.5;
    int count = 3;
    double depth = 1.0;
    CBDoubleEdit widthEdit;
    CBDoubleSpin widthSpin;

    BOOL OnInitDialog() override
    {
        // The base class goes first: its initial data exchange attaches widthSpin to its window,
        // which the range and value below need.
        CBNumRangeDialog::OnInitDialog();
        widthEdit.spin = &widthSpin;
        // One decimal, set before SetValue, goes with the "2.5" the tests read at the start.
        widthSpin.decimals = 1;
        widthSpin.SetRange(0, 10, 0.5);
        widthSpin.SetValue(width);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        CBNumRangeDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_WIDTH, widthEdit);
        DDX_Control(dx, IDC_WIDTH_SPIN, widthSpin);
        // The controls are attached before their text is exchanged. The range check must directly
        // follow the exchange of its own field, because a failed check returns the focus to the
        // field exchanged last.
        DDX_Text(dx, IDC_WIDTH, width);
        DDV_MinMaxDouble(dx, width, 0.0, 10.0);
        DDX_TextIntRange(dx, IDC_COUNT, &count, 1, 10);
        DDX_TextDoubleRange(dx, IDC_DEPTH, &depth, 0.0, 8.5);
    }
};

class PropertyDialogTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterSample();
    }
    void TearDown() override
    {
        // Windows go before the resources and palettes they were made with, and the base class
        // comes last, as it came first in SetUp.
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
};

std::string ItemText(int id)
{
    // Reads from whichever window is active, so it only works in a step that runs while the dialog
    // is in front. The text is cut at 63 characters.
    char buffer[64] = {};
    GetDlgItemText(GetActiveWindow(), id, buffer, sizeof buffer);
    return buffer;
}

// Keys and typing reach the controls through the dialog's message loop,
// which serves them between the steps; OK is pressed with Return (the
// default button), so the message box opens from the dialog's own loop.
TEST_F(PropertyDialogTest, ANewUserTypesLeavesTheFieldGetsTheMessageAndFindsTheFocusBack)
{
    SampleDialog dialog;
    bool sawPicture = false;
    const char* title = "Sample Settings";
    // DoModal does not return until the dialog closes, so the whole session is queued here first.
    // The steps run in this order, and the titles alternate between the dialog and the message
    // box.
    realinput::When(title, [&] {
        if (const char* hold = std::getenv("PROPERTY_DIALOG_HOLD_MS"))
            realinput::WaitUntil([] { return false; }, std::atoi(hold));
        EXPECT_EQ(ItemText(IDC_WIDTH), "2.5");
        EXPECT_EQ(ItemText(IDC_COUNT), "3");
        EXPECT_EQ(ItemText(IDC_DEPTH), "1.000");
        // Noted while the dialog is up and checked after DoModal returns.
        sawPicture = dialog.m_picture.bitmap != nullptr;
        SetFocus(GetDlgItem(GetActiveWindow(), IDC_COUNT));  // the copies field: 0 is below 1 .. 10
        realinput::Key("Ctrl+A");
        realinput::Type("0");
    });
    realinput::When(title, [] { realinput::Key("Return"); });  // the default button: OK
    realinput::When("Pagora", [] { realinput::Key("Return"); });
    realinput::When(title, [] {
        EXPECT_EQ(GetFocus(), GetDlgItem(GetActiveWindow(), IDC_COUNT));  // back on the field, still open
        realinput::Key("Ctrl+A");
        realinput::Type("7abc");  // taken as 7
    });
    realinput::When(title, [] {
        SetFocus(GetDlgItem(GetActiveWindow(), IDC_DEPTH));  // the depth: 8.501 is over 8.5
        realinput::Key("Ctrl+A");
        realinput::Type("8.501");
    });
    realinput::When(title, [] { realinput::Key("Return"); });  // the default button: OK
    realinput::When("Pagora", [] { realinput::Key("Return"); });
    realinput::When(title, [] {
        EXPECT_EQ(GetFocus(), GetDlgItem(GetActiveWindow(), IDC_DEPTH));
        realinput::Key("Ctrl+A");
        realinput::Type("8.5");
    });
    realinput::When(title, [] {
        SetFocus(GetDlgItem(GetActiveWindow(), IDC_WIDTH));  // the width: typed, then left
        realinput::Key("Ctrl+A");
        realinput::Type("4");
    });
    // Leaving the field turns "4" into "4.0". The next step checks it, once the dialog's loop has
    // served the Tab.
    realinput::When(title, [] { realinput::Key("Tab"); });
    realinput::When(title, [] {
        EXPECT_EQ(ItemText(IDC_WIDTH), "4.0");
        realinput::Click("OK");
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(sawPicture);
    EXPECT_EQ(dialog.count, 7);
    EXPECT_DOUBLE_EQ(dialog.depth, 8.5);
    EXPECT_DOUBLE_EQ(dialog.width, 4.0);
}

TEST_F(PropertyDialogTest, RangeMessagesSayTheBoundsAndAMissingFieldExchangesNothing)
{
    struct Case {
        const char* count;
        const char* depth;
        const char* message;  // empty: accepted
    };
    // Leading digits count, so "007" is 7 and accepted, while "12abc" is 12 and over 10. A depth
    // of "x" is refused although 0 is in range, so unreadable text is not taken as zero. The width
    // stays at 2.5 and adds no message of its own.
    const Case cases[] = {
        {"0", "1", "Please enter a number between 1 and 10."},
        {"abc", "1", "Please enter a number between 1 and 10."},
        {"", "1", "Please enter a number between 1 and 10."},
        {"007", "8.5", ""},
        {"12abc", "1", "Please enter a number between 1 and 10."},
        {"3", "8.501", "Please enter a number between 0.000 and 8.500."},
        {"3", "x", "Please enter a number between 0.000 and 8.500."},
        {"10", "0", ""},
    };
    for (const Case& k : cases) {
        SampleDialog dialog;
        DialogScript script;
        std::string shown;
        script.Expect({.kind = "dialog", .name = "#500"}).Do([&](const ModalQuestion& q) {
            HWND dlg = static_cast<HWND>(q.window);
            SetDlgItemText(dlg, IDC_COUNT, k.count);
            SetDlgItemText(dlg, IDC_DEPTH, k.depth);
            // SendMessage returns only after the message box has been answered by the script. A
            // refused dialog is then still open and needs the Cancel below, while an accepted one
            // has already ended with IDOK.
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
            if (*k.message) SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
            return ModalAnswer{};
        });
        if (*k.message)
            script.Expect({.kind = "message", .titleContains = "Pagora", .textContains = k.message}).Answer(IDOK);
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(result, *k.message ? IDCANCEL : IDOK) << k.count << " " << k.depth;
        if (!*k.message) {
            EXPECT_EQ(dialog.count, CrtAtoi(k.count));
        } else {
            // The rows that fail on the depth type "3" as the count, so the same check holds for
            // them.
            EXPECT_TRUE(dialog.count == 3) << "a refused value leaves the variable";
        }
    }
    // This dialog is never opened. A field that does not exist and a null variable must both give
    // FALSE, and value keeps its 5.
    SampleDialog dialog;
    CDataExchange dx(&dialog, TRUE);
    int value = 5;
    EXPECT_FALSE(dialog.DDX_TextIntRange(&dx, 9999, &value, 1, 10));
    EXPECT_FALSE(dialog.DDX_TextIntRange(&dx, IDC_COUNT, nullptr, 1, 10));
    EXPECT_EQ(value, 5);
}

TEST_F(PropertyDialogTest, HelpOpensTheProgramsHelpAtTheTemplateAndTheCloseBoxCancels)
{
    ScratchDir help;
    help.Write("dialog500.html", "<html>Sample Settings</html>");
    // The help file maps the template's number, 500, to a page, and the request below must carry
    // that same number.
    RegisterHelpFile("pagoratry.hlp", HelpFile{help.Path(), "dialog500.html", "", {{IDD_SAMPLE, "dialog500.html"}}});
    SampleDialog dialog;
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "#500"}).Do([](const ModalQuestion& q) {
        HWND dlg = static_cast<HWND>(q.window);
        SendMessage(dlg, WM_COMMAND, ID_HELP_BUTTON, 0);
        SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        wintest::PumpMessages();  // the close box posts Cancel
        return ModalAnswer{};
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // An assertion, because the next lines index the first request.
    ASSERT_EQ(wintest::HelpRequests().size(), 1u);
    EXPECT_EQ(wintest::HelpRequests()[0].helpFile, "pagoratry.hlp");
    EXPECT_EQ(wintest::HelpRequests()[0].command, HELP_CONTEXT);
    EXPECT_EQ(wintest::HelpRequests()[0].data, ULONG_PTR(IDD_SAMPLE));
}

TEST_F(PropertyDialogTest, UnitsFollowThePreferenceAndConvertBackTruncated)
{
    UnitsPreference() = 0;
    // An inch is 1440 twips, so 2160 / 1440 = 1.5. With the preference at 1 the unit is the
    // centimetre.
    EXPECT_DOUBLE_EQ(TwipsToUnits(2160), 1.5);
    EXPECT_EQ(UnitsToTwips(1.5), 2160);
    UnitsPreference() = 1;
    EXPECT_DOUBLE_EQ(TwipsToUnits(1440), 2.54);
    EXPECT_EQ(UnitsToTwips(2.54), 1439);  // 2.54 / 2.54 * 1440 = 1439.99..., truncated
    // 1 / 2.54 * 1440 = 566.9, truncated to 566.
    EXPECT_EQ(UnitsToTwips(1.0), 566);
    // The preference outlives the test, and TearDown does not reset it.
    UnitsPreference() = 0;
}

TEST_F(PropertyDialogTest, TheBackgroundDialogPaintsItsPictureOrKeepsTheDefaultBackground)
{
    RegisterDialog(IDD_BACKGROUND,
                   DialogTemplate{.caption = "Pictured",
                                  .x = 0,
                                  .y = 0,
                                  .cx = 100,
                                  .cy = 60,
                                  .controls = {PushButton("OK", IDOK, 30, 40, 40, 14)}});
    RegisterPicture(IDB_BACKGROUND, 40, 40, kDarkBlue);
    for (bool withPicture : {true, false}) {
        // No picture is registered under 9999, so the second pass must leave m_background null and
        // the corner in another colour.
        CBDialog dialog(IDD_BACKGROUND, withPicture ? IDB_BACKGROUND : 9999);
        DialogScript script;
        COLORREF corner = CLR_INVALID;
        script.Expect({.kind = "dialog"}).Do([&](const ModalQuestion& q) {
            HWND dlg = static_cast<HWND>(q.window);
            // Erasing and painting are forced now, so that the pixel is read from a finished
            // window. The corner lies clear of the OK button.
            InvalidateRect(dlg, nullptr, TRUE);
            UpdateWindow(dlg);
            corner = wintest::WindowPixel(dlg, 3, 3);
            return ModalAnswer{.result = IDOK};
        });
        dialog.DoModal();
        if (withPicture) {
            EXPECT_EQ(corner, RGB(0, 0, 128));
        } else {
            EXPECT_NE(corner, RGB(0, 0, 128));
            EXPECT_EQ(dialog.m_background, nullptr);
        }
    }
}

}  // namespace
