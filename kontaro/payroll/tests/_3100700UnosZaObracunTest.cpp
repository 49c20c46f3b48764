// Pay entry: the value fields each calculation type opens, the checks of a
// save in their order, the locked period, the row that goes on with the same
// period and employee, the running sums and the "period;surname" search.
#include "kontaro/payroll/_3100700UnosZaObracun.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include "platform/base/DateFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Enters pay rows through the window and checks which value fields open, what stops a save, what a
// locked period forbids and how the sums follow the shown row. Rows come either from typing and
// pressing save, or from Red, which puts them in the table without the window's checks. Otvori
// fills f for the other helpers, so rows meant to be there at the start are written before it.
// Odbijeno leaves the record open after a refusal, and a test goes on correcting that same record
// until Spremljeno finds it posted.
class UnosZaObracun : public UnosPlaceTest {
protected:
    void Otvori()
    {
        Pozovi3100700UnosZaObracun("meni");
        f = Aktivni<Tfm3100700UnosZaObracun>();
        ASSERT_NE(f, nullptr);
    }
    // A save the check refuses with `poruka`, the focus on `polje`.
    void Odbijeno(const std::string& poruka, const char* polje, TDataSetState stanje = dsInsert)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        // A refused new row stays in dsInsert and a refused change in dsEdit; either way what was
        // typed is kept for the next correction.
        EXPECT_EQ(f->Stanje(), stanje) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), f->Polje(polje)) << poruka;
    }
    // Queues no answers, as a good save asks nothing; the return to dsBrowse shows that the row
    // was posted.
    void Spremljeno()
    {
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(f->Stanje(), dsBrowse);
    }
    // Spaces around the number are cut off, so an empty sum compares equal to "" and a filled one
    // to its bare digits.
    std::string Zbroj(TLabel* l) const { return Trim(l->Caption()); }
    Tfm3100700UnosZaObracun* f = nullptr;
};

TEST_F(UnosZaObracun, EachCalculationTypeOpensItsValueFields)
{
    struct Slucaj {
        int tip;
        PoljaUnosa polja;  // rate, hours, points per hour, points, amount
    };
    // The flags follow the order given at the polja field, so type 3 opens hours and points. Types
    // 8, 0 and 5 expect a default PoljaUnosa, which opens nothing.
    const Slucaj slucajevi[] = {
        {1, {false, true, false, false, false}},
        {2, {false, true, false, false, false}},
        {3, {false, true, false, true, false}},
        {4, {false, true, false, false, false}},
        {6, {false, true, false, false, false}},
        {54, {false, true, false, false, false}},
        {9, {true, false, false, false, false}},
        {50, {true, true, true, true, true}},
        {51, {false, false, true, true, true}},
        {52, {false, true, false, false, true}},
        {53, {false, false, false, false, true}},
        {8, {}},
        {0, {}},
        {5, {}},
    };
    for (const Slucaj& s : slucajevi) EXPECT_EQ(PoljaPoTipuObracuna(s.tip), s.polja) << s.tip;

    // On the entry page the work type's edit switches the fields and their labels.
    Otvori();
    EXPECT_EQ(f->Caption(), "Unos podataka za obračun plaća");
    EXPECT_EQ(f->HelpContext, 310000013);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    const auto omoguceno = [this](const char* polje) { return f->Polje(polje)->Enabled(); };
    // Work types 3, 9, 50, 53 and 8 are expected to open the same fields as the calculation types
    // with those numbers above. 77 has no work type behind it and must close all five, whatever
    // the row before it had opened.
    for (auto [vrsta, stopa, sati, poSatu, zaRad, iznos] : {std::tuple{"3", false, true, false, true, false},
                                                            {"9", true, false, false, false, false},
                                                            {"50", true, true, true, true, true},
                                                            {"53", false, false, false, false, true},
                                                            {"8", false, false, false, false, false},
                                                            {"77", false, false, false, false, false}}) {
        Upisi(f, "VrstaRada", vrsta);
        EXPECT_EQ(omoguceno("StopaNaIznos"), stopa) << vrsta;
        EXPECT_EQ(omoguceno("SatiRada"), sati) << vrsta;
        EXPECT_EQ(omoguceno("BodovaPoSatu"), poSatu) << vrsta;
        EXPECT_EQ(omoguceno("BodovaZaRad"), zaRad) << vrsta;
        EXPECT_EQ(omoguceno("Iznos"), iznos) << vrsta;
        // The label is fetched by its component name and has to switch together with the amount
        // field.
        auto* natpis = dynamic_cast<TControl*>(f->FindComponent("lbIznos"));
        ASSERT_NE(natpis, nullptr);
        EXPECT_EQ(natpis->Enabled(), iznos) << vrsta;
    }
    // The last code typed in the loop was 77, so the name beside it must have been emptied and not
    // left from 8.
    EXPECT_EQ(f->vrstaRada.naziv->Text(), "");
    Upisi(f, "VrstaRada", "53");
    EXPECT_EQ(f->vrstaRada.naziv->Text(), "Iznos");
}

