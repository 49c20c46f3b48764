// The rules of the chart of accounts: where an account may stand, how it is
// indented in the register and in the report, the account proposed next.
#include "kontaro/registers/KontniPlan.h"

#include <gtest/gtest.h>

#include <map>

namespace kontaro {

namespace {

// Checks the pure functions of the chart of accounts with tables of cases, without a window or a
// database. The hierarchy check learns of existing accounts through a lookup function, so a small
// map stands in for the chart. The other functions turn an account and its name into the text of
// the register or the report, or work out the next number.
TEST(KontniPlan, AnAccountStandsBelowASyntheticAccountAndNeverBelowAnAnalyticOne)
{
    const std::map<std::string, char> plan = {{"1", 'S'}, {"2", 'S'}, {"12", 'A'}, {"22", 'S'}};
    // No value means that the account does not exist, which the check must tell apart from an
    // existing account of either type.
    const TipKonta postojeci = [&plan](const std::string& k) -> std::optional<char> {
        const auto i = plan.find(k);
        if (i == plan.end()) return std::nullopt;
        return i->second;
    };
    // Higher accounts are the shorter prefixes. For a synthetic 2234 the missing 223 is skipped
    // and 22 is synthetic, so it passes; for a synthetic 1234 the missing 123 is skipped and the
    // analytic 12 stops it.
    struct Slucaj {
        const char* konto;
        char tip;
        const char* greska;
    } slucajevi[] = {
        {"3", 'S', ""},  // a class needs nothing above it
        {"21", 'S', ""},
        {"31", 'S', "Nije upisan razred za konto..."},
        {"123", 'S', "Konto višeg nivoa 12 je već upisan kao analitika..."},
        {"1234", 'S', "Konto višeg nivoa 12 je već upisan kao analitika..."},
        {"2234", 'S', ""},
        {"5", 'A', "Razred ne može biti analitika..."},
        {"1234", 'A', ""},  // class 1 is synthetic, the analytic 12 is passed over
        {"221", 'A', ""},
        {"31", 'A', "Ne postoji viši konto sintetike za taj analitički konto..."},
    };
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(GreskaHijerarhije(s.konto, s.tip, postojeci), s.greska) << s.konto << " " << s.tip;
}

TEST(KontniPlan, OrderedByAccountSyntheticAccountsIndentByLevelInCapitalsAndAnalyticOnesByElevenBlanks)
{
    struct Slucaj {
        const char* konto;
        char tip;
        const char* prikaz;
    } slucajevi[] = {
        {"4", 'S', "4 - prihodi i čarape"},
        {"40", 'S', " 40 - prihodi i čarape"},
        {"400", 'S', "   400 - prihodi i čarape"},
        {"4000", 'S', "     4000 - prihodi i čarape"},
        {"4000123", 'S', "       4000123 - prihodi i čarape"},
        {"4001", 'A', "           4001 - prihodi i čarape"},
    };
    for (const Slucaj& s : slucajevi) {
        std::string ocekivano = s.prikaz;
        // The length is in bytes: sixteen letters, with č taking two, make 17. The capitals must
        // include Č, so raising ASCII letters alone would fail here.
        if (s.tip == 'S') ocekivano.replace(ocekivano.find("prihodi i čarape"), 17, "PRIHODI I ČARAPE");
        EXPECT_EQ(PrikazKonta(s.konto, "prihodi i čarape", s.tip, true), ocekivano);
    }
    // Without ordering by account, both the indent and the capitals go.
    EXPECT_EQ(PrikazKonta("400", "Prihodi", 'S', false), "400 - Prihodi") << "ordered by name: as typed";
    EXPECT_EQ(PrikazKonta("4001", "Prihodi", 'A', false), "4001 - Prihodi");
}

TEST(KontniPlan, TheReportPrefixesEachLevelWithAFullStopAndBlanks)
{
    struct Slucaj {
        const char* konto;
        char tip;
        // Blanks grow by four a digit, from 3 for two digits to 15 for five, and stay at 15 for
        // ten digits. An analytic account gets 17 at four digits.
        std::size_t blanaka;  // after the full stop; npos: no prefix
    } slucajevi[] = {
        {"4", 'S', std::string::npos},
        {"40", 'S', 3},
        {"400", 'S', 7},
        {"4000", 'S', 11},
        {"40001", 'S', 15},
        {"4000123456", 'S', 15},
        {"4001", 'A', 17},
    };
    for (const Slucaj& s : slucajevi) {
        const std::string prefiks = s.blanaka == std::string::npos ? "" : "." + std::string(s.blanaka, ' ');
        EXPECT_EQ(IspisKonta(s.konto, "Prihodi", s.tip), prefiks + s.konto + " - Prihodi") << s.konto;
    }
}

TEST(KontniPlan, TheNextAccountIsTheNumberPlusOne)
{
    // The carry runs through the digits, 1209 to 1210. Empty or non-numeric text gives an empty
    // proposal.
    EXPECT_EQ(SljedeciKonto("1209"), "1210");
    EXPECT_EQ(SljedeciKonto("0129"), "130") << "leading zeros are lost";
    EXPECT_EQ(SljedeciKonto(""), "");
    EXPECT_EQ(SljedeciKonto("12a"), "");
}

}  // namespace

}  // namespace kontaro
