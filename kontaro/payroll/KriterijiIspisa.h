#pragma once
// The criteria a staff or payroll print reads, copied from its request
// window's tab when "Is&pis" is pressed (after the tab's checks), so a print
// and its preview never read the window, which may be gone meanwhile.

#include <string>

namespace kontaro {

struct KriterijiIspisa {
    std::string naslov;  // the tab's title edit
    int kopije = 1;
    int redoslijed = 0;   // the tab's order group: 0 by code, then by name (or by unit)
    bool svi = true;      // the tab's all-records box
    std::string od, doo;  // the two range edits of the chosen order, as the checks left them
    // The employee prints: who is listed.
    bool kojiRade = true, otisli = false;
};

}  // namespace kontaro
