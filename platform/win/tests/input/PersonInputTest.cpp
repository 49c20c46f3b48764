// Modal windows answered by a person's mouse and keyboard (real Qt events
// through the window system's path, platform/testing/RealInput.h): message
// boxes, dialogs from templates closed every way a person closes them, and
// the print and file choosers taking typed text.

#include "platform/testing/CommandOutput.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/SystemTranslations.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QTranslator>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens modal windows over a real owner window and answers them with mouse and keyboard events.
// Because a modal call blocks, a test first queues its answer with realinput::When under the
// window's title and then makes the call, checking the result and what was recorded once it
// returns. The window procedures are plain callbacks, so they report through static members and
// file-level variables. SetUp empties some of these; the tests clear others themselves before the
// step they watch.
class PersonInput : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        owner = wintest::MakeTopLevelWindow("PersonOwner",
                                            OwnerProc,
                                            "Owner",
                                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                            RECT{50, 50, 350, 250});
        ASSERT_NE(owner, nullptr);
        SetActiveWindow(owner);
        // Messages from creating and activating the owner are served before the records are
        // cleared, so that a test starts with only its own.
        wintest::PumpMessages();
        ownerKeys.clear();
        commands.clear();
        insideDialog = false;
    }
    void TearDown() override
    {
        RealInputTest::TearDown();
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
    }

    static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_KEYDOWN) ownerKeys.push_back(WORD(wParam));
        // The flag is copied at dispatch, which tells later whose message loop delivered the
        // command.
        if (message == WM_COMMAND) commands.push_back({LOWORD(wParam), insideDialog});
        if (message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawActions.push_back(item->itemAction);
            if (item->itemAction != ODA_FOCUS) {  // nothing for a change of focus, as many owners do
                HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
                FillRect(item->hDC, &item->rcItem, red);
                DeleteObject(red);
            }
            return TRUE;
        }
        // Runs a nested modal box from inside whichever loop dispatched the message, the dialog's
        // own loop included.
        if (message == kAskFromOwner) MessageBox(window, "Asked from the owner while a dialog is up.", "Notice", MB_OK);
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Messages from WM_APP upwards are left to applications, so this cannot collide with a system
    // message.
    static constexpr UINT kAskFromOwner = WM_APP + 1;

    struct Command {
        int id;
        bool insideDialog;  // dispatched while the dialog's call had not returned
    };

    HWND owner = nullptr;
    // Static because OwnerProc has no pointer to the fixture.
    static inline std::vector<WORD> ownerKeys;
    static inline std::vector<Command> commands;
    static inline bool insideDialog = false;
    static inline std::vector<UINT> drawActions;
};

// ---- message boxes ----

struct BoxCase {
    // Goes into the trace, so a failure names the case.
    const char* rule;
    UINT type;
    // Runs while the box is up, from inside the MessageBox call.
    std::function<void()> answer;
    int result;
};

TEST_F(PersonInput, MessageBoxesTakeClicksReturnEscapeAndAccessKeys)
{
    const std::vector<BoxCase> cases = {
        {"a click on a button", MB_YESNO, [] { realinput::Click("No"); }, IDNO},
        {"Return presses the default button", MB_OKCANCEL, [] { realinput::Key("Return"); }, IDOK},
        {"Return presses the second when it is the default",
         MB_YESNO | MB_DEFBUTTON2,
         [] { realinput::Key("Return"); },
         IDNO},
        {"Escape is Cancel", MB_YESNOCANCEL, [] { realinput::Key("Escape"); }, IDCANCEL},
        {"Escape answers an OK box", MB_OK, [] { realinput::Key("Escape"); }, IDOK},
        {"Escape does nothing without a cancel answer",
         MB_YESNO,
         [] {
             // A Yes/No box has no cancel answer, so neither Escape nor the close button may end
             // it. The click on Yes gives IDYES only if the box is still there.
             realinput::Key("Escape");
             realinput::CloseActiveWindow();
             realinput::Click("Yes");
         },
         IDYES},
        {"an access key with Alt", MB_ABORTRETRYIGNORE, [] { realinput::Key("Alt+I"); }, IDIGNORE},
        {"an access key alone", MB_YESNO, [] { realinput::Key("N"); }, IDNO},
        {"the close button is Cancel", MB_RETRYCANCEL, [] { realinput::CloseActiveWindow(); }, IDCANCEL},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.rule);
        bool ownerDisabled = false;
        realinput::When("Question", [&] {
            // Has to be read while the box is up: the owner is enabled again by the time
            // MessageBox returns.
            ownerDisabled = !IsWindowEnabled(owner);
            c.answer();
        });
        EXPECT_EQ(MessageBox(owner, "Go on?", "Question", c.type), c.result);
        EXPECT_TRUE(ownerDisabled) << "the owner takes no input while the box is up";
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_FALSE(realinput::WindowShown("Question"));
    }
}

