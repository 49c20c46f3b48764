// Tests of the open, save and print dialogs as components.
#include <gtest/gtest.h>

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/FileDialogs.h"

namespace {

// Runs the dialogs without a user: the script holds the answers, and Execute returns true for a
// given file and false for a cancel.
class FileDialogs : public OffscreenTest {};

TEST_F(FileDialogs, OpenAndSaveAreAnsweredByTheScript)
{
    TOpenDialog open(nullptr);
    open.Filter = "Tablice (*.db)|*.db|Sve|*.*";
    open.Title = "Uvoz";
    TSaveDialog save(nullptr);
    DialogScript script;
    // Both answers are queued before the first Execute, in the order in which the dialogs will
    // ask.
    script.Expect({.kind = "open-file", .titleContains = "Uvoz"}).AnswerText("/tmp/uvoz/ARTIKLI.DB");
    script.Expect({.kind = "save-file"}).Cancel();
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/uvoz/ARTIKLI.DB");
    save.FileName = "izvoz.txt";
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, "izvoz.txt");  // a cancel leaves the name as it was
}

TEST_F(FileDialogs, PrintDialogIsAnsweredByTheScript)
{
    TPrintDialog print(nullptr);
    DialogScript script;
    // The expectation must exist before Execute, which asks for its answer at once.
    script.Expect({.kind = "print"}).Cancel();
    EXPECT_FALSE(print.Execute());
}

}  // namespace
