// Dialogs from templates answered by a test's script, the real modal loop
// with the message-filter hook, radio groups and check boxes, and message
// boxes.

#include "platform/win/tests/WinFixture.h"

#include <gtest/gtest-spi.h>

#include <cstring>
#include <functional>

namespace {

// Runs dialogs built from registered templates along three routes: a modal DialogBox answered by a
// DialogScript, the modal loop itself fed with key presses, and modeless dialogs whose messages
// the test serves through IsDialogMessage. The dialog procedures are plain functions, so they
// report through file-level variables such as entry, clicked and pressed, which have to be reset
// before a test relies on them. A template must be registered before a dialog is created from it.
// Message boxes are tried with a script and without one.
constexpr int kName = 1005, kMonth = 1057, kDay = 1059, kLine = 1009;

// What PersonProc read from the controls when OK was pressed. The dialog is destroyed before
// DialogBox returns, so its values have to be carried out this way. okPresses counts refused
// presses too.
struct Entry {
    std::string name;
    std::string month;
    std::string day;
    int monthIndex = -1;
    int okPresses = 0;
} entry;

// Fills the two combo boxes when the dialog opens and copies the controls into entry on OK. It
// ends the dialog with 1 for OK and 0 for Cancel, values that differ from IDOK and IDCANCEL, so a
// test can tell whether a result came from here or straight from the script's answer.
INT_PTR PersonProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR"};
    switch (message) {
        case WM_INITDIALOG:
            SendDlgItemMessage(dlg, kName, EM_LIMITTEXT, 20, 0);
            for (const char* m : months) SendDlgItemMessage(dlg, kMonth, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m));
            for (int d = 1; d <= 3; ++d) {
                char text[4];
                wsprintf(text, "%d", d);
                SendDlgItemMessage(dlg, kDay, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            }
            // TRUE lets the dialog manager put the focus on the first tab stop, which is the name
            // edit in the templates that have one.
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                ++entry.okPresses;
                char buffer[64];
                GetDlgItemText(dlg, kName, buffer, sizeof buffer);
                entry.name = buffer;
                if (entry.name.empty()) {
                    SetDlgItemText(dlg, kLine, "You must enter name");
                    return TRUE;  // the dialog stays open
                }
                // With no month picked CB_GETCURSEL gives CB_ERR, which is -1, the same value
                // monthIndex starts with.
                entry.monthIndex = int(SendDlgItemMessage(dlg, kMonth, CB_GETCURSEL, 0, 0));
                GetDlgItemText(dlg, kMonth, buffer, sizeof buffer);
                entry.month = buffer;
                GetDlgItemText(dlg, kDay, buffer, sizeof buffer);
                entry.day = buffer;
                EndDialog(dlg, 1);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dlg, 0);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

class DialogTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        // entry outlives a test, so names and press counts from the one before would otherwise
        // show up here.
        entry = Entry{};
        RegisterDialog(
            "IDD_PERSDATA",
            DialogTemplate{.caption = "Enter personal data",
                           .x = 10,
                           .y = 10,
                           .cx = 180,
                           .cy = 90,
                           .controls = {LText("&Name:", IDC_STATIC, 6, 8, 30, 8),
                                        EditText(kName, 40, 6, 100, 12),
                                        ComboBox(kMonth, 6, 24, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                        ComboBox(kDay, 50, 24, 30, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
                                        LText("", kLine, 6, 44, 160, 8),
                                        DefPushButton("OK", IDOK, 30, 70, 40, 14),
                                        PushButton("Cancel", IDCANCEL, 90, 70, 40, 14)}});
    }
};

TEST_F(DialogTest, ScriptTypesPicksAndPressesOk)
{
    DialogScript script;
    // The step runs while the dialog is open, with q.window as its handle. Sending WM_COMMAND with
    // IDOK runs PersonProc at once, so EndDialog has been called before the step returns; the
    // empty ModalAnswer then leaves the result at PersonProc's 1.
    script.Expect({.kind = "dialog", .name = "IDD_PERSDATA"}).Do([](const ModalQuestion& q) {
        EXPECT_EQ(q.title, "Enter personal data");
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"OK", "Cancel"}));
        auto dlg = static_cast<HWND>(q.window);
        SetFocus(GetDlgItem(dlg, kName));
        wintest::TypeText("Ana Đurić");
        // Typed characters wait in the message queue. Without the pump the name edit would still
        // be empty when IDOK is sent, and PersonProc would refuse it.
        wintest::PumpMessages();
        SendDlgItemMessage(dlg, kMonth, CB_SETCURSEL, 2, 0);
        // The list holds just 1 to 3, but this combo box is CBS_DROPDOWN, whose edit part takes
        // other text. The month box is CBS_DROPDOWNLIST and is set by index: 2 is MAR.
        SetDlgItemText(dlg, kDay, "17");
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
        return ModalAnswer{};
    });
    EXPECT_EQ(DialogBox(GetModuleHandle(nullptr), "IDD_PERSDATA", nullptr, PersonProc), 1);
    EXPECT_EQ(entry.name, "Ana Đurić");
    EXPECT_EQ(entry.monthIndex, 2);
    EXPECT_EQ(entry.month, "MAR");
    EXPECT_EQ(entry.day, "17");
    EXPECT_TRUE(wintest::TopLevelWindows().empty()) << "the dialog is destroyed";
}

