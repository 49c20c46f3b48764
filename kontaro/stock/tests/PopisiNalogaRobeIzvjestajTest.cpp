// The list of one kind's documents and the work orders read back from their
// PDF: the reversed receipt listed with "*" and kept out of the total, the
// number and date ranges' both ends, a revaluation's difference; a work
// order without documents, a reversed document's missing lines, the long
// description, the date order over every year, and the walk that ends with
// the material lines off; every report's frame (title, "Ispisano: ", the
// page number, the firm, the "cright_report" footer) in its PDF.
#include "kontaro/stock/_2401002RobRepKartice.h"
#include "kontaro/stock/_2401003RobRepPrometi.h"
#include "kontaro/stock/_2401004RobRepTemeljnice.h"
#include "kontaro/stock/_2401007RobRepArtikli.h"
#include "kontaro/stock/_2401010RobRepPopisdok.h"
#include "kontaro/stock/_2401011RobRepNalozi.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

#include <functional>

namespace kontaro {

namespace {

// Fills the stock tables with a few documents and work orders, prints reports to PDF and checks
// the text read back from it. Glava and Stavke write a document's head and its items, Nalog writes
// a work order, and Popis and Nalozi build criteria that a test then narrows. PdfOd builds, prints
// and reads a report in one call, while a test that also needs a total from the form builds the
// form itself. The rows have to be written before the report is printed, since the expected lines
// come from them.
class PopisiNalogaRobeIzvjestajTest : public IzvjestajiRobe {
protected:
    // svi and the ranges stay at their defaults, with which the list takes in the whole kind in
    // warehouse 1. A test that wants a range must set svi to false and choose a kriterij.
    static KriterijiPopisaDokumenata Popis(int vrsta)
    {
        KriterijiPopisaDokumenata k;
        k.naslov = "Popis skladišnih dokumenata god. 2024";
        k.skladiste = 1;
        k.skladisteTekst = "1";
        k.skladisteNaziv = "Glavno skladište";
        k.vrsta = vrsta;
        return k;
    }
    // Partner and Veza are the same for each order, so the tests tell orders apart by number or
    // Predmet. The year is stored apart from the date: an order can carry last year's Godina and a
    // date in this one.
    static void Nalog(int godina, int broj, TDateTime datum, const std::string& predmet, const std::string& opis = "")
    {
        TData d;
        Red(d.taRadnal,
            PutSkupnePar,
            {{"Godina", Variant(godina)},
             {"Broj", Variant(broj)},
             {"Datum", Variant::FromDateTime(datum)},
             {"Partner", Variant(2)},
             {"Predmet", Variant(predmet)},
             {"Veza", Variant("Ugovor 7")},
             {"Opis", Variant(opis)}});
    }
    // Needs a report class that can be built from its criteria alone and has a qrReport. The form
    // lives only for this call, so just the text outlives it.
    template <class Izvjestaj, class Kriteriji>
    std::string PdfOd(const Kriteriji& k)
    {
        Izvjestaj r(k);
        return Pdf(r.qrReport);
    }
    // popisMaterijala and dugiOpis keep their defaults, with which the material lines and the long
    // description are printed.
    static KriterijiNalogaRobe Nalozi()
    {
        KriterijiNalogaRobe k;
        k.naslov = "Radni nalozi proizvodnje god. 2024";
        k.godina = kGodina;
        return k;
    }
};

TEST_F(PopisiNalogaRobeIzvjestajTest, TheListOfReceiptsWithAReversedOneAndTheRanges)
{
    Glava(1, 2, 1, 1, Dan(1), {{"Partner", Variant(2)}, {"Opisknj", Variant("žica")}});
    Stavke(1, 1, {{7, 10, 0, 2}});
    Glava(2, 2, 2, 1, Dan(10), {{"Partner", Variant(2)}});
    // 4 x 2.5 + 1 x 100 = 110, the amount that is still printed beside the "*".
    Stavke(2, 1, {{7, 4, 0, 2.5}, {8, 1, 0, 100}});
    // The test puts no mark on receipt 2 itself; the link between the two is the KnjStornirano of
    // this reversal.
    Glava(3, 21, 1, 1, Dan(11), {{"Partner", Variant(2)}, {"KnjStornirano", Variant(2)}});
    Stavke(3, 1, {{7, -4, 0, 2.5}, {8, -1, 0, 100}});
    Glava(4, 2, 3, 1, Dan(20), {{"Partner", Variant(3)}});
    Stavke(4, 1, {{7, 1, 0, 7}});
    Glava(5, 2, 4, 3, Dan(20), {{"Partner", Variant(3)}});  // warehouse 3
    // Kind and day are those of receipt 3, so only the warehouse can keep this one out. The price
    // 999 occurs nowhere else in the data, so finding it in the text would mean the filter failed.
    Stavke(5, 3, {{7, 1, 0, 999}});
    {
        Tfm2401010RobRepPopisdok r(Popis(2));
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Dokument: Skladišna primka")) << t;
        EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište"));
        for (const char* s : {"Broj/godina", "Partner/jedinica", "Iznos dokumenta", "Stranica: 1"})
            EXPECT_TRUE(Ima(t, s)) << s;
        EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
        EXPECT_TRUE(Ima(Redak(t, "*2/2024"), "110,00")) << "listed with its amount";
        EXPECT_TRUE(Ima(Redak(t, "1/2024"), "2 Beta d.o.o."));
        EXPECT_TRUE(Ima(Redak(t, "1/2024"), "žica"));
        EXPECT_TRUE(Ima(Redak(t, "3/2024"), "3 Gama obrt"));
        EXPECT_FALSE(Ima(t, "999")) << "another warehouse";
        EXPECT_TRUE(Ima(t, "Ukupno dokumenata u izvještaju: 3"));
        EXPECT_TRUE(Ima(Redak(t, "Ukupno za izvještaj"), "27,00")) << "20 + 7, the reversed one out";
        // Read after Pdf has run the report: the total kept by the form has to agree with the
        // printed one, 10 x 2 + 1 x 7 = 27.
        EXPECT_EQ(r.Ukupno(), Currency(27));
    }
    // The reversals list the receipt's counterpart.
    EXPECT_TRUE(Ima(Redak(PdfOd<Tfm2401010RobRepPopisdok>(Popis(21)), "1/2024"), "2 Beta d.o.o."));
    // kriterij 0 selects by number and 1 by date; the pair of limits that is not used stays 0. ima
    // lists texts that must be printed, nema those that must not.
    struct Slucaj {
        int kriterij, od, doo;
        TDateTime odDatuma, doDatuma;
        const char* kriterijTekst;
        std::vector<const char*> ima, nema;
    };
    // The receipts are dated 1, 10 and 20 March. The second row's limits fall exactly on two of
    // them, so both ends count as inside; the third row's 2 to 9 March falls between two receipts.
    // There "/2024" stands for any document number, as the printed dates have dots. The space in "
    // 1/2024" stops a match on the tail of a longer number.
    const Slucaj slucajevi[] = {
        {0, 2, 3, 0, 0, "Dokument: Skladišna primka od broja 2 do 3", {"*2/2024", "3/2024"}, {" 1/2024"}},
        {1, 0, 0, Dan(10), Dan(20), "od datuma 10.03.2024 do 20.03.2024", {"*2/2024", "3/2024"}, {" 1/2024"}},
        {1, 0, 0, Dan(2), Dan(9), "od datuma 02.03.2024 do 09.03.2024", {}, {"/2024"}},
    };
    for (const Slucaj& s : slucajevi) {
        KriterijiPopisaDokumenata k = Popis(2);
        // With svi left at its default the first block got all three receipts, so it is cleared
        // for the range to apply.
        k.svi = false;
        k.kriterij = s.kriterij;
        k.odBroja = s.od;
        k.doBroja = s.doo;
        k.odDatuma = s.odDatuma;
        k.doDatuma = s.doDatuma;
        Tfm2401010RobRepPopisdok r(k);
        const std::string t = Pdf(r.qrReport);
        // A range without documents still gives a printed report, with a count of 0.
        if (s.ima.empty()) {
            EXPECT_TRUE(Ima(t, "Ukupno dokumenata u izvještaju: 0")) << t;
        }
        EXPECT_TRUE(Ima(t, s.kriterijTekst)) << t;
        for (const char* d : s.ima) EXPECT_TRUE(Ima(t, d)) << s.kriterijTekst << " " << d;
        for (const char* d : s.nema) EXPECT_FALSE(Ima(t, d)) << s.kriterijTekst << " " << d;
    }
}

TEST_F(PopisiNalogaRobeIzvjestajTest, ARevaluationCountsTheDifference)
{
    Glava(1, 6, 1, 1, Dan(1));
    // The fifth value is the old price: 10 pieces x (12 - 10) = 20,00, where the full new value
    // would be 120,00.
    Stavke(1, 1, {{7, 10, 0, 12, 10}});
    EXPECT_TRUE(Ima(Redak(PdfOd<Tfm2401010RobRepPopisdok>(Popis(6)), "1/2024"), "20,00"));
}

TEST_F(PopisiNalogaRobeIzvjestajTest, TheWorkOrdersWithTheirMaterialAndDescription)
{
    std::string opis = "Prvi red opisa";
    // Six repeats bring the description to over 400 characters, too long for one printed line, and
    // the closing words show that its end is not cut off.
    for (int i = 0; i < 6; ++i) opis += ", ograda od čeličnih stupova i žičanog pletiva uz južnu među dvorišta";
    Nalog(kGodina, 1, Dan(5), "Ograda", opis + ", kraj opisa.");
    Nalog(kGodina, 2, Dan(6), "Bez materijala");
    // The date is in March 2024 like the others, so the report for 2024 can leave this order out
    // only by its Godina. In date order it comes first, before 5 March.
    Nalog(kGodina - 1, 9, Dan(2), "Prošlogodišnji");
    // Order 1: an issue of 2 + 1, and one reversed (with its reversal linked too).
    Glava(1, 12, 1, 1, Dan(5), {{"Partner", Variant(2)}, {"GodNal", Variant(kGodina)}, {"BrojNal", Variant(1)}});
    // 2 x 3 = 6 and 1 x 4 = 4. Item 99 has no article record, yet its value still counts in the
    // order's total.
    Stavke(1, 1, {{7, 0, 2, 3}, {99, 0, 1, 4}});
    Glava(2, 12, 2, 1, Dan(6), {{"Partner", Variant(2)}, {"GodNal", Variant(kGodina)}, {"BrojNal", Variant(1)}});
    Stavke(2, 1, {{8, 0, 5, 100}});
    Glava(3, 21, 1, 1, Dan(7), {{"KnjStornirano", Variant(2)}, {"GodNal", Variant(kGodina)}, {"BrojNal", Variant(1)}});
    // The value is -5 x 100 = -500. The reversed issue's own +500 is left out while this stays in,
    // which is why the order's total turns negative.
    Stavke(3, 1, {{8, 0, -5, 100}});
    {
        Tfm2401011RobRepNalozi r(Nalozi());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Svi radni nalozi godine 2024"));
        for (const char* s : {"Radni nalog", "Veza na dokument", "Izdatnica", "Količina", "Stranica: 1"})
            EXPECT_TRUE(Ima(t, s)) << s;
        // The issue's line "Izda 2024/1" holds the same text, so this relies on the order's own
        // line being printed before it.
        EXPECT_TRUE(Ima(Redak(t, "2024/1"), "2 Beta d.o.o.")) << t;
        EXPECT_TRUE(Ima(Redak(t, "2024/1"), "Ugovor 7"));
        EXPECT_TRUE(Ima(Redak(t, "Izda 2024/1"), "7 Vijak"));
        EXPECT_TRUE(Ima(Redak(t, "Izda 2024/1"), "6,00"));
        EXPECT_TRUE(Ima(t, "Šifre 99 nema u evidenciji artikala"));
        EXPECT_FALSE(Ima(t, "Izda 2024/2")) << "the reversed issue gives no line";
        EXPECT_TRUE(Ima(t, "-5")) << "its reversal, linked itself, lists its own items";
        EXPECT_TRUE(Ima(t, "Prvi red opisa"));
        const auto pocetak = t.find("Prvi red opisa"), kraj = t.find("kraj opisa.");
        // Has to stop the test here: with kraj at npos the substr below would run to the end of
        // the text, and a newline found there would prove nothing about the description.
        ASSERT_NE(kraj, std::string::npos) << t;
        EXPECT_NE(t.substr(pocetak, kraj - pocetak).find('\n'), std::string::npos) << "over several lines";
        EXPECT_FALSE(Ima(t, "Prošlogodišnji"));
        // Order 1: 6 + 4 - 500 = -490; order 2 "-".
        const std::string bez = t.substr(t.find("Bez materijala"));
        // Both orders print a line with this label. Cutting the text at "Bez materijala" skips the
        // one of order 1, while the search in the whole text below meets that one first.
        EXPECT_TRUE(Ima(Redak(bez, "Utrošeno materijala za radni nalog"), "-")) << bez;
        EXPECT_TRUE(Ima(Redak(t, "Utrošeno materijala za radni nalog"), "-490,00"));
        EXPECT_TRUE(Ima(Redak(t, "Ukupno za izvještaj"), "-490,00"));
    }
    // Without the material the report still ends, with its values; without the description none.
    KriterijiNalogaRobe k = Nalozi();
    k.popisMaterijala = false;
    k.dugiOpis = false;
    {
        Tfm2401011RobRepNalozi r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_FALSE(Ima(t, "Izda 2024/1"));
        EXPECT_FALSE(Ima(t, "Prvi red opisa"));
        EXPECT_TRUE(Ima(t, "Bez materijala"));
        // The switch hides the material lines but not their values: the sum is the same -490 as
        // with the lines printed.
        EXPECT_EQ(r.UkupnoMaterijal(), Currency(-490));
    }
    // By date, all: every year in date order; one work order alone.
    k = Nalozi();
    // godina is still 2024 here, but in this order it does not limit the report, so last year's
    // order is listed too.
    k.redoslijed = 1;
    const std::string t = PdfOd<Tfm2401011RobRepNalozi>(k);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa prema datumu: svi radni nalozi"));
    EXPECT_TRUE(t.find("Prošlogodišnji") < t.find("Ograda")) << t;
    k = Nalozi();
    k.samoNalog = true;
    // The number is looked up within godina, hence the heading "2024/2". The capital in "Ograda"
    // below matters, as the description of order 1 has the word in lower case.
    k.nalog = 2;
    const std::string j = PdfOd<Tfm2401011RobRepNalozi>(k);
    EXPECT_TRUE(Ima(j, "SAMO RADNI NALOG: 2024/2"));
    EXPECT_FALSE(Ima(j, "Ograda"));
}

TEST_F(PopisiNalogaRobeIzvjestajTest, EveryReportPrintsTheSharedFrame)
{
    Glava(1, 2, 1, 1, Dan(2), {{"Partner", Variant(2)}});
    Stavke(1, 1, {{7, 10, 0, 2}});
    Nalog(kGodina, 1, Dan(5), "Žičana ograda");
    TData d;
    // Code 55 and number 1 are the key that both voucher reports below ask for. The line belongs
    // to posting 1, and its 20 is that receipt's 10 x 2.
    Red(d.taTemrob,
        PutGodine,
        {{"DokumTem", Variant(55)},
         {"BrojTemeljnice", Variant(1)},
         {"Knjizenje", Variant(1)},
         {"Konto", Variant("6600")},
         {"Duguje", Variant(20.0)}});
    Red(d.taZalrob, PutGodine, {{"Skladiste", Variant(1)}, {"Sifra", Variant(7)}, {"Stanje", Variant(10.0)}});
    KriterijiKarticaRobe kartice;
    // The titles begin with Č, Đ, Š and Ž, so the text read back also shows that these letters
    // survive the way into the PDF.
    kartice.naslov = "Čelične kartice";
    kartice.skladiste = 1;
    KriterijiKontospecRobe kontospec;
    kontospec.naslov = "Đurđina specifikacija";
    kontospec.odDatuma = Dan(1);
    kontospec.doDatuma = Dan(31);
    KriterijiArtikalaRobe artikli;
    artikli.naslov = "Šifrarnik artikala";
    KriterijiNalogaRobe nalozi = Nalozi();
    KriterijiPopisaDokumenata popis = Popis(2);
    // Each entry pairs the expected title with a function that prints the report only when the
    // loop calls it. The functions hold the criteria by reference, so those must stay alive until
    // the loop ends. The voucher reports add " broj " and the number to the title they are given.
    const std::pair<std::string, std::function<std::string()>> izvjestaji[] = {
        {"Čelične kartice", [&] { return PdfOd<Tfm2401002RobRepKartice>(kartice); }},
        {"Čelične kartice", [&] { return PdfOd<Tfm2401003RobRepPrometi>(kartice); }},
        {"Žute temeljnice broj 1",
         [&] {
             return PdfOd<Tfm2401004RobRepTemrek>(KriterijiTemeljniceRobe{"Žute temeljnice", 55, 1});
         }},
        {"Žute temeljnice broj 1",
         [&] {
             return PdfOd<Tfm2401005RobRepTemspec>(KriterijiTemeljniceRobe{"Žute temeljnice", 55, 1});
         }},
        {"Đurđina specifikacija", [&] { return PdfOd<Tfm2401006RobRepKontospec>(kontospec); }},
        {"Šifrarnik artikala", [&] { return PdfOd<Tfm2401007RobRepArtikli>(artikli); }},
        {"Šifrarnik artikala", [&] { return PdfOd<Tfm2401009RobRepZalrob>(artikli); }},
        {"Popis skladišnih dokumenata god. 2024", [&] { return PdfOd<Tfm2401010RobRepPopisdok>(popis); }},
        {"Radni nalozi proizvodnje god. 2024", [&] { return PdfOd<Tfm2401011RobRepNalozi>(nalozi); }},
    };
    const std::string cright = CitajSistem("cright_report");
    // Makes sure that the footer sought below is a stored text and not the kNemaZapisa value.
    ASSERT_NE(cright, kNemaZapisa);
    for (const auto& [naslov, pdf] : izvjestaji) {
        const std::string t = pdf();
        EXPECT_TRUE(Ima(t, naslov)) << t;
        EXPECT_TRUE(Ima(t, "Ispisano: ")) << naslov;
        EXPECT_TRUE(Ima(t, "Stranica")) << naslov;
        EXPECT_TRUE(Ima(t, ZaglavljeFirme())) << naslov;
        EXPECT_TRUE(Ima(t, cright)) << naslov;
    }
}

}  // namespace

}  // namespace kontaro
