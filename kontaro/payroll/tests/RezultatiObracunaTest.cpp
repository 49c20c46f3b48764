// The calculation's results windows: their columns and read-only names, the
// firm's contributions shown "Za poduzeće", the refresh on activation, the
// "period;surname" search, and hand corrections refused in a locked period.
#include "kontaro/payroll/_3100800OpVrsteRada.h"
#include "kontaro/payroll/_3100900OpDoprinosi.h"
#include "kontaro/payroll/_3101000OpSuma.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include "platform/base/Errors.h"

namespace kontaro {

namespace {

// The tests write result rows straight into the tables and then open the windows on them, so no
// calculation has to run first.
class RezultatiObracuna : public UnosPlaceTest {
protected:
    void SetUp() override
    {
        UnosPlaceTest::SetUp();
        // The windows show these names in place of the codes: a row of type 1 must read "Doprinosi
        // iz plaće" in cfTip_doprinosa.
        Vrijednost("tip_doprinosa", 1, "Doprinosi iz plaće");
        Vrijednost("tip_doprinosa", 2, "Doprinosi na plaću");
        Vrijednost("porezne_ispostave", 4, "Zagreb-Centar");
        TData d;
        // Code and name are enough here, since the tests use these rows only to see a text such as
        // "11 Mirovinsko".
        DodajRed(d.taDoprinosi, PutSkupne, {{"Sifra", Variant(11)}, {"Naziv", Variant("Mirovinsko")}});
        DodajRed(d.taDoprinosi, PutSkupne, {{"Sifra", Variant(21)}, {"Naziv", Variant("Zdravstveno")}});
    }
    // Returns null without reporting it when another form is active, so the tests assert on the
    // result.
    template <class F>
    F* Otvori(void (*opener)(const std::string&))
    {
        opener("meni");
        return Aktivni<F>();
    }
    // Captions come in the grid's column order, so a position in the list is the column's
    // position.
    static std::vector<std::string> Naslovi(TfmRezultatiObracuna* f)
    {
        std::vector<std::string> n;
        for (int i = 0; i < f->DBGrid1->Columns().Count(); ++i) n.push_back(f->DBGrid1->Columns()[i]->Title.Caption());
        return n;
    }
    // Collects field names and not captions, so the result shows which data is closed to typing
    // even if a title changes.
    static std::vector<std::string> SamoCitanje(TfmRezultatiObracuna* f)
    {
        std::vector<std::string> n;
        for (int i = 0; i < f->DBGrid1->Columns().Count(); ++i)
            if (f->DBGrid1->Columns()[i]->ReadOnly) n.push_back(f->DBGrid1->Columns()[i]->FieldName);
        return n;
    }
};

TEST_F(RezultatiObracuna, EachWindowShowsItsColumnsWithTheNamesReadOnly)
{
    // The rows are written before the windows open, so that the first row each window stands on
    // has values for the name columns.
    Red("20240101", 2, 53, {{"Iznos", Variant(100.0)}});
    Doprinos("20240101", 2, 11, 20.0);
    Suma("20240101", 2, 1000.0);
    auto* v = Otvori<Tfm3100800OpVrsteRada>(Pozovi3100800OpVrsteRada);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Caption(), "Rezultati obračuna za pojedinu vrstu rada");
    EXPECT_EQ(v->HelpContext, 310000010);
    EXPECT_EQ(Naslovi(v),
              (std::vector<std::string>{"Razdoblje",
                                        "Šifra",
                                        "Djelatnik",
                                        "Vrsta rada",
                                        "Broj sati",
                                        "Iznos",
                                        "Stopa",
                                        "Bodova po satu",
                                        "Bodova za rad",
                                        "Prosjek po satu"}));
    EXPECT_EQ(SamoCitanje(v), (std::vector<std::string>{"Razdoblje", "Radnik", "cfRadnik", "cfVrstaRada"}));
    EXPECT_EQ(v->Rezultati()->FieldByName("cfRadnik")->AsString(), "Horvat Ivan");
    // The shown text joins the work type's code and name, here 53 and "Iznos".
    EXPECT_EQ(v->Rezultati()->FieldByName("cfVrstaRada")->AsString(), "53 Iznos");
    EXPECT_EQ(v->sb->Panels()[0].Text, "Pregled");
    EXPECT_EQ(v->cbTrazi->Items()[0], "razdoblje;prezime djelatnika");
    EXPECT_FALSE(v->DBGrid1->Options & dgConfirmDelete);

    auto* d = Otvori<Tfm3100900OpDoprinosi>(Pozovi3100900OpDoprinosi);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "Rezultati obračuna doprinosa");
    EXPECT_EQ(d->HelpContext, 310000012);
    EXPECT_EQ(
        Naslovi(d),
        (std::vector<std::string>{"Razdoblje", "Šifra", "Djelatnik", "Doprinos", "Tip", "Iznos", "Porezna ispostava"}));
    EXPECT_EQ(d->Rezultati()->FieldByName("cfSifraDoprinosa")->AsString(), "11 Mirovinsko");
    EXPECT_EQ(d->Rezultati()->FieldByName("cfTip_doprinosa")->AsString(), "Doprinosi iz plaće");
    EXPECT_FALSE(d->DBGrid1->Options & dgConfirmDelete);

