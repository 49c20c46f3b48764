// The partner and contact-person lists: ranges, letter groups, the activity,
// keyword and contains-text filters, contact persons under their partner,
// note placement on A4 and A5, the count; read back from PDF by pdftotext.
#include "kontaro/registers/_1500101PartneriRep.h"
#include "kontaro/registers/_1500201SuradniciRep.h"
#include "kontaro/registers/tests/PartneriTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kontaro {

namespace {

// Five partners and three contact persons are chosen so that each filter of the lists picks a
// different set. A test fills in a query, builds the report from it and looks at the result in two
// ways: the prepared pages, for captions, bands and paper, and the text of the exported PDF, for
// what is printed and in which order. Names in mixed case, a name starting with Č and a partner
// without an activity cover the edge cases.
class PopisPartnera : public PartneriTest {
protected:
    void SetUp() override
    {
        PartneriTest::SetUp();
        Partner(1, "Alfa d.o.o.", "gradnja;drvo", 3, "Ilica 1", "10000", "Zagreb");
        Partner(2, "Bzzz", "drvo", 4);
        Partner(3, "Cezar", "", 3);
        Partner(4, "alka", "metal", 3);
        Partner(5, "Čvor", "drvo;metal", 0);
        DodajSuradnika(1, "Horvat", "Ana", 1);
        DodajSuradnika(2, "Babić", "Ivo", 1);
        DodajSuradnika(3, "Kovač", "Eva", 2);
    }
    // Writes one partner directly. Activity 0 means none and is stored as null, and only "Alfa
    // d.o.o." gets a note, which the note tests count on.
    static void Partner(int sifra, const std::string& naziv, const std::string& filter, int djelatnost,
                        const std::string& ulica = "", const std::string& ptt = "", const std::string& mjesto = "")
    {
        TData d;
        DodajRed(d.taPartneri,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"Naziv", Variant(naziv)},
                  {"Filter", Variant(filter)},
                  {"Djelatnost", djelatnost ? Variant(djelatnost) : Variant::Null()},
                  {"Ulica", Variant(ulica)},
                  {"Ptt", Variant(ptt)},
                  {"Mjesto", Variant(mjesto)},
                  {"Telefon", Variant("01/" + std::to_string(sifra))},
                  {"Memo", Variant(naziv == "Alfa d.o.o." ? std::string("Plaća na vrijeme") : std::string())}});
    }
    // The report as PDF, read back by pdftotext; the body from the column captions on
    // (the firm line above names a partner too).
    template <class Izvjestaj>
    std::string TekstIzvjestaja(Izvjestaj& r)
    {
        // The file names are the same on every call, so a second report in a test overwrites the
        // first.
        const std::string pdf = izlaz_.File("popis.pdf");
        std::string greska;
        EXPECT_TRUE(r.qrReport.ExportToPdf(pdf, &greska)) << greska;
        const std::string txt = izlaz_.File("popis.txt");
        // The -layout switch keeps the parts of a printed row on one line, which is what lets the
        // tests search for "2 Bzzz" or a whole address.
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
        std::ifstream ulaz(txt);
        std::stringstream s;
        s << ulaz.rdbuf();
        const std::string tekst = s.str();
        // The partner list is cut at its "Partner" caption and the contact person list at
        // "Suradnik". If neither is found, the whole text is returned, so a failing test still has
        // something to show.
        std::size_t tijelo = tekst.find("\nPartner ");
        if (tijelo == std::string::npos) tijelo = tekst.find("\nSuradnik");
        return tijelo == std::string::npos ? tekst : tekst.substr(tijelo);
    }
    // The report lives only for this call. Tests that also want to look at the pages build a
    // second one from the same query.
    std::string Tekst(const UpitPopisaPartnera& upit)
    {
        Tfm1500101PartneriRep r(upit);
        return TekstIzvjestaja(r);
    }
    static bool Ima(const std::string& tekst, const std::string& dio) { return tekst.find(dio) != std::string::npos; }
    ScratchDir izlaz_;
};

