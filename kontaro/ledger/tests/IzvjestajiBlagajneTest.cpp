// The cash reports read back from their PDFs, and the request window's checks.
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/ledger/_2300300BlagRepUpit.h"
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include <regex>

namespace kontaro {

namespace {

// The tests share a small cash desk: number 3, with journal 0 as the starting balance and journal
// 1 with three items. Each test builds its criteria with Uvjeti, prints one report into pdf_ and
// compares squeezed lines of its text, so column widths and spacing do not matter.
class IzvjestajiBlagajne : public BlagajnaTest {
protected:
    void SetUp() override
    {
        BlagajnaTest::SetUp();
        // The system table is created in the common scratch directory, and PutSistem has to point
        // there so that it is found in the test's own data.
        KreirajTablice(skupne_, {"sistem.DB"});
        PutSistem = skupne_.Path();
        Red("taPartneri",
            PutSkupne,
            {{"Sifra", Variant(1)},
             {"Naziv", Variant("Demo d.o.o.")},
             {"Ulica", Variant("Ilica 1")},
             {"Ptt", Variant("10000")},
             {"Mjesto", Variant("Zagreb")}});
        // Must match the Sifra of the partner row above: the slips print the name of this partner,
        // "Demo d.o.o.".
        TekuciPartner = "1";
        // Journal 0 with a receipt of 1.000,00; journal 1 with receipts of 200,00 and payments of 150,00.
        StavkaBlagajne(3, 0, 1, 1, 0, "2200", 1000);
        // The values are cash desk, journal, item number, kind (1 receipt, 2 payment), slip
        // number, account and amount, then unit and date. Receipts and payments have slip numbers
        // of their own, so item 3 is payment slip 1 although receipt slip 1 exists as well.
        StavkaBlagajne(3, 1, 1, 1, 1, "2200", 120, 1);
        StavkaBlagajne(3, 1, 2, 1, 2, "2200", 80, 2);
        StavkaBlagajne(3, 1, 3, 2, 1, "4100", 150, 1, EncodeDate(2003, 3, 20));
    }
    static UvjetiBlagajne Uvjeti(int brdnev, const std::string& naslov = "Blagajnički dnevnik god. 2003")
    {
        // Criteria for cash desk 3 over the whole of 2003. The dates are given both as values and
        // as the texts to print, and the two must agree. Fields not set here keep their defaults;
        // a test that needs an item range or an account sets them itself.
        UvjetiBlagajne u;
        u.naslov = naslov;
        u.sifblag = 3;
        u.brdnev = brdnev;
        u.odDatuma = EncodeDate(2003, 1, 1);
        u.doDatuma = EncodeDate(2003, 12, 31);
        u.odTekst = "01.01.2003";
        u.doTekst = "31.12.2003";
        return u;
    }
    // The line of the text that begins with `pocetak` (blanks squeezed).
    static std::string Redak(const std::string& tekst, const std::string& pocetak)
    {
        // Blanks are squeezed and the leading one removed before the comparison, so `pocetak` has
        // to be written with single blanks. The first matching line wins, and no match gives an
        // empty string, which then fails the comparison in the test.
        std::istringstream s(tekst);
        for (std::string red; std::getline(s, red);) {
            red = std::regex_replace(red, std::regex("\\s+"), " ");
            red = std::regex_replace(red, std::regex("^ "), "");
            if (red.rfind(pocetak, 0) == 0) return red;
        }
        return "";
    }
    ScratchDir pdf_;
};

TEST_F(IzvjestajiBlagajne, TheJournalCarriesThePreviousBalanceIntoTheNewOne)
{
    Tfm2300301BlagRepDnevnik r(Uvjeti(1));
    const std::string t = PdfTekst(r.qrReport, pdf_);
    EXPECT_NE(t.find("Blagajnički dnevnik god. 2003 broj 1"), std::string::npos) << t;
    EXPECT_NE(t.find("Blagajna: 3 Glavna blagajna, konto: 1020"), std::string::npos);
    // The period printed is March, the journal's own, although the criteria cover the whole year.
    EXPECT_NE(t.find("Za razdoblje: 01.03.2003 do 31.03.2003"), std::string::npos);
    EXPECT_EQ(Redak(t, "Promet blagajničkog dnevnika"), "Promet blagajničkog dnevnika 200,00 150,00");
    // The previous balance is the 1.000,00 of journal 0. Receipts 120 + 80 = 200 bring the total
    // to 1.200,00, and the payment of 150 leaves 1.050,00 as the new balance. An empty side prints
    // as a dash.
    EXPECT_EQ(Redak(t, "Prethodni saldo"), "Prethodni saldo 1.000,00 -");
    EXPECT_EQ(Redak(t, "Ukupni primitak/izdatak"), "Ukupni primitak/izdatak 1.200,00 150,00");
    EXPECT_EQ(Redak(t, "Novi saldo"), "Novi saldo 1.050,00 -");
    EXPECT_NE(t.find("Kontrolirao:"), std::string::npos);
}

TEST_F(IzvjestajiBlagajne, PaymentsAheadStandUnderIzdatakAsAPositiveFigure)
{
    // Journal 2 starts from the 1.050,00 left by journal 1 and pays out 1.500,00. The balance of
    // -450 moves to the payment column and is printed there without a minus.
    StavkaBlagajne(3, 2, 1, 2, 2, "4100", 1500);
    Tfm2300301BlagRepDnevnik r(Uvjeti(2));
    const std::string t = PdfTekst(r.qrReport, pdf_);
    EXPECT_EQ(Redak(t, "Prethodni saldo"), "Prethodni saldo 1.050,00 -") << t;
    EXPECT_EQ(Redak(t, "Novi saldo"), "Novi saldo - 450,00");

    // Nothing comes before journal 0, so its previous balance has a dash on both sides instead of
    // a zero.
    Tfm2300301BlagRepDnevnik nulti(Uvjeti(0));
    const std::string t0 = PdfTekst(nulti.qrReport, pdf_);
    EXPECT_NE(t0.find("Početno stanje"), std::string::npos);
    EXPECT_EQ(Redak(t0, "Prethodni saldo"), "Prethodni saldo - -");
}

TEST_F(IzvjestajiBlagajne, ASlipPrintsTheAmountWithItsWordsAndTheWeekday)
{
    // 1234.5 is split into 1234 kuna and 50 lipa for the words. The slip number 3 is printed with
    // the year, and 2 April 2003 was a Wednesday, "srijeda".
    StavkaBlagajne(3, 2, 1, 1, 3, "2200", 1234.5, 0, EncodeDate(2003, 4, 2));
    UvjetiBlagajne u = Uvjeti(2, "Uplatnice i isplatnice");
    Tfm2300302BlagRepDokumenti r(u);
    const std::string t = PdfTekst(r.qrReport, pdf_);
    EXPECT_NE(t.find("=1.234,50 JednaTisućaDvijestotineTridesetČetiri KUNE i Pedeset LIPA"), std::string::npos) << t;
    EXPECT_NE(t.find("Uplatnica br. 3/2003"), std::string::npos);
    EXPECT_NE(t.find("02.04.2003, srijeda"), std::string::npos);
    EXPECT_NE(t.find("2200 Kupci"), std::string::npos);
    EXPECT_NE(t.find("Demo d.o.o."), std::string::npos);
    EXPECT_NE(t.find("Uplatilac:"), std::string::npos);
}

TEST_F(IzvjestajiBlagajne, SlipsOfAnItemRangeAreNumberedFromOne)
{
    UvjetiBlagajne u = Uvjeti(1, "Uplatnice i isplatnice");
    // Items 2 to 3 of journal 1 are receipt slip 2 and payment slip 1. The range counts items, not
    // slip numbers, so receipt slip 1, which is item 1, must be absent.
    u.sviDokumenti = false;
    u.od = 2;
    u.do_ = 3;
    Tfm2300302BlagRepDokumenti r(u);
    const std::string t = PdfTekst(r.qrReport, pdf_);
    EXPECT_NE(t.find("Uplatnica br. 2/2003"), std::string::npos) << t;
    EXPECT_NE(t.find("Isplatnica br. 1/2003"), std::string::npos);
    EXPECT_EQ(t.find("Uplatnica br. 1/2003"), std::string::npos);
    EXPECT_NE(t.find("1."), std::string::npos);
    EXPECT_NE(t.find("2."), std::string::npos);
}

TEST_F(IzvjestajiBlagajne, TheRecapitulationIsThePostingTheTransferWrites)
{
    Tfm2300303BlagRepTemrek r(Uvjeti(1, "Blagajničko poslovanje - temeljnica god. 2003"));
    const std::string t = PdfTekst(r.qrReport, pdf_);
    // Items are summed by account and unit: account 2200 has one line for unit 1 and another for
    // unit 2. Both begin alike, so the amount is part of the text searched for; "2200 Kupci" alone
    // would return the first line both times.
    EXPECT_EQ(Redak(t, "2200 Kupci - 120,00 1 Uprava"), "2200 Kupci - 120,00 1 Uprava") << t;
    EXPECT_EQ(Redak(t, "2200 Kupci - 80,00"), "2200 Kupci - 80,00 2 Prodavaonica");
    EXPECT_EQ(Redak(t, "4100"), "4100 Troškovi usluga 150,00 - 1 Uprava");
    // The cash account takes the opposite sides of the items: receipts of 200 as debit and
    // payments of 150 as credit. With it the posting balances, 150 + 200 = 350 on the debit side
    // and 200 + 150 = 350 on the credit side.
    EXPECT_EQ(Redak(t, "1020"), "1020 Blagajna 200,00 150,00");
    EXPECT_EQ(Redak(t, "Ukupno"), "Ukupno 350,00 350,00");
}

TEST_F(IzvjestajiBlagajne, TheItemisedListShowsEveryItemByAccount)
{
    Tfm2300304BlagRepTemspec r(Uvjeti(1, "Blagajničko poslovanje - specifikacija temeljnice god. 2003"));
    const std::string t = PdfTekst(r.qrReport, pdf_);
    // A line reads item number, kind, slip number and date, then debit, credit and unit.
    EXPECT_EQ(Redak(t, "1 UPL 1 od 12.03.2003"), "1 UPL 1 od 12.03.2003 - 120,00 1 Uprava") << t;
    EXPECT_EQ(Redak(t, "3 ISP 1"), "3 ISP 1 od 20.03.2003 150,00 - 1 Uprava");
    // The cash account's own line is not part of this list, so the two totals are the plain sums
    // of the items and differ, unlike in the recapitulation.
    EXPECT_EQ(Redak(t, "Ukupno temeljnica"), "Ukupno temeljnica 150,00 200,00");
}

TEST_F(IzvjestajiBlagajne, DocumentsByAccountTakeEveryAccountBeginningWithTheDigits)
{
    for (auto [konto, naziv] :
         {std::pair{"22", "Dugovanja"}, std::pair{"220", "Kupci u zemlji"}, std::pair{"23", "Ostalo"}})
        Red("taKonta",
            PutSkupne,
            {{"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}, {"Sintetika_analitika", Variant("A")}});
    // Accounts 22 and 220 begin with the digits asked for, as does 2200 from SetUp; 23 shares only
    // the first digit and must stay out.
    StavkaBlagajne(3, 2, 1, 1, 5, "22", 7);
    StavkaBlagajne(3, 2, 2, 1, 6, "220", 8);
    StavkaBlagajne(3, 2, 3, 1, 7, "23", 9);
    StavkaBlagajne(3, 2, 4, 1, 8, "220", 10, 0, EncodeDate(2004, 1, 2));  // outside the dates
    UvjetiBlagajne u = Uvjeti(1, "Specifikacija dokumenata po kontima god. 2003");
    u.svaKonta = false;
    u.konto = "22";
    Tfm2300305BlagRepKontospec r(u);
    const std::string t = PdfTekst(r.qrReport, pdf_);
    EXPECT_NE(t.find("Specifikacija za konto 22"), std::string::npos) << t;
    EXPECT_NE(t.find("22 Dugovanja"), std::string::npos);
    EXPECT_NE(t.find("220 Kupci u zemlji"), std::string::npos);
    EXPECT_NE(t.find("2200 Kupci"), std::string::npos);
    EXPECT_EQ(t.find("23 Ostalo"), std::string::npos);
    // The sum is 7 on account 22, 8 on 220 and 1000 + 120 + 80 on 2200: 1.215,00. Items of
    // journals 0, 1 and 2 are all in it although brdnev is 1, so this report goes by dates and not
    // by journal.
    EXPECT_EQ(Redak(t, "Ukupno izvještaj"), "Ukupno izvještaj - 1.215,00");
}

TEST_F(IzvjestajiBlagajne, TheWindowRefusesBadCriteriaAndPassesTheCopiesOn)
{
    Pozovi2300300BlagRepUpit(1);
    auto* f = dynamic_cast<Tfm2300300BlagRepUpit*>(FormaKlase("Tfm2300300BlagRepUpit"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl->ActivePageIndex(), 1);
    EXPECT_EQ(f->Dnevnici()->FieldByName("Brdnev")->AsInteger(), 1) << "the list stands on the last journal";
    f->cbSviDokumenti->SetChecked(false);
    f->edOd->SetText("x");
    // One script serves both refusals, and each answer is queued just before the click that needs
    // it.
    DialogScript script;
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    f->bbIspisClick(nullptr);
    // The test goes on with the same pointer, so this call has to turn the open window to its page
    // 4 and not leave f on the slips page, where the "x" still stands.
    Pozovi2300300BlagRepUpit(4);
    f->cbSvaKonta->SetChecked(false);
    f->edKontospecKonto->SetText("22");
    // A date with valid digits that is not in the calendar, so a check of the format alone would
    // let it through.
    f->edOdDatuma->SetText("31.02.2003");
    OdgovoriPoruci(script, "Neispravan datum!", 1);
    f->bbIspisClick(nullptr);
    f->edKopije->SetText("3");
    // The number of copies applies to whichever report is asked for, and the title follows the
    // report number given, not the page that is open.
    EXPECT_EQ(f->Uvjeti(0).kopije, 3);
    EXPECT_EQ(f->Uvjeti(0).naslov, "Blagajnički dnevnik god. 2003");
}

// A caption set right of its field's left edge is cut at its own left when it
// is wider than its label ("Datumi dokumenata od" lost its "D").
TEST_F(IzvjestajiBlagajne, EveryCaptionOfTheWindowFitsItsLabel)
{
    Pozovi2300300BlagRepUpit(0);
    auto* f = dynamic_cast<Tfm2300300BlagRepUpit*>(FormaKlase("Tfm2300300BlagRepUpit"));
    ASSERT_NE(f, nullptr);
    int natpisa = 0;
    // Only labels standing directly on a page are measured. Labels with no text are passed over,
    // as they have no caption to cut.
    for (TTabSheet* s : {f->tsDnevnik, f->tsDokumenti, f->tsTemrek, f->tsTemspec, f->tsKontospec})
        for (int i = 0; i < s->ControlCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(s->Controls(i)); l && !l->Caption().empty()) {
                ++natpisa;
                EXPECT_LE(LabelTextExtent(*l).cx, l->Width()) << '"' << l->Caption() << "\" on " << s->Caption();
                EXPECT_GE(l->Left(), 0) << l->Caption();
            }
    // Keeps the test from passing when the loop finds hardly any labels, for example after they
    // are moved into a panel.
    EXPECT_GE(natpisa, 8);
}

}  // namespace

}  // namespace kontaro
