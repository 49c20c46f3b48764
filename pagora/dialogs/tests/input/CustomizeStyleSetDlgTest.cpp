// Customize Style Set used by hand: a read-only set saves only under a new
// name (Enter runs Save As), a refused or taken name asks again or changes
// nothing, a save or a delete that fails is reported and keeps the dialog
// and the set, a saved set is the one written; the Paragraph page shows a
// style's indents in the user's units and writes them back truncated.

#include "DialogsTestSupport.h"
#include "RecordingSamples.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/CustomizeStyleSetDlg.h"
#include "pagora/dialogs/SaveStyleSetAsDlg.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;

// Steps are tied to windows by these captions, so a step for kSaveAsTitle waits until that dialog
// has opened over the first one.
constexpr const char* kTitle = "Customize Style Set";
constexpr const char* kSaveAsTitle = "Save Style Set As";

// Tests write sets into a scratch folder, queue the user's steps with ri::When and then run
// DoModal; results are read from the files, the dialog object and the list of reported errors.
// Each step waits for a window title, so the order of the queued titles also states which window
// has to come up next.
class CustomizeStyleSet : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        // Message boxes carry this name as their title, and the steps that answer them wait for
        // it.
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterCustomizeStyleSetDialog();
        // Unit 0 is inches, which the indent tests rely on; the preference is shared by the whole
        // program, so TearDown sets it back too.
        UnitsPreference() = 0;
        scratch.UseAsRunFolder();
        // Errors from all three handlers go to one list instead of the screen, so a failure needs
        // no step to answer it and a test can compare the exact texts.
        previousOpen = SetFileOpenErrorHandler([this](const std::string& text) { reported.push_back(text); });
        previousFile = SetFileErrorHandler([this](const std::string& text) { reported.push_back(text); });
        previousMessage = SetLayoutMessageHandler([this](const std::string& text) { reported.push_back(text); });
    }
    void TearDown() override
    {
        // The handlers installed in SetUp hold this fixture's address, so they must be gone before
        // it is destroyed.
        SetFileOpenErrorHandler(previousOpen);
        SetFileErrorHandler(previousFile);
        SetLayoutMessageHandler(previousMessage);
        UnitsPreference() = 0;
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        RealInputTest::TearDown();
    }

    std::string Folder() const { return scratch.File("StyleSet"); }
    std::string SetFile(const std::string& name) const { return Folder() + "/" + name + ".ss"; }
    // A set saved as `name` in the folder, read-only when asked.
    CBStyleSet SavedSet(const std::string& name, bool readOnly = false)
    {
        // The read-only mark is set before SaveAs so that it is in the file as well as in the
        // returned copy. The failure check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        CBStyleSet set;
        set.SetDefaults();
        set.m_reserved = readOnly ? 1 : 0;
        EXPECT_TRUE(set.SaveAs(name));
        return set;
    }
    // Reads the set back from disk, so a test sees what was written and not what the dialog still
    // holds in memory.
    CBStyleSet Loaded(const std::string& name)
    {
        CBStyleSet set;
        EXPECT_TRUE(set.LoadFromFile(SetFile(name), TRUE)) << name;
        return set;
    }
    // The buffer takes 255 characters and the end; a longer text comes back cut.
    static std::string Text(HWND window, int id)
    {
        char text[256] = {};
        ::GetDlgItemText(window, id, text, sizeof text);
        return text;
    }
    static void ClickItem(HWND item)
    {
        RECT r{};
        ::GetWindowRect(item, &r);
        // ClickAt takes coordinates of the active window, so the item's screen rectangle is
        // converted to them. This works for controls inside a page as well, as long as their
        // dialog is the active window.
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(::GetActiveWindow(), &centre);
        ri::ClickAt(centre.x, centre.y);
    }
    static void TypeInto(HWND item, const char* text)
    {
        // The click gives the field the focus and Ctrl+A selects what it holds, so the typed text
        // replaces the old value instead of joining it.
        ClickItem(item);
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
    // A click on the middle of tab `index` of the dialog's tab control.
    static void ClickTab(CBCustomizeStyleSetDlg& dialog, int index)
    {
        RECT r{};
        // The rectangle is relative to the tab control, so its middle is mapped to the dialog
        // before the click. Tab 0 is the font page and tab 1 the paragraph page.
        ASSERT_TRUE(dialog.tabs.GetItemRect(index, &r));
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::MapWindowPoints(dialog.tabs.m_hWnd, dialog.m_hWnd, &middle, 1);
        ri::ClickAt(middle.x, middle.y);
    }
    // The message box up now: its texts kept, answered with `key`.
    void AnswerMessage(std::vector<std::string>& seen, const char* key)
    {
        // The texts include the button labels, which lets a test check for Yes and No. `seen` is
        // held by reference and has to live until DoModal returns.
        ri::When("Pagora", [&seen, key] {
            for (const std::string& text : ri::VisibleTexts()) seen.push_back(text);
            ri::Key(key);
        });
    }

    ScratchDir scratch;
    std::vector<std::string> reported;
    // The dialogs get pointers to these samples, so they live in the fixture and outlast every
    // dialog a test makes.
    RecordingCharSample fontSample;
    RecordingParaSample paragraphSample;

private:
    FileOpenErrorHandler previousOpen, previousFile;
    LayoutMessageHandler previousMessage;
};