TEST_F(PersonInput, ABoxWithAShortTextIsWideEnoughForItsWholeCaption)
{
    const char* caption = "The Quirell Nesbrik Layout Program";
    // If the step below never ran, both would stay 0 and the final 0 > 100 would fail.
    int width = 0, captionWidth = 0;
    realinput::When(caption, [&] {
        QWidget* box = QApplication::activeWindow();
        // Measured with a bold copy of the box's own font, in which the caption usually runs wider
        // than in the plain one.
        QFont bold = box->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(caption));
        // Read before Return is sent, since the box is gone once MessageBox returns.
        width = box->width();
        realinput::Key("Return");
    });
    EXPECT_EQ(MessageBox(owner, "Unable to open file ", caption, MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_GT(width, captionWidth + 100) << "the caption and the title bar's buttons fit";
}

TEST_F(PersonInput, TheOwnerGetsItsKeysBackAfterTheBox)
{
    realinput::When("Notice", [] { realinput::Key("Return"); });
    EXPECT_EQ(MessageBox(owner, "Done.", "Notice", MB_OK), IDOK);
    // Keys go to the active window, so F5 must wait until the owner is active again.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Owner"; }));
    realinput::Key("F5");
    wintest::PumpMessages();
    // The whole list is compared, so the Return that closed the box must not have reached the
    // owner as well.
    EXPECT_EQ(ownerKeys, std::vector<WORD>{VK_F5});
}

// WM_KEYDOWN adds the key and WM_KILLFOCUS adds 0, which is no key's code, so one comparison
// checks both the keys and the focus.
std::vector<WORD> paneKeys;

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) paneKeys.push_back(WORD(wParam));
    if (message == WM_KILLFOCUS) paneKeys.push_back(0);  // the focus went away
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(PersonInput, AMenuLeftWithEscapeLeavesTheFocusAndTheKeysWithThePane)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = PaneProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "PersonPane";
    ASSERT_NE(RegisterClass(&wc), 0);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, "&Print");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(owner, bar);
    HWND pane = CreateWindow("PersonPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
    SetFocus(pane);
    wintest::PumpMessages();
    // Cleared after the focus has settled on the pane; whatever the menu causes from here on is
    // recorded.
    paneKeys.clear();
    realinput::Key("Alt+F");
    // The open menu is a window of its own, so the active title ceases to be "Owner".
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() != "Owner"; }, 3000))
        << "the menu opened";
    // The first Escape closes the File menu and the second leaves the menu bar; only then is F5 an
    // ordinary key for the pane.
    realinput::Key("Escape");
    realinput::Key("Escape");
    realinput::Key("F5");
    wintest::PumpMessages();
    EXPECT_EQ(GetFocus(), pane);
    // A 0 in the list would mean the focus left the pane for a while, even if it came back later.
    EXPECT_EQ(paneKeys, std::vector<WORD>{VK_F5}) << "the pane keeps the focus all along and gets the key after";
}

TEST_F(PersonInput, AnAccessKeySharedWithAGreyedItemMovesOnToTheEnabledOne)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, "&New");
    // Shares the access key R with "P&rint Setup..." below. With two items on one key, the key
    // moves the highlight instead of choosing.
    AppendMenu(file, MF_STRING | MF_GRAYED, 101, "&Revert to Saved");
    AppendMenu(file, MF_STRING, 102, "P&rint Setup...");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(owner, bar);
    wintest::PumpMessages();
    realinput::Key("Alt+F");
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() != "Owner"; }, 3000))
        << "the menu opened";
    realinput::Key("R");  // the greyed Revert to Saved, highlighted only
    realinput::Key("R");  // Print Setup
    // Chooses the highlighted item. Had the second R not moved on, the highlight would still be on
    // the greyed item and no command 102 would come.
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([] { return !commands.empty(); }, 3000)) << "no command came";
    EXPECT_EQ(commands.front().id, 102);
}

