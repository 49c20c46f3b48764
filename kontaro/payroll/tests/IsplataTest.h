/*
 * Lays down one month paid twice and gives the tests the means to change it. SetUp lets the base
 * fixture make its records, then adds the job, the two periods, the work types and two
 * contributions; the static helpers come after that. Uredi changes a record that must already be
 * there, while Red adds a new one, so an employee is added before Djelatnik can alter him. Nothing
 * is calculated here: pay rows, contributions and totals are written apart and agree only as far
 * as the test's own numbers do.
 */
#pragma once
// The fixture of the pay-out prints' tests: the prints' fixture with the
// period's results, a March 2026 of two payments (vouchers 10 % and cash 20 %
// in the first, cash 20 % alone in the second), work types of each kind, a
// contribution from pay, and helpers for pay rows (contributions and totals
// are the prints' fixture's).

#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"

#include <utility>

namespace kontaro {

class IsplataTest : public IzvjestajiPlaceTest {
protected:
    // Keys of year, month and payment number, not dates: 20260302 is March's second payment, and
    // both periods run from 1 to 31 March.
    static constexpr const char* kPrva = "20260301";
    static constexpr const char* kDruga = "20260302";

    void SetUp() override
    {
        IzvjestajiPlaceTest::SetUp();
        KreirajTablice(firma_, {"opDoprinosi"});
        Posao(1, "Kuhar");
        Razdoblje(kPrva, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        Razdoblje(kDruga, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        Uredi(TData().taRazdoblja,
              {Variant(kPrva)},
              {{"Naziv", Variant("Ožujak")}, {"DatumIsplate", Variant::FromDateTime(EncodeDate(2026, 4, 10))}});
        // With no voucher share, 1.000 by current account splits into 200 cash and 800 to the
        // account.
        Uredi(TData().taRazdoblja,
              {Variant(kDruga)},
              {{"Naziv", Variant("Ožujak, druga isplata")}, {"BonoviStopa", Variant(0.0)}});
        for (auto [sifra, naziv, tip] : {std::tuple{1, "Redovni rad", 1},
                                         {7, "Prekovremeni rad", 1},
                                         {40, "Bolovanje na teret poduzeća", 2},
                                         {41, "Bolovanje na teret fonda", 3},
                                         {42, "Topli obrok", 4},
                                         {43, "Regres za godišnji", 5},
                                         {44, "Akontacija isplaćena", 6}})
            VrstaRada(sifra, naziv, tip);
        TData d;
        DodajRed(d.taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(1)},
                  {"RedBr", Variant(1)},
                  {"Naziv", Variant("Mirovinsko osiguranje")},
                  {"Tip_doprinosa", Variant(1)},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(20.0)}});
        // Type 2 is a contribution on pay, which the calculation keeps under employee 0; type 1
        // above is taken from the employee's pay.
        DodajRed(d.taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(2)},
                  {"RedBr", Variant(2)},
                  {"Naziv", Variant("Zdravstveno na plaću")},
                  {"Tip_doprinosa", Variant(2)},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(15.0)}});
    }
    // Returns void because ASSERT_TRUE needs it; a missing key ends this helper alone, and the
    // calling test runs on.
    static void Uredi(TTable* t, const std::vector<Variant>& kljuc,
                      std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        OtvoriTablicu(t, PutSkupnePar);
        ASSERT_TRUE(t->FindKey(kljuc));
        t->Edit();
        for (const auto& [polje, v] : polja) t->FieldByName(polje)->SetValue(v);
        t->Post();
        t->Close();
    }
    static void Djelatnik(int sifra, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        Uredi(TData().taRadnici, {Variant(sifra)}, polja);
    }
    static void Red(const std::string& razdoblje, int radnik, int vrsta, int sati, double iznos)
    {
        TData d;
        DodajRed(d.taOpVrsteRada,
                 PutSkupnePar,
                 {{"Razdoblje", Variant(razdoblje)},
                  {"Radnik", Variant(radnik)},
                  {"VrstaRada", Variant(vrsta)},
                  {"SatiRada", Variant(sati)},
                  {"Iznos", Variant(iznos)}});
    }
};

}  // namespace kontaro
