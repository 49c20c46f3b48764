// Documents, views and command routing: a view passes what it does not
// handle to its document, update handlers set the menu item, an item nobody
// handles is greyed, SaveModified's three answers, DoFileSave asking for a
// name, and a compound-file document keeping the streams it does not write.

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/mfc/Archive.h"
#include "platform/mfc/OleDocument.h"
#include "platform/mfc/View.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/mfc/tests/MenuUpdate.h"

namespace {

constexpr UINT kNote = 40001, kViewOnly = 40002, kUnhandled = 40003;

// A document with one string of content and a counter that drives its menu item. It is kept as a
// compound file, so other streams can live beside the serialized text.
class NoteDocument : public COleDocument {
public:
    NoteDocument() { EnableCompoundFile(TRUE); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    void OnNote() { ++m_notes; }
    // With no notes the item reads "&Note", with one "&Forget Note", both enabled; from two on it
    // is disabled.
    void OnUpdateNote(CCmdUI* ui)
    {
        ui->SetText(m_notes ? "&Forget Note" : "&Note");
        ui->Enable(m_notes < 2);
    }
    CString m_text;
    int m_notes = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NoteDocument, COleDocument)
ON_COMMAND(kNote, OnNote)
ON_UPDATE_COMMAND_UI(kNote, OnUpdateNote)
END_MESSAGE_MAP()

class NoteView : public CView {
public:
    void OnViewOnly() { ++m_own; }
    // Records the hint in place of the base class's handling, so a test can see which updates
    // reached the view.
    void OnUpdate(CView*, LPARAM hint, CObject*) override { m_hints.push_back(hint); }
    int m_own = 0;
    std::vector<LPARAM> m_hints;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NoteView, CView)
ON_COMMAND(kViewOnly, OnViewOnly)
END_MESSAGE_MAP()

using mfc_testing::UpdateMenuItem;

class Documents : public OffscreenTest {
protected:
    // Members are destroyed in reverse order, so the view goes while its document still exists.
    // Keep doc declared first.
    NoteDocument doc;
    NoteView view;
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // This link is what the tests rest on: the view routes commands to the document through
        // it, and UpdateAllViews finds the view by it.
        doc.AddView(&view);
    }
};

TEST_F(Documents, CommandsGoFromTheViewToItsDocumentAndUpdatesSetTheMenuItem)
{
    EXPECT_TRUE(view.OnCmdMsg(kViewOnly, CN_COMMAND, nullptr));
    EXPECT_EQ(view.m_own, 1);
    EXPECT_EQ(UpdateMenuItem(view, kNote).text, "&Note");
    EXPECT_TRUE(view.OnCmdMsg(kNote, CN_COMMAND, nullptr)) << "handled by the document";
    EXPECT_EQ(doc.m_notes, 1);
    EXPECT_EQ(UpdateMenuItem(view, kNote).text, "&Forget Note");
    // The second note brings the counter to 2, where OnUpdateNote disables the item.
    view.OnCmdMsg(kNote, CN_COMMAND, nullptr);
    EXPECT_FALSE(UpdateMenuItem(view, kNote).enabled);
    EXPECT_TRUE(UpdateMenuItem(view, kViewOnly).enabled) << "a handler and no update handler: enabled";
    EXPECT_FALSE(UpdateMenuItem(view, kUnhandled).enabled) << "nobody handles it: greyed";
    EXPECT_FALSE(view.OnCmdMsg(kUnhandled, CN_COMMAND, nullptr));
    doc.UpdateAllViews(nullptr, 6, nullptr);
    // The view is named as the sender here, so the hint 7 must not be recorded.
    doc.UpdateAllViews(&view, 7, nullptr);
    EXPECT_EQ(view.m_hints, std::vector<LPARAM>{6}) << "never to the sender";
}

TEST_F(Documents, SaveModifiedAsksYesNoOrCancel)
{
    ScratchDir dir;
    const std::string path = dir.File("notes.dat");
    doc.m_text = "kept";
    struct Case {
        int answer;
        BOOL result;
        bool written;
    };
    for (const Case c : {Case{IDCANCEL, FALSE, false}, Case{IDNO, TRUE, false}, Case{IDYES, TRUE, true}}) {
        // Each round starts without the file, so its existence afterwards shows what this answer
        // alone did.
        std::remove(path.c_str());
        doc.SetPathName(path.c_str(), FALSE);
        doc.SetModifiedFlag(TRUE);
        DialogScript script;
        script.ExpectMessage("Save changes to notes.dat?").Answer(c.answer);
        // Yes leads to a second question: with no file at the path, the save asks for a name
        // before it writes. No and Cancel must not get that far.
        if (c.answer == IDYES) script.Expect({.kind = "save-file"}).AnswerText(path);  // the file does not exist yet
        EXPECT_EQ(doc.SaveModified(), c.result) << c.answer;
        EXPECT_EQ(AfxFileExists(path.c_str()), c.written) << c.answer;
    }
    // An unmodified document returns TRUE without a dialog, so no script is set up.
    doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(doc.SaveModified()) << "nothing to ask";
}

TEST_F(Documents, ANameTypedWithoutExtensionAsksBeforeReplacingTheFileWithIt)
{
    ScratchDir dir;
    CDocument::SetDocumentFilter("Notes (*.nts)|*.nts||", "nts");
    dir.Write("old.nts", "old notes");
    doc.m_text = "new";
    {
        DialogScript script;
        // The default extension "nts" is added to the typed name before the check for an existing
        // file, so "old" meets old.nts.
        script.Expect({.kind = "save-file"}).AnswerText(dir.File("old"));
        script.ExpectMessage("old.nts already exists.\nDo you want to replace it?").Answer(IDNO);
        // Answering No brings the file dialog back. Cancelling it is what makes DoSave return
        // FALSE.
        script.Expect({.kind = "save-file"}).Cancel();
        EXPECT_FALSE(doc.DoSave(nullptr));
    }
    EXPECT_EQ(dir.Read("old.nts"), "old notes") << "No: the dialog again, nothing written";
    {
        DialogScript script;
        script.Expect({.kind = "save-file"}).AnswerText(dir.File("fresh"));
        EXPECT_TRUE(doc.DoSave(nullptr)) << "no such file: nothing to ask";
        script.Expect({.kind = "save-file"}).AnswerText(dir.File("old"));
        script.ExpectMessage("old.nts already exists.").Answer(IDYES);
        EXPECT_TRUE(doc.DoSave(nullptr));
    }
    EXPECT_EQ(doc.GetPathName().str(), dir.File("old.nts"));
    // The document writes a compound file and not plain text, so the test only checks that the old
    // content is gone.
    EXPECT_NE(dir.Read("old.nts"), "old notes");
    // The filter is static and outlives this test. Left in place, it would add an extension to the
    // name "copy", which the next test expects unchanged.
    CDocument::SetDocumentFilter("", "");
}

TEST_F(Documents, ACompoundFileDocumentKeepsWhatItDoesNotWriteAndReadOnlyFilesAskForAName)
{
    ScratchDir dir;
    const std::string path = dir.File("notes.ole");
    doc.m_text = "first";
    // Serialize knows nothing of this stream. It must survive a load and a save by another
    // document object.
    doc.GetRootStorage().CreateStream("Picture").Data() = "pixels";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    NoteDocument again;
    ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
    EXPECT_EQ(again.m_text, "first");
    again.m_text = "second";
    // The document was opened through OnOpenDocument directly, so the path that DoFileSave writes
    // to is set by hand.
    again.SetPathName(path.c_str(), FALSE);
    ASSERT_TRUE(again.DoFileSave()) << "an existing writable file: saved in place";
    std::unique_ptr<CompoundFile> file = CompoundFile::Load(path);
    EXPECT_EQ(file->Root().OpenStream("Picture")->Data(), "pixels");
    ::chmod(path.c_str(), 0444);
    // The file has just been made read-only, so the same call that saved in place before now asks
    // for a name, and Cancel makes it return FALSE.
    DialogScript script;
    script.Expect({.kind = "save-file"}).Cancel();
    EXPECT_FALSE(again.DoFileSave());
    EXPECT_TRUE(AfxIsReadOnlyFile(path.c_str()));
    script.Expect({.kind = "save-file"}).AnswerText(dir.File("copy"));
    EXPECT_TRUE(again.DoFileSave());
    EXPECT_EQ(again.GetPathName().str(), dir.File("copy")) << "the chosen name becomes the path";
    EXPECT_TRUE(AfxFileExists(again.GetPathName()));
}

}  // namespace
