// A register on ART_RN.DB and the four input dialogs, driven as a person
// drives them: real key presses and clicks on the widgets shown.

#include "PosTestSupport.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/components/Splash.h"
#include "brissa/pos/InputDialogs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/base/Text.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// The articles register: the grid, two edits and the new-record button.
class TArtikliForma : public TMyFormX {
public:
    // Builds the form in code, as a small stand-alone register. The table is handed over with
    // DodajTablicu and not opened here; PrikaziFormu opens it when the form is shown, which lets a
    // test change the table name in between. ZavrsiKreiranje comes last, when the controls and the
    // table are in place.
    explicit TArtikliForma(TComponent* owner) : TMyFormX(owner)
    {
        SetName("ArtikliForma");
        SetCaption("Artikli");
        SetBounds(50, 50, 520, 320);
        tArt = std::make_unique<TMyTable>();
        tArt->Name = "tArt";
        tArt->SetDatabaseName("Lokal");
        tArt->SetTableName("ART_RN.DB");
        tArt->SetIndexFieldNames("SIFRA");
        tArt->FreeToModify = true;
        DodajTablicu(tArt.get());
        source = std::make_unique<TDataSource>(tArt.get());
        grid = MakeControl<TMyDBGrid>(this, this, "gArt", 8, 8, 500, 200);
        for (const char* f : {"Sifra", "Naziv"}) grid->Columns().Add()->FieldName = f;
        grid->Columns()[0]->SetWidth(120);
        grid->Columns()[1]->SetWidth(300);
        grid->SetDataSource(source.get());
        naziv = MakeControl<TEdit>(this, this, "eNaziv", 8, 220, 300, 24);
        novi = MakeControl<TMyBitBtn>(this, this, "NoviBtn", 320, 220, 100, 26);
        novi->SetCaption("Novi");
        novi->OnClick = [this](TObject*) { ++newClicks; };
        // Keys go to the shared handler together with the grid and the new-record button, which is
        // how Ctrl+Home finds the grid and Ctrl+Return the button.
        OnKeyDown = [this](TObject*, WORD& k, TShiftState s) { ObradiTipke(this, k, s, grid, novi, false); };
        SetActiveControl(grid);
        ZavrsiKreiranje();
    }
    // The members source and tArt are destroyed before the base class frees the grid, so the grid
    // has to let go of the source first.
    ~TArtikliForma() override { grid->SetDataSource(nullptr); }
    // Declared before source, so it is destroyed after it: the source points at this table.
    std::unique_ptr<TMyTable> tArt;
    std::unique_ptr<TDataSource> source;
    TMyDBGrid* grid;
    TEdit* naziv;
    TMyBitBtn* novi;
    // Counts clicks on the new-record button, so a test can tell that a key pressed it exactly
    // once.
    int newClicks = 0;
};

// Makes the table and then fills it. The rows suit the searches: 120 and 121 share the start "12",
// and the names begin with five different letters, so a single letter picks one row.
void FillArticles(const std::string& folder)
{
    OdrzavanjeLokal(folder, "ART_RN.DB", 0);
    TTable t;
    t.SetDatabaseName(folder);
    t.SetTableName("ART_RN");
    t.Open();
    struct A {
        const char* sifra;
        const char* naziv;
    } rows[] = {{"10", "Mlijeko"}, {"11", "Kruh"}, {"120", "Čokolada"}, {"121", "Jaja"}, {"2", "Sol"}};
    for (const A& a : rows) t.AppendRecord({Variant(a.sifra), Variant(a.naziv)});
}

class WorkingFormsTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        OcistiRegistarFormi();
        data = std::make_unique<PosData>();
        PripremiSesiju();
        FillArticles(PutanjaLokal);
    }
    void TearDown() override
    {
        delete forma;
        forma = nullptr;
        // The dialogs are kept in global pointers and stay there between calls. Those a test
        // opened are deleted here; the others are null and skipped.
        for (TForm** f : {reinterpret_cast<TForm**>(&TraziArtikl),
                          reinterpret_cast<TForm**>(&SifraUnos),
                          reinterpret_cast<TForm**>(&KolicinaUnos),
                          reinterpret_cast<TForm**>(&BrojKartice)})
            if (*f) delete *f;
        OcistiRegistarFormi();
        ZatvoriBaze(false);
        data.reset();
        RutinaOslobadjanja = nullptr;
        RealInputTest::TearDown();
    }
    std::string Title(int column) { return forma->grid->Columns()[column]->Title.Caption(); }
    std::string Current() { return forma->tArt->FieldByName("Sifra")->AsString(); }
    void OpenRegister()
    {
        forma = CreateForm<TArtikliForma>(Application);
        PrikaziFormu(forma, nullptr);
        ASSERT_TRUE(realinput::WaitUntil([&] { return forma->Visible(); }));
        realinput::Settle();
    }
    std::unique_ptr<PosData> data;
    // Static, so it outlives the fixture object of one test; TearDown sets it to null to keep a
    // deleted form from reaching the next test.
    static inline TArtikliForma* forma = nullptr;
};

// The column title doubles as the search text with "_" after it. "12" stands on 120, the first
// match; Backspace shortens the text to "1". F2 changes the order and moves the search to the name
// column, where "j" finds Jaja, code 121. Leaving the grid must restore both the code order and
// the plain titles.
TEST_F(WorkingFormsTest, TheGridSearchesAsTheCashierTypesAndF2SwitchesToTheNameOrder)
{
    OpenRegister();
    EXPECT_TRUE(forma->tArt->Active());
    realinput::Type("12");
    EXPECT_EQ(Current(), "120");
    EXPECT_EQ(Title(0), "12_");
    realinput::Key("Backspace");
    EXPECT_EQ(Title(0), "1_");
    realinput::Type("x");  // no code continues with X
    EXPECT_EQ(Title(0), "1_");
    EXPECT_EQ(Current().substr(0, 1), "1");
    realinput::Key("F2");
    EXPECT_EQ(UpperCase(forma->tArt->IndexFieldNames()), "NAZIV");
    EXPECT_EQ(Title(1), "_");
    EXPECT_EQ(Title(0), "Sifra");
    realinput::Type("j");
    EXPECT_EQ(Current(), "121");
    realinput::Key("F2");
    EXPECT_EQ(UpperCase(forma->tArt->IndexFieldNames()), "SIFRA");
    realinput::Key("F2");
    realinput::Key("Tab");  // leaving the grid while ordered by name
    EXPECT_EQ(UpperCase(forma->tArt->IndexFieldNames()), "SIFRA");
    EXPECT_EQ(Title(0), "Sifra");
    EXPECT_EQ(Title(1), "Naziv");
}

TEST_F(WorkingFormsTest, TheRegisterRunsFromTheKeyboardAndKeepsItsWidth)
{
    OpenRegister();
    realinput::Key("Right");  // out of the grid
    EXPECT_EQ(forma->ActiveControl(), forma->naziv);
    realinput::Type("Sol");
    // Drops beeps recorded earlier, so the list checked below comes from F11 alone.
    wintest::ClearRecords();
    realinput::Key("F11");  // the flash over the focused edit
    EXPECT_EQ(wintest::Beeps(), std::vector<UINT>{0});
    EXPECT_EQ(forma->naziv->Text(), "Sol");
    realinput::Key("Ctrl+Return");
    EXPECT_EQ(forma->newClicks, 1);
    EXPECT_EQ(forma->ActiveControl(), forma->novi);
    realinput::Key("Ctrl+Home");
    EXPECT_EQ(forma->ActiveControl(), forma->grid);
    realinput::Key("Escape");
    EXPECT_TRUE(realinput::WaitUntil([&] { return !forma->Visible(); }));
    EXPECT_FALSE(forma->tArt->Active());  // taken out of use, not closed
    // The hidden form sets the table inactive but keeps Otvorena true, so showing the form again
    // makes the table active once more.
    EXPECT_TRUE(forma->tArt->Otvorena);
    ASSERT_EQ(SpremljeneForme().size(), 1u);
    EXPECT_FALSE(forma->HandleAllocated());  // hidden, it holds no windows
    // Shown a second time, the same form object gets new windows; the text typed before must
    // survive that.
    PrikaziFormu(forma, nullptr);
    EXPECT_TRUE(forma->tArt->Active());
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Artikli"; }))
        << realinput::ActiveWindowTitle();
    realinput::Key("Right");
    EXPECT_EQ(realinput::FocusedText(), "Sol");  // new windows, the same texts
}

