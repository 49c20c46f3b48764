// The Change Style Set dialog in the started program (Document > Change Style Set...), by hand:
// the set files listed by name and sorted, "Unnamed Style Set" for a set without a name, Prev and
// Next beeping at the list's ends; the preview showing page 1 of the document in the chosen set
// with its manual changes kept whatever the check box says, the sample view empty without
// "Sample.nbk"; nothing of the document touched before OK, and OK applying the set with the
// check box's choice.

#include "pagora/app/ChangeStyleSetDlg.h"

#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/app/CurrentDocument.h"
#include "pagora/app/TextTool.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/layout/UndoAction.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/testing/RealInput.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_testing {
namespace {

namespace ri = realinput;

// An edit the person made before opening the dialog, for its undo list.
class EarlierEdit : public CBUndoAction {
public:
    // Supplies the menu texts only. Undo and Redo report success and change nothing, because the
    // test counts this entry and never runs it.
    EarlierEdit() : CBUndoAction("&Undo Typing", "&Redo Typing") {}
    BOOL Undo(CBActiveDocument*) override { return TRUE; }
    BOOL Redo(CBActiveDocument*) override { return TRUE; }
};

// Fixture for the dialog tests. WriteSet and MakeStoryBold prepare files and document before the
// dialog opens; Shown, Listed, Selected and NameShown read the dialog through the active window,
// so they mean something only inside a step that runs while it is in front.
class ChangeStyleSetByHand : public AppByHandTest {
protected:
    static HWND Dialog() { return ::GetActiveWindow(); }
    static CBChangeStyleSetDlg* Shown()
    {
        // FromHandlePermanent finds only a window object that already exists and makes no
        // temporary one. The result is null when the active window is something other than this
        // dialog.
        return dynamic_cast<CBChangeStyleSetDlg*>(CWnd::FromHandlePermanent(Dialog()));
    }
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> texts;
        // An error count is negative, so the loop is skipped and the list comes back empty.
        const int count = int(::SendDlgItemMessage(Dialog(), IDC_CSS_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so a listed name must fit in 255 characters and
            // the closing zero.
            char text[256] = "";
            ::SendDlgItemMessage(Dialog(), IDC_CSS_LIST, LB_GETTEXT, WPARAM(i), LPARAM(text));
            texts.push_back(text);
        }
        return texts;
    }
    // LB_GETCURSEL gives -1 when nothing is selected. The tests start their variables at -2, so
    // "no selection" and "the step never ran" stay apart.
    static int Selected() { return int(::SendDlgItemMessage(Dialog(), IDC_CSS_LIST, LB_GETCURSEL, 0, 0)); }
    static std::string NameShown()
    {
        char text[256] = "";
        ::GetDlgItemText(Dialog(), IDC_CSS_NAME, text, sizeof text);
        return text;
    }
    static int QuestionBeeps()
    {
        // A running total over all beeps recorded so far, so the tests compare differences and not
        // absolute numbers.
        return int(std::count(wintest::Beeps().begin(), wintest::Beeps().end(), UINT(MB_ICONQUESTION)));
    }
    // A set file in the style-set folder whose body text is `bodySize` points;
    // `name` is the name stored in it (SaveAs names the set after its file).
    static void WriteSet(const std::string& file, const std::string& name, float bodySize)
    {
        CBStyleSet set;
        // Fills in every default first; after that only the body size, the name and the file name
        // are this set's own.
        set.SetDefaults();
        set.GetStyle(kBodyTextStyle)->m_pointSize = bodySize;
        set.m_name = name;
        set.m_fileName = file;
        // modeCreate empties a file that is already there, so writing a set twice replaces it.
        CFile out(StyleSetFilePath(file).c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&out, CArchive::store, 4096);
        set.SerializeRecord(ar);
        // Closing the archive flushes its buffer into the file, which must still be open at that
        // point.
        ar.Close();
    }
    // Whether the story's first character is bold.
    static bool FirstCharacterBold(CBLayoutManager& layout, DWORD storyId)
    {
        // A missing story or stream also gives false, so a false alone does not prove that plain
        // text was found.
        CBStory* story = layout.FindStory(storyId);
        if (!story || !story->GetStream()) return false;
        // Tests one bit of the style, whatever else is set: a value of 3 counts as bold, a value
        // of 1 does not.
        return (CurrentSpecRecord(story->GetStream()->SpecAtOffset(1)).fTextStyle & 2) != 0;
    }
    // The whole story made bold in the text tool, as a person does with the format bar.
    void MakeStoryBold(DWORD storyId)
    {
        CBLayoutManager& layout = Document()->m_layout;
        CBStory* story = layout.FindStory(storyId);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller checks
        // the bold text itself afterwards.
        ASSERT_NE(story, nullptr);
        auto* box = dynamic_cast<CBTextSlab*>(layout.FindObjectById(story->GetFirstFrame()));
        ASSERT_NE(box, nullptr);
        View()->SetMouseTool(&View()->textTool);
        // The box has to be active in the text tool before the select-all command, so that the
        // command covers the story's text and SetBold has a selection to work on.
        ASSERT_TRUE(View()->textTool.ActivateAt(box, 0, 0));
        View()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL_TEXT, 0);
        story->SetBold(1, nullptr, nullptr);
        // Back to the selection tool, so the test does not go on with the text tool active.
        View()->SetMouseTool(&View()->selectionTool);
    }
};

