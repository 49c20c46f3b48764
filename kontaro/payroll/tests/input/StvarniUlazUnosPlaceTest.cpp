// Pay entry and the deletion of old payroll data as a payroll clerk works
// them: real Qt mouse and key events to the windows shown, message boxes
// answered in their own loops.
#include "kontaro/payroll/_3100100Razdoblja.h"
#include "kontaro/payroll/_3100700UnosZaObracun.h"
#include "kontaro/payroll/_3101200BrisanjePodataka.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include "platform/base/Text.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Drives pay entry and the deletion window with real input over the base fixture's data. TearDown
// closes the windows before the session ends and resets the picker setting there, so it is
// restored even when a failed assertion ends a test early.
class StvarniUlazUnosPlace : public UnosPlaceTest {
protected:
    void SetUp() override
    {
        UnosPlaceTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        NacinIzlazaIzSifrarnika = 0;
        UnosPlaceTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    static void Upisi(const char* polje, const char* tekst)
    {
        realinput::ClickNamed(polje);
        realinput::Key("Ctrl+A");
        realinput::Type(tekst);
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazUnosPlace, RowsAreTypedRefusedMendedAndGoOnWithTheSameEmployee)
{
    // The two employees get different hours, so the totals checked later show whose rows were
    // added up: Horvat's 100 count and Anić's 160 do not.
    Red("20240101", 1, 1, {{"SatiRada", Variant(160)}});
    Red("20240101", 2, 1, {{"SatiRada", Variant(100)}});
    Pozovi3100700UnosZaObracun("meni");
    auto* f = Aktivni<Tfm3100700UnosZaObracun>();
    ASSERT_NE(f, nullptr);
    const std::string naslov = "Unos podataka za obračun plaća";
    Aktivan(naslov);
    realinput::ClickNamed("edTrazi");
    // The search text joins period and surname with a semicolon, so one entry leads to one
    // employee's row in one month.
    realinput::Type("20240101;Anić");
    ASSERT_EQ(f->Pregled()->FieldByName("Radnik")->AsInteger(), 1);
    realinput::Key("Ctrl+A");
    realinput::Type("20240101;Hor");
    ASSERT_EQ(f->Pregled()->FieldByName("Radnik")->AsInteger(), 2);

    // The new row takes its employee from the row found, Horvat, which is why the focus starts at
    // the kind of work and not at the employee.
    realinput::Click("Unos");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("VrstaRada"));
    EXPECT_EQ(f->radnik.naziv->Text(), "Horvat Ivan");
    // Kind 53 is entered as an amount, so choosing it closes the hours field and opens the amount.
    realinput::Type("53");
    EXPECT_FALSE(f->Polje("SatiRada")->Enabled());
    EXPECT_TRUE(f->Polje("Iznos")->Enabled());
    // Enter saves and starts the next row; a zero amount is refused first.
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Obavijest"); }));
    vcl::views::ActivateWindowOf(*f);
    Aktivan(naslov);
    // The refusal puts the clerk back on the field to be mended, so the next keys can go straight
    // into the amount.
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Iznos"));
    realinput::Key("Ctrl+A");
    realinput::Type("-150,50");
    realinput::Key("Return");
    // The form was already inserting before Enter, so the state alone proves nothing. The count of
    // 3, two prepared rows and the new one, shows that the save took place.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert && Redova("taOpVrsteRada") == 3; }));
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Radnik")->AsInteger(), 2);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("VrstaRada"));
    // The totals cover the current employee only: his prepared row and the one just saved make 2.
    EXPECT_EQ(Trim(f->sumVrstaRada->Caption()), "2");
    EXPECT_EQ(Trim(f->sumIznos->Caption()), "-150,50");
    realinput::Type("1");
    Upisi("deSatiRada", "8");
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([] { return Redova("taOpVrsteRada") == 4; }));
    // 100 prepared hours and the 8 just typed make 108.
    EXPECT_EQ(Trim(f->sumSatiRada->Caption()), "108");
    realinput::Click("Odustani");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
}

TEST_F(StvarniUlazUnosPlace, AMonthIsDeletedWithItsRowsAfterTheQuestion)
{
    for (const char* sifra : {"19990201", "19990301", "19990302"}) {
        // The sixth character is the last digit of the month: "19990201" gives '2' and so
        // February. This works for months 1 to 9, and day 28 exists in each of them.
        Razdoblje(sifra, EncodeDate(1999, sifra[5] - '0', 1), EncodeDate(1999, sifra[5] - '0', 28));
        Red(sifra, 1, 1, {{"SatiRada", Variant(160)}});
        Doprinos(sifra, 0, 21, 170.0);
        Suma(sifra, 1, 1000.0);
    }
    Pozovi3101200BrisanjePodataka();
    auto* f = Aktivni<Tfm3101200BrisanjePodataka>();
    ASSERT_NE(f, nullptr);
    const std::string naslov = "Brisanje starih podataka obračuna";
    Aktivan(naslov);
    // The criterion by the keyboard: the group focused by a click on its chosen item, the
    // arrow down to "Mjeseca".
    realinput::Click("Poslovne godine");
    realinput::Key("Down");
    // The month field opens only when the criterion is "Mjeseca", so the arrow key must have taken
    // effect before anything is typed there.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edMjesec->Enabled(); }));
    Upisi("edGodina", "1999");
    Upisi("edMjesec", "3x");
    EXPECT_EQ(f->edMjesec->Text(), "3") << "whole numbers only";
    // Two boxes follow one click, first the question and then the notice, so both answers are
    // arranged beforehand.
    realinput::When("Upozorenje", [] { realinput::Click("Brisanje"); });
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::ClickNamed("bbBrisanje");
    // Both March periods go, 19990301 and 19990302, which leaves 4. The notice must also be closed
    // before the window is used again.
    ASSERT_TRUE(
        realinput::WaitUntil([] { return Redova("taRazdoblja") == 4 && !realinput::WindowShown("Obavijest"); }));
    // The month is padded to two digits, as it stands in the period codes.
    EXPECT_EQ(f->edMjesec->Text(), "03");
    EXPECT_EQ(Redova("taRazdoblja"), 4);
    // Of the three rows prepared in each table only February's is left, so the deletion reached
    // the dependent tables as well.
    EXPECT_EQ(Redova("taOpVrsteRada"), 1);
    EXPECT_EQ(Redova("taOpDoprinosi"), 1);
    EXPECT_EQ(Redova("taOpSuma"), 1);

    // One period, picked from the periods' register by its button.
    realinput::Click("Mjeseca");
    realinput::Key("Down");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edRazdoblje->Enabled(); }));
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    realinput::ClickNamed("btRazdoblje");
    Aktivan("Izbornik - Obračunska razdoblja obračuna plaća");
    // With March deleted, 19990201 is the only one of the test's periods that still begins with
    // 1999.
    realinput::Type("1999");
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edRazdoblje->Text() == "19990201"; })) << f->edRazdoblje->Text();
    vcl::views::ActivateWindowOf(*f);  // the offscreen platform gives no window the keyboard back
    Aktivan(naslov);
    // The name beside the code is filled as well, so the choice was looked up and not just copied
    // as text.
    EXPECT_NE(f->edRazdobljeNaziv->Text(), "");
}

}  // namespace

}  // namespace kontaro
