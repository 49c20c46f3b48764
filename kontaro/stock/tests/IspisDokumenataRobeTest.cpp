// The stock documents printed as paper, read back page by page from the
// PDF: the title of one document, the blocks of page 1 and the bare later
// pages, a transfer's two sides, a revaluation's prices, hidden prices, a
// reversed document, the ranges and their recapitulation page, the rich texts.
#include "kontaro/stock/_2401012RobRepIspisdok.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

#include <sstream>

namespace kontaro {

namespace {

// Checks the text of printed stock documents against rows that each test writes itself. Glava and
// Stavke store heads and items in the year tables, tied together by the posting number; Jedan
// builds the criteria, and Stranice prepares a report and returns its text page by page. SetUp
// completes partners 1 and 2, whose data the sender and partner blocks are expected to show. The
// rows have to be stored before a report is made from them, and the page count is asserted before
// a page is indexed.
class IspisDokumenataRobeTest : public IzvjestajiRobe {
protected:
    void SetUp() override
    {
        // The base tree comes first: the partner rows edited below must already exist.
        IzvjestajiRobe::SetUp();
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        ASSERT_TRUE(d.taPartneri->FindKey({Variant(1)}));
        firma_ = d.taPartneri->FieldByName("Naziv")->AsString();
        d.taPartneri->Edit();
        // The place is expected in front of the document's date, as in "Zagreb, 04.03.2024", and
        // the account behind "Žiro-račun:".
        d.taPartneri->FieldByName("Mjesto")->SetAsString("Zagreb");
        d.taPartneri->FieldByName("Ziro_racun1")->SetAsString("2360000-1101234567");
        d.taPartneri->Post();
        ASSERT_TRUE(d.taPartneri->FindKey({Variant(2)}));
        d.taPartneri->Edit();
        d.taPartneri->FieldByName("Ulica")->SetAsString("Ilica 12");
        d.taPartneri->FieldByName("Mjesto")->SetAsString("Split");
        d.taPartneri->Post();
    }
    // Criteria for one document of warehouse 1, found by kind, year and number. Prices are hidden
    // unless asked for; tests of ranges or of another warehouse change the returned copy.
    static KriterijiIspisaDokumenata Jedan(int vrsta, int broj, bool cijene = false)
    {
        KriterijiIspisaDokumenata k;
        k.skladiste = 1;
        k.vrsta = vrsta;
        k.godina = kGodina;
        k.broj = broj;
        k.vidljivaCijena = cijene;
        return k;
    }
    // The pages of the print as pdftotext gives them.
    std::vector<std::string> Stranice(const KriterijiIspisaDokumenata& k)
    {
        Tfm2401012RobRepIspisdok r(k);
        std::vector<std::string> stranice;
        // A failed preparation and a print without pages both give an empty vector, so a caller
        // can test for "nothing printed" with empty(), and no PDF is made for it.
        if (!r.qrReport.Prepare() || r.qrReport.QRPrinter()->PageCount() == 0) return stranice;
        std::stringstream s(Pdf(r.qrReport));
        std::string stranica;
        // pdftotext ends a page with a form feed, so each piece is one page; a piece with no
        // characters is not counted.
        while (std::getline(s, stranica, '\f'))
            if (!stranica.empty()) stranice.push_back(stranica);
        return stranice;
    }
    // Partner 1's name as stored, so the sender check follows the tree's data instead of a fixed
    // text.
    std::string firma_;
};

TEST_F(IspisDokumenataRobeTest, OneDocumentHasItsTitleBlocksTextsAndNoRecapitulation)
{
    // The last argument is the entry's long text, which must come out as the signature line of
    // kind 11.
    Vrijednost("tekst_skladdok", 11, "Otpremnica", "", "Robu izdao:            Robu primio:");
    // GodRn and BrojRn are expected joined as "2024/33" with Opisknj after them. One text is RTF
    // and the other plain; the first must lose its markup in print.
    Glava(1,
          11,
          15,
          1,
          Dan(4),
          {{"Partner", Variant(2)},
           {"GodRn", Variant(2024)},
           {"BrojRn", Variant(33)},
           {"Opisknj", Variant("po narudžbi")},
           {"TekstPrije", Variant(R"({\rtf1\ansi Isporuka {\b vijaka} i matica})")},
           {"TekstIza", Variant("Hvala na povjerenju, čekamo vas opet")}});
    // Article 99 is not in the article table; its line must still print, with a notice in place of
    // the name.
    Stavke(1, 1, {{7, 0, 4, 2.5}, {99, 0, 0, 1}});
    const auto s = Stranice(Jedan(11, 15));
    ASSERT_EQ(s.size(), 1u);
    const std::string& t = s[0];
    const auto naziv = [] {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        return d.taVri_sif->FindKey({Variant("dokum_rob"), Variant(11)}) ? d.taVri_sif->FieldByName("Naziv")->AsString()
                                                                         : std::string();
    }();
    // An empty name would reduce the title check below to a search for " 15/2024".
    ASSERT_FALSE(naziv.empty());
    EXPECT_TRUE(Ima(t, naziv + " 15/2024")) << t;  // pdftotext closes up the two blanks
    // Stranice keeps its report to itself, so a second one is prepared to read the title with both
    // blanks intact.
    Tfm2401012RobRepIspisdok r(Jedan(11, 15));
    ASSERT_TRUE(r.qrReport.Prepare());
    EXPECT_EQ(r.qrReport.ReportTitle, naziv + "  15/2024") << "the kind's name, two blanks, number/year";
    EXPECT_TRUE(Ima(t, firma_)) << "the sender block";
    EXPECT_TRUE(Ima(t, "Žiro-račun: 2360000-1101234567"));
    EXPECT_TRUE(Ima(t, "Beta d.o.o.")) << "the partner block";
    EXPECT_TRUE(Ima(t, "Ilica 12"));
    EXPECT_TRUE(Ima(t, "Zagreb, 04.03.2024"));
    EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište"));
    EXPECT_TRUE(Ima(t, "Račun 2024/33 po narudžbi"));
    EXPECT_TRUE(Ima(t, "Isporuka vijaka i matica")) << "the rich text before";
    EXPECT_TRUE(Ima(t, "Hvala na povjerenju, čekamo vas opet"));
    EXPECT_TRUE(Ima(t, "Robu primio:")) << "the signature";
    for (const char* stupac : {"R.br.", "Šifra", "Artikl", "Jed.mj.", "Količina", "Cijena", "Iznos"})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, "Vijak"));
    EXPECT_TRUE(Ima(t, "Šifre nema u evidenciji artikala"));
    // The item is 4 x 2,50 = 10,00. Only the figures are held back: the headings Cijena and Iznos
    // were found above.
    EXPECT_FALSE(Ima(t, "2,50")) << "prices hidden";
    EXPECT_FALSE(Ima(t, "10,00")) << "no amount, no total";
    EXPECT_FALSE(Ima(t, "Stranica")) << "page 1 has no page number";
    EXPECT_FALSE(Ima(t, "Rekapitulacija"));
    EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
}

