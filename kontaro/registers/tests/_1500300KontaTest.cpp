// The chart of accounts register: the hierarchy checks with their two
// messages, the indented grid, analytic accounts only until ticked, the
// proposed account, the picker.
#include "kontaro/registers/_1500300Konta.h"
#include "kontaro/registers/tests/KontaTest.h"

namespace kontaro {

namespace {

// Exercises the chart of accounts form against charts seeded account by account before it opens.
// Otvori puts the active form into f, which the other helpers and the tests then use, so it has to
// run first. Accounts are typed and saved through the form, and refusals are recognised by the
// scripted messages together with the state, which stays dsInsert. The remaining tests look at the
// rows the form offers: filtered, ordered, proposed or picked.
class Konta : public KontaTest {
protected:
    // Returns void because ASSERT_NE leaves the function with a plain return, which would not
    // compile in one returning the form. The form goes into f instead.
    void Otvori(const std::string& nacin = "meni")
    {
        Pozovi1500300Konta(nacin);
        f = dynamic_cast<Tfm1500300Konta*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    // "Unos", the account and its type typed, "Spremi"; the messages expected answered.
    void Unesi(const std::string& konto, const std::string& naziv, const char* tip,
               std::initializer_list<const char*> poruke = {})
    {
        ASSERT_TRUE(vcltest::Click(f->bbUnos));
        Upisi(f, "Konto", konto);
        Upisi(f, "Naziv", naziv);
        f->rgSintetika_analitika->SelectItem(std::string(tip) == "S" ? 0 : 1);
        DialogScript script;
        // The answers are queued in the order the messages are expected, and before the click,
        // since the messages come up during the save itself.
        for (const char* p : poruke) OdgovoriPoruci(script, p, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        // Zero here means that every expected message was really shown. Whether the save succeeded
        // is left for the caller to check through Stanje().
        EXPECT_EQ(script.Pending(), 0u);
    }
    // Walks the form's own dataset, so the result follows the filter and order in force at that
    // moment. The walk moves the form's current record, leaving it at the end.
    std::vector<std::string> Redovi()
    {
        std::vector<std::string> redovi;
        TTable* p = f->Pregled();
        for (p->First(); !p->Eof(); p->Next()) redovi.push_back(p->FieldByName("cfKonto")->AsString());
        return redovi;
    }
    Tfm1500300Konta* f = nullptr;
};

TEST_F(Konta, ASyntheticAccountNeedsItsClassAndNoAnalyticAccountAbove)
{
    DodajKonto("1", "Dugotrajna imovina", "S");
    DodajKonto("2", "Kratkotrajna imovina", "S");
    Otvori();
    Unesi("12", "Materijalna imovina", "S");
    EXPECT_EQ(f->Stanje(), dsBrowse) << "a synthetic 12 below class 1 is accepted";

    // The first digit names the class: 31 belongs under 3, which is not in the chart. A refusal
    // brings two messages, the reason and then the general failure.
    Unesi("31", "Zalihe", "S", {"Nije upisan razred za konto...", "Neuspješno spremanje podataka!"});
    EXPECT_EQ(f->Stanje(), dsInsert) << "the account stays in edit";
    EXPECT_EQ(f->PageControl->ActivePage(), f->tsEkran);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Konto"));
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    // Account 12 is synthetic and hidden until the box is ticked, so Locate would not find it
    // otherwise.
    f->cbSintetika->SetChecked(true);
    ASSERT_TRUE(f->Pregled()->Locate("Konto", {Variant("12")}));
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    // Turning 12 analytic prepares the next step, where 123 has an analytic account directly above
    // it.
    f->rgSintetika_analitika->SelectItem(1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse) << "only the type changed: no hierarchy check";
    Unesi("123",
          "Zgrade",
          "S",
          {"Konto višeg nivoa 12 je već upisan kao analitika...", "Neuspješno spremanje podataka!"});
    EXPECT_EQ(f->Stanje(), dsInsert);
    // Still the insert that was refused as 123, with its name kept. 12 is analytic above this
    // account too, yet that stops only the synthetic one.
    Upisi(f, "Konto", "1234");
    f->rgSintetika_analitika->SelectItem(1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse) << "an analytic 1234 below the synthetic class 1";
}

TEST_F(Konta, NamesAndCodesAreUniqueAndRequired)
{
    DodajKonto("1", "Dugotrajna imovina", "S");
    DodajKonto("10", "Nematerijalna imovina", "A");
    Otvori();
    Unesi("", "Nešto", "A", {"Neispravan unos u polje konto, niste upisali podatak", "Neuspješno spremanje podataka!"});
    // Continues the insert refused above. Its name "Nešto" is still free, so the code 10 is the
    // only clash.
    Upisi(f, "Konto", "10");
    DialogScript script;
    OdgovoriPoruci(script, "Konto već postoji...", 1);
    OdgovoriPoruci(script, "Neuspješno spremanje podataka!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    Upisi(f, "Konto", "11");
    // Code 11 is free, while the name equals that of account 10 once case is ignored. The focus
    // then has to land on Naziv, not on Konto.
    Upisi(f, "Naziv", "NEMATERIJALNA IMOVINA");
    OdgovoriPoruci(script, "Naziv već postoji", 1);
    OdgovoriPoruci(script, "Neuspješno spremanje podataka!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(f->Stanje(), dsInsert);
}

TEST_F(Konta, OrderedByAccountTheGridIndentsAndShowsSyntheticAccountsOnlyWhenTicked)
{
    DodajKonto("4", "Prihodi i rashodi", "S");
    DodajKonto("400", "Prihodi", "S");
    DodajKonto("4000", "Prihodi od prodaje", "A", 1);
    DodajKonto("4001", "Ostali prihodi", "A", 1);
    Otvori();
    EXPECT_FALSE(f->cbSintetika->Checked());
    EXPECT_EQ(Redovi(),
              (std::vector<std::string>{"           4000 - Prihodi od prodaje", "           4001 - Ostali prihodi"}));
    EXPECT_EQ(f->Pregled()->FieldByName("cfprihod_trosak")->AsString(), "Prihod");
    // Puts 4001 on show, so that ticking the box has to find that account again among the added
    // rows instead of staying at the top.
    f->Pregled()->Last();
    f->cbSintetika->SetChecked(true);
    EXPECT_EQ(f->Pregled()->FieldByName("Konto")->AsString(), "4001") << "back to the account shown";
    // Synthetic names turn to capitals and the indent grows with the level: none for 4, some for
    // 400, most for 4000 and 4001.
    EXPECT_EQ(Redovi(),
              (std::vector<std::string>{"4 - PRIHODI I RASHODI",
                                        "   400 - PRIHODI",
                                        "           4000 - Prihodi od prodaje",
                                        "           4001 - Ostali prihodi"}));
    // Ordered by name the levels are mixed, so indent and capitals both go. The synthetic accounts
    // stay because the box is still ticked.
    f->gbRedoslijed->SetItemIndex(1);
    EXPECT_EQ(Redovi(),
              (std::vector<std::string>{
                  "4001 - Ostali prihodi", "400 - Prihodi", "4 - Prihodi i rashodi", "4000 - Prihodi od prodaje"}));
}

TEST_F(Konta, NewAccountIsProposedAfterTheOneShown)
{
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Konto")->Text(), "") << "an empty chart proposes no code";
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Sintetika_analitika")->AsString(), "S");
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    f->Close();
    DodajKonto("1", "Dugotrajna imovina", "S");
    DodajKonto("1209", "Ispravak", "A");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The proposal is the shown account plus one as a number, 1209 + 1 = 1210, with the carry into
    // the tens. Synthetic 1 is hidden, so 1209 is the account shown, and the type A follows it
    // too.
    EXPECT_EQ(f->Polje("Konto")->Text(), "1210");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Sintetika_analitika")->AsString(), "A");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Konto"));
    vcltest::TypeText("x");
    EXPECT_EQ(f->Polje("Konto")->Text(), "1210") << "only digits are typed";
}

TEST_F(Konta, APickerOffersOnlyAnalyticAccountsAndSearchesThem)
{
    DodajKonto("1", "Dugotrajna imovina", "S");
    DodajKonto("12", "Materijalna imovina", "S");
    DodajKonto("120", "Zemljišta", "A");
    DodajKonto("2", "Kratkotrajna imovina", "S");
    DodajKonto("220", "Kupci", "A");
    Otvori();
    // Another form has to be in front as the caller. The chart opened from the menu is then reused
    // as the picker, which is why f can be asked for the new caption.
    TForm pozivatelj(Application);
    pozivatelj.Show();
    Pozovi1500300Konta("");
    EXPECT_EQ(f->Caption(), "Izbornik - Kontni plan");
    // The search goes by the beginning of the code: 120 contains a 2 but does not start with it,
    // so 220 is found.
    f->edTrazi->SetText("2");
    EXPECT_EQ(f->Pregled()->FieldByName("Konto")->AsString(), "220") << "the synthetic 2 is not offered";
    vcltest::PressKey(VK_RETURN, {}, f->edTrazi);
    EXPECT_EQ(IzabranaVrijednost.AsString(), "220");
}

}  // namespace

}  // namespace kontaro