// The expected order ignores case: alpha, Plain, Zeta Weekly, where plain byte order would put
// alpha last. Zeta Weekly is item 2, so Next there has nowhere to go and beeps.
TEST_F(ChangeStyleSetByHand, ListsTheSetsByNameSortedAndStepsThroughThemBeepingAtTheEnds)
{
    Start();
    WriteSet("Zeta Weekly.ss", "Zeta Weekly", 18.0f);
    WriteSet("alpha.ss", "alpha", 11.0f);
    // Stored without a name: the list still shows "Plain", from the file, while the name field
    // reads "Unnamed Style Set".
    WriteSet("Plain.ss", "", 13.0f);
    std::ofstream(StyleSetFilePath("notes.txt")) << "not a set";
    // A folder with the right extension, to show that the ending alone does not get an entry
    // listed.
    std::filesystem::create_directory(StyleSetFilePath("old.ss"));
    // With no name the document's own set matches no list entry, so the dialog opens with nothing
    // selected.
    Document()->m_layout.GetStyleSet()->m_name.clear();

    std::vector<std::string> listed;
    std::string atOpen, afterClick, afterNextAtEnd, afterPrev, afterPrevAtStart;
    int selectedAtOpen = -2, selectedAfterNext = -2, selectedAfterPrevAtStart = -2;
    int beepsBefore = 0, beepsAfterNext = 0, beepsAfterPrev = 0, beepsAfterPrevAtStart = 0;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Change Style Set..."}); });
    ri::When("Change Style Set", [&] {
        listed = Listed();
        atOpen = NameShown();
        selectedAtOpen = Selected();
        ri::Click("Zeta Weekly");
    });
    ri::When("Change Style Set", [&] {
        afterClick = NameShown();
        beepsBefore = QuestionBeeps();
        ri::Click("Nextr");
    });
    ri::When("Change Style Set", [&] {
        selectedAfterNext = Selected();
        afterNextAtEnd = NameShown();
        beepsAfterNext = QuestionBeeps();
        ri::Click("Prev");
    });
    ri::When("Change Style Set", [&] {
        afterPrev = NameShown();
        beepsAfterPrev = QuestionBeeps();
        // Two clicks in one step: the first goes from item 1 to item 0 silently, the second finds
        // no earlier item and beeps. That is why the total rises by one and not two.
        ri::Click("Prev");
        ri::Click("Prev");
    });
    ri::When("Change Style Set", [&] {
        selectedAfterPrevAtStart = Selected();
        afterPrevAtStart = NameShown();
        beepsAfterPrevAtStart = QuestionBeeps();
        ri::Click("Cancel");
    });
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();

    EXPECT_EQ(listed, (std::vector<std::string>{"alpha", "Plain", "Zeta Weekly"}))
        << "without \".ss\", sorted, neither other files nor folders";
    EXPECT_EQ(atOpen, "Unnamed Style Set") << "the document's set has no name";
    EXPECT_EQ(selectedAtOpen, -1) << "no set of that name";
    EXPECT_EQ(afterClick, "Zeta Weekly");
    EXPECT_EQ(selectedAfterNext, 2) << "Next on the last item changes nothing";
    EXPECT_EQ(afterNextAtEnd, "Zeta Weekly");
    EXPECT_EQ(beepsAfterNext, beepsBefore + 1);
    EXPECT_EQ(afterPrev, "Unnamed Style Set") << "the set stored without a name";
    EXPECT_EQ(beepsAfterPrev, beepsAfterNext);
    EXPECT_EQ(selectedAfterPrevAtStart, 0);
    EXPECT_EQ(afterPrevAtStart, "alpha");
    EXPECT_EQ(beepsAfterPrevAtStart, beepsAfterPrev + 1) << "Prev on the first item beeps";
}

