// The work types: the delivered codes below 501 are user 0's alone (typing a
// code, numbering below 501, deleting them), the checks of a save in order.
#include "kontaro/payroll/_3100500VrsteRada.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Presses the buttons and types into the fields of the work-type window, then checks which code a
// new row is offered, which rows may go and what stops a save. SetUp records the lookup values and
// work types 1 to 40, and the codes and counts expected later rest on them. A test calls Otvori
// first, because it sets the user and fills f, which the other helpers use. NovaVrsta then types a
// row that can be saved, after which a test may spoil one field at a time and let Odbijeno press
// save.
class VrsteRada : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        // Kinds of work 1 to 6 exist, so the 7 typed in the save checks is the first code that is
        // refused.
        for (int i = 1; i <= 6; ++i) Vrijednost("tip_rada", i, "Tip " + std::to_string(i));
        Vrijednost("skupina_rada", 1, "Plaća");
        // Calculation types 1 and 53 are the two recorded here, which is why 8 is refused later
        // although it is a plain number.
        Vrijednost("tip_obracuna", 1, "Režijski obračun 1");
        Vrijednost("tip_obracuna", 53, "Unos iznosa");
        for (int i = 1; i <= 40; ++i) VrstaRada(i, "Vrsta " + std::to_string(i));
    }
    void TearDown() override
    {
        TekuciKorisnik = 0;
        PlacaTest::TearDown();
    }
    void Otvori(int korisnik)
    {
        // The user is set before the window opens, so the window is built for that user from the
        // start.
        TekuciKorisnik = korisnik;
        Pozovi3100500VrsteRada("meni");
        f = Aktivni<Tfm3100500VrsteRada>();
        ASSERT_NE(f, nullptr);
    }
    void Odbijeno(const std::string& poruka, TWinControl* fokus)
    {
        // The one expected message is queued before the press and answered with its first button.
        // Nothing left pending proves that it came, dsInsert proves that the row was not posted,
        // and the focus shows which control the check points at.
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        EXPECT_EQ(f->Stanje(), dsInsert) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), fokus) << poruka;
    }
    // Leaves the code and the coefficient untyped, so the tests can look at what the window itself
    // puts there.
    void NovaVrsta(const std::string& naziv)
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
        Upisi(f, "Naziv", naziv);
        Upisi(f, "Tip_rada", "1");
        Upisi(f, "Skupina_rada", "1");
        Upisi(f, "Tip_obracuna", "53");
    }
    Tfm3100500VrsteRada* f = nullptr;
};

TEST_F(VrsteRada, AnOrdinaryUserGets501CannotTypeTheCodeNorDeleteADeliveredType)
{
    Otvori(1);
    EXPECT_EQ(f->Caption(), "Vrste rada kod obračuna plaća");
    EXPECT_EQ(f->HelpContext, 310000016);
    EXPECT_TRUE(f->Polje("Sifra")->ReadOnly);
    NovaVrsta("Terenski dodatak");
    // Codes 1 to 40 are taken and 41 is free, yet an ordinary user's numbering starts at 501.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "501");
    EXPECT_DOUBLE_EQ(f->Uredjivanje()->FieldByName("Koeficijent")->AsFloat(), 1.0);
    EXPECT_TRUE(f->Uredjivanje()->FieldByName("OsnovicaZaDohodak")->AsBoolean());
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 501);
    EXPECT_EQ(f->Pregled()->FieldByName("cfTip_obracuna")->AsString(), "Unos iznosa");
    EXPECT_EQ(f->Pregled()->FieldByName("cfOsnovicazaDohodak")->AsString(), "DA");

    // Work type 15 stays, without the question; the user's own goes.
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(15)}));
    {
        DialogScript script;
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // 41 rows are the 40 from SetUp and the new 501, so the press on type 15 removed nothing.
    EXPECT_EQ(f->Pregled()->RecordCount(), 41);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(501)}));
    {
        DialogScript script;
        // The second button confirms the deletion.
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 40);
}

TEST_F(VrsteRada, UserZeroIsProposed41AndMayDeleteADeliveredType)
{
    Otvori(0);
    EXPECT_FALSE(f->Polje("Sifra")->ReadOnly);
    NovaVrsta("Noćni rad");
    // The same 40 rows as for the ordinary user, but user 0 gets the next code after them.
    EXPECT_EQ(f->Polje("Sifra")->Text(), "41");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 41);
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(15)}));
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_FALSE(f->Pregled()->Locate("Sifra", {Variant(15)}));
}

TEST_F(VrsteRada, TheChecksOfASaveRunInOrder)
{
    Otvori(0);
    // Differs from the recorded "Vrsta 7" in letter case alone, so the check for an existing name
    // ignores case.
    NovaVrsta("VRSTA 7");
    Odbijeno("Naziv već postoji", f->Polje("Naziv"));
    // From here a refused field is put right before the next one is spoilt, so a single fault
    // remains at each press of save.
    Upisi(f, "Naziv", "Bolovanje");
    Upisi(f, "Tip_rada", "7");
    Odbijeno("Tip rada nije evidentiran", f->tipRada.sifra);
    Upisi(f, "Tip_rada", "2");
    Upisi(f, "Skupina_rada", "");
    Odbijeno("Skupina rada nije evidentirana", f->skupinaRada.sifra);
    Upisi(f, "Skupina_rada", "1");
    Upisi(f, "Tip_obracuna", "8");
    Odbijeno("Tip obračuna nije evidentiran", f->tipObracuna.sifra);
    Upisi(f, "Tip_obracuna", "1");
    Upisi(f, "Koeficijent", "0");
    Odbijeno("Koficijent mora biti veći od nule!", f->Polje("Koeficijent"));
    Upisi(f, "Koeficijent", "1,125");
    // The minus typed after the digit is moved to the front: "3-" becomes "-3", which the check
    // then refuses as negative.
    Upisi(f, "BrojRazdobljaUnazad", "3-");
    EXPECT_EQ(f->Polje("BrojRazdobljaUnazad")->Text(), "-3");
    Odbijeno("Broj razdoblja ne može biti negativan!", f->Polje("BrojRazdobljaUnazad"));
    Upisi(f, "BrojRazdobljaUnazad", "0");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse) << "0 periods back pass";
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Koeficijent")->AsFloat(), 1.125);
}

}  // namespace

}  // namespace kontaro
