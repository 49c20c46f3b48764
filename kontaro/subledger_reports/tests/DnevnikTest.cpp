// The journal of both ledgers: the labels of each kind, the storno column,
// the reversal mark, the single-kind option, the sums and balances, read
// back from the PDF.
#include "kontaro/subledger_reports/IzvjestajDnevnik.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include <algorithm>

namespace kontaro {

namespace {

// Six customer documents chosen so that each test can foretell the labels and both sums: an
// invoice, a notice on it, a payment, an opening item of an unknown partner, a storno, and a
// storno of that storno.
class DnevnikTest : public IzvjestajiTest {
protected:
    void SetUp() override
    {
        IzvjestajiTest::SetUp();
        const StranaIzvjestaja& k = IzvjestajiKupci();
        Partner(1, "Čakovečka Žitnica d.d.");
        Partner(2, "Beta");
        Dokument(k, 1, 1, 1, 1, 1000.50, Dan(3));
        // The notice is negative and stays on the debit side, where it lowers the sum by 100. Its
        // two extra fields name invoice 1/2003, which the journal prints with that invoice's date.
        Dokument(k, 2, 2, 1, 1, -100, Dan(4), {{"GodinaRacuna", Variant(2003)}, {"BrojRacuna", Variant(1)}});
        Dokument(k, 3, 3, 1, 2, 2500.25, Dan(4), {{"NacinPlacanja", Variant(1)}, {"BrojIzvoda", Variant(17)}});
        // Partner 99 is deliberately never written, so the journal has to print its "nema u
        // evidenciji" text. Voucher number 0 is what yields the label "PS".
        Dokument(k, 4, 1, 2, 99, 300, Dan(4), {{"BrojTemeljnice", Variant(0)}});
        // This storno cancels posting 1 and keeps the fixture's default voucher type, so its
        // amount goes to the debit side.
        Dokument(k, 5, 4, 1, 1, 1000.50, Dan(5), {{"BrojStorniranogKnjizenja", Variant(1)}});
        // Posting 6 cancels posting 5, itself a storno. Voucher type 52 puts its amount on the
        // credit side, which makes the two sums differ by more than the plain invoices and
        // payments would.
        Dokument(k, 6, 4, 2, 1, 1000.50, Dan(6), {{"BrojStorniranogKnjizenja", Variant(5)}, {"DokumTem", Variant(52)}});
    }
    // Without arguments the whole journal is asked for, since a first posting of 0 sets `svi`. The
    // numbers are also passed as text because the report prints the range, as in "od 1 do 4".
    static KriterijiDnevnika Kriteriji(int odKnj = 0, int doKnj = 0)
    {
        KriterijiDnevnika k;
        k.naslov = "Dnevnik kupaca god. 2003";
        k.stavke.redoslijed = 0;
        k.stavke.svi = odKnj == 0;
        k.stavke.odKnjizenja = odKnj;
        k.stavke.doKnjizenja = doKnj;
        k.stavke.odTekst = std::to_string(odKnj);
        k.stavke.doTekst = std::to_string(doKnj);
        return k;
    }
};

// Debit is 1000,50 - 100,00 + 300,00 + 1000,50 = 2201,00 and credit is 2500,25 + 1000,50 =
// 3500,75, which leaves a credit balance of 1299,75.
TEST_F(DnevnikTest, EveryKindPrintsItsLabelsAndTheSumsFollowTheSides)
{
    Tfm2100801KupciRepDnevnik r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Dnevnik kupaca god. 2003",
                          "Kriterij ispisa prema knjiženju: sva knjiženja",
                          "* = stornirani dokument",
                          "Kupac/opis knjiženja",
                          "*IRN 1/2003",
                          "OKI 1/2003",
                          "1/2003 od 03.03.2003",
                          "VIR - 17",
                          "PS",
                          "99 partnera nema u evidenciji!!!, opis 4",
                          "1 Čakovečka Žitnica d.d., opis 1",
                          "*STO 1/2003",
                          "IRN 1/2003 od 03.03.2003",
                          "1.000,50",
                          "-100,00",
                          "Računi (duguje)",
                          "Uplate (potražuje)",
                          "2.201,00",
                          "3.500,75",
                          "1.299,75",
                          "Ispisano: ",
                          "Stranica: 1"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_TRUE(Ima(t, "1/2003 od 05.03.2003")) << "a storno of a storno: its document without a prefix";
    EXPECT_FALSE(Ima(t, "IRN 1/2003 od 05.03.2003")) << t;
    EXPECT_FALSE(Ima(t, "STO 1/2003 od")) << t;
    EXPECT_EQ(r.Zbroj().duguje, Currency::FromDouble(2201.00));
    EXPECT_EQ(r.Zbroj().potrazuje, Currency::FromDouble(3500.75));
}

TEST_F(DnevnikTest, ACancelledDocumentIsMarkedAlsoWhenItsStornoIsOutsideTheRange)
{
    // Posting 5, which cancels posting 1, lies outside 1 to 4. The star must therefore come from
    // the whole journal and not from the rows printed; the missing "STO" proves that the storno
    // itself was left out.
    Tfm2100801KupciRepDnevnik r(Kriteriji(1, 4));
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "*IRN 1/2003")) << t;
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema knjiženju: od 1 do 4")) << t;
    EXPECT_FALSE(Ima(t, "STO")) << t;
}

