// The current firm's earlier business years, from its year folders.
#include "kontaro/common/GodineFirme.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"

#include <algorithm>

namespace kontaro {

// Scans the firm's folder for year folders and returns, in ascending order, the years before the
// current one.
std::vector<std::string> RanijeGodineFirme()
{
    const int tekuca = StrToInt(TekucaGodina);
    std::vector<std::string> godine;
    for (const std::string& ime : PopisMapa(PutFirme + "\\godina*")) {
        const std::string godina = ime.size() > 6 ? ime.substr(6) : std::string();
        int broj = 0;
        // From "godina2003" the text "2003" passes; "203" and "2003a" fail on length before any
        // conversion.
        if (godina.size() == 4 &&
            std::all_of(godina.begin(), godina.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            TryStrToInt(godina, broj) && broj < tekuca)
            godine.push_back(godina);
    }
    // All texts have four digits, so text order is year order.
    std::sort(godine.begin(), godine.end());
    return godine;
}

}  // namespace kontaro