// ---- dialogs from templates ----

std::string typedName;

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // TRUE leaves the focus to the dialog manager, which gives it to the first control that takes
    // it. That is the edit, so tests can type without clicking first.
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        // Cancel and Keep (3) store the text too, so a test can check what was typed whichever way
        // the dialog ended.
        if (id == IDOK || id == IDCANCEL || id == 3) {
            char text[64] = {};
            GetDlgItemText(dialog, 100, text, sizeof text);
            typedName = text;
            // The id becomes the result of DialogBoxParam.
            EndDialog(dialog, id);
            return TRUE;
        }
    }
    return FALSE;
}

void RegisterNameDialog()
{
    DialogTemplate t{.caption = "Name", .x = 10, .y = 10, .cx = 160, .cy = 60};
    // The label has to stand directly before the edit: a label's access key moves the focus to the
    // control after it. The order also sets the Tab order of edit, OK, Cancel, Keep.
    t.controls = {
        LText("&Name:", IDC_STATIC, 6, 8, 30, 8),
        EditText(100, 40, 6, 70, 12),
        DefPushButton("OK", IDOK, 116, 6, 40, 14),
        PushButton("Cancel", IDCANCEL, 116, 24, 40, 14),
        PushButton("&Keep", 3, 116, 42, 40, 14),
    };
    RegisterDialog("NAME_DIALOG", t);
}

struct CloseCase {
    const char* rule;
    std::function<void()> close;
    INT_PTR result;
};

TEST_F(PersonInput, ADialogEndsAtOnceWhicheverWayItIsClosed)
{
    RegisterNameDialog();
    const std::vector<CloseCase> cases = {
        {"a click on OK", [] { realinput::Click("OK"); }, IDOK},
        {"Return", [] { realinput::Key("Return"); }, IDOK},
        {"Escape", [] { realinput::Key("Escape"); }, IDCANCEL},
        {"a click on Cancel", [] { realinput::Click("Cancel"); }, IDCANCEL},
        {"an Alt access key", [] { realinput::Key("Alt+K"); }, 3},
        {"the close button", [] { realinput::CloseActiveWindow(); }, IDCANCEL},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Both records survive a pass of the loop, and a leftover command would satisfy the wait
        // below at once.
        commands.clear();
        typedName.clear();
        realinput::When("Name", [&] {
            realinput::Type("Ana");
            c.close();
            // A command chosen a moment after the dialog went must run in
            // the caller's loop, not in the dialog's.
            QTimer::singleShot(100, [this] { PostMessage(owner, WM_COMMAND, 77, 0); });
        });
        // Set for exactly the length of the call, so a command 77 served by the dialog's loop
        // would be recorded with true.
        insideDialog = true;
        const INT_PTR result = DialogBoxParam(GetModuleHandle(nullptr), "NAME_DIALOG", owner, NameDialogProc, 0);
        insideDialog = false;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(typedName, "Ana");
        EXPECT_TRUE(IsWindowEnabled(owner));
        // The command is posted by a timer, so it may come only after the call has returned; this
        // wait then runs the loop that delivers it.
        ASSERT_TRUE(realinput::WaitUntil([] { return !commands.empty(); }, 3000));
        // Serves whatever else is queued, so that a second command would show in the count.
        wintest::PumpMessages();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_FALSE(commands[0].insideDialog);
    }
}

TEST_F(PersonInput, AnAccessKeyOfALabelMovesToItsEdit)
{
    RegisterNameDialog();
    // Keep ends this first dialog with 3; the one below starts afresh.
    realinput::When("Name", [] {
        realinput::Click("Keep");  // the focus leaves the edit ...
    });
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "NAME_DIALOG", owner, NameDialogProc, 0), 3);
    // Two Tabs go from the edit past OK to Cancel. If Alt+N did not bring the focus back, "Iva"
    // would miss the edit and Return would press Cancel, giving IDCANCEL.
    realinput::When("Name", [] {
        realinput::Key("Tab Tab Alt+N");  // ... and Alt+N brings it back to the name
        realinput::Type("Iva");
        realinput::Key("Return");
    });
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "NAME_DIALOG", owner, NameDialogProc, 0), IDOK);
    EXPECT_EQ(typedName, "Iva");
}

// A spin beside an edit: with UDS_ARROWKEYS the Up and Down keys typed in the
// edit step it, from what was typed there; without it they do nothing.
std::vector<int> spinScrolls;

