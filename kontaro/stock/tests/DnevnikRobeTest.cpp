// The stock journal read back from its PDF: the document lines with their
// givers, receivers and links by kind, the reversed mark, "PS", the item
// values (a revaluation's difference), the document and report totals, the
// single-kind option, the orders and ranges, and the page frame.
#include "kontaro/stock/_2401001RobRepDnevnik.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

namespace kontaro {

namespace {

class DnevnikRobeTest : public IzvjestajiRobe {
protected:
    // What the dialog hands over by default: warehouse 1, all postings in posting order.
    static KriterijiDnevnikaRobe Kriteriji()
    {
        KriterijiDnevnikaRobe k;
        k.naslov = "Dnevnik robnog knjigovodstva god. 2024";
        k.skladiste = 1;
        k.skladisteTekst = "1";
        k.skladisteNaziv = "Glavno skladište";
        return k;
    }
    std::string Tekst(const KriterijiDnevnikaRobe& k)
    {
        Tfm2401001RobRepDnevnik r(k);
        return Pdf(r.qrReport);
    }
};

TEST_F(DnevnikRobeTest, DocumentLinesByKindWithItemsTotalsAndTheFrame)
{
    // A receipt from partner 2 priced from calculation 2024/4, reversed by posting 2.
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}, {"Godkalk", Variant(2024)}, {"BrojKalk", Variant(4)}});
    Stavke(1, 1, {{7, 4, 0, 2.5}});
    Glava(2, 21, 1, 1, Dan(3), {{"Partner", Variant(2)}, {"KnjStornirano", Variant(1)}});
    Stavke(2, 1, {{7, -4, 0, 2.5}});
    // A revaluation: 10 pieces from 10,00 to 12,00; voucher 0.
    Glava(3, 6, 1, 1, Dan(4), {{"BrojTemeljnice", Variant(0)}, {"Opisknj", Variant("nova cijena")}});
    Stavke(3, 1, {{8, 10, 0, 12, 10}});
    // A delivery note of invoice 2024/17 to partner 3, an article missing from the register.
    Glava(4, 11, 1, 1, Dan(5), {{"Partner", Variant(3)}, {"GodRn", Variant(2024)}, {"BrojRn", Variant(17)}});
    Stavke(4, 1, {{9, 0, 3, 4}, {99, 0, 1, 1}});
    // A transfer to warehouse 3, and a document of warehouse 3 the report leaves out.
    Glava(5, 5, 1, 1, Dan(6), {{"Partner", Variant(3)}});
    Stavke(5, 1, {{7, 0, 1, 2.5}});
    Glava(6, 2, 2, 3, Dan(6), {{"Partner", Variant(2)}});
    Stavke(6, 3, {{7, 1000, 0, 1}});

    const std::string t = Tekst(Kriteriji());
    EXPECT_TRUE(Ima(t, "Dnevnik robnog knjigovodstva god. 2024"));
    EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema knjiženju: sva knjiženja"));
    EXPECT_TRUE(Ima(t, "* = stornirani dokument"));
    for (const char* stupac :
         {"Knjiž.", "Daje", "Prima", "Tem", "JedMj", "Iznos ulaz", "Iznos izlaz", "Veza/opis knjiženja"})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, "Stranica: 1"));
    EXPECT_TRUE(Ima(t, "Ispisano: "));
    const std::string cright = CitajSistem("cright_report");
    ASSERT_NE(cright, kNemaZapisa);
    EXPECT_TRUE(Ima(t, cright)) << "the footer line";

    // The receipt is reversed: "*" before its short name; the partner gives, the warehouse receives.
    const std::string primka = Redak(t, "2024/1 ");
    EXPECT_TRUE(Ima(primka, "*")) << primka;
    EXPECT_TRUE(Ima(primka, "2 Beta d.o.o.")) << primka;
    EXPECT_TRUE(Ima(primka, "1 Glavno skladište")) << primka;
    EXPECT_TRUE(Ima(t, "Kalk. 2024/4"));
    // The reversal shows the receipt's giver and receiver.
    EXPECT_TRUE(Ima(t, "03.03.2024"));
    EXPECT_EQ(Redak(t, "03.03.2024").find("*"), std::string::npos);
    EXPECT_TRUE(Ima(Redak(t, "03.03.2024"), "2 Beta d.o.o.")) << Redak(t, "03.03.2024");
    EXPECT_TRUE(Ima(Redak(t, "03.03.2024"), "1 Glavno skladište"));
    // The revaluation: voucher "PS", "Iznos ulaz" (12 - 10) x 10.
    EXPECT_TRUE(Ima(Redak(t, "04.03.2024"), "PS")) << Redak(t, "04.03.2024");
    EXPECT_TRUE(Ima(t, "nova cijena"));
    EXPECT_TRUE(Ima(Redak(t, "8 Matica"), "20,00")) << Redak(t, "8 Matica");
    EXPECT_TRUE(Ima(Redak(t, "8 Matica"), "12,00"));
    EXPECT_TRUE(Ima(Redak(t, "8 Matica"), "kom"));
    // The delivery note: warehouse gives, partner receives, the invoice linked; the missing article said.
    EXPECT_TRUE(Ima(Redak(t, "05.03.2024"), "3 Gama obrt"));
    EXPECT_TRUE(Ima(t, "IRn 2024/17"));
    EXPECT_TRUE(Ima(t, "Šifre 99 nema u evidenciji artikala"));
    EXPECT_TRUE(Ima(Redak(t, "9 Čavao"), "12,00")) << "3 x 4,00 out";
    // The transfer's issuing side: the warehouse gives, warehouse 3 receives.
    EXPECT_TRUE(Ima(Redak(t, "06.03.2024"), "3 Veleprodaja"));
    EXPECT_FALSE(Ima(t, "1.000")) << "warehouse 3's receipt is not in the journal of warehouse 1";
    // Totals: in 10,00 - 10,00 + 20,00 = 20,00; out 12,00 + 1,00 + 2,50 = 15,50; balance 4,50.
    EXPECT_TRUE(Ima(Redak(t, "Ukupno za izvještaj"), "20,00")) << Redak(t, "Ukupno za izvještaj");
    EXPECT_TRUE(Ima(Redak(t, "Ukupno za izvještaj"), "15,50"));
    EXPECT_TRUE(Ima(Redak(t, "Saldo"), "4,50")) << Redak(t, "Saldo");
}

