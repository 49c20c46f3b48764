#pragma once
// What Send Mail hands the mail helper: a copy of the saved document in the
// program's private temporary folder (made once, mode 0700), named "pagora"
// and an object id of at least four zero-padded hexadecimal digits with
// ".nbk". The copy is made without following links and never overwrites a
// file it did not make; an older copy of the same name is replaced.
//
// The helper `sendkit32` beside the running program file is started with an
// argument vector, never through a shell: ("/DELETE", copy) when the copy was
// made, else the document's own path. The copy is removed when the helper
// ends, the private folder with anything left in it when the program exits.

#include <string>
#include <vector>

// The private temporary folder (with a trailing '/'); empty when it cannot be made.
const std::string& PrivateTemporaryFolder();
// Removes it with its contents (run at exit once it was made).
void RemovePrivateTemporaryFolder();
// The mail copy's name for an id: "pagora" + at least four hex digits + ".nbk".
std::string MailCopyName(unsigned long id);
// Copies the file; FALSE (and no copy left) when any step fails.
bool CopyForMail(const std::string& source, const std::string& target);
// The helper's arguments for a document file (the copy made when it can be).
std::vector<std::string> MailHelperArguments(const std::string& document);

// Starts a program (a full path) with the arguments (no shell, not waited
// for; the child is reaped when it ends, and then removeWhenDone, when given,
// is removed). FALSE when it cannot start.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& removeWhenDone = {});
// The mail helper's path: sendkit32 beside the running program file.
std::string MailHelperPath();
