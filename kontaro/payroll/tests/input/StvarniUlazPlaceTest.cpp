// The payroll registers as a payroll clerk works them: real Qt mouse and key
// events to the windows shown, message boxes answered in their own loops.
#include "kontaro/payroll/_3100100Razdoblja.h"
#include "kontaro/payroll/_3100200PorDohodak.h"
#include "kontaro/payroll/_3100300Prirez.h"
#include "kontaro/payroll/_3100400Doprinosi.h"
#include "kontaro/payroll/_3100500VrsteRada.h"
#include "kontaro/payroll/_3100600Zavisnosti.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// The fixture supplies the code lists that the registers look up: contribution type, work group,
// work type and calculation type. Tests open a register as from the menu, type into its named
// edits with Upisi, and let Odbijeno answer a refused save. Saved values are read back from the
// register's own data set.
class StvarniUlazPlace : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        Vrijednost("tip_doprinosa", 1, "Doprinos iz plaće");
        Vrijednost("skupina_rada", 1, "Plaća");
        Vrijednost("tip_rada", 1, "Bruto plaća");
        Vrijednost("tip_obracuna", 53, "Unos iznosa");
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        // The clock and the user are put back here and not in the tests, because TearDown also
        // runs after a failed ASSERT. Otherwise a pinned time or an ordinary user could reach the
        // next test.
        SetFixedNow(std::nullopt);
        TekuciKorisnik = 0;
        PlacaTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // Replaces whatever the edit holds, including a proposed value, because the text is selected
    // before typing.
    static void Upisi(const char* polje, const char* tekst)
    {
        realinput::ClickNamed(polje);
        realinput::Key("Ctrl+A");
        realinput::Type(tekst);
    }
    // A save the check refuses: its box is answered and the window has the keyboard again.
    static void Odbijeno(TCustomForm* f, const std::string& naslov)
    {
        // The answer has to be ready before Spremi is clicked, since the box holds the window
        // until it is closed.
        realinput::When("Obavijest", [] { realinput::Click("OK"); });
        realinput::Click("Spremi");
        ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Obavijest"); }));
        // The keyboard is handed back to the register, so the caller can check which edit the
        // refusal chose and go on typing there.
        vcl::views::ActivateWindowOf(*f);
        Aktivan(naslov);
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazPlace, APeriodIsTypedRefusedMendedSavedLockedAndNotDeleted)
{
    // February is the only period so far; the new one takes its remaining values from it.
    Razdoblje("20250201", EncodeDate(2025, 2, 1), EncodeDate(2025, 2, 28));
    Pozovi3100100Razdoblja("meni");
    auto* f = Aktivni<Tfm3100100Razdoblja>();
    ASSERT_NE(f, nullptr);
    const std::string naslov = "Obračunska razdoblja obračuna plaća";
    Aktivan(naslov);
    // The clock is pinned for the proposal alone.
    SetFixedNow(EncodeDateTime(2025, 3, 14, 9, 0, 0, 0));
    // The code is proposed at this click, from the pinned 14 March 2025: the first of that month,
    // 20250301.
    realinput::Click("Unos");
    SetFixedNow(std::nullopt);
    EXPECT_EQ(realinput::FocusedText(), "20250301");
    realinput::Key("Ctrl+A");
    // Seven digits, one short of a full period code, so the save is refused.
    realinput::Type("2025031");
    Odbijeno(f, naslov);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Sifra"));
    // End drops any selection and puts the caret last, so the 1 is added to 2025031 and gives
    // 20250311.
    realinput::Key("End");
    realinput::Type("1");
    realinput::Key("Tab");
    realinput::Type("Ožujak 2025.");
    Upisi("deDatumIsplate", "10.04.2025");
    realinput::Click("Spremi");
    // The return to browsing shows that the save went through; the fields are read only after
    // that.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsString(), "20250311");
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Ožujak 2025.");
    // The date typed as day, month and year must be stored as 10 April 2025.
    EXPECT_EQ(f->Pregled()->FieldByName("DatumIsplate")->AsDateTime(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(f->Pregled()->FieldByName("Pmgfs")->AsInteger(), 174) << "copied from February";

    realinput::Click("Zabilješke obračuna");
    EXPECT_EQ(f->PageControl->ActivePage(), f->pgZabiljeske);
    // The notes' tab names the period it belongs to, and the caption begins with its
    // eight-character code.
    EXPECT_EQ(f->lbRazdoblje->Caption().substr(0, 8), "20250311");

    // Locked through its check box while it is changed.
    realinput::Click("Izmjena");
    // A change starts in the name and not in the code, unlike a new entry, which starts in the
    // code.
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Naziv"));
    realinput::Click("Zaključano razdoblje");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Pregled()->FieldByName("cfZakljucano")->AsString(), "DA");

    // The question carries the program's title.
    realinput::When(Application->Title.empty() ? "Kontaro" : Application->Title, [] { realinput::Click("Briši"); });
    // The deletion is first confirmed and then refused because the period is locked. This answers
    // the refusal.
    realinput::When("Upozorenje", [] { realinput::Click("OK"); });
    realinput::Click("Brisanje");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Upozorenje"); }));
    // February and the locked March period are both still there.
    EXPECT_EQ(f->Pregled()->RecordCount(), 2);
}

TEST_F(StvarniUlazPlace, AnOrdinaryUserTypesAWorkTypeWithEnterButNotItsCodeAndCannotDeleteADeliveredOne)
{
    // Forty rows stand for the delivered work types. The user's own codes start well above them,
    // at 501.
    for (int i = 1; i <= 40; ++i) VrstaRada(i, "Vrsta " + std::to_string(i));
    // Set before the register opens, so that the window treats the user as an ordinary one from
    // the start.
    TekuciKorisnik = 1;
    Pozovi3100500VrsteRada("meni");
    auto* f = Aktivni<Tfm3100500VrsteRada>();
    ASSERT_NE(f, nullptr);
    const std::string naslov = "Vrste rada kod obračuna plaća";
    Aktivan(naslov);
    realinput::Click("Unos");
    Upisi("deSifra", "7");
    EXPECT_EQ(f->Polje("Sifra")->Text(), "501") << "the code takes no keys";
    Upisi("deNaziv", "Terenski dodatak");
    // A code typed into a lookup field brings its name from the lists filled in SetUp.
    Upisi("deTip_rada", "1");
    EXPECT_EQ(f->tipRada.naziv->Text(), "Bruto plaća");
    Upisi("deSkupina_rada", "1");
    // A coefficient of zero is what makes the save below fail.
    Upisi("deKoeficijent", "0");
    Upisi("deTip_obracuna", "53");
    Odbijeno(f, naslov);
    // The refusal picks out the field at fault, and the mended value is typed there without
    // another click.
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("Koeficijent"));
    realinput::Key("Ctrl+A");
    realinput::Type("1,25");
    // Return saves the record and opens the next one at once, which is seen from the proposed code
    // moving from 501 to 502.
    realinput::Key("Return");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "502"; }));
    EXPECT_EQ(f->Stanje(), dsInsert) << "the next one starts";
    // The started 502 is given up, so only 501 has been added.
    realinput::Click("Odustani");
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(501)}));
    // The decimal comma typed in the edit must be stored as the number 1.25.
    EXPECT_DOUBLE_EQ(f->Pregled()->FieldByName("Koeficijent")->AsFloat(), 1.25);

    realinput::Click("Tabelarni prikaz");
    // Code 15 is one of the forty, so this user may not delete it.
    ASSERT_TRUE(f->Pregled()->Locate("Sifra", {Variant(15)}));
    realinput::Click("Brisanje");
    // Nothing should open here, so the input is left to settle before the title is checked.
    realinput::Settle();
    EXPECT_EQ(realinput::ActiveWindowTitle(), naslov) << "no question";
    // The forty delivered rows and the new 501: nothing was deleted.
    EXPECT_EQ(f->Pregled()->RecordCount(), 41);
}

