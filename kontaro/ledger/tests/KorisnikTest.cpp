// The statements users lay out: sums of accounts by algorithm, sums of
// positions in the order they depend on each other, circles, the signature
// lines, and the stored layouts left as they were.
#include "kontaro/ledger/_2000107DnegkRepKorisnik.h"
#include "kontaro/ledger/tests/IzvjestajiGKTest.h"

#include "platform/db/Session.h"

#include <map>

namespace kontaro {

namespace {

// Checks the amounts and the printed text of reports whose rows users define themselves. SetUp
// books a small 2024 journal, Red stores one layout row in the shared data, and Uvjeti selects
// layout 1 for the whole year. The rows have to be stored before the report is constructed,
// because the amounts are read from it straight afterwards. Iznosi then gives them by position
// code, and PdfTekst with Redak shows how a row prints.
class KorisnikIzvjestaj : public IzvjestajiGKTest {
protected:
    void SetUp() override
    {
        IzvjestajiGKTest::SetUp();
        Glava(1, 2, 1, Dan(10, 2));
        Stavka({1, 1, "4000", 300, 0, Dan(10, 2)});
        Stavka({1, 2, "4010", 200, 50, Dan(10, 2)});
        Stavka({1, 3, "4011", 70, 0, Dan(10, 2)});
        Stavka({1, 4, "4100", 1000, 0, Dan(10, 2)});
        Stavka({1, 5, "7000", 0, 800, Dan(10, 2)});
        // If this 9 or the next one were counted, the debit of prefix 40 would no longer be 300 +
        // 200 + 70 = 570, and the sums in the tests would show it.
        Stavka({1, 6, "4000", 9, 0, Dan(10, 2, 2023)});  // outside the period
        Stavka({7, 1, "4000", 9, 0, Dan(10, 2)});        // without its head
    }
    static void Red(int redbr, const std::string& pozicija, int tip, const std::string& popis, int algoritam,
                    bool negativanNula = false, double iznos = 0, int layout = 1)
    {
        TData d;
        // The base class name is needed, since this class's own Red hides the inherited one.
        IzvjestajiGKTest::Red(d.taZavrac,
                              PutSkupne,
                              {{"TipZavrac", Variant(layout)},
                               {"Redbr", Variant(redbr)},
                               {"Pozicija", Variant(pozicija)},
                               {"TipPoz", Variant(tip)},
                               {"PopisKtaPoz", Variant(popis)},
                               {"Algoritam", Variant(algoritam)},
                               {"Opis", Variant("Opis " + pozicija)},
                               {"Iznos", Variant(iznos)},
                               {"Negativan_nula", Variant(negativanNula)}});
    }
    static UvjetiObrasca Uvjeti()
    {
        UvjetiObrasca u;
        u.naslov = "Račun dobiti god. 2024";
        u.datumi = Godina();
        u.tipZavrac = 1;
        return u;
    }
    static std::map<std::string, Currency> Iznosi(const Tfm2000107DnegkRepKorisnik& r)
    {
        std::map<std::string, Currency> m;
        // Keyed by position code: a repeated code would keep its last amount, and at() throws for
        // a code the report lacks.
        for (const RedObrasca& red : r.Obrazac().Redovi()) m[red.pozicija] = red.iznos;
        return m;
    }
};

TEST_F(KorisnikIzvjestaj, AccountSumsByAlgorithmWithSignedPrefixes)
{
    Red(1, "N", 1, "", 0, false, 999);
    // Prefix 40 takes 4000, 4010 and 4011, a debit of 570; prefix 401 takes the last two, 270. The
    // result is 300.
    Red(2, "A", 3, "40, -401", 2);         // debit of 40 less that of 401
    Red(3, "B", 3, "40,-41", 1);           // |ΣD − ΣP| = |520 - 1000| ...
    Red(4, "C", 3, " - 40 ", 2);           // blanks around the sign and code
    // The sign applies even to the first code of a list, so the debit of 570 comes out as -570.
    Red(5, "D", 3, "-40", 2, true);        // shown as 0
    // The same -570 as a plain negative sum, but the flag set by the last argument turns a
    // negative result into 0.
    Red(6, "E", 3, "7", 3);                // credit turnover
    Red(7, "F", 3, "99", 2, false, 12.5);  // a prefix without items keeps the stored amount
    Red(8, "G", 3, "-", 2);                // a sign alone is left out
    Tfm2000107DnegkRepKorisnik r(Uvjeti());
    const auto m = Iznosi(r);
    EXPECT_EQ(m.at("A"), Currency(300));
    EXPECT_EQ(m.at("B"), Currency(480)) << "the absolute value of 570 - 50 - 1000";
    EXPECT_EQ(m.at("C"), Currency(-570));
    EXPECT_EQ(m.at("D"), Currency(0));
    EXPECT_EQ(m.at("E"), Currency(800));
    EXPECT_EQ(m.at("F"), Currency::FromDouble(12.5));
    EXPECT_EQ(m.at("G"), Currency(0));
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "Opis A"), "A kta 40, -401 300,00 Opis A");
    // The heading has 999 stored, so the missing amount comes from its type and not from an empty
    // field.
    EXPECT_EQ(Redak(pdf, "Opis N"), "N Opis N") << "a heading prints no amount";
    EXPECT_EQ(Redak(pdf, "Opis C"), "C kta - 40 -570,00 Opis C");
    EXPECT_NE(pdf.find("Zakonski predstavnik poduzetnika"), std::string::npos);
    EXPECT_NE(pdf.find("Izvještaj sastavila-o"), std::string::npos);
    EXPECT_NE(pdf.find("M.P."), std::string::npos);
    EXPECT_NE(pdf.find("Datum: od 01.01.2024 do 31.12.2024"), std::string::npos);
}

