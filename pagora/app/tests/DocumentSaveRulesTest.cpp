// The save and open rules: long paths, read-only files, failed saves and
// " Untitled" documents as a table; archive errors on open; opening without
// text or pictures, then saving from temporary storage without touching the
// source; and picture streams dropped at the save after their slab went.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/layout/BoxSlab.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/OleStreamFile.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinMessageLoop.h"

using namespace app_testing;

namespace {

// A picture slab as the picture kinds keep theirs: the payload in a stream
// "BMP_%08d" of its own, read only while the document includes graphics,
// and named for removal when the slab is deleted while a document is active.
class TestPictureSlab : public CBBoxSlab {
    // The serial macros let the archive create the slab by its class name when a document is
    // opened, which is why the class needs a constructor without arguments.
    DECLARE_SERIAL(TestPictureSlab)
public:
    TestPictureSlab() { m_kind = kindBitmap; }
    ~TestPictureSlab() override
    {
        // The id is still there to build the name, as the base class is destroyed after this body.
        // Without an active document nothing is named for removal, so a test has to set one before
        // it deletes the slab.
        if (CBActiveDocument* document = GetActiveDocument()) document->AddTempFile(StreamName());
    }
    std::string StreamName() const
    {
        // Id 42 gives "BMP_00000042". The longest 32-bit id has ten digits, so the name takes at
        // most 14 characters and the closing zero.
        char name[16];
        std::snprintf(name, sizeof name, "BMP_%08u", unsigned(GetId()));
        return name;
    }
    void Serialize(CArchive& ar) override
    {
        // The base part goes first in both directions, which keeps reading in step with writing.
        // The stream below is named after the slab's id, so the id has to be in place by then.
        CBBoxSlab::Serialize(ar);
        auto* file = dynamic_cast<COleStreamFile*>(ar.GetFile());
        CompoundStorage* storage = file ? file->GetStorage() : nullptr;
        // An archive that does not run over a compound file's stream has no storage to put the
        // picture in; then just the base part is written or read.
        if (!storage) return;
        if (ar.IsStoring()) {
            // The picture goes into the storage beside the archive's own stream, so CONTENTS does
            // not carry its bytes.
            storage->CreateStream(StreamName()).Data() = m_picture;
            return;
        }
        CBActiveDocument* document = GetArchiveDocument(ar);
        // Leaving here keeps m_picture empty and takes nothing from the archive, so the objects
        // after this one still read correctly. An archive without a document reads the picture.
        if (document && !document->GetIncludeGraphics()) return;
        if (CompoundStream* stream = storage->OpenStream(StreamName())) m_picture = stream->Data();
    }
    std::string m_picture;
};
IMPLEMENT_SERIAL(TestPictureSlab, CBBoxSlab, 1)

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainWindow : public CWnd {
public:
    // A real window is needed because a posted command goes to a window's queue. It is created
    // without WS_VISIBLE and so stays hidden.
    MainWindow() { CreateEx(0, nullptr, "Pagora", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr); }
    // Whether Save As was posted (and takes it off the queue).
    bool SaveAsPosted()
    {
        MSG msg;
        bool posted = false;
        // The loop goes on after a match and takes all waiting commands, so that a command left by
        // one case cannot be counted for the next.
        while (::PeekMessage(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted = posted || (LOWORD(msg.wParam) == ID_FILE_SAVE_AS);
        return posted;
    }
};

class SaveRules : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        AfxSetMainWnd(&fMain);
    }
    void TearDown() override
    {
        // The main window is a member and dies with the fixture after this, so the application
        // must let go of it first.
        AfxSetMainWnd(nullptr);
        DocumentTest::TearDown();
    }
    MainWindow fMain;
    ScratchDir fDir;
};

TEST_F(SaveRules, OnSaveRefusesLongPathsAndReadOnlyFilesAndOffersSaveAs)
{
    const std::string readOnly = fDir.File("locked.nbk");
    {
        std::ofstream(readOnly) << "old";
    }
    ::chmod(readOnly.c_str(), 0444);
    struct Case {
        std::string path;
        const char* message;  // null: none
        BOOL saved;
        bool saveAsPosted;
    };
    // The folder, a slash, the letters and ".nbk" add up to exactly 256 or 255 characters: with a
    // folder path of 20, 256 - 20 - 5 = 231 letters, and 20 + 1 + 231 + 4 = 256. So 255 is the
    // longest path that is saved, and 256 is refused.
    const Case cases[] = {
        {fDir.Path() + "/" + std::string(256 - fDir.Path().size() - 5, 'a') + ".nbk",
         "File name is too long. Please try again.",
         FALSE,
         true},
        {fDir.Path() + "/" + std::string(255 - fDir.Path().size() - 5, 'a') + ".nbk", nullptr, TRUE, false},
        {readOnly, "Document is read only.", FALSE, true},
        {fDir.File("no such folder/spring.nbk"), "Failed to save document.", FALSE, true},
        {fDir.File("spring.nbk"), nullptr, TRUE, false},
    };
    CBPubDoc doc;
    Build(doc, 2, 6);
    // One document goes through all the cases, so a refused save must leave it fit for the next
    // one.
    for (const Case& c : cases) {
        DialogScript script;
        if (c.message) script.ExpectMessage(c.message);
        EXPECT_EQ(doc.OnSaveDocument(c.path.c_str()), c.saved) << c.path.size() << " " << c.path;
        EXPECT_EQ(fMain.SaveAsPosted(), c.saveAsPosted) << c.path;
        if (c.saved) {
            EXPECT_EQ(GetCurrentDocumentPath(), c.path);
        }
    }
    EXPECT_EQ(FileBytes(readOnly), "old");
    // The last box shown is the one for the missing folder, as the case after it saves without a
    // message.
    EXPECT_EQ(AfxLastMessageBoxType() & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    doc.DeleteContents();
}

TEST_F(SaveRules, ASaveCutShortByAFullDiskKeepsTheOldFileAndTheChangesStillAsked)
{
    const std::string path = fDir.File("spring.nbk");
    CBPubDoc doc;
    Build(doc, 2, 6);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // The path is set by hand because the test calls OnSaveDocument directly; the question at the
    // end names the file from it. FALSE keeps the file off the recent-file list.
    doc.SetPathName(path.c_str(), FALSE);
    const std::string before = FileBytes(path);
    doc.m_description = "Changed after the save";
    doc.SetModifiedFlag(TRUE);

    // The file-size limit stops the new file's writing part of the way.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the save can report it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered; the hard one stays, so the old value can be put back.
    small.rlim_cur = 8 * 1024;
    // The old file's size stands for the new one's: a document of 8192 bytes or less would be
    // saved whole and the test would show nothing.
    ASSERT_LT(small.rlim_cur, before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL saved = TRUE;
    {
        DialogScript script;
        script.ExpectMessage("Failed to save document.\nDisk drive full.");
        saved = doc.OnSaveDocument(path.c_str());
    }
    // The limit holds for the whole process, so it is lifted before the results are checked and
    // files are read or reported.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(fMain.SaveAsPosted());
    EXPECT_EQ(FileBytes(path), before) << "the old file is whole";
    EXPECT_EQ(fDir.List(), std::vector<std::string>{"spring.nbk"}) << "no temporary file left";
    EXPECT_TRUE(doc.IsModified()) << "the changes are not in any file yet";
    DialogScript script;
    // No means closing without saving: SaveModified returns TRUE and the changes are given up.
    script.ExpectMessage("Save changes to spring.nbk?").Answer(IDNO);
    EXPECT_TRUE(doc.SaveModified());
    doc.DeleteContents();
}

TEST_F(SaveRules, SaveGoesToSaveAsForUntitledAndReadOnlyDocuments)
{
    const std::string readOnly = fDir.File("locked.nbk");
    {
        std::ofstream(readOnly) << "old";
    }
    ::chmod(readOnly.c_str(), 0444);
    const std::string existing = fDir.File("kept.nbk");
    struct Case {
        std::string path;
        bool readOnlyMessage;
        bool asked;           // the save-file dialog
        std::string answer;   // empty: cancelled
        std::string savedAs;  // the document's path afterwards
    };
    // Both spellings of Untitled lead to the dialog, and its answer becomes the document's path.
    // The read-only file gives its message first and then the dialog. The existing file is saved
    // in place with no question.
    const std::vector<Case> cases = {
        {fDir.File(" Untitled"), false, true, fDir.File("first.nbk"), fDir.File("first.nbk")},
        {fDir.File("Untitled"), false, true, fDir.File("second.nbk"), fDir.File("second.nbk")},
        {readOnly, true, true, "", readOnly},  // cancelled: the document keeps its path
        {existing, false, false, "", existing},
    };
    CBPubDoc doc;
    Build(doc, 2, 6);
    // Creates kept.nbk, so that the last case saves over a file that exists.
    ASSERT_TRUE(doc.OnSaveDocument(existing.c_str()));
    for (const Case& c : cases) {
        doc.SetPathName(c.path.c_str(), FALSE);
        doc.SetModifiedFlag(TRUE);
        DialogScript script;
        if (c.readOnlyMessage) script.ExpectMessage("Document is read only.");
        if (c.asked && c.answer.empty())
            script.Expect({.kind = "save-file"}).Cancel();
        else if (c.asked)
            script.Expect({.kind = "save-file"}).AnswerText(c.answer);
        const BOOL saved = doc.SaveDocument();
        // A save is expected unless the dialog came up and was cancelled. For the read-only case
        // asked is true and answer is empty, so the result has to be FALSE.
        EXPECT_EQ(saved, !c.asked || !c.answer.empty()) << c.path;
        EXPECT_EQ(doc.GetPathName().str(), c.savedAs) << c.path;
        if (saved) {
            EXPECT_EQ(StreamBytes(c.savedAs, "DESCRIPTION").substr(0, 6), "Spring");
        }
    }
    EXPECT_EQ(FileBytes(readOnly), "old");
    doc.DeleteContents();
}

TEST_F(SaveRules, AnArchiveErrorOnOpenIsReportedWithItsCauseAndTheOpenFails)
{
    const std::string good = fDir.File("good.nbk"), cut = fDir.File("cut.nbk");
    {
        CBPubDoc doc;
        Build(doc, 2, 6);
        ASSERT_TRUE(doc.OnSaveDocument(good.c_str()));
    }
    std::unique_ptr<CompoundFile> file = CompoundFile::Load(good);
    // A reference into the loaded file, so the resize changes the stream itself. Half the bytes
    // are gone but the compound file around them stays well formed, so the open gets as far as the
    // archive and fails there. good.nbk is not written again.
    std::string& contents = file->Root().OpenStream("CONTENTS")->Data();
    contents.resize(contents.size() / 2);
    file->Save(cut);
    CBPubDoc doc;
    {
        DialogScript script;
        // The script names the start of the message, and the longer text shows that a cause was
        // added to it.
        script.ExpectMessage("Archive error: ").Do([](const ModalQuestion& q) {
            EXPECT_GT(q.text.size(), std::string("Archive error: ").size()) << "the cause follows: " << q.text;
            return ModalAnswer{.result = IDOK};
        });
        EXPECT_FALSE(doc.OnOpenDocument(cut.c_str()));
    }
    // What was read before the error must not stay behind as a half-built document.
    EXPECT_EQ(doc.m_layout.GetPageCount(), 0);
    {
        DialogScript script;
        script.ExpectMessage("Unable to open file " + fDir.File("missing.nbk"));
        EXPECT_FALSE(doc.OnOpenDocument(fDir.File("missing.nbk").c_str()));
    }
    {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the open. It exists but has the wrong format, which gives another message than a missing
        // file.
        std::ofstream(fDir.File("plain.nbk")) << "not a compound file";
        DialogScript script;
        script.ExpectMessage("Failed to open document.");
        EXPECT_FALSE(doc.OnOpenDocument(fDir.File("plain.nbk").c_str()));
    }
}

class DocumentContents : public SaveRules {
protected:
    // A document with a picture slab on page 2, saved.
    std::string SaveWithPicture(DWORD& slabId)
    {
        CBPubDoc doc;
        Build(doc, 2, 6);
        auto* slab = new TestPictureSlab;
        slab->m_picture = "picture bytes";
        slab->SetRect(CRect(2000, 2000, 4000, 4000));
        // The page holds the slab from here on, so it is not deleted in this function.
        doc.m_layout.FindPageByNumberPtr(2)->AddChild(slab);
        slabId = slab->GetId();
        const std::string path = fDir.File("pictures.nbk");
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }
};

TEST_F(DocumentContents, WithoutTextOrPicturesAndSavedFromTemporaryStorageTheSourceNeverChanges)
{
    DWORD slabId = 0;
    const std::string source = SaveWithPicture(slabId);
    const std::string before = FileBytes(source);
    {
        CBPubDoc doc;
        // Both flags have to be set before the open, because they are asked while the document is
        // being read.
        doc.m_includeText = 0;
        doc.m_includeGraphics = 0;
        ASSERT_TRUE(doc.OnOpenDocument(source.c_str()));
        // The stories themselves are still there; what they lack is their text stream.
        for (CBStory* story : doc.m_layout.GetStories()) EXPECT_EQ(story->GetStream(), nullptr) << "no text";
        auto* slab = dynamic_cast<TestPictureSlab*>(doc.m_layout.FindObjectById(slabId));
        ASSERT_NE(slab, nullptr);
        EXPECT_TRUE(slab->m_picture.empty()) << "no picture";
        // The Untitled path makes SaveDocument ask for a file, so the source's own path is not
        // what gets saved to.
        doc.SetPathName((fDir.Path() + "/ Untitled").c_str(), FALSE);
        doc.UseTemporaryStorage();
        doc.SetModifiedFlag(TRUE);
        DialogScript script;
        script.Expect({.kind = "save-file"}).AnswerText(fDir.File("copy.nbk"));
        EXPECT_TRUE(doc.SaveDocument());
        // Saved a second time, now over the copy that the first save made.
        EXPECT_TRUE(doc.OnSaveDocument(fDir.File("copy.nbk").c_str()));
        doc.DeleteContents();
    }
    EXPECT_EQ(FileBytes(source), before) << "the source's bytes never change";
    std::unique_ptr<CompoundFile> copy = CompoundFile::Load(fDir.File("copy.nbk"));
    EXPECT_NE(copy->Root().OpenStream("CONTENTS"), nullptr);
    // With the flags left alone the same source gives its picture, so the empty one above was left
    // out on opening and not lost from the file.
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(source.c_str()));
    auto* slab = dynamic_cast<TestPictureSlab*>(doc.m_layout.FindObjectById(slabId));
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->m_picture, "picture bytes") << "with pictures";
    doc.DeleteContents();
}

TEST_F(DocumentContents, ASlabDeletedSinceTheLastSaveLosesItsStreamAtTheNextSave)
{
    DWORD slabId = 0;
    const std::string path = SaveWithPicture(slabId);
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    char name[16];
    std::snprintf(name, sizeof name, "BMP_%08u", unsigned(slabId));
    // The stream has to be there at the start, or its absence at the end would prove nothing.
    ASSERT_NE(doc.GetRootStorage().OpenStream(name), nullptr);
    // The slab's destructor reports to the active document, so this has to come before the delete.
    CBActiveDocument* previous = SetActiveDocument(&doc);
    // DetachObject hands the slab back to the caller, and deleting it puts the stream's name on
    // the document's list.
    delete doc.m_layout.DetachObject(slabId, doc.m_layout.GetPageIdByNumber(2));
    // So far the stream is just listed; it leaves the file at the save, which also empties the
    // list.
    EXPECT_EQ(doc.GetStreamsToRemove(), std::vector<std::string>{name});
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(doc.GetStreamsToRemove().empty());
    EXPECT_EQ(StreamBytes(path, name), "<missing>");
    EXPECT_NE(StreamBytes(path, "CONTENTS"), "<missing>");
    // The earlier document is made active again before doc goes out of scope, so no pointer to it
    // is left behind.
    SetActiveDocument(previous);
    doc.DeleteContents();
}

}  // namespace
