// The contributions: listed by order number, a new one after the highest code
// with the next order number, a taken code replaced without a word, type and
// work group from their code lists, the rate above zero.
#include "kontaro/payroll/_3100400Doprinosi.h"
#include "kontaro/payroll/tests/PlacaTest.h"

namespace kontaro {

namespace {

// Tests the contributions register: the proposed numbers, the listing by order number and the
// refusals of a save. SetUp fills the two code lists that type and work group are checked against.
// Doprinos stores rows directly, while Otvori opens the window in f for entries typed by hand.
// Odbijeno clicks save once, expects one message and leaves the entry open for the next
// correction.
class Doprinosi : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        // Types 1 and 2 and work group 1 are the known codes; the tests use 3 and 7 as unknown
        // ones.
        Vrijednost("tip_doprinosa", 1, "Doprinos iz plaće");
        Vrijednost("tip_doprinosa", 2, "Doprinos na plaću");
        Vrijednost("skupina_rada", 1, "Plaća");
    }
    void Otvori()
    {
        Pozovi3100400Doprinosi("meni");
        f = Aktivni<Tfm3100400Doprinosi>();
        ASSERT_NE(f, nullptr);
    }
    // Writes straight to the table, past the window's checks. Each row gets work group 1 and a
    // rate of 5, so only code, order number, name and type vary.
    static void Doprinos(int sifra, int redBr, const std::string& naziv, int tip = 1)
    {
        TData d;
        DodajRed(d.taDoprinosi,
                 PutSkupne,
                 {{"Sifra", Variant(sifra)},
                  {"RedBr", Variant(redBr)},
                  {"Naziv", Variant(naziv)},
                  {"Tip_doprinosa", Variant(tip)},
                  {"Skupina_rada", Variant(1)},
                  {"Stopa", Variant(5.0)}});
    }
    void Odbijeno(const std::string& poruka, TWinControl* fokus)
    {
        DialogScript script;
        OdgovoriPoruci(script, poruka, 1);
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
        EXPECT_EQ(f->Stanje(), dsInsert) << poruka;
        EXPECT_EQ(vcltest::FocusedControl(f), fokus) << poruka;
    }
    Tfm3100400Doprinosi* f = nullptr;
};

TEST_F(Doprinosi, TheFirstIsNumberedOneAndTheNextFollowTheHighestCode)
{
    Otvori();
    EXPECT_EQ(f->Caption(), "Popis doprinosa plaća");
    EXPECT_EQ(f->gbRedoslijed->ItemIndex(), 2) << "red.br. at start";
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "1");
    EXPECT_EQ(f->Polje("RedBr")->Text(), "1");
    EXPECT_EQ(vcltest::FocusedControl(f), f->Polje("RedBr"));
    ASSERT_TRUE(vcltest::Click(f->bbOdustani));

    // Codes 1 to 5 listed by order number 50 down to 10.
    for (int i = 1; i <= 5; ++i) Doprinos(i, 60 - 10 * i, "Doprinos " + std::to_string(i));
    // The rows were added while the window was open, and the proposal must still see them. Code 5
    // has order number 60 - 50 = 10, so 6 and 11 are proposed, and not 51 after the largest order
    // number.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(f->Polje("Sifra")->Text(), "6");
    EXPECT_EQ(f->Polje("RedBr")->Text(), "11") << "the order number of the highest code + 1";
    // Code 3 belongs to a stored row. No DialogScript is set up, as the save is to replace the
    // code silently with 6.
    Upisi(f, "Sifra", "3");
    Upisi(f, "Naziv", "Zdravstveno osiguranje");
    Upisi(f, "Tip_doprinosa", "2");
    EXPECT_EQ(f->tipDoprinosa.naziv->Text(), "Doprinos na plaću");
    Upisi(f, "Skupina_rada", "1");
    Upisi(f, "Stopa", "16,5");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Sifra")->AsInteger(), 6) << "a taken code: the last + 1, no message";
    EXPECT_EQ(f->Pregled()->FieldByName("cftip_doprinosa")->AsString(), "Doprinos na plaću");
    EXPECT_EQ(f->Pregled()->FieldByName("cfSkupina_rada")->AsString(), "Plaća");
    std::vector<int> redoslijed;
    // Walks the browse from its first row to read the order as listed.
    for (f->Pregled()->First(); !f->Pregled()->Eof(); f->Pregled()->Next())
        redoslijed.push_back(int(f->Pregled()->FieldByName("RedBr")->AsInteger()));
    // The new row, with order number 11, falls between 10 and 20, although it was stored last.
    EXPECT_EQ(redoslijed, (std::vector<int>{10, 11, 20, 30, 40, 50}));
}

TEST_F(Doprinosi, TypeAndWorkGroupMustBeInTheirListsAndTheRateAboveZero)
{
    Doprinos(1, 1, "Mirovinsko");
    Otvori();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    // The stored name in capitals, so the comparison must ignore case.
    Upisi(f, "Naziv", "MIROVINSKO");
    Odbijeno("Naziv već postoji", f->Polje("Naziv"));
    Upisi(f, "Naziv", "Zapošljavanje");
    // An empty code and an unknown one get the same message and the same focus.
    for (const char* tip : {"", "3"}) {
        Upisi(f, "Tip_doprinosa", tip);
        Odbijeno("Tip doprinosa nije evidentiran", f->tipDoprinosa.sifra);
    }
    Upisi(f, "Tip_doprinosa", "2");
    for (const char* skupina : {"", "7"}) {
        Upisi(f, "Skupina_rada", skupina);
        Odbijeno("Skupina rada nije evidentiran", f->skupinaRada.sifra);
    }
    Upisi(f, "Skupina_rada", "1");
    // Zero itself is refused, so the rate has to be strictly positive.
    Upisi(f, "Stopa", "0");
    Odbijeno("Stopa mora biti veća od nule!", f->Polje("Stopa"));
    Upisi(f, "Stopa", "1,7");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
}

}  // namespace

}  // namespace kontaro