TEST_F(DnevnikRobeTest, OneKindAskedLeavesOtherDocumentsWithoutLineItemsOrTotal)
{
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}});
    Stavke(1, 1, {{7, 4, 0, 2.5}});
    Glava(2, 11, 1, 1, Dan(3), {{"Partner", Variant(3)}});
    Stavke(2, 1, {{9, 0, 3, 4}});
    KriterijiDnevnikaRobe k = Kriteriji();
    k.samoDokument = true;
    k.dokumentTekst = "11";
    k.nazivDokumenta = "Otpremnica";
    Tfm2401001RobRepDnevnik r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "SAMO DOKUMENT: Otpremnica"));
    EXPECT_FALSE(Ima(t, "Beta")) << "no line of the receipt";
    EXPECT_FALSE(Ima(t, "7 Vijak")) << "no item of the receipt";
    EXPECT_TRUE(Ima(t, "9 Čavao"));
    EXPECT_EQ(r.UkupnoUlaz(), Currency()) << "the receipt counts in no total";
    EXPECT_EQ(r.UkupnoIzlaz(), Currency(12));
}

TEST_F(DnevnikRobeTest, OrdersAndRangesChooseTheDocuments)
{
    Glava(1, 2, 1, 1, Dan(20), {{"Partner", Variant(2)}});
    Glava(2, 2, 2, 1, Dan(10), {{"Partner", Variant(2)}});
    Glava(3, 2, 3, 3, Dan(15), {{"Partner", Variant(2)}});
    Glava(4, 2, 4, 1, Dan(25), {{"Partner", Variant(2)}});
    struct Slucaj {
        bool svaSkladista;
        int redoslijed;
        bool sva;
        int od, doo;
        TDateTime odDatuma, doDatuma;
        const char* kriterij;
        std::vector<const char*> redom;  // the dates printed, in order
        std::vector<const char*> bez;
    };
    const Slucaj slucajevi[] = {
        {false, 0, true, 0, 0, 0, 0, "prema knjiženju: sva knjiženja", {"20.03.", "10.03.", "25.03."}, {"15.03."}},
        {false, 0, false, 2, 4, 0, 0, "prema knjiženju: od 2 do 4", {"10.03.", "25.03."}, {"20.03.", "15.03."}},
        {true, 0, true, 0, 0, 0, 0, "SVA", {"20.03.", "10.03.", "15.03.", "25.03."}, {}},
        {false, 1, true, 0, 0, 0, 0, "prema datumu: sva knjiženja", {"10.03.", "20.03.", "25.03."}, {}},
        {true, 1, false, 0, 0, Dan(12), Dan(20), "prema datumu: od", {"15.03.", "20.03."}, {"10.03.", "25.03."}},
    };
    for (const Slucaj& s : slucajevi) {
        KriterijiDnevnikaRobe k = Kriteriji();
        k.svaSkladista = s.svaSkladista;
        k.redoslijed = s.redoslijed;
        k.svaKnjizenja = s.sva;
        k.odKnjizenja = s.od;
        k.doKnjizenja = s.doo;
        k.odDatuma = s.odDatuma;
        k.doDatuma = s.doDatuma;
        k.odTekst = s.redoslijed == 0 ? std::to_string(s.od) : DateToStr(s.odDatuma);
        k.doTekst = s.redoslijed == 0 ? std::to_string(s.doo) : DateToStr(s.doDatuma);
        const std::string t = Tekst(k);
        EXPECT_TRUE(Ima(t, s.kriterij)) << s.kriterij;
        std::size_t prije = t.find("Iznos izlaz");  // the lines below the column header
        for (const char* d : s.redom) {
            const std::size_t i = t.find(d, prije);
            EXPECT_NE(i, std::string::npos) << s.kriterij << " " << d;
            EXPECT_GE(i, prije) << s.kriterij << " " << d;
            prije = i == std::string::npos ? prije : i;
        }
        for (const char* d : s.bez)
            EXPECT_EQ(t.find(d, t.find("Iznos izlaz")), std::string::npos) << s.kriterij << " " << d;
    }
}

TEST_F(DnevnikRobeTest, AnEmptySelectionPrintsNothingAndZeroesPrintAsDashes)
{
    {
        Tfm2401001RobRepDnevnik r(Kriteriji());
        ASSERT_TRUE(r.qrReport.Prepare());
        EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 0);
    }
    Glava(1, 4, 1, 1, Dan(2));
    Stavke(1, 1, {{7, 0, 0, 0}});
    const std::string t = Tekst(Kriteriji());
    EXPECT_TRUE(Ima(Redak(t, "7 Vijak"), "-")) << Redak(t, "7 Vijak");
    EXPECT_TRUE(Ima(Redak(t, "Saldo"), "0,00")) << Redak(t, "Saldo");
}

}  // namespace

}  // namespace kontaro
