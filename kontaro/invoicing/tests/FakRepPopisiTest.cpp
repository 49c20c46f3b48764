// The lists of price lists and of orders read back from their PDFs, with the
// criteria as the request window's tabs 6 and 7 hand them over: a range of
// price lists, orders by number and by date, a supplier filter, a partner
// missing from the register, and the preview a tab opens.
#include "kontaro/invoicing/_2500507FakRepCjenicipop.h"
#include "kontaro/invoicing/_2500508FakRepNarupop.h"
#include "kontaro/invoicing/tests/NarudzbeTest.h"

namespace kontaro {

namespace {

// The fixture for both lists. Criteria are not filled in by hand here: a test sets the controls of
// the request window and takes what the window makes of them, so window and report are checked as
// a pair.
class FakRepPopisi : public NarudzbeTest {
protected:
    void SetUp() override
    {
        NarudzbeTest::SetUp();
        // A second known supplier, so that a filter on partner 100 has a named partner to leave
        // out.
        Red("taPartneri", PutSkupne, {{"Sifra", Variant(200)}, {"Naziv", Variant("Beta j.d.o.o.")}});
    }
    // The printed lines that hold `tekst`, blanks squeezed, in their order.
    static std::vector<std::string> Redovi(const std::string& t, const std::string& tekst)
    {
        std::vector<std::string> r;
        std::istringstream ulaz(t);
        for (std::string red; std::getline(ulaz, red);) {
            // Redak is given one line at a time, so several lines with the same text are all
            // gathered. An empty result means the line does not hold it.
            const std::string s = Redak(red, tekst);
            if (!s.empty()) r.push_back(s);
        }
        return r;
    }
};

TEST_F(FakRepPopisi, PriceListsZeroToZeroPrintListZeroOnly)
{
    // Lists 1 and 2 stand beside list 0, which this test does not write itself.
    Red("taCjeniciPop", PutSkupnePar, {{"Sifra", Variant(1)}, {"Naziv", Variant("Veleprodaja Šibenik")}});
    Red("taCjeniciPop", PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Akcija")}});
    Tfm2500500FakRepUpit* u = Upit(6);
    EXPECT_TRUE(u->cbCjenicipopSvi->Checked());
    {
        Tfm2500507FakRepCjenicipop r(u->KriterijiCjenicipop());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa: svi cjenici")) << t;
        // Compares the whole vector, so a second line with the same name would fail as well.
        EXPECT_EQ(Redovi(t, "Osnovni"), (std::vector<std::string>{"0 Osnovni cjenik"}));
        EXPECT_EQ(Redak(t, "Šibenik"), "1 Veleprodaja Šibenik");
        EXPECT_EQ(Redak(t, "Akcija"), "2 Akcija");
    }
    // Zero is a real list number. A range from 0 to 0 must be taken as typed and not as an empty
    // one that stands for all lists.
    Upisi(u->edCjenicipopSifraOd, "0");
    Upisi(u->edCjenicipopSifraDo, "0");
    u->cbCjenicipopSvi->SetChecked(false);
    Tfm2500507FakRepCjenicipop r(u->KriterijiCjenicipop());
    EXPECT_EQ(r.qrReport.ReportTitle, u->edCjenicipopNaslov->Text());
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa: od 0 do 0")) << t;
    EXPECT_EQ(Redak(t, "Osnovni"), "0 Osnovni cjenik");
    EXPECT_FALSE(Ima(t, "Veleprodaja")) << t;
    EXPECT_FALSE(Ima(t, "Akcija"));

    DialogScript tiho;
    ASSERT_TRUE(vcltest::Click(u->bbIspis));
    EXPECT_EQ(tiho.Pending(), 0u) << "the tab prints: no word of a later version";
    // The tab must have opened just one preview; it is closed below so that it does not outlive
    // the test.
    ASSERT_EQ(Pregledi().size(), 1u);
    Pregledi()[0]->Close();
    Application->ProcessMessages();
}

TEST_F(FakRepPopisi, OrdersByNumberByDateAndForOneSupplier)
{
    // Days of April, indexed by the order's number: order 4 is on the 18th, 5 on the 3rd, 6 on the
    // 25th, 7 on the 9th and 8 on the 1st. The first four entries only fill the indexes that are
    // not used. Number order and date order differ on purpose of the checks below.
    const int dani[] = {0, 0, 0, 0, 18, 3, 25, 9, 1};
    for (int broj = 4; broj <= 8; ++broj)
        Narudzba(2003,
                 broj,
                 {{"Datum", Variant(EncodeDate(2003, 4, dani[broj]))},
                  {"Partner",
                   Variant(broj == 6   ? 200
                           : broj == 8 ? 555
                                       : 100)},
                  {"Veza", Variant("Ponuda " + std::to_string(broj))}});
    // Has the same number as an order of 2003, since numbers are told apart only together with
    // their year.
    Narudzba(2002, 6, {{"Datum", Variant(EncodeDate(2002, 4, 10))}});
    Tfm2500500FakRepUpit* u = Upit(7);
    EXPECT_TRUE(u->cbNarupopSvi->Checked());
    EXPECT_TRUE(u->narupopDobavljac.svi->Checked());
    Upisi(u->edNarupopBrojOd, "5");
    Upisi(u->edNarupopBrojDo, "7");
    u->cbNarupopSvi->SetChecked(false);
    {
        Tfm2500508FakRepNarupop r(u->KriterijiNarupop());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa: od 5 do 7")) << t;
        // The lines are in number order although the dates run 3, 25, 9, and both bounds are
        // included.
        EXPECT_EQ(Redovi(t, "Ponuda"),
                  (std::vector<std::string>{"5/2003 03.04.2003 100 Alfa d.o.o. Ponuda 5",
                                            "6/2003 25.04.2003 200 Beta j.d.o.o. Ponuda 6",
                                            "7/2003 09.04.2003 100 Alfa d.o.o. Ponuda 7"}))
            << t;
        EXPECT_TRUE(Ima(t, "Narudžba")) << "the column captions";
    }
    // Index 1 changes the criterion to the date. "All" is ticked again, so the bounds 5 and 7
    // still typed in must no longer count.
    u->rgNarupopKriterij->SetItemIndex(1);
    u->cbNarupopSvi->SetChecked(true);
    {
        Tfm2500508FakRepNarupop r(u->KriterijiNarupop());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa: sve narudžbe po datum")) << t;
        std::vector<std::string> brojevi;
        // Cuts each line at its first blank, which leaves the number with its year.
        for (const std::string& red : Redovi(t, "Ponuda")) brojevi.push_back(red.substr(0, red.find(' ')));
        // By day: 1, 3, 9, 18, 25.
        EXPECT_EQ(brojevi, (std::vector<std::string>{"8/2003", "5/2003", "7/2003", "4/2003", "6/2003"})) << t;
        // The partner's code still prints, so the order is not lost from the list when the
        // register has no such partner.
        EXPECT_EQ(Redak(t, "Ponuda 8"), "8/2003 01.04.2003 555 Ponuda 8") << "an unknown partner: no name";
    }
    u->narupopDobavljac.svi->SetChecked(false);
    // The filter is a code typed into the supplier's field; the name in the heading is looked up
    // from it. The date criterion chosen above still holds.
    Upisi(u->narupopDobavljac.sifra, "100");
    EXPECT_FALSE(u->narupopDobavljac.svi->Checked());
    Tfm2500508FakRepNarupop r(u->KriterijiNarupop());
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa: sve narudžbe po datum, Dobavljač: 100 Alfa d.o.o.")) << t;
    // Order 6 belongs to partner 200 and order 8 to 555, which leaves three of the five.
    EXPECT_EQ(Redovi(t, "Ponuda").size(), 3u) << "orders 5, 7 and 4\n" << t;
    EXPECT_FALSE(Ima(t, "Beta")) << "other partners' orders left out";
    EXPECT_FALSE(Ima(t, "Ponuda 8"));
}

}  // namespace

}  // namespace kontaro