TEST_F(StvarniUlazPlace, ABracketASurtaxAndAContributionAreTypedAndSaved)
{
    Pozovi3100200PorDohodak("meni");
    auto* porez = Aktivni<Tfm3100200PorDohodak>();
    ASSERT_NE(porez, nullptr);
    Aktivan("Porez na dohodak");
    realinput::Click("Unos");
    // Tab passes over the first field. The 0 and the 4 then go into the next two, and the 4 is
    // read back below as DoIznosa.
    realinput::Key("Tab");
    realinput::Type("0");
    realinput::Key("Tab");
    realinput::Type("4");
    Upisi("deStopa", "20");
    realinput::Click("Stopa na ukupan iznos");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([porez] { return porez->Stanje() == dsBrowse; }));
    EXPECT_DOUBLE_EQ(porez->Pregled()->FieldByName("DoIznosa")->AsFloat(), 4.0);
    EXPECT_EQ(porez->Pregled()->FieldByName("cfStopaNasve")->AsString(), "DA");

    Pozovi3100300Prirez("meni");
    auto* prirez = Aktivni<Tfm3100300Prirez>();
    ASSERT_NE(prirez, nullptr);
    Aktivan("Prirez na porez na dohodak");
    realinput::Click("Unos");
    // A new entry has the keyboard in its first field, so the name is typed without a click.
    realinput::Type("Grad Zagreb");
    Upisi("deOpcina", "133");
    EXPECT_EQ(prirez->opcina.naziv->Text(), "Zagreb");
    // Of the four decimals typed, the last is dropped, which leaves 18,000.
    Upisi("deStopa", "18,0005");
    EXPECT_EQ(prirez->Polje("Stopa")->Text(), "18,000") << "three decimals at most";
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([prirez] { return prirez->Stanje() == dsBrowse; }));
    // The municipality is stored by its code, and the name shown in the table is looked up from
    // it.
    EXPECT_EQ(prirez->Pregled()->FieldByName("cfOpcina")->AsString(), "Zagreb");

    Pozovi3100400Doprinosi("meni");
    auto* doprinosi = Aktivni<Tfm3100400Doprinosi>();
    ASSERT_NE(doprinosi, nullptr);
    Aktivan("Popis doprinosa plaća");
    realinput::Click("Unos");
    // The first field again has the keyboard after Unos. This 10 is read back through RedBr at the
    // end.
    realinput::Type("10");
    Upisi("deNaziv", "Mirovinsko osiguranje");
    Upisi("deTip_doprinosa", "1");
    Upisi("deSkupina_rada", "1");
    Upisi("deStopa", "20");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([doprinosi] { return doprinosi->Stanje() == dsBrowse; }));
    EXPECT_EQ(doprinosi->Pregled()->FieldByName("RedBr")->AsInteger(), 10);
    EXPECT_EQ(doprinosi->Pregled()->FieldByName("cftip_doprinosa")->AsString(), "Doprinos iz plaće");
}