    auto* s = Otvori<Tfm3101000OpSuma>(Pozovi3101000OpSuma);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Caption(), "Rezultati obračuna za sumarno za pojedinog djelatnika");
    EXPECT_EQ(s->HelpContext, 310000011);
    const std::vector<std::string> naslovi = Naslovi(s);
    // An ASSERT, because the lines below index up to 20, the last of 21 columns, and would read
    // past the end of a shorter list.
    ASSERT_EQ(naslovi.size(), 21u);
    EXPECT_EQ(naslovi[3], "Brutto1");
    EXPECT_EQ(naslovi[5], "Netto1");
    EXPECT_EQ(naslovi[20], "Iznos za isplatu");
    EXPECT_EQ(SamoCitanje(s), (std::vector<std::string>{"Razdoblje", "Radnik", "cfRadnik"}));
    EXPECT_EQ(s->Rezultati()->FieldByName("cfRadnik")->AsString(), "Horvat Ivan");
    EXPECT_TRUE(s->DBGrid1->Options & dgConfirmDelete) << "only the totals ask before a keyboard delete";
}

TEST_F(RezultatiObracuna, TheFirmsContributionsShowForTheFirmAndActivationRereadsTheRows)
{
    // Employee number 0 marks a contribution of the firm as a whole; the name column must show "Za
    // poduzeće" instead of looking for an employee.
    Doprinos("20240101", 0, 21, 170.0);
    auto* d = Otvori<Tfm3100900OpDoprinosi>(Pozovi3100900OpDoprinosi);
    ASSERT_NE(d, nullptr);
    TTable* t = d->Rezultati();
    EXPECT_EQ(t->FieldByName("cfRadnik")->AsString(), "Za poduzeće");
    EXPECT_EQ(t->FieldByName("cfTip_doprinosa")->AsString(), "Doprinosi na plaću");
    EXPECT_EQ(t->RecordCount(), 1);
    // A run at another window writes new rows; coming back shows them.
    Doprinos("20240101", 1, 11, 30.0);
    Doprinos("20240101", 3, 11, 40.0);
    // The handler is called directly, which stands for the user coming back to the window. The
    // same table pointer then counts 1 + 2 = 3 rows, so the window rereads its table and does not
    // need to be opened again.
    d->OnActivate(d);
    EXPECT_EQ(t->RecordCount(), 3);

    // The part before the semicolon picks the period and the part after it is the start of a
    // surname. "Š" must reach employee 3 and "An" employee 1, passing over the firm's row with
    // employee 0.
    d->edTrazi->SetText("20240101;Š");
    EXPECT_EQ(t->FieldByName("Radnik")->AsInteger(), 3);
    d->edTrazi->SetText("20240101;An");
    EXPECT_EQ(t->FieldByName("Radnik")->AsInteger(), 1);
}

// The same correction is tried twice, first in a locked period, where both posting and deleting
// must fail, then in an open one, where both must reach the table.
TEST_F(RezultatiObracuna, HandCorrectionsAreRefusedInALockedPeriodAndTakeThePayrollLockElsewhere)
{
    Suma("20231201", 2, 900.0);
    Suma("20240101", 1, 800.0);
    Suma("20240101", 2, 1000.0);
    auto* s = Otvori<Tfm3101000OpSuma>(Pozovi3101000OpSuma);
    ASSERT_NE(s, nullptr);
    TTable* t = s->Rezultati();
    s->edTrazi->SetText("20231201;Hor");
    // Makes sure the search has reached the locked period's row; otherwise the refusals below
    // would be tested on the wrong record.
    ASSERT_EQ(t->FieldByName("Razdoblje")->AsString(), "20231201");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Razdoblje je zaključano za izmjene!", 1);
        t->Edit();
        t->FieldByName("Brutto1")->SetAsFloat(1.0);
        // The refusal arrives as EAbort, which the test catches here; the message itself has
        // already been shown by then.
        EXPECT_THROW(t->Post(), EAbort);
        // The failed post leaves the row in editing, so the change is dropped before the delete is
        // tried.
        t->Cancel();
        // The delete asks for its own message, so a second answer is queued; the pending count
        // below covers both.
        OdgovoriPoruci(script, "Razdoblje je zaključano za izmjene!", 1);
        EXPECT_THROW(t->Delete(), EAbort);
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(Redova("taOpSuma"), 3);

    int cekanja = 0;
    // The hook counts the waits for a lock. It refers to a local variable, which is why it is
    // cleared at the end of the test.
    CekanjeZakljucavanja = [&cekanja](int) { ++cekanja; };
    s->edTrazi->SetText("20240101;Hor");
    ASSERT_EQ(t->FieldByName("Radnik")->AsInteger(), 2);
    t->Edit();
    t->FieldByName("Brutto1")->SetAsFloat(1234.5);
    t->Post();
    EXPECT_EQ(cekanja, 0) << "the lock was free";
    {
        TData d;
        // Reads the row through a second table object, so the check sees what was stored and not
        // what the window's own table holds in memory.
        OtvoriTablicu(d.taOpSuma, PutSkupnePar);
        ASSERT_TRUE(d.taOpSuma->Locate("Razdoblje;Radnik", {Variant("20240101"), Variant(2)}));
        EXPECT_DOUBLE_EQ(d.taOpSuma->FieldByName("Brutto1")->AsFloat(), 1234.5);
        // The post let the lock go: another cursor takes it at once.
        OtvoriTablicu(d.taLockOp, PutSkupnePar);
        EXPECT_TRUE(ZakljucajTablice({d.taLockOp}));
        // Given back at once so that the delete below does not meet a lock held by the test
        // itself.
        OtkljucajTablice({d.taLockOp});
    }
    t->Delete();
    EXPECT_EQ(Redova("taOpSuma"), 2);
    CekanjeZakljucavanja = nullptr;
}

}  // namespace

}  // namespace kontaro
