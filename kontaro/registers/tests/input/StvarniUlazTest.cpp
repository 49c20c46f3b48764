// The registers' main paths with a person's mouse and keyboard: real Qt
// events to the widgets shown, message boxes answered in their own loops.
#include "kontaro/registers/_0000100Sistem.h"
#include "kontaro/registers/_0000500Sound.h"
#include "kontaro/registers/_0001700Vri_sif.h"
#include "kontaro/registers/_0004300Prekid.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"
#include "platform/win/WinTesting.h"

#include <algorithm>

namespace kontaro {

namespace {

// Walks through a value list, a code picker, the program switches, the settings and the sounds
// with real mouse and keyboard events. SetUp gives the tests a list "valuta" with the codes 1
// (EUR) and 12 (USD), and the expected codes and row counts build on these two rows. Tests open a
// window by a direct call, let Aktivan confirm that it has the focus, and then work through
// realinput. Outcomes are checked on the form, in the stored data or in globals such as
// NacinZvuka, which the tests set back to 0 after use.
class StvarniUlaz : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
        DodajPopis({.sifrarnik = "valuta", .naziv = "Popis valuta"});
        DodajVrijednost("valuta", 1, "EUR");
        DodajVrijednost("valuta", 12, "USD");
    }
    void TearDown() override
    {
        // Closing the windows comes before the end of the session, and the base fixture is
        // released after both.
        ZatvoriProzore();
        sesija_.reset();
        RegistriTest::TearDown();
    }
    // Windows opened by the test's own calls (not by input) come up to date first.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlaz, AValueIsEnteredSavedWithEnterAndDeletedAfterTheQuestion)
{
    Pozovi0001700Vri_sif("valuta", "meni");
    auto* f = dynamic_cast<Tfm0001700Vri_sif*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    Aktivan("Popis valuta");
    realinput::Click("Unos");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Unos");
    realinput::Type("Švicarski franak");
    realinput::Key("Return");  // "Sljedeći": saved, the next value starts
    // The new value gets 13, one after the highest code 12, and the form then offers 14. Waiting
    // for "14" therefore proves that the first value was saved.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Polje("Sifra")->Text() == "14"; }));
    realinput::Key("Escape");
    EXPECT_EQ(f->Stanje(), dsInsert) << "Escape does nothing";
    realinput::Click("Odustani");
    EXPECT_EQ(f->sb->Panels()[0].Text, "Pregled");
    // Locate also leaves the table on the new row, and this is the row that the deletion below
    // removes.
    ASSERT_TRUE(f->Pregled()->Locate("Sifrarnik;Sifra", {Variant("valuta"), Variant(13)}));
    EXPECT_EQ(f->Pregled()->FieldByName("Naziv")->AsString(), "Švicarski franak");

    // The answer has to be waiting before the click, as the question box runs its own loop.
    realinput::When("Kontaro", [] { realinput::Click("Briši"); });
    realinput::Click("Brisanje");
    // Three rows, EUR, USD and the franc, become two.
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Pregled()->RecordCount() == 2; }));
}


TEST_F(StvarniUlaz, ALetterTypedInACodeFieldPicksTheCodeWithEnter)
{
    KreirajTablice(skupne_, {"tecaj"});
    // Application is the owner of the form, so the test keeps a plain pointer and does not delete
    // it.
    auto* forma = new TfmSaValutom(Application);
    forma->Show();
    Aktivan("Tečajna lista");
    realinput::Click("Unos");
    realinput::ClickNamed("deValuta");
    NacinIzlazaIzSifrarnika = 3;  // the picker closes after the choice
    // "U" is the first letter of "USD", so Return picks code 12 and not code 1, "EUR".
    realinput::Type("U");
    Aktivan("Izbornik - Popis valuta");
    EXPECT_EQ(realinput::FocusedText(), "U");
    realinput::Key("Return");
    EXPECT_EQ(Screen->ActiveForm(), forma) << "the calling window is active again";
    ASSERT_TRUE(realinput::WaitUntil([forma] { return forma->valuta.sifra->Text() == "12"; }))
        << forma->valuta.sifra->Text();
    EXPECT_EQ(forma->valuta.naziv->Text(), "USD");
    // A picker that was closed may still exist as a form, so its visibility is checked and not its
    // absence.
    for (TCustomForm* izbornik : ProzoriKlase("Tfm0001700Vri_sif"))
        EXPECT_FALSE(izbornik->Visible()) << "closed by the switch";
    NacinIzlazaIzSifrarnika = 0;
    // Ends the insert begun with "Unos", which was needed only to make the code field editable.
    forma->Uredjivanje()->Cancel();
}