TEST_F(DialogTest, EditLimitCutsTypingAndComboStartsUnselected)
{
    DialogScript script;
    script.Expect({.kind = "dialog"}).Do([](const ModalQuestion& q) {
        auto dlg = static_cast<HWND>(q.window);
        EXPECT_EQ(SendDlgItemMessage(dlg, kMonth, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(SendDlgItemMessage(dlg, kMonth, CB_GETCOUNT, 0, 0), 4);
        // CB_SELECTSTRING matches a prefix without regard to case, so "fe" picks FEB at index 1;
        // -1 starts the search at the top.
        EXPECT_EQ(SendDlgItemMessage(dlg, kMonth, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("fe")), 1);
        SetFocus(GetDlgItem(dlg, kName));
        wintest::TypeText("abcdefghijklmnopqrstuvwxyz");
        wintest::PumpMessages();
        char buffer[64];
        // 26 letters are typed against the limit of 20 set in WM_INITDIALOG, so the text stops at
        // t, the twentieth.
        EXPECT_EQ(GetDlgItemText(dlg, kName, buffer, sizeof buffer), 20u);
        EXPECT_STREQ(buffer, "abcdefghijklmnopqrst");
        return ModalAnswer{.result = 1};
    });
    EXPECT_EQ(DialogBox(nullptr, "IDD_PERSDATA", nullptr, PersonProc), 1);
    EXPECT_EQ(entry.okPresses, 0) << "the answer's result ended the dialog without OK";
}

TEST_F(DialogTest, StillOpenDialogIsAskedAgain)
{
    DialogScript script;
    std::string line;
    // Two steps are queued for one DialogBox call. The first presses OK with no name, PersonProc
    // returns without EndDialog, and since the dialog is still open the second step is asked. That
    // step finds the message left in kLine and cancels, which gives 0.
    script.Expect({.kind = "dialog"}).Do([](const ModalQuestion& q) {
        SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDOK, 0);  // refused: no name
        return ModalAnswer{};
    });
    script.Expect({.kind = "dialog"}).Do([&line](const ModalQuestion& q) {
        char buffer[64];
        GetDlgItemText(static_cast<HWND>(q.window), kLine, buffer, sizeof buffer);
        // Copied into a local of the test because the control is gone once DialogBox returns.
        line = buffer;
        SendMessage(static_cast<HWND>(q.window), WM_COMMAND, IDCANCEL, 0);
        return ModalAnswer{};
    });
    EXPECT_EQ(DialogBox(nullptr, "IDD_PERSDATA", nullptr, PersonProc), 0);
    EXPECT_EQ(line, "You must enter name");
    EXPECT_EQ(entry.okPresses, 1);
}

TEST_F(DialogTest, NumberedTemplatesAndMissingOnes)
{
    RegisterDialog(MAKEINTRESOURCE(300), DialogTemplate{.caption = "Numbered", .cx = 50, .cy = 30});
    DialogScript script;
    // A template registered by number is known to the script, and can be opened, as "#300". The
    // answer's IDCANCEL becomes the result as it stands; going through PersonProc's cancel branch
    // would have given 0.
    script.Expect({.kind = "dialog", .name = "#300"}).Answer(IDCANCEL);
    EXPECT_EQ(DialogBox(nullptr, "#300", nullptr, PersonProc), IDCANCEL);
    // No step is queued for this call: without a template there is no dialog to ask about, and
    // DialogBox returns -1.
    EXPECT_EQ(DialogBox(nullptr, "IDD_NOWHERE", nullptr, PersonProc), -1);
}

TEST_F(DialogTest, ModelessDialogKeysThroughIsDialogMessage)
{
    DialogTemplate visible = DialogTemplate{.caption = "Modeless", .cx = 180, .cy = 90, .controls = {}};
    // Added to the template's own style with |= so that the other bits stay. The test checks that
    // the dialog is visible right after CreateDialog, with no ShowWindow in between.
    visible.style |= WS_VISIBLE;
    visible.controls = {EditText(kName, 40, 6, 100, 12),
                        ComboBox(kMonth, 6, 24, 40, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                        ComboBox(kDay, 50, 24, 30, 80, CBS_DROPDOWN | WS_TABSTOP),
                        LText("", kLine, 6, 44, 160, 8),
                        DefPushButton("OK", IDOK, 30, 70, 40, 14),
                        PushButton("Cancel", IDCANCEL, 90, 70, 40, 14)};
    RegisterDialog("IDD_MODELESS", visible);
    HWND dlg = CreateDialog(nullptr, "IDD_MODELESS", nullptr, PersonProc);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kName)) << "WM_INITDIALOG returned TRUE: the first tab stop";
    // Empties the queue as a program's main loop would. IsDialogMessage comes first because it
    // turns Tab and Return into focus moves and button presses; a message it has handled must not
    // be dispatched a second time.
    auto serve = [dlg] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessage(dlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    };
    wintest::PressKey(VK_TAB);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kMonth));
    wintest::PressKey(VK_TAB, FSHIFT);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kName));
    wintest::TypeText("Ivo");
    wintest::PressKey(VK_RETURN);  // the default button
    serve();
    EXPECT_EQ(entry.name, "Ivo");
    EXPECT_FALSE(IsWindowVisible(dlg)) << "EndDialog hides a modeless dialog";
    EXPECT_TRUE(IsWindow(dlg));
    // EndDialog leaves the window of a modeless dialog in existence, so the test has to destroy
    // it.
    DestroyWindow(dlg);
}