INT_PTR CALLBACK SpinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The range is 0 to 10 and the start 5; the cases count from there.
        SendDlgItemMessage(dialog, 101, UDM_SETRANGE32, 0, 10);
        SendDlgItemMessage(dialog, 101, UDM_SETPOS32, 0, 5);
        return TRUE;
    }
    // The high word of WM_VSCROLL holds the spin's new position.
    if (message == WM_VSCROLL) spinScrolls.push_back(SHORT(HIWORD(wParam)));
    (void)lParam;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        char text[64] = {};
        GetDlgItemText(dialog, 100, text, sizeof text);
        typedName = text;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST_F(PersonInput, UpAndDownInASpinsFieldStepItWhenTheSpinTakesArrowKeys)
{
    struct Case {
        const char* rule;
        DWORD arrowKeys;
        std::function<void()> press;
        const char* shown;
        std::vector<int> scrolls;
    };
    // From 5, "Up Up Down" passes 6 and 7 and ends at 6. From a typed 9, the first Up gives 10 and
    // the second reports 10 again, so a step against the limit still sends its message. From a
    // typed 2, Down gives 1.
    const std::vector<Case> cases = {
        {"Up twice and Down once", UDS_ARROWKEYS, [] { realinput::Key("Up Up Down"); }, "6", {6, 7, 6}},
        {"Up at the top stays there",
         UDS_ARROWKEYS,
         [] {
             // Selects the 5 already there, so that the typed digit replaces it instead of joining
             // it.
             realinput::Key("Ctrl+A");
             realinput::Type("9");
             realinput::Key("Up Up");
         },
         "10",
         {10, 10}},
        {"from a typed number",
         UDS_ARROWKEYS,
         [] {
             realinput::Key("Ctrl+A");
             realinput::Type("2");
             realinput::Key("Down");
         },
         "1",
         {1}},
        {"a spin without arrow keys", 0, [] { realinput::Key("Up Down"); }, "5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        DialogTemplate t{.caption = "Spin", .x = 10, .y = 10, .cx = 160, .cy = 40};
        // The edit comes before the spin because UDS_AUTOBUDDY takes the preceding control as the
        // buddy. UDS_ALIGNRIGHT then places the spin at the edit's right edge, and UDS_SETBUDDYINT
        // writes the position into it.
        t.controls = {
            EditText(100, 6, 6, 60, 12),
            Control(
                "", 101, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | c.arrowKeys, 0, 0, 10, 12),
            DefPushButton("OK", IDOK, 110, 6, 40, 14),
        };
        // Registered in each pass, since the arrow key style under test is part of the template.
        RegisterDialog("SPIN_DIALOG", t);
        spinScrolls.clear();
        typedName.clear();
        realinput::When("Spin", [&] {
            c.press();
            // Presses OK, whose handler copies the edit's text into typedName for the comparison
            // below.
            realinput::Key("Return");
        });
        EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "SPIN_DIALOG", owner, SpinDialogProc, 0), IDOK);
        EXPECT_EQ(typedName, c.shown);
        EXPECT_EQ(spinScrolls, c.scrolls);
    }
}

// A drop-down list whose list is open takes Return and Escape itself: they
// close the list (Return choosing the item under the highlight), and only
// the next one reaches the dialog.
HWND pickDialog = nullptr;
// -1 is no item's index, so a dialog that ended without storing a choice cannot pass for Alpha,
// which is 0.
int pickedItem = -1;

