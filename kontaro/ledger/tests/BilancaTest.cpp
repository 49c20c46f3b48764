// The gross trial balance: analytic figures, synthetic sums, the class
// recapitulation, accounts missing from the chart or synthetic with items,
// the foreign currency, and the chart's copy.
#include "kontaro/ledger/_2000105DnegkRepBilanca.h"
#include "kontaro/ledger/tests/IzvjestajiGKTest.h"

#include "platform/base/Errors.h"
#include "platform/db/Session.h"

namespace kontaro {

namespace {

// The chart has one synthetic chain, 1, 10 and 100, above the analytic accounts 1000 and 1001. An
// item's first value is the number of its posting: items of posting 1 appear in the opening
// columns, those of posting 2 in the turnover columns.
class BilancaIzvjestaj : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        // The base class must set up first, since the calls below already write into its tables.
        IzvjestajiGKTest::SetUp();
        Konto("1", "Razred jedan", "S");
        Konto("10", "Novac", "S");
        Konto("100", "Žiro računi", "S");
        Konto("1000", "Žiro račun");
        Konto("1001", "Devizni račun");
        Glava(1, 1, 1, Dan(1, 1));   // the opening balance
        Glava(2, 2, 1, Dan(10, 2));  // a voucher
    }
    // The widest conditions: all accounts, the whole year and every section. A test that needs
    // less changes its own copy.
    static UvjetiBilance Uvjeti()
    {
        UvjetiBilance u;
        u.naslov = "Brutto bilanca glavne knjige god. 2024";
        u.konta = {"0", "99999999"};
        u.datumi = Godina();
        u.sintetika = u.analitika = u.rekapitulacija = true;
        return u;
    }
    // Counts the work tables in the temporary directory whose names begin with TMPKonta. The tests
    // use it to see that a report's copy of the chart is gone.
    static int RadnihTablica()
    {
        int n = 0;
        for (const std::string& t : Session().GetTableNames(PutTemp))
            if (t.rfind("TMPKonta", 0) == 0) ++n;
        return n;
    }
};

TEST_F(BilancaIzvjestaj, AnAnalyticAccountAndItsSyntheticChainPrintTheSameSixValues)
{
    Stavka({1, 1, "1000", 100, 0, Dan(1, 1)});
    Stavka({2, 1, "1000", 0, 30, Dan(10, 2)});
    Tfm2000105DnegkRepBilanca r(Uvjeti());
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    // The six columns are opening debit and credit, turnover debit and credit, and balance debit
    // and credit, with a dash for zero. Here 100 opening debit less 30 credit leaves a debit
    // balance of 70.
    EXPECT_EQ(Redak(pdf, "1000 Žiro račun"), "1000 Žiro račun 100,00 - - 30,00 70,00 -") << pdf;
    // The blank at the end of the search text matters: without it "Ukupno: 10" would also match
    // the row of 100.
    EXPECT_EQ(Redak(pdf, "Ukupno: 100 "), "Ukupno: 100 Žiro računi 100,00 - - 30,00 70,00 -");
    EXPECT_EQ(Redak(pdf, "Ukupno: 10 "), "Ukupno: 10 Novac 100,00 - - 30,00 70,00 -");
    EXPECT_EQ(Redak(pdf, "Ukupno: 1 "), "Ukupno: 1 Razred jedan 100,00 - - 30,00 70,00 -");
    EXPECT_EQ(pdf.find("Devizni"), std::string::npos) << "an account without figures is left out";
    EXPECT_NE(pdf.find("Rekapitulacija po razredima:"), std::string::npos);
    // The total has no account code, hence the two blanks in the search text.
    EXPECT_EQ(Redak(pdf, "Ukupno:  "), "Ukupno: 100,00 - - 30,00 70,00 -") << "the recapitulation's total";
}

