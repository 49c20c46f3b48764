// The partner cards and the turnovers: which partners get a card or a line,
// the name range, the page numbering and heading with one card per page,
// the single kind, and the turnovers' totals, read back from the PDF.
#include "kontaro/subledger_reports/IzvjestajKartice.h"
#include "kontaro/subledger_reports/IzvjestajPrometi.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

namespace kontaro {

namespace {

// Customer data is rebuilt for each test. Postings 1 to 6 are taken, so a test that adds customer
// documents starts higher.
class KarticeTest : public IzvjestajiTest {
protected:
    void SetUp() override
    {
        IzvjestajiTest::SetUp();
        const StranaIzvjestaja& k = IzvjestajiKupci();
        Partner(1, "Alfa");
        Partner(2, "Cvjećarna Šafran");
        Partner(3, "Dubrava");
        Partner(4, "Bez prometa");
        // After the ledger come posting number, kind (1 invoice, 3 payment), document number,
        // partner, amount and date. Alfa is invoiced 500 and pays 200, so owes 300; Cvjećarna is
        // invoiced 100 and pays 350, so is owed 250; Dubrava owes its 80.
        Dokument(k, 1, 1, 1, 1, 500, Dan(3));
        Dokument(k, 2, 3, 1, 1, 200, Dan(10));
        Dokument(k, 3, 1, 2, 2, 100, Dan(3));
        Dokument(k, 4, 3, 2, 2, 350, Dan(4));
        Dokument(k, 5, 1, 3, 3, 80, Dan(5));
        Dokument(k, 6, 1, 4, 4, 70, Dan(1, 1));  // outside a March range
    }
    // Leaves the partner choice at its defaults, which print as all partners in order of name; a
    // test changes just the fields it is about.
    static KriterijiKartica Kriteriji(bool novaStrana = false)
    {
        KriterijiKartica k;
        k.naslov = "Kartice kupaca god. 2003";
        k.novaStrana = novaStrana;
        // Braces fill the fields by position, so this line has to follow their declared order. The
        // leading 1 picks the date range, printed as "po datumu", and the posting numbers stay 0.
        // Each day and its text are given separately and have to agree.
        k.stavke = {1, false, 0, 0, Dan(1), Dan(31), "01.03.2003", "31.03.2003"};
        return k;
    }
};

// Bez prometa lies between A and C by name, so its absence comes from its one document being dated
// 1 January, whereas Dubrava has a March document and is dropped by name. 300,00 and 250,00 are
// the balances 500 - 200 and 350 - 100.
TEST_F(KarticeTest, ANameRangeTakesNamesBeginningWithTheUpperBoundAndPartnersWithoutDocumentsGetNoCard)
{
    KriterijiKartica k = Kriteriji();
    k.partneri.svi = false;
    k.partneri.od = "A";
    k.partneri.doo = "C";
    Tfm2100802KupciRepKartice r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Kartice kupaca god. 2003",
                          "Kriterij ispisa po abecedi partnera: od A do C",
                          "Kriterij ispisa stavaka po datumu: od 01.03.2003 do 31.03.2003",
                          "1 Alfa",
                          "2 Cvjećarna Šafran",
                          "* = stornirani dokument",
                          "Opis knjiženja",
                          "500,00",
                          "300,00",
                          "250,00",
                          "Stranica 1",
                          "Ispisano: "})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Dubrava")) << "beyond C";
    EXPECT_FALSE(Ima(t, "Bez prometa")) << "no document in March: no card, not even the name";
}

TEST_F(KarticeTest, OneCardAPageNumbersEachCardFromOneAndRepeatsTheHeading)
{
    Tfm2100802KupciRepKartice r(Kriteriji(true));
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    ASSERT_EQ(p->PageCount(), 3) << "three partners with March documents";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(p->FindText(i, "Stranica 1"), nullptr) << i;
        EXPECT_NE(p->FindText(i, "Kartice kupaca god. 2003"), nullptr) << i;
    }
    // The same three cards fit one page when no new page is forced, which shows that the count of
    // three came from the option.
    Tfm2100802KupciRepKartice zajedno(Kriteriji(false));
    ASSERT_TRUE(zajedno.qrReport.Prepare());
    EXPECT_EQ(zajedno.qrReport.QRPrinter()->PageCount(), 1);
}