TEST_F(DialogTest, TabGoesThroughAShownChildPageInItsPlace)
{
    constexpr int kOuter = 1100, kPageFirst = 1101, kPageSecond = 1102, kPageHolder = 1103;
    DialogTemplate outer{.caption = "Sheet", .cx = 180, .cy = 90, .controls = {}};
    outer.style |= WS_VISIBLE;
    // The static reserves the place for the page but is not its parent: the page is created with
    // the dialog itself as parent.
    outer.controls = {EditText(kOuter, 6, 6, 60, 12),
                      Control("", kPageHolder, "static", SS_LEFT, 6, 22, 160, 40),
                      DefPushButton("OK", IDOK, 30, 70, 40, 14),
                      PushButton("Cancel", IDCANCEL, 90, 70, 40, 14)};
    RegisterDialog("IDD_SHEET", outer);
    // The style given here leaves out WS_VISIBLE, so the page starts hidden, which the first half
    // of the test depends on.
    RegisterDialog(
        "IDD_SHEET_PAGE",
        DialogTemplate{.caption = "",
                       .cx = 160,
                       .cy = 40,
                       .style = WS_CHILD | DS_CONTROL,
                       .controls = {EditText(kPageFirst, 40, 2, 40, 12), EditText(kPageSecond, 40, 18, 40, 12)}});
    HWND dlg = CreateDialog(nullptr, "IDD_SHEET", nullptr, PersonProc);
    ASSERT_NE(dlg, nullptr);
    HWND page = CreateDialog(nullptr, "IDD_SHEET_PAGE", dlg, PersonProc);
    ASSERT_NE(page, nullptr);
    auto serve = [dlg] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessage(dlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    };
    // The page was made after the dialog's own controls: its controls follow Cancel.
    SetFocus(GetDlgItem(dlg, IDCANCEL));
    wintest::PressKey(VK_TAB);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kOuter)) << "a hidden page offers nothing";
    ShowWindow(page, SW_SHOW);
    // Starting from Cancel again makes the two halves comparable: the same Tab goes to kOuter
    // while the page is hidden and to kPageFirst once it is shown.
    SetFocus(GetDlgItem(dlg, IDCANCEL));
    wintest::PressKey(VK_TAB);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kPageFirst)) << "into the page, where it stands";
    wintest::PressKey(VK_TAB);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kPageSecond));
    wintest::PressKey(VK_TAB);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kOuter)) << "out of the page to the dialog's first control";
    wintest::PressKey(VK_TAB, FSHIFT);
    serve();
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kPageSecond)) << "and back";
    // Destroying the dialog destroys the page with it, as a child window.
    DestroyWindow(dlg);
}