// Customize's Delete lists the sets again and loads the one now at the
// deleted set's place (the new last one when the last went); its Save
// adopts the set as saved and selects it.
TEST_F(ChangeStyleSetByHand, CustomizeDeletingTheLastSetLoadsTheNewLastAndSavingAdoptsTheSet)
{
    Start();
    // The three body sizes differ, so the size found in the dialog later tells which file was
    // loaded.
    WriteSet("Zeta Weekly.ss", "Zeta Weekly", 18.0f);
    WriteSet("alpha.ss", "alpha", 11.0f);
    WriteSet("Plain.ss", "", 13.0f);
    std::vector<std::string> afterDelete;
    int selectedAfterDelete = -2, selectedAfterSave = -2;
    std::string nameAfterDelete, nameAfterSave;
    float sizeAfterDelete = 0, sizeAfterSave = 0;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Change Style Set..."}); });
    ri::When("Change Style Set", [] { ri::Click("Zeta Weekly"); });
    ri::When("Change Style Set", [] { ri::Click("Customize Style Set..."); });
    ri::When("Customize Style Set", [] { ri::Click("Delete"); });
    // The confirmation appears under the program's title and not under the dialog's.
    ri::When("The Quirell Nesbrik", [] { ri::Click("Yes"); });
    ri::When("Change Style Set", [&] {
        afterDelete = Listed();
        selectedAfterDelete = Selected();
        nameAfterDelete = NameShown();
        // Read from the set the dialog holds, not from the list: 13 points occurs only in
        // Plain.ss, so it shows the set was loaded and not merely selected.
        sizeAfterDelete = Shown()->styleSet.GetStyle(kBodyTextStyle)->m_pointSize;
        ri::Click("alpha");
    });
    ri::When("Change Style Set", [] { ri::Click("Customize Style Set..."); });
    // Saved with nothing altered, so alpha is expected back at item 0 with its 11 points.
    ri::When("Customize Style Set", [] { ri::Click("Save"); });
    ri::When("Change Style Set", [&] {
        selectedAfterSave = Selected();
        nameAfterSave = NameShown();
        sizeAfterSave = Shown()->styleSet.GetStyle(kBodyTextStyle)->m_pointSize;
        ri::Click("Cancel");
    });
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();

    EXPECT_EQ(afterDelete, (std::vector<std::string>{"alpha", "Plain"}));
    EXPECT_FALSE(std::filesystem::exists(StyleSetFilePath("Zeta Weekly.ss")));
    EXPECT_EQ(selectedAfterDelete, 1) << "the new last item";
    EXPECT_EQ(nameAfterDelete, "Unnamed Style Set") << "and loaded";
    EXPECT_EQ(sizeAfterDelete, 13.0f);
    EXPECT_EQ(selectedAfterSave, 0);
    EXPECT_EQ(nameAfterSave, "alpha");
    EXPECT_EQ(sizeAfterSave, 11.0f);
}