TEST_F(IspisDokumenataRobeTest, ATransferPrintsBothWarehousesFromEitherSide)
{
    // A transfer is two postings with the same kind and number: posting 1 takes 2 pieces out of
    // warehouse 1, posting 2 brings them into warehouse 3. Partner holds the number of the other
    // warehouse here, 3 on the one head and 1 on the other.
    Glava(1, 5, 1, 1, Dan(4), {{"Partner", Variant(3)}});
    Stavke(1, 1, {{7, 0, 2, 2.5}});
    Glava(2, 5, 1, 3, Dan(4), {{"Partner", Variant(1)}, {"Mskl01", Variant(1)}});
    Stavke(2, 3, {{7, 2, 0, 2.5}});
    const auto izdaje = Stranice(Jedan(5, 1));
    ASSERT_EQ(izdaje.size(), 1u);
    EXPECT_TRUE(Ima(izdaje[0], "Daje skladište: 1 Glavno skladište")) << izdaje[0];
    EXPECT_TRUE(Ima(izdaje[0], "Prima skladište: 3 Veleprodaja"));
    EXPECT_FALSE(Ima(izdaje[0], "Beta")) << "no partner block";
    KriterijiIspisaDokumenata k = Jedan(5, 1);
    // Kind and number are the same for both sides, so the warehouse alone selects the receiving
    // posting.
    k.skladiste = 3;
    const auto prima = Stranice(k);
    ASSERT_EQ(prima.size(), 1u);
    EXPECT_TRUE(Ima(prima[0], "Prima skladište: 3 Veleprodaja")) << prima[0];
    EXPECT_TRUE(Ima(prima[0], "Daje skladište: 1 Glavno skladište"));
}

TEST_F(IspisDokumenataRobeTest, PricesVisibleShowARevaluationsTwoPricesAndTheTotals)
{
    Glava(1, 6, 1, 1, Dan(4));
    // The fifth value is the second price: 10 pieces x (12 - 10) = 20,00.
    Stavke(1, 1, {{8, 10, 0, 12, 10}});
    const auto s = Stranice(Jedan(6, 1, true));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(Ima(s[0], "12,00-10,00")) << s[0];
    EXPECT_TRUE(Ima(s[0], "20,00"));
    // Hidden: neither the prices nor the amount nor the total.
    const auto bez = Stranice(Jedan(6, 1, false));
    // The page must still exist, otherwise the absent figures below would prove nothing.
    ASSERT_EQ(bez.size(), 1u);
    EXPECT_FALSE(Ima(bez[0], "12,00"));
    EXPECT_FALSE(Ima(bez[0], "20,00"));
}

TEST_F(IspisDokumenataRobeTest, AReversedDocumentAskedAloneMakesNoPages)
{
    Glava(1, 2, 1, 1, Dan(4), {{"Partner", Variant(2)}});
    Stavke(1, 1, {{7, 4, 0, 2.5}});
    // KnjStornirano names posting 1, which is what marks document 2/1 as reversed.
    Glava(2, 21, 1, 1, Dan(5), {{"Partner", Variant(2)}, {"KnjStornirano", Variant(1)}});
    EXPECT_TRUE(Stranice(Jedan(2, 1)).empty());
    // The reversal itself prints as the receipt it reverses: the partner block and the calculation line.
    const auto s = Stranice(Jedan(21, 1));
    // No items were written for posting 2 itself, yet its print must have a page.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(Ima(s[0], "Beta d.o.o.")) << s[0];
}

