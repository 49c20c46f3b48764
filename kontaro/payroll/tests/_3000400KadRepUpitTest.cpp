// The staff report request window and its four prints read back from their
// PDFs: the list of employees by code, surname or unit with the leavers'
// switches, the personnel cards (a page each, the notes in a frame, the
// summary page after two or more), the jobs and the children.
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "kontaro/payroll/_3000402KadRepMatkarton.h"
#include "kontaro/payroll/_3000403KadRepPoslovi.h"
#include "kontaro/payroll/_3000404KadRepDjeca.h"
#include "kontaro/payroll/tests/IzvjestajiPlaceTest.h"

namespace kontaro {

namespace {

// Reads the staff reports back as text from their PDFs and checks the window that gathers their
// criteria. Employees are seeded with Radnik and adjusted with Izmijeni, Kadrovska opens the
// window on a tab, and the test then sets that tab's controls. A Kriteriji method turns the
// controls into criteria, a report is built from them, and Pdf gives the text that Ima and Broj
// search. The criteria are taken when the report is built, so the controls must be set before
// that.
class KadRepUpitTest : public IzvjestajiPlaceTest {
protected:
    void SetUp() override
    {
        IzvjestajiPlaceTest::SetUp();
        Posao(1, "Kuhar");
        TData d;
        // Unit 2 gets a register row here, while units 0 and 5, used below, get none.
        DodajRed(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(2)}, {"Naziv", Variant("Prodaja")}});
    }
    // Changes the listed fields of one stored employee and leaves the rest as they were. The
    // employee must exist already, because a code that FindKey does not find fails the test before
    // anything is edited.
    static void Izmijeni(int sifra, std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        ASSERT_TRUE(d.taRadnici->FindKey({Variant(sifra)}));
        d.taRadnici->Edit();
        for (const auto& [polje, vrijednost] : polja) d.taRadnici->FieldByName(polje)->SetValue(vrijednost);
        d.taRadnici->Post();
    }
    // Five employees: two left, units 1, 2 and 0.
    static void Djelatnici()
    {
        Radnik(1, "Horvat", "Ivan");
        Radnik(2, "Kovač", "Marija");
        Radnik(3, "Jurić", "Ana");
        Radnik(4, "Babić", "Đuro");
        Radnik(5, "Knežević", "Luka");
        // Employees 1 and 3 are given no unit here and are expected under unit 1, so the five
        // cover three units: 4 in unit 0, 1 and 3 in unit 1, 2 and 5 in unit 2.
        Izmijeni(2, {{"Prestao", Variant(true)}, {"Jedinica", Variant(2)}});
        Izmijeni(4, {{"Prestao", Variant(true)}, {"Jedinica", Variant(0)}});
        Izmijeni(5, {{"Jedinica", Variant(2)}, {"Posao", Variant(9)}});
        // Qualification 4 is what the list prints as "KV".
        Izmijeni(3, {{"Kvalifikacija", Variant(4)}});
    }
};

TEST_F(KadRepUpitTest, OpensOnTheAskedTabWithItsFourTabsAndDefaults)
{
    Tfm3000400KadRepUpit* u = Kadrovska(2);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Kadrovska evidencija  - izvještaji");
    EXPECT_EQ(u->PageControl->PageCount(), 4);
    EXPECT_EQ(u->PageControl->TabHeight, 22);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgPoslovi);
    EXPECT_EQ(u->pgPoslovi->Caption(), "   Popis poslova   ");
    EXPECT_EQ(u->HelpContext, 300040003);
    EXPECT_EQ(u->radnicipop.edNaslov->Text(), "Popis djelatnika - skraćeni podaci");
    EXPECT_EQ(u->matkarton.edNaslov->Text(), "Matični karton djelatnika");
    // Both employee tabs use the same set of controls, so each must give its copies names of their
    // own.
    EXPECT_EQ(u->radnicipop.edJedinicaDo->Name(), "edRadniciPopJedinicaDo");
    EXPECT_EQ(u->matkarton.cbKojiRade->Name(), "cbMatkartonKojirade");
    EXPECT_TRUE(u->radnicipop.cbKojiRade->Checked());
    EXPECT_FALSE(u->radnicipop.cbOtisli->Checked());
    EXPECT_EQ(u->edDjecaNaslov->Text(), "Djeca djelatnika");
    // There are four tabs, so 7 matches none: the open window comes back and its tab stays as it
    // was.
    EXPECT_EQ(Kadrovska(7), u);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgPoslovi);
    // A valid index does move the window that is already open.
    Kadrovska(1);
    EXPECT_EQ(u->PageControl->ActivePage(), u->pgMatKarton);
}