// "Sample.nbk" of the program folder shown whole (it is one page) in the
// chosen set; opening it leaves the program's current document as it was.
// Help opens the help file on the dialog's own page.
TEST_F(ChangeStyleSetByHand, TheSampleViewShowsSampleNbkAndHelpOpensTheDialogsPage)
{
    Start();
    {
        // The block ends this document's life before the program runs, so the dialog has only the
        // saved file to read.
        CBPubDoc sample;
        DWORD storyId = 0;
        BuildNewsletter(sample, storyId, 1, 6);
        sample.m_description = "sample";
        ASSERT_TRUE(sample.OnSaveDocument(MapPath((GetAppDirectory() + "Sample.nbk").str()).c_str()));
    }
    // Set after the sample document is gone, so nothing done while building it can replace this
    // path. The dialog opening the sample must leave it alone.
    SetCurrentDocumentPath("/home/ana/news/harbour.nbk");
    WriteSet("Large Print.ss", "Large Print", 18.0f);
    int samplePages = -1;
    std::string sampleSet, sampleDescription, currentWhileOpen;
    bool shown = false;
    size_t helpBefore = 0;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Change Style Set..."}); });
    ri::When("Change Style Set", [] { ri::Click("Large Print"); });
    ri::When("Change Style Set", [] { ri::Click("View a Sample Document"); });
    ri::When("Change Style Set", [&] {
        CBChangeStyleSetDlg* dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->previewDocument, nullptr);
        samplePages = dialog->previewDocument->m_layout.GetPageCount();
        sampleSet = dialog->previewDocument->m_layout.GetStyleSet()->m_name;
        sampleDescription = dialog->previewDocument->m_description.str();
        // Compares addresses: the preview must be showing this very document's layout and not just
        // any layout.
        shown = dialog->preview.layout == &dialog->previewDocument->m_layout;
        currentWhileOpen = GetCurrentDocumentPath();
        // Help requests pile up, so the count before the click is needed to see that exactly one
        // was added.
        helpBefore = wintest::HelpRequests().size();
        ri::Click("Help");
    });
    ri::When("Help", [] { ri::Click("OK"); });  // the box that says no help pages are installed here
    ri::When("Change Style Set", [] { ri::Click("Cancel"); });
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();

    EXPECT_EQ(samplePages, 1);
    EXPECT_EQ(sampleDescription, "sample");
    EXPECT_EQ(sampleSet, "Large Print") << "the chosen set applied to the sample at once";
    EXPECT_TRUE(shown);
    EXPECT_EQ(currentWhileOpen, "/home/ana/news/harbour.nbk") << "the sample is not the current document";
    // An ASSERT, since back() below must not be called on an empty list.
    ASSERT_EQ(wintest::HelpRequests().size(), helpBefore + 1);
    EXPECT_EQ(wintest::HelpRequests().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(wintest::HelpRequests().back().data, ULONG_PTR(IDD_CHANGE_STYLE_SET));
}

