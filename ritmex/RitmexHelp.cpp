// The help file ritmex.hlp as HTML pages: one page per help context.

#include "ritmex/Resources.h"

#include "platform/win/Windows.h"
#include "ritmex/ResourceIds.h"

namespace ritmex {

// Maps the help context numbers to HTML pages and registers them under the name in kHelpFileName.
// The folder is looked up when RegisterRitmexHelp runs, so RITMEX_HELP_DIR has to be set before
// that.
std::string HelpFolder()
{
    return HelpFolderOf("RITMEX_HELP_DIR");
}

void RegisterRitmexHelp()
{
    HelpFile file;
    file.folder = HelpFolder();
    file.contentsPage = "index.html";
    file.searchPage = "index.html";
    // A number added to HelpContext needs its page here too; at present each of the eleven has
    // one.
    file.contexts = {
        {kHelpKeys, "keys.html"},
        {kHelpMonth, "compatibility-month.html"},
        {kHelpCompatReport, "compatibility-report.html"},
        {kHelpBase, "persons-base.html"},
        {kHelpPrintLayout, "printing.html"},
        {kHelpBioReport, "biorhythm-report.html"},
        {kHelpConfig, "configuration.html"},
        {kHelpDate, "date.html"},
        {kHelpPersonData, "person-data.html"},
        {kHelpSelect, "select-person.html"},
        {kHelpDayList, "good-and-bad-days.html"},
    };
    RegisterHelpFile(kHelpFileName, file);
}

}  // namespace ritmex