TEST_F(PopisPartnera, ByNameFromAToBTakesBzzzAndNothingFromC)
{
    UpitPopisaPartnera upit;
    upit.svi = false;
    upit.od = "A";
    // The upper limit covers the whole letter: "Bzzz" sorts after a plain "B" and must still be
    // printed.
    upit.doo = "B";
    const std::string t = Tekst(upit);
    // The header lines are looked up on the prepared page, because the text in t begins only at
    // the column captions.
    Tfm1500101PartneriRep r(upit);
    ASSERT_TRUE(r.qrReport.Prepare());
    EXPECT_NE(r.qrReport.QRPrinter()->FindText(0, "Popis poslovnih partnera - firmi"), nullptr);
    EXPECT_NE(r.qrReport.QRPrinter()->FindText(0, "Kriterij ispisa prema abecedi: od A do B"), nullptr);
    EXPECT_TRUE(Ima(t, "Alfa d.o.o.")) << t;
    EXPECT_TRUE(Ima(t, "alka")) << t;
    EXPECT_TRUE(Ima(t, "Bzzz")) << t;
    EXPECT_FALSE(Ima(t, "Cezar")) << t;
    EXPECT_FALSE(Ima(t, "Čvor")) << t;
    // Alfa, alka and Bzzz. Contact persons are not counted.
    EXPECT_TRUE(Ima(t, "Ukupno ispisano partnera: 3")) << t;
    EXPECT_TRUE(Ima(t, "Ilica 1, 10000 Zagreb")) << t;
    // the contact persons under their partner, by surname
    const std::size_t alfa = t.find("Alfa d.o.o."), babic = t.find("Babić Ivo"), horvat = t.find("Horvat Ana"),
                      alka = t.find("alka");
    // Find gives positions in the text, so smaller means printed earlier: Alfa, then her persons
    // Babić and Horvat, and only then the next partner.
    EXPECT_LT(alfa, babic);
    EXPECT_LT(babic, horvat);
    EXPECT_LT(horvat, alka);
    EXPECT_TRUE(Ima(t, "Kovač Eva")) << t;
}

TEST_F(PopisPartnera, LetterGroupsByNameAndNoneByCode)
{
    Tfm1500101PartneriRep poNazivu{UpitPopisaPartnera{}};
    ASSERT_TRUE(poNazivu.qrReport.Prepare());
    std::vector<std::string> slova;
    // The group letters are picked out by length, which is counted in bytes: "Č" takes two in
    // UTF-8, so the limit is 2 and not 1. The lone "-" is short too and has to be left out.
    for (const std::string& t : poNazivu.qrReport.QRPrinter()->Texts(0))
        if (t.size() <= 2 && !t.empty() && t != "-") slova.push_back(t);
    // There is a single A for both "Alfa d.o.o." and "alka", so grouping ignores capitals, while Č
    // is a group apart from C.
    EXPECT_EQ(slova, (std::vector<std::string>{"A", "B", "C", "Č"}));
    EXPECT_EQ(poNazivu.Ispisano(), 5);

    UpitPopisaPartnera upit;
    // With poSifri set, the limits are codes, still given as text: "2" to "4" takes Bzzz, Cezar
    // and alka.
    upit.poSifri = true;
    upit.svi = false;
    upit.od = "2";
    upit.doo = "4";
    // The code is printed before the name, which is where "2 Bzzz" comes from.
    upit.sifra = true;
    const std::string t = Tekst(upit);
    EXPECT_TRUE(Ima(t, "2 Bzzz")) << t;
    EXPECT_TRUE(Ima(t, "4 alka")) << t;
    EXPECT_FALSE(Ima(t, "Alfa")) << t;
    // By name alka would come first, so this order can only be the one by code.
    EXPECT_LT(t.find("Bzzz"), t.find("Cezar"));
    EXPECT_LT(t.find("Cezar"), t.find("alka"));
}

