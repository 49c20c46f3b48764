// The payroll run window: opened on the last period with its notes, the checks
// and the question in their order, runs over the firm, a unit and one employee
// with their notes and final messages, the stop question, and no closing while
// the run goes.
#include "kontaro/payroll/_3101100ObracunPlace.h"
#include "kontaro/payroll/tests/PrekidOkviraTest.h"
#include "kontaro/payroll/tests/ObracunPlaceTest.h"

#include "platform/base/NumberFormat.h"


#include <functional>

namespace kontaro {

namespace {

// Starts payroll and contribution runs from the window and compares three places afterwards: the
// pay or contribution rows, the notes on the page and the notes stored with the period. A press on
// the run button returns when the run is over, so a test queues its answers beforehand, in the
// order the dialogs will come. Anything that must happen during a run, such as pressing stop, is
// put in a callback that a dialog calls while it is open. The contribution tests build on the same
// data and replace Pokreni with their own.
const char* const kPitanje = "Početak obračuna plaća!?";

class ObracunPlace : public ObracunPlaceTest {
protected:
    void SetUp() override
    {
        ObracunPlaceTest::SetUp();
        Prekidac("obracun_rezijski1", true);
        // Unit 2 is given employee 3 and nobody else here, so that a run over that unit calculates
        // exactly one person.
        DodajRed(TData().taJedinice, PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Skladište")}});
        Djelatnik(3, {{"Jedinica", Variant(2)}});
        // Hours of 101, 102 and 103 give every employee a different amount, so a mix-up between
        // them would show.
        for (int radnik : {1, 2, 3}) Red(kOzujak, radnik, 1, {{"SatiRada", Variant(100 + radnik)}});
        // An older note is in place beforehand, so the tests can tell notes that are replaced from
        // notes that are added to.
        Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"Zabiljeska", Variant("Stara bilješka\r\n")}});
    }
    void Otvori()
    {
        Pozovi3101100ObracunPlace();
        f = Aktivni<Tfm3101100ObracunPlace>();
        ASSERT_NE(f, nullptr);
    }
    // 0 is the whole firm, 1 a unit and 2 one employee. The click handler is called directly after
    // the index is set, so the page follows the choice made from code.
    void Kriterij(int k) { f->rgKriterij1->SetItemIndex(k), f->rgKriterij1Click(f->rgKriterij1); }
    // A run started and answered: the question, then the final message.
    void Pokreni(const std::string& kraj, std::function<void(Tfm0003000Poruka&)> provjera = {})
    {
        DialogScript script;
        OdgovoriPoruci(script, kPitanje, 1);
        OdgovoriPoruci(script, kraj, 1, std::move(provjera));
        ASSERT_TRUE(vcltest::Click(f->bbObracun));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // Reads what is stored with the period through tables of its own, while Biljeske reads what
    // the page shows; the tests compare the two.
    static std::string Zabiljeska(const std::string& razdoblje)
    {
        TData d;
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        EXPECT_TRUE(d.taRazdoblja->FindKey({Variant(razdoblje)}));
        return d.taRazdoblja->FieldByName("Zabiljeska")->AsString();
    }
    // Takes the row of work type 1, which SetUp writes for each of the three employees.
    static Currency Iznos(int radnik) { return Redovi(kOzujak, radnik).at(1).iznos; }
    std::string Biljeske() const { return f->edZabiljeske->Lines().Text(); }
    Tfm3101100ObracunPlace* f = nullptr;
};

TEST_F(ObracunPlace, OpensOnTheLastPeriodAndChecksBeforeTheQuestion)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Obračun plaća djelatnika");
    EXPECT_EQ(f->edRazdoblje->Text(), kOzujak);
    EXPECT_EQ(f->edRazdobljeNaziv->Text(), "01.03.2024 - 31.03.2024");
    EXPECT_EQ(Biljeske(), "Stara bilješka\r\n");
    EXPECT_FALSE(f->paStatus->Visible());
    // The window starts on the whole firm, for which neither a unit nor an employee can be typed.
    EXPECT_FALSE(f->edJedinice->Enabled());
    EXPECT_FALSE(f->btRadnik->Enabled());
    EXPECT_FALSE(f->capJedinice->Enabled());
    f->edRazdoblje->SetText("2024030199");
    EXPECT_EQ(f->edRazdoblje->Text(), "20240301") << "cut to 8 characters";