// Croatian letters are two bytes each: the picker opens for š, Š and ž as it
// does for a and Z, with the letter as its search; č and Đ open nothing.
TEST_F(StvarniUlaz, EachLetterThatOpensThePickerIsItsSearchCroatianOnesToo)
{
    KreirajTablice(skupne_, {"tecaj"});
    auto* forma = new TfmSaValutom(Application);
    forma->Show();
    Aktivan("Tečajna lista");
    realinput::Click("Unos");
    const struct {
        const char* tipka;
        bool otvara;
    } slucajevi[] = {
        {"a", true}, {"Z", true}, {"š", true}, {"Š", true}, {"ž", true}, {"Ž", true}, {"č", false}, {"Đ", false}};
    for (const auto& slucaj : slucajevi) {
        SCOPED_TRACE(slucaj.tipka);
        realinput::ClickNamed("deValuta");
        realinput::Type(slucaj.tipka);
        // Lets the events of the keystroke run out. The letters that open nothing give no window
        // to wait for, so without this the checks could pass before a picker had time to appear.
        realinput::Settle();
        if (!slucaj.otvara) {
            EXPECT_EQ(Screen->ActiveForm(), forma);
            for (TCustomForm* izbornik : ProzoriKlase("Tfm0001700Vri_sif")) EXPECT_FALSE(izbornik->Visible());
            continue;
        }
        Aktivan("Izbornik - Popis valuta");
        const auto tekstovi = realinput::VisibleTexts();
        EXPECT_NE(std::find(tekstovi.begin(), tekstovi.end(), "Prijenos"), tekstovi.end());
        EXPECT_EQ(realinput::FocusedText(), slucaj.tipka);
        // Leaves the picker without a choice. The next round clicks "deValuta" on the calling
        // form, so that form must be active again first.
        realinput::Click("Izlaz");
        ASSERT_TRUE(realinput::WaitUntil([forma] { return Screen->ActiveForm() == forma; }));
    }
    forma->Uredjivanje()->Cancel();
}

TEST_F(StvarniUlaz, ASwitchValueClickedIsSavedAtOnce)
{
    TData d;
    // One switch with three possible values is set up. It starts at Sifra 1, the same as
    // NacinZvuka below, so the later change to 2 can come only from the click.
    DodajRed(d.taPrekid,
             PutSkupne,
             {{"Prekidac", Variant("zvuk_u_programu")},
              {"Sifra", Variant(1)},
              {"Grupa", Variant("sist")},
              {"Opis_prekidaca", Variant("Zvuk u programu")}});
    for (auto [sifra, tekst] :
         std::initializer_list<std::pair<int, const char*>>{{0, "Bez zvuka"}, {1, "Zvukovi"}, {2, "Beep"}})
        DodajRed(d.taVri_prekid,
                 PutSkupne,
                 {{"Prekidac", Variant("zvuk_u_programu")}, {"Sifra", Variant(sifra)}, {"vrijednost", Variant(tekst)}});
    NacinZvuka = 1;
    Pozovi0004300Prekid("sist", "Sistemski prekidači");
    auto* f = dynamic_cast<Tfm0004300Prekid*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    Aktivan("Sistemski prekidači");
    // CellRect is relative to the grid, so the grid's own Left and Top are added to the middle of
    // the cell. For a grid at Left 300 and a cell from 10 to 110, the click lands at 300 + 60 =
    // 360. Row 2, counted from 0, is the third value, "Beep".
    const TRect celija = f->DBGrid2->CellRect(0, 2);
    realinput::ClickAt(f->DBGrid2->Left() + (celija.Left + celija.Right) / 2,
                       f->DBGrid2->Top() + (celija.Top + celija.Bottom) / 2);
    // No save button is pressed: the click alone must change the running setting and, as the next
    // check shows, the stored switch.
    ASSERT_TRUE(realinput::WaitUntil([] { return NacinZvuka == 2; }));
    EXPECT_EQ(CitajPrekidac("zvuk_u_programu", "broj").AsInteger(), 2);
    NacinZvuka = 0;
}

TEST_F(StvarniUlaz, ASettingIsAddedAndASoundTried)
{
    Pozovi0000100Sistem();
    Aktivan("Sistemska evidencija");
    realinput::Click("Unos");
    realinput::Type("nema_podatka");
    realinput::Key("Tab");
    realinput::Type("Nema podatka");
    realinput::Click("Spremi");
    EXPECT_EQ(CitajSistem("nema_podatka"), "Nema podatka");

    TData d;
    DodajRed(d.taSound, PutSistem, {{"naziv", Variant("obavijest")}, {"sadrzaj", Variant("obavijest.wav")}});
    Pozovi0000500Sound();
    Aktivan("Popis zvukova u programu");
    NacinZvuka = 1;
    // Forgets earlier sound requests, so that the count of one below belongs to this click.
    wintest::ClearRecords();
    realinput::Click("Testiranje");
    // An ASSERT, because the next line reads element 0 and needs it to exist.
    ASSERT_EQ(wintest::SoundRequests().size(), 1u);
    // Looks for the file name inside the request, which leaves room for a folder in front of it.
    EXPECT_NE(wintest::SoundRequests()[0].name.find("obavijest.wav"), std::string::npos);
    NacinZvuka = 0;
}

}  // namespace

}  // namespace kontaro
