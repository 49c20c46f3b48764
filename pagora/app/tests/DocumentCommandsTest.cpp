// The document's commands through command routing: Undo and its menu text,
// every record toggled head first, the Revert and header/footer entries, and
// Description through its dialog's stand-in.

#include <gtest/gtest.h>

#include "pagora/app/DocumentDialogs.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/text/InsertObjectAction.h"
#include "platform/mfc/View.h"
#include "platform/testing/DialogScript.h"
#include "platform/mfc/tests/MenuUpdate.h"

using namespace app_testing;

namespace {

// Runs the document's commands through a view that records the update hints it gets, and checks
// menu entries, undo records and dialogs. The fixture builds a document and attaches the view;
// Command and Update then go through command routing, from the view on to the document. Most tests
// clear the undo list, do something and toggle it with Undo, where a second Undo is a Redo.
// Dialogs are answered by a DialogScript that must be in place before the command is sent.
class RecordingView : public CView {
public:
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;
};

using mfc_testing::MenuItem;

MenuItem Update(CCmdTarget& target, UINT id)
{
    return mfc_testing::UpdateMenuItem(target, id);
}

class DocumentCommands : public DocumentTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the document is built next, so the view is attached to
        // a finished document and records no hints from the building.
        DocumentTest::SetUp();
        Build(fDoc);
        fDoc.AddView(&fView);
    }
    void TearDown() override
    {
        // The view is a member, not a heap object owned by a frame, so it is detached before the
        // document is emptied and gets no hints from that.
        fDoc.RemoveView(&fView);
        fDoc.DeleteContents();  // while the engine runs
        DocumentTest::TearDown();
    }
    // Answers whether anything along the route handled the command.
    BOOL Command(UINT id) { return fView.OnCmdMsg(id, CN_COMMAND, nullptr); }

    CBPubDoc fDoc;
    RecordingView fView;
};

TEST_F(DocumentCommands, UndoTakesTheInsertedLineAwayAndBringsItBack)
{
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Undo");
    EXPECT_FALSE(Update(fView, ID_EDIT_UNDO).enabled) << "nothing to undo";
    CBPage* page = fDoc.m_layout.FindPageByNumberPtr(2);
    CBLine* line = fDoc.m_layout.CreateLine(CPoint(1440, 9000), CPoint(7000, 9000), 2);
    const DWORD id = line->GetId();
    // Building the document and creating the line may leave records behind; the list is emptied so
    // that the line's record is the only one.
    fDoc.ClearUndoList();
    // The list owns the record from here on and deletes it when cleared.
    fDoc.AddUndoRecord(new CBInsertObjectAction(*line, page->GetId()));
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Undo Line\tCtrl+Z");
    EXPECT_TRUE(Update(fView, ID_EDIT_UNDO).enabled);

    ASSERT_TRUE(Command(ID_EDIT_UNDO)) << "the view routes the command to its document";
    EXPECT_EQ(page->FindChild(id), nullptr);
    // The hints come in this order: the object's place is redrawn, then its selection is erased.
    // On Redo the object is added to the selection first and redrawn after.
    EXPECT_EQ(fView.hints, (std::vector<LPARAM>{hintRedrawObject, hintEraseSelection}));
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Redo Line\tCtrl+Z");

    fView.hints.clear();
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_NE(page->FindChild(id), nullptr);
    EXPECT_EQ(fView.hints, (std::vector<LPARAM>{hintAddToSelection, hintRedrawObject}));
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Undo Line\tCtrl+Z");
}

TEST_F(DocumentCommands, ABoxTakesTheBoxTextsAndAnUndoneActionDeletesTheObjectItHolds)
{
    CBLayoutObject* box = fDoc.m_layout.CreateSlab(CRect(1440, 9000, 4000, 11000), 2, kindBox);
    fDoc.ClearUndoList();
    auto* action = new CBInsertObjectAction(*box, fDoc.m_layout.GetPageIdByNumber(2));
    // `action` is now owned by the list and may be used until ClearUndoList below.
    fDoc.AddUndoRecord(action);
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Undo Box\tCtrl+Z");
    Command(ID_EDIT_UNDO);
    // While undone, the action and not the page owns the box, so clearing the list has to free it.
    EXPECT_NE(action->HeldObject(), nullptr);
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Redo Box\tCtrl+Z");
    fDoc.ClearUndoList();  // the held box goes with its action
    EXPECT_EQ(Update(fView, ID_EDIT_UNDO).text, "&Undo");
}

