// The printed order read back from its PDF: one order with its items, prices
// and words, a zero total, the long descriptions, a run of two orders with
// their own page numbers and the recapitulation printed twice, a run by
// dates, and a print from the preview giving the figures of one run.
#include "kontaro/common/_0010200FuncSpec.h"
#include "kontaro/invoicing/_2500503FakRepNarudzba.h"
#include "kontaro/invoicing/tests/NarudzbeTest.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// The fixture for printed orders. StavkaNarudzbe is called with year, order, row, article,
// quantity and price; the price is a Variant because an empty one is a case of its own.
class FakRepNarudzba : public NarudzbeTest {
protected:
    // Starts from the criteria for one order and moves them to another year. The value and its
    // text change together, since they are separate fields.
    static KriterijiDokumenta Godine(int godina, int broj)
    {
        KriterijiDokumenta k = Jedan(broj);
        k.raspon.godina = godina;
        k.raspon.godinaTekst = std::to_string(godina);
        return k;
    }
};

TEST_F(FakRepNarudzba, AnOrderPrintsItsLetterItemsAndTotalInWords)
{
    Narudzba(2001,
             12,
             {{"Veza", Variant("Ponuda 7/2001")},
              {"TekstPrije", Variant("Molimo isporuku do kraja mjeseca")},
              {"TekstIza", Variant("Plaćanje virmanom")}});
    // The only item with an amount: 2,5 x 4,10 = 10,25, which is the order's total. The other
    // three rows each cover a case that adds nothing: a zero price, a zero quantity with an
    // unknown article, and an empty price.
    StavkaNarudzbe(2001, 12, 1, 10, 2.5, Variant(4.10));
    StavkaNarudzbe(2001, 12, 2, 11, 3, Variant(0.0));
    StavkaNarudzbe(2001, 12, 3, 99, 0, Variant(1.0));
    StavkaNarudzbe(2001, 12, 4, 11, 1, Variant::Null());
    KriterijiDokumenta k = Godine(2001, 12);
    Tfm2500503FakRepNarudzba r(k);
    EXPECT_EQ(r.qrReport.ReportTitle, "Narudžba br.   12/2001") << "three blanks in the preview's caption";
    const std::string t = Pdf(r.qrReport);
    ASSERT_EQ(Stranice(t).size(), 1u) << "one order, no recapitulation\n" << t;
    EXPECT_EQ(Redak(t, "Narudžba br."), "Narudžba br. 12/2001");
    EXPECT_EQ(Redak(t, "Veza: "), "Veza: Ponuda 7/2001");
    EXPECT_EQ(Redak(t, "R.br."), "R.br. Šifra Naziv artikla-usluge J.mj. Količina Cijena Iznos stavke");
    EXPECT_EQ(Redak(t, "Čokolada"), "1 10 Čokolada kom 2,5 4,10 10,25") << t;
    EXPECT_EQ(Redak(t, "2 11"), "2 11 Šećer 3") << "a zero price prints blank price and amount";
    // The row is not dropped for its missing article: a text takes the place of the name, the
    // price prints and the amount stays blank.
    EXPECT_EQ(Redak(t, "Šifre nema"), "3 99 Šifre nema u evidenciji artikala - 1,00") << "a zero quantity is \"-\"";
    EXPECT_EQ(Redak(t, "4 11"), "4 11 Šećer 1") << "an empty price is 0";
    EXPECT_EQ(Redak(t, "SVEUKUPNO NARUDŽBA"), "SVEUKUPNO NARUDŽBA 10,25");
    // The words are made by the same function the test calls, so this checks which amount is put
    // into words, not the wording.
    EXPECT_EQ(Redak(t, "Slovima: "), "Slovima: " + Trim(IznosSlovima(Currency::FromDouble(10.25))));
    for (const char* tekst : {"Obrt Šimić",
                              "PDV obveznik",
                              "Žiro-račun: 2360000-1101234567",
                              "Alfa d.o.o.",
                              "Đakovo, 12.03.2003",
                              "Molimo isporuku do kraja mjeseca",
                              "Plaćanje virmanom",
                              "Izradio:",
                              "Odgovorna osoba:"})
        EXPECT_TRUE(Ima(t, tekst)) << tekst << "\n" << t;
    EXPECT_FALSE(Ima(t, "Opis:")) << "not asked for";
    EXPECT_FALSE(Ima(t, "Stranica"));

    // The criteria go into a second report, so the first one's text remains the case without
    // descriptions.
    k.opis = true;
    Tfm2500503FakRepNarudzba s(k);
    const std::string o = Pdf(s.qrReport);
    EXPECT_EQ(Redak(o, "Opis:"), "Opis: Mliječna čokolada s lješnjacima") << o;
    EXPECT_EQ(Stranice(o).size(), 1u);
    std::size_t opisa = 0;
    // Counts the places where the text stands, going on one byte after each match. Article 11 is
    // on the order twice and 99 is unknown; neither may print an empty description line.
    for (std::size_t i = o.find("Opis:"); i != std::string::npos; i = o.find("Opis:", i + 1)) ++opisa;
    EXPECT_EQ(opisa, 1u) << "only the article with a long description";
}