// ---- the real modal loop and the F1 hook ----

HWND hookTarget = nullptr;
// Filled by HelpHook and HelpTargetProc, which have no other way to reach the test; the test
// resets both before it installs the hook.
std::vector<int> hookCodes;
int helpMessages = 0;

// Sees messages taken by a modal loop before they are dispatched. It reacts to the key going down
// and not to its release, so one press of F1 gives one notice. The notice is posted, which lets
// the hook return before the target handles it, and its number must agree with the one
// HelpTargetProc counts.
LRESULT HelpHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    hookCodes.push_back(code);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
        PostMessage(hookTarget, 8844, 0, 0);
    // Passing the call on keeps other hooks in the chain working, and its return value decides
    // whether the loop goes on with the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT HelpTargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == 8844) ++helpMessages;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

INT_PTR F1DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // What a person would do: press F1 in the name edit, then Esc.
        HWND edit = GetDlgItem(dlg, kName);
        // The keys are put in the queue while the dialog is still being set up, and the modal loop
        // finds them when it starts: first F1, which the hook sees, then Esc, which arrives as
        // IDCANCEL and ends the dialog. The order matters, since after Esc there is no loop left
        // to see F1.
        SetFocus(edit);
        wintest::PressKey(VK_F1, 0, edit);
        wintest::PressKey(VK_ESCAPE, 0, edit);
        // FALSE tells the dialog manager to keep the focus set here.
        return FALSE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, MessageFilterHookSeesF1InTheModalLoop)
{
    Register("HelpTarget", HelpTargetProc);
    // This window has two parts: it receives the hook's message, and as the owner passed to
    // DialogBox it is disabled while the dialog runs.
    hookTarget = CreateWindow("HelpTarget", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    hookCodes.clear();
    helpMessages = 0;
    HHOOK hook = SetWindowsHookEx(WH_MSGFILTER, HelpHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // No script: the dialog runs its own loop, which Esc ends.
    EXPECT_EQ(DialogBox(nullptr, "IDD_PERSDATA", hookTarget, F1DialogProc), IDCANCEL);
    // The posted message may still be in the queue when the dialog ends, so it is delivered before
    // the count is read.
    wintest::PumpMessages();
    EXPECT_EQ(helpMessages, 1);
    ASSERT_FALSE(hookCodes.empty());
    for (int code : hookCodes) EXPECT_EQ(code, MSGF_DIALOGBOX);
    EXPECT_TRUE(IsWindowEnabled(hookTarget)) << "the owner is enabled again";
    // The hook is taken out here so that it does not see the dialogs of later tests; a second
    // removal fails because the handle is no longer installed.
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

// ---- radio groups and check boxes ----

constexpr int kMono = 1034, kColor = 1035, kNormal = 1040, kThick = 1041, kWhite = 1044, kGray = 1045, kGrid = 1033,
              kPlain = 1050;
// Control ids in the order ConfigProc heard their clicks, OK included. Tests clear it themselves,
// as the fixture does not.
std::vector<int> clicked;

INT_PTR ConfigProc(HWND dlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // The arguments are the first and last button of a group and the one to check; the others
        // in that range are cleared. These calls add nothing to clicked, as the expected list in
        // the radio group test shows.
        CheckRadioButton(dlg, kMono, kColor, kColor);
        CheckRadioButton(dlg, kNormal, kThick, kThick);
        CheckRadioButton(dlg, kWhite, kGray, kWhite);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        clicked.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK) EndDialog(dlg, 1);
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, AutoRadioGroupsAndCheckBoxes)
{
    // WS_GROUP opens a group that runs to the next control with that style, so Mono and Color,
    // Normal and Thick, White and Gray form three pairs. The WS_GROUP on the Grid check box closes
    // the last pair.
    RegisterDialog(
        "IDD_CONFIG",
        DialogTemplate{.caption = "Configuration",
                       .cx = 150,
                       .cy = 120,
                       .controls = {GroupBox("Display", IDC_STATIC, 4, 4, 140, 30),
                                    AutoRadioButton("&Mono", kMono, 8, 14, 40, 10, WS_GROUP | WS_TABSTOP),
                                    AutoRadioButton("&Color", kColor, 60, 14, 40, 10),
                                    AutoRadioButton("&Normal lines", kNormal, 8, 40, 50, 10, WS_GROUP | WS_TABSTOP),
                                    AutoRadioButton("&Thick lines", kThick, 60, 40, 50, 10),
                                    AutoRadioButton("&White background", kWhite, 8, 56, 60, 10, WS_GROUP | WS_TABSTOP),
                                    AutoRadioButton("Gra&y background", kGray, 70, 56, 60, 10),
                                    AutoCheckBox("&Grid", kGrid, 8, 72, 40, 10, WS_GROUP),
                                    CheckBox("Plain", kPlain, 60, 72, 40, 10),
                                    DefPushButton("OK", IDOK, 50, 100, 40, 14, WS_GROUP)}});
    clicked.clear();
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "IDD_CONFIG"}).Do([](const ModalQuestion& q) {
        auto dlg = static_cast<HWND>(q.window);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kColor), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kThick), BST_CHECKED);
        // The start state is Color, Thick and White. Clicking Mono must clear Color, its partner,
        // and leave the other two pairs alone.
        SendDlgItemMessage(dlg, kMono, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kMono), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kColor), BST_UNCHECKED) << "same group";
        EXPECT_EQ(IsDlgButtonChecked(dlg, kThick), BST_CHECKED) << "another group";
        EXPECT_EQ(IsDlgButtonChecked(dlg, kWhite), BST_CHECKED);
        SendDlgItemMessage(dlg, kGrid, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kGrid), BST_CHECKED);
        SendDlgItemMessage(dlg, kPlain, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kPlain), BST_UNCHECKED) << "a plain check box waits for the program";
        EnableWindow(GetDlgItem(dlg, kThick), FALSE);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kThick)));
        SendDlgItemMessage(dlg, IDOK, BM_CLICK, 0, 0);
        return ModalAnswer{};
    });
    EXPECT_EQ(DialogBox(nullptr, "IDD_CONFIG", nullptr, ConfigProc), 1);
    // The plain check box is in the list although its state stayed unchecked: it does report the
    // click, and changing the mark is left to the program. Checking Mono cleared Color without a
    // click entry for Color.
    EXPECT_EQ(clicked, (std::vector<int>{kMono, kGrid, kPlain, IDOK}));
}

