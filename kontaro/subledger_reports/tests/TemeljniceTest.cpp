// The voucher reports and the documents by account: grouping, names,
// units, the voucher's sums in both reports, one account exactly, the date
// range's ends and the sums-only option, read back from the PDF.
#include "kontaro/subledger_reports/IzvjestajKontospec.h"
#include "kontaro/subledger_reports/IzvjestajiTemeljnice.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

namespace kontaro {

namespace {

// A voucher line carries a posting number, and the date it is filtered by is that of the posting's
// document, so the Dokument and Stavka calls in SetUp belong together.
class TemeljniceTest : public IzvjestajiTest {
protected:
    void SetUp() override
    {
        IzvjestajiTest::SetUp();
        const StranaIzvjestaja& k = IzvjestajiKupci();
        Partner(1, "Šljivovica d.o.o.");
        Konto("100", "Žiro račun");
        Konto("1001", "Devizni račun");
        Konto("1200", "Kupci u zemlji");
        Jedinica(12, "Prodavaonica Split");
        // Postings 1 and 2 are invoices on the first and last day of March, to test the ends of a
        // range, and posting 3 is a payment of 1 April, just beyond it.
        Dokument(k, 1, 1, 7, 1, 100, Dan(1));
        Dokument(k, 2, 1, 8, 1, 100, Dan(31));
        Dokument(k, 3, 3, 9, 1, 100, Dan(1, 4));
        // Voucher 5: "100"/12 twice, "1001"/2, "1200"/0.
        Stavka(k, 5, 1, "100", 12, 10, 0);
        // After the ledger come voucher, posting, account, unit, debit and credit. Voucher 5
        // balances: 10 + 5.5 = 15.5 debit against 3 + 12.5 = 15.5 credit.
        Stavka(k, 5, 2, "100", 12, 5.5, 0);
        Stavka(k, 5, 2, "1001", 2, 0, 3);
        Stavka(k, 5, 1, "1200", 0, 0, 12.5);
        Stavka(k, 6, 3, "100", 12, 1000, 0);    // another voucher
        Stavka(k, 2, 3, "1200", 0, 0, 40, 52);  // a payment voucher
    }
    // The second field selects the voucher; the 5 in the title is just text, so both need changing
    // together.
    static KriterijiTemeljnice Temeljnica() { return {"Kupci - temeljnica izlaznih računa god. 2003 broj 5", 5}; }
    static KriterijiKontospec Kontospec(bool sva, const std::string& konto, TDateTime od, TDateTime doo)
    {
        KriterijiKontospec k;
        k.naslov = "Specifikacija dokumenata po kontima god. 2003";
        k.svaKonta = sva;
        k.konto = konto;
        k.odDatuma = od;
        k.doDatuma = doo;
        k.odTekst = DateToStr(od);
        k.doTekst = DateToStr(doo);
        return k;
    }
};

TEST_F(TemeljniceTest, TheRecapitulationMakesOneLinePerAccountAndUnitPair)
{
    Tfm2100804KupciRepTemrek r(Temeljnica());
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    const std::vector<std::string> t = p->Texts(0);
    // Counts texts equal to s in full, so that the bare unit "2" is not found inside "12,50".
    const auto broj = [&](const std::string& s) { return std::count(t.begin(), t.end(), s); };
    EXPECT_EQ(broj("100 Žiro račun"), 1) << "two lines of one pair, one line";
    EXPECT_EQ(broj("15,50"), 3) << "the pair's line and both totals";
    // Joined without a separator, both pairs would read "10012"; this catches a grouping key built
    // that way.
    EXPECT_EQ(broj("1001 Devizni račun"), 1) << "\"100\" + 12 and \"1001\" + 2 stay apart";
    EXPECT_EQ(broj("12 Prodavaonica Split"), 1);
    EXPECT_EQ(broj("2"), 1) << "a unit missing from the register shows its bare code";
    EXPECT_EQ(r.Ukupno().duguje, Currency::FromDouble(15.5));
    EXPECT_EQ(r.Ukupno().potrazuje, Currency::FromDouble(15.5));

    Tfm2100805KupciRepTemspec s(Temeljnica());
    const std::string pdf = Pdf(s.qrReport);
    for (const char* x : {"Kupci - temeljnica izlaznih računa god. 2003 broj 5",
                          "Ukupno konto",
                          "Ukupno temeljnica",
                          "IRN 2003/7 od 01.03.2003",
                          "IRN 2003/8 od 31.03.2003",
                          "100 Žiro račun",
                          "10,00",
                          "5,50",
                          "Ispisano: "})
        EXPECT_TRUE(Ima(pdf, x)) << x << "\n" << pdf;
    // The recapitulation groups while the specification lists single lines, 10,00 and 5,50, so
    // equal totals show that the grouping loses nothing.
    EXPECT_EQ(s.Ukupno().duguje, r.Ukupno().duguje) << "both reports of one voucher sum alike";
    EXPECT_EQ(s.Ukupno().potrazuje, r.Ukupno().potrazuje);
    EXPECT_FALSE(Ima(pdf, "1.000,00")) << "another voucher";
}

// An invoice's line without a unit and its storno's line, which has 0 for
// it: both mean no unit, so the pair is one line and sums to nothing.
TEST_F(TemeljniceTest, AnEmptyUnitAndUnitZeroAreOnePairInTheRecapitulation)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    TData d;
    // Written straight into the table, because Stavka takes a unit number and this row has to
    // leave the unit field out.
    Red(d.Tablica(k.stavke),
        PutGodine,
        {{"DokumTem", Variant(k.temeljnicaRacuna)},
         {"BrojTemeljnice", Variant(7)},
         {"Knjizenje", Variant(1)},
         {"Redbr", Variant(1)},
         {"Konto", Variant("1200")},
         {"Duguje", Variant(100.0)},
         {"Potrazuje", Variant(0.0)}});
    // Same account with unit 0 and -100 debit: grouped with the row above it gives 0. Were the two
    // kept apart, the account would print twice and 100,00 would show.
    Stavka(k, 7, 4, "1200", 0, -100, 0);
    Tfm2100804KupciRepTemrek r({"Kupci - temeljnica izlaznih računa god. 2003 broj 7", 7});
    ASSERT_TRUE(r.qrReport.Prepare());
    const std::vector<std::string> t = r.qrReport.QRPrinter()->Texts(0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "1200 Kupci u zemlji"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "100,00"), 0) << "the pair sums to nothing";
}

