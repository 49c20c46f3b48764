// Income and costs for managers: the marks spread down the chart, the
// amounts and averages, the unit filter, profit or loss, and the three charts.
#include "kontaro/ledger/_2000106DnegkRepPrihtros.h"
#include "kontaro/ledger/tests/IzvjestajiGKTest.h"

#include <cstdio>

namespace kontaro {

namespace {

// Checks the managers' report of income and costs in three ways: the chart series, the text of the
// PDF and the number of images in it. SetUp writes the head of posting 1, and each test adds its
// own accounts with their marks (1 income, 2 cost, 0 none) and items. The series can be read once
// the report has been prepared, either by Prepare directly or in the course of an export. Stupci
// turns a series into label and value pairs in chart order.
class PrihtrosIzvjestaj : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        IzvjestajiGKTest::SetUp();
        Glava(1, 2, 1, Dan(10, 2));
    }
    static UvjetiPrihtros Uvjeti()
    {
        UvjetiPrihtros u;
        u.naslov = "Prihodi i troškovi za menadžere god. 2024";
        u.datumi = Godina();
        return u;
    }
    // The images of a PDF, as poppler's pdfimages lists them.
    int SlikaUPdfu(report::TQuickRep& r)
    {
        const std::string pdf = mapa_.File("slike.pdf");
        EXPECT_TRUE(r.ExportToPdf(pdf));
        FILE* p = popen(("pdfimages -list '" + pdf + "'").c_str(), "r");
        // Counts lines of output, one per image after the heading. If pdfimages cannot be run
        // there are no lines and the result is -2, which matches no expected count.
        int redova = 0;
        char red[512];
        while (fgets(red, sizeof red, p)) ++redova;
        pclose(p);
        return redova - 2;  // two heading lines
    }
    static std::vector<std::pair<std::string, double>> Stupci(const chart::TChartSeries& s)
    {
        std::vector<std::pair<std::string, double>> v;
        for (int i = 0; i < s.Count(); ++i) v.emplace_back(s.Point(i).Label, s.Point(i).Value);
        return v;
    }
};

TEST_F(PrihtrosIzvjestaj, TheHighestMarkedSyntheticAccountDecidesForItsBranch)
{
    // The mark 2 on account 7 reaches both analytic accounts and overrides the 1 on 75, so Kamate
    // is a cost.
    KontoPT("7", "Rashodi", "S", 2);
    KontoPT("74", "Ostali", "S", 0);
    KontoPT("75", "Prihodi unutar", "S", 1);
    KontoPT("7410", "Režije", "A", 0);
    KontoPT("7510", "Kamate", "A", 0);
    Stavka({1, 1, "7410", 10, 0, Dan(10, 2)});
    Stavka({1, 2, "7510", 20, 5, Dan(10, 2)});
    {
        Tfm2000106DnegkRepPrihtros r(Uvjeti());
        ASSERT_TRUE(r.qrReport.Prepare());
        // Costs take the debit turnover alone: 7510 gives 20, not 20 - 5.
        EXPECT_EQ(Stupci(r.serijaTroskovi()),
                  (std::vector<std::pair<std::string, double>>{{"Režije", 10}, {"Kamate", 20}}));
        EXPECT_TRUE(Stupci(r.serijaPrihodi()).empty());
    }
    TData d;
    OtvoriTablicu(d.taKonta, PutSkupne);
    ASSERT_TRUE(d.taKonta->FindKey({Variant("7")}));
    d.taKonta->Edit();
    // With the mark of 7 cleared, 75 is the highest marked account above 7510 and makes it income.
    // Above 7410 no mark is left.
    d.taKonta->FieldByName("Prihod_trosak")->SetAsInteger(0);
    d.taKonta->Post();
    Tfm2000106DnegkRepPrihtros r(Uvjeti());
    ASSERT_TRUE(r.qrReport.Prepare());
    EXPECT_EQ(Stupci(r.serijaPrihodi()), (std::vector<std::pair<std::string, double>>{{"Kamate", 5}}))
        << "income takes the credit turnover alone";
    EXPECT_TRUE(Stupci(r.serijaTroskovi()).empty()) << "7410 keeps its own mark (none)";
}

TEST_F(PrihtrosIzvjestaj, ALossPrintsGubitakWithItsAmountAndBar)
{
    KontoPT("7500", "Prodaja robe", "A", 1);
    KontoPT("4000", "Materijal", "A", 2);
    Stavka({1, 1, "7500", 200, 100, Dan(10, 2)});
    Stavka({1, 2, "4000", 150, 30, Dan(10, 2)});
    Stavka({1, 3, "4000", 99, 0, Dan(10, 2, 2023)});  // outside the period
    auto u = Uvjeti();
    u.grafovi = true;
    Tfm2000106DnegkRepPrihtros r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "PRIHODI"), "PRIHODI");
    // The columns are the amount, the amount scaled to a whole year and the monthly average: 100 /
    // 12 = 8,33. The debit of 200 on this income account is not used.
    EXPECT_EQ(Redak(pdf, "Prodaja robe"), "Prodaja robe 100,00 100,00 8,33") << pdf;
    EXPECT_EQ(Redak(pdf, "Materijal"), "Materijal 150,00 150,00 12,50");
    EXPECT_EQ(Redak(pdf, "Ukupno prihodi:"), "Ukupno prihodi: 100,00 100,00 8,33");
    EXPECT_EQ(Redak(pdf, "Ukupno troškovi:"), "Ukupno troškovi: 150,00 150,00 12,50");
    // 100 - 150 = -50, and -50 / 12 = -4,17.
    EXPECT_EQ(Redak(pdf, "GUBITAK"), "GUBITAK -50,00 -50,00 -4,17");
    EXPECT_EQ(Stupci(r.serijaDobit()),
              (std::vector<std::pair<std::string, double>>{{"Prihod", 100}, {"Trošak", 150}, {"Gubitak", -50}}));
    // The share is taken of the three bars without their signs: 50 / (100 + 150 + 50) = 16,67 %.
    EXPECT_EQ(r.serijaDobit().MarkText(2), "-16,67 %");
    EXPECT_EQ(SlikaUPdfu(r.qrReport), 3) << "the income, cost and result charts";
}

