/*
 * Prepares stored data on which tests of pay entry, deletion and calculation can start without
 * using a form. SetUp builds on the staff fixture and adds the result table of contributions
 * before the rows that tests put there. The static helpers write or count rows in the firm's
 * shared folder, each through its own short-lived TData, so they leave no cursor moved in a table
 * a test has open.
 */
#pragma once
// The fixture of the pay rows' tests: the staff fixture with the result
// tables, work types of the calculation types pay entry knows, the locked
// period of December 2023 and the open ones of January and February 2024,
// three employees and helpers for pay rows,
// contributions and totals.

#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

class UnosPlaceTest : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        KreirajTablice(firma_, {"opDoprinosi"});
        Razdoblje("20231201", EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31), true);
        Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
        Razdoblje("20240201", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
        Radnik(1, "Anić", "Ana");
        Radnik(2, "Horvat", "Ivan");
        Radnik(3, "Šimić", "Marko");
        // The code equals the calculation type except that type 4 and 6 have no work type here; a
        // test can thus name a type by its code, as 53 for a plain amount.
        for (auto [sifra, naziv, tip] : {std::tuple{1, "Redovni rad", 1},
                                         {2, "Rad na drugom poslu", 2},
                                         {3, "Bodovi", 3},
                                         {5, "Naknada za čekanje", 5},
                                         {7, "5% na godine", 7},
                                         {8, "Bez unosa", 8},
                                         {9, "Postotak", 9},
                                         {10, "Minuli rad", 10},
                                         {50, "Sve vrijednosti", 50},
                                         {53, "Iznos", 53}})
            VrstaRada(sifra, naziv, 1, tip);
    }
    static void Red(const std::string& razdoblje, int radnik, int vrsta,
                    std::initializer_list<std::pair<const char*, Variant>> vrijednosti = {})
    {
        RedRada(razdoblje, radnik, vrsta, vrijednosti);
    }
    // Employee 0 stands for a row that belongs to no single employee and gets contribution type 2;
    // a row with an employee gets type 1.
    static void Doprinos(const std::string& razdoblje, int radnik, int sifra, double iznos)
    {
        TData d;
        DodajRed(d.taOpDoprinosi,
                 PutSkupnePar,
                 {{"Razdoblje", Variant(razdoblje)},
                  {"Radnik", Variant(radnik)},
                  {"SifraDoprinosa", Variant(sifra)},
                  {"Tip_doprinosa", Variant(radnik == 0 ? 2 : 1)},
                  {"Iznos", Variant(iznos)}});
    }
    // Fills only the gross, so the other fields of the total keep whatever a new row holds.
    static void Suma(const std::string& razdoblje, int radnik, double bruto)
    {
        TData d;
        DodajRed(d.taOpSuma,
                 PutSkupnePar,
                 {{"Razdoblje", Variant(razdoblje)}, {"Radnik", Variant(radnik)}, {"Brutto1", Variant(bruto)}});
    }
    // Counts the rows of the whole table, across periods and employees.
    static int Redova(const char* tablica)
    {
        TData d;
        TTable* t = d.Tablica(tablica);
        OtvoriTablicu(t, PutSkupnePar);
        return t->RecordCount();
    }
};

}  // namespace kontaro
