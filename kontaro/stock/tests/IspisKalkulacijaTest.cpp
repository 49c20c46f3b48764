// The purchase calculations printed, read back from the PDF: the worked
// price chain of an item, the heading with supplier and exchange rate (none
// where the pair has no rate), the eleven totals with and without the items,
// a purchase price of zero, the criteria, the landscape page.
#include "kontaro/stock/_2401013RobRepKalk.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

namespace kontaro {

namespace {

// Checks the printed purchase calculations, both as text taken from the PDF and through the totals
// the report object hands out. Kalkulacija and Stavka write heads and items that belong together
// by year and number, and Kriteriji chooses what is printed: 0 for a single number, 1 by number, 2
// by date. The rows must be stored before the report prints, and the report must outlive its print
// where totals, paper or page count are read from it.
class IspisKalkulacijaTest : public IzvjestajiRobe {
protected:
    // Rate list and currency stay 0 in the tests that are not about the exchange rate.
    static void Kalkulacija(int broj, TDateTime datum, int partner, const std::string& opis, int tecaj = 0,
                            int valuta = 0)
    {
        TData d;
        Red(d.taKalk,
            PutGodine,
            {{"Godina", Variant(kGodina)},
             {"Broj", Variant(broj)},
             {"Datum", Variant::FromDateTime(datum)},
             {"Partner", Variant(partner)},
             {"Opis", Variant(opis)},
             {"Tecaj", Variant(tecaj)},
             {"Valuta", Variant(valuta)}});
    }
    // Price, rebate, cost and margin are amounts per unit, not per line; stopa is a percentage.
    // The tariff is fixed at 1, which is why the tax column reads "Tb 1".
    static void Stavka(int broj, int redbr, int sifra, double kolicina, double fc, double rabat, double tros1,
                       double marza, double stopa)
    {
        TData d;
        Red(d.taKalkSt,
            PutGodine,
            {{"Godina", Variant(kGodina)},
             {"Broj", Variant(broj)},
             {"Redbr", Variant(redbr)},
             {"Sifra", Variant(sifra)},
             {"Kolicina", Variant(kolicina)},
             {"FC", Variant(fc)},
             {"Rabat", Variant(rabat)},
             {"Tros1", Variant(tros1)},
             {"Marza", Variant(marza)},
             {"PorezTarifa", Variant(1)},
             {"PorezStopa", Variant(stopa)}});
    }
    // The number 1 matters for criterion 0. With sve true, criteria 1 and 2 take every calculation
    // and need no bounds.
    static KriterijiKalkulacija Kriteriji(int kriterij, bool sve = true)
    {
        KriterijiKalkulacija k;
        k.naslov = "Ulazne kalkulacije god. 2024";
        k.kriterij = kriterij;
        k.sve = sve;
        k.godina = kGodina;
        k.broj = 1;
        return k;
    }
};

TEST_F(IspisKalkulacijaTest, AnItemsPriceChainEveryColumnAndTheTotals)
{
    Kalkulacija(1, Dan(4), 2, "roba za skladište");
    Stavka(1, 1, 7, 2, 10, 1, 0.5, 2.5, 22);
    Tfm2401013RobRepKalk r(Kriteriji(0));
    const std::string t = Pdf(r.qrReport);
    // The long side of A4 in millimetres, now the width.
    EXPECT_DOUBLE_EQ(r.qrReport.QRPrinter()->PaperWidth, 297) << "A4 landscape";
    EXPECT_TRUE(Ima(t, "Ulazne kalkulacije god. 2024"));
    for (const char* stupac : {"Kalkulacija",
                               "Dobavljač",
                               "Fakturna cijena",
                               "Iznos troška 4",
                               "Nabavna cijena",
                               "Stopa marže",
                               "Tb i % poreza",
                               "Prodajni iznos 2"})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, "1/2024"));
    EXPECT_TRUE(Ima(t, "04.03.2024"));
    EXPECT_TRUE(Ima(t, "2 Beta d.o.o."));
    EXPECT_TRUE(Ima(t, "roba za skladište"));
    EXPECT_TRUE(Ima(t, "7 Vijak"));
    EXPECT_TRUE(Ima(t, "kom"));
    // Per unit 10 - 1 + 0,50 = 9,50, for two 19,00. The margin rate is 2,50 / 9,50 = 26,31579%,
    // and the price before tax 9,50 + 2,50 = 12,00, for two 24,00. Tax is 22% of 24,00 = 5,28, so
    // the selling price is 14,64 and for two 29,28.
    for (const char* v : {"9,50", "19,00", "26,31579%", "12,00", "24,00", "Tb 1 22%", "5,28", "14,64", "29,28"})
        EXPECT_TRUE(Ima(t, v)) << v;
    EXPECT_TRUE(Ima(t, "Ukupno za kalkulaciju:"));
    EXPECT_TRUE(Ima(t, "Sumarno za izvještaj:"));
    EXPECT_TRUE(Ima(t, "Fakturni iznos:"));
    EXPECT_TRUE(Ima(t, "Prodajni iznos 2:"));
    EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
    // The totals are amounts for the whole quantity of 2: price 20, rebate 2, first cost 1,
    // purchase 19, margin 5, before tax 24, tax 5,28 and selling 29,28.
    const auto& u = r.UkupnoIzvjestaja();
    EXPECT_EQ(u[0], Currency(20));
    EXPECT_EQ(u[1], Currency(2));
    EXPECT_EQ(u[2], Currency(1));
    EXPECT_EQ(u[6], Currency::FromDouble(19));
    EXPECT_EQ(u[7], Currency(5));
    EXPECT_EQ(u[8], Currency(24));
    EXPECT_EQ(u[9], Currency::FromDouble(5.28));
    EXPECT_EQ(u[10], Currency::FromDouble(29.28));
}

