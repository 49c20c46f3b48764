// The pay periods: what a new period proposes, the checks of a save in their
// order (the code's digits and month, the hours' fund and the payment shares
// included), the lock that keeps a period from deletion and the notes page.
#include "kontaro/payroll/_3100100Razdoblja.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

namespace {

// Checks the pay periods register: the values proposed for a new period, the order in which a save
// tests them, deletion and the notes page. Periods are stored with Razdoblje, the window is opened
// by Otvori, and bbUnos starts the proposal, which the tests read from the dataset being edited.
// Odbijeno then makes one refused save and leaves the entry open, so a test can go through several
// faults in a row. The constant is the message shared by the whole group of malformed codes.
const char* const kSifra = "Neispravan unos u polje šifra, uputa: GGGGMMII godina, mjesec, isplata, sa osam znamenaka!";

// Keeps the open window in f. Polje reads a field's value from the editing dataset, whereas
// f->Polje gives the control on the form, which is what the focus is compared with.
class Razdoblja : public PlacaTest {
protected:
    void TearDown() override
    {
        // Releases the clock that a test may have fixed, otherwise its date would carry over into
        // the tests that follow.
        SetFixedNow(std::nullopt);
        PlacaTest::TearDown();
    }
    void Otvori()
    {
        Pozovi3100100Razdoblja("meni");
        f = Aktivni<Tfm3100100Razdoblja>();
        ASSERT_NE(f, nullptr);
    }
    TField* Polje(const char* ime) const { return f->Uredjivanje()->FieldByName(ime); }
    // A save the check refuses with `poruka`, the focus on `polje`.
    void Odbijeno(const std::string& poruka, const char* polje)
    {
        // The answer must be queued before the click, because the message comes up during the
        // save.
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        EXPECT_EQ(f->Stanje(), dsInsert) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje(polje)) << poruka;
    }
    Tfm3100100Razdoblja* f = nullptr;
};

TEST_F(Razdoblja, TheFirstPeriodIsTheCurrentMonthWithTheUsualHours)
{
    // A fixed clock makes the proposal predictable: 14 March 2025 gives code 20250301, that is
    // year 2025, month 03, payment 01, and dates from the 1st to the 31st.
    SetFixedNow(EncodeDateTime(2025, 3, 14, 10, 30, 0, 0));
    Otvori();
    EXPECT_EQ(f->Caption(), "Obračunska razdoblja obračuna plaća");
    EXPECT_EQ(f->HelpContext, 310000007);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    EXPECT_EQ(Polje("Sifra")->AsString(), "20250301");
    EXPECT_EQ(Polje("Pocetak")->AsDateTime(), EncodeDate(2025, 3, 1));
    EXPECT_EQ(Polje("Kraj")->AsDateTime(), EncodeDate(2025, 3, 31));
    // The register is empty, so there is no earlier period to take hours from and both fields
    // start at 182.
    EXPECT_EQ(Polje("BrojSati")->AsInteger(), 182);
    EXPECT_EQ(Polje("Pmgfs")->AsInteger(), 182);
    EXPECT_FALSE(Polje("Zakljucano")->AsBoolean());
    EXPECT_FALSE(Polje("Krediti")->AsBoolean());
    // Either form of an empty name will do.
    EXPECT_TRUE(Polje("Naziv")->IsNull() || Polje("Naziv")->AsString().empty());
    EXPECT_TRUE(Polje("DatumIsplate")->IsNull());
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    EXPECT_FALSE(f->cbKrediti->Visible());
    EXPECT_FALSE(f->cbZakljucano->TabStop);
}

TEST_F(Razdoblja, ANewPeriodFollowsTheLastOneAndCopiesItsFigures)
{
    // Two periods in different years show that the later one is followed, and not the first.
    Razdoblje("20231201", EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31));
    Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    Otvori();
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "20240101") << "the browse starts on the last";
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(Polje("Sifra")->AsString(), "20240201");
    EXPECT_EQ(Polje("Pocetak")->AsDateTime(), EncodeDate(2024, 2, 1));
    // 2024 is a leap year, so February has to end on the 29th.
    EXPECT_EQ(Polje("Kraj")->AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(Polje("BrojSati")->AsInteger(), 168);
    EXPECT_EQ(Polje("Pmgfs")->AsInteger(), 174);
    // None of these figures is typed in this test; they must already stand in the new entry.
    for (auto [ime, vrijednost] : {std::pair{"ZajamcenaPlaca", 677.0},
                                   {"NajnizaPlaca", 700.0},
                                   {"OsobniOdbitak", 560.0},
                                   {"VrijednostBoda", 1.25},
                                   {"BonoviStopa", 10.0},
                                   {"GotovinaStopa", 20.0},
                                   {"SindikatStopa", 1.0},
                                   {"InvalidiStopa", 0.5}})
        EXPECT_DOUBLE_EQ(Polje(ime)->AsFloat(), vrijednost) << ime;
    // Nothing was typed, so the proposal has to pass the checks of a save by itself.
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "20240201");
    EXPECT_EQ(f->Pregled()->FieldByName("cfZakljucano")->AsString(), "NE");
}

TEST_F(Razdoblja, APeriodEndingMidMonthIsFollowedInThatMonthAndItsTakenCodeIsRefused)
{
    Razdoblje("20240301", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 15));
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The last period ended on 15 March, so the new one takes the rest of that month, the 16th to
    // the 31st.
    EXPECT_EQ(Polje("Pocetak")->AsDateTime(), EncodeDate(2024, 3, 16));
    EXPECT_EQ(Polje("Kraj")->AsDateTime(), EncodeDate(2024, 3, 31));
    // The proposed code always ends in payment 01 here, even for the second part of a month, and
    // so meets the code already stored. The user has to enter 02.
    EXPECT_EQ(Polje("Sifra")->AsString(), "20240301");
    Odbijeno("Šifra već postoji...", "Sifra");
    Upisi(f, "Sifra", "20240302");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
}