    // Queues the refusal but not the starting question, so a run that got past the check would
    // leave the refusal pending.
    const auto odbijeno = [this](const std::string& poruka) {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbObracun));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    };
    f->edRazdoblje->SetText("20990101");
    EXPECT_EQ(f->edRazdobljeNaziv->Text(), "");
    odbijeno("Obračunsko razdoblje nije evidentirano!");
    // The month's earlier payments are found by the payment number: a code without one is refused.
    Razdoblje("202403AB", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    f->edRazdoblje->SetText("202403AB");
    odbijeno("Šifra obračunskog razdoblja mora na 7. i 8. mjestu imati broj isplate u mjesecu!");
    // This period exists and has a proper code, so the missing pay date is the next thing to stop
    // it.
    f->edRazdoblje->SetText("20240201");
    odbijeno("Nije evidentiran datum isplate!");
    // The locked period needs a pay date first, otherwise the check before the lock would answer.
    Uredi(TData().taRazdoblja,
          PutSkupnePar,
          {Variant("20231201")},
          {{"DatumIsplate", Variant::FromDateTime(EncodeDate(2024, 1, 10))}});
    f->edRazdoblje->SetText("20231201");
    odbijeno("Obračunsko razdoblje je zaključano!");
    // Zero hours are set for one check and 182 put back below, so that the checks on the unit and
    // the employee can be reached.
    Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"Pmgfs", Variant(0)}});
    f->edRazdoblje->SetText(kOzujak);
    odbijeno("Prosječni mjesečni godišnji fond sati razdoblja mora biti veći od nule!");
    Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"Pmgfs", Variant(182)}});
    Kriterij(1);
    EXPECT_TRUE(f->edJedinice->Enabled());
    EXPECT_FALSE(f->edRadnik->Enabled());
    f->edJedinice->SetText("7");
    EXPECT_EQ(f->edJediniceNaziv->Text(), "");
    odbijeno("Organizacijska jedinica ne postoji u evidenciji!");
    f->edJedinice->SetText("2");
    EXPECT_EQ(f->edJediniceNaziv->Text(), "Skladište");
    Kriterij(2);
    EXPECT_EQ(f->edJedinice->Text(), "") << "the criterion empties the codes";
    EXPECT_TRUE(f->capRadnik->Enabled());
    f->edRadnik->SetText("9");
    odbijeno("Djelatnik nije evidentiran!");
    f->edRadnik->SetText("2");
    EXPECT_EQ(f->edRadnikNaziv->Text(), "Horvat Ivan");

    // "Prekid" at the question changes nothing.
    DialogScript script;
    // Everything is valid by now, so the question comes at last; the second button turns it down.
    OdgovoriPoruci(script, kPitanje, 2);
    ASSERT_TRUE(vcltest::Click(f->bbObracun));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Redovi(kOzujak, 2).at(1).praznoIznos);
    EXPECT_EQ(Zabiljeska(kOzujak), "Stara bilješka\r\n");
}

