// The switch editors of both levels: a click or Enter on a value saves it at
// once; the program-level switches the running program keeps in globals
// take effect without a restart; the firm level never touches them.
#include "kontaro/registers/_0004000vri_prekid.h"
#include "kontaro/registers/_0004300Prekid.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {

// Sets up switches in the program's and the firm's tables, then changes them through the editor
// windows as a person would. Each switch row holds the code of its current value, and the text for
// that code comes from a second table of allowed values. The tests compare what the window shows,
// what reading the switch back returns, and the global that the running program uses.
class Prekidaci : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        // The number is the current code, counted from 0 in the list, so 1 means "Zvukovi" here.
        Prekidac("zvuk_u_programu", "Zvuk u programu", "sist", 1, {"Bez zvuka", "Zvukovi", "Beep"}, false);
        // Only codes 0 and 1 get a row, so the current code 7 has no text and must show the one
        // stored under nema_podatka.
        Prekidac("gk_jedinice", "Poslovne jedinice u glavnoj knjizi", "gk", 7, {"Ne", "Da"}, false);
        Prekidac("metoda_zaliha", "Metoda zaliha", "robno", 1, {"FIFO", "Prosječna"}, true);
        TData d;
        DodajRed(d.taSistem, PutSistem, {{"naziv", Variant("nema_podatka")}, {"vrijednost", Variant("Nema podatka")}});
    }
    // The firma flag picks the tables and the directory together, so a switch and its values land
    // on the same level.
    void Prekidac(const char* ime, const char* opis, const char* grupa, int sifra, std::vector<const char*> vrijednosti,
                  bool firma)
    {
        TData d;
        DodajRed(firma ? d.taPrekidPar : d.taPrekid,
                 firma ? PutSkupnePar : PutSkupne,
                 {{"Prekidac", Variant(ime)},
                  {"Sifra", Variant(sifra)},
                  {"Opis_prekidaca", Variant(opis)},
                  {"Grupa", Variant(grupa)},
                  {"Skupina", Variant("")}});
        // A value's place in the list becomes its code: "Bez zvuka" 0, "Zvukovi" 1, "Beep" 2.
        for (std::size_t i = 0; i < vrijednosti.size(); ++i)
            DodajRed(firma ? d.taVri_prekidPar : d.taVri_prekid,
                     firma ? PutSkupnePar : PutSkupne,
                     {{"Prekidac", Variant(ime)}, {"Sifra", Variant(int(i))}, {"vrijednost", Variant(vrijednosti[i])}});
    }
    template <class F>
    F* Editor(void (*opener)(const std::string&, const std::string&), const std::string& grupa,
              const std::string& naslov)
    {
        opener(grupa, naslov);
        auto* f = dynamic_cast<F*>(Screen->ActiveForm());
        // An expectation rather than an assertion, because an assertion returns without a value
        // and cannot stand in a function that returns one.
        EXPECT_NE(f, nullptr);
        return f;
    }
    // A click on a row of the values grid, where a person clicks it.
    static void KlikniVrijednost(Tfm0004300Prekid* f, int redak)
    {
        // Aims at the middle of the first column's cell, so the click goes through the grid's own
        // mouse handling.
        const TRect r = f->DBGrid2->CellRect(0, redak);
        f->DBGrid2->MouseClick((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static std::string Status(Tfm0004300Prekid* f)
    {
        // The text of the current value, read from the row the switches grid stands on.
        return f->Prekidi()->FieldByName("cfVri_prekidVrijednost")->AsString();
    }
};

TEST_F(Prekidaci, AChoiceIsSavedAtOnceAndTheSoundSwitchTakesEffectWithoutARestart)
{
    auto* f = Editor<Tfm0004300Prekid>(&Pozovi0004300Prekid, "sist", "Sistemski prekidači");
    EXPECT_EQ(f->Caption(), "Sistemski prekidači");
    EXPECT_EQ(f->Prekidi()->RecordCount(), 1) << "only the group";
    EXPECT_EQ(Status(f), "Zvukovi");
    EXPECT_EQ(f->Vrijednosti()->FieldByName("Sifra")->AsInteger(), 1) << "the values grid stands on the current one";
    // Starts at the stored value, so the 2 expected below can only come from the editor.
    NacinZvuka = 1;
    f->Vrijednosti()->Last();  // "Beep", code 2
    ASSERT_TRUE(vcltest::Click(f->DBGrid2));
    vcltest::PressKey(VK_RETURN, {}, f->DBGrid2);
    EXPECT_EQ(NacinZvuka, 2) << "the running program beeps now";
    EXPECT_EQ(Status(f), "Beep");
    // Reads the switch back by name, which shows that the choice was stored as well as displayed.
    EXPECT_EQ(CitajPrekidac("zvuk_u_programu", "broj").AsInteger(), 2);
    EXPECT_EQ(vcltest::FocusedControl(f), f->DBGrid1);
    // The global outlives the window, so it is put back for the tests that follow.
    NacinZvuka = 0;
}

TEST_F(Prekidaci, AValueWithoutARowShowsTheMissingTextAndAllGroupsShowEverySwitch)
{
    auto* f = Editor<Tfm0004300Prekid>(&Pozovi0004300Prekid, "", "Svi prekidači u programu");
    // An empty group means all groups. The firm's metoda_zaliha is not among them, as it lies in
    // the firm's tables.
    EXPECT_EQ(f->Prekidi()->RecordCount(), 2);
    f->Prekidi()->First();
    EXPECT_EQ(f->Prekidi()->FieldByName("Prekidac")->AsString(), "gk_jedinice") << "group gk before sist";
    EXPECT_EQ(Status(f), "Nema podatka");
}

TEST_F(Prekidaci, TheFirmLevelWorksOnTheFirmsTablesAndLeavesTheProgramGlobalsAlone)
{
    auto* f = Editor<Tfm0004800PrekidPar>(&Pozovi0004800PrekidPar, "robno", "Prekidači robnog knjigovodstva");
    ASSERT_EQ(f->Prekidi()->RecordCount(), 1);
    EXPECT_EQ(Status(f), "Prosječna");
    NacinZvuka = 0;
    // Row 0 is code 0, "FIFO". The click alone saves it, with no key pressed after it.
    KlikniVrijednost(f, 0);
    EXPECT_EQ(Status(f), "FIFO");
    EXPECT_EQ(CitajPrekidacPar("metoda_zaliha", "broj").AsInteger(), 0);
    EXPECT_EQ(NacinZvuka, 0);
}

TEST_F(Prekidaci, ANewAllowedValueTakesTheSwitchsNextCodeAndATakenOneIsRefused)
{
    Pozovi0004000vri_prekid();
    auto* f = dynamic_cast<Tfm0004000vri_prekid*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Vrijednosti svih prekidača");
    // The row matters: a new value takes over the switch of the current row, and its code follows
    // that switch's highest, 2, so 3 is proposed.
    ASSERT_TRUE(f->Pregled()->Locate("Prekidac;Sifra", {Variant("zvuk_u_programu"), Variant(2)}));
    EXPECT_EQ(f->deOpisPrekidaca->Text(), "Zvuk u programu");
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "3");
    EXPECT_EQ(f->Polje("Prekidac")->Text(), "zvuk_u_programu");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("vrijednost"));
    // Code 1 already belongs to "Zvukovi" of the same switch, so the save must be refused and the
    // entry kept open.
    Upisi(f, "Sifra", "1");
    Upisi(f, "vrijednost", "Tiho");
    DialogScript script;
    OdgovoriPoruci(script, "Podatak već postoji", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    // Back to the free code; the text typed earlier is still in its field, so the save now goes
    // through.
    Upisi(f, "Sifra", "3");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_TRUE(f->Pregled()->Locate("Prekidac;Sifra", {Variant("zvuk_u_programu"), Variant(3)}));
    // "Prekid" prints nothing.
    script.Expect({.kind = "form", .name = "fm0003000Poruka"}).Answer(3);
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace

}  // namespace kontaro