INT_PTR CALLBACK PickDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // Kept so that the steps run from outside this procedure can reach the combo box.
        pickDialog = dialog;
        for (const char* item : {"Alpha", "Beta", "Gamma"})
            SendDlgItemMessage(dialog, 200, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Starts on Alpha, item 0: one Down leads to Beta, 1, and two to Gamma, 2.
        SendDlgItemMessage(dialog, 200, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        pickedItem = int(SendDlgItemMessage(dialog, 200, CB_GETCURSEL, 0, 0));
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// A click on the middle of the dialog's combo box.
void ClickThePickList()
{
    RECT r;
    GetWindowRect(GetDlgItem(pickDialog, 200), &r);
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // GetWindowRect answers in screen coordinates, while the click is given in the dialog's own.
    ScreenToClient(pickDialog, &middle);
    realinput::ClickAt(int(middle.x), int(middle.y));
}

TEST_F(PersonInput, ReturnAndEscapeInAnOpenComboListCloseTheListNotTheDialog)
{
    DialogTemplate t{.caption = "Pick", .x = 10, .y = 10, .cx = 160, .cy = 60};
    t.controls = {
        ComboBox(200, 6, 6, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 110, 6, 40, 14),
        PushButton("Cancel", IDCANCEL, 110, 24, 40, 14),
    };
    RegisterDialog("PICK_DIALOG", t);
    struct Case {
        const char* rule;
        std::function<void()> open;
        const char* closeList;
        int picked;
    };
    // The picked value follows from the start at 0: Return takes over the highlighted item, while
    // Escape drops the highlight and leaves 0.
    const std::vector<Case> cases = {
        {"opened by a click, Down and Return", ClickThePickList, "Down Return", 1},
        {"opened by F4, Down Down and Return", [] { realinput::Key("F4"); }, "Down Down Return", 2},
        {"opened by Alt+Down, Down and Escape", [] { realinput::Key("Alt+Down"); }, "Down Escape", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        pickedItem = -1;
        bool listWasOpen = false;
        int pickedWithListClosed = -1;
        // Each step waits for the dialog's next turn: the keys of one step are
        // served by the dialog's loop after it.
        realinput::When("Pick", c.open);
        realinput::When("Pick", [&] {
            // Looked up before the keys are sent, because they close the list. Without this check
            // a list that never opened could go unnoticed.
            listWasOpen = QApplication::activePopupWidget() != nullptr;
            realinput::Key(c.closeList);
        });
        realinput::When("Pick", [&] {
            // Read before the last Return, so it shows what closing the list chose; pickedItem
            // shows the choice as the dialog ends.
            pickedWithListClosed = int(SendDlgItemMessage(pickDialog, 200, CB_GETCURSEL, 0, 0));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list is still open";
            realinput::Key("Return");
        });
        // IDOK in the Escape case too: had that Escape reached the dialog, the result would be
        // IDCANCEL.
        EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PICK_DIALOG", owner, PickDialogProc, 0), IDOK);
        EXPECT_TRUE(listWasOpen);
        EXPECT_EQ(pickedWithListClosed, c.picked);
        EXPECT_EQ(pickedItem, c.picked);
    }
}

TEST_F(PersonInput, ABoxAskedOverADialogGivesTheKeyboardBackToTheDialog)
{
    RegisterNameDialog();
    std::string activeAfterBox;
    // The owner asks while the dialog is up, as a help hook's message makes it do.
    realinput::When("Name", [&] { PostMessage(owner, kAskFromOwner, 0, 0); });
    // Answers the box that OwnerProc opens; it runs within the dialog's call, which goes on once
    // the box has closed.
    realinput::When("Notice", [] { realinput::Key("Return"); });
    realinput::When("Name", [&] {
        activeAfterBox = realinput::ActiveWindowTitle();
        // Typed without a click, so the name arrives only if the edit itself has the focus again,
        // not merely the dialog's window.
        realinput::Type("Eva");
        realinput::Key("Return");
    });
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "NAME_DIALOG", owner, NameDialogProc, 0), IDOK);
    EXPECT_EQ(activeAfterBox, "Name");
    EXPECT_EQ(typedName, "Eva");
}

TEST_F(PersonInput, AnOwnerDrawnButtonKeepsItsPictureWhenTheFocusComesAndGoes)
{
    HWND button = CreateWindow("button",
                               "",
                               WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                               0,
                               0,
                               50,
                               40,
                               owner,
                               reinterpret_cast<HMENU>(3),
                               nullptr,
                               nullptr);
    // Waits for the owner to be active, so that its activation is not mixed up with the focus
    // change made below.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Owner"; }));
    EXPECT_EQ(wintest::WindowPixel(button, 25, 20), RGB(255, 0, 0));
    // Emptied so that an ODA_FOCUS found at the end belongs to the SetFocus that follows.
    drawActions.clear();
    SetFocus(button);  // the next drawing is the one for the focus
    // The owner paints nothing for ODA_FOCUS, so red here means the earlier picture was kept and
    // not wiped before the request.
    EXPECT_EQ(wintest::WindowPixel(button, 25, 20), RGB(255, 0, 0));
    // Shows that the focus request really came; without it the pixel check above would prove
    // nothing.
    EXPECT_NE(std::find(drawActions.begin(), drawActions.end(), UINT(ODA_FOCUS)), drawActions.end());
}

// ---- the common dialogs ----

TEST_F(PersonInput, TheSaveDialogTakesATypedName)
{
    ScratchDir dir;
    const std::string path = dir.File("chart.txt");
    realinput::When("Save the chart", [&] {
        realinput::Type(path);
        realinput::Key("Return");
    });
    // An empty string at the start means that no file name is proposed.
    char file[512] = {};
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    // The filter is pairs of description and pattern, each ended by a null, with one more null
    // after the last. The literal's own terminator supplies that last one.
    ofn.lpstrFilter = "Text files (*.txt)\0*.txt\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Save the chart";
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), path);
}

