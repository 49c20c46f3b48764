// The chart report: the whole chart over the default range with a line above
// each new class, synthetic accounts bold and larger by level, the switches
// and the range; and the request's checks.
#include "kontaro/registers/_1500300Konta.h"
#include "kontaro/registers/_1500301KontaRep.h"
#include "kontaro/registers/_1500302KontaRepUpit.h"
#include "kontaro/registers/tests/KontaTest.h"
#include "kontaro/common/testing/PdfTekst.h"

namespace kontaro {

namespace {

// Prints a small chart of three classes and checks the result in two ways: the prepared pages for
// lines, fonts and sizes, and the text of the exported PDF for what was printed and in which
// order. A report is constructed from the request form, so the tests set the range and switches on
// the request first. The last two tests stay with the forms and check the refusal of a bad range
// and the register's print button.
class KontaIspis : public KontaTest {
protected:
    // The chart has classes 1, 2 and 4 and accounts up to four digits, so it covers several levels
    // and leaves class 3 empty. The request is owned by Application, so the fixture does not
    // delete it.
    void SetUp() override
    {
        KontaTest::SetUp();
        DodajKonto("1", "Dugotrajna imovina", "S");
        DodajKonto("12", "Materijalna imovina", "S");
        DodajKonto("1200", "Zemljišta", "A");
        DodajKonto("2", "Kratkotrajna imovina", "S");
        DodajKonto("220", "Kupci", "S");
        DodajKonto("2200", "Kupci u zemlji", "A");
        DodajKonto("4", "Troškovi", "S");
        DodajKonto("4000", "Troškovi sirovina", "A", 2);
        upit = new Tfm1500302KontaRepUpit(Application);
    }
    // The detail bands' lines and the account texts of the first page.
    static int Crte(const report::TPreparedPages& p)
    {
        int crte = 0;
        for (const report::TPageItem& i : p.Page(0).Items())
            crte += i.Kind == report::TItemKind::Line && p.BandName(i.Band) == "qrbDetalj";
        return crte;
    }
    const report::TReportFont& Font(const report::TPreparedPages& p, const std::string& tekst)
    {
        const report::TPageItem* i = p.FindText(0, tekst);
        EXPECT_NE(i, nullptr) << tekst;
        // Stands in for a text that was not found. Being static it outlives the call, so the
        // returned reference stays valid and the test can go on after the recorded failure.
        static const report::TReportFont nema;
        return i ? p.Font(i->Font) : nema;
    }
    Tfm1500302KontaRepUpit* upit = nullptr;
    ScratchDir izlaz_;
};

TEST_F(KontaIspis, TheWholeChartPrintsEachClassUnderALine)
{
    EXPECT_EQ(upit->Caption(), "Kontni plan - izvještaji");
    EXPECT_EQ(upit->edKontoOd->Text(), "0");
    EXPECT_EQ(upit->edKontoDo->Text(), "99999999");
    Tfm1500301KontaRep izvjestaj(*upit);
    ASSERT_TRUE(izvjestaj.ispis.qrIspis.Prepare());
    const auto& p = *izvjestaj.ispis.qrIspis.QRPrinter();
    // Three classes give two lines, because the first one printed gets none.
    EXPECT_EQ(Crte(p), 2) << "above classes 2 and 4; class 1 opens the list";
    // In the report the indent follows a leading dot: three spaces for 12 and seventeen for 1200.
    const std::string prefiks12 = "." + std::string(3, ' ') + "12 - Materijalna imovina";
    const auto& razred = Font(p, "1 - Dugotrajna imovina");
    const auto& skupina = Font(p, prefiks12);
    const auto& analitika = Font(p, "." + std::string(17, ' ') + "1200 - Zemljišta");
    EXPECT_TRUE(razred.Bold);
    EXPECT_TRUE(skupina.Bold);
    EXPECT_FALSE(analitika.Bold);
    EXPECT_DOUBLE_EQ(razred.Size, analitika.Size + 3);
    EXPECT_DOUBLE_EQ(skupina.Size, analitika.Size + 2);
    EXPECT_NE(p.FindText(0, "Trošak"), nullptr);

    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz_);
    EXPECT_NE(t.find("Kontni-računski plan"), std::string::npos) << t;
    EXPECT_NE(t.find("Konto: od 0 do 99999999"), std::string::npos) << t;
    EXPECT_NE(t.find("2200 - Kupci u zemlji"), std::string::npos) << t;
    // Codes are ordered as text, so 1200 comes before 2 although it is the larger number.
    EXPECT_LT(t.find("1200 - Zemljišta"), t.find("2 - Kratkotrajna imovina"));
    EXPECT_NE(t.find("Sintetika analitika"), std::string::npos) << t;
}

TEST_F(KontaIspis, TheSwitchesAndTheRangeChooseTheAccounts)
{
    upit->cbIspisSintetike->SetChecked(false);
    // The limits compare as text as well: "2200" lies between "2" and "3", while 1200 falls before
    // the range and 4000 after it.
    upit->edKontoOd->SetText("2");
    upit->edKontoDo->SetText("3");
    Tfm1500301KontaRep izvjestaj(*upit);
    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz_);
    // Checked first, since the three searches below would also find nothing in an empty print.
    EXPECT_NE(t.find("2200 - Kupci u zemlji"), std::string::npos) << t;
    EXPECT_EQ(t.find("220 - Kupci "), std::string::npos) << "no synthetic account";
    EXPECT_EQ(t.find("Zemljišta"), std::string::npos) << "outside the range";
    EXPECT_EQ(t.find("Troškovi"), std::string::npos) << "outside the range";
}

TEST_F(KontaIspis, TheRangeMustBeWholeNumbers)
{
    // The request must be visible, because a control on a hidden form cannot take the focus
    // checked at the end.
    upit->Show();
    upit->edKontoDo->SetText("9x");
    DialogScript script;
    OdgovoriPoruci(script, "Neispravan broj!", 1);
    ASSERT_TRUE(vcltest::Click(upit->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(vcltest::FocusedControl(upit), upit->edKontoDo);
}

TEST_F(KontaIspis, TheRegistersPrintButtonOpensOneRequest)
{
    Pozovi1500300Konta("meni");
    auto* f = dynamic_cast<Tfm1500300Konta*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    TCustomForm* prvi = FormaKlase("Tfm1500302KontaRepUpit");
    ASSERT_NE(prvi, nullptr);
    // The register is brought back to the front so that its button is pressed a second time with
    // the request still open.
    f->SetFocus();
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    EXPECT_EQ(ProzoriKlase("Tfm1500302KontaRepUpit").size(), 1u);
}

}  // namespace

}  // namespace kontaro