TEST_F(DnevnikTest, WithOneKindOnlyOtherRowsAreNeitherPrintedNorSummed)
{
    KriterijiDnevnika k = Kriteriji();
    // Kind 3 leaves posting 3 alone, so the debit sum is zero and the credit sum is its 2500,25.
    // The name is only what the criterion line prints.
    k.dokument = {true, 3, "Uplata kupca"};
    Tfm2100801KupciRepDnevnik r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Dokument: Uplata kupca")) << t;
    EXPECT_TRUE(Ima(t, "UPL 1/2003")) << t;
    EXPECT_FALSE(Ima(t, "IRN 1/2003")) << t;
    EXPECT_EQ(r.Zbroj().duguje, Currency());
    EXPECT_EQ(r.Zbroj().potrazuje, Currency::FromDouble(2500.25));
}

TEST_F(DnevnikTest, ADateRangeTheWrongWayRoundMakesNoPages)
{
    KriterijiDnevnika k = Kriteriji();
    // Order 1 selects by date, here from 5 March back to 4 March. Preparing still succeeds, but
    // with no pages.
    k.stavke = {1, false, 0, 0, Dan(5), Dan(4), "05.03.2003", "04.03.2003"};
    Tfm2100801KupciRepDnevnik r(k);
    ASSERT_TRUE(r.qrReport.Prepare());
    EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 0);
}

TEST_F(DnevnikTest, TheCreditBalanceKeepsItsDecimalsAndEqualSumsLeaveBothBalancesEmpty)
{
    struct Slucaj {
        double racun, uplata;
        const char* saldoDuguje;
        const char* saldoPotrazuje;
    };
    // 10 against 10,1234 leaves 0,1234 on the credit side with all four decimals, 20 against 5
    // leaves 15,00 on the debit side, and 7 against 7 leaves neither.
    for (const Slucaj& s : {Slucaj{10, 10.1234, "", "0,1234"}, Slucaj{20, 5, "15,00", ""}, Slucaj{7, 7, "", ""}}) {
        // The journal is made anew for each case; the six documents of SetUp or the rows of the
        // case before would otherwise enter the sums.
        KreirajTablice(godina_, {"dnekup"});
        Dokument(IzvjestajiKupci(), 1, 1, 1, 1, s.racun, Dan(3));
        Dokument(IzvjestajiKupci(), 2, 3, 1, 1, s.uplata, Dan(3));
        Tfm2100801KupciRepDnevnik r(Kriteriji());
        ASSERT_TRUE(r.qrReport.Prepare());
        const std::vector<std::string> t = r.qrReport.QRPrinter()->Texts(0);
        // Whole texts are compared, because a substring search would find the balance "0,1234"
        // inside the payment "10,1234".
        const auto ima = [&](const std::string& x) { return std::find(t.begin(), t.end(), x) != t.end(); };
        if (*s.saldoDuguje) {
            EXPECT_TRUE(ima(s.saldoDuguje)) << s.saldoDuguje;
        }
        if (*s.saldoPotrazuje) {
            EXPECT_TRUE(ima(s.saldoPotrazuje)) << s.saldoPotrazuje;
        }
        if (!*s.saldoDuguje && !*s.saldoPotrazuje) {
            EXPECT_FALSE(ima("-")) << "no balance at all";
        }
    }
}

// The sides are swapped against the customers: the invoice of 400 is on the credit, while the
// payment of 150 and its storno of 150 add up to 300 on the debit.
TEST_F(DnevnikTest, TheSupplierJournalHasItsPrefixesSidesAndCaptions)
{
    const StranaIzvjestaja& d = IzvjestajiDobavljaci();
    Dokument(d, 1, 1, 1, 1, 400, Dan(3));
    Dokument(d, 2, 3, 1, 1, 150, Dan(4));
    Dokument(d, 3, 4, 1, 1, 150, Dan(5), {{"BrojStorniranogKnjizenja", Variant(2)}, {"DokumTem", Variant(54)}});
    KriterijiDnevnika k = Kriteriji();
    k.naslov = "Dnevnik dobavljača god. 2003";
    Tfm2200801DobavRepDnevnik r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Dnevnik dobavljača god. 2003",
                          "Dobavljač/opis knjiženja",
                          "Isplate (duguje)",
                          "Računi (potražuje)",
                          "ISP 1/2003 od 04.03.2003",
                          "*ISP 1/2003",
                          "URN 1/2003"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_EQ(r.Zbroj().potrazuje, Currency::FromDouble(400));
    EXPECT_EQ(r.Zbroj().duguje, Currency::FromDouble(300)) << "payment and its storno of type 54 on the debit";
}

}  // namespace

namespace {

TEST_F(DnevnikTest, ARunThatFailsHalfWayLeavesNoPreview)
{
    Tfm2100801KupciRepDnevnik r(Kriteriji());
    // The report is built while the path is still good and only its run meets the missing
    // directory. PutGodine is global, so it is put back before anything else reads it.
    PutGodine = izlaz_.File("nema");  // the look-ups open their cursors on the first row
    EXPECT_ANY_THROW(r.qrReport.Preview());
    PutGodine = godina_.Path();
    EXPECT_TRUE(Pregledi().empty()) << "the run failed before its first page was made: no preview opened";
    r.ZatvoriNedovrseniPregled();
    // Pending messages are let through before the second look, so that a preview opened or closed
    // by a queued event would show.
    Application->ProcessMessages();
    EXPECT_TRUE(Pregledi().empty());
}

TEST_F(DnevnikTest, TheFooterCarriesTheCopyrightSetting)
{
    Tfm2100801KupciRepDnevnik r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    const std::string cright = CitajSistem("cright_report");
    // The expected text is read from the settings. Without this check a missing record would have
    // the test search the PDF for the marker kNemaZapisa.
    ASSERT_NE(cright, kNemaZapisa);
    EXPECT_TRUE(Ima(t, cright)) << cright << "\n" << t;
}

}  // namespace

}  // namespace kontaro