TEST_F(DialogTest, AThreeStateBoxGoesCheckedThenIndeterminateThenUncheckedAndAPlainOneWaits)
{
    // This kPlain hides the file-level constant of the same name inside the test.
    constexpr int kAuto = 301, kPlain = 302;
    RegisterDialog(
        "IDD_THREE",
        DialogTemplate{.caption = "Three states",
                       .cx = 120,
                       .cy = 60,
                       .controls = {Control("&Bold", kAuto, "button", BS_AUTO3STATE | WS_TABSTOP, 8, 8, 60, 10),
                                    Control("&Mixed", kPlain, "button", BS_3STATE, 8, 22, 60, 10),
                                    DefPushButton("OK", IDOK, 50, 40, 40, 14, WS_GROUP)}});
    clicked.clear();
    DialogScript script;
    script.Expect({.kind = "dialog", .name = "IDD_THREE"}).Do([](const ModalQuestion& q) {
        auto dlg = static_cast<HWND>(q.window);
        std::vector<UINT> states;
        // Four clicks show the full cycle and its restart: from unchecked to checked,
        // indeterminate, unchecked, and checked again.
        for (int click = 0; click < 4; ++click) {
            SendDlgItemMessage(dlg, kAuto, BM_CLICK, 0, 0);
            states.push_back(IsDlgButtonChecked(dlg, kAuto));
        }
        EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));
        // Sets the third state directly, without the clicks that lead to it, to show that the next
        // click depends on the present state alone.
        CheckDlgButton(dlg, kAuto, BST_INDETERMINATE);
        SendDlgItemMessage(dlg, kAuto, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kAuto), UINT(BST_UNCHECKED)) << "from the third state a click clears";
        SendDlgItemMessage(dlg, kPlain, BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kPlain), UINT(BST_UNCHECKED)) << "a plain three-state box waits";
        // The program can still put the plain box in the third state itself; it is the click that
        // changes nothing.
        CheckDlgButton(dlg, kPlain, BST_INDETERMINATE);
        EXPECT_EQ(IsDlgButtonChecked(dlg, kPlain), UINT(BST_INDETERMINATE));
        SendDlgItemMessage(dlg, IDOK, BM_CLICK, 0, 0);
        return ModalAnswer{};
    });
    EXPECT_EQ(DialogBox(nullptr, "IDD_THREE", nullptr, ConfigProc), 1);
}

