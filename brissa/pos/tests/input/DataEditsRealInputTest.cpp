// The articles register of the data-aware edits driven as a person drives
// it: real key presses and clicks, the code notices answered on screen.

#include "PosTestSupport.h"
#include "brissa/pos/demo/DataEditsForm.h"

#include "brissa/components/FormRegistry.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Types codes, arrow keys, Ctrl+Delete and tariff numbers into an articles form on screen, then
// checks its controls and the data behind them. SetUp fills the database, builds the tables, shows
// the form and calls Povezi once the form is visible. A test arranges the answer to a question
// with When before it presses the key that raises the question. Kod reads the form's current
// record, while Artikala opens the table afresh to count what is stored.
class DataEditsRealInputTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        OcistiRegistarFormi();
        data = std::make_unique<PosData>();
        PripremiSesiju();
        NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal);
        tables = std::make_unique<UnosTablice>();
        forma = new TUnosForma<>(Application, *tables);
        PrikaziFormu(forma, nullptr);
        ASSERT_TRUE(realinput::WaitUntil([&] { return forma->Visible(); }));
        forma->Povezi();
        realinput::Settle();
    }
    void TearDown() override
    {
        // The form was built on a reference to *tables, so it has to go before tables is reset
        // further down.
        delete forma;
        forma = nullptr;
        OcistiRegistarFormi();
        ZatvoriBaze(false);
        tables.reset();
        data.reset();
        RutinaOslobadjanja = nullptr;
        RealInputTest::TearDown();
    }
    std::string Kod() { return forma->tArt->FieldByName("Sifra")->AsString(); }
    std::string Aktivna() { return forma->ActiveControl() ? forma->ActiveControl()->Name() : std::string(); }
    // Counts through a table object of its own, so the form's current record and state stay as
    // they were.
    int Artikala()
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        return t.RecordCount();
    }

    std::unique_ptr<PosData> data;
    std::unique_ptr<UnosTablice> tables;
    static inline TUnosForma<>* forma = nullptr;
};

// The articles are browsed in the order 10, 20, 30. From the name edit Up only moves the focus to
// the code; from the code edit Up and Down change the record.
TEST_F(DataEditsRealInputTest, ACodeAndEnterFindTheRecordUpAndDownBrowse)
{
    ASSERT_EQ(Aktivna(), "eSifra");
    EXPECT_EQ(realinput::FocusedText(), "10");
    realinput::Type("30");
    realinput::Key("Return");
    EXPECT_EQ(Kod(), "30");
    EXPECT_EQ(Aktivna(), "eNaziv");
    EXPECT_EQ(realinput::FocusedText(), "Sol");
    realinput::Key("Up");  // back to the code
    EXPECT_EQ(Aktivna(), "eSifra");
    realinput::Key("Up");
    EXPECT_EQ(Kod(), "20");
    EXPECT_EQ(realinput::FocusedText(), "20");
    realinput::Key("Down");
    EXPECT_EQ(Kod(), "30");
    realinput::Key("Down");  // past the last record: a new one
    EXPECT_EQ(forma->tArt->State(), dsInsert);
    EXPECT_EQ(realinput::FocusedText(), "");
}

TEST_F(DataEditsRealInputTest, ANewCodeIsCreatedAfterTheQuestion)
{
    realinput::Type("45");
    realinput::When("Šifra artikla", [] {
        EXPECT_EQ(realinput::ActiveWindowTitle(), "Šifra artikla");
        realinput::Click("Da, kreiraj !");
    });
    realinput::Key("Return");
    EXPECT_EQ(Kod(), "45");
    EXPECT_EQ(Artikala(), 4);
    EXPECT_EQ(Aktivna(), "eNaziv");
    realinput::Type("Jogurt");
    realinput::Key("Return");
    EXPECT_EQ(forma->tArt->FieldByName("Naziv")->AsString(), "Jogurt");
}

TEST_F(DataEditsRealInputTest, DecliningTheNewCodeAndTheRenameKeepsTheOldCode)
{
    realinput::Type("45");
    // Escape on the first question brings a second one under the same title, so its answer is
    // arranged from inside the first handler. Refusing both leaves code 10 and three articles.
    realinput::When("Šifra artikla", [] {
        realinput::Key("Escape");
        realinput::When("Šifra artikla", [] { realinput::Click("Ne !"); });
    });
    realinput::Key("Return");
    EXPECT_EQ(Kod(), "10");
    EXPECT_EQ(Artikala(), 3);
}

TEST_F(DataEditsRealInputTest, CtrlDelDeletesAfterTheQuestion)
{
    realinput::When("Šifra artikla", [] { realinput::Click("Ne brisati !"); });
    realinput::Key("Ctrl+Delete");
    EXPECT_EQ(Artikala(), 3);
    // The second Ctrl+Delete has to start from the code edit again, whatever the refused question
    // left focused.
    forma->eSifra->SetFocus();
    realinput::When("Šifra artikla", [] { realinput::Click("Da, obriši !"); });
    realinput::Key("Ctrl+Delete");
    EXPECT_EQ(Artikala(), 2);
    EXPECT_EQ(Kod(), "30");
    EXPECT_EQ(Aktivna(), "bNovi");  // the focus went back
}

TEST_F(DataEditsRealInputTest, ANewTariffIsTypedIntoTheComboAndCreatedThere)
{
    forma->cTarifa->SetFocus();
    realinput::Settle();
    realinput::Type("5");
    realinput::When("Tarifni broj poreza", [] { realinput::Click("Da, kreiraj !"); });
    realinput::Key("Return");
    // The article does not store the tariff code itself: it holds 4 while the tariff row shows
    // "5", and below it holds 3 for the tariff shown as "0".
    EXPECT_EQ(forma->tArt->FieldByName("Tarifa")->AsInteger(), 4);
    EXPECT_EQ(forma->tPorez->FieldByName("Tarifa")->AsString(), "5");
    EXPECT_EQ(Aktivna(), "eTarifaIme");  // the new tariff's name is typed next
    // Another tariff picked from the list.
    forma->cTarifa->SetFocus();
    realinput::Settle();
    realinput::Key("F4");
    EXPECT_TRUE(forma->cTarifa->DroppedDown());
    realinput::Key("Home Return");  // the first row: 0
    EXPECT_EQ(forma->cTarifa->Text(), "0");
    // The Return sent with Home picks the row and fills the combo's text; the article's field is
    // checked after this further Return.
    realinput::Key("Return");
    EXPECT_EQ(forma->tArt->FieldByName("Tarifa")->AsInteger(), 3);
    EXPECT_EQ(forma->eTarifaIme->Text(), "Oslobođeno");
}

}  // namespace

}  // namespace brissa