TEST_F(StvarniUlazPlace, ADependencyIsTypedIntoTheGridAndPostedByLeavingTheRow)
{
    // Both work types must exist beforehand, since the grid row refers to them by code and shows
    // the name of 26.
    VrstaRada(1, "Redovni rad");
    VrstaRada(26, "5% na godine");
    Pozovi3100600Zavisnosti("meni");
    auto* f = Aktivni<Tfm3100600Zavisnosti>();
    ASSERT_NE(f, nullptr);
    Aktivan("Zavisnosti kod pojedinih obračuna");
    realinput::ClickNamed("DBGrid1");
    realinput::Key("Insert");
    // The status panel shows when the new row is open, and typing waits for that.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->sb->Panels()[0].Text == "Unos"; }));
    realinput::Type("1");
    // Six steps to the right lead from ProsjPrije, where the 1 went, to Godine.
    realinput::Key("Tab Tab Tab Tab Tab Tab");
    realinput::Type("26");
    realinput::Key("Return");
    // Leaving the row is what posts it; no save button is involved.
    realinput::Key("Up");
    // Browsing again means the row was posted. The panel's text is added to the message to show
    // the state it stuck in.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Zavisnosti()->State() == dsBrowse; })) << f->sb->Panels()[0].Text;
    EXPECT_EQ(f->Zavisnosti()->FieldByName("ProsjPrije")->AsInteger(), 1);
    EXPECT_EQ(f->Zavisnosti()->FieldByName("Godine")->AsInteger(), 26);
    // The name is looked up from code 26, so it also proves that the value went into the right
    // column.
    EXPECT_EQ(f->Zavisnosti()->FieldByName("cfGodine")->AsString(), "5% na godine");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
}

}  // namespace

}  // namespace kontaro
