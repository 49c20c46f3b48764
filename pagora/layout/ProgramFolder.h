#pragma once
// The program folder and file searches in it.
//
// GetAppDirectory: the folder of the program file with a trailing backslash
// ("C:\PROGRAM\"; "C:\" for a program at a drive's root), asked of the system
// once and then kept for the whole run; callers append "User Documents\",
// "StyleSet\" or the name of a program they start. The program file is the
// project's program directory (platform/base/Paths.h) + "PAGORA.EXE".
//
// FindFiles appends the bare name of every entry of the pattern's folder that
// matches its last part, with Windows' wildcard rules: '*' any run of
// characters, '?' one, without regard to case, and a pattern ending in "."
// matches names without an extension ("*." lists the names with no dot).
// Folders match too. TRUE when at least one entry matched; a pattern whose
// folder does not exist matches nothing. The names come in the file system's
// order.

#include "platform/mfc/Collections.h"
#include "platform/mfc/MfcString.h"

#include <functional>
#include <string>

const CString& GetAppDirectory();
BOOL FindFiles(const char* pattern, CStringArray& list);

// Whether a name matches a wildcard pattern as FindFiles matches it.
bool MatchesWildcard(const std::string& name, const std::string& pattern);

// The folder the running program file itself lies in (/proc/self/exe), a
// local path with a trailing '/': the only place helper programs are started
// from, never the program folder above (the current folder) or a path a
// document names.
std::string InstalledProgramFolder();
// A helper program beside the running program file.
std::string HelperProgramPath(const std::string& name);
// For tests: another folder for InstalledProgramFolder ("" for the real one).
void SetInstalledProgramFolder(const std::string& folder);

// For tests: where GetAppDirectory asks for the program file (the system by
// default), and forgetting what it kept.
void SetProgramFileSource(std::function<std::string()> source);
// The program file the system answers with.
std::string ProgramFolderDefault();
