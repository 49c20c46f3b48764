#pragma once
// WinHelp mapped to the program's own HTML help. The program registers, for
// each help file name it passes to WinHelp, a folder of HTML pages and the
// page of each context number; WinHelp then opens the page in the desktop's
// viewer. Every request is recorded (WinTesting.h); on the offscreen platform
// nothing is opened.

#include "platform/win/WinTypes.h"

#include <map>
#include <string>

constexpr UINT HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003, HELP_CONTENTS = 0x0003,
               HELP_HELPONHELP = 0x0004, HELP_SETINDEX = 0x0005, HELP_SETCONTENTS = 0x0005, HELP_CONTEXTPOPUP = 0x0008,
               HELP_FORCEFILE = 0x0009, HELP_KEY = 0x0101, HELP_COMMAND = 0x0102, HELP_PARTIALKEY = 0x0105,
               HELP_MULTIKEY = 0x0201, HELP_SETWINPOS = 0x0203, HELP_FINDER = 0x000B;

struct HelpFile {
    std::string folder;                     // the folder of the pages (a local path)
    std::string contentsPage;               // HELP_CONTENTS, HELP_INDEX, HELP_FINDER
    std::string searchPage;                 // HELP_KEY / HELP_PARTIALKEY (the key is passed as "#key")
    std::map<DWORD, std::string> contexts;  // HELP_CONTEXT number -> page
};
// The pages' folder: the one the environment variable `variable` names when
// it is set, else "help" beside the program.
std::string HelpFolderOf(const char* variable);

// `fileName` as the program passes it to WinHelp ("ritmex.hlp"); matched
// without regard to case or folder.
void RegisterHelpFile(const std::string& fileName, HelpFile file);

// HELP_QUIT closes nothing (the viewer is the desktop's) and returns TRUE. A
// context without a page, or a page missing on disk, shows a message box and
// returns FALSE. When no viewer can show the page (no opener installed, or
// the opener finds no browser) a message box says so, once the opener has
// told (the call itself returns TRUE).
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