// An undo record that does no work but logs each call with its name and answers what it was told
// to. The log belongs to the test and is held by reference.
class OrderRecorder : public CBUndoAction {
public:
    OrderRecorder(std::string name, std::vector<std::string>& log, BOOL succeeds = TRUE)
        : CBUndoAction("&Undo " + name, "&Redo " + name),
          m_name(std::move(name)),
          m_log(log),
          m_succeeds(succeeds)
    {}
    BOOL Undo(CBActiveDocument*) override { return Note("undo"); }
    BOOL Redo(CBActiveDocument*) override { return Note("redo"); }

private:
    BOOL Note(const char* what)
    {
        m_log.push_back(std::string(what) + " " + m_name);
        return m_succeeds;
    }
    std::string m_name;
    std::vector<std::string>& m_log;
    BOOL m_succeeds;
};

TEST_F(DocumentCommands, EveryRecordTogglesHeadFirstAndAFailedUndoKeepsItsText)
{
    std::vector<std::string> log;
    fDoc.ClearUndoList();
    fDoc.AddUndoRecord(new OrderRecorder("first", log));
    fDoc.AddUndoRecord(new OrderRecorder("second", log));
    fDoc.AddUndoRecord(new OrderRecorder("third", log, FALSE));
    // The record added last is the head, so the order is third, second, first. The failure of
    // third does not stop the others: they are undone and next time redone, while third, never
    // undone, is asked to undo again.
    fDoc.OnEditUndo();
    fDoc.OnEditUndo();
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "undo third", "undo second", "undo first", "undo third", "redo second", "redo first"}));
    EXPECT_EQ(Update(fDoc, ID_EDIT_UNDO).text, "&Undo third\tCtrl+Z") << "the head record failed both times";
}

TEST_F(DocumentCommands, RevertOnlyForAModifiedDocumentWithARealPath)
{
    struct Case {
        const char* path;
        BOOL modified;
        bool enabled;
    };
    // An unsaved document can have a path too, the Untitled one, so a path that is not empty is
    // not enough to enable Revert.
    const Case cases[] = {{"/home/ana/spring.nbk", TRUE, true},
                          {"/home/ana/spring.nbk", FALSE, false},
                          {"/home/ana/User Documents/Untitled", TRUE, false},
                          {"", TRUE, false}};
    for (const Case& c : cases) {
        // FALSE keeps the path out of the list of recent files.
        fDoc.SetPathName(c.path, FALSE);
        fDoc.SetModifiedFlag(c.modified);
        EXPECT_EQ(Update(fView, ID_FILE_REVERT).enabled, c.enabled) << c.path << " " << c.modified;
    }
}

TEST_F(DocumentCommands, HeaderAndFooterEntriesFollowTheProjectKindAndTheSwitches)
{
    struct Case {
        DWORD kind;
        BOOL on;
        bool enabled;
        const char* header;
        const char* footer;
    };
    // Kinds 0, 2 and 6 may have headers and footers, and the switch picks between Delete and
    // Insert. For the other kinds the entry is greyed and keeps the text it had, whatever the
    // switch says.
    const Case cases[] = {{0, TRUE, true, "Delete &Header", "Delete &Footer"},
                          {2, FALSE, true, "Insert &Header...", "Insert &Footer..."},
                          {6, TRUE, true, "Delete &Header", "Delete &Footer"},
                          {1, TRUE, false, "placeholder", "placeholder"},
                          {3, TRUE, false, "placeholder", "placeholder"},
                          {4, FALSE, false, "placeholder", "placeholder"},
                          {5, FALSE, false, "placeholder", "placeholder"}};
    // Kept because the loop overwrites both switches, and the last check needs the document as it
    // was built.
    const BOOL headersOn = fDoc.m_layout.m_headersOn, footersOn = fDoc.m_layout.m_footersOn;
    for (const Case& c : cases) {
        fDoc.m_layout.m_layoutId = c.kind;
        fDoc.m_layout.m_headersOn = fDoc.m_layout.m_footersOn = c.on;
        const MenuItem header = Update(fView, ID_INSERT_REMOVE_HEADER), footer = Update(fView, ID_INSERT_REMOVE_FOOTER);
        EXPECT_EQ(header.enabled, c.enabled) << c.kind;
        EXPECT_EQ(footer.enabled, c.enabled) << c.kind;
        EXPECT_EQ(header.text, c.header) << c.kind;
        EXPECT_EQ(footer.text, c.footer) << c.kind;
    }
    fDoc.m_layout.m_layoutId = 0;
    fDoc.m_layout.m_headersOn = headersOn;
    fDoc.m_layout.m_footersOn = footersOn;
    // A header area of no height greys the entry even for kind 0, which was enabled above.
    fDoc.m_layout.m_headerRect.bottom = fDoc.m_layout.m_headerRect.top;
    EXPECT_FALSE(Update(fView, ID_INSERT_REMOVE_HEADER).enabled) << "no room for a header";
}