TEST_F(PopisPartnera, ActivityKeywordAndContainedTextChooseThePartners)
{
    // One query with the partners it must print and the criterion line it must show in the header.
    struct Slucaj {
        const char* ime;
        UpitPopisaPartnera upit;
        std::vector<std::string> ispisani;
        const char* redKriterija;
    };
    // Starts from a default query and lets the case change only what it is about, so the other
    // criteria stay at their defaults.
    const auto upit = [](auto postavi) {
        UpitPopisaPartnera u;
        postavi(u);
        return u;
    };
    const Slucaj slucajevi[] = {
        {"activity 3",
         upit([](UpitPopisaPartnera& u) {
             u.djelatnost = 3;
             u.nazivDjelatnosti = "Graditeljstvo";
         }),
         {"Alfa d.o.o.", "alka", "Cezar"},
         "Djelatnost: Graditeljstvo"},
        {"any keyword",
         upit([](UpitPopisaPartnera& u) { u.filter = "drvo"; }),
         {"Alfa d.o.o.", "Bzzz", "Čvor"},
         "Filter: drvo"},
        {"all keywords",
         upit([](UpitPopisaPartnera& u) {
             u.filter = "drvo;metal";
             // Now every keyword has to match. Čvor has both, while Alfa and Bzzz have only drvo
             // and alka only metal. Without this flag a single match would do.
             u.sviUvjeti = true;
         }),
         {"Čvor"},
         "Filter: drvo;metal"},
        {"contains", upit([](UpitPopisaPartnera& u) { u.sadrzi = "lk"; }), {"alka"}, "Sadrži tekst: lk"},
        {"contains with capitals in the name",
         upit([](UpitPopisaPartnera& u) { u.sadrzi = "čvo"; }),
         {"Čvor"},
         "Sadrži tekst: čvo"},
    };
    // Each case goes through all five names, so it also checks that the partners left out are
    // really missing.
    const std::vector<std::string> svi = {"Alfa d.o.o.", "Bzzz", "Cezar", "alka", "Čvor"};
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const std::string t = Tekst(s.upit);
        Tfm1500101PartneriRep r(s.upit);
        ASSERT_TRUE(r.qrReport.Prepare());
        EXPECT_NE(r.qrReport.QRPrinter()->FindText(0, s.redKriterija), nullptr);
        for (const std::string& p : svi) {
            const bool ocekivan = std::find(s.ispisani.begin(), s.ispisani.end(), p) != s.ispisani.end();
            // The name must be followed by a line end or a blank, so it counts only when it ends
            // there and not as the beginning of a longer word.
            EXPECT_EQ(Ima(t, p + "\n") || Ima(t, p + " "), ocekivan) << p << "\n" << t;
        }
        EXPECT_TRUE(Ima(t, "Ukupno ispisano partnera: " + std::to_string(s.ispisani.size()))) << t;
        // Cezar is the only partner under C, so a C alone on a line may appear exactly when he is
        // printed.
        EXPECT_EQ(Ima(t, "\nC\n"), s.ispisani.end() != std::find(s.ispisani.begin(), s.ispisani.end(), "Cezar"))
            << "a letter only above a partner that prints\n"
            << t;
    }
    Tfm1500101PartneriRep bez{UpitPopisaPartnera{}};
    ASSERT_TRUE(bez.qrReport.Prepare());
    EXPECT_EQ(bez.qrReport.QRPrinter()->FindText(0, "Filter: "), nullptr) << "criteria lines only when asked";
    EXPECT_NE(bez.qrReport.QRPrinter()->FindText(0, "Kriterij ispisa: Svi partneri"), nullptr);
}

TEST_F(PopisPartnera, NotesInAColumnOnA4AndInABandOfTheirOwnOnA5)
{
    Tfm1500101PartneriRep a4{UpitPopisaPartnera{}};
    ASSERT_TRUE(a4.qrReport.Prepare());
    auto stranice = a4.qrReport.QRPrinter();
    EXPECT_NEAR(stranice->PaperWidth, 210, 0.5);
    EXPECT_NE(stranice->FindText(0, "Zabilješka"), nullptr);
    const auto* nazivA4 = stranice->FindText(0, "Alfa d.o.o.");
    ASSERT_NE(nazivA4, nullptr);
    const auto bandovi = stranice->BandNames(0);
    // On A4 the note has its column in the partner's own row, so the separate band must not appear
    // at all.
    EXPECT_EQ(std::count(bandovi.begin(), bandovi.end(), "rbZabiljeska"), 0);

    UpitPopisaPartnera upit;
    upit.a5 = true;
    Tfm1500101PartneriRep a5(upit);
    ASSERT_TRUE(a5.qrReport.Prepare());
    // The variable now points to the pages of the A5 report, and the checks that follow are about
    // those.
    stranice = a5.qrReport.QRPrinter();
    EXPECT_NEAR(stranice->PaperWidth, 148, 0.5);
    EXPECT_EQ(stranice->FindText(0, "Zabilješka"), nullptr) << "no note column";
    const auto a5Bandovi = stranice->BandNames(0);
    // Of the five partners only Alfa has a note, so one band is expected and no empty ones.
    EXPECT_EQ(std::count(a5Bandovi.begin(), a5Bandovi.end(), "rbZabiljeska"), 1) << "only the partner with a note";
    const std::string t = TekstIzvjestaja(a5);
    EXPECT_TRUE(Ima(t, "Plaća na vrijeme")) << t;

    // The query is still the A5 one, now with notes and contact persons both turned off.
    upit.zabiljeske = false;
    upit.zaposleni = false;
    const std::string bez = Tekst(upit);
    EXPECT_FALSE(Ima(bez, "Plaća na vrijeme")) << bez;
    EXPECT_FALSE(Ima(bez, "Horvat")) << "no contact persons asked";
}

