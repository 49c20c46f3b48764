// The keyword filter of partner lists, case by case.
#include "kontaro/common/ZadovoljavaFilter.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

// Checks ZadovoljavaFilter against a table of partner keyword lists and requested keywords, both
// split at semicolons, with the last request flag choosing between one match and all of them. The
// cases run independently of one another, and a failure prints the two lists and the mode.
struct Slucaj {
    const char* partner;
    const char* trazeno;
    bool sviUvjeti;
    bool prihvacen;
};

TEST(ZadovoljavaFilter, AnyKeywordOrAllOfThemAndNeverAPartnerWithoutKeywords)
{
    // An empty request passes in "all" mode, where nothing is left unmet, and fails in "any" mode.
    // The partner " ; " holds only blanks, so it is refused even then.
    const Slucaj slucajevi[] = {
        {"gradnja;drvo", "drvo", false, true},
        {"gradnja;drvo", "drvo;metal", false, true},
        {"gradnja;drvo", "drvo;metal", true, false},
        {"gradnja;drvo", "drvo;gradnja", true, true},
        {"gradnja;drvo", "metal", false, false},
        {"", "drvo", false, false},
        {"", "drvo", true, false},
        {" ; ", "", true, false},
        {"gradnja;drvo", "", true, true},
        {"gradnja;drvo", "", false, false},
        {" gradnja ; drvo ;", " drvo ", false, true},
        {"drvo", "Drvo", false, false},
        {"drvorez", "drvo", false, false},
    };
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(ZadovoljavaFilter(s.partner, s.trazeno, s.sviUvjeti), s.prihvacen)
            << '"' << s.partner << "\" / \"" << s.trazeno << "\" " << (s.sviUvjeti ? "all" : "any");
}

}  // namespace

}  // namespace kontaro