// ---- message boxes ----

TEST_F(DialogTest, MessageBoxIsAnsweredByTheScript)
{
    DialogScript script;
    script.ExpectMessage("Cannot open database!").Do([](const ModalQuestion& q) {
        EXPECT_EQ(q.title, "Ritmex");
        EXPECT_EQ(q.buttons, (std::vector<std::string>{"Yes", "No"}));
        return ModalAnswer{.result = IDNO};
    });
    EXPECT_EQ(MessageBox(nullptr, "Cannot open database!", "Ritmex", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    // The box has no Cancel button to report, so a cancelled step yields IDOK here, while the box
    // above returned the scripted IDNO.
    script.ExpectMessage("Printing error").Cancel();
    EXPECT_EQ(MessageBox(nullptr, "Printing error", "Ritmex", MB_OK), IDOK) << "a box with only OK answers OK";
}

TEST_F(DialogTest, UnexpectedMessageBoxFailsTheTest)
{
    // Static because the statement given to EXPECT_NONFATAL_FAILURE cannot refer to ordinary local
    // variables. The script is created inside that statement, so a failure it reports up to its
    // destruction is still caught, and the failure text must contain "Surprise".
    static int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            result = MessageBox(nullptr, "Surprise", "Ritmex", MB_OKCANCEL);
        },
        "Surprise");
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace

namespace {

// With no script and nobody at the screen the calls must return by themselves: Cancel where the
// box has that button, OK where it is the single one, and FALSE from PrintDlg.
TEST_F(DialogTest, NobodyToAskOffscreenTakesTheWayOut)
{
    // No script installed: nothing may wait for a person.
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Ritmex", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Done", "Ritmex", MB_OK), IDOK);
    PRINTDLG pd;
    pd.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&pd));
}

}  // namespace

