// The help file "pagoratry.hlp" (and the framework's default help file of the program) as the
// program's own HTML pages.
#include "pagora/app/AppHelp.h"

#include "pagora/app/AppIds.h"
#include "platform/win/Windows.h"

std::string PagoraHelpFolder()
{
    return HelpFolderOf("PAGORA_HELP_DIR");
}

void RegisterPagoraHelp()
{
    HelpFile file;
    file.folder = PagoraHelpFolder();
    file.contentsPage = "index.html";
    file.searchPage = "search.html";
    file.contexts = {
        {IDD_ABOUTBOX, "about.html"},
        {IDD_CREDITS, "about.html"},
        {IDD_PREFERENCES, "preferences.html"},
        {IDD_OPEN_TEMPLATE, "open.html"},
        {IDR_MAINFRAME, "index.html"},
    };
    RegisterHelpFile("pagoratry.hlp", file);
    RegisterHelpFile("pagora.hlp", file);
}