TEST_F(Razdoblja, TheCodeIsEightDigitsOfYearMonthAndPayment)
{
    Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // In turn: seven digits, a space among the digits, letters, month 13, month 00 and nothing at
    // all. The same entry is retyped each time, so only the code differs.
    for (const char* sifra : {"2024020", "2024 201", "ABCDEFGH", "20241301", "20240001", ""}) {
        Upisi(f, "Sifra", sifra);
        Odbijeno(kSifra, "Sifra");
    }
    // December, payment 02, is accepted while the proposed dates are still in February, so the
    // code's month is not compared with the dates.
    Upisi(f, "Sifra", "20241202");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "20241202");
}

TEST_F(Razdoblja, DatesPointValueHoursFundAndPaymentSharesAreCheckedInTurn)
{
    Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Each step mends the fault of the step before, which shows the order of the checks as well as
    // the checks themselves.
    Upisi(f, "Pocetak", "");
    Odbijeno("Neispravan unos, niste upisali podatak", "Pocetak");
    Upisi(f, "Pocetak", "01.02.2024");
    Upisi(f, "Kraj", "");
    Odbijeno("Neispravan unos, niste upisali podatak", "Kraj");
    // Equal dates are the edge case: the end must be later than the start, and the focus returns
    // to the start.
    Upisi(f, "Kraj", "01.02.2024");
    Odbijeno("Neispravan početak ili kraj!", "Pocetak");
    Upisi(f, "Kraj", "29.02.2024");
    Upisi(f, "VrijednostBoda", "0");
    Odbijeno("Broj bodova mora biti veći od nule!", "VrijednostBoda");
    Upisi(f, "VrijednostBoda", "1,3");
    Upisi(f, "Pmgfs", "0");
    Odbijeno("Prosječni mjesečni godišnji fond sati mora biti veći od nule!", "Pmgfs");
    Upisi(f, "Pmgfs", "174");
    Upisi(f, "BonoviStopa", "60");
    // 60 + 40,5 is 100,5 and is refused. With 40 the sum is exactly 100, which is still allowed.
    Upisi(f, "GotovinaStopa", "40,5");
    Odbijeno("Greška, stopa isplate u bonovima i gotovini je veća od 100!", "GotovinaStopa");
    Upisi(f, "GotovinaStopa", "40");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("BonoviStopa")->AsFloat(), 60.0);
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("GotovinaStopa")->AsFloat(), 40.0);
}

TEST_F(Razdoblja, ALockedPeriodIsRefusedAfterTheQuestionAnUnlockedOneGoesAlone)
{
    // The last argument locks this period; the one below is left unlocked.
    Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), true);
    Razdoblje("20240201", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
    TData d;
    // A payroll row that belongs to the unlocked period, there to be found again after that period
    // is deleted.
    DodajRed(d.taOpVrsteRada,
             PutSkupnePar,
             {{"Razdoblje", Variant("20240201")}, {"Radnik", Variant(1)}, {"VrstaRada", Variant(1)}});
    Otvori();
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant("20240101")}));
    EXPECT_EQ(f->Pregled()->FieldByName("cfZakljucano")->AsString(), "DA");
    {
        DialogScript script;
        // The answers are used in the order queued: the question first, where 2 lets the deletion
        // go on, and only then the message about the lock.
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
        OdgovoriPoruci(script, "Razdoblje je zaključano za izmjene!", 1, [](Tfm0003000Poruka& p) {
            EXPECT_EQ(p.Caption(), "Upozorenje");
        });
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);

    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant("20240201")}));
    {
        DialogScript script;
        // Only the question is queued, because an unlocked period is deleted without a further
        // message.
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Pregled()->RecordCount(), 1);
    // Opens the table anew to see what is stored after the deletion.
    TData provjera;
    OtvoriTablicu(provjera.taOpVrsteRada, PutSkupnePar);
    EXPECT_EQ(provjera.taOpVrsteRada->RecordCount(), 1) << "the period's payroll rows stay";
}

TEST_F(Razdoblja, TheNotesPageShowsTheBrowsedPeriodsRunNotesReadOnly)
{
    Razdoblje("20240101", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    Razdoblje("20240201", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29));
    {
        TData d;
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        // The note goes to the older period, while the browse starts on the later one, so the page
        // must follow a move to show it.
        ASSERT_TRUE(d.taRazdoblja->Locate("Sifra", {Variant("20240101")}));
        d.taRazdoblja->Edit();
        d.taRazdoblja->FieldByName("Zabiljeska")->SetAsString("Obračunato djelatnika: 3");
        d.taRazdoblja->Post();
    }
    Otvori();
    ASSERT_EQ(f->PageControl->PageCount(), 3);
    EXPECT_EQ(f->pgZabiljeske->Caption(), "Zabilješke obračuna");
    EXPECT_TRUE(f->deZabiljeska->ReadOnly);
    // The first eight characters of the caption are the period's code; the rest is not checked.
    EXPECT_EQ(f->lbRazdoblje->Caption().substr(0, 8), "20240201");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant("20240101")}));
    EXPECT_EQ(f->lbRazdoblje->Caption().substr(0, 8), "20240101");
    // The control may hold more than the note, so the text is searched and not compared whole.
    EXPECT_NE(f->deZabiljeska->Text().find("Obračunato djelatnika: 3"), std::string::npos) << f->deZabiljeska->Text();
}

}  // namespace

}  // namespace kontaro
