#pragma once
// The help file "pagoratry.hlp" (and the framework's default help file of
// the program) as the program's own HTML pages: the contents, the search
// page, and one page for each help context the program opens (the main
// window's contents; the dialogs by their template numbers).

#include <string>

// The folder of the pages: $PAGORA_HELP_DIR, else "help" beside the program file.
std::string PagoraHelpFolder();
void RegisterPagoraHelp();