TEST_F(FakRepNarudzba, AnOrderWithoutATotalHasNoWordsAndNoReferenceLine)
{
    Narudzba(2003, 3, {{"Partner", Variant(555)}});
    // An empty price counts as 0, so the total is 0. The total's caption then prints without a
    // figure and the words are left out.
    StavkaNarudzbe(2003, 3, 1, 10, 2, Variant::Null());
    Tfm2500503FakRepNarudzba r(Jedan(3));
    const std::string t = Pdf(r.qrReport);
    EXPECT_EQ(Redak(t, "SVEUKUPNO NARUDŽBA"), "SVEUKUPNO NARUDŽBA");
    EXPECT_FALSE(Ima(t, "Slovima:")) << t;
    EXPECT_FALSE(Ima(t, "Veza:"));
    EXPECT_FALSE(Ima(t, "Alfa d.o.o.")) << "an unknown partner leaves the box empty";
}

TEST_F(FakRepNarudzba, EachOrderNumbersItsOwnPagesAndTheRecapitulationAddsUpOneRun)
{
    Narudzba(2003, 1);
    // Long enough for three pages; 120 x 0,50 also gives the order's total of 60,00.
    for (int i = 1; i <= 120; ++i) StavkaNarudzbe(2003, 1, i, 10, 1, Variant(0.5));
    Narudzba(2003, 2);
    StavkaNarudzbe(2003, 2, 1, 11, 4, Variant(2.5));
    Narudzba(2003, 3);  // outside the range
    // Would raise the sum by 4 x 100 = 400 if the upper bound were not kept.
    StavkaNarudzbe(2003, 3, 1, 11, 4, Variant(100.0));
    Tfm2500503FakRepNarudzba r(Brojevi(1, 2));
    EXPECT_EQ(r.qrReport.ReportTitle, "Narudžba br.  od 1 do 2");
    // Both passes use the same report, so page numbers, count and sum must go back to their start
    // before the second.
    for (int prolaz = 0; prolaz < 2; ++prolaz) {
        SCOPED_TRACE(prolaz);
        const auto s = Stranice(Pdf(r.qrReport));
        // Three pages for order 1, one for order 2 and one for the recapitulation. The fixed
        // indexes below rest on this.
        ASSERT_EQ(s.size(), 5u);
        EXPECT_FALSE(Ima(s[0], "Stranica"));
        EXPECT_TRUE(Ima(s[1], "Stranica 2")) << s[1];
        EXPECT_TRUE(Ima(s[2], "Stranica 3")) << s[2];
        EXPECT_FALSE(Ima(s[3], "Stranica")) << "the next order starts again\n" << s[3];
        EXPECT_TRUE(Ima(s[3], "Narudžba br. 2/2003"));
        EXPECT_TRUE(Ima(s[4], "Rekapitulacija ispisanih dokumenata"));
        EXPECT_TRUE(Ima(s[4], "Kriterij ispisa: brojevi dokumenata od 1 do 2"));
        EXPECT_TRUE(Ima(s[4], "Ispisano dokumenata: 2"));
        EXPECT_EQ(Redak(s[4], "Sveukupno za izvještaj"), "Sveukupno za izvještaj 70,00") << s[4];  // 60 + 10
        EXPECT_EQ(r.Ispisano(), 2);
    }
}

