// The VAT books' renumbering and prints as a clerk works them: real Qt mouse
// and key events to the windows shown, message boxes answered in their own
// loops.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/_3200300PorevRepUpit.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

// Works the VAT book window and its print request through real mouse and key events, with the
// modal windows answered by handlers queued beforehand. The fixture writes five entries to the
// outgoing book whose row numbers have gaps, a duplicate and an order unlike that of their dates,
// so a renumbering has something to change. One test runs the renumbering dialogs and compares the
// stored numbers through Brojevi; the other follows how the request's fields set one another.
// PoSesiji closes the windows left over.
class StvarniUlazKnjiga : public SaStvarnimUlazom<RacuniTest> {
protected:
    void SetUp() override
    {
        SaStvarnimUlazom::SetUp();
        // Pairs of row number and day of March. By entry R1 to R5 the numbers start as 2, 5, 1, 5,
        // 9; only the first pair names its type, and the rest take it from there.
        for (auto [redbr, dan] : {std::pair{1, 3}, {2, 1}, {5, 2}, {5, 4}, {9, 5}})
            Red("taIra",
                PutGodine,
                {{"Tip", Variant(1)},
                 {"Redbr", Variant(redbr)},
                 {"Brojrn", Variant("R" + std::to_string(dan))},
                 {"Datum", Variant(EncodeDate(2003, 3, dan))},
                 {"Partner", Variant(100)},
                 {"Naziv", Variant("Alfa d.o.o. Zagreb")},
                 {"IznosRn", Variant(10.0 * dan)},
                 {"Nepodl", Variant(10.0 * dan)}});
    }
    void PoSesiji() override
    {
        ZatvoriProzore([](TCustomForm* f) {
            // The cast gives null for other kinds of window, which need no such step before
            // closing.
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
        });
    }
    // Row numbers by entry: R1 .. R5 (named after their day of March).
    std::vector<int> Brojevi()
    {
        TTable* t = Tablica("taIra");
        // The digit after "R" gives the place: "R3" goes to index 2. This holds only for names R1
        // to R5; another number would write outside the vector. An entry missing from the table
        // stays 0.
        std::vector<int> b(5);
        for (t->First(); !t->Eof(); t->Next())
            b[std::stoi(t->FieldByName("Brojrn")->AsString().substr(1)) - 1] = Broj(t, "Redbr");
        return b;
    }
};

TEST_F(StvarniUlazKnjiga, ABookIsRenumberedByRowNumbersThenByDatesFromItsWindow)
{
    Pozovi3200100Ira(1, "meni");
    auto* f = dynamic_cast<TfmKnjigaPdv*>(FormaKlase("Tfm3200100Ira"));
    ASSERT_NE(f, nullptr);
    Aktivan("Za isporučena dobra i usluge");
    // Each flag is set inside a handler and read after the windows have closed, so a message that
    // never came shows up as false.
    bool prekinuto = false, brojevima = false, datumima = false;
    // The handlers are queued before the click that opens the first dialog, since the dialogs run
    // their own loops. Those with the same title are used in the order given, so moving one
    // changes the scenario: a cancelled run, one by row numbers, one by dates, then leaving.
    realinput::When("Renumeracija redova", [] {
        EXPECT_TRUE(Vidi("Za isporučena dobra i usluge"));
        realinput::Key("Enter");  // "Renumeracija", the default button
    });
    // Cancelling the confirmation leads back to the request window, which the next handler
    // answers.
    realinput::When("Renumeracija!", [&prekinuto] {
        prekinuto = Vidi("Početak renumeracija stavaka knjige!");
        realinput::Click("Prekid");
    });
    realinput::When("Renumeracija redova", [] {
        realinput::Click("rednim brojevima");
        realinput::Click("Renumeracija");
    });
    realinput::When("Renumeracija!", [] { realinput::Click("Renumeracija"); });
    realinput::When("Obavijest", [&brojevima] {
        brojevima = Vidi("Raspoređivanje stavaka je uspješno završena!");
        realinput::Click("OK");
    });
    realinput::When("Renumeracija redova", [] {
        realinput::Click("datumima");
        realinput::Key("Enter");
    });
    realinput::When("Renumeracija!", [] { realinput::Key("Alt+R"); });
    realinput::When("Obavijest", [&datumima] {
        datumima = Vidi("Raspoređivanje stavaka je uspješno završena!");
        realinput::Key("Enter");
    });
    // The request comes back after a finished run too, so it has to be closed explicitly.
    realinput::When("Renumeracija redova", [] { realinput::Key("Alt+Z"); });
    realinput::Click("Renumeracija");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Renumeracija redova"); }));
    EXPECT_TRUE(prekinuto);
    EXPECT_TRUE(brojevima);
    EXPECT_TRUE(datumima);
    // Ordering by row numbers would have put R3 first and R1 second; 1 to 5 in day order can only
    // come from the later run by dates.
    EXPECT_EQ(Brojevi(), (std::vector<int>{1, 2, 3, 4, 5})) << "by dates at the end";
    // R5 was stored as 9, so reading 5 here shows that the window's own table was refreshed.
    f->Pregled()->Last();
    EXPECT_EQ(f->Pregled()->FieldByName("Brojrn")->AsString(), "R5") << "the window shows the new numbers";
    EXPECT_EQ(f->Pregled()->FieldByName("Redbr")->AsInteger(), 5);
}

TEST_F(StvarniUlazKnjiga, TheRequestsAllBooksAndPartnerFollowWhatIsClickedAndTyped)
{
    Pozovi3200300PorevRepUpit(0);
    auto* u = dynamic_cast<Tfm3200300PorevRepUpit*>(FormaKlase("Tfm3200300PorevRepUpit"));
    ASSERT_NE(u, nullptr);
    Aktivan("Porezne evidencije - izvještaji");
    EXPECT_EQ(u->ira.edTipNaziv->Text(), "Za isporučena dobra i usluge");
    realinput::ClickNamed("cbIraSveKnjige");
    // Ticking all books puts 0 in the type field and disables the choice of order; unticking
    // brings back book 1.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ira.edTip->Text() == "0"; }));
    EXPECT_EQ(u->ira.edTipNaziv->Text(), "Sve knjige I-RA");
    EXPECT_FALSE(u->ira.rgRedoslijed->Enabled());
    realinput::ClickNamed("cbIraSveKnjige");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ira.edTip->Text() == "1"; }));
    realinput::ClickNamed("edIraPartner");
    realinput::Type("100");
    // Typing a partner ticks the box that limits the print to that partner, without a click on it.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->ira.cbSamoPartner->Checked(); }));
    EXPECT_EQ(u->ira.edPartnerNaziv->Text(), "Alfa d.o.o.");
    realinput::ClickNamed("edIraRedbrOd");
    realinput::Type("2");
    realinput::ClickNamed("edIraRedbrDo");
    realinput::Type("4");
    EXPECT_EQ(u->ira.edRedbrDo->Text(), "4");
    realinput::ClickNamed("edIraPartner");
    // Selecting everything first lets a single Backspace empty the field.
    realinput::Key("Ctrl+A");
    realinput::Key("Backspace");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->ira.cbSamoPartner->Checked(); }))
        << "an empty partner unticks it";
    Aktivan("Porezne evidencije - izvještaji");
    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Porezne evidencije - izvještaji"); }));
}

}  // namespace

}  // namespace kontaro
