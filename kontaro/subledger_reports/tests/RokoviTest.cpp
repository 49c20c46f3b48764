// The ageing of open invoices: the six buckets by the days until due, the
// paid and open parts of an invoice and its notices, the partner's and the
// report's bucket lines, read back from the PDF.
#include "kontaro/subledger_reports/IzvjestajRocnosti.h"
#include "kontaro/subledger_reports/tests/IzvjestajiTest.h"

#include <sstream>

namespace kontaro {

namespace {

class RokoviTest : public OtvoreneStavkeTest {
protected:
    void SetUp() override
    {
        OtvoreneStavkeTest::SetUp();
        Partner(1, "Alfa");
        Partner(2, "Beta");
    }
    static KriterijiRocnosti Kriteriji()
    {
        KriterijiRocnosti k;
        k.naslov = "Rokovi dospjeća plaćanja kupaca god. 2003";
        // Day and text are set separately and must name the same day; the day counts expected in
        // the report tests are measured from this 10 March.
        k.datum = Dan(10);
        k.datumTekst = "10.03.2003";
        k.novaStrana = false;
        return k;
    }
    // The line of the PDF holding `s`, its words apart.
    static std::vector<std::string> Rijeci(const std::string& t, const std::string& s)
    {
        // The first match counts, so a test must look for text that occurs first in the row it
        // means. A text that is not found gives an empty vector.
        const auto p = t.find(s);
        if (p == std::string::npos) return {};
        // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the text. On a
        // last line without a newline the length becomes huge and substr cuts it at the end.
        const auto od = t.rfind('\n', p) + 1;
        std::istringstream red(t.substr(od, t.find('\n', p) - od));
        std::vector<std::string> r;
        for (std::string w; red >> w;) r.push_back(w);
        return r;
    }
};

TEST_F(RokoviTest, DaysUntilDueFallIntoTheBucketOfTheirUpperBound)
{
    struct Slucaj {
        int dana, kosarica;
    };
    // Both sides of each bound are tried: 8 days is still bucket 1 and 9 is bucket 2, 60 is bucket
    // 4 and 61 bucket 5. Due today or overdue is bucket 0, down to numbers of the size a missing
    // due date yields.
    for (const Slucaj s : {Slucaj{-37000, 0},
                           {-9, 0},
                           {0, 0},
                           {1, 1},
                           {8, 1},
                           {9, 2},
                           {15, 2},
                           {16, 3},
                           {30, 3},
                           {31, 4},
                           {60, 4},
                           {61, 5},
                           {400, 5}})
        EXPECT_EQ(KosaricaDospijeca(s.dana), s.kosarica) << s.dana;
    EXPECT_EQ(DanaDoDospijeca(Dan(1), Dan(10)), -9);
    EXPECT_EQ(DanaDoDospijeca(Dan(10) + 60, Dan(10)), 60);
    EXPECT_EQ(DanaDoDospijeca(0, Dan(10)), -int(Dan(10))) << "no due date: from 30.12.1899";
}

TEST_F(RokoviTest, EachInvoiceShowsItsDaysAndTheBucketsAddUpPerPartnerAndReport)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    // Report date 10 March: due 10.3., 11.3., 18.3., 19.3., +60 and +61 days, 1.3.
    const struct {
        TDateTime dospijece;
        double iznos;
        const char* dana;
    } racuni[] = {{Dan(10), 100, "0"},
                  {Dan(11), 200, "1"},
                  {Dan(18), 300, "8"},
                  {Dan(19), 400, "9"},
                  {Dan(10) + 60, 500, "60"},
                  {Dan(10) + 61, 600, "61"},
                  {Dan(1), 700, "-9"}};
    int knjizenje = 0;
    for (const auto& r : racuni) {
        ++knjizenje;
        Dokument(k, knjizenje, 1, knjizenje, 1, r.iznos, Dan(1), {{"DatumDosp", Variant::FromDateTime(r.dospijece)}});
    }
    Dokument(k, 20, 1, 20, 2, 1000, Dan(1), {{"DatumDosp", Variant::FromDateTime(Dan(30))}});
    Dokument(k, 21, 3, 1, 2, 300, Dan(5));
    // Beta's invoice of 1.000,00 is matched with two payments, but just the 300 dated 5 March lies
    // before the report date. That leaves 700,00 open, due in 20 days, in the 30-day bucket.
    Zatvaranje(k, 20, 21, 300);
    Dokument(k, 22, 3, 2, 2, 200, Dan(15));  // after the date: changes nothing
    Zatvaranje(k, 20, 22, 200);
    Dokument(k, 23, 3, 3, 2, 5000, Dan(2));  // an advance: never shown, reduces nothing