// ---- Return and the default button ----

namespace {

constexpr int kMore = 1019, kNote = 1020, kShowGrid = 1021;
// Ids of the buttons pressed, in order, as RecordingProc heard them.
std::vector<int> pressed;

// Notes button presses and keeps the dialog open even for OK and Cancel, so the test can read
// which button Return chose and must destroy the window itself. TRUE for WM_INITDIALOG puts the
// focus on the first tab stop, More....
INT_PTR RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        pressed.push_back(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// Return presses the default button wherever the focus stands, unless a
// person moved it onto another push button (which then stands as the default),
// as the window system's dialogs do.
TEST_F(DialogTest, ReturnPressesTheDefaultButtonUnlessAPersonMovedToAnother)
{
    DialogTemplate report = DialogTemplate{.caption = "Report", .cx = 200, .cy = 100, .controls = {}};
    report.style |= WS_VISIBLE;
    // The order here is the Tab order the cases count on: More..., edit, check box, OK, Cancel,
    // then round to More... again.
    report.controls = std::vector<DialogControl>{PushButton("More...", kMore, 6, 6, 50, 14),
                                                 EditText(kNote, 6, 26, 100, 12),
                                                 CheckBox("&Grid", kShowGrid, 6, 44, 60, 10),
                                                 DefPushButton("OK", IDOK, 140, 6, 44, 14),
                                                 PushButton("Cancel", IDCANCEL, 140, 26, 44, 14)};
    RegisterDialog("IDD_REPORT", report);
    struct Case {
        const char* how;
        std::function<void(HWND)> move;
        int pressedByReturn;
    };
    // Builds a move from a list of key and modifier pairs. The list is captured by value because
    // the returned function runs later, when the argument is gone.
    auto keys = [](std::vector<std::pair<WORD, DWORD>> list) {
        return [list](HWND) {
            for (auto [vk, mods] : list) wintest::PressKey(vk, mods);
        };
    };
    // One Tab from the opening focus reaches the edit and four reach Cancel. In the case that
    // leaves Cancel, Shift+Tab wraps back from More... to Cancel, and two Tabs go on through
    // More... to the edit, where OK is the default again. Two cases end with the focus on More...
    // yet differ: reached by keys it takes Return, focused by SetFocus it does not.
    const std::vector<Case> cases = {
        {"the first push button, focused when the dialog opens", [](HWND) {}, IDOK},
        {"the edit, reached by Tab", keys({{VK_TAB, 0}}), IDOK},
        {"the check box, reached by Tab", keys({{VK_TAB, 0}, {VK_TAB, 0}}), IDOK},
        {"OK itself, reached by Tab", keys({{VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}}), IDOK},
        {"Cancel, reached by Tab", keys({{VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}}), IDCANCEL},
        {"More..., reached by Shift+Tab from the edit", keys({{VK_TAB, 0}, {VK_TAB, FSHIFT}}), kMore},
        {"the edit, after Cancel was reached and left", keys({{VK_TAB, FSHIFT}, {VK_TAB, 0}, {VK_TAB, 0}}), IDOK},
        {"More..., focused by the program", [](HWND dlg) { SetFocus(GetDlgItem(dlg, kMore)); }, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        pressed.clear();
        // A new dialog for each case, since the moves change which button stands as the default.
        HWND dlg = CreateDialog(nullptr, "IDD_REPORT", nullptr, RecordingProc);
        ASSERT_NE(dlg, nullptr);
        auto serve = [dlg] {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsDialogMessage(dlg, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
            }
        };
        c.move(dlg);
        serve();
        // The moves have been served by now, so what is recorded after this comes from Return
        // alone.
        pressed.clear();
        wintest::PressKey(VK_RETURN);
        serve();
        EXPECT_EQ(pressed, std::vector<int>{c.pressedByReturn});
        DestroyWindow(dlg);
    }
}