TEST_F(IspisDokumenataRobeTest, ARangeRunsDocumentByDocumentAndEndsWithTheRecapitulation)
{
    // Document 1 runs over a page; documents 2 and 3 each fit one; 4 is dated outside the dates.
    Glava(1, 11, 1, 1, Dan(4), {{"Partner", Variant(2)}});
    {
        TData d;
        OtvoriTablicu(d.taStavrob, PutGodine);
        // Eighty lines of 1 piece at price 1 overflow the first page and make a total of 80,00.
        for (int i = 1; i <= 80; ++i) {
            d.taStavrob->Append();
            d.taStavrob->FieldByName("Knjizenje")->SetAsInteger(1);
            d.taStavrob->FieldByName("Redbr")->SetAsInteger(i);
            d.taStavrob->FieldByName("Sifra")->SetAsInteger(7);
            d.taStavrob->FieldByName("Izlaz")->SetAsFloat(1);
            d.taStavrob->FieldByName("Cijena")->SetAsFloat(1);
            d.taStavrob->Post();
        }
    }
    Glava(2, 11, 2, 1, Dan(5), {{"Partner", Variant(3)}});
    Stavke(2, 1, {{9, 0, 2, 5}});
    Glava(3, 11, 3, 1, Dan(6), {{"Partner", Variant(2)}});
    Stavke(3, 1, {{9, 0, 1, 5}});
    Glava(4, 11, 4, 1, Dan(7), {{"Partner", Variant(2)}});
    Stavke(4, 1, {{9, 0, 1, 5}});

    // The number 0 names no document; kriterij 1 selects by the number bounds. The two texts are
    // given separately because they supply the wording of the criterion line.
    KriterijiIspisaDokumenata k = Jedan(11, 0, true);
    k.kriterij = 1;
    k.svi = false;
    k.odBroja = 1;
    k.doBroja = 3;
    k.odTekst = "1";
    k.doTekst = "3";
    const auto s = Stranice(k);
    // Indexes 0 and 1 are document 1, 2 is document 2, 3 is document 3 and 4 is the
    // recapitulation.
    ASSERT_EQ(s.size(), 5u) << "2 + 1 + 1 pages and the recapitulation";
    EXPECT_TRUE(Ima(s[0], "Beta d.o.o.")) << "page 1: the blocks";
    EXPECT_FALSE(Ima(s[0], "Stranica"));
    EXPECT_TRUE(Ima(s[1], "Stranica 2")) << s[1];
    EXPECT_TRUE(Ima(s[1], "Količina")) << "the column header";
    EXPECT_FALSE(Ima(s[1], "Beta d.o.o.")) << "page 2 has only the page number over the header";
    EXPECT_FALSE(Ima(s[1], "Skladište:"));
    EXPECT_TRUE(Ima(s[1], "80,00")) << "the document's total";
    EXPECT_TRUE(Ima(s[2], "Gama obrt")) << "the next document starts again";
    EXPECT_FALSE(Ima(s[2], "Stranica"));
    EXPECT_TRUE(Ima(s[2], "10,00"));
    EXPECT_TRUE(Ima(s[4], "Rekapitulacija ispisanih dokumenata")) << s[4];
    EXPECT_TRUE(Ima(s[4], "Sveukupno za izvještaj"));
    EXPECT_TRUE(Ima(s[4], "95,00")) << "80 + 10 + 5";
    EXPECT_TRUE(Ima(s[4], "Kriterij ispisa: brojevi dokumenata od 1 do 3"));
    // Page numbers restart with each document, and the recapitulation carries on from document 3,
    // which has one page.
    EXPECT_TRUE(Ima(s[4], "Stranica 2")) << "the last document's next page";
    EXPECT_FALSE(Ima(s[4], "Količina")) << "no column header";
    EXPECT_FALSE(Ima(s[4], "Beta"));

    // Dates: both bounds in, a day outside out.
    k.kriterij = 2;
    // Documents 2 and 3 lie exactly on the bounds: two pages and the recapitulation, 10 + 5 =
    // 15,00.
    k.odDatuma = Dan(5);
    k.doDatuma = Dan(6);
    k.odTekst = "05.03.2024";
    k.doTekst = "06.03.2024";
    const auto d = Stranice(k);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(Ima(d[2], "Kriterij ispisa: datumi dokumenata od 05.03.2024 do 06.03.2024"));
    EXPECT_TRUE(Ima(d[2], "15,00"));
    // The date bounds stay set but must no longer count: 2 + 1 + 1 + 1 pages and the
    // recapitulation make 6.
    k.svi = true;
    const auto svi = Stranice(k);
    ASSERT_EQ(svi.size(), 6u);
    EXPECT_TRUE(Ima(svi[5], "Kriterij ispisa: Svi dokumenti"));
}

}  // namespace

}  // namespace kontaro