// The first argument chooses the order, false by code and true by name, and the second is the text
// to start from. "12" has no exact match and stands on 120. Escape and the cancel button both
// return an empty string, even when the starting code exists.
TEST_F(WorkingFormsTest, TheArticleSearchStandsOnTheNearestCodeAndReturnsTheChoice)
{
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Return"); });
    EXPECT_EQ(OdaberiArtikl(false, "12"), "120");
    realinput::When("Pretraživanje šifarnika artikli", [] {
        // The position depends on the layout of the search dialog and has to follow any change to
        // the grid's place or size. One click moves from 120 to 121.
        realinput::ClickAt(466, 116);  // the down arrow of the grid's scroll bar
        realinput::Key("Return");
    });
    EXPECT_EQ(OdaberiArtikl(false, "12"), "121");
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Escape"); });
    EXPECT_EQ(OdaberiArtikl(false, "11"), "");
    realinput::When("Pretraživanje šifarnika artikli", [] {
        EXPECT_EQ(UpperCase(TraziArtikl->tArtikl->IndexFieldNames()), "NAZIV");
        realinput::Click("Zaboravi");
    });
    EXPECT_EQ(OdaberiArtikl(true, "Kr"), "");
}

// The character given to the call is already the first of the text, so "a" and "bcč" make "ABCČ".
// The "*" ends the entry without Return, stays out of the code and is left in ZnakKolicine. In the
// second call one Backspace removes the "X" and the next, on empty text, ends the entry;
// ZnakKolicine is 0 again.
TEST_F(WorkingFormsTest, TheCodeEntryUpperCasesAndEndsOnTheQuantityCharacters)
{
    realinput::When("Unos šifre", [] { realinput::Type("bcč*"); });
    EXPECT_EQ(UnesiSifru(U'a'), "ABCČ");
    EXPECT_EQ(ZnakKolicine, U'*');
    realinput::When("Unos šifre", [] { realinput::Key("Backspace Backspace"); });
    EXPECT_EQ(UnesiSifru(U'x'), "");
    EXPECT_EQ(ZnakKolicine, 0);
}

// The entry hides while the search is open. A choice ends the entry with the article's code: "s"
// finds Sol, so "2" comes back. Escape in the search returns to the entry with its text, here "K",
// kept.
TEST_F(WorkingFormsTest, TheCodeEntryStepsAsideForTheSearchAndTakesItsChoice)
{
    realinput::When("Unos šifre", [] { realinput::Key("F2"); });
    realinput::When("Pretraživanje šifarnika artikli", [] {
        EXPECT_FALSE(realinput::WindowShown("Unos šifre"));
        EXPECT_EQ(UpperCase(TraziArtikl->tArtikl->IndexFieldNames()), "NAZIV");
        realinput::Type("s");
        realinput::Key("Return");
    });
    EXPECT_EQ(UnesiSifru(U'k'), "2");
    realinput::When("Unos šifre", [] { realinput::Key("F1"); });
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Escape"); });
    realinput::When("Unos šifre", [] {
        EXPECT_EQ(SifraUnos->lUnos->Caption(), "K");  // no choice: the text typed so far
        realinput::Key("Return");
    });
    EXPECT_EQ(UnesiSifru(U'k'), "K");
}

// The first argument is the key that opened the keypad and the last the quantity so far. Minus
// starts with 1 shown, so 5 becomes 4. Typing ",5" after Return as the opening key replaces 3 with
// 0.5. After plus, a typed minus cancels the step and closes the dialog without Return, leaving 3.
TEST_F(WorkingFormsTest, TheKeypadCountsDownOnMinusAndTheCardNumberComesBack)
{
    realinput::When("Količina", [] {
        EXPECT_EQ(KolicinaUnos->Unos->Caption(), "1");
        EXPECT_EQ(KolicinaUnos->Book->PageIndex(), 0);
        realinput::Key("Return");
    });
    EXPECT_DOUBLE_EQ(UpitajKolicinu(U'-', "kom", 5), 4);
    realinput::When("Količina", [] {
        realinput::Type("**");
        realinput::Key("Return");
    });
    EXPECT_DOUBLE_EQ(UpitajKolicinu(U'*', "kom", 2), 6);
    realinput::When("Količina", [] {
        realinput::Type(",5");
        realinput::Key("Return");
    });
    EXPECT_DOUBLE_EQ(UpitajKolicinu(U'\r', "kg", 3), 0.5);
    realinput::When("Količina", [] { realinput::Type("-"); });
    EXPECT_DOUBLE_EQ(UpitajKolicinu(U'+', "kom", 3), 3);
    realinput::When("Kreditna kartica", [] {
        realinput::Type("4111 22");
        realinput::Key("Return");
    });
    EXPECT_EQ(UnesiBrojKartice("Kreditna kartica", ""), "4111 22");
}