TEST_F(KadRepUpitTest, EachTabChecksItsRangeOnlyWithoutTheAllBox)
{
    Tfm3000400KadRepUpit* u = Kadrovska(0);
    ASSERT_NE(u, nullptr);
    u->Show();
    // One refused print: the tab, the settings that cause the refusal, the control that must
    // receive the focus and the message expected.
    struct Slucaj {
        int tab;
        std::function<void()> pripremi;
        TEdit* polje;
        const char* poruka;
    };
    // The cases share one window and their settings add up. The second case relies on the first
    // having cleared cbSvi on tab 0, so the order matters.
    const std::vector<Slucaj> slucajevi = {
        {0, [u] { u->radnicipop.cbSvi->SetChecked(false); }, u->radnicipop.edSifraOd, "Neispravan broj!"},
        {0,
         [u] {
             // The lower bound is filled in, so the check passes it and stops at the empty upper
             // one.
             u->radnicipop.rgRedoslijed->SetItemIndex(1);
             u->radnicipop.edNazivOd->SetText("  A ");
         },
         u->radnicipop.edNazivDo,
         "Neispravan unos!"},
        {1,
         [u] {
             // Order 2 is by unit, so the check must look at the unit range and not at the codes
             // or names.
             u->matkarton.cbSvi->SetChecked(false);
             u->matkarton.rgRedoslijed->SetItemIndex(2);
         },
         u->matkarton.edJedinicaOd,
         "Neispravan broj!"},
        {2,
         [u] {
             u->cbPosloviSvi->SetChecked(false);
             u->rgPosloviRedoslijed->SetItemIndex(1);
         },
         u->edPosloviNazivOd,
         "Neispravan unos!"},
        {3,
         [u] {
             u->cbDjecaSvi->SetChecked(false);
             // With the first code given, the refusal has to move on to the last one.
             u->edDjecaSifraOd->SetText("1");
         },
         u->edDjecaSifraDo,
         "Neispravan broj!"},
    };
    for (const Slucaj& s : slucajevi) {
        // The tab is chosen first because bbIspis checks the criteria of the active tab.
        u->IzaberiIzvjestaj(s.tab);
        s.pripremi();
        DialogScript script;
        OdgovoriPoruci(script, s.poruka, 1);
        ASSERT_TRUE(vcltest::Click(u->bbIspis));
        EXPECT_EQ(script.Pending(), 0u) << s.tab << " " << s.polje->Name();
        EXPECT_EQ(u->ActiveControl(), s.polje) << s.polje->Name();
        // A refused print must not leave a preview open.
        EXPECT_TRUE(Pregledi().empty());
    }
    EXPECT_EQ(u->radnicipop.edNazivOd->Text(), "A") << "the check trims the text";
}

TEST_F(KadRepUpitTest, TheListBySurnameFromHToKTakesKFollowedByZhAndTheLeaversSwitches)
{
    Djelatnici();
    Radnik(6, "Kž", "Zadnji");  // a surname that sorts after every K name
    // The nearest surname past the range, which a bound set too wide would let in.
    Radnik(7, "La", "Prvi");
    Tfm3000400KadRepUpit* u = Kadrovska(0);
    ASSERT_NE(u, nullptr);
    KontroleDjelatnika& k = u->radnicipop;
    k.rgRedoslijed->SetItemIndex(1);
    k.cbSvi->SetChecked(false);
    k.edNazivOd->SetText("H");
    k.edNazivDo->SetText("K");
    {
        // The report lives in its own block, and each later block builds a new one from the
        // controls as they then stand.
        Tfm3000401KadRepRadnicipop r(u->KriterijiDjelatnika(k));
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po prezimenu: od H do K")) << t;
        for (const char* ime : {"Horvat Ivan", "Jurić Ana", "Knežević Luka"}) EXPECT_TRUE(Ima(t, ime)) << ime << t;
        EXPECT_FALSE(Ima(t, "Kovač")) << "left" << t;
        EXPECT_FALSE(Ima(t, "Babić")) << t;
        EXPECT_FALSE(Ima(t, "La Prvi")) << t;
        // Horvat, Jurić, Knežević and Kž make four. Kovač fits the range but has left, Babić sorts
        // before H, and La comes after K.
        EXPECT_TRUE(Ima(t, "Ukupno djelatnika u izvještaju: 4")) << t;
        EXPECT_LT(t.find("Horvat"), t.find("Jurić"));
        EXPECT_TRUE(Ima(t, "1 Kuhar")) << t;
        EXPECT_TRUE(Ima(t, "9 ???")) << "a job not in the register" << t;
        EXPECT_TRUE(Ima(t, "KV")) << t;
    }
    // H and K are still in the edit boxes, but the "all" box now overrides them.
    k.cbSvi->SetChecked(true);
    k.cbKojiRade->SetChecked(false);
    k.cbOtisli->SetChecked(true);
    {
        Tfm3000401KadRepRadnicipop r(u->KriterijiDjelatnika(k));
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po nazivu: svi djelatnici")) << t;
        EXPECT_TRUE(Ima(t, "Kovač Marija")) << t;
        EXPECT_TRUE(Ima(t, "Babić Đuro")) << t;
        EXPECT_FALSE(Ima(t, "Horvat")) << t;
        // Only the leavers are asked for, which are employees 2 and 4.
        EXPECT_TRUE(Ima(t, "Ukupno djelatnika u izvještaju: 2")) << t;
    }
    // With both switches off nobody qualifies, yet the report must still print its criteria and a
    // total of zero.
    k.cbOtisli->SetChecked(false);
    {
        Tfm3000401KadRepRadnicipop r(u->KriterijiDjelatnika(k));
        const std::string t = Pdf(r.qrReport);
        EXPECT_FALSE(Ima(t, "Horvat")) << t;
        EXPECT_FALSE(Ima(t, "Kovač")) << t;
        EXPECT_TRUE(Ima(t, "Ukupno djelatnika u izvještaju: 0")) << t;
    }
}

