// The payroll's rows of a fresh tree: the delivered work types the calculation
// writes and the posting card reads, each with codes its register accepts, and
// the code-list values the calculation reads by number.
#include "kontaro/data/testing/PodaciTest.h"

#include <set>

namespace kontaro {

namespace {

TEST(PocetniPodaciPlace, TheDeliveredWorkTypesAndTheCodeListsTheCalculationReads)
{
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    TData d;
    OtvoriTablice({d.taVri_sif, d.taVrsteRada, d.taPorDohodak, d.taPrirez, d.taDoprinosi}, PutSkupne);
    for (auto [lista, kodovi] : std::vector<std::pair<const char*, std::vector<int>>>{
             {"tip_doprinosa", {1, 2}},
             {"tip_rada", {1, 2, 3, 4, 5, 6}},
             {"tip_obracuna", {1, 2, 3, 4, 5, 6, 7, 9, 10, 50, 51, 52, 53, 54}}})
        for (int kod : kodovi) {
            ASSERT_TRUE(d.taVri_sif->FindKey({lista, kod})) << lista << " " << kod;
            EXPECT_FALSE(d.taVri_sifNaziv->AsString().empty()) << lista << " " << kod;
            EXPECT_TRUE(d.taVri_sif->FieldByName("Zasticen")->AsBoolean()) << lista << " " << kod;
        }

    std::set<int> sifre;
    for (d.taVrsteRada->First(); !d.taVrsteRada->Eof(); d.taVrsteRada->Next()) {
        const int sifra = int(d.taVrsteRada->FieldByName("Sifra")->AsInteger());
        sifre.insert(sifra);
        EXPECT_LT(sifra, 501) << "the program's codes";
        EXPECT_FALSE(d.taVrsteRada->FieldByName("Naziv")->AsString().empty()) << sifra;
        EXPECT_GT(d.taVrsteRada->FieldByName("Koeficijent")->AsFloat(), 0) << sifra;
        // Changed in the register, every delivered row passes its checks.
        for (auto [lista, polje] :
             {std::pair{"tip_rada", "Tip_rada"}, {"skupina_rada", "Skupina_rada"}, {"tip_obracuna", "Tip_obracuna"}})
            EXPECT_TRUE(d.taVri_sif->FindKey({lista, d.taVrsteRada->FieldByName(polje)->AsInteger()}))
                << sifra << " " << polje;
    }
    for (int sifra : {15, 26, 27, 7, 9, 11, 12, 13, 16, 24}) EXPECT_TRUE(sifre.count(sifra)) << sifra;
    // The rows the calculation writes itself take no entry.
    for (auto [sifra, tip] : {std::pair{15, 5}, {26, 7}, {27, 10}}) {
        ASSERT_TRUE(d.taVrsteRada->FindKey({sifra}));
        EXPECT_EQ(d.taVrsteRada->FieldByName("Tip_obracuna")->AsInteger(), tip) << sifra;
    }
    // Overtime and the absences of the posting card: overtime is gross pay, absences no pay at all.
    ASSERT_TRUE(d.taVrsteRada->FindKey({7}));
    EXPECT_EQ(d.taVrsteRada->FieldByName("Tip_rada")->AsInteger(), 1);
    for (int sifra : {12, 13}) {
        ASSERT_TRUE(d.taVrsteRada->FindKey({sifra}));
        const std::int64_t tip = d.taVrsteRada->FieldByName("Tip_rada")->AsInteger();
        EXPECT_TRUE(tip < 1 || tip > 6) << sifra << " counts in no total of the pay";
    }
    // The tax tables and the contributions are the users' own.
    EXPECT_TRUE(d.taPorDohodak->IsEmpty());
    EXPECT_TRUE(d.taPrirez->IsEmpty());
    EXPECT_TRUE(d.taDoprinosi->IsEmpty());
}

}  // namespace

}  // namespace kontaro