TEST_F(ObracunPlace, TheWholeFirmReplacesTheNotesAndOneEmployeeAddsToThem)
{
    Otvori();
    Pokreni("Obračun je uspješno završen!", [](Tfm0003000Poruka& p) {
        EXPECT_EQ(p.lbPoruka->Caption(), "Obračun je uspješno završen!\nBroj obračunatih djelatnika: 3");
    });
    EXPECT_EQ(f->BrojObracunatih, 3);
    // The amount is ten times the hours: 101 hours of employee 1 give 1010.
    for (int radnik : {1, 2, 3}) EXPECT_EQ(Iznos(radnik), Currency((100 + radnik) * 10)) << radnik;
    const std::string biljeske = Biljeske();
    for (const char* tekst : {"Datum i vrijeme obračuna plaća djelatnika: ",
                              "Obračunsko razdoblje: 20240301, 01.03.2024-31.03.2024",
                              "*** Obračun za cijelo poduzeće ***",
                              "Djelatnik: 1 Anić Ana",
                              "Djelatnik: 3 Šimić Marko",
                              "Kraj obračuna u "})
        EXPECT_NE(biljeske.find(tekst), std::string::npos) << tekst;
    EXPECT_EQ(biljeske.find("Stara bilješka"), std::string::npos);
    EXPECT_EQ(Zabiljeska(kOzujak), biljeske) << "the period keeps exactly this run's notes";
    // After the run the page is as it was before it, with the status panel hidden and the buttons
    // and fields usable.
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_TRUE(f->paTipke->Visible());
    EXPECT_TRUE(f->ScrollBox1->Enabled());

    // Another period and back shows the stored notes.
    f->edRazdoblje->SetText("20240201");
    // Typing a period's code loads its notes from the table, so going away and back shows that
    // they were stored.
    f->edRazdoblje->SetText(kOzujak);
    EXPECT_EQ(Biljeske(), biljeske);

    // One employee: his notes are added to the stored ones.
    Kriterij(2);
    f->edRadnik->SetText("2");
    Pokreni("Broj obračunatih djelatnika: 1");
    const std::string obje = Zabiljeska(kOzujak);
    // Found at position 0, the earlier notes must open the text unchanged, with the new ones after
    // them.
    EXPECT_EQ(obje.rfind(biljeske, 0), 0u) << obje;
    EXPECT_NE(obje.find("*** Obračun za jednog djelatnika ***"), std::string::npos);
    // The search starts behind the earlier notes, because the run over the firm had named employee
    // 1 there too.
    EXPECT_EQ(obje.find("Djelatnik: 1 Anić Ana", biljeske.size()), std::string::npos);
}

TEST_F(ObracunPlace, AUnitCalculatesItsOwnAndNobodyIsSaid)
{
    Otvori();
    Kriterij(1);
    f->edJedinice->SetText("2");
    Pokreni("Broj obračunatih djelatnika: 1");
    EXPECT_NE(Biljeske().find("*** Obračun za jedinicu: Skladište ***"), std::string::npos);
    EXPECT_FALSE(Redovi(kOzujak, 3).at(1).praznoIznos);
    // Employee 1 is outside the unit, so his row still has no amount.
    EXPECT_TRUE(Redovi(kOzujak, 1).at(1).praznoIznos);

    DodajRed(TData().taJedinice, PutSkupnePar, {{"Sifra", Variant(5)}, {"Naziv", Variant("Prazna")}});
    Kriterij(1);
    f->edJedinice->SetText("5");
    // A run that finds nobody ends with a message of its own, and its notes are stored all the
    // same.
    Pokreni("Nije bilo djelatnika za obračun!");
    EXPECT_NE(Zabiljeska(kOzujak).find("*** Obračun za jedinicu: Prazna ***"), std::string::npos);
}

TEST_F(ObracunPlace, AMissingJobEmptiesItsRowAndTheEndSaysTheNotesHoldErrors)
{
    // No job 9 is recorded, so the run cannot find the job of employee 2.
    Djelatnik(2, {{"Posao", Variant(9)}});
    {
        TData d;
        OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
        // Puts an amount into his row before the run. If it is empty afterwards, the run has
        // cleared it and not just passed over the row.
        for (d.taOpVrsteRada->First(); !d.taOpVrsteRada->Eof(); d.taOpVrsteRada->Next())
            if (d.taOpVrsteRada->FieldByName("Radnik")->AsInteger() == 2) {
                d.taOpVrsteRada->Edit();
                d.taOpVrsteRada->FieldByName("Iznos")->SetAsFloat(999);  // the last run's
                d.taOpVrsteRada->Post();
            }
    }
    Otvori();
    Pokreni("Obračun je završen, ali zabilješke sadrže greške!", [](Tfm0003000Poruka& p) {
        // The employee with the error is still counted among the three.
        EXPECT_NE(p.lbPoruka->Caption().find("Broj obračunatih djelatnika: 3"), std::string::npos);
    });
    EXPECT_TRUE(Redovi(kOzujak, 2).at(1).praznoIznos);
    EXPECT_NE(Biljeske().find("GREŠKA: šifra posla1 za djelatnika nije evidentirana"), std::string::npos);
}