// Follows one chosen set through four views (own document at opening, set chosen, sample, own
// document again), then through OK. The user's document is read just before OK to show it is
// untouched, and again afterwards to show the set applied.
TEST_F(ChangeStyleSetByHand, PreviewShowsPageOneInTheChosenSetAndOkAppliesTheCheckBoxsChoice)
{
    Start();
    DWORD storyId = 0;
    BuildNewsletter(*Document(), storyId);
    MakeStoryBold(storyId);
    ASSERT_TRUE(FirstCharacterBold(Document()->m_layout, storyId));
    // Handed over to the document; the test does not delete it. It is expected to be still the one
    // entry while preview copies come and go.
    Document()->AddUndoRecord(new EarlierEdit);
    // Cleared last, after the bold text and the undo record, so a flag found set while the dialog
    // is open would be the dialog's doing.
    Document()->SetModifiedFlag(FALSE);
    const std::string ownName = Document()->m_layout.GetStyleSet()->m_name;
    WriteSet("Large Print.ss", "Large Print", 18.0f);

    struct Seen {
        // Stays at -1 when there is no preview document, which is how the sample view without a
        // file is recognised.
        int pages = -1;
        std::string set;
        float bodySize = 0;
        bool bold = false;
        bool shown = false;
    };
    Seen opened, chosen, sample, mineAgain;
    auto look = [](Seen& seen) {
        CBChangeStyleSetDlg* dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        seen.shown = dialog->preview.layout != nullptr;
        // Leaves pages, set and size at their defaults. With no sample file the layout is null as
        // well, so shown is already false by now.
        if (!dialog->previewDocument) return;
        CBLayoutManager& layout = dialog->previewDocument->m_layout;
        seen.pages = layout.GetPageCount();
        seen.set = layout.GetStyleSet()->m_name;
        seen.bodySize = layout.GetStyleSet()->GetStyle(kBodyTextStyle)->m_pointSize;
        // Narrows the first answer: a layout must be present and must belong to the preview
        // document.
        seen.shown = seen.shown && dialog->preview.layout == &layout;
    };
    int userPagesWhileOpen = 0;
    size_t userUndoWhileOpen = 0;
    std::string userSetWhileOpen;
    // Flags start at the opposite of what is expected, so a step that did not run shows up as a
    // failure.
    bool userBoldWhileOpen = false, modifiedWhileOpen = true, retainShown = true;
    ri::When("The Quirell Nesbrik", [] { ri::ChooseMenu({"Document", "Change Style Set..."}); });
    ri::When("Change Style Set", [&] {
        look(opened);
        ri::Click("Retain Manual Changes");  // off: the preview keeps them all the same
    });
    ri::When("Change Style Set", [&] {
        retainShown = ::IsDlgButtonChecked(Dialog(), IDC_CSS_RETAIN) == BST_CHECKED;
        ri::Click("Large Print");
    });
    ri::When("Change Style Set", [&] {
        look(chosen);
        // The story id comes from the user's document and is looked up in the copy, so the check
        // relies on the copy keeping its story ids.
        chosen.bold = FirstCharacterBold(Shown()->previewDocument->m_layout, storyId);
        ri::Click("View a Sample Document");
    });
    ri::When("Change Style Set", [&] {
        look(sample);
        ri::Click("View My Document");
    });
    ri::When("Change Style Set", [&] {
        look(mineAgain);
        // Looked at again because going to the sample and back gives a rebuilt copy, which needs
        // both the chosen set and the manual bold.
        mineAgain.bold = FirstCharacterBold(Shown()->previewDocument->m_layout, storyId);
        // These readings come before the click on OK in the same step; any later they would show
        // the applied result.
        userPagesWhileOpen = Document()->m_layout.GetPageCount();
        userUndoWhileOpen = Document()->GetUndoList().size();
        userSetWhileOpen = Document()->m_layout.GetStyleSet()->m_name;
        userBoldWhileOpen = FirstCharacterBold(Document()->m_layout, storyId);
        modifiedWhileOpen = Document()->IsModified();
        ri::Click("OK");
    });
    std::string applied;
    float appliedSize = 0;
    bool boldAfterOk = true, modifiedAfterOk = false;
    ri::When("The Quirell Nesbrik", [&] {
        applied = Document()->m_layout.GetStyleSet()->m_name;
        appliedSize = Document()->m_layout.GetStyleSet()->GetStyle(kBodyTextStyle)->m_pointSize;
        boldAfterOk = FirstCharacterBold(Document()->m_layout, storyId);
        modifiedAfterOk = Document()->IsModified();
        // Cleared once its value is recorded, so that Exit does not stop at a save question that
        // no step here answers.
        Document()->SetModifiedFlag(FALSE);
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();

    EXPECT_EQ(opened.pages, 1) << "page 1 only of three";
    EXPECT_EQ(opened.set, ownName) << "at first the document's own set";
    EXPECT_TRUE(opened.shown);
    EXPECT_FALSE(retainShown);
    EXPECT_EQ(chosen.pages, 1);
    EXPECT_EQ(chosen.set, "Large Print");
    EXPECT_EQ(chosen.bodySize, 18.0f);
    EXPECT_TRUE(chosen.bold) << "manual changes kept in the preview with the check box off";
    EXPECT_FALSE(sample.shown) << "no Sample.nbk: no page";
    EXPECT_EQ(sample.pages, -1);
    EXPECT_EQ(mineAgain.pages, 1);
    EXPECT_EQ(mineAgain.set, "Large Print") << "the chosen set applied to the rebuilt copy at once";
    EXPECT_TRUE(mineAgain.bold);
    EXPECT_TRUE(mineAgain.shown);
    EXPECT_EQ(userPagesWhileOpen, 3);
    EXPECT_EQ(userUndoWhileOpen, 1u) << "the document's undo list outlives its copies";
    EXPECT_EQ(userSetWhileOpen, ownName);
    EXPECT_TRUE(userBoldWhileOpen);
    EXPECT_FALSE(modifiedWhileOpen);
    EXPECT_EQ(applied, "Large Print");
    EXPECT_EQ(appliedSize, 18.0f);
    // Same set and same check box as in the preview, yet the bold is gone here: the choice counts
    // for the document and not for the preview.
    EXPECT_FALSE(boldAfterOk) << "Retain Manual Changes was off";
    EXPECT_TRUE(modifiedAfterOk);
}

}  // namespace
}  // namespace app_testing
