// The settings and sounds editors: order, search, the name checks, closing
// drops an edit, and "Testiranje" plays the row's event as the program would.
#include "kontaro/registers/_0000100Sistem.h"
#include "kontaro/registers/_0000500Sound.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/win/WinTesting.h"

namespace kontaro {

namespace {

// Every test begins with three settings rows and two sound rows, written straight to the tables
// before a window is opened. A window is opened through the same function the program calls and is
// then taken from Screen as the active form. From there the tests type, click and compare both the
// window's state and the stored rows.
class SistemISound : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        TData d;
        // The groups go in as b, a, c, so a list that starts with mrezni_rad can't simply be
        // showing the order of insertion.
        for (auto [naziv, vrijednost, grupa] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"tekuca_godina", "2024", "b"}, {"mrezni_rad", "0", "a"}, {"nema_podatka", "Nema podatka", "c"}})
            DodajRed(d.taSistem,
                     PutSistem,
                     {{"naziv", Variant(naziv)},
                      {"vrijednost", Variant(vrijednost)},
                      {"grupa", Variant(grupa)},
                      {"skupina", Variant("")}});
        for (auto [naziv, sadrzaj] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"obavijest", "obavijest.wav"}, {"probni_dogadjaj", "greska.wav"}})
            DodajRed(d.taSound,
                     PutSistem,
                     {{"naziv", Variant(naziv)}, {"sadrzaj", Variant(sadrzaj)}, {"brojBeepova", Variant(1)}});
    }
    template <class F>
    F* Otvori(void (*opener)())
    {
        opener();
        // The cast gives null when some other kind of form is active. EXPECT_NE only records that,
        // because the ASSERT macros can't be used in a function that returns a value.
        auto* f = dynamic_cast<F*>(Screen->ActiveForm());
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_F(SistemISound, SettingsListByGroupSearchByNameAndRefuseATakenName)
{
    auto* f = Otvori<Tfm0000100Sistem>(&Pozovi0000100Sistem);
    EXPECT_EQ(f->Caption(), "Sistemska evidencija");
    f->Pregled()->First();
    EXPECT_EQ(f->Pregled()->FieldByName("naziv")->AsString(), "mrezni_rad") << "group a first";
    // This also sets the row for the next steps: tekuca_godina is the one that gets edited and
    // renamed below.
    vcltest::TypeText(vcltest::FindAs<TEdit>(f, "edTraziNaziv"), "t");
    EXPECT_EQ(f->Pregled()->FieldByName("naziv")->AsString(), "tekuca_godina");

    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "naziv", "mrezni_rad");
    DialogScript script;
    // The answer has to be queued before the click, since the message comes up while the click is
    // being handled.
    OdgovoriPoruci(script, "Naziv već postoji", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsEdit);
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("naziv"));
    // The refused edit is still open, so a new name and a second save are enough.
    Upisi(f, "naziv", "tekuca_godina_nova");  // a name no other row has
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    // Reading by the new name gives the old value 2024, so the rename kept the rest of the row.
    EXPECT_EQ(CitajSistem("tekuca_godina_nova"), "2024");

    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // Nothing is typed into the new row, so its name is empty when it is saved.
    OdgovoriPoruci(script, "Niste upisali podatak", 1);
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsInsert);
    EXPECT_TRUE(f->CloseQuery()) << "closing drops the unsaved row without a question";
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(SistemISound, TestingPlaysTheRowsEventAsTheProgramWould)
{
    auto* f = Otvori<Tfm0000500Sound>(&Pozovi0000500Sound);
    EXPECT_EQ(f->Caption(), "Popis zvukova u programu");
    // NacinZvuka is a global: 1 plays the wave file, 2 beeps. The test puts it back to 0 at its
    // end so that later tests don't inherit it.
    NacinZvuka = 1;
    vcltest::TypeText(vcltest::FindAs<TEdit>(f, "edTraziNaziv"), "prob");
    ASSERT_EQ(f->Pregled()->FieldByName("naziv")->AsString(), "probni_dogadjaj");
    // Earlier requests are thrown away, so the count of one belongs to this click alone.
    wintest::ClearRecords();
    ASSERT_TRUE(vcltest::Click(f->bbTestiranje));
    ASSERT_EQ(wintest::SoundRequests().size(), 1u);
    // Only the file name is looked for, so a folder in front of it doesn't matter.
    EXPECT_NE(wintest::SoundRequests()[0].name.find("greska.wav"), std::string::npos);
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    EXPECT_TRUE(f->bbTestiranje->Enabled()) << "in every state";
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));
    NacinZvuka = 2;  // beeps
    wintest::ClearRecords();
    // The grid's double-click handler is called directly and must do the same as the button.
    f->DBGrid1->OnDblClick(f->DBGrid1);
    EXPECT_TRUE(wintest::SoundRequests().empty());
    // The row was stored with brojBeepova 1, hence one beep.
    EXPECT_EQ(wintest::Beeps().size(), 1u);
    NacinZvuka = 0;
}

}  // namespace

}  // namespace kontaro
