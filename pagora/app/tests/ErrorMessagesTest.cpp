// File and archive errors read exactly as the program words them and show in
// an OK box with the exclamation icon, captioned with the program's title.

#include "pagora/app/ErrorMessages.h"

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

namespace {

// The program's error texts are tested in two steps: first the lookup from a cause number to its
// text, then the whole sentence in the box that a report brings up. SetUp names the program and
// installs the handlers through which the layout code's reports reach that box. The handlers and
// registered resources are shared by the whole process, so TearDown takes them away before the
// base fixture closes.
class ErrorMessages : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        AfxSetAppName("Pagora");
        InstallErrorMessages();
    }
    void TearDown() override
    {
        // An empty function removes the handler, so a later test in the same process does not
        // inherit it.
        SetFileOpenErrorHandler({});
        SetFileErrorHandler({});
        SetArchiveErrorHandler({});
        ClearRegisteredResources();
        OffscreenTest::TearDown();
    }
};

TEST_F(ErrorMessages, FileCausesHaveTheirOwnTextsWhoseIdsDoNotFollowTheCauses)
{
    struct Case {
        int cause;
        const char* text;
    };
    // The table runs past both ends: causes 1 to 14 have a text, while 0, 15 and -1 give an empty
    // one. The space that ends the texts of causes 2 and 3 belongs to them and is compared too.
    const Case cases[] = {
        {0, ""},
        {1, "Unspecified error."},
        {2, "File not found. "},
        {3, "Bad file path. "},
        {4, "Too many files open."},
        {5, "Access to file denied."},
        {6, "The file is an invalid type, and cannot be opened."},
        {7, "Cannot remove current directory."},
        {8, "Directory is full."},
        {9, "Could not locate in file."},
        {10, "Hardware error."},
        {11, "File sharing violation."},
        {12, "File is locked."},
        {13, "Disk drive full."},
        {14, "File wrong size."},
        {15, ""},
        {-1, ""},
    };
    for (const Case& k : cases) {
        // The string starts out filled, so a cause without a text passes only if the call empties
        // it.
        CString text("stale");
        GetFileErrorText(k.cause, text);
        EXPECT_EQ(std::string(text), k.text) << k.cause;
    }
    // Archive causes have their own numbering: 5 is "Unreadable document." here but "Access to
    // file denied." for files.
    const Case archive[] = {{0, ""},
                            {1, "Unspecified error."},
                            {2, "Document is read only."},
                            {3, "Reached end of document early."},
                            {4, "Document is write only."},
                            {5, "Unreadable document."},
                            {6, "Bad document object."},
                            {7, "Wrong version of document."},
                            {8, ""},
                            {20, ""}};
    for (const Case& k : archive) {
        CString text("stale");
        GetArchiveErrorText(k.cause, text);
        EXPECT_EQ(std::string(text), k.text) << k.cause;
    }
}

TEST_F(ErrorMessages, EachReportShowsItsSentenceInAnExclamationBoxWithTheProgramsTitle)
{
    struct Case {
        std::function<void()> report;
        const char* text;
    };
    // The name and the cause's text are set into a fixed sentence, and nothing is tidied when one
    // is empty: no name leaves two spaces before "because", and no cause ends the sentence right
    // after it. Archive reports name no file.
    const Case cases[] = {
        {[] { ReportFileOpenError("C:\\Docs\\a.nbk", CFileException(CFileException::fileNotFound)); },
         "Unable to open file C:\\Docs\\a.nbk because File not found. "},
        {[] { ReportFileOpenError("", CFileException(CFileException::fileNotFound)); },
         "Unable to open file  because File not found. "},
        {[] { ReportFileOpenError("x.ss", CFileException(CFileException::none)); },
         "Unable to open file x.ss because "},
        {[] { ReportFileError("Basic.ss", CFileException(CFileException::directoryFull)); },
         "File error: Basic.ss because Directory is full."},
        {[] { ReportArchiveError(CArchiveException(CArchiveException::badSchema)); },
         "Archive error: Wrong version of document."},
        {[] { ReportArchiveError(CArchiveException(8)); }, "Archive error: "},
    };
    for (const Case& k : cases) {
        DialogScript script;
        std::string shown;
        // The script matches any title containing "Pagora"; the check inside then demands the
        // exact title.
        script.Expect({.kind = "message", .titleContains = "Pagora"}).Do([&](const ModalQuestion& q) {
            shown = q.text;
            EXPECT_EQ(q.title, "Pagora");
            EXPECT_EQ(q.buttons, std::vector<std::string>{"OK"});
            return ModalAnswer{.result = IDOK};
        });
        // The report returns once the scripted answer has closed the box, so the text is captured
        // by then. If no box came up, it would still be empty and the comparison would fail.
        k.report();
        EXPECT_EQ(shown, k.text);
        // The box type also holds the button flags, so the icon bits are masked out before
        // comparing.
        EXPECT_EQ(AfxLastMessageBoxType() & MB_ICONMASK, MB_ICONEXCLAMATION) << k.text;
    }
}

}  // namespace