TEST_F(BilancaIzvjestaj, ASyntheticBalanceIsTheSumOfItsAnalyticBalancesOnEachSide)
{
    Stavka({2, 1, "1000", 50, 0, Dan(10, 2)});
    Stavka({2, 2, "1001", 0, 20, Dan(10, 2)});
    Stavka({2, 3, "1001", 5, 5, Dan(10, 2)});
    Tfm2000105DnegkRepBilanca r(Uvjeti());
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    // Account 1000 has a debit balance of 50, and 1001 has 5 - 25, a credit balance of 20. The
    // synthetic row shows 50 and 20 side by side and not their difference of 30, while its
    // turnover adds up to 55 and 25.
    EXPECT_EQ(Redak(pdf, "Ukupno: 10 "), "Ukupno: 10 Novac - - 55,00 25,00 50,00 20,00");
    EXPECT_EQ(Redak(pdf, "1001 Devizni"), "1001 Devizni račun - - 5,00 25,00 - 20,00");
}

TEST_F(BilancaIzvjestaj, TheOptionsChooseTheRowsAndTheDatesTheItems)
{
    Stavka({1, 1, "1000", 100, 0, Dan(1, 1)});
    Stavka({2, 1, "1000", 0, 30, Dan(10, 2)});
    auto u = Uvjeti();
    u.sintetika = false;
    u.rekapitulacija = false;
    // The range starts one day after the opening entry, so the 100 falls out and the credit of 30
    // is all that remains. The two texts are what the heading prints.
    u.datumi = {Dan(2, 1), Dan(31, 12), "02.01.2024", "31.12.2024"};
    Tfm2000105DnegkRepBilanca r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(pdf.find("Ukupno:"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("Rekapitulacija"), std::string::npos);
    EXPECT_EQ(Redak(pdf, "1000 Žiro račun"), "1000 Žiro račun - - - 30,00 - 30,00")
        << "an opening entry before the from-date is not in the opening columns";
    EXPECT_NE(pdf.find("Datum: od 02.01.2024 do 31.12.2024"), std::string::npos);
}

TEST_F(BilancaIzvjestaj, AnAccountMissingFromTheChartIsAskedOnceAndCounted)
{
    Stavka({2, 1, "1500", 10, 0, Dan(10, 2)});
    Stavka({2, 2, "1500", 5, 0, Dan(11, 2)});
    Stavka({2, 3, "1600", 0, 1, Dan(11, 2)});
    DialogScript script;
    // Account 1500 has two items but one scripted answer, because the question is asked per
    // account. Its amounts still add up: 10 + 5 = 15.
    OdgovoriPoruci(script, "Konto 1500 je knjižen u dnevniku, a ne postoji u kontnom planu.", 1);
    OdgovoriPoruci(script, "Konto 1600 je knjižen u dnevniku, a ne postoji u kontnom planu.", 1);
    Tfm2000105DnegkRepBilanca r(Uvjeti());
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "1500"), "1500 Konto ne postoji u kontnom planu - - 15,00 - 15,00 -");
    EXPECT_EQ(Redak(pdf, "1600"), "1600 Konto ne postoji u kontnom planu - - - 1,00 - 1,00");
    // Neither 15 nor 150 is in the chart, so class 1 is the only synthetic row above these
    // accounts.
    EXPECT_EQ(Redak(pdf, "Ukupno: 1 "), "Ukupno: 1 Razred jedan - - 15,00 1,00 15,00 1,00");
    TData d;
    OtvoriTablicu(d.taKonta, PutSkupne);
    // The added names live in the report's own copy; the shared chart must still lack the account
    // afterwards.
    EXPECT_FALSE(d.taKonta->FindKey({Variant("1500")})) << "the shared chart is not written";
}