TEST_F(PrihtrosIzvjestaj, WithoutChartsTheTablesAndTotalsStayTheSame)
{
    KontoPT("7500", "Prodaja robe", "A", 1);
    KontoPT("4000", "Materijal", "A", 2);
    KontoPT("4100", "Energija", "A", 2);
    Stavka({1, 1, "7500", 0, 100, Dan(10, 2)});
    Stavka({1, 2, "4000", 100, 0, Dan(10, 2)});
    Tfm2000106DnegkRepPrihtros r(Uvjeti());
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(SlikaUPdfu(r.qrReport), 0);
    // Income and costs are both 100. A result of zero has its own wording and prints dashes for
    // amounts.
    EXPECT_EQ(Redak(pdf, "Nema dobitka"), "Nema dobitka i gubitka - - -");
    EXPECT_EQ(pdf.find("Energija"), std::string::npos) << "an account without movement is left out";
    // The series are filled even when no chart is printed, and a zero result is labelled Gubitak
    // there.
    EXPECT_EQ(Stupci(r.serijaDobit()).back(), (std::pair<std::string, double>{"Gubitak", 0}));

    auto u = Uvjeti();
    // Accounts without movement now come in with dashes and a chart value of 0; the next setting
    // puts the code before the name.
    u.prazni = true;
    u.sifraKonta = true;
    Tfm2000106DnegkRepPrihtros s(u);
    const std::string svi = PdfTekst(s.qrReport, mapa_);
    EXPECT_EQ(Redak(svi, "Energija"), "4100 Energija - - -");
    EXPECT_EQ(Stupci(s.serijaTroskovi()).back(), (std::pair<std::string, double>{"Energija", 0}));
}

TEST_F(PrihtrosIzvjestaj, AWholeYearGivesAFactorOfOneAndTheMonthATwelfth)
{
    KontoPT("7500", "Prodaja robe", "A", 1);
    Stavka({1, 1, "7500", 0, 36400, Dan(10, 2)});
    Tfm2000106DnegkRepPrihtros r(Uvjeti());
    // 2024 has 366 days, so dividing a fixed 365 by the length of the period would not give
    // exactly 1.
    EXPECT_DOUBLE_EQ(r.Faktor(), 1.0);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "Prodaja robe"), "Prodaja robe 36.400,00 36.400,00 3.033,33");
    struct Slucaj {
        TDateTime od, do_;
        double faktor;
    } slucajevi[] = {
        {EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 1.0},
        {EncodeDate(2023, 1, 1), EncodeDate(2023, 3, 31), 365.0 / 90},
        {EncodeDate(2023, 5, 5), EncodeDate(2023, 5, 5), 365.0},
        {EncodeDate(2023, 5, 6), EncodeDate(2023, 5, 5), 0.0},
    };
    // The factor is the days of the year over the days of the period, both ends included: January
    // to March 2023 is 31 + 28 + 31 = 90. A period that ends before it begins gives 0.
    for (const Slucaj& s : slucajevi) EXPECT_DOUBLE_EQ(FaktorGodine({s.od, s.do_, "", ""}), s.faktor);
}

TEST_F(PrihtrosIzvjestaj, TheUnitFilterLeavesOutOtherUnitsAndItemsWithoutOne)
{
    KontoPT("7500", "Prodaja robe", "A", 1);
    // The last argument is the unit. Only this 100 belongs to unit 3; the 40 is of unit 4 and the
    // 7 has none.
    Stavka({1, 1, "7500", 0, 100, Dan(10, 2), "", 0, 0, 3});
    Stavka({1, 2, "7500", 0, 40, Dan(10, 2), "", 0, 0, 4});
    Stavka({1, 3, "7500", 0, 7, Dan(10, 2)});
    auto u = Uvjeti();
    u.samoJedinica = true;
    u.jedinica = 3;
    u.nazivJedinice = "Trgovina";
    Tfm2000106DnegkRepPrihtros r(u);
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "Ukupno prihodi:"), "Ukupno prihodi: 100,00 100,00 8,33");
    EXPECT_NE(pdf.find("Poslovna jedinica: 3 Trgovina"), std::string::npos);
}

TEST_F(PrihtrosIzvjestaj, AnItemOnASyntheticAccountStopsThePreparation)
{
    KontoPT("75", "Prihodi", "S", 1);
    Stavka({1, 1, "75", 0, 100, Dan(10, 2)});
    DialogScript script;
    OdgovoriPoruci(script, "Konto 75 je knjižen u dnevniku, a u kontnom planu ne postoji kao analitički konto.", 1);
    // The exception leaves the constructor, so no report object comes into being. EAbort is the
    // silent exception of the VCL, and the user has already been told by the message.
    EXPECT_THROW(Tfm2000106DnegkRepPrihtros r(Uvjeti()), EAbort);
}

}  // namespace

}  // namespace kontaro