TEST_F(WorkingFormsTest, AnArticleTheOtherCopyPostedIsInTheSearchAtItsNextCall)
{
    // Opens the search once before the other process writes, so the next call has to notice a
    // record posted after the dialog was first used.
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Escape"); });
    OdaberiArtikl(false, "");
    ChildProcess copy({POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
    ASSERT_EQ(copy.Ask("open ART_RN.DB"), "ok");
    ASSERT_EQ(copy.Ask("append ART_RN.DB 777"), "ok");
    realinput::When("Pretraživanje šifarnika artikli", [] { realinput::Key("Return"); });
    EXPECT_EQ(OdaberiArtikl(false, "777"), "777");
}

// These tests answer notices through a DialogScript or need none, so they do without real key
// presses and the register fixture.
class FormTablesTest : public PosTest {};

TEST_F(FormTablesTest, AFormWhoseTablesFailToOpenIsNotShownAndTheProgressWindowGoes)
{
    PripremiSesiju();
    static TArtikliForma* f = nullptr;
    f = CreateForm<TArtikliForma>(Application);
    // Changed after the form is built and before it is shown, so the opening inside PrikaziFormu
    // is what fails.
    f->tArt->SetTableName("NEMA.DB");
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje"}).Answer(1);
    PrikaziFormu(f, nullptr);
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(OtvoreneForme().empty());
    // Splash may be null if no progress window was made, so the pointer is tested before Visible
    // is asked.
    EXPECT_FALSE(Splash && Splash->Visible());
    EXPECT_FALSE(NapredakTraje());
    // This fixture adds no TearDown of its own, so the form, the form register and the global
    // routine are cleared by hand.
    delete f;
    OcistiRegistarFormi();
    RutinaOslobadjanja = nullptr;
}

// The open is tried again at once only for the error's own words (HANDLE,
// CLOSE): a data folder whose path holds them fails once, with its notice.
TEST_F(FormTablesTest, AnOpenErrorNamingAFolderPathWithCloseInItIsToldAtOnceNotRetried)
{
    PripremiSesiju();
    // The path holds both words, in small and in capital letters, so a search through the whole
    // message would find them in the folder name.
    data->dir.MakeDir("closed handles/CLOSE");
    static TArtikliForma* f = nullptr;
    f = CreateForm<TArtikliForma>(Application);
    f->tArt->SetDatabaseName(data->dir.File("closed handles/CLOSE"));
    f->tArt->SetTableName("NEMA.DB");
    DialogScript script;
    // The script expects a single notice, and its text must be the missing table's own message.
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Tablica ne postoji."}).Answer(1);
    PrikaziFormu(f, nullptr);
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(OtvoreneForme().empty());
    delete f;
    OcistiRegistarFormi();
    RutinaOslobadjanja = nullptr;
}

// Two tables are announced. The first step shows progress 1 and the second, reaching the announced
// number, hides the window and ends the progress without a further call.
TEST_F(FormTablesTest, TheProgressWindowCountsTheTablesBeingOpened)
{
    PripremiSesiju();
    NajaviOtvaranje(2);
    ASSERT_TRUE(Splash);
    EXPECT_EQ(Splash->Caption(), "Otvaranje baza");
    EXPECT_TRUE(Splash->Panel->Visible());
    KorakNapretka();
    EXPECT_EQ(Splash->Broj->Progress(), 1);
    KorakNapretka();
    EXPECT_FALSE(Splash->Visible());
    EXPECT_FALSE(NapredakTraje());
    RutinaOslobadjanja = nullptr;
}

}  // namespace

}  // namespace brissa