TEST_F(UnosZaObracun, TheChecksOfASaveRunInTheirOrder)
{
    Otvori();
    // The row starts with its fields empty, so several checks would fail at once and the message
    // shows which one comes first. Each value typed afterwards lets the save get one check
    // further.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("VrstaRada"));
    Odbijeno("Razdoblje nije evidentirano", "Razdoblje");
    Upisi(f, "Razdoblje", "20231201");
    // The period exists now, so the save gets past the first check and stops at the lock.
    Odbijeno("Razdoblje je zaključano za izmjene", "Razdoblje");
    Upisi(f, "Razdoblje", "20240101");
    EXPECT_EQ(f->razdoblje.naziv->Text(),
              DateToStr(EncodeDate(2024, 1, 1)) + " - " + DateToStr(EncodeDate(2024, 1, 31)));
    Odbijeno("Djelatnik nije evidentiran", "Radnik");
    Upisi(f, "Radnik", "1");
    EXPECT_EQ(f->radnik.naziv->Text(), "Anić Ana");
    Odbijeno("Vrsta rada nije evidentirana", "VrstaRada");
    for (const char* vrsta : {"5", "7", "10"}) {
        // Typed over the previous code in the same record; the refusal depends on the work type
        // and comes before any value is asked for.
        Upisi(f, "VrstaRada", vrsta);
        Odbijeno("Za ovu vrstu rada nema unosa, program sam izračunava podatke za unos!", "VrstaRada");
    }
    Upisi(f, "VrstaRada", "2");
    // The employee has no second job yet. The same work type is saved further down, once Posao2 is
    // filled.
    Odbijeno("Za ovu vrstu rada djelatnik mora imati evidentiran posao 2 u matičnim podacima!!", "VrstaRada");
    Upisi(f, "VrstaRada", "3");
    Odbijeno("Obavezan unos veći od nule", "SatiRada");
    Upisi(f, "SatiRada", "8");
    Odbijeno("Obavezan unos veći od nule", "BodovaZaRad");
    // Type 50 needs all the values, and the 8 hours typed under type 3 are still there. The
    // refusals therefore go from the rate straight to the points per hour and then to the points.
    Upisi(f, "VrstaRada", "50");
    Odbijeno("Obavezan unos veći od nule", "StopaNaIznos");
    Upisi(f, "StopaNaIznos", "10");
    Odbijeno("Obavezan unos veći od nule", "BodovaPoSatu");
    Upisi(f, "BodovaPoSatu", "1,5");
    Odbijeno("Obavezan unos veći od nule", "BodovaZaRad");
    // Type 53 opens just the amount, so the points still missing under type 50 no longer hold up
    // the save.
    Upisi(f, "VrstaRada", "53");
    Odbijeno("Obavezan unos različit od nule", "Iznos");
    // The amount must differ from zero but may be negative, unlike the hours, rates and points,
    // which must be above zero.
    Upisi(f, "Iznos", "-150");
    Spremljeno();
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Iznos")->AsFloat(), -150.0);

    // A work type without values saves as it is; a second job lets type 2 through.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Period and employee are not typed, because the new row takes them over from the one just
    // saved.
    Upisi(f, "VrstaRada", "8");
    Spremljeno();
    EXPECT_EQ(f->Pregled()->FieldByName("VrstaRada")->AsInteger(), 8);
    EXPECT_TRUE(f->Pregled()->FieldByName("Iznos")->IsNull());
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->Locate("Sifra", {Variant(1)}));
        d.taRadnici->Edit();
        // Written through another cursor while the window is open, so the check must see the
        // employee as he is now and not as he was when the window opened.
        d.taRadnici->FieldByName("Posao2")->SetAsInteger(1);
        d.taRadnici->Post();
    }
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "VrstaRada", "2");
    Upisi(f, "SatiRada", "4");
    Spremljeno();
    // The three rows are the amount of -150, the type 8 without values and the 4 hours of type 2.
    EXPECT_EQ(f->Pregled()->RecordCount(), 3);
}

