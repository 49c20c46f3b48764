// The articles list and the automatic stock levels read back from their
// PDF: the orders and ranges, the classification headings (a missing
// classification, none), a missing tax tariff, the count; the stock over all
// warehouses or one with its average price, zero sums left out, negative
// stock listed.
#include "kontaro/stock/_2401007RobRepArtikli.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

namespace kontaro {

namespace {

// Builds the printed article reports, turns them into PDF text and searches that text for what a
// reader should find. SetUp gives articles 7 and 8 a classification that is registered and article
// 9 one that is not, while the article Montaža keeps none, so each heading case has an article
// behind it. Kriteriji makes the request a report form is constructed with, and Zaliha adds the
// stock rows of the year that the second test needs before its reports are printed. Pdf renders a
// form's qrReport; Ima looks in the whole text or in the single line that Redak picks out.
class ArtikliRobeIzvjestajTest : public IzvjestajiRobe {
protected:
    void SetUp() override
    {
        // The base goes first because the loop below looks up articles 7, 8 and 9 and edits them,
        // so they must already be in the register.
        IzvjestajiRobe::SetUp();
        TData d;
        Red(d.taKlas, PutSkupnePar, {{"Sifra", Variant("K1")}, {"Naziv", Variant("Spojni materijal")}});
        OtvoriTablicu(d.taRoba, PutSkupnePar);
        // Only K1 was added to the classifications; X9 has no row there, which brings out the
        // heading for a missing classification.
        for (const auto& [sifra, klas] : {std::pair{7, "K1"}, {8, "K1"}, {9, "X9"}}) {
            ASSERT_TRUE(d.taRoba->FindKey({Variant(sifra)}));
            d.taRoba->Edit();
            d.taRoba->FieldByName("Klas")->SetAsString(klas);
            d.taRoba->FieldByName("Katbroj")->SetAsString("KB-" + std::to_string(sifra));
            // Twelve fixed digits and the last digit of the code make the thirteen of an EAN13:
            // article 7 gets 3850000000007, which the first test looks for.
            d.taRoba->FieldByName("Ean13")->SetAsString("385000000000" + std::to_string(sifra % 10));
            if (sifra == 9) d.taRoba->FieldByName("Porez")->SetAsInteger(5);
            d.taRoba->Post();
        }
    }
    // The order is 0 by name, 1 by code and 2 by classification. The range stays at its default,
    // which prints as all articles; a test that wants a range clears svi and fills od and doo.
    static KriterijiArtikalaRobe Kriteriji(int redoslijed)
    {
        KriterijiArtikalaRobe k;
        k.naslov = "Popis artikala i usluga";
        k.redoslijed = redoslijed;
        k.metoda = "Aktivna metoda prosječnih cijena!";
        return k;
    }
    // Adds one row per call to the year's stock, whereas the articles and classifications lie
    // under the shared path. An article in two warehouses therefore takes two calls, and the
    // report has to sum them.
    static void Zaliha(int skladiste, int sifra, double stanje, double cijena)
    {
        TData d;
        Red(d.taZalrob,
            PutGodine,
            {{"Skladiste", Variant(skladiste)},
             {"Sifra", Variant(sifra)},
             {"Stanje", Variant(stanje)},
             {"Cijena", Variant(cijena)}});
    }
};

TEST_F(ArtikliRobeIzvjestajTest, TheListByClassificationNameAndCodeWithTaxAndCount)
{
    Tfm2401007RobRepArtikli r(Kriteriji(2));
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Popis artikala i usluga"));
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po klasifikaciji: svi artikli i usluge"));
    for (const char* stupac :
         {"Šifra", "Naziv", "Klasifikacija", "Jed.mj.", "Kataloški broj", "EAN13", "Porez", "Stranica: 1"})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
    // No classification first, then K1 with its two, then the missing X9.
    const auto bez = t.find("Neklasificirano"), k1 = t.find("Spojni materijal"),
               x9 = t.find("X9 ne postoji u šifrarniku klasifikacija");
    // A heading that is not found has the position npos, larger than any real one, and would pass
    // as the upper bound in the comparisons below. Presence is therefore asserted before order.
    ASSERT_NE(bez, std::string::npos) << t;
    ASSERT_NE(k1, std::string::npos);
    ASSERT_NE(x9, std::string::npos);
    EXPECT_TRUE(bez < t.find("Montaža") && t.find("Montaža") < k1);
    EXPECT_TRUE(k1 < t.find("Matica") && t.find("Matica") < t.find("Vijak") && t.find("Vijak") < x9);
    EXPECT_TRUE(x9 < t.find("Čavao"));
    const std::string vijak = Redak(t, "Vijak");
    for (const char* s : {"7 ", "kom", "K1", "KB-7", "3850000000007", "1 25%"}) EXPECT_TRUE(Ima(vijak, s)) << vijak;
    EXPECT_TRUE(Ima(Redak(t, "Čavao"), "5 ???%")) << Redak(t, "Čavao");
    // Articles 7, 8 and 9 and the unclassified Montaža; headings do not count.
    EXPECT_TRUE(Ima(t, "Ukupno artikala i usluga u izvještaju: 4"));
    EXPECT_EQ(r.BrojArtikala(), 4);

    // By name from "m" to "m": both names beginning with m, without headings.
    KriterijiArtikalaRobe k = Kriteriji(0);
    k.svi = false;
    // The upper bound works as a prefix: "Matica" sorts after a bare "M", yet it must be listed.
    k.od = k.doo = "M";
    Tfm2401007RobRepArtikli rm(k);
    const std::string m = Pdf(rm.qrReport);
    EXPECT_TRUE(Ima(m, "Kriterij ispisa po nazivu: od M do M"));
    EXPECT_TRUE(Ima(m, "Matica"));
    EXPECT_TRUE(Ima(m, "Montaža"));
    EXPECT_FALSE(Ima(m, "Vijak"));
    EXPECT_FALSE(Ima(m, "Neklasificirano"));
    EXPECT_TRUE(Ima(m, "Ukupno artikala i usluga u izvještaju: 2"));
    // By code 8 to 9.
    k = Kriteriji(1);
    // Both ends belong to the range: 8 (Matica) and 9 (Čavao) are printed, 7 (Vijak) is not.
    k.svi = false;
    k.od = "8";
    k.doo = "9";
    Tfm2401007RobRepArtikli rs(k);
    const std::string s = Pdf(rs.qrReport);
    EXPECT_TRUE(Ima(s, "Kriterij ispisa po šifri: od 8 do 9"));
    EXPECT_TRUE(s.find("Matica") < s.find("Čavao"));
    EXPECT_FALSE(Ima(s, "Vijak"));
}

TEST_F(ArtikliRobeIzvjestajTest, TheStockLevelsOverAllWarehousesOrOne)
{
    Zaliha(1, 7, 10, 5);
    Zaliha(3, 7, 30, 7);
    Zaliha(1, 8, 5, 2);
    Zaliha(3, 8, -5, 2);
    Zaliha(1, 9, -3, 2);
    KriterijiArtikalaRobe k = Kriteriji(1);
    k.naslov = "Stanje robe prema automatskoj evidenciji zaliha god. 2024";
    {
        Tfm2401009RobRepZalrob r(k);
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri: svi artikli"));
        EXPECT_TRUE(Ima(t, "Skladište: SVA SKLADIŠTA"));
        EXPECT_TRUE(Ima(t, "Aktivna metoda prosječnih cijena!"));
        for (const char* stupac : {"Stanje", "Nabavna cijena", "Iznos nabave"}) EXPECT_TRUE(Ima(t, stupac)) << stupac;
        const std::string vijak = Redak(t, "Vijak");
        // 10 + 30 pieces from warehouses 1 and 3.
        EXPECT_TRUE(Ima(vijak, " 40 ")) << vijak;
        // The average is weighted by quantity: (10 x 5 + 30 x 7) / 40 = 260 / 40 = 6,50. A plain
        // mean of the two prices would give 6,00.
        EXPECT_TRUE(Ima(vijak, "6,50")) << vijak;
        EXPECT_TRUE(Ima(vijak, "260,00")) << vijak;
        EXPECT_FALSE(Ima(t, "Matica")) << "its rows sum to zero";
        const std::string cavao = Redak(t, "Čavao");
        EXPECT_TRUE(Ima(cavao, "-3")) << cavao;
        EXPECT_TRUE(Ima(cavao, "-6,00")) << cavao;
        // Articles are counted, not stock rows: five rows make three articles, and the one that
        // sums to zero drops out.
        EXPECT_TRUE(Ima(t, "Ukupno artikala u izvještaju: 2"));
        // 260,00 for article 7 and -6,00 for article 9; negative stock lowers the total.
        EXPECT_TRUE(Ima(Redak(t, "Ukupno za izvještaj"), "254,00"));
        EXPECT_EQ(r.UkupnoIznos(), Currency(254));
    }
    // With one warehouse its rows are no longer netted against the others: article 7 is worth 10 x
    // 5 = 50,00, and article 8 comes back with 5 x 2 = 10,00.
    k.svaSkladista = false;
    k.skladiste = 1;
    k.skladisteTekst = "1";
    k.skladisteNaziv = "Glavno skladište";
    Tfm2401009RobRepZalrob jedno(k);
    const std::string t = Pdf(jedno.qrReport);
    EXPECT_TRUE(Ima(t, "Skladište: 1 Glavno skladište"));
    EXPECT_TRUE(Ima(Redak(t, "Vijak"), "50,00")) << Redak(t, "Vijak");
    EXPECT_TRUE(Ima(Redak(t, "Matica"), "10,00")) << "5 in warehouse 1";
}

}  // namespace

}  // namespace kontaro