// Compares whole texts; a message that only contains the wanted words does not count.
bool Shows(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text == wanted) return true;
    return false;
}

TEST_F(CustomizeStyleSet, AReadOnlySetCanOnlyBeSavedUnderANewNameAndEnterRunsSaveAs)
{
    const CBStyleSet original = SavedSet("Daily News", true);
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    // Each flag starts as the opposite of what is expected, so a step that did not run cannot pass
    // for a good result.
    bool save = true, del = true, saveAs = false;
    std::string shownName, style;
    ri::When(kTitle, [&] {
        save = ri::IsEnabled("Save");
        del = ri::IsEnabled("Delete");
        saveAs = ri::IsEnabled("Save As...");
        shownName = Text(dialog.m_hWnd, IDC_STYLE_SET_NAME);
        style = Text(dialog.m_hWnd, IDC_STYLE_SET_STYLE);
        // With Save disabled, Enter has to reach Save As, and the next step waits for that dialog.
        ri::Key("Return");
    });
    ri::When(kSaveAsTitle, [&] {
        ri::Type("Evening News");
        ri::Key("Return");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(save);
    EXPECT_FALSE(del);
    EXPECT_TRUE(saveAs);
    EXPECT_EQ(shownName, "Daily News");
    EXPECT_EQ(style, "Body Copy #1");
    const CBStyleSet written = Loaded("Evening News");
    EXPECT_EQ(written.m_name, "Evening News");
    EXPECT_EQ(written.m_fileName, "Evening News.ss");
    EXPECT_FALSE(IsReadOnlyStyleSet(written)) << "a copy saved by the user is the user's";
    EXPECT_EQ(dialog.WorkingSet().m_name, "Evening News");
    EXPECT_TRUE(IsReadOnlyStyleSet(Loaded("Daily News"))) << "the read-only set stays as it was";
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(CustomizeStyleSet, SavingASetWithoutANameAsksForOne)
{
    CBStyleSet unnamed;
    unnamed.SetDefaults();
    CBCustomizeStyleSetDlg dialog(unnamed, &fontSample, &paragraphSample);
    std::string shownName;
    ri::When(kTitle, [&] {
        shownName = Text(dialog.m_hWnd, IDC_STYLE_SET_NAME);
        // Save has no file name to write to here, so the Save As dialog must come up in place of a
        // write.
        ri::Click("Save");
    });
    ri::When(kSaveAsTitle, [] {
        ri::Type("Named");
        ri::Key("Return");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // This text is only shown in place of a missing name; the list below proves that no file was
    // named after it.
    EXPECT_EQ(shownName, "Unnamed Style Set");
    EXPECT_EQ(scratch.List("StyleSet"), std::vector<std::string>{"Named.ss"}) << "no file named \".ss\"";
    EXPECT_EQ(Loaded("Named").m_name, "Named");
}

TEST_F(CustomizeStyleSet, TheFontPagesAccessKeysReachItsFieldsNotTheDialogsButtons)
{
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    HWND focusAfterSize = nullptr, size = nullptr;
    UINT allCaps = BST_UNCHECKED;
    // Each key gets its own step, so its effect is complete before the next step looks at the
    // focus or the check box.
    ri::When(kTitle, [] { ri::Key("Alt+S"); });
    ri::When(kTitle, [&] {
        focusAfterSize = ::GetFocus();
        size = ::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE);
        ri::Key("Alt+A");
    });
    ri::When(kTitle, [&] {
        allCaps = ::IsDlgButtonChecked(dialog.characterPage.m_hWnd, IDC_FONT_ALL_CAPS);
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "neither key saved";
    // The size field may be a combo box whose inner edit holds the focus, so the focus window's
    // parent is accepted too.
    EXPECT_TRUE(size && focusAfterSize && (focusAfterSize == size || ::GetParent(focusAfterSize) == size));
    EXPECT_EQ(allCaps, UINT(BST_CHECKED));
    EXPECT_EQ(scratch.List("StyleSet"), std::vector<std::string>{"Basic.ss"});
}

TEST_F(CustomizeStyleSet, TheNewNameIsNoLongerThanTheFoldersPathLeavesRoomFor)
{
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::string typed;
    ri::When(kTitle, [] { ri::Click("Save As..."); });
    // Far more than the limit is typed, and the next step reads how much of it the field took.
    ri::When(kSaveAsTitle, [] { ri::Type(std::string(300, 'n')); });
    ri::When(kSaveAsTitle, [&] {
        typed = ri::FocusedText();
        ri::Key("Escape");
    });
    ri::When(kTitle, [] { ri::Key("Escape"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // With a folder path of 40 characters the name may have 214. Folder, slash, name and ".ss"
    // then make 258 characters, just under MAX_PATH's 260.
    EXPECT_EQ(typed.size(), 254 - Folder().size());
}

TEST_F(CustomizeStyleSet, ANameThatCannotBeAFileIsRefusedAndAskedAgain)
{
    // A dot, both slashes, a comma, the two wildcards, a colon and no name at all: one case for
    // each reason to refuse.
    const char* const refused[] = {"v1.2", "a\\b", "a/b", "a,b", "what?", "a*", "c:x", ""};
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::vector<std::string> messages;
    std::vector<std::string> askedWith;
    ri::When(kTitle, [&] { ri::Click("Save As..."); });
    // Queues two steps for each name, the Save As dialog and then its message box. The name is
    // captured by value because the steps run long after this loop has ended.
    for (const char* name : refused) {
        ri::When(kSaveAsTitle, [&askedWith, name] {
            // Records what the field holds before typing, so entry 1 is what the dialog offers
            // after the first name was refused.
            askedWith.push_back(ri::FocusedText());
            ri::Key("Ctrl+A");
            // For the empty name there is nothing to type, so the selected text is removed with
            // Delete.
            if (*name)
                ri::Type(name);
            else
                ri::Key("Delete");
            ri::Key("Return");
        });
        ri::When("Pagora", [&messages] {
            for (const std::string& text : ri::VisibleTexts())
                if (text == "Invalid file name.") messages.push_back(text);
            ri::Key("Return");
        });
    }
    // After the last refusal the Save As dialog is up once more and has to be closed before the
    // main dialog can take Escape.
    ri::When(kSaveAsTitle, [] { ri::Click("Cancel"); });
    ri::When(kTitle, [] { ri::Key("Escape"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(messages.size(), std::size(refused)) << "each refused name says so";
    // Stops here if steps are missing, since the next line reads entry 1.
    ASSERT_EQ(askedWith.size(), std::size(refused));
    EXPECT_EQ(askedWith[1], "v1.2") << "asked again with the name typed";
    EXPECT_EQ(scratch.List("StyleSet"), std::vector<std::string>{"Basic.ss"}) << "nothing written";
}

TEST_F(CustomizeStyleSet, ANameWhoseFileExistsAsksAndNoWritesNothing)
{
    SavedSet("Taken");
    const std::string before = scratch.Read("StyleSet/Taken.ss");
    CBStyleSet original = SavedSet("Basic");
    // A size that Taken.ss does not hold, so writing this set over it would show in the comparison
    // of the contents.
    original.GetStyle(6)->m_pointSize = 30;
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::vector<std::string> question;
    bool backInDialog = false;
    ri::When(kTitle, [&] { ri::Click("Save As..."); });
    ri::When(kSaveAsTitle, [&] {
        ri::Type("Taken");
        ri::Key("Return");
    });
    AnswerMessage(question, "N");
    ri::When(kTitle, [&] {
        backInDialog = true;
        ri::Key("Escape");
    });
    // Answering No leads back to the main dialog, where Escape ends it; the result is IDCANCEL
    // because nothing was saved.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(backInDialog);
    // The box's text is accepted with its line breaks or with blanks in their place.
    EXPECT_TRUE(Shows(question, "Taken.ss\nThis file already exists.\nReplace existing file?") ||
                Shows(question, "Taken.ss This file already exists. Replace existing file?"))
        << ::testing::PrintToString(question);
    EXPECT_TRUE(Shows(question, "Yes") && Shows(question, "No")) << ::testing::PrintToString(question);
    EXPECT_EQ(scratch.Read("StyleSet/Taken.ss"), before);
    EXPECT_TRUE(reported.empty());
}

TEST_F(CustomizeStyleSet, SavingAsOverAReadOnlySetIsRefusedAsAccessDenied)
{
    SavedSet("Shipped", true);
    const std::string before = scratch.Read("StyleSet/Shipped.ss");
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    bool backInDialog = false;
    ri::When(kTitle, [] { ri::Click("Save As..."); });
    ri::When(kSaveAsTitle, [] {
        ri::Type("Shipped");
        ri::Key("Return");
    });
    // No step answers a replace question: the read-only set is refused without one, and the next
    // window expected is the main dialog.
    ri::When(kTitle, [&] {
        backInDialog = true;
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(backInDialog);
    // Comparing the whole list also proves that the refusal was reported just once.
    EXPECT_EQ(reported,
              std::vector<std::string>{"File error: " + SetFile("Shipped") + " because Access to file denied."});
    EXPECT_EQ(scratch.Read("StyleSet/Shipped.ss"), before);
}

TEST_F(CustomizeStyleSet, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    const CBStyleSet original = SavedSet("Basic");
    // Something that is no file now holds the set's name.
    std::filesystem::remove(SetFile("Basic"));
    // Writing a file below it turns Basic.ss into a folder, so opening that path as a file has to
    // fail.
    scratch.Write("StyleSet/Basic.ss/held", "x");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    bool stillOpen = false;
    // A value the list cannot have by then, so the later check for 1 proves that the step ran.
    size_t reportsAtEnter = 99;
    ri::When(kTitle, [&] { ri::Key("Return"); });
    // Tries both ways to save: Enter has failed by now with one report, and the Save button has to
    // add the second.
    ri::When(kTitle, [&] {
        stillOpen = true;
        reportsAtEnter = reported.size();
        ri::Click("Save");
    });
    ri::When(kTitle, [&] { ri::Key("Escape"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "nothing saved, nothing to adopt";
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(reportsAtEnter, 1u);
    ASSERT_EQ(reported.size(), 2u);
    // rfind with position 0 matches only at the start, so the reason after "because", which
    // depends on the system, is left open.
    EXPECT_EQ(reported[0].rfind("Unable to open file " + SetFile("Basic") + " because ", 0), 0u) << reported[0];
    EXPECT_EQ(dialog.WorkingSet().m_name, "Basic");
}

TEST_F(CustomizeStyleSet, SaveWritesTheEditedStylesOfBothPagesOverTheSetsFile)
{
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    // The edits are spread over both pages with tab changes between them, so the save has to
    // gather values from a page that is no longer in front.
    ri::When(kTitle, [&] {
        TypeInto(::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE), "20");
        ri::Click("Bold");
    });
    ri::When(kTitle, [&] { ClickTab(dialog, 1); });
    ri::When(kTitle, [&] { ri::Click("Center"); });
    ri::When(kTitle, [&] { ClickTab(dialog, 0); });
    bool boldKept = false;
    ri::When(kTitle, [&] {
        boldKept = ::IsDlgButtonChecked(dialog.characterPage.m_hWnd, IDC_FONT_BOLD) == BST_CHECKED;
        // Puts the focus in a field of the page, so that the Enter below starts there and not on a
        // button of the dialog.
        ClickItem(::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE));
    });
    ri::When(kTitle, [] { ri::Key("Return"); });  // Enter in a page's field saves too
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boldKept) << "the page keeps its values across the tabs";
    const CBStyleSet written = Loaded("Basic");
    // Index 6 is the style the dialog opens on, and alignment 1 is the Center chosen on the second
    // page.
    EXPECT_EQ(written.GetStyle(6)->m_alignment, 1);
    EXPECT_FLOAT_EQ(written.GetStyle(6)->m_pointSize, 20.0f);
    EXPECT_EQ(written.GetStyle(6)->m_bold, 1);
    EXPECT_FLOAT_EQ(written.GetStyle(7)->m_pointSize, original.GetStyle(7)->m_pointSize) << "other styles kept";
    EXPECT_FLOAT_EQ(dialog.WorkingSet().GetStyle(6)->m_pointSize, 20.0f);
}

TEST_F(CustomizeStyleSet, LeavingTheFontTabWithASizeOutOfRangeKeepsItAndCancelClosesWithoutAMessage)
{
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::vector<std::string> message;
    int tab = -1;
    // The start values are again the opposite of what is expected: the font page stays visible and
    // the paragraph page's window is not made.
    bool fontShown = false, paragraphShown = true;
    ri::When(kTitle, [&] {
        // 500 lies above the limit of 400, so the click on the other tab has to bring up the
        // message and leave tab 0 selected.
        TypeInto(::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE), "500");
        ClickTab(dialog, 1);
    });
    AnswerMessage(message, "Return");
    ri::When(kTitle, [&] {
        tab = dialog.tabs.GetCurSel();
        fontShown = dialog.characterPage.m_hWnd && ::IsWindowVisible(dialog.characterPage.m_hWnd);
        paragraphShown = dialog.paragraphPage.m_hWnd != nullptr;
        // The bad 500 is still in the field, yet no step waits for a second message box: Cancel
        // has to close without checking it.
        ri::Click("Cancel");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shows(message, "Please enter a number between 4 and 400.")) << ::testing::PrintToString(message);
    EXPECT_EQ(tab, 0);
    EXPECT_TRUE(fontShown);
    EXPECT_FALSE(paragraphShown);
    EXPECT_EQ(scratch.Read("StyleSet/Basic.ss").size(), std::filesystem::file_size(SetFile("Basic")));
}

TEST_F(CustomizeStyleSet, ChoosingAnotherStyleTakesTheEditsAndShowsThatStyle)
{
    CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::string sizeOfHeadline;
    ri::When(kTitle, [&] {
        TypeInto(::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE), "14");
        ClickItem(::GetDlgItem(dialog.m_hWnd, IDC_STYLE_SET_STYLE));
    });
    // Four steps up from style 6 lead to style 2, and Return takes it from the open list.
    ri::When(kTitle, [] { ri::Key("Up Up Up Up Return"); });
    ri::When(kTitle, [&] {
        sizeOfHeadline = Text(dialog.characterPage.m_hWnd, IDC_FONT_SIZE);
        ri::Click("Cancel");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(sizeOfHeadline, "32");
    EXPECT_EQ(dialog.shownStyleIndex, 2);
    // Changing styles stores the page's values in the working set, and they stay there even though
    // the dialog was then cancelled.
    EXPECT_FLOAT_EQ(dialog.WorkingSet().GetStyle(6)->m_pointSize, 14.0f);
}

TEST_F(CustomizeStyleSet, AnotherStyleIsNotChosenWhileThePageRefusesAValue)
{
    const CBStyleSet original = SavedSet("Basic");
    CBCustomizeStyleSetDlg dialog(original, &fontSample, &paragraphSample);
    std::vector<std::string> message;
    std::string listed, size;
    ri::When(kTitle, [&] {
        TypeInto(::GetDlgItem(dialog.characterPage.m_hWnd, IDC_FONT_SIZE), "500");
        ri::Key("Alt+Y");  // the style list, closed
    });
    // In the closed list Up selects the previous style at once, so the page's value is checked
    // right here and the message follows.
    ri::When(kTitle, [] { ri::Key("Up"); });
    AnswerMessage(message, "Return");
    ri::When(kTitle, [&] {
        listed = Text(dialog.m_hWnd, IDC_STYLE_SET_STYLE);
        size = Text(dialog.characterPage.m_hWnd, IDC_FONT_SIZE);
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shows(message, "Please enter a number between 4 and 400.")) << ::testing::PrintToString(message);
    EXPECT_EQ(listed, "Body Copy #1") << "the list shows the style the pages still hold";
    EXPECT_EQ(size, "500");
    // The index stays at 6 along with the list's text, so later edits still go to the style that
    // is shown.
    EXPECT_EQ(dialog.shownStyleIndex, 6);
}

TEST_F(CustomizeStyleSet, DeleteRemovesTheSetsFileOrReportsWhyNotAndKeepsTheSet)
{
    const CBStyleSet gone = SavedSet("Gone");
    {
        CBCustomizeStyleSetDlg dialog(gone, &fontSample, &paragraphSample);
        std::vector<std::string> question;
        ri::When(kTitle, [] { ri::Click("Delete"); });
        AnswerMessage(question, "Y");
        // A result of its own, neither IDOK nor IDCANCEL, lets the caller tell a deleted set from
        // a saved or an unchanged one.
        EXPECT_EQ(dialog.DoModal(), kStyleSetDeleted);
        EXPECT_TRUE(Shows(question, "Are you sure you want to delete the Style Set Gone ?"))
            << ::testing::PrintToString(question);
        EXPECT_FALSE(scratch.Exists("StyleSet/Gone.ss"));
    }
    const CBStyleSet held = SavedSet("Held");
    // The file is replaced by a folder of the same name that is not empty, which makes the delete
    // fail after the user has said yes.
    std::filesystem::remove(SetFile("Held"));
    scratch.Write("StyleSet/Held.ss/inside", "x");  // cannot be removed as a file
    CBCustomizeStyleSetDlg dialog(held, &fontSample, &paragraphSample);
    std::vector<std::string> question;
    bool stillOpen = false;
    ri::When(kTitle, [] { ri::Click("Delete"); });
    AnswerMessage(question, "Y");
    ri::When(kTitle, [&] {
        stillOpen = true;
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // The count covers the whole test, so it also shows that the successful delete above reported
    // nothing.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("File error: " + SetFile("Held") + " because ", 0), 0u) << reported[0];
    EXPECT_TRUE(scratch.Exists("StyleSet/Held.ss/inside"));
}

TEST_F(CustomizeStyleSet, DeleteTouchesNothingOutsideTheFolder)
{
    scratch.Write("keep.ss", "mine");
    CBStyleSet set = SavedSet("Elsewhere");
    // Seen from the StyleSet folder this leads one level up, to the keep.ss written above.
    set.m_fileName = "../keep.ss";
    CBCustomizeStyleSetDlg dialog(set, &fontSample, &paragraphSample);
    std::vector<std::string> question;
    ri::When(kTitle, [] { ri::Click("Delete"); });
    AnswerMessage(question, "Y");
    ri::When(kTitle, [] { ri::Key("Escape"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(scratch.Read("keep.ss"), "mine");
    EXPECT_TRUE(scratch.Exists("StyleSet/Elsewhere.ss"));
    // The delete is refused with one report, and the dialog stays open for the Escape.
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(CustomizeStyleSet, TheParagraphPageShowsIndentsInTheUnitsAndWritesThemBackTruncated)
{
    const struct {
        int units;
        const char* shown;
        LONG written;
    } cases[] = {{0, "1.00", 1440}, {1, "2.54", 1439}};
    for (const auto& c : cases) {
        // Set before the dialog is made, so that the page it opens already uses these units.
        UnitsPreference() = c.units;
        CBStyleSet set = SavedSet("Indented");
        set.GetStyle(6)->m_leftIndent = 1440;
        CBCustomizeStyleSetDlg dialog(set, &fontSample, &paragraphSample);
        std::string shown;
        CBStyle back;
        bool taken = false;
        ri::When(kTitle, [&] { ClickTab(dialog, 1); });
        ri::When(kTitle, [&] {
            shown = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_LEFT);
            // Taken while the dialog is still up, because the value is read from the page's fields
            // and these are gone once DoModal returns.
            taken = dialog.paragraphPage.GetStyle(back);
            ri::Key("Escape");
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.shown) << "units " << c.units;
        EXPECT_TRUE(taken);
        EXPECT_EQ(back.m_leftIndent, c.written) << "units " << c.units;
    }
}

TEST_F(CustomizeStyleSet, TheParagraphPageKeepsACustomSpacingThatIsNotChosen)
{
    CBStyleSet set = SavedSet("Spaced");
    CBStyle& body = *set.GetStyle(6);
    body.m_pointSize = 12;
    // Mode 1 is one and a half lines: for a 12 point style the field shows half a line, 6.0. The
    // stored 60 twips show as 3.0 only once Custom is clicked.
    body.m_spacingMode = 1;
    body.m_extraLeading = 60;  // 3 points
    CBCustomizeStyleSetDlg dialog(set, &fontSample, &paragraphSample);
    UINT oneAndHalf = 0;
    std::string halfLine, custom;
    ri::When(kTitle, [&] { ClickTab(dialog, 1); });
    ri::When(kTitle, [&] {
        // The spacing buttons have consecutive ids from IDC_PARA_SINGLE, so the button for mode 1
        // is one further on.
        oneAndHalf = ::IsDlgButtonChecked(dialog.paragraphPage.m_hWnd, IDC_PARA_SINGLE + 1);
        halfLine = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_CUSTOM_VALUE);
        ri::Click("Custom:");
    });
    ri::When(kTitle, [&] {
        custom = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_CUSTOM_VALUE);
        ri::Click("Double");
    });
    ri::When(kTitle, [] { ri::Click("Save"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(oneAndHalf, UINT(BST_CHECKED));
    EXPECT_EQ(halfLine, "6.0");
    EXPECT_EQ(custom, "3.0");
    const CBStyle& written = *Loaded("Spaced").GetStyle(6);
    EXPECT_EQ(written.m_spacingMode, 2);
    EXPECT_EQ(written.m_extraLeading, 60) << "the custom spacing stays for a later Custom";
}

TEST_F(CustomizeStyleSet, AnotherStyleRefreshesTheParagraphPageButKeepsItsSpinsRanges)
{
    CBStyleSet set = SavedSet("Two");
    // Only style 5 gets indents; the dialog opens on style 6, so the values can appear on the page
    // only after the change of style.
    set.GetStyle(5)->m_leftIndent = 1440;
    set.GetStyle(5)->m_firstIndent = -720;
    CBCustomizeStyleSetDlg dialog(set, &fontSample, &paragraphSample);
    std::string left, first;
    double firstMinimum = -99;
    ri::When(kTitle, [&] { ClickTab(dialog, 1); });
    ri::When(kTitle, [] { ri::Key("Alt+Y"); });
    // One step up in the closed list, from style 6 to style 5, while the paragraph page is in
    // front.
    ri::When(kTitle, [] { ri::Key("Up"); });  // Subhead #2
    ri::When(kTitle, [&] {
        left = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_LEFT);
        first = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_FIRST);
        firstMinimum = dialog.paragraphPage.firstSpin.minimum;
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.shownStyleIndex, 5);
    EXPECT_EQ(left, "1.00");
    EXPECT_EQ(first, "-0.50");
    // The page shows -0.50 for the new style although the spin's minimum is still 0, since
    // refreshing the values leaves the ranges alone.
    EXPECT_DOUBLE_EQ(firstMinimum, 0.0) << "the range of the style the page opened on";
    // back() needs at least one record, so the test stops here if the preview was given none.
    ASSERT_FALSE(paragraphSample.formats.empty());
    EXPECT_EQ(paragraphSample.formats.back().leftIndent, 1440) << "the preview shows the style now chosen";
}

TEST_F(CustomizeStyleSet, InInchesNoSideIndentGoesBeyondTwoInches)
{
    CBStyleSet set = SavedSet("Wide");
    CBCustomizeStyleSetDlg dialog(set, &fontSample, &paragraphSample);
    std::vector<std::string> message;
    double leftMaximum = 0, rightMaximum = 0;
    std::string left;
    ri::When(kTitle, [&] { ClickTab(dialog, 1); });
    ri::When(kTitle, [&] {
        TypeInto(::GetDlgItem(dialog.paragraphPage.m_hWnd, IDC_PARA_LEFT), "2.5");
        // Leaving the field with Tab makes the page check the 2.5, which is above 2, and the
        // message box comes up before anything is saved.
        ri::Key("Tab");
    });
    AnswerMessage(message, "Return");
    ri::When(kTitle, [&] {
        // Both limits are read after the message was answered, to show that the right side has the
        // same maximum as the left one that was typed into.
        leftMaximum = dialog.paragraphPage.leftSpin.maximum;
        rightMaximum = dialog.paragraphPage.rightSpin.maximum;
        left = Text(dialog.paragraphPage.m_hWnd, IDC_PARA_LEFT);
        ri::Key("Escape");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Shows(message, "Please enter a number between 0 and 2.")) << ::testing::PrintToString(message);
    EXPECT_DOUBLE_EQ(leftMaximum, 2.0);
    EXPECT_DOUBLE_EQ(rightMaximum, 2.0);
    EXPECT_EQ(left, "0.00") << "the refused value is put back";
}

}  // namespace