TEST_F(IspisKalkulacijaTest, WithoutItemsOnlyHeadingsAndTheSameTotals)
{
    Kalkulacija(1, Dan(4), 2, "prva");
    Stavka(1, 1, 7, 2, 10, 1, 0.5, 2.5, 22);
    // 3 x 1,3333 = 3,9999 does not fall on a whole hundredth, so the comparison of totals covers
    // rounding too.
    Stavka(1, 2, 8, 3, 1.3333, 0, 0, 0.1, 13);
    Kalkulacija(2, Dan(5), 3, "druga");
    Stavka(2, 1, 9, 1, 4, 0, 0, 1, 25);
    KriterijiKalkulacija k = Kriteriji(1);
    Tfm2401013RobRepKalk sa(k);
    const std::string t = Pdf(sa.qrReport);
    // A copy of the first run's totals, held for the comparison with the second run.
    const auto ukupno = sa.UkupnoIzvjestaja();
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema broju: sve kalkulacije"));
    EXPECT_LT(t.find("prva"), t.find("druga")) << "number order";
    // The only difference between the two runs, so any difference in totals would come from
    // leaving out the item lines.
    k.bezStavaka = true;
    Tfm2401013RobRepKalk bez(k);
    const std::string b = Pdf(bez.qrReport);
    // Items that are not printed must still be added up, and exactly so.
    EXPECT_EQ(bez.UkupnoIzvjestaja(), ukupno);
    EXPECT_TRUE(Ima(b, "prva"));
    EXPECT_TRUE(Ima(b, "3 Gama obrt"));
    EXPECT_FALSE(Ima(b, "Vijak")) << "no item lines";
    EXPECT_FALSE(Ima(b, "26,31579%"));
    EXPECT_TRUE(Ima(b, "Ukupno za kalkulaciju:"));
}

TEST_F(IspisKalkulacijaTest, TheRateFollowsTheListAndCurrencyAndAMissingRateOrSupplierIsSaid)
{
    Vrijednost("vrste_tecaja", 1, "Srednji tečaj");
    Vrijednost("valuta", 978, "EUR");
    Vrijednost("valuta", 840, "USD");
    {
        TData d;
        // Only the pair of list 1 and currency 978 gets a rate, dated three days before the
        // calculations. 7,5 for 1 unit of currency prints as "jed.tečaj:7,5".
        Red(d.taTecaj,
            PutSkupne,
            {{"Tecaj", Variant(1)},
             {"Valuta", Variant(978)},
             {"Datum", Variant::FromDateTime(Dan(1))},
             {"Iznos_tecaja", Variant(7.5)},
             {"Iznos_valute", Variant(1)}});
    }
    Kalkulacija(1, Dan(4), 2, "uvoz", 1, 978);
    // Currency 840 has a name but no rate in list 1, so the heading must keep its description and
    // leave out the whole rate text.
    Kalkulacija(2, Dan(4), 2, "bez tečaja", 1, 840);
    Kalkulacija(3, Dan(4), 99, "nepoznat");
    Kalkulacija(4, Dan(4), 2, "nula");
    // With price, rebate and cost all 0 the purchase price is 0, and dividing the margin 2,50 by
    // it would put "inf" on the paper.
    Stavka(4, 1, 7, 1, 0, 0, 0, 2.5, 25);
    Tfm2401013RobRepKalk r(Kriteriji(1));
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "uvoz Tečaj:Srednji tečaj, valuta:EUR, jed.tečaj:7,5 kn")) << t;
    EXPECT_TRUE(Ima(t, "bez tečaja"));
    EXPECT_EQ(t.find("valuta:USD"), std::string::npos) << "a pair with no rate prints no rate";
    EXPECT_TRUE(Ima(t, "99 šifra partnera ne postoji"));
    EXPECT_EQ(t.find("inf"), std::string::npos) << "a purchase price of 0 has no margin rate";
    // The same rule asked of the function directly: a zero purchase price gives an empty text,
    // 9,50 gives the rate of the first test.
    EXPECT_EQ(TekstStopeMarze(2.5, Currency()), "");
    EXPECT_EQ(TekstStopeMarze(2.5, Currency::FromDouble(9.5)), "26,31579%");
}

TEST_F(IspisKalkulacijaTest, DatesChooseAndOrderTheCalculationsAndNothingSelectedPrintsNothing)
{
    // Numbers and dates run in opposite directions, so date order cannot be mistaken for number
    // order. The bounds used below are the very dates of calculations 2 and 1, which shows that
    // both ends are included.
    Kalkulacija(1, Dan(20), 2, "kasnija");
    Kalkulacija(2, Dan(10), 2, "ranija");
    Kalkulacija(3, Dan(25), 2, "izvan");
    KriterijiKalkulacija k = Kriteriji(2, false);
    k.odDatuma = Dan(10);
    k.doDatuma = Dan(20);
    k.odTekst = "10.03.2024";
    k.doTekst = "20.03.2024";
    Tfm2401013RobRepKalk r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema datumu: od 10.03.2024 do 20.03.2024"));
    EXPECT_LT(t.find("ranija"), t.find("kasnija")) << "date order";
    EXPECT_FALSE(Ima(t, "izvan"));
    KriterijiKalkulacija jedna = Kriteriji(0);
    // No calculation has the number 7. Preparing must still succeed, with 0 pages, so the page
    // count is what tells that nothing was selected.
    jedna.broj = 7;
    Tfm2401013RobRepKalk nista(jedna);
    ASSERT_TRUE(nista.qrReport.Prepare());
    EXPECT_EQ(nista.qrReport.QRPrinter()->PageCount(), 0);
}

}  // namespace

}  // namespace kontaro