TEST_F(DocumentCommands, AOnePageDocumentAsksWithPageTwoDisabled)
{
    for (const auto& [templateId, name] : {std::pair{kHeaderTemplate, "#244"}, std::pair{kFooterTemplate, "#245"}})
        for (int pages : {1, 2}) {
            bool second = false;
            DialogScript script;
            script.Expect({.kind = "dialog", .name = name}).Do([&](const ModalQuestion& q) {
                // Read while the dialog is open, since its window is gone after the answer. 1171
                // is the "On page 2" button.
                second = ::IsWindowEnabled(::GetDlgItem(static_cast<HWND>(q.window), 1171));
                return ModalAnswer{.result = IDOK};
            });
            // OK without touching a button must leave the starting page at 1.
            int first = 1;
            EXPECT_TRUE(RunRunningStartDialog(templateId, pages, first));
            EXPECT_EQ(second, pages > 1) << name << " with " << pages << " pages";
            EXPECT_EQ(first, 1);
        }
}

TEST_F(DocumentCommands, RemovingAndInsertingHeadersRecordsOneUndoStep)
{
    ASSERT_TRUE(fDoc.m_layout.m_headersOn);
    fView.hints.clear();
    // Headers are on, so this removes them without a question; no script is needed.
    Command(ID_INSERT_REMOVE_HEADER);
    EXPECT_FALSE(fDoc.m_layout.m_headersOn);
    EXPECT_FALSE(fDoc.m_layout.FindPageByNumberPtr(2)->HasHeader());
    // The selection tool is made current before the repaint.
    EXPECT_EQ(fView.hints, (std::vector<LPARAM>{hintSelectionTool, hintRepaintAll}));
    ASSERT_EQ(fDoc.GetUndoList().size(), 1u);
    EXPECT_EQ(Update(fView, ID_INSERT_REMOVE_HEADER).text, "Insert &Header...");
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#244"}).Do([](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, 1171))) << "three pages";
            ::SendMessage(::GetDlgItem(dialog, 1171), BM_CLICK, 0, 0);  // "On page 2"
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            // An empty answer, because the messages sent above have already worked the dialog's
            // own controls and closed it with OK.
            return ModalAnswer{};
        });
        Command(ID_INSERT_REMOVE_HEADER);
    }
    EXPECT_TRUE(fDoc.m_layout.m_headersOn);
    EXPECT_FALSE(fDoc.m_layout.FindPageByNumberPtr(1)->HasHeader()) << "from page 2 on";
    EXPECT_TRUE(fDoc.m_layout.FindPageByNumberPtr(2)->HasHeader());
    // Still one record: inserting replaced the record of the removal, so Undo below takes the
    // insertion back and headers stay off.
    ASSERT_EQ(fDoc.GetUndoList().size(), 1u);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(fDoc.m_layout.FindPageByNumberPtr(2)->HasHeader()) << "undone";
    {
        DialogScript script;
        // One expectation for two commands: the first must not open a dialog, and the second must.
        // Cancelling leaves the footers removed.
        script.Expect({.kind = "dialog", .name = "#245"}).Cancel();
        Command(ID_INSERT_REMOVE_FOOTER);  // footers are on: removed without a question
        Command(ID_INSERT_REMOVE_FOOTER);  // and the question is cancelled
    }
    EXPECT_FALSE(fDoc.m_layout.m_footersOn);
}

// The Description dialog's text checked against `shown`, replaced by `typed`, then OK.
DialogScript::Action Described(const char* typed, const char* shown)
{
    // The pointers are copied into the action, which runs after this function has returned; the
    // callers pass string literals, which live long enough.
    return [typed, shown](const ModalQuestion& q) {
        HWND dialog = static_cast<HWND>(q.window);
        char text[256] = {};
        ::GetDlgItemText(dialog, 1174, text, sizeof text);
        // Looks for `shown` anywhere in the text, so the description may hold more than that.
        EXPECT_NE(std::string(text).find(shown), std::string::npos) << text;
        ::SetDlgItemText(dialog, 1174, typed);
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        // The dialog has already been ended by the IDOK sent above, so there is nothing left to
        // answer.
        return ModalAnswer{};
    };
}

TEST_F(DocumentCommands, DescriptionChangesTheTextAndMarksTheDocument)
{
    // Building the document may have marked it as modified; cleared here, the flag can be set by
    // the command alone.
    fDoc.SetModifiedFlag(FALSE);
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#286"}).Do(Described("Summer issue", "Spring newsletter"));
        Command(ID_DESCRIPTION);
    }
    EXPECT_EQ(fDoc.m_description, "Summer issue");
    EXPECT_TRUE(fDoc.IsModified());
    fDoc.SetModifiedFlag(FALSE);
    {
        DialogScript script;
        // The text typed equals the one shown, so OK is pressed but the document must not be
        // marked.
        script.Expect({.kind = "dialog", .name = "#286"}).Do(Described("Summer issue", "Summer issue"));
        Command(ID_DESCRIPTION);
    }
    EXPECT_FALSE(fDoc.IsModified()) << "the same text changes nothing";
}

}  // namespace
