// The figures of the income and costs report, computed on the chart's copy.
#include "kontaro/ledger/PrihodiTroskovi.h"

#include "kontaro/ledger/ProlazStavki.h"
#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <cmath>

namespace kontaro {

namespace {

// A text shorter than the prefix compares unequal, so "4" does not begin with "40"; an empty
// prefix matches every text.
bool PocinjeS(const std::string& tekst, const std::string& prefiks)
{
    return tekst.compare(0, prefiks.size(), prefiks) == 0;
}

void RasiriOznake(TKopijaKontnogPlana& kopija)
{
    const auto& red = kopija.PoRedu();
    for (std::size_t i = 0; i < red.size(); ++i) {
        const RacunKopije& s = *red[i];
        if (!s.sinteticki || (s.prihodTrosak != 1 && s.prihodTrosak != 2)) continue;
        // Relies on code order, where a branch follows its synthetic account without gaps, so the
        // first code outside the prefix ends it. With "4" marked 2 and "40" marked 1, visiting "4"
        // first turns "40" into 2, and "40" then passes on 2.
        for (std::size_t j = i; j < red.size() && PocinjeS(red[j]->konto, s.konto); ++j)
            if (red[j]->prihodTrosak != s.prihodTrosak) {
                red[j]->prihodTrosak = s.prihodTrosak;
                red[j]->promijenjen = true;
            }
    }
}

}  // namespace

double FaktorGodine(const RasponDatuma& datumi)
{
    // Flooring drops the time of day, and the 1 counts both ends: 1 January to 31 March 2023 is 90
    // days, giving 365 / 90, about 4.06.
    const double dana = std::floor(double(datumi.do_)) - std::floor(double(datumi.od)) + 1;
    if (dana < 1) return 0;
    int godina = 0, mjesec = 0, dan = 0;
    DecodeDate(datumi.od, godina, mjesec, dan);
    // Only the year of the first day decides between 365 and 366, even when the period runs into
    // the next year.
    return (IsLeapYear(godina) ? 366.0 : 365.0) / dana;
}

bool PripremiPrihodeITroskove(TKopijaKontnogPlana& kopija, TTable* glave, TTable* stavke, TTable* tecaj,
                              const UvjetiPrihtros& u)
{
    // Must run before the walk, because the callback below picks accounts by these marks.
    RasiriOznake(kopija);
    TekstCekanja(std::string("Priprema dnevnika i punjenje analitika...") +
                 (u.devize.da ? "\nPronalaženje tečaja prema datumu posebno za svako knjiženje u dnevniku i "
                                "preračunavanje u domaću valutu..."
                              : ""));
    const bool gotovo =
        ProdiStavke(glave,
                    stavke,
                    tecaj,
                    kopija,
                    std::nullopt,
                    u.datumi,
                    u.devize,
                    u.samoJedinica ? std::optional<int>(u.jedinica) : std::nullopt,
                    {" je knjižen u dnevniku, a u kontnom planu ne postoji kao analitički konto.", "Dalje"},
                    [](const StavkaProlaza& s) {
                        if (s.racun.prihodTrosak != 1 && s.racun.prihodTrosak != 2) return;
                        s.racun.prDuguje += s.duguje;
                        s.racun.prPotrazuje += s.potrazuje;
                        s.racun.promijenjen = true;
                    });
    // Leaves before `Spremi`, so a stopped walk reaches neither the balances nor the save.
    if (!gotovo) return false;

    TekstCekanja("Saldiranje kartica...");
    for (RacunKopije* r : kopija.PoRedu()) {
        if (r->sinteticki) continue;
        // The turnovers were summed as doubles; rounding both to four decimals before comparing
        // keeps binary noise, such as 0.1 + 0.2 against 0.3, from showing as a balance.
        const Currency d = Currency::FromDouble(r->prDuguje), p = Currency::FromDouble(r->prPotrazuje);
        if (d > p)
            r->saDuguje = (d - p).ToDouble();
        else if (p > d)
            r->saPotrazuje = (p - d).ToDouble();
        else
            continue;
        r->promijenjen = true;
    }
    kopija.Spremi();
    return true;
}

}  // namespace kontaro