// Checks the laid-out page through the PDF, since the two tests above read this report's texts
// from the printer object.
TEST_F(TemeljniceTest, TheRecapitulationReadsBackFromItsPdf)
{
    Tfm2100804KupciRepTemrek r(Temeljnica());
    const std::string t = Pdf(r.qrReport);
    for (const char* x :
         {"Konto", "Duguje", "Potražuje", "Jedinica", "Ukupno", "1200 Kupci u zemlji", "12,50", "15,50", "Stranica: 1"})
        EXPECT_TRUE(Ima(t, x)) << x << "\n" << t;
}

TEST_F(TemeljniceTest, OneAccountIsThatCodeOnlyAndBothEndsOfTheRangeAreIn)
{
    Tfm2100806KupciRepKontospec r(Kontospec(false, "100", Dan(1), Dan(31)));
    const std::string t = Pdf(r.qrReport);
    for (const char* x : {"Specifikacija za konto 100",
                          "Datumi dokumenata od 01.03.2003 do 31.03.2003",
                          "Ukupno izvještaj",
                          "1 Šljivovica d.o.o.",
                          "IRN 2003/7 od 01.03.2003",
                          "IRN 2003/8 od 31.03.2003"})
        EXPECT_TRUE(Ima(t, x)) << x << "\n" << t;
    EXPECT_FALSE(Ima(t, "Devizni")) << "1001 begins with 100 but is another account";
    EXPECT_FALSE(Ima(t, "1.000,00")) << "dated in April";
    // 10 from 1 March and 5.50 from 31 March; the 1.000 on account 100 hangs on posting 3, dated 1
    // April.
    EXPECT_EQ(r.Ukupno().duguje, Currency::FromDouble(15.5));

    Tfm2100806KupciRepKontospec unutra(Kontospec(false, "100", Dan(2), Dan(30)));
    ASSERT_TRUE(unutra.qrReport.Prepare());
    EXPECT_EQ(unutra.Ukupno().duguje, Currency()) << "a day inside either end leaves both out";
}

TEST_F(TemeljniceTest, AllAccountsOfEveryVoucherTypeAndTheSumsOnlyOptionSumsAlike)
{
    // The account code stays empty because all accounts are asked for. The range runs to 30 April
    // to take in the payment document.
    KriterijiKontospec k = Kontospec(true, "", Dan(1), Dan(30, 4));
    Tfm2100806KupciRepKontospec sve(k);
    const std::string t = Pdf(sve.qrReport);
    EXPECT_TRUE(Ima(t, "Specifikacija za sva konta")) << t;
    EXPECT_TRUE(Ima(t, "UPL 2003/9 od 01.04.2003")) << "the payment voucher too";
    k.samoRekap = true;
    Tfm2100806KupciRepKontospec samo(k);
    const std::string s = Pdf(samo.qrReport);
    EXPECT_TRUE(Ima(s, "Ukupno konto")) << s;
    EXPECT_FALSE(Ima(s, "IRN 2003/7")) << "no documents";
    EXPECT_EQ(samo.Ukupno().duguje, sve.Ukupno().duguje);
    EXPECT_EQ(samo.Ukupno().potrazuje, sve.Ukupno().potrazuje);
    // Debit is 10 + 5.5 + 1000 and credit 3 + 12.5 + 40, taken from vouchers 5, 6 and 2 together.
    EXPECT_EQ(sve.Ukupno().duguje, Currency::FromDouble(1015.5));
    EXPECT_EQ(sve.Ukupno().potrazuje, Currency::FromDouble(55.5));
}

// Account 1001 has one line, dated 31 March, so June selects nothing. The report still makes its
// page with the account's name and a dash for zero, instead of coming out empty.
TEST_F(TemeljniceTest, AnAccountWithEveryLineOutsideTheDatesKeepsItsNameAndZeroSums)
{
    Tfm2100806KupciRepKontospec r(Kontospec(false, "1001", Dan(1, 6), Dan(30, 6)));
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    ASSERT_EQ(p->PageCount(), 1);
    EXPECT_NE(p->FindText(0, "1001 Devizni račun"), nullptr);
    EXPECT_NE(p->FindText(0, "-"), nullptr);
}

}  // namespace

}  // namespace kontaro
