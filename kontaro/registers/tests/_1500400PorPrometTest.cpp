// The sales-tax groups: rates from 0 to 99, an analytic tax account
// required, the chart as picker of the account field, the list by name.
#include "kontaro/registers/_1500300Konta.h"
#include "kontaro/registers/_1500400PorPromet.h"
#include "kontaro/registers/_1500401porPrometRep.h"
#include "kontaro/registers/_1500402PorPrometRepUpit.h"
#include "kontaro/registers/tests/KontaTest.h"
#include "kontaro/common/testing/PdfTekst.h"

namespace kontaro {

namespace {

// Tests the sales-tax groups form, already open on one group when a test starts. The tests type
// rates and accounts into it and compare the state and messages after each save, follow the
// account field into the chart and back with a chosen account, and print the list from its request
// form. The seeded chart serves both the checks and the picker: two synthetic accounts to be
// refused or hidden, and a single analytic one to be accepted.
class PorPromet : public KontaTest {
protected:
    // The form is opened last, after the chart and the group are stored, so that it starts with
    // the group already on show.
    void SetUp() override
    {
        KontaTest::SetUp();
        KreirajTablice(skupne_, {"porPromet"});
        DodajKonto("2", "Kratkotrajne obveze", "S");
        DodajKonto("240", "Obveze za porez", "S");
        DodajKonto("2400", "Obveze za PDV", "A");
        TData d;
        DodajRed(d.taPorPromet,
                 PutSkupne,
                 {{"Sifra", Variant(1)},
                  {"Naziv", Variant("Opća stopa")},
                  {"Stopa", Variant(25.0)},
                  {"Konto", Variant("2400")}});
        Pozovi1500400PorPromet("meni");
        f = dynamic_cast<Tfm1500400PorPromet*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    Tfm1500400PorPromet* f = nullptr;
};

TEST_F(PorPromet, TheRateRunsFromZeroToNinetyNineAndTheAccountMustBeAnalytic)
{
    EXPECT_EQ(f->Caption(), "Tarifne skupine poreza na promet");
    // The stored 25.0 is displayed with a decimal comma, four places and a percent sign.
    EXPECT_EQ(f->Pregled()->FieldByName("Stopa")->DisplayText(), "25,0000%");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "2");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    Upisi(f, "Naziv", "Snižena stopa");
    // Each case spoils one field and keeps the other valid, so that a single check can answer:
    // 99,5 is above 99, -1 is below 0, 2401 is not in the chart and 240 is synthetic.
    struct Slucaj {
        const char* stopa;
        const char* konto;
        const char* poruka;  // "" saves
    } slucajevi[] = {
        {"", "2400", "Neispravan unos u polje stopa, niste upisali podatak"},
        {"99,5", "2400", "Neispravan unos u polje stopa"},
        {"-1", "2400", "Neispravan unos u polje stopa"},
        {"10", "", "Konto koji ste upisali ne postoji u kontnom planu!"},
        {"10", "2401", "Konto koji ste upisali ne postoji u kontnom planu!"},
        {"10", "240", "Ne možete knjižiti na sintetički konto!"},
    };
    DialogScript script;
    // All the cases share one insert, because a refused save leaves it open. Both fields are typed
    // again in each round, so nothing is carried over from the case before.
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.stopa) + " " + s.konto);
        Upisi(f, "Stopa", s.stopa);
        Upisi(f, "Konto", s.konto);
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), dsInsert);
    }
    // The last case left 240 in the field; the text beside it is the account's type letter
    // followed by its name.
    EXPECT_EQ(f->konto.naziv->Text(), "S Obveze za porez");
    for (const char* stopa : {"0", "99"}) {
        // In the first round the insert from the cases above is still open and is saved with rate
        // 0 as "Snižena stopa". That returns the form to browsing, so the second round starts a
        // new group, "Stopa 99".
        if (f->Stanje() == dsBrowse) {
            ASSERT_TRUE(vcltest::Click(f->bbUnos));
            Upisi(f, "Naziv", std::string("Stopa ") + stopa);
        }
        Upisi(f, "Stopa", stopa);
        Upisi(f, "Konto", "2400");
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsBrowse) << stopa;
        EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Stopa")->AsFloat(), std::stod(stopa));
    }
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(PorPromet, ALetterInTheAccountFieldOpensTheChartWithAnalyticAccountsOnly)
{
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Konto", "");
    // Typed keys go to the focused control, so the account field has to hold the focus after it
    // was cleared.
    vcltest::TypeText("7");
    EXPECT_EQ(f->konto.sifra->Text(), "7") << "a digit is typed";
    vcltest::TypeText("o");
    auto* konta = dynamic_cast<Tfm1500300Konta*>(Screen->ActiveForm());
    ASSERT_NE(konta, nullptr);
    EXPECT_EQ(konta->Caption(), "Izbornik - Kontni plan");
    // Of the three seeded accounts 2 and 240 are synthetic, which leaves 2400.
    EXPECT_EQ(konta->Pregled()->RecordCount(), 1) << "synthetic accounts hidden";
    EXPECT_EQ(f->konto.sifra->Text(), "7") << "the letter was not typed";
    // Return takes the only row offered, and its code replaces the 7 typed before.
    vcltest::PressKey(VK_RETURN, {}, konta->edTrazi);
    EXPECT_EQ(f->konto.sifra->Text(), "2400");
    EXPECT_EQ(f->konto.naziv->Text(), "A Obveze za PDV");
    // The changed account is dropped, so the test ends without an open edit.
    f->Uredjivanje()->Cancel();
}

TEST_F(PorPromet, TheListByNameFollowsTheNames)
{
    TData d;
    // The codes run against the names: by code Opća stopa (1) comes first, by name Nulta stopa
    // (2), so the check below fails if the order chosen is ignored.
    DodajRed(d.taPorPromet,
             PutSkupne,
             {{"Sifra", Variant(2)},
              {"Naziv", Variant("Nulta stopa")},
              {"Stopa", Variant(0.0)},
              {"Konto", Variant("2400")}});
    Tfm1500402PorPrometRepUpit upit(Application);
    EXPECT_EQ(upit.edNaslov->Text(), "Tarifne skupine poreza na promet");
    EXPECT_EQ(upit.rgLokacija->Items()[0], "Ekranu");
    // The order is chosen before the report is constructed from the request.
    upit.rgRedoslijed->SetItemIndex(1);
    Tfm1500401porPrometRep izvjestaj(upit);
    ScratchDir izlaz;
    const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
    EXPECT_LT(t.find("Nulta stopa"), t.find("Opća stopa")) << t;
    EXPECT_NE(t.find("25,0000%"), std::string::npos) << t;
    EXPECT_NE(t.find("Opis tarife"), std::string::npos) << t;
}

}  // namespace

}  // namespace kontaro