// The parts of one address and the line they should make.
struct Adresa {
    const char *ulica, *ptt, *mjesto, *telefon, *firma, *red;
};

TEST(AdresaSuradnika, EachPartOnlyWhenItIsThereAndTheFirmInBrackets)
{
    // A part holding only a blank counts as missing. The comma belongs to the street and stays
    // even with nothing after it ("Ilica 1,"), while the phone brings its own comma in front.
    const Adresa slucajevi[] = {
        {"Ilica 1", "10000", "Zagreb", "01/111", "Alfa 01/222", "Ilica 1, 10000 Zagreb, 01/111 (Alfa 01/222)"},
        {"", "", "", "", "Alfa d.o.o.", "(Alfa d.o.o.)"},
        {" ", "", " ", "", "", ""},
        {"Ilica 1", "", "", "", "", "Ilica 1,"},
        {"", "21000", "Split", "021/3", "", "21000 Split, 021/3"},
    };
    for (const Adresa& a : slucajevi)
        EXPECT_EQ(AdresaSuradnika(a.ulica, a.ptt, a.mjesto, a.telefon, a.firma), a.red) << a.red;
    // The title comes first and the function follows after a comma. In the next line both are
    // empty and leave no stray blank or comma.
    EXPECT_EQ(RedSuradnika("dr.", "Horvat", "Ana", "direktor"), "dr. Horvat Ana, direktor");
    EXPECT_EQ(RedSuradnika("", "Horvat", "Ana", ""), "Horvat Ana");
    // The group letter is a capital even when the name begins with a small one, also for letters
    // outside ASCII.
    EXPECT_EQ(SlovoGrupe("čvor"), "Č");
    EXPECT_EQ(SlovoGrupe("alfa"), "A");
}

TEST_F(PopisPartnera, TheContactPersonListWithItsFirmsAndTheCount)
{
    TData d;
    OtvoriTablicu(d.taSuradnici, PutSkupne);
    ASSERT_TRUE(d.taSuradnici->Locate("Sifra", {Variant(1)}));
    // Only Horvat gets a title, a function, a phone and a note, so whatever is found below can be
    // told apart from the other two persons.
    d.taSuradnici->Edit();
    d.taSuradnici->FieldByName("Titula")->SetAsString("dr.");
    d.taSuradnici->FieldByName("Funkcija")->SetAsString("direktorica");
    d.taSuradnici->FieldByName("Ptelefon")->SetAsString("01/555");
    d.taSuradnici->FieldByName("Memo")->SetAsString("Zove petkom");
    d.taSuradnici->Post();

    UpitPopisaSuradnika upit;
    upit.svi = false;
    upit.od = "B";
    // B to H takes Babić and Horvat, and Kovač falls outside.
    upit.doo = "H";
    Tfm1500201SuradniciRep r(upit);
    const std::string t = TekstIzvjestaja(r);
    // The export has already prepared the pages, so they can be searched without calling Prepare.
    EXPECT_NE(r.qrReport.QRPrinter()->FindText(0, "Kriterij ispisa prema abecedi: od B do H"), nullptr);
    EXPECT_TRUE(Ima(t, "dr. Horvat Ana, direktorica")) << t;
    // No address was entered for her, so only the brackets remain. The phone in them is the
    // Ptelefon set above, not the partner's own 01/1.
    EXPECT_TRUE(Ima(t, "(Alfa d.o.o. 01/555)")) << "the firm part alone, in brackets\n" << t;
    EXPECT_TRUE(Ima(t, "Zove petkom")) << t;
    EXPECT_TRUE(Ima(t, "Babić Ivo")) << t;
    EXPECT_FALSE(Ima(t, "Kovač")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno ispisano suradnika: 2")) << t;

    UpitPopisaSuradnika a5;
    a5.a5 = true;
    Tfm1500201SuradniciRep r5(a5);
    ASSERT_TRUE(r5.qrReport.Prepare());
    const auto bandovi = r5.qrReport.QRPrinter()->BandNames(0);
    // Horvat is the only one with a note, although all three persons are printed.
    EXPECT_EQ(std::count(bandovi.begin(), bandovi.end(), "rbZabiljeska"), 1) << "the note band only under a note";
    EXPECT_EQ(r5.Ispisano(), 3);
}

}  // namespace

}  // namespace kontaro
