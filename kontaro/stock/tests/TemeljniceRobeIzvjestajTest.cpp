// The stock voucher reports read back from their PDF: the recapitulation's
// lines per account and unit (the pair, not its joined text), the
// itemised list grouped by account with each line's document, the documents
// by account with the date range's both ends and the account totals alone.
#include "kontaro/stock/_2401004RobRepTemeljnice.h"
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

namespace kontaro {

namespace {

// Fixture for the three voucher reports. Each test writes document heads with the inherited Glava
// and voucher lines with Linija, builds a report from a criteria struct, and checks the text read
// back from its PDF. The expected names and amounts therefore depend on the rows seeded here and
// on those written by the test itself.
class TemeljniceRobeIzvjestajTest : public IzvjestajiRobe {
protected:
    // Adds a short name for kind 2 and three accounts to the base data. Account 6601 and kind 9
    // are left out on purpose, because the tests use them to see what prints when a code has no
    // name.
    void SetUp() override
    {
        IzvjestajiRobe::SetUp();
        Vrijednost("dokum_rob", 2, "Primka", "Prim");
        TData d;
        Red(d.taKonta, PutSkupne, {{"Konto", Variant("6600")}, {"Naziv", Variant("Roba u skladištu")}});
        Red(d.taKonta, PutSkupne, {{"Konto", Variant("660")}, {"Naziv", Variant("Roba")}});
        Red(d.taKonta, PutSkupne, {{"Konto", Variant("2200")}, {"Naziv", Variant("Dobavljači")}});
    }
    // Appends one voucher line through a TData of its own. The pair tip and broj says which
    // voucher the line belongs to, and knjizenje ties it to the document head of that posting. No
    // head has to exist, which the itemised list test relies on.
    static void Linija(int tip, int broj, int knjizenje, int redbr, const char* konto, int jedinica, double dug,
                       double pot)
    {
        TData d;
        Red(d.taTemrob,
            PutGodine,
            {{"DokumTem", Variant(tip)},
             {"BrojTemeljnice", Variant(broj)},
             {"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(redbr)},
             {"Konto", Variant(konto)},
             {"Jedinica", Variant(jedinica)},
             {"Duguje", Variant(dug)},
             {"Potrazuje", Variant(pot)}});
    }
};

TEST_F(TemeljniceRobeIzvjestajTest, TheRecapitulationHasALinePerAccountAndUnit)
{
    // Posting 1 is a kind 2 document numbered 5, on unit 1, dated 2 March.
    Glava(1, 2, 5, 1, Dan(2));
    // Account 6600 on units 1 and 3; "660" of unit 12 and "6601" of unit 2 would join alike.
    Linija(55, 4, 1, 1, "6600", 1, 100, 0);
    // Same account and unit as the line before, so the two must merge into one printed line of 100
    // + 50 = 150.
    Linija(55, 4, 1, 2, "6600", 1, 50, 0);
    Linija(55, 4, 1, 3, "6600", 3, 25, 0);
    Linija(55, 4, 1, 4, "660", 12, 7, 0);
    // Joined as text, 660 with 12 and 6601 with 2 both give 66012. Grouping on that text would
    // merge them into 15,00 instead of the 7,00 and 8,00 expected below.
    Linija(55, 4, 1, 5, "6601", 2, 8, 0);
    // The credit of 190 balances the debits 100 + 50 + 25 + 7 + 8, so the total line shows the
    // same amount on both sides.
    Linija(55, 4, 1, 6, "2200", 0, 0, 190);
    Linija(55, 5, 1, 1, "6600", 1, 999, 0);  // another voucher
    KriterijiTemeljniceRobe k{"Robno knjigovodstvo - temeljnica ulaza robe god. 2024", 55, 4};
    Tfm2401004RobRepTemrek r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Robno knjigovodstvo - temeljnica ulaza robe god. 2024 broj 4"));
    for (const char* stupac : {"Konto", "Jedinica", "Duguje", "Potražuje", "Stranica: 1", "Ispisano: "})
        EXPECT_TRUE(Ima(t, stupac)) << stupac;
    EXPECT_TRUE(Ima(t, CitajSistem("cright_report")));
    // The account is printed again for each of its units: once for unit 1 and once for unit 3.
    EXPECT_EQ(Puta(t, "6600 Roba u skladištu"), 2) << t;
    EXPECT_TRUE(Ima(Redak(t, "1 Glavno skladište"), "150,00")) << t;
    EXPECT_TRUE(Ima(Redak(t, "3 Veleprodaja"), "25,00"));
    // This cannot match a 6600 line by accident, since there the 660 is followed by another 0 and
    // not by a blank.
    EXPECT_TRUE(Ima(Redak(t, "660 Roba"), "7,00"));
    EXPECT_TRUE(Ima(Redak(t, "6601 "), "8,00")) << "an account missing from the chart: its code and a blank";
    EXPECT_TRUE(Ima(Redak(t, " 12 "), "7,00")) << "a unit missing from the register: its code";
    const std::string dob = Redak(t, "2200 Dobavljači");
    EXPECT_TRUE(Ima(dob, "190,00")) << dob;
    EXPECT_TRUE(Ima(Redak(t, "Ukupno"), "190,00"));
    EXPECT_FALSE(Ima(t, "999"));
    // The total held by the report object must agree with the printed one; the 999 of voucher 5
    // would make it 1189.
    EXPECT_EQ(r.Ukupno().duguje, Currency(190));
}

TEST_F(TemeljniceRobeIzvjestajTest, TheItemisedListGroupsByAccountWithEachLinesDocument)
{
    Glava(1, 2, 5, 1, Dan(2));
    Glava(2, 9, 6, 1, Dan(3));  // a kind missing from the code list
    // The 6600 lines are written before the 2200 ones, so the order checked below must come from
    // the report's grouping and not from the order of entry.
    Linija(56, 2, 1, 1, "6600", 1, 0, 30);
    Linija(56, 2, 2, 1, "6600", 0, 0, 20);
    Linija(56, 2, 1, 2, "2200", 1, 50, 0);
    // Posting 3 was given no head. The line must still count, which is why the debit total is 51
    // and not 50.
    Linija(56, 2, 3, 1, "2200", 1, 1, 0);  // no head: empty document
    KriterijiTemeljniceRobe k{"Robno knjigovodstvo - specifikacija temeljnice izlaza robe god. 2024", 56, 2};
    Tfm2401005RobRepTemspec r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "izlaza robe god. 2024 broj 2"));
    EXPECT_TRUE(Ima(t, "Prim 2024/5 od 02.03.2024"));
    EXPECT_TRUE(Ima(t, "9 2024/6 od 03.03.2024")) << "the kind's code in place of its short name";
    EXPECT_TRUE(t.find("2200 Dobavljači") < t.find("6600 Roba u skladištu")) << "by account";
    // The first account total in the text is that of 2200: 50 + 1 = 51.
    EXPECT_TRUE(Ima(Redak(t, "Ukupno konto"), "51,00")) << Redak(t, "Ukupno konto");
    EXPECT_TRUE(Ima(Redak(t, "9 2024/6"), "20,00"));
    EXPECT_FALSE(Ima(Redak(t, "9 2024/6"), "Glavno")) << "unit 0 is empty";
    EXPECT_TRUE(Ima(t, "50,00"));
    // The voucher's debit is 50 + 1 and its credit 30 + 20, both on one total line.
    EXPECT_TRUE(Ima(Redak(t, "Ukupno temeljnica"), "51,00"));
    EXPECT_TRUE(Ima(Redak(t, "Ukupno temeljnica"), "50,00"));
}

TEST_F(TemeljniceRobeIzvjestajTest, TheDocumentsByAccountTakeBothEndsOfTheRangeAndTheTotalsAlone)
{
    Glava(1, 2, 1, 1, Dan(1));
    Glava(2, 2, 2, 3, Dan(31));
    // 2024 is a leap year, so 29 February is the day right before the range.
    Glava(3, 2, 3, 1, Dan(29, 2));  // a day before the range
    Glava(4, 2, 4, 1, Dan(1, 4));   // a day after
    Linija(55, 1, 1, 1, "6600", 1, 10, 0);
    Linija(55, 1, 2, 1, "6600", 3, 20, 0);
    Linija(56, 1, 3, 1, "6600", 1, 400, 0);
    Linija(56, 1, 4, 1, "6600", 1, 800, 0);
    Linija(55, 1, 1, 2, "2200", 0, 0, 10);
    // Account 660 has this line alone, and its posting 3 is dated before the range, so the account
    // is left with nothing to list.
    Linija(56, 1, 3, 2, "660", 0, 0, 400);  // all outside: heading and "-"
    KriterijiKontospecRobe k;
    k.naslov = "Robno knjigovodstvo - specifikacija dokumenata po kontima god. 2024";
    // The range is given twice, as dates and as text, and the two must describe the same days.
    // Both ends hold a document, which shows that the bounds are inclusive.
    k.odDatuma = Dan(1);
    k.doDatuma = Dan(31);
    k.odTekst = "01.03.2024";
    k.doTekst = "31.03.2024";
    // Declared outside the block because the full report's text is compared with the totals-only
    // one after the first report object is gone.
    std::string sve;
    {
        Tfm2401006RobRepKontospec r(k);
        sve = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(sve, "Specifikacija za sva konta"));
        EXPECT_TRUE(Ima(sve, "Datumi dokumenata od 01.03.2024 do 31.03.2024"));
        EXPECT_TRUE(Ima(sve, "Skladište"));
        EXPECT_TRUE(Ima(sve, "Prim 2024/1 od 01.03.2024"));
        EXPECT_TRUE(Ima(sve, "Prim 2024/2 od 31.03.2024"));
        EXPECT_TRUE(Ima(Redak(sve, "Prim 2024/2"), "3 Veleprodaja"));
        EXPECT_FALSE(Ima(sve, "400")) << "a day outside neither prints nor counts";
        EXPECT_FALSE(Ima(sve, "800"));
        EXPECT_TRUE(Ima(sve, "660 Roba")) << "its lines all outside, the account still heads";
        // 10 from 1 March and 20 from 31 March; the 400 and 800 are dated outside.
        EXPECT_EQ(r.Ukupno().duguje, Currency(30));
        EXPECT_EQ(r.Ukupno().potrazuje, Currency(10));
    }
    k.samoRekap = true;
    Tfm2401006RobRepKontospec r(k);
    const std::string t = Pdf(r.qrReport);
    EXPECT_FALSE(Ima(t, "Prim 2024/1")) << "no documents";
    EXPECT_TRUE(Ima(t, "6600 Roba u skladištu"));
    // Both variants must end in the same report total, so leaving out the documents may not change
    // what is summed.
    for (const std::string& u : {Redak(t, "Ukupno izvještaj"), Redak(sve, "Ukupno izvještaj")}) {
        EXPECT_TRUE(Ima(u, "30,00")) << u;
        EXPECT_TRUE(Ima(u, "10,00")) << u;
    }
    EXPECT_EQ(r.Ukupno().duguje, Currency(30)) << "as with the documents";
    // One total each for 2200, 660 and 6600, so 660 gets its total even with no line inside the
    // range.
    EXPECT_EQ(Puta(t, "Ukupno konto"), 3);
    EXPECT_TRUE(Ima(Redak(t, "Ukupno konto"), "10,00")) << "2200 first";

    // One account: only its own lines, not those of codes beginning with it.
    k.samoRekap = false;
    k.svaKonta = false;
    // 660 is a prefix of 6600, so a selection by leading characters would let the 6600 heading
    // through.
    k.konto = "660";
    Tfm2401006RobRepKontospec jedan(k);
    const std::string j = Pdf(jedan.qrReport);
    EXPECT_TRUE(Ima(j, "Specifikacija za konto 660"));
    EXPECT_FALSE(Ima(j, "6600")) << j;
}

}  // namespace

}  // namespace kontaro