TEST_F(KadRepUpitTest, TheListByUnitHasAHeadingPerUnitInCodeOrderAndUnitZeroUnassigned)
{
    Djelatnici();
    Radnik(8, "Perić", "Ante");
    // Unit 5 has no register row, so its heading must carry a text in place of the name.
    Izmijeni(8, {{"Jedinica", Variant(5)}});
    Tfm3000400KadRepUpit* u = Kadrovska(0);
    ASSERT_NE(u, nullptr);
    u->radnicipop.rgRedoslijed->SetItemIndex(2);
    u->radnicipop.cbOtisli->SetChecked(true);
    Tfm3000401KadRepRadnicipop r(u->KriterijiDjelatnika(u->radnicipop));
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po jedinicama: svi djelatnici")) << t;
    // Positions in the extracted text stand for the printing order: a heading has to come before
    // its own employees and after those of the unit before it.
    const auto nula = t.find("Neraspoređeni"), jedan = t.find("1 Uprava"), dva = t.find("2 Prodaja"),
               pet = t.find("5 ne postoji u šifrarniku klasifikacija");
    // The headings must be found first, because npos is the largest value of its type and would
    // satisfy an EXPECT_LT on its right side.
    ASSERT_NE(nula, std::string::npos) << t;
    ASSERT_NE(jedan, std::string::npos) << t;
    ASSERT_NE(dva, std::string::npos) << t;
    ASSERT_NE(pet, std::string::npos) << t;
    EXPECT_LT(nula, t.find("Babić"));
    EXPECT_LT(t.find("Babić"), jedan);
    EXPECT_LT(jedan, t.find("Horvat"));
    EXPECT_LT(t.find("Jurić"), dva);
    EXPECT_LT(dva, t.find("Knežević"));
    EXPECT_LT(t.find("Kovač"), pet);
    // Those who work are included by default and the leavers were added, so all five of Djelatnici
    // and Perić are counted.
    EXPECT_TRUE(Ima(t, "Ukupno djelatnika u izvještaju: 6")) << t;
}

