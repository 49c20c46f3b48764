// The split of an amount to pay out into vouchers, cash, savings book and
// current account, as the pay slip and the signature list both take it.
#include "kontaro/payroll/IsplataPlace.h"

#include <gtest/gtest.h>

namespace kontaro {

namespace {

Currency Kn(double iznos)
{
    return Currency::FromDouble(iznos);
}

TEST(IsplataPlace, TheAmountFallsWholeOnItsListsByTheWayOfPayment)
{
    struct Slucaj {
        double iznos, bonoviStopa, gotovinaStopa;
        int nacin;
        double bonovi, gotovina, knjizica, racun;
    } slucajevi[] = {
        // 734,567 of vouchers: whole kuna 734, whole hundreds 700; the rest in cash.
        {7345.67, 10, 20, 1, 700, 6645.67, 0, 0},
        // By current account: the cash share, the rest to the account.
        {1000, 0, 20, 2, 0, 200, 0, 800},
        {1000, 15, 20, 2, 100, 200, 0, 700},
        // By savings book alike.
        {2500.5, 10, 10, 3, 200, 250.05, 2050.45, 0},
        // A voucher share under 100 kuna: no vouchers.
        {990, 10, 0, 1, 0, 990, 0, 0},
        {1000, 9.99, 0, 2, 0, 0, 0, 1000},
        // A way of payment of the users' own (not 1, 2 or 3) is paid as cash, never left out.
        {1000, 20, 10, 7, 200, 800, 0, 0},
        {1000, 0, 30, 0, 0, 1000, 0, 0},
        // Nothing to pay out.
        {0, 10, 20, 2, 0, 0, 0, 0},
    };
    for (const Slucaj& s : slucajevi) {
        const PodjelaIsplate p = PodijeliIsplatu(Kn(s.iznos), s.bonoviStopa, s.gotovinaStopa, s.nacin);
        EXPECT_EQ(p.bonovi, Kn(s.bonovi)) << s.iznos << " " << s.nacin;
        EXPECT_EQ(p.gotovina, Kn(s.gotovina)) << s.iznos << " " << s.nacin;
        EXPECT_EQ(p.stednaKnjizica, Kn(s.knjizica)) << s.iznos << " " << s.nacin;
        EXPECT_EQ(p.tekuciRacun, Kn(s.racun)) << s.iznos << " " << s.nacin;
        EXPECT_EQ(p.bonovi + p.gotovina + p.stednaKnjizica + p.tekuciRacun, Kn(s.iznos)) << s.iznos << " " << s.nacin;
        EXPECT_EQ(DioIsplate(p, VrstaIsplate::bonovi), p.bonovi);
        EXPECT_EQ(DioIsplate(p, VrstaIsplate::tekuciRacun), p.tekuciRacun);
    }
}

}  // namespace

}  // namespace kontaro