TEST_F(PersonInput, ThePrintDialogTakesATypedOutputFile)
{
    ScratchDir dir;
    const std::string path = dir.File("page.pdf");
    realinput::When("Print", [&] {
        realinput::ClickNamed("filename");  // the output file of printing to a file
        // Selects the proposed file name, so that the typed path replaces it.
        realinput::Key("Ctrl+A");
        realinput::Type(path);
        realinput::Key("Return");
    });
    PRINTDLG pd;
    pd.hwndOwner = owner;
    // The class library's flags: the PDF file is the desktop's PDF printer, not
    // the hidden "print to file" of a printer's own output.
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    ASSERT_TRUE(PrintDlg(&pd));
    // PD_RETURNDC makes the dialog hand over a device context, which the caller has to delete.
    ASSERT_NE(pd.hDC, nullptr);
    DOCINFO doc;
    doc.lpszDocName = "page";
    ASSERT_GT(StartDoc(pd.hDC, &doc), 0);
    StartPage(pd.hDC);
    TextOut(pd.hDC, 100, 100, "Page", 4);
    EndPage(pd.hDC);
    EndDoc(pd.hDC);
    DeleteDC(pd.hDC);
    // Checked only after EndDoc and DeleteDC, when the output is complete.
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(PersonInput, PrintSetupSaysSoAndItsButtonIsOK)
{
    // Both start at the value that fails, so a step that never ran cannot pass; the step sets both
    // to false before it looks at the buttons.
    bool okShown = false, printShown = true;
    realinput::When("Print Setup", [&] {
        QWidget* dialog = QApplication::activeWindow();
        printShown = false;
        okShown = false;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            okShown = okShown || button->text() == "OK";
            // The access key marker is removed first, so "&Print" counts as "Print".
            printShown = printShown || button->text().remove('&') == "Print";
        }
        realinput::Key("Escape");
    });
    PRINTDLG pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_PRINTSETUP;
    // PrintDlg returns FALSE for a cancelled dialog, and Escape cancels this one.
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_TRUE(okShown);
    EXPECT_FALSE(printShown);
}

// On a Croatian desktop it is titled in Croatian, its button speaks the
// language of "Odustani" beside it, and none of the toolkit's misspelt words
// ("Lakalna datoteka") shows.
TEST_F(PersonInput, PrintSetupSpeaksTheDesktopsLanguage)
{
    const std::unique_ptr<QTranslator> croatian = LoadSystemTranslation(QLocale(QLocale::Croatian, QLocale::Croatia));
    // The translation belongs to the machine's toolkit, so its absence skips the test instead of
    // failing it.
    if (!croatian) GTEST_SKIP() << "no Croatian translation of the toolkit on this machine";
    QCoreApplication::installTranslator(croatian.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);  // as at a program's start
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault to be of use in restoring it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
    std::vector<std::string> buttons;
    QStringList texts;
    // The title is part of the test: the step waits for the Croatian one.
    realinput::When("Postavljanje ispisa", [&] {
        QWidget* dialog = QApplication::activeWindow();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons.push_back(button->text().remove('&').toStdString());
        for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        // Takes every entry of each combo box, not only the one showing, so a misspelt word inside
        // a closed list is found too.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        realinput::Key("Escape");
    });
    PRINTDLG pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_PRINTSETUP;
    EXPECT_FALSE(PrintDlg(&pd));
    QLocale::setDefault(before);
    // Taken out while croatian still owns the translator; the LanguageChange after it tells the
    // application that the texts are English again.
    QCoreApplication::removeTranslator(croatian.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_FALSE(texts.join('|').contains("Lakalna")) << texts.join('|').toStdString();
    // Also catches a step that never ran: the list would be empty, and the two checks for absent
    // words would pass by themselves.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "U redu"), buttons.end()) << ::testing::PrintToString(buttons);
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "OK"), buttons.end()) << ::testing::PrintToString(buttons);
}