TEST_F(UnosZaObracun, AnEmployeeWhoLeftMidMonthCountsForThatPeriodOnly)
{
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->Locate("Sifra", {Variant(2)}));
        d.taRadnici->Edit();
        d.taRadnici->FieldByName("Prestao")->SetAsBoolean(true);
        // He left on 15 January. The period starting 1 January began before that, so its hours are
        // saved; the one starting 1 February began after it and is refused.
        d.taRadnici->FieldByName("Prestao_datum")->SetAsDateTime(EncodeDate(2024, 1, 15));
        d.taRadnici->Post();
    }
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    Upisi(f, "Razdoblje", "20240101");
    Upisi(f, "Radnik", "2");
    Upisi(f, "VrstaRada", "1");
    Upisi(f, "SatiRada", "80");
    Spremljeno();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The employee is not typed again. He is carried over from the January row, and the check then
    // puts the focus on his field.
    Upisi(f, "Razdoblje", "20240201");
    Upisi(f, "VrstaRada", "1");
    Upisi(f, "SatiRada", "80");
    Odbijeno("Djelatniku je prestao radni odnos prije početka ovog razdoblja", "Radnik");
}

TEST_F(UnosZaObracun, ALockedPeriodRefusesNewRowsChangesAndDeletionsButStaysBrowsable)
{
    // Red is the way to get a row into a locked period, as a save in the window would refuse it.
    Red("20231201", 1, 53, {{"Iznos", Variant(100.0)}});
    Red("20240101", 1, 53, {{"Iznos", Variant(50.0)}});
    Otvori();
    // The text before the semicolon picks the period and the text after it the beginning of the
    // surname.
    f->edTrazi->SetText("20231201;A");
    ASSERT_EQ(f->Pregled()->FieldByName("Razdoblje")->AsString(), "20231201");
    EXPECT_EQ(f->Pregled()->FieldByName("cfRadnik")->AsString(), "Anić Ana");
    EXPECT_EQ(f->Pregled()->FieldByName("cfVrstaRada")->AsString(), "53 Iznos");
    {
        DialogScript script;
        // Change and deletion are stopped at the button, before the record is opened. Their
        // message ends in an exclamation mark, while the one given at a save does not.
        OdgovoriPoruci(script, "Razdoblje je zaključano za izmjene!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(f->Stanje(), dsBrowse);
    }
    {
        DialogScript script;
        OdgovoriPoruci(script, "Razdoblje je zaključano za izmjene!", 1);  // no question comes after it
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(Redova("taOpVrsteRada"), 2);
    }
    // A new row is not stopped at the button: it opens with the locked period taken from the shown
    // row, and the refusal comes at the save.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Razdoblje")->AsString(), "20231201");
    Upisi(f, "VrstaRada", "53");
    Upisi(f, "Iznos", "5");
    Odbijeno("Razdoblje je zaključano za izmjene", "Razdoblje");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    EXPECT_EQ(Redova("taOpVrsteRada"), 2);

    // A row whose period is gone may be deleted; saving it is refused.
    Red("20230101", 3, 53, {{"Iznos", Variant(7.0)}});
    // The row was added outside the window, so the browse is refreshed before it is searched.
    f->Pregled()->Refresh();
    // Employee 3 is the one found by "Š" in the sums test, so "A" does not begin his surname. The
    // search still stops on the row of the period typed.
    f->edTrazi->SetText("20230101;A");
    ASSERT_EQ(f->Pregled()->FieldByName("Razdoblje")->AsString(), "20230101");
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    ASSERT_EQ(f->Stanje(), dsEdit);
    Odbijeno("Razdoblje nije evidentirano", "Razdoblje", dsEdit);
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    DialogScript script;
    OdgovoriPoruci(script, "Brisanje tekućeg zapisa?!", 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    // Three rows were in the table after the last one was added, and the confirmed deletion took
    // that one.
    EXPECT_EQ(Redova("taOpVrsteRada"), 2);
}

TEST_F(UnosZaObracun, ANewRowGoesOnWithTheShownPeriodAndEmployeeAndTheSumsFollow)
{
    Red("20240101", 1, 1, {{"SatiRada", Variant(160)}});
    Red("20240101", 2, 1, {{"SatiRada", Variant(100)}});
    Red("20240101", 2, 53, {{"Iznos", Variant(100.25)}});
    Red("20240101",
        2,
        50,
        {{"StopaNaIznos", Variant(12.5)},
         {"SatiRada", Variant(8)},
         {"BodovaPoSatu", Variant(1.125)},
         {"BodovaZaRad", Variant(9.0)},
         {"Iznos", Variant(50.5)}});
    Red("20240101", 3, 1, {{"SatiRada", Variant(20)}});
    // The same employee in another period, with hours large enough to show at once if the sums
    // took in more than the shown period.
    Red("20231201", 2, 1, {{"SatiRada", Variant(999)}});
    Otvori();
    EXPECT_EQ(f->Pregled()->FieldByName("Radnik")->AsInteger(), 3) << "the browse starts on the last row";
    EXPECT_EQ(Zbroj(f->sumVrstaRada), "1");
    EXPECT_EQ(Zbroj(f->sumSatiRada), "20");
    EXPECT_EQ(Zbroj(f->sumIznos), "") << "a zero sum is blank";

    f->edTrazi->SetText("20240101;Hor");
    EXPECT_EQ(f->Pregled()->FieldByName("Razdoblje")->AsString(), "20240101");
    EXPECT_EQ(f->Pregled()->FieldByName("Radnik")->AsInteger(), 2);
    // Employee 2 has three rows in January: 100 + 8 hours make 108, and 100,25 + 50,50 make
    // 150,75. The points per hour of 1,125 are shown rounded up to 1,13.
    EXPECT_EQ(Zbroj(f->sumVrstaRada), "3");
    EXPECT_EQ(Zbroj(f->sumSatiRada), "108");
    EXPECT_EQ(Zbroj(f->sumIznos), "150,75");
    EXPECT_EQ(Zbroj(f->sumStopaNaIznos), "12,50");
    EXPECT_EQ(Zbroj(f->sumBodovaPoSatu), "1,13");
    EXPECT_EQ(Zbroj(f->sumBodovaZaRad), "9,00");
    f->edTrazi->SetText("20240101;Š");
    EXPECT_EQ(f->Pregled()->FieldByName("Radnik")->AsInteger(), 3);
    f->edTrazi->SetText("20240101;Hor");

    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Razdoblje")->AsString(), "20240101");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Radnik")->AsInteger(), 2);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("VrstaRada"));
    Upisi(f, "VrstaRada", "1");
    Upisi(f, "SatiRada", "12");
    // Saves and opens the next new row in one press. The sums take in the saved row at once: 3 + 1
    // rows and 108 + 12 hours.
    ASSERT_TRUE(vcltest::Click(f->bbSpremisljedeci));
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Radnik")->AsInteger(), 2);
    EXPECT_EQ(Zbroj(f->sumVrstaRada), "4");
    EXPECT_EQ(Zbroj(f->sumSatiRada), "120");
    // Another employee typed: the sums are his.
    Upisi(f, "Radnik", "1");
    EXPECT_EQ(Zbroj(f->sumSatiRada), "160");
    Upisi(f, "Razdoblje", "20240201");
    // Nobody has rows in February, so even the number of rows is blank and not "0".
    EXPECT_EQ(Zbroj(f->sumVrstaRada), "");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    // Six rows were written at the start and one was saved; the row given up leaves nothing
    // behind.
    EXPECT_EQ(Redova("taOpVrsteRada"), 7);
}

}  // namespace

}  // namespace kontaro