    Tfm2100808KupciRepRocnost r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    for (const char* s : {"Rokovi dospjeća plaćanja kupaca god. 2003",
                          "Dospjeća plaćanja na dan: 10.03.2003",
                          "Kriterij ispisa po abecedi partnera: Svi partneri",
                          "Kasni/dospijeva za dana",
                          "Ukup. nenaplaćeno",
                          "Odmah",
                          "8 dana",
                          "15 dana",
                          "30 dana",
                          "60 dana",
                          ">60 dana",
                          "1 Alfa",
                          "2 Beta",
                          "Ukupno svi partneri",
                          "Naplaćeno",
                          "Nenaplaćeno"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    for (int i = 0; i < 7; ++i) {
        const auto w = Rijeci(t, "IRN " + std::to_string(i + 1) + "/2003");
        // back() on an empty vector is undefined, so a missing row has to end the test here. The
        // days are the last column of the row.
        ASSERT_FALSE(w.empty()) << i << "\n" << t;
        EXPECT_EQ(w.back(), racuni[i].dana) << i;
    }
    // Alfa: Odmah 100 + 700, 8 dana 200 + 300, 15 dana 400, 60 dana 500, >60 dana 600.
    EXPECT_EQ(Rijeci(t, "2.800,00"),
              (std::vector<std::string>{"2.800,00", "800,00", "500,00", "400,00", "-", "500,00", "600,00"}))
        << t;
    // Beta: 1.000,00 paid 300,00 by the date, 700,00 open in 30 dana.
    EXPECT_EQ(
        Rijeci(t, "IRN 20/2003"),
        (std::vector<std::string>{"IRN", "20/2003", "01.03.2003", "30.03.2003", "1.000,00", "300,00", "700,00", "20"}))
        << t;
    // Each column is Alfa's plus Beta's: 2.800 + 700 = 3.500, and Beta's 700 fills the 30-day
    // column that Alfa's line shows as a dash.
    EXPECT_EQ(Rijeci(t, "3.500,00"),
              (std::vector<std::string>{"3.500,00", "800,00", "500,00", "400,00", "700,00", "500,00", "600,00"}))
        << t;
    EXPECT_FALSE(Ima(t, "UPL")) << "payments get no rows";
    EXPECT_FALSE(Ima(t, "5.000,00"));
}

TEST_F(RokoviTest, APaidInvoiceStaysOutUnlessANoticeIsOpenAndCancelledOnesNeverCount)
{
    const StranaIzvjestaja& k = IzvjestajiKupci();
    Dokument(k, 1, 1, 1, 1, 1000, Dan(1));
    Dokument(k, 2, 3, 1, 1, 1000, Dan(2));
    Zatvaranje(k, 1, 2, 1000);
    Dokument(k, 3, 1, 2, 1, 400, Dan(1));  // paid too, but its notice is open
    Dokument(k, 4, 3, 2, 1, 400, Dan(2));
    Zatvaranje(k, 3, 4, 400);
    // The notice points to invoice 2 by year and number, not by posting. It appears although dated
    // 20 March, after the report date, and brings its paid invoice back into the report with 0,00
    // open; invoice 1, paid and without a notice, stays out.
    Dokument(k, 5, 2, 1, 1, -50, Dan(20), {{"GodinaRacuna", Variant(2003)}, {"BrojRacuna", Variant(2)}});
    Dokument(k, 6, 1, 3, 1, 90, Dan(1));  // cancelled
    // The storno names the cancelled posting 6, so invoice 3 drops out although nothing was paid
    // on it.
    Dokument(k, 7, 4, 1, 1, -90, Dan(1), {{"BrojStorniranogKnjizenja", Variant(6)}});
    Dokument(k, 8, 1, 4, 2, 60, Dan(1));  // its payment is gone: the matching paid nothing
    // No document has posting 99, so the matched 60 counts as unpaid and the whole invoice is
    // open.
    Zatvaranje(k, 8, 99, 60);
    // An unset due date leaves its column blank, so the row has seven words and the days move from
    // index 7 to 6. The invoice is listed although dated 25 March: the report date limits the
    // payments, not the invoices.
    Dokument(k, 9, 1, 5, 2, 30, Dan(25), {{"DatumDosp", Variant()}});  // dated after the date, no due date

    Tfm2100808KupciRepRocnost r(Kriteriji());
    const std::string t = Pdf(r.qrReport);
    EXPECT_FALSE(Ima(t, "IRN 1/2003")) << t;
    EXPECT_FALSE(Ima(t, "IRN 3/2003")) << t;
    EXPECT_EQ(Rijeci(t, "IRN 2/2003"),
              (std::vector<std::string>{"IRN", "2/2003", "01.03.2003", "16.03.2003", "400,00", "400,00", "0,00", "6"}))
        << t;
    EXPECT_EQ(Rijeci(t, "OKI 1/2003"),
              (std::vector<std::string>{"OKI", "1/2003", "20.03.2003", "04.04.2003", "-50,00", "0,00", "-50,00", "25"}))
        << t;
    EXPECT_EQ(Rijeci(t, "IRN 4/2003").at(6), "60,00") << t;
    const auto bezDospijeca = Rijeci(t, "IRN 5/2003");
    ASSERT_EQ(bezDospijeca.size(), 7u) << t;
    EXPECT_EQ(bezDospijeca[2], "25.03.2003");
    EXPECT_EQ(bezDospijeca[6], std::to_string(-int(Dan(10)))) << "Odmah, counted from 30.12.1899";
    EXPECT_FALSE(Ima(t, "IRN 3/2003")) << "cancelled";
}

TEST_F(RokoviTest, OnePartnerHasNoReportLineAndTheSupplierTwinItsOwnHeadings)
{
    const StranaIzvjestaja& d = IzvjestajiDobavljaci();
    Dokument(d, 1, 1, 1, 1, 250, Dan(1));
    KriterijiRocnosti k = Kriteriji();
    k.naslov = "Rokovi dospjeća plaćanja dobavljačima god. 2003";
    k.partneri.samoJedan = true;
    k.partneri.sifraJednog = 1;
    k.partneri.natpisJednog = "1 Alfa";
    Tfm2200808DobavRepRocnost r(k);
    const std::string t = Pdf(r.qrReport);
    for (const char* s :
         {"Ispis samo partnera: 1 Alfa", "URN 1/2003", "Plaćeno", "Neplaćeno", "Ukup. nenaplaćeno", "250,00"})
        EXPECT_TRUE(Ima(t, s)) << s << "\n" << t;
    EXPECT_FALSE(Ima(t, "Ukupno svi partneri")) << t;
    // The search minds case: the supplier report still has "Ukup. nenaplaćeno" in small letters,
    // and what must be absent is the customer column "Naplaćeno".
    EXPECT_FALSE(Ima(t, "Naplaćeno")) << t;
}

}  // namespace

}  // namespace kontaro