TEST_F(ObracunPlace, TheStopQuestionGoesOnOrStopsAndTheFinishedKeepTheirRows)
{
    Otvori();
    const auto pritisni = [&] { PritisniPrekidUToku(f); };
    DialogScript script;
    // The callback runs while the question is open, so the stop is already pressed when the run
    // begins.
    OdgovoriPoruci(script, kPitanje, 1, [&](Tfm0003000Poruka&) { pritisni(); });
    // Before the first employee "Nastavak", with another press on the way; before the next "Prekid".
    OdgovoriPoruci(script, "Prekid obračuna???", 1, [&](Tfm0003000Poruka&) { pritisni(); });
    // This one is asked because the callback above pressed stop again; the second button ends the
    // run before employee 2.
    OdgovoriPoruci(script, "Prekid obračuna???", 2);
    OdgovoriPoruci(script, "Obračun prekinut od strane korisnika!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbObracun));
    EXPECT_EQ(script.Pending(), 0u);
    // Employee 1 was finished between the two stop questions, so he keeps his 101 hours times ten.
    EXPECT_EQ(Iznos(1), Currency(1010));
    EXPECT_TRUE(Redovi(kOzujak, 2).at(1).praznoIznos);
    EXPECT_NE(Biljeske().find("GREŠKA: prekid obračuna!!!"), std::string::npos);
    // The notes of a stopped run are stored too, including the line about the stop.
    EXPECT_EQ(Zabiljeska(kOzujak), Biljeske());
    EXPECT_FALSE(f->UToku());
    EXPECT_EQ(Aktivni<Tfm3101100ObracunPlace>(), f) << "the window stayed open";
}

TEST_F(ObracunPlace, AFailingEmployeeEndsTheRunNamedAndWritesNothingOfHim)
{
    // Another cursor edits employee 2's row: his calculation cannot post it.
    TData d;
    OtvoriTablicu(d.taOpVrsteRada, PutSkupnePar);
    ASSERT_TRUE(d.taOpVrsteRada->Locate("Radnik", {Variant(2)}));
    // The row stays in edit until the Cancel below, which holds it for the whole run.
    d.taOpVrsteRada->Edit();
    Otvori();
    DialogScript script;
    OdgovoriPoruci(script, kPitanje, 1);
    // The final message is shown and answered first, and then the exception leaves the click.
    OdgovoriPoruci(script, "Obračun je završen neuspješno!", 1, [](Tfm0003000Poruka& p) {
        EXPECT_NE(p.lbPoruka->Caption().find("Djelatnik 2 Horvat Ivan nije obračunat"), std::string::npos)
            << p.lbPoruka->Caption();
    });
    // The error itself goes on to the program's error display.
    EXPECT_THROW(vcltest::Click(f->bbObracun), std::exception);
    d.taOpVrsteRada->Cancel();
    EXPECT_EQ(script.Pending(), 0u);
    // Employees are written one by one, so the one before the failure keeps his amount.
    EXPECT_EQ(Iznos(1), Currency(1010));
    EXPECT_TRUE(Redovi(kOzujak, 2).at(1).praznoIznos);
    EXPECT_TRUE(Redovi(kOzujak, 3).at(1).praznoIznos) << "the run ended at the failure";
    const std::string biljeske = Biljeske();
    EXPECT_NE(biljeske.find("GREŠKA: djelatnik 2 Horvat Ivan nije obračunat"), std::string::npos) << biljeske;
    EXPECT_NE(biljeske.find("GREŠKA: prekid obračuna!!!"), std::string::npos);
    EXPECT_EQ(Zabiljeska(kOzujak), biljeske);
    EXPECT_FALSE(f->UToku());
}

// The firm's contributions on pay of a period: one row per contribution of type 2 on its
// work group's pay rows of every employee, with the tax office of the firm's municipality.
class DoprinosiNaPlace : public ObracunPlace {
protected:
    void SetUp() override
    {
        ObracunPlace::SetUp();
        // The tax office is reached in two steps: the current partner lies in municipality 133,
        // and that municipality has office 44, the number expected in the contribution row.
        Uredi(TData().taOpcine, PutSkupne, {Variant(133)}, {{"Porezna_ispostava", Variant(44)}});
        DodajRed(
            TData().taPartneri,
            PutSkupne,
            {{"Sifra", Variant(TekstUBroj(TekuciPartner))}, {"Naziv", Variant("Tvrtka")}, {"Opcina", Variant(133)}});
        VrstaRada(60, "Bez doprinosa");
        // Puts work type 60 in group 2, apart from the rows of type 53, which count for group 1.
        Vrsta(60, {{"Skupina_rada", Variant(2)}});
        // The values are code, type, work group and rate. 10 is the one that yields a row: 11 is
        // of type 1, and 12 belongs to group 2, where the pay is below zero.
        const std::tuple<int, int, int, double> doprinosi[] = {{10, 2, 1, 15}, {11, 1, 1, 20}, {12, 2, 2, 5}};
        int redBr = 0;
        for (auto [sifra, tip, skupina, stopa] : doprinosi)
            DodajRed(TData().taDoprinosi,
                     PutSkupne,
                     {{"Sifra", Variant(sifra)},
                      {"Tip_doprinosa", Variant(tip)},
                      {"RedBr", Variant(++redBr)},
                      {"Naziv", Variant("Doprinos " + std::to_string(sifra))},
                      {"Skupina_rada", Variant(skupina)},
                      {"Stopa", Variant(stopa)}});
        // Group 1: 1.000 + 500,5; group 2 only below zero; a work type not in the register.
        Red(kOzujak, 1, 53, {{"Iznos", Variant(1000.0)}});
        Red(kOzujak, 2, 53, {{"Iznos", Variant(500.5)}});
        Red(kOzujak, 3, 60, {{"Iznos", Variant(-100.0)}});
        // Without a record of work type 999 there is no group to count it in, so the 10.000 must
        // not reach any contribution.
        Red(kOzujak, 3, 999, {{"Iznos", Variant(10000.0)}});
        // Pay of another period; counted by mistake it would add 1.050 to contribution 10.
        Red("20240201", 1, 53, {{"Iznos", Variant(7000.0)}});
    }
    // Hides the base class's helper of the same name. The answers are queued as question, then
    // whatever tijekom adds for the middle of the run, then the final message.
    void Pokreni(const std::string& kraj, std::function<void(Tfm0003000Poruka&)> pitanje = {},
                 std::function<void(DialogScript&)> tijekom = {})
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak obračuna doprinosa na plaću!?", 1, std::move(pitanje));
        if (tijekom) tijekom(script);
        OdgovoriPoruci(script, kraj, 1);
        ASSERT_TRUE(vcltest::Click(f->bbObracunDoprinosa));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The period's contributions on pay: contribution, employee, type, tax office, amount.
    static std::vector<std::tuple<int, int, int, int, Currency>> DoprinosiRazdoblja()
    {
        TData d;
        OtvoriTablicu(d.taOpDoprinosi, PutSkupnePar);
        TTable* t = d.taOpDoprinosi;
        std::vector<std::tuple<int, int, int, int, Currency>> redovi;
        // Goes through the whole table and keeps the rows of March. Amounts are turned into
        // Currency so that they can be compared exactly.
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("Razdoblje")->AsString() == kOzujak)
                redovi.emplace_back(static_cast<int>(t->FieldByName("SifraDoprinosa")->AsInteger()),
                                    static_cast<int>(t->FieldByName("Radnik")->AsInteger()),
                                    static_cast<int>(t->FieldByName("Tip_doprinosa")->AsInteger()),
                                    static_cast<int>(t->FieldByName("Porezna_ispostava")->AsInteger()),
                                    Currency::FromDouble(t->FieldByName("Iznos")->AsFloat()));
        return redovi;
    }
};