TEST_F(KadRepUpitTest, APersonnelCardIsAPageWithItsBlocksAndTheNotesAndTheSummaryFollowsTwoOrMore)
{
    Djelatnici();
    // Gives citizenship code 1 its text, which the card must print in place of the number.
    Vrijednost("drzavljanstvo", 1, "Hrvatsko");
    // Job 77 is in no register. The note is a raw string so that the RTF backslashes survive; in
    // code page 1250 the escapes \'e8 and \'9e are č and ž, which gives "Vozačka" and "Položen" in
    // the checks below.
    Izmijeni(1,
             {{"Titula", Variant("dr.")},
              {"Drzavljanstvo", Variant(1)},
              {"Opcina_rodjenja", Variant(133)},
              {"Posao2", Variant(77)},
              {"Sindikat", Variant(true)},
              {"Zabiljeska",
               Variant(R"({\rtf1\ansi\ansicpg1250 {\b Voza\'e8ka} dozvola B kategorije\par Polo\'9een ispit\par})")}});
    Tfm3000400KadRepUpit* u = Kadrovska(1);
    ASSERT_NE(u, nullptr);
    KontroleDjelatnika& k = u->matkarton;
    k.cbSvi->SetChecked(false);
    // A range from 1 to 1 selects a single card, the case in which no summary page is due.
    k.edSifraOd->SetText("1");
    k.edSifraDo->SetText("1");
    {
        Tfm3000402KadRepMatkarton r(u->KriterijiDjelatnika(k));
        const std::string t = Pdf(r.qrReport);
        // The page count is read after Pdf has run the report.
        EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 1) << "one card, no summary page";
        for (const char* s : {"Matični karton djelatnika",
                              "Osobni podaci",
                              "Podaci o dokumentima",
                              "Podaci o poslu",
                              "Podaci o stanovanju",
                              "Ostalo",
                              "Zabilješka",
                              "Stranica: 1",
                              "Obrt Šimić"})
            EXPECT_TRUE(Ima(t, s)) << s << t;
        EXPECT_TRUE(Ima(t, "dr. Horvat")) << t;
        EXPECT_TRUE(Ima(t, "Hrvatsko")) << t;
        EXPECT_TRUE(Ima(t, "133 Zagreb")) << t;
        EXPECT_TRUE(Ima(t, "1 Kuhar")) << t;
        EXPECT_TRUE(Ima(t, "1 Uprava")) << t;
        EXPECT_TRUE(Ima(t, "REGULIRAO")) << t;
        EXPECT_TRUE(Ima(t, "Stalni")) << t;
        EXPECT_TRUE(Ima(t, "Mjes: Dani:")) << t;
        EXPECT_TRUE(Ima(t, "Vozačka dozvola B kategorije")) << "the notes' rich text" << t;
        EXPECT_TRUE(Ima(t, "Položen ispit")) << t;
        // The search covers the whole text, so nothing else printed for employee 1 may contain 77.
        EXPECT_FALSE(Ima(t, "77")) << "a second job not found stays empty" << t;
        EXPECT_FALSE(Ima(t, "Ukupno djelatnika")) << t;
        // A trace of the RTF header would mean that the note was printed as source and not as
        // formatted text.
        EXPECT_FALSE(Ima(t, "rtf1")) << t;
    }
    // The range 1 to 1 is still filled in and is now ignored; the leavers are added to reach all
    // five employees.
    k.cbSvi->SetChecked(true);
    k.cbOtisli->SetChecked(true);
    {
        Tfm3000402KadRepMatkarton r(u->KriterijiDjelatnika(k));
        const std::string t = Pdf(r.qrReport);
        EXPECT_EQ(r.qrReport.QRPrinter()->PageCount(), 6) << "five cards and the summary";
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri: svi djelatnici")) << t;
        EXPECT_TRUE(Ima(t, "Ukupno djelatnika u izvještaju: 5")) << t;
        EXPECT_TRUE(Ima(t, "9 ???")) << "Knežević's first job" << t;
        EXPECT_TRUE(Ima(t, "PRESTAO RADITI")) << t;
        // The block heading appears once on each card and not on the summary page.
        EXPECT_EQ(Broj(t, "Osobni podaci"), 5) << t;
    }
}