TEST_F(FakRepNarudzba, ARunByDatesTakesTheOrdersBetweenThemInDateOrder)
{
    // The date is the upper bound itself, so the test also shows that the range includes its last
    // day.
    Narudzba(2003, 1, {{"Datum", Variant(EncodeDate(2003, 5, 20))}});
    Narudzba(2003, 2, {{"Datum", Variant(EncodeDate(2003, 5, 2))}});
    Narudzba(2003, 3, {{"Datum", Variant(EncodeDate(2003, 6, 1))}});
    // The number is of no use in a run by dates; the 0 only fills the helper's argument. Criterion
    // 2 chooses the dates.
    KriterijiDokumenta k = Jedan(0);
    k.raspon.kriterij = 2;
    k.raspon.svi = false;
    k.raspon.datumOd = EncodeDate(2003, 5, 1);
    k.raspon.datumDo = EncodeDate(2003, 5, 20);
    k.raspon.datumOdTekst = "01.05.2003";
    k.raspon.datumDoTekst = "20.05.2003";
    Tfm2500503FakRepNarudzba r(k);
    const auto s = Stranice(Pdf(r.qrReport));
    // Two orders and the recapitulation; the order of 1 June would make a fourth page.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(Ima(s[0], "Narudžba br. 2/2003")) << "the earlier date first";
    EXPECT_TRUE(Ima(s[1], "Narudžba br. 1/2003"));
    EXPECT_TRUE(Ima(s[2], "Kriterij ispisa: datumi dokumenata od 01.05.2003 do 20.05.2003"));
    EXPECT_TRUE(Ima(s[2], "Ispisano dokumenata: 2"));
}

TEST_F(FakRepNarudzba, TheRequestTabPreviewsTheOrdersAndItsPrintGivesOneRunsFigures)
{
    for (int broj = 1; broj <= 3; ++broj) {
        Narudzba(2003, broj);
        // The quantity equals the order's number, so the three orders come to 10 + 20 + 30 = 60.
        StavkaNarudzbe(2003, broj, 1, 10, broj, Variant(10.0));
    }
    Tfm2500500FakRepUpit* u = Upit(2);
    // Index 1 asks for the orders by number; with no bounds set, that means all of them.
    u->narudzba.rgKriterij->SetItemIndex(1);
    {
        DialogScript tiho;
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(tiho.Pending(), 0u);
    }
    // Checked before the first preview is taken from the list.
    ASSERT_EQ(Pregledi().size(), 1u);
    Tfm0002000Preview* p = Pregledi()[0];
    EXPECT_EQ(p->Caption(), "Pregled izvještaja - Sve narudžbe");
    // A path in the printer choice sends the print to a PDF file, so the click on the preview's
    // print button can be read back.
    PrinterChoice pdf;
    pdf.pdfPath = izlaz_.File("narudzbe.pdf");
    Printer()->SetChoice(pdf);
    // The preview has already run the report once to show it, and this runs it again. Counters
    // that went on from the first run would give 6 documents and 120,00.
    ASSERT_TRUE(vcltest::Click(p->sbIspis));
    const std::string txt = izlaz_.File("narudzbe.txt");
    // The quotes keep a path with blanks in one piece. A failed conversion stops the test before a
    // missing text file is read.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.pdfPath + "' '" + txt + "'").c_str()), 0);
    std::ifstream ulaz(txt);
    std::stringstream tekst;
    tekst << ulaz.rdbuf();
    const auto s = Stranice(tekst.str());
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(Ima(s[3], "Kriterij ispisa: Svi dokumenti po broju"));
    EXPECT_TRUE(Ima(s[3], "Ispisano dokumenata: 3")) << "one run's count, not two runs'\n" << s[3];
    EXPECT_EQ(Redak(s[3], "Sveukupno za izvještaj"), "Sveukupno za izvještaj 60,00");
    p->Close();
    // Runs the messages still waiting after the close, so they are dealt with inside this test and
    // not in the next one.
    Application->ProcessMessages();
}

}  // namespace

}  // namespace kontaro
