// The document, undo, error-report and folder seams the text and layout code call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/testing/ScratchDir.h"

using layout_testing::TestDocument;

namespace {

// Drives the document-side services that text and layout code rely on, using a test document in
// place of a real one. A counting action shows how undo and redo alternate and when the document
// deletes its actions. Other tests follow the active document and its view, and the messages for
// files and folders that cannot be opened. The message tests install a handler that collects text
// in a local vector and put the previous one back before that vector goes.
class Counter : public CBUndoAction {
public:
    Counter(int& value, int* gone) : CBUndoAction("&Undo Count", "&Redo Count"), fValue(value), fGone(gone) {}
    ~Counter() override
    {
        if (fGone) ++*fGone;
    }
    BOOL Undo(CBActiveDocument*) override
    {
        // The count goes down even when the undo is refused; fRefuse changes only the result.
        --fValue;
        return fRefuse ? FALSE : TRUE;
    }
    BOOL Redo(CBActiveDocument*) override
    {
        ++fValue;
        return TRUE;
    }
    int& fValue;
    int* fGone;
    bool fRefuse = false;
};

TEST(UndoActions, UndoTakesTheChangeBackAndRedoAppliesItAgain)
{
    TestDocument document;
    int value = 1, gone = 0;
    auto* action = new Counter(value, &gone);
    // The document owns the action from here on.
    document.AddUndoRecord(action);
    EXPECT_TRUE(document.fModified);
    EXPECT_EQ(action->GetMenuText(), "&Undo Count");
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(action->IsDone());
    EXPECT_EQ(action->GetMenuText(), "&Redo Count");
    // The same command alternates: after an undo, the next call redoes, so value goes 1, 0, 1.
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(action->IsDone());
    action->fRefuse = true;
    EXPECT_FALSE(document.UndoCommand());
    EXPECT_FALSE(action->IsDone()) << "a step that failed leaves the state";
    // Deletes the action, which adds to gone. It has to happen before the test ends: document is
    // declared first and so outlives value and gone, which the action refers to.
    document.ClearUndoList();
    EXPECT_EQ(gone, 1);
}

TEST(ActiveDocument, IsTheTestDocumentWhileItLives)
{
    EXPECT_EQ(GetActiveDocument(), nullptr);
    {
        TestDocument document;
        EXPECT_EQ(GetActiveDocument(), &document);
        EXPECT_EQ(document.InternFontName("Arial"), document.InternFontName("Arial"));
        // Font names are told apart by case.
        EXPECT_NE(document.InternFontName("Arial"), document.InternFontName("arial"));
        CBLayoutRect area(7, CRect(0, 0, 100, 50));
        document.UpdateAllViews(nullptr, hintInvalidatePageRect, &area);
        ASSERT_EQ(document.fView.fUpdates.size(), 1u);
        EXPECT_EQ(document.fView.fUpdates[0].pageId, 7u);
        document.UpdateAllViews(document.GetActiveView(), hintRepaintAll, nullptr);
        EXPECT_EQ(document.fView.fUpdates.size(), 1u) << "the sender is not told";
        document.fView.fShownPages[7] = POINT{120, 40};
        POINT origin{};
        EXPECT_TRUE(document.GetActiveView()->GetPageOrigin(7, origin));
        // Page 7 was entered as shown just above; page 8 was not, so asking for its origin fails.
        EXPECT_EQ(origin.x, 120);
        EXPECT_FALSE(document.GetActiveView()->GetPageOrigin(8, origin));
        document.AddTempFile("BMP_00000012");
        EXPECT_EQ(document.fTempFiles.size(), 1u);
    }
    // The document's destructor ran at the end of the block and no active document is left.
    EXPECT_EQ(GetActiveDocument(), nullptr);
}

TEST(FileOpenErrors, NameThePathAndTheCause)
{
    std::vector<std::string> shown;
    FileOpenErrorHandler previous = SetFileOpenErrorHandler([&](const std::string& text) { shown.push_back(text); });
    ReportFileOpenError("/x/Basic.ss", CFileException(CFileException::accessDenied));
    ReportFileOpenError("/x/a.ss", CFileException(CFileException::fileNotFound));
    // The code 99 has no cause text, so the message stops after "because ".
    ReportFileOpenError("/x/b.ss", CFileException(99));
    SetFileOpenErrorHandler(previous);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Unable to open file /x/Basic.ss because Access to file denied.");
    EXPECT_EQ(shown[1], "Unable to open file /x/a.ss because File not found. ");
    EXPECT_EQ(shown[2], "Unable to open file /x/b.ss because ");
}

TEST(StyleSetFolder, IsMadeUnderTheProgramFolderOrReportedMissing)
{
    ScratchDir scratch;
    scratch.UseAsRunFolder();
    std::vector<std::string> messages;
    LayoutMessageHandler previous = SetLayoutMessageHandler([&](const std::string& text) { messages.push_back(text); });
    const std::string folder = GetStyleSetFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(std::filesystem::path(folder).filename(), "StyleSet");
    EXPECT_EQ(GetStyleSetFolder(), folder) << "found the second time";
    // Removes the folder, which must be empty for this call, so that a plain file can take its
    // name and block it from being made again.
    std::filesystem::remove(folder);
    {
        // The unnamed stream is destroyed at the end of the statement, so the file is written and
        // closed before the next call.
        std::ofstream(folder) << "not a folder";
    }
    EXPECT_EQ(GetStyleSetFolder(), "");
    SetLayoutMessageHandler(previous);
    // Exactly one message: the two successful calls before reported nothing.
    EXPECT_EQ(messages, std::vector<std::string>{"Couldn't find StyleSet directory"});
}

}  // namespace