TEST_F(KadRepUpitTest, TheJobsAndTheChildrenLists)
{
    // Kuhar, job 1, is already there from SetUp.
    Posao(2, "Konobar", 1.5);
    Posao(3, "Šanker", 2);
    Radnik(1, "Horvat", "Ivan");
    Dijete(1, "Lucija");
    Dijete(1, "Ana");
    // Employee 9 is never added, so this child has a parent code without a name.
    Dijete(9, "Marko");
    Tfm3000400KadRepUpit* u = Kadrovska(2);
    ASSERT_NE(u, nullptr);
    u->rgPosloviRedoslijed->SetItemIndex(1);
    u->cbPosloviSvi->SetChecked(false);
    u->edPosloviNazivOd->SetText("K");
    // K as the upper bound takes in whole names that begin with K, so Konobar and Kuhar both pass
    // while Šanker does not.
    u->edPosloviNazivDo->SetText("K");
    {
        Tfm3000403KadRepPoslovi r(u->KriterijiPoslova());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po nazivu: od K do K")) << t;
        EXPECT_TRUE(Ima(t, "Konobar")) << t;
        EXPECT_TRUE(Ima(t, "Kuhar")) << t;
        EXPECT_FALSE(Ima(t, "Šanker")) << t;
        EXPECT_TRUE(Ima(t, "Kvalificirani radnik")) << t;
        EXPECT_TRUE(Ima(t, "Ukupno poslova u izvještaju: 2")) << t;
    }
    {
        // The children's tab has not been touched, so its defaults select all children whatever is
        // set on the jobs tab.
        Tfm3000404KadRepDjeca r(u->KriterijiDjece());
        const std::string t = Pdf(r.qrReport);
        EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri djelatnika: sva djeca")) << t;
        EXPECT_TRUE(Ima(t, "1 Horvat Ivan")) << t;
        EXPECT_TRUE(Ima(t, "9 ???")) << "a parent not in the register" << t;
        // Lucija was added before Ana, so this order can only come from sorting.
        EXPECT_LT(t.find("Ana"), t.find("Lucija")) << "by parent, then name";
        EXPECT_TRUE(Ima(t, "Muški")) << t;
        // One "DA" for each of the three insured children. Broj counts it anywhere in the text, so
        // no other capital DA may be printed.
        EXPECT_EQ(Broj(t, "DA"), 3) << t;
        EXPECT_TRUE(Ima(t, "Ukupno djece u izvještaju: 3")) << t;
    }
    // Parents 2 to 9 leave out both children of employee 1 and keep only Marko, whose parent code
    // still counts though no such employee exists.
    u->cbDjecaSvi->SetChecked(false);
    u->edDjecaSifraOd->SetText("2");
    u->edDjecaSifraDo->SetText("9");
    Tfm3000404KadRepDjeca r(u->KriterijiDjece());
    const std::string t = Pdf(r.qrReport);
    EXPECT_TRUE(Ima(t, "Kriterij ispisa po šifri djelatnika: od 2 do 9")) << t;
    EXPECT_FALSE(Ima(t, "Lucija")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno djece u izvještaju: 1")) << t;
}

TEST_F(KadRepUpitTest, TheRegistersPrintButtonsOpenTheirTabs)
{
    struct Slucaj {
        std::function<void()> otvori;
        const char* klasa;
        int tab;  // -1: the payroll window
    };
    for (const Slucaj& s : {Slucaj{[] { Pozovi3000100Radnici("meni"); }, "Tfm3000100Radnici", 1},
                            Slucaj{[] { Pozovi3000200Poslovi("meni"); }, "Tfm3000200Poslovi", 2},
                            Slucaj{[] { Pozovi3000300Djeca("meni", 0); }, "Tfm3000300Djeca", 3}}) {
        s.otvori();
        // The button is reached through the common base class, which lets one loop serve three
        // different registers.
        auto* r = dynamic_cast<TfmRegistar*>(FormaKlase(s.klasa));
        ASSERT_NE(r, nullptr) << s.klasa;
        EXPECT_EQ(r->bbIspis->Caption(), "Iz&vještaji");
        ASSERT_TRUE(vcltest::Click(r->bbIspis)) << s.klasa;
        auto* u = dynamic_cast<Tfm3000400KadRepUpit*>(FormaKlase("Tfm3000400KadRepUpit"));
        ASSERT_NE(u, nullptr) << s.klasa;
        // The tab must be the one for the register just clicked, also when the staff window is
        // still open from the case before.
        EXPECT_EQ(u->PageControl->ActivePageIndex(), s.tab) << s.klasa;
    }
    struct Placa {
        std::function<void()> otvori;
        const char* klasa;
        int tab;
    };
    // The tax register comes last, after a case that ends on tab 2, so its expected tab 0 cannot
    // be left over from the previous print.
    for (const Placa& s : {Placa{[] { Pozovi3100100Razdoblja("meni"); }, "Tfm3100100Razdoblja", 0},
                           Placa{[] { Pozovi3100400Doprinosi("meni"); }, "Tfm3100400Doprinosi", 1},
                           Placa{[] { Pozovi3100500VrsteRada("meni"); }, "Tfm3100500VrsteRada", 2},
                           Placa{[] { Pozovi3100200PorDohodak("meni"); }, "Tfm3100200PorDohodak", 0}}) {
        s.otvori();
        auto* r = dynamic_cast<TfmRegistar*>(FormaKlase(s.klasa));
        ASSERT_NE(r, nullptr) << s.klasa;
        ASSERT_TRUE(vcltest::Click(r->bbIspis)) << s.klasa;
        auto* u = dynamic_cast<Tfm3101300OpRepUpit*>(FormaKlase("Tfm3101300OpRepUpit"));
        ASSERT_NE(u, nullptr) << s.klasa;
        EXPECT_EQ(u->PageControl->ActivePageIndex(), s.tab) << s.klasa;
    }
}

}  // namespace

}  // namespace kontaro