TEST_F(DoprinosiNaPlace, OneRowPerContributionOnPayReplacedByTheNextRunWithTheNotesAdded)
{
    Otvori();
    Kriterij(2);
    // Checks without the pay date, "Prekid" at the question changes nothing.
    f->edRazdoblje->SetText("20990101");
    {
        DialogScript script;
        OdgovoriPoruci(script, "Obračunsko razdoblje nije evidentirano!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbObracunDoprinosa));
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The press moved the choice from one employee back to the firm, although the run itself was
    // refused.
    EXPECT_EQ(f->rgKriterij1->ItemIndex(), 0) << "the whole firm";
    f->edRazdoblje->SetText(kOzujak);
    // Without a pay date the payroll run is refused, but here the question still comes.
    Uredi(TData().taRazdoblja, PutSkupnePar, {Variant(kOzujak)}, {{"DatumIsplate", Variant::Null()}});
    {
        DialogScript script;
        OdgovoriPoruci(script, "Početak obračuna doprinosa na plaću!?", 2);
        ASSERT_TRUE(vcltest::Click(f->bbObracunDoprinosa));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_TRUE(DoprinosiRazdoblja().empty());

    // 15 % of 1.000 + 500,5 is 225,075. Employee 0 marks a row of the firm as a whole, type 2 is
    // the contribution's and 44 the tax office.
    const auto redovi = std::vector<std::tuple<int, int, int, int, Currency>>{{10, 0, 2, 44, Kn(225.075)}};
    Pokreni("Obračun doprinosa na plaću je uspješno završen!");
    EXPECT_EQ(DoprinosiRazdoblja(), redovi);
    // The total is formatted by the same function and pattern as is expected in the notes, so the
    // separators need not be spelled out.
    const std::string ukupno = "Ukupno obračunati doprinosi na plaće: " + FormatCurr(",0.00", Kn(225.075));
    EXPECT_NE(Biljeske().find(ukupno), std::string::npos);
    EXPECT_NE(Biljeske().find("10 Doprinos 10"), std::string::npos);
    EXPECT_EQ(Biljeske().find("11 Doprinos 11"), std::string::npos) << "contributions from pay are not this run's";
    Pokreni("Obračun doprinosa na plaću je uspješno završen!");
    EXPECT_EQ(DoprinosiRazdoblja(), redovi) << "a second run replaces the first";
    const std::string zabiljeska = Zabiljeska(kOzujak);
    EXPECT_EQ(zabiljeska.rfind("Stara bilješka\r\n", 0), 0u) << "the notes are added to the period's";
    // The first and the last place of the total differ only if it occurs at least twice.
    EXPECT_NE(zabiljeska.find(ukupno), zabiljeska.rfind(ukupno)) << "both runs' notes";
    EXPECT_NE(zabiljeska.find(std::string(38, '-')), std::string::npos);
}

TEST_F(DoprinosiNaPlace, AStoppedRunLeavesTheEarlierRowsWhole)
{
    Otvori();
    Pokreni("Obračun doprinosa na plaću je uspješno završen!");
    // With this row a finished run would give 15 % of 3.500,5, or 525,075, so the old amount below
    // proves that nothing was replaced.
    Red(kOzujak, 2, 53, {{"Iznos", Variant(2000.0)}});
    Pokreni(
        "Obračun doprinosa na plaću prekinut od strane korisnika!",
        [&](Tfm0003000Poruka&) { PritisniPrekidUToku(f); },
        [](DialogScript& script) { OdgovoriPoruci(script, "Prekid obračuna???", 2); });
    EXPECT_EQ(DoprinosiRazdoblja(),
              (std::vector<std::tuple<int, int, int, int, Currency>>{{10, 0, 2, 44, Kn(225.075)}}));
    EXPECT_NE(Biljeske().find("GREŠKA: prekid obračuna!!!"), std::string::npos);
}

}  // namespace

}  // namespace kontaro