TEST_F(KorisnikIzvjestaj, PositionSumsSeeTheComputedAmountsOfLaterPositions)
{
    // S1 stands first but needs S2, which needs A2, so summing in row order would take S2 while it
    // is still 0 and give 800.
    Red(1, "S1", 2, "A1, -S2", 0);
    Red(2, "A1", 3, "70", 3);
    Red(3, "S2", 2, "A2", 0);
    Red(4, "A2", 3, "4100", 2);
    // S1 is -200 and X9 adds nothing; the flag then makes the negative sum 0.
    Red(5, "S3", 2, "S1, X9", 0, true);  // an unknown code contributes nothing
    Tfm2000107DnegkRepKorisnik r(Uvjeti());
    const auto m = Iznosi(r);
    EXPECT_EQ(m.at("S2"), Currency(1000));
    EXPECT_EQ(m.at("S1"), Currency(-200)) << "800 less the computed 1000 of S2";
    EXPECT_EQ(m.at("S3"), Currency(0));
    EXPECT_TRUE(r.Obrazac().KruzniRedovi().empty());
    TData d;
    OtvoriTablicu(d.taZavrac, PutSkupne);
    // The rows were stored with amount 0, so any computed sum written back to the table would show
    // here.
    for (d.taZavrac->First(); !d.taZavrac->Eof(); d.taZavrac->Next())
        EXPECT_EQ(d.taZavrac->FieldByName("Iznos")->AsFloat(), 0) << "the stored layouts are not written";
}

TEST_F(KorisnikIzvjestaj, PositionsInACircleAreSaidOnceWithTheirCodes)
{
    Red(1, "P1", 2, "P2", 0);
    Red(2, "P2", 2, "P1, A", 0);
    Red(3, "A", 3, "7", 3);
    DialogScript script;
    // The answer is set up before the report is constructed. A is not named in the message: P2
    // uses it, but it does not refer back to either position.
    OdgovoriPoruci(script, "Pozicije se međusobno zbrajaju u krug: P1, P2.", 1);
    Tfm2000107DnegkRepKorisnik r(Uvjeti());
    EXPECT_EQ(r.Obrazac().KruzniRedovi(), (std::vector<std::string>{"P1", "P2"}));
}

TEST_F(KorisnikIzvjestaj, PositionsOfACircleKeepTheirStoredAmountsAndCodesIgnoreLetterCase)
{
    Red(1, "A", 2, "B", 0, false, 7);
    Red(2, "B", 2, "A", 0);
    // A heading prints no amount, yet its stored 100 counts when another position refers to it.
    Red(3, "N1", 1, "", 0, false, 100);
    Red(4, "S", 2, "n1, -a", 0);  // codes in the other letter case
    // T depends on the circle both through S and directly through B: 93 + 0 = 93.
    Red(5, "T", 2, "s, b", 0);
    DialogScript script;
    OdgovoriPoruci(script, "Pozicije se međusobno zbrajaju u krug: A, B.", 1);
    Tfm2000107DnegkRepKorisnik r(Uvjeti());
    EXPECT_EQ(r.Obrazac().KruzniRedovi(), (std::vector<std::string>{"A", "B"}));
    const auto m = Iznosi(r);
    EXPECT_EQ(m.at("A"), Currency(7)) << "stored, not summed through the circle";
    EXPECT_EQ(m.at("B"), Currency(0));
    EXPECT_EQ(m.at("S"), Currency(93)) << "100 of n1 less the stored 7 of a";
    EXPECT_EQ(m.at("T"), Currency(93));
    const std::string pdf = PdfTekst(r.qrReport, mapa_);
    EXPECT_EQ(Redak(pdf, "Opis A"), "A poz B 7,00 Opis A");
    EXPECT_EQ(Redak(pdf, "Opis S"), "S poz n1, -a 93,00 Opis S");
}

TEST_F(KorisnikIzvjestaj, OnlyTheChosenLayoutAndItsCopyGoesWithTheReport)
{
    Red(1, "A", 3, "7", 3);
    // Same row number as A but in layout 2, so only the layout number can keep it out of the
    // report.
    Red(1, "Z", 3, "40", 2, false, 0, 2);
    {
        Tfm2000107DnegkRepKorisnik r(Uvjeti());
        EXPECT_EQ(r.Obrazac().Redovi().size(), 1u);
    }
    // The inner scope has destroyed the report by now, so its temporary copy must be gone. rfind
    // with position 0 returns 0 only for a name that begins with the prefix.
    for (const std::string& t : Session().GetTableNames(PutTemp)) EXPECT_NE(t.rfind("TMPZavrac", 0), 0u) << t;
}

}  // namespace

}  // namespace kontaro
