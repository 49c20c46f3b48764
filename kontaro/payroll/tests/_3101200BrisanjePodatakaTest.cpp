// Deletion of old payroll data: the criterion's checks before the question,
// exactly the periods of a year, a month or one code with all their rows,
// locked periods kept and noted, the stop question going on or stopping,
// and no closing while the run goes.
#include "kontaro/payroll/_3101200BrisanjePodataka.h"
#include "kontaro/payroll/tests/PrekidOkviraTest.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"


#include <array>
#include <functional>

namespace kontaro {

namespace {

const char* const kPitanje = "Početak brisanja podataka prema zadanim kriterijima!?";

// Each test runs the same path: SetUp seeds periods, Otvori opens the window, Kriterij picks what
// to delete, and a click on the delete button answered by a DialogScript runs it. The result is
// read back from the tables through Razdoblja and Redovi, and from the notes through
// UZabiljeskama, so a test sees what was stored and not only what the window shows.
class BrisanjePodataka : public UnosPlaceTest {
protected:
    void SetUp() override
    {
        // The base setup comes first. The expected lists below also hold 20231201, 20240101 and
        // 20240201, which the loop here does not add.
        UnosPlaceTest::SetUp();
        // The codes are picked to catch a criterion that is too wide or too narrow: two periods in
        // March 1999, a neighbour on each side of them, and March of another year.
        for (const char* sifra : {"19990201", "19990301", "19990302", "19990401", "20000301"}) {
            // The first four digits give the year and the next two the month, so "19990302"
            // becomes 1999 and 3. The last two digits are left out, so both March periods get the
            // same dates and differ only by code.
            const int g = (sifra[0] - '0') * 1000 + (sifra[1] - '0') * 100 + (sifra[2] - '0') * 10 + (sifra[3] - '0');
            const int m = (sifra[4] - '0') * 10 + (sifra[5] - '0');
            // Day 28 exists in every month, so no month length has to be worked out.
            Razdoblje(sifra, EncodeDate(g, m, 1), EncodeDate(g, m, 28));
            Podaci(sifra);
        }
    }
    // A period's rows: two employees' pay rows, contributions of both and of the firm, totals.
    static void Podaci(const std::string& sifra)
    {
        // Two employees with two work types each make 4 pay rows, and each employee adds one
        // contribution and one total. With the firm's contribution below, a whole period counts as
        // {4, 3, 2} in Redovi.
        for (int radnik : {1, 2}) {
            Red(sifra, radnik, 1, {{"SatiRada", Variant(160)}});
            Red(sifra, radnik, 53, {{"Iznos", Variant(10.0)}});
            Doprinos(sifra, radnik, 11, 20.0);
            Suma(sifra, radnik, 1000.0);
        }
        // Employee 0 marks the firm's own contribution, a row that a deletion going employee by
        // employee would leave behind.
        Doprinos(sifra, 0, 21, 170.0);
    }
    void Otvori()
    {
        Pozovi3101200BrisanjePodataka();
        f = Aktivni<Tfm3101200BrisanjePodataka>();
        ASSERT_NE(f, nullptr);
    }
    // The index is 0 for a year, 1 for a month and 2 for one code. The click handler enables the
    // matching edits and empties them, so call this before filling them in.
    void Kriterij(int k) { f->rgKriterij1->SetItemIndex(k), f->rgKriterij1Click(f->rgKriterij1); }
    // The codes left in `razdoblja`, and how many rows of each result table are left for `sifra`.
    static std::vector<std::string> Razdoblja()
    {
        TData d;
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        std::vector<std::string> s;
        for (d.taRazdoblja->First(); !d.taRazdoblja->Eof(); d.taRazdoblja->Next())
            s.push_back(d.taRazdoblja->FieldByName("Sifra")->AsString());
        return s;
    }
    // The counts come in the order of the table list: work types, contributions, totals. Changing
    // that order changes the meaning of every expected triple.
    static std::array<int, 3> Redovi(const std::string& sifra)
    {
        std::array<int, 3> n{};
        TData d;
        int i = 0;
        for (TTable* t : {d.taOpVrsteRada, d.taOpDoprinosi, d.taOpSuma}) {
            OtvoriTablicu(t, PutSkupnePar);
            for (t->First(); !t->Eof(); t->Next())
                if (t->FieldByName("Razdoblje")->AsString() == sifra) ++n[i];
            ++i;
        }
        return n;
    }
    // A run started and answered: the question, then the final message.
    void Pokreni(const std::string& kraj)
    {
        // Both answers are queued before the click, because the dialogs come up while the click is
        // still being handled. Nothing pending afterwards proves that the question and the closing
        // message both appeared.
        DialogScript script;
        OdgovoriPoruci(script, kPitanje, 1);
        OdgovoriPoruci(script, kraj, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    bool UZabiljeskama(const std::string& tekst) const
    {
        return f->edZabiljeske->Lines().Text().find(tekst) != std::string::npos;
    }
    Tfm3101200BrisanjePodataka* f = nullptr;
};

TEST_F(BrisanjePodataka, ABadCriterionIsRefusedBeforeTheQuestion)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Brisanje starih podataka obračuna");
    EXPECT_EQ(f->HelpContext, 310000029);
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_TRUE(f->edGodina->Enabled());
    EXPECT_FALSE(f->edMjesec->Enabled());
    EXPECT_FALSE(f->edRazdoblje->Enabled());
    // Only the refusal is scripted. The question has no answer here, as a bad criterion must be
    // turned down before it is asked.
    const auto odbijeno = [this](const std::string& poruka) {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    };
    // A year needs exactly four digits: empty, three and five digits are refused.
    for (const char* godina : {"", "199", "19999"}) {
        f->edGodina->SetText(godina);
        odbijeno("Neispravna godina!");
    }
    Kriterij(1);
    EXPECT_TRUE(f->edMjesec->Enabled());
    // The year must be valid here, otherwise its own check would answer before the month is looked
    // at. The months tried are empty and the two values just outside 1 to 12.
    f->edGodina->SetText("1999");
    for (const char* mjesec : {"", "0", "13"}) {
        f->edMjesec->SetText(mjesec);
        odbijeno("Neispravan mjesec!");
    }
    Kriterij(2);
    EXPECT_EQ(f->edGodina->Text(), "") << "the criterion empties the edits";
    EXPECT_FALSE(f->edGodina->Enabled());
    EXPECT_TRUE(f->btRazdoblje->Enabled());
    f->edRazdoblje->SetText("20990101");
    EXPECT_EQ(f->edRazdobljeNaziv->Text(), "");
    odbijeno("Obračunsko razdoblje nije evidentirano!");
    // This period exists, so its name is found, but it is locked. Asked for by its own code, a
    // locked period is refused at once, while a year's run skips it and carries on.
    f->edRazdoblje->SetText("20231201");
    EXPECT_NE(f->edRazdobljeNaziv->Text(), "");
    odbijeno("Razdoblje je zaključano za izmjene!");
    // Answering "Prekid" to the question changes nothing.
    f->edRazdoblje->SetText("19990201");
    DialogScript script;
    OdgovoriPoruci(script, kPitanje, 2);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    // Five periods from SetUp and the three that were there before.
    EXPECT_EQ(Razdoblja().size(), 8u);
}

TEST_F(BrisanjePodataka, AMonthDeletesExactlyItsPeriodsWithAllTheirRows)
{
    {
        TData d;  // a row without an employee goes with its period too
        // No employee is given in this row, so it is found only by its period code. It makes
        // 19990302 start with 5 pay rows, and all of them must go.
        DodajRed(d.taOpVrsteRada, PutSkupnePar, {{"Razdoblje", Variant("19990302")}, {"VrstaRada", Variant(1)}});
    }
    Otvori();
    Kriterij(1);
    f->edGodina->SetText("1999");
    // A single digit is accepted and padded: the edit and the heading in the notes both show "03"
    // after the run.
    f->edMjesec->SetText("3");
    Pokreni("Brisanje je uspješno završeno!");
    EXPECT_EQ(f->edMjesec->Text(), "03");
    EXPECT_EQ(Razdoblja(),
              (std::vector<std::string>{"19990201", "19990401", "20000301", "20231201", "20240101", "20240201"}));
    for (const char* sifra : {"19990301", "19990302"}) EXPECT_EQ(Redovi(sifra), (std::array<int, 3>{0, 0, 0})) << sifra;
    for (const char* sifra : {"19990201", "19990401", "20000301"})
        EXPECT_EQ(Redovi(sifra), (std::array<int, 3>{4, 3, 2})) << sifra;
    EXPECT_TRUE(UZabiljeskama("*** Brisanje mjeseca: 03 u godini 1999 ***"));
    EXPECT_TRUE(UZabiljeskama("Brišem razdoblje 19990302"));
    EXPECT_TRUE(UZabiljeskama("Kraj brisanja podataka u "));
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_TRUE(f->paTipke->Visible());
    EXPECT_TRUE(f->ScrollBox1->Enabled());

    // One period alone; its dates go from beside the code.
    Kriterij(2);
    f->edRazdoblje->SetText("20000301");
    EXPECT_NE(f->edRazdobljeNaziv->Text(), "");
    Pokreni("Brisanje je uspješno završeno!");
    EXPECT_EQ(Razdoblja(), (std::vector<std::string>{"19990201", "19990401", "20231201", "20240101", "20240201"}));
    EXPECT_EQ(Redovi("20000301"), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(UZabiljeskama("*** Brisanje razdoblja: 20000301 ***"));
    EXPECT_EQ(f->edRazdobljeNaziv->Text(), "");
}

TEST_F(BrisanjePodataka, AYearKeepsItsLockedPeriodsAndSaysSo)
{
    {
        TData d;
        // The lock is written straight into the table before the window opens, so the run meets it
        // as stored data.
        OtvoriTablicu(d.taRazdoblja, PutSkupnePar);
        ASSERT_TRUE(d.taRazdoblja->Locate("Sifra", {Variant("19990401")}));
        d.taRazdoblja->Edit();
        d.taRazdoblja->FieldByName("Zakljucano")->SetAsBoolean(true);
        d.taRazdoblja->Post();
    }
    Otvori();
    DialogScript script;
    OdgovoriPoruci(script, kPitanje, 1);
    // The callback reads the caption while the message is open, since the list of kept periods is
    // part of that text.
    OdgovoriPoruci(script, "Brisanje je uspješno završeno!", 1, [](Tfm0003000Poruka& p) {
        EXPECT_NE(p.lbPoruka->Caption().find("Zaključana razdoblja nisu obrisana: 19990401"), std::string::npos);
    });
    // No Kriterij call is needed, as the window opens on the year criterion.
    f->edGodina->SetText("1999");
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(Razdoblja(), (std::vector<std::string>{"19990401", "20000301", "20231201", "20240101", "20240201"}));
    EXPECT_EQ(Redovi("19990401"), (std::array<int, 3>{4, 3, 2}));
    EXPECT_TRUE(UZabiljeskama("Razdoblje 19990401 je zaključano, nije obrisano"));
    EXPECT_TRUE(UZabiljeskama("*** Brisanje godine: 1999 ***"));
}

TEST_F(BrisanjePodataka, TheStopQuestionGoesOnOrStopsWithTheDeletedPeriodsStayingDeleted)
{
    Otvori();
    f->edGodina->SetText("1999");
    const auto pritisni = [&] { PritisniPrekidUToku(f); };
    DialogScript script;
    // The stop is pressed while the start question is still open, so the run finds it waiting at
    // its first period. Going on there deletes 19990201, and the press made during that answer
    // brings the question back before 19990301, where the run ends.
    OdgovoriPoruci(script, kPitanje, 1, [&](Tfm0003000Poruka&) { pritisni(); });
    // At the first period "Nastavak", with another press on the way; at the next one "Prekid".
    OdgovoriPoruci(script, "Prekid brisanja???", 1, [&](Tfm0003000Poruka&) { pritisni(); });
    OdgovoriPoruci(script, "Prekid brisanja???", 2);
    OdgovoriPoruci(script, "Brisanje prekinuto od strane korisnika!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(
        Razdoblja(),
        (std::vector<std::string>{"19990301", "19990302", "19990401", "20000301", "20231201", "20240101", "20240201"}));
    // A stop falls between periods, never inside one: the first has lost all its rows and the next
    // still has all of its own.
    EXPECT_EQ(Redovi("19990201"), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Redovi("19990301"), (std::array<int, 3>{4, 3, 2}));
    EXPECT_TRUE(UZabiljeskama("GREŠKA: prekid brisanja!!!"));
    EXPECT_FALSE(f->UToku());
    EXPECT_EQ(Aktivni<Tfm3101200BrisanjePodataka>(), f) << "the window stayed open";
}

}  // namespace

}  // namespace kontaro
