// The figures of the gross trial balance, computed on the chart's copy.
#include "kontaro/ledger/Bilanca.h"

#include "kontaro/ledger/ProlazStavki.h"

namespace kontaro {

namespace {

// Sums and comparisons are made in Currency, a fixed-point type, so that binary rounding in the
// doubles cannot leave a tiny false balance.
Currency Iznos(double v)
{
    return Currency::FromDouble(v);
}

}  // namespace

void SestIznosa::Dodaj(const RacunKopije& r)
{
    psDuguje = psDuguje + Iznos(r.psDuguje);
    psPotrazuje = psPotrazuje + Iznos(r.psPotrazuje);
    prDuguje = prDuguje + Iznos(r.prDuguje);
    prPotrazuje = prPotrazuje + Iznos(r.prPotrazuje);
    saDuguje = saDuguje + Iznos(r.saDuguje);
    saPotrazuje = saPotrazuje + Iznos(r.saPotrazuje);
}

SestIznosa& SestIznosa::operator+=(const SestIznosa& z)
{
    psDuguje = psDuguje + z.psDuguje;
    psPotrazuje = psPotrazuje + z.psPotrazuje;
    prDuguje = prDuguje + z.prDuguje;
    prPotrazuje = prPotrazuje + z.prPotrazuje;
    saDuguje = saDuguje + z.saDuguje;
    saPotrazuje = saPotrazuje + z.saPotrazuje;
    return *this;
}

// Works in two passes: the journal items are first added to their accounts, then each account is
// balanced and carried up to its synthetic accounts and its class. Figures are added to what the
// copy holds, so it has to come in with zero amounts. If the first pass does not finish, the
// result is false, the recapitulation is untouched and Spremi is not called.
bool PripremiBilancu(TKopijaKontnogPlana& kopija, TTable* glave, TTable* stavke, TTable* tecaj, const UvjetiBilance& u,
                     RekapitulacijaRazreda& rekapitulacija)
{
    TekstCekanja(std::string("Priprema dnevnika i punjenje analitika...") +
                 (u.devize.da ? "\nPronalaženje tečaja prema datumu posebno za svako knjiženje u dnevniku i "
                                "preračunavanje u domaću valutu..."
                              : ""));
    const bool gotovo =
        ProdiStavke(glave,
                    stavke,
                    tecaj,
                    kopija,
                    u.konta,
                    u.datumi,
                    u.devize,
                    std::nullopt,
                    {" je knjižen u dnevniku, a u kontnom planu je upisan kao sintetički konto.", "Prekid"},
                    [](const StavkaProlaza& s) {
                        // Document 1 goes to the opening columns, and all others to the turnover
                        // columns.
                        if (s.dokument == 1) {
                            s.racun.psDuguje += s.duguje;
                            s.racun.psPotrazuje += s.potrazuje;
                        } else {
                            s.racun.prDuguje += s.duguje;
                            s.racun.prPotrazuje += s.potrazuje;
                        }
                        s.racun.promijenjen = true;
                    });
    if (!gotovo) return false;

    TekstCekanja("Saldiranje kartica i zbrajanje po sintetičkim kontima...");
    rekapitulacija = {};
    for (RacunKopije* r : kopija.PoRedu()) {
        // Synthetic accounts get their figures only from the analytic ones below; carrying them up
        // as well would count amounts twice.
        if (r->sinteticki) continue;
        const Currency d = Iznos(r->psDuguje + r->prDuguje), p = Iznos(r->psPotrazuje + r->prPotrazuje);
        if (d.IsZero() && p.IsZero()) continue;
        // The balance stands on one side only: debit 150 against credit 100 gives a debit balance
        // of 50. Equal sides set neither.
        if (d > p)
            r->saDuguje = (d - p).ToDouble();
        else if (p > d)
            r->saPotrazuje = (p - d).ToDouble();
        r->promijenjen = true;
        // Every synthetic account the code begins with (they all sort before it, in its class).
        for (std::size_t n = 1; n < r->konto.size(); ++n) {
            // For account 1200 this looks up 1, 12 and 120, never 1200 itself. Prefixes that are
            // missing or not synthetic are passed over.
            RacunKopije* s = kopija.Nadji(r->konto.substr(0, n));
            if (!s || !s->sinteticki) continue;
            s->psDuguje = (Iznos(s->psDuguje) + Iznos(r->psDuguje)).ToDouble();
            s->psPotrazuje = (Iznos(s->psPotrazuje) + Iznos(r->psPotrazuje)).ToDouble();
            s->prDuguje = (Iznos(s->prDuguje) + Iznos(r->prDuguje)).ToDouble();
            s->prPotrazuje = (Iznos(s->prPotrazuje) + Iznos(r->prPotrazuje)).ToDouble();
            // Balances are added side by side and not netted: accounts with 50 debit and 30 credit
            // give their synthetic account 50 and 30, not 20.
            s->saDuguje = (Iznos(s->saDuguje) + Iznos(r->saDuguje)).ToDouble();
            s->saPotrazuje = (Iznos(s->saPotrazuje) + Iznos(r->saPotrazuje)).ToDouble();
            s->promijenjen = true;
        }
        const char razred = r->konto.empty() ? ' ' : r->konto[0];
        // A code that does not begin with a digit enters no class, and so not the grand total
        // either.
        if (razred >= '0' && razred <= '9') rekapitulacija[std::size_t(razred - '0')].Dodaj(*r);
    }
    // Row 10 is the total of classes 0 to 9.
    for (int i = 0; i < 10; ++i) rekapitulacija[10] += rekapitulacija[std::size_t(i)];
    kopija.Spremi();
    return true;
}

}  // namespace kontaro
