// The Open dialog with a program's template beside its standard part: shown
// again and again, it has one standard part and the template as the program
// registered it; a name it opens with is selected, so typing replaces it; a
// name with "*" or "?" is a pattern unless a file has that very name.

#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/FileDialog.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Windows.h"

namespace {

// Drives CFileDialog through window messages while DoModal is running. A test first queues an
// expectation on a DialogScript, then calls DoModal; the script's callback gets the open window,
// examines its controls, sends WM_COMMAND for OK or Cancel and returns the matching answer. What
// DoModal returns and what the dialog object holds are compared afterwards. The template tests
// rely on a dialog registered under kTemplate before the first showing.
constexpr UINT kTemplate = 4711;
constexpr int kSwitch = 4712;

// Walks the direct children and does not descend, so a control sitting inside a nested child
// window would not be counted.
int ChildrenWithId(HWND dialog, int id)
{
    int count = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count += GetDlgCtrlID(child) == id ? 1 : 0;
    return count;
}

using FileDialogs = OffscreenTest;

TEST_F(FileDialogs, EveryShowingHasOneStandardPartAndTheProgramsTemplateOnce)
{
    RegisterDialog(kTemplate,
                   DialogTemplate{.caption = "",
                                  .cx = 80,
                                  .cy = 40,
                                  .style = WS_CHILD,
                                  .controls = {CheckBox("&Switch", kSwitch, 2, 2, 60, 10)}});
    // Taken before the first showing, so a showing that wrote standard controls into the
    // registered template would give a different count at the end of its round.
    const std::size_t controls = RegisteredDialog(kTemplate)->controls.size();
    std::vector<LONG> widths;
    // A dialog object is made anew for each round; what could pile up between rounds is the
    // registered template, and that would show from the second round on.
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        CFileDialog dialog(TRUE);
        dialog.m_ofn.Flags |= OFN_ENABLETEMPLATE;
        dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
        DialogScript script;
        // The name is kTemplate written out as text, so the two have to change together.
        script.Expect({.kind = "dialog", .name = "#4711"}).Do([&widths](const ModalQuestion& q) {
            const HWND window = static_cast<HWND>(q.window);
            EXPECT_EQ(ChildrenWithId(window, IDC_FILE_LIST), 1);
            EXPECT_EQ(ChildrenWithId(window, kSwitch), 1);
            RECT r{};
            GetWindowRect(window, &r);
            widths.push_back(r.right - r.left);
            SendMessage(window, WM_COMMAND, IDCANCEL, 0);
            return ModalAnswer{.result = IDCANCEL};
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(RegisteredDialog(kTemplate)->controls.size(), controls)
            << "the template as the program registered it";
    }
    // An assertion that stops the test, because the lines below index three entries.
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[1], widths[0]);
    EXPECT_EQ(widths[2], widths[0]);
}

TEST_F(FileDialogs, TheNameItOpensWithIsSelectedForTypingOver)
{
    CFileDialog dialog(TRUE, nullptr, "*.VYM;*.XOD");
    DialogScript script;
    script.Expect({.kind = "dialog"}).Do([](const ModalQuestion& q) {
        const HWND window = static_cast<HWND>(q.window);
        char name[64] = {};
        GetDlgItemText(window, IDC_FILE_NAME, name, sizeof name);
        EXPECT_STREQ(name, "*.VYM;*.XOD");
        // EM_GETSEL packs the start into the low word and the end into the high word.
        // "*.VYM;*.XOD" has 5 + 1 + 5 = 11 characters, so 0 to 11 is the whole name.
        const DWORD selection = DWORD(SendDlgItemMessage(window, IDC_FILE_NAME, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 11);
        SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        return ModalAnswer{.result = IDCANCEL};
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FileDialogs, ANameWithPatternCharactersIsTheFileOfThatNameWhenThereIsOne)
{
    ScratchDir dir;
    dir.Write("Star*.qnv", "starred");
    dir.Write("Starlight.qnv", "other");
    // As a pattern, "St?r*.qnv" fits both files written above, yet it is the name of neither, so
    // OK must not return a path for it.
    struct Case {
        const char* typed;
        INT_PTR result;
        std::string path;
    } cases[] = {
        {"Star*.qnv", IDOK, dir.File("Star*.qnv")},  // the file itself, not a pattern
        {"St?r*.qnv", IDCANCEL, ""},                 // no such file: a pattern, the dialog stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Quotes (*.qnv)|*.qnv||");
        dialog.m_ofn.lpstrInitialDir = dir.Path().c_str();
        DialogScript script;
        script.Expect({.kind = "dialog"}).Do([&c, &dialog](const ModalQuestion& q) {
            const HWND window = static_cast<HWND>(q.window);
            SetDlgItemText(window, IDC_FILE_NAME, c.typed);
            SendMessage(window, WM_COMMAND, IDOK, 0);
            // Read while DoModal is still running: an empty path is the sign that OK was not
            // accepted, and the dialog then needs a Cancel to end.
            if (dialog.GetPathName().str().empty()) {  // not taken: the list shows the pattern's files
                SendMessage(window, WM_COMMAND, IDCANCEL, 0);
                return ModalAnswer{.result = IDCANCEL};
            }
            return ModalAnswer{.result = IDOK};
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.GetPathName().str(), c.path);
        }
    }
}

}  // namespace