// ---- help ----

struct ViewerCase {
    const char* rule;
    const char* script;  // the viewer's shell script; null: no such program
    // Whether the user is to be told, in a box titled "Help", that the page cannot be shown.
    bool told;
};

TEST_F(PersonInput, ThePrintDialogStartsFromThePaperOfTheSetting)
{
    ScratchDir dir;
    const std::string path = dir.File("letter.pdf");
    realinput::When("Print", [&] {
        realinput::ClickNamed("filename");
        realinput::Key("Ctrl+A");
        realinput::Type(path);
        realinput::Key("Return");
    });
    // GHND gives movable, zeroed memory, so it has to be locked to get a pointer and unlocked
    // before the handle is passed on.
    HGLOBAL setting = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* mode = static_cast<DEVMODE*>(GlobalLock(setting));
    *mode = DEVMODE{};
    // dmFields names the members that count; without DM_PAPERSIZE the paper size below would be
    // ignored.
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode->dmPaperSize = DMPAPER_LETTER;
    GlobalUnlock(setting);
    PRINTDLG pd;
    pd.hwndOwner = owner;
    pd.hDevMode = setting;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    ASSERT_TRUE(PrintDlg(&pd));
    DOCINFO doc;
    doc.lpszDocName = "letter";
    ASSERT_GT(StartDoc(pd.hDC, &doc), 0);
    // The page stays empty, since only its size is read afterwards.
    StartPage(pd.hDC);
    EndPage(pd.hDC);
    EndDoc(pd.hDC);
    DeleteDC(pd.hDC);
    GlobalFree(setting);
    // PDF sizes are in points, 72 to the inch: 8.5 * 72 = 612 and 11 * 72 = 792.
    EXPECT_NE(CommandOutput("pdfinfo '" + path + "'").find("612 x 792"), std::string::npos) << "US Letter";
}

TEST_F(PersonInput, HelpSaysSoWhenNoViewerCanShowThePage)
{
    ScratchDir dir;
    dir.Write("help/index.html", "<p>Keys</p>");
    // Ties the name "keys.hlp" to a folder of pages, so WinHelp has a page to hand to the viewer.
    RegisterHelpFile("keys.hlp", HelpFile{.folder = dir.File("help"), .contentsPage = "index.html"});
    const std::vector<ViewerCase> cases = {
        {"an opener that finds no browser", "#!/bin/sh\nexit 3\n", true},
        {"an opener that is not installed", nullptr, true},
        {"an opener that shows the page", "#!/bin/sh\necho \"$1\" > \"$0.shown\"\n", false},
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // The row's index, from the address of c within the vector, gives each case its own file
        // name; c must stay a reference for this. The third case uses "viewer-2" and leaves
        // "viewer-2.shown".
        const std::string name = "viewer-" + std::to_string(&c - cases.data());
        const std::string viewer = dir.File(name);
        // With a null script no file is written, so the viewer's path names a program that does
        // not exist.
        if (c.script) {
            dir.Write(name, c.script);
            // A freshly written script is not executable until it is given the permission.
            std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        }
        wintest::SetHelpViewer(viewer);
        std::vector<std::string> told;
        // Queued only where a box is expected, so that no unanswered step is left over for a later
        // case.
        if (c.told)
            realinput::When("Help", [&] {
                told = realinput::VisibleTexts();
                realinput::Key("Return");
            });
        // TRUE is expected even where the viewer fails: the failure reaches the user through the
        // box, not through this result.
        EXPECT_TRUE(WinHelp(owner, "keys.hlp", HELP_CONTENTS, 0));
        if (c.told) {
            // The box may come up only after WinHelp has returned, so the wait gives it time to
            // appear and be read.
            EXPECT_TRUE(realinput::WaitUntil([&] { return !told.empty(); }));
            EXPECT_NE(std::find(told.begin(),
                                told.end(),
                                "The help cannot be shown: no web browser is installed to show its pages."),
                      told.end());
        } else {
            // The viewer makes its file before it writes the page's name into it.
            EXPECT_TRUE(realinput::WaitUntil([&] {
                return dir.Exists(name + ".shown") && dir.Read(name + ".shown").find("index.html") != std::string::npos;
            }));
        }
    }
    wintest::SetHelpViewer("");
}

}  // namespace