TEST_F(BilancaIzvjestaj, AnItemOnASyntheticAccountStopsWithPrekidAndMakesNoReport)
{
    Stavka({2, 1, "10", 10, 0, Dan(10, 2)});
    DialogScript script;
    OdgovoriPoruci(script, "Konto 10 je knjižen u dnevniku, a u kontnom planu je upisan kao sintetički konto.", 1);
    // The exception leaves the constructor, so the report's destructor does not run. The copy has
    // to be released by the parts already built, which the next check confirms.
    EXPECT_THROW(Tfm2000105DnegkRepBilanca r(Uvjeti()), EAbort);
    EXPECT_EQ(RadnihTablica(), 0) << "the copy goes with the report";
    EXPECT_FALSE(CekajOtvoren);
}

TEST_F(BilancaIzvjestaj, ItemsStoredOutOfAccountOrderAreAskedAboutInAccountOrder)
{
    // 1600 is stored before 1500, while the script lists the questions in account order.
    Stavka({2, 1, "1600", 0, 1, Dan(11, 2)});
    Stavka({2, 2, "1500", 10, 0, Dan(10, 2)});
    DialogScript script;
    OdgovoriPoruci(script, "Konto 1500 je knjižen u dnevniku, a ne postoji u kontnom planu.", 1);
    OdgovoriPoruci(script, "Konto 1600 je knjižen u dnevniku, a ne postoji u kontnom planu.", 1);
    Tfm2000105DnegkRepBilanca r(Uvjeti());
    // Nothing pending means that both questions were really asked.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(BilancaIzvjestaj, TheFirstSyntheticAccountInAccountOrderStopsThePreparation)
{
    // As text "10" comes before "100", so the item stored second is the one that stops the report.
    Stavka({2, 1, "100", 10, 0, Dan(10, 2)});
    Stavka({2, 2, "10", 10, 0, Dan(10, 2)});
    DialogScript script;
    OdgovoriPoruci(script, "Konto 10 je knjižen u dnevniku, a u kontnom planu je upisan kao sintetički konto.", 1);
    EXPECT_THROW(Tfm2000105DnegkRepBilanca r(Uvjeti()), EAbort);
    // A single message: the preparation ends at 10 and never asks about 100.
    EXPECT_EQ(script.Asked().size(), 1u);
}

// The range "1" to "2" compares codes as text: 1000, 1999 and 2, not 20. Few
// items in the range are read through the index, many straight through: the
// same rows either way.
TEST_F(BilancaIzvjestaj, TheAccountRangeComparesCodesAsTextWhicheverWayTheItemsAreRead)
{
    Konto("1999", "Ostala imovina");
    Konto("2", "Kratkoročne obveze");
    Konto("20", "Dobavljači");
    Konto("4000", "Materijal");
    Stavka({2, 1, "20", 0, 7, Dan(10, 2)});
    Stavka({2, 2, "2", 0, 5, Dan(10, 2)});
    Stavka({2, 3, "1999", 3, 0, Dan(10, 2)});
    Stavka({2, 4, "1000", 9, 0, Dan(10, 2)});
    // The first pass has three of four items in the range, the second three of 44. The added items
    // are numbered from 10, clear of the numbers 1 to 4 already used.
    for (int izvan : {0, 40}) {
        for (int i = 0; i < izvan; ++i) Stavka({2, 10 + i, "4000", 1, 0, Dan(10, 2)});
        auto u = Uvjeti();
        // As text "1999" is below "2" and "20" is above it; compared as numbers, 1000 and 1999
        // would fall outside the range.
        u.konta = {"1", "2"};
        Tfm2000105DnegkRepBilanca r(u);
        const std::string pdf = PdfTekst(r.qrReport, mapa_);
        EXPECT_EQ(Redak(pdf, "1000 Žiro"), "1000 Žiro račun - - 9,00 - 9,00 -") << izvan;
        EXPECT_EQ(Redak(pdf, "1999 Ostala"), "1999 Ostala imovina - - 3,00 - 3,00 -") << izvan;
        EXPECT_EQ(Redak(pdf, "2 Kratkoročne"), "2 Kratkoročne obveze - - - 5,00 - 5,00") << izvan;
        EXPECT_EQ(pdf.find("Dobavljači"), std::string::npos) << izvan;
        EXPECT_EQ(pdf.find("Materijal"), std::string::npos) << izvan;
        // 9 + 3 = 12; account 2 belongs to another class. The value after << shows which pass
        // failed.
        EXPECT_EQ(Redak(pdf, "Ukupno: 1 "), "Ukupno: 1 Razred jedan - - 12,00 - 12,00 -") << izvan;
    }
}

TEST_F(BilancaIzvjestaj, AClassWithoutItsOneDigitAccountIsRecapitulatedFromItsAnalyticAccounts)
{
    Konto("5000", "Troškovi");
    Stavka({2, 1, "5000", 40, 0, Dan(10, 2)});
    Stavka({2, 2, "1000", 0, 40, Dan(10, 2)});
    Tfm2000105DnegkRepBilanca r(Uvjeti());
    // The index is the first digit of the account code, and index 10 holds the total of all
    // classes.
    const auto& rek = r.Rekapitulacija();
    // The chart has 5000 but no account 5, so the class can get its 40 from the analytic account
    // alone.
    EXPECT_EQ(rek[5].prDuguje, Currency(40));
    EXPECT_EQ(rek[5].saDuguje, Currency(40));
    EXPECT_EQ(rek[1].prPotrazuje, Currency(40)) << "the same values where the class account exists";
    EXPECT_EQ(rek[10].prDuguje, Currency(40));
    EXPECT_EQ(rek[10].prPotrazuje, Currency(40));
}

TEST_F(BilancaIzvjestaj, TheForeignCurrencyDividesEachItemByTheRateOfItsDate)
{
    TData d;
    // Two rates of the same list and currency: 7.5 from 10 February and 8 from 20 February.
    Red(d.taTecaj,
        PutSkupne,
        {{"Tecaj", Variant(1)},
         {"Valuta", Variant(978)},
         {"Datum", Variant::FromDateTime(Dan(10, 2))},
         {"Iznos_valute", Variant(1)},
         {"Iznos_tecaja", Variant(7.5)}});
    Red(d.taTecaj,
        PutSkupne,
        {{"Tecaj", Variant(1)},
         {"Valuta", Variant(978)},
         {"Datum", Variant::FromDateTime(Dan(20, 2))},
         {"Iznos_valute", Variant(1)},
         {"Iznos_tecaja", Variant(8)}});
    Stavka({2, 1, "1000", 750, 0, Dan(10, 2)});
    // 25 February has no rate of its own, so the latest earlier one applies: 80 / 8 = 10. The
    // first item gives 750 / 7.5 = 100, and the balance is 90. Converting the balance of 670 at a
    // single rate would give another figure.
    Stavka({2, 2, "1000", 0, 80, Dan(25, 2)});
    auto u = Uvjeti();
    // The 1 and the 978 select the rate rows entered above through Tecaj and Valuta; the two texts
    // appear in the heading.
    u.devize = {true, 1, 978, "Srednji tečaj", "EUR"};
    Tfm2000105DnegkRepBilanca r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "1000 Žiro račun"), "1000 Žiro račun - - 100,00 10,00 90,00 -");
    EXPECT_NE(pdf.find("Tečajna lista i valuta: Srednji tečaj, EUR"), std::string::npos);
}

TEST_F(BilancaIzvjestaj, EachReportHasACopyOfItsOwnWhichGoesWithIt)
{
    Stavka({2, 1, "1000", 1, 0, Dan(10, 2)});
    {
        // Both reports are alive at the same time, so a shared table name would make them
        // overwrite each other's copy.
        Tfm2000105DnegkRepBilanca a(Uvjeti());
        Tfm2000105DnegkRepBilanca b(Uvjeti());
        EXPECT_NE(a.Kopija().Ime(), b.Kopija().Ime());
        EXPECT_EQ(RadnihTablica(), 2);
    }
    // Checked after the inner block, where both reports have been destroyed.
    EXPECT_EQ(RadnihTablica(), 0);
}

}  // namespace

}  // namespace kontaro