TEST_F(KarticeTest, TheHeadingIsPrintedOnceWhenCardsRunOn)
{
    // Seventy more invoices of 1 for Alfa, with postings 10 to 79 clear of the six in SetUp, make
    // its card longer than a page.
    for (int i = 10; i < 80; ++i) Dokument(IzvjestajiKupci(), i, 1, i, 1, 1, Dan(6));
    Tfm2100802KupciRepKartice r(Kriteriji(false));
    ASSERT_TRUE(r.qrReport.Prepare());
    const auto p = r.qrReport.QRPrinter();
    ASSERT_GE(p->PageCount(), 2);
    EXPECT_NE(p->FindText(0, "Kartice kupaca god. 2003"), nullptr);
    EXPECT_EQ(p->FindText(1, "Kartice kupaca god. 2003"), nullptr);
    EXPECT_NE(p->FindText(1, "Stranica 2"), nullptr) << "numbers run through";
}

// The kind filter works on the items and not on the choice of cards: Dubrava has a March document,
// so it keeps its card, but its one invoice of 80 is not a payment and stays out of the sums.
TEST_F(KarticeTest, WithOneKindACardOfOtherKindsOnlyKeepsItsNameAndZeroSums)
{
    KriterijiKartica k = Kriteriji();
    k.dokument = {true, 3, "Uplata kupca"};
    k.partneri.redoslijed = 1;
    Tfm2100802KupciRepKartice r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, ", u izvještaj uključen samo dokument: Uplata kupca")) << t;
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri partnera: Svi partneri")) << t;
    EXPECT_TRUE(Ima(t, "3 Dubrava")) << "a card with its name";
    EXPECT_FALSE(Ima(t, "80,00")) << t;
}

TEST_F(KarticeTest, TheSinglePartnerOptionTakesTheFoundCode)
{
    KriterijiKartica k = Kriteriji();
    k.partneri.samoJedan = true;
    k.partneri.sifraJednog = 2;
    k.partneri.natpisJednog = "2 Cvjećarna Šafran";
    Tfm2100802KupciRepKartice r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Ispis samo partnera: 2 Cvjećarna Šafran")) << t;
    EXPECT_FALSE(Ima(t, "1 Alfa")) << t;
}

// Balances are summed by side, partner by partner, and not netted: 300 + 80 = 380 owed by
// customers and 250 owed to Cvjećarna. Netting would give 130 on one side, the same as 680 - 550.
TEST_F(KarticeTest, TurnoversKeepTheTwoBalanceTotalsApart)
{
    KriterijiKartica k = Kriteriji();
    k.naslov = "Prometi i salda kartica kupaca god. 2003";
    Tfm2100803KupciRepPrometi r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Prometi i salda kartica kupaca god. 2003",
                          "Saldo računi",
                          "Saldo uplate",
                          "Ukupno za izvještaj",
                          "680,00",
                          "550,00",
                          "380,00",
                          "250,00",
                          "2 Cvjećarna Šafran"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Bez prometa"));
    EXPECT_EQ(r.UkupnoIzvjestaja().duguje, Currency::FromDouble(680));
    EXPECT_EQ(r.UkupnoIzvjestaja().potrazuje, Currency::FromDouble(550));
    EXPECT_EQ(r.UkupnoIzvjestaja().saldoDuguje, Currency::FromDouble(380)) << "Alfa 300 and Dubrava 80 owe";
    EXPECT_EQ(r.UkupnoIzvjestaja().saldoPotrazuje, Currency::FromDouble(250)) << "Cvjećarna is owed 250";
}

TEST_F(KarticeTest, TheSupplierTurnoversHaveTheirSidesAndCaptions)
{
    const StranaIzvjestaja& d = IzvjestajiDobavljaci();
    // For suppliers an invoice is credited and a payment debited, so 500 and 200 leave a credit
    // balance of 300. The customer documents from SetUp belong to the other ledger and do not
    // enter these totals.
    Dokument(d, 1, 1, 1, 1, 500, Dan(3));
    Dokument(d, 2, 3, 1, 1, 200, Dan(4));
    KriterijiKartica k = Kriteriji();
    Tfm2200803DobavRepPrometi r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Isplate (duguje)", "Računi (potražuje)", "Saldo isplate", "Saldo računi"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_EQ(r.UkupnoIzvjestaja().potrazuje, Currency::FromDouble(500));
    EXPECT_EQ(r.UkupnoIzvjestaja().saldoPotrazuje, Currency::FromDouble(300));
}

}  // namespace

}  // namespace kontaro
