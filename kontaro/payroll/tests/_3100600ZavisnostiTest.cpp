// The dependencies grid: the full navigator with its hints, rows typed and
// posted in the grid, the names beside the codes read-only and empty for a
// code that is no work type, the state in the status bar, deletion asked in
// the program's words.
#include "kontaro/payroll/_3100600Zavisnosti.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/base/Errors.h"

namespace kontaro {

namespace {

// Opens the dependencies window on an empty table, presses its navigator buttons from code and
// sets the fields of its dataset. The outcome is read in the window's own dataset and, after a
// post, through a separate TData that opens the table again. SetUp records work types 1 and 26, so
// a code can be tried with a name and without one. Otvori has to come first in a test, since it
// fills f.
class Zavisnosti : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        VrstaRada(1, "Redovni rad");
        VrstaRada(26, "5% na godine");
    }
    void Otvori()
    {
        Pozovi3100600Zavisnosti("meni");
        f = Aktivni<Tfm3100600Zavisnosti>();
        ASSERT_NE(f, nullptr);
    }
    Tfm3100600Zavisnosti* f = nullptr;
};

TEST_F(Zavisnosti, ARowIsTypedInTheGridAndPostedWithTheNamesShownBesideTheCodes)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Zavisnosti kod pojedinih obračuna");
    EXPECT_EQ(f->HelpContext, 310000026);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    EXPECT_EQ(f->DBNavigator1->VisibleButtons(), AllNavigatorButtons);
    EXPECT_EQ(f->DBNavigator1->ButtonHint(nbInsert), "Novi prazni red");
    EXPECT_EQ(f->DBNavigator1->ButtonHint(nbDelete), "Obriši cijeli red");
    EXPECT_EQ(f->DBNavigator1->ButtonHint(nbRefresh), "Obnovi, osvježi podatke sa diska");
    ASSERT_EQ(f->DBGrid1->Columns().Count(), 10);
    // The columns go in pairs, an even one for the code and the odd one after it for its name, so
    // 0 may be typed in and 1 may not.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f->DBGrid1->Columns()[i]->ReadOnly, i % 2 == 1) << f->DBGrid1->Columns()[i]->FieldName;
    EXPECT_EQ(f->DBGrid1->Columns()[7]->Title.Caption(), "5% na godine");

    f->DBNavigator1->BtnClick(nbInsert);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    f->Zavisnosti()->FieldByName("Godine")->SetAsInteger(26);
    f->Zavisnosti()->FieldByName("Minuli")->SetAsInteger(99);
    f->DBNavigator1->BtnClick(nbPost);
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    EXPECT_EQ(f->Zavisnosti()->FieldByName("cfGodine")->AsString(), "5% na godine");
    EXPECT_EQ(f->Zavisnosti()->FieldByName("cfMinuli")->AsString(), "") << "no work type 99";
    // A code that was not typed stays null and is not stored as 0.
    EXPECT_TRUE(f->Zavisnosti()->FieldByName("ProsjPrije")->IsNull());

    // A second cursor on the table sees the row, which shows that it was posted and is not just
    // held in the window.
    TData d;
    OtvoriTablicu(d.taZavisnosti, PutSkupne);
    EXPECT_EQ(d.taZavisnosti->RecordCount(), 1);

    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 1);
        // The first button declines. The refusal leaves BtnClick as EAbort, which this test has to
        // catch because it calls the button directly.
        EXPECT_THROW(f->DBNavigator1->BtnClick(nbDelete), EAbort) << "silent in the program's loop";
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Zavisnosti()->RecordCount(), 1) << "\"Odustani\" keeps the row";
    {
        DialogScript script;
        OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
        f->DBNavigator1->BtnClick(nbDelete);
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(f->Zavisnosti()->RecordCount(), 0);
}

TEST_F(Zavisnosti, ARowBeingTypedIsSavedWhenTheWindowCloses)
{
    Otvori();
    f->DBNavigator1->BtnClick(nbInsert);
    f->Zavisnosti()->FieldByName("ProsjPrije")->SetAsInteger(1);
    // The row is still being typed and nbPost was not pressed, so the post has to come from
    // closing.
    ASSERT_TRUE(vcltest::Click(f->bbIzlaz));
    // Lets queued events run first, so that a close finished through the queue is done before the
    // window is looked for.
    ProcessPendingEvents();
    EXPECT_EQ(Aktivni<Tfm3100600Zavisnosti>(), nullptr);
    TData d;
    OtvoriTablicu(d.taZavisnosti, PutSkupne);
    ASSERT_EQ(d.taZavisnosti->RecordCount(), 1);
    EXPECT_EQ(d.taZavisnosti->FieldByName("ProsjPrije")->AsInteger(), 1);
}

}  // namespace

}  // namespace kontaro
