// The invoice window, the pro-forma window with its discount and transfer, and
// the VAT-book windows as a clerk works them: real Qt mouse and key events to
// the windows shown, message boxes answered in their own loops.
#include "kontaro/common/testing/SaStvarnimUlazom.h"
#include "kontaro/invoicing/_2500400Predracuni.h"
#include "kontaro/invoicing/_3200100Ira.h"
#include "kontaro/invoicing/tests/RacuniTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <algorithm>

namespace kontaro {

namespace {

class StvarniUlazRacuna : public SaStvarnimUlazom<RacuniTest> {
protected:
    // Hands ZatvoriProzore a step that cancels the open edit of a VAT-book window. A test that
    // stops at a failed ASSERT halfway through a row would otherwise leave that row in insert
    // state. Other forms fail the cast and are left alone.
    void PoSesiji() override
    {
        ZatvoriProzore([](TCustomForm* f) {
            if (auto* k = dynamic_cast<TfmKnjigaPdv*>(f)) Prekini({k->Uredjivanje()});
        });
    }
};

// Follows one invoice through the window's modes: browsing, header entry, item entry, item list
// and back to browsing. The delivery note, the stock change and the VAT-book row are checked only
// after the item list is left, since leaving it is what makes them.
TEST_F(StvarniUlazRacuna, AnInvoiceIsTypedItsItemPricedAndItsNoteAndBookRowMadeOnLeaving)
{
    // With this switch on, leaving the items brings up the question answered with "Izrada" below.
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    // Ten pieces at a cost of 40. The margin of 25 % makes the price 40 x 1,25 = 50,00, and tax at
    // 22 % makes it 50 x 1,22 = 61,00.
    Zaliha(1, 10, 40);
    Red("taCjenici", PutSkupnePar, {{"Sifra", Variant(0)}, {"Artikl", Variant(1)}, {"MarzaStopa", Variant(25.0)}});
    // An invoice already there makes the new one number 2 rather than 1.
    Racun(2003, 1);
    Pozovi2500300RacuniVP("meni");
    auto* f = dynamic_cast<Tfm2500300RacuniVP*>(FormaKlase("Tfm2500300RacuniVP"));
    ASSERT_NE(f, nullptr);
    Aktivan("Veleprodajni računi");
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kUnosGlave; }));
    EXPECT_EQ(f->deBroj->Text(), "2");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edPartner->Text() == "Alfa d.o.o."; }));
    EXPECT_EQ(f->lbGlava->Caption(), "Glava računa 2 - Alfa d.o.o.");
    // Saves the header and goes straight on to the first item.
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kUnosStavke; }));
    // The focus is in an empty field, so the article's code can be typed next without a click.
    EXPECT_EQ(realinput::FocusedText(), "");
    realinput::Type("1");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edSifra->Text() == "Čavao"; }));
    EXPECT_EQ(f->lbStanjeZalihe->Caption(), "Stanje zalihe: 10");
    EXPECT_EQ(f->edPc1->Text(), "50,00");
    realinput::Key("Tab");
    realinput::Type("3");
    EXPECT_EQ(f->edPc2->Text(), "61,00");
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kPregledStavaka; }));
    // Three pieces at 61,00 with tax.
    EXPECT_EQ(f->lbIznosGlaveEkr2->Caption(), "183,00");

    bool uspjeh = false;
    // Two boxes with the same title come one after the other, first the question and then the
    // result. The answers are registered in that order, and before the click that brings the boxes
    // up.
    realinput::When("Obavijest", [] { realinput::Click("Izrada"); });
    realinput::When("Obavijest", [&uspjeh] {
        uspjeh = Vidi("Otpremnica 2003/1 je uspješno kreirana!");
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kPregled; }));
    EXPECT_TRUE(uspjeh);
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1);
    TTable* z = Tablica("taZalrob");
    // The key is looked up in the index's order, warehouse and then article. 10 in stock less 3
    // sold leaves 7.
    z->SetIndexName("skladiste_sifra");
    ASSERT_TRUE(z->FindKey({Variant(1), Variant(1)}));
    EXPECT_DOUBLE_EQ(z->FieldByName("Stanje")->AsFloat(), 7);
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Veleprodajni računi"); }))
        << "the window closes in \"Pregled\"";
}

// Takes a pro-forma through entry, a discount over the whole document, transfer into an invoice,
// and the change of its status by hand. Each stage starts from the amounts and the status the one
// before it left, so the order of the steps matters.
TEST_F(StvarniUlazRacuna, AProFormaIsTypedDiscountedAndTransferredIntoAnInvoice)
{
    PripremiPredracune();
    // Switched on although no note is expected: the empty delivery note table further down proves
    // something only if the automatic note could have been made.
    Prekidac("automatska_otpremnica", 1);
    Artikl(1, "Čavao");
    Zaliha(1, 1, 40);
    Red("taCjenici", PutSkupnePar, {{"Sifra", Variant(0)}, {"Artikl", Variant(1)}, {"MarzaStopa", Variant(25.0)}});
    // The invoice already there shows that the numbers run apart: the pro-forma still gets 1,
    // while the transfer makes invoice 2003/2.
    Racun(2003, 1);
    Pozovi2500400Predracuni("meni");
    auto* f = dynamic_cast<Tfm2500400Predracuni*>(FormaKlase("Tfm2500400Predracuni"));
    ASSERT_NE(f, nullptr);
    Aktivan("Predračuni");
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kUnosGlave; }));
    // A document still being typed cannot be transferred.
    EXPECT_FALSE(realinput::IsEnabled("Prijenos u Rn"));
    EXPECT_EQ(f->deBroj->Text(), "1");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    realinput::ClickNamed("deSkladiste");
    realinput::Type("1");
    realinput::ClickNamed("deCjenik");
    realinput::Type("0");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edPartner->Text() == "Alfa d.o.o."; }));
    EXPECT_EQ(f->lbGlava->Caption(), "Glava predračuna 1 - Alfa d.o.o.");
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kUnosStavke; }));
    realinput::Type("1");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->edSifra->Text() == "Čavao"; }));
    realinput::Key("Tab");
    realinput::Type("4");  // more than the one in stock: a pro-forma does not ask
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kPregledStavaka; }));
    // Four pieces at 61,00, priced as 40 x 1,25 x 1,22.
    EXPECT_EQ(f->lbIznosGlaveEkr2->Caption(), "244,00");

    // a discount of 10 % over the whole pro-forma, and the window's new total
    bool kraj = false;
    // The discount window is answered twice. This first answer types the rate and starts the
    // calculation; the one registered last closes the window once the question and the closing
    // message are done.
    realinput::When("Raspored/brisanje rabata", [] {
        realinput::ClickNamed("edRabatStopa");
        realinput::Type("10");
        realinput::Click("Izračun rabata");
    });
    realinput::When("Izračun rabata!", [] { realinput::Click("Izračun"); });
    realinput::When("Obavijest", [&kraj] {
        kraj = Vidi("Raspoređivanje rabata je uspješno završeno!");
        realinput::Click("OK");
    });
    realinput::When("Raspored/brisanje rabata", [] { realinput::Click("Izlaz"); });
    realinput::ClickNamed("bbRabat");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Raspored/brisanje rabata"); }));
    EXPECT_TRUE(kraj);
    // 244,00 less 10 % is 219,60, shown in the pro-forma window without reopening it.
    EXPECT_EQ(f->lbIznosGlaveEkr2->Caption(), "219,60");
    realinput::ClickNamed("bbIzlazStavke");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Mod() == Tfm2500300RacuniVP::kPregled; }));
    EXPECT_EQ(Tablica("taDnerob")->RecordCount(), 0) << "no delivery note offered";

    // the transfer with a date typed
    bool kreiran = false;
    realinput::When("Prijenos predračuna u račun", [] {
        realinput::ClickNamed("edDatumRn");
        // Selects whatever the date field holds, so that the typed date replaces it instead of
        // being added to it.
        realinput::Key("Ctrl+A");
        realinput::Type("20.03.2003");
        realinput::Click("Prijenos u račun");
    });
    realinput::When("Obavijest", [&kreiran] {
        kreiran =
            Vidi("Prijenos je uspješno završen!\nKreiran je račun 2003/2\nRačun je uspješno upisan u knjigu I-RA");
        realinput::Click("OK");
    });
    realinput::Click("Prijenos u Rn");
    ASSERT_TRUE(realinput::WaitUntil([&kreiran] { return kreiran; })) << "the end text";
    TTable* irnv = Tablica("taIrnv");
    ASSERT_TRUE(irnv->Locate("Godina;Broj", {Variant(2003), Variant(2)}));
    // The invoice carries the date typed in the dialog, and below it the discounted total of the
    // pro-forma.
    EXPECT_EQ(irnv->FieldByName("Datum")->AsDateTime(), EncodeDate(2003, 3, 20));
    EXPECT_DOUBLE_EQ(irnv->FieldByName("PredIznos")->AsFloat(), 219.6);
    // The transfer itself makes the pro-forma inactive. The stored status 1 shows as "neaktivan"
    // and 0 as "aktivan".
    EXPECT_EQ(Broj(Tablica("taPred"), "Status_pred"), 1);
    EXPECT_EQ(f->cbPromjenaStatus_pred->Text(), "neaktivan");

    // set active again by hand from its list, then inactive, then a transfer is refused
    realinput::ClickNamed("cbPromjenaStatus_pred");  // the list opens on "neaktivan": up to "aktivan"
    realinput::Key("Up Return");
    // Waits for the value in the table, not for the text in the box: a choice from the list is
    // stored at once, without "Spremi".
    ASSERT_TRUE(realinput::WaitUntil([this] { return Broj(Tablica("taPred"), "Status_pred") == 0; }));
    EXPECT_EQ(f->cbPromjenaStatus_pred->Text(), "aktivan");
    realinput::ClickNamed("cbPromjenaStatus_pred");
    realinput::Key("Down Return");
    ASSERT_TRUE(realinput::WaitUntil([this] { return Broj(Tablica("taPred"), "Status_pred") == 1; }));
    bool odbijen = false;
    realinput::When("Obabvijest", [&odbijen] {
        odbijen = Vidi("Predračun je označen kao neaktivan!");
        realinput::Click("Prekid");
    });
    realinput::Click("Prijenos u Rn");
    ASSERT_TRUE(realinput::WaitUntil([&odbijen] { return odbijen; }));
    // Still two, the prepared invoice and the transferred one, so the refused transfer added
    // nothing.
    EXPECT_EQ(Tablica("taIrnv")->RecordCount(), 2);
    realinput::ClickNamed("bbIzlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown("Predračuni"); }));
}

// Types one row of the outgoing VAT book with a total that does not add up, sees it refused,
// corrects it and sees it saved. The same insert stays open from "Unos" to the second Alt+S.
TEST_F(StvarniUlazRacuna, ABookRowIsTypedAndItsAmountShowsFormattedAfterAltS)
{
    Pozovi3200100Ira(1, "meni");
    auto* f = dynamic_cast<TfmKnjigaPdv*>(FormaKlase("Tfm3200100Ira"));
    ASSERT_NE(f, nullptr);
    Aktivan("Za isporučena dobra i usluge");
    realinput::Click("Unos");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsInsert; }));
    realinput::Type("R-7");
    realinput::ClickNamed("dePartner");
    realinput::Type("100");
    // The name is filled in from the partner's code, with the town after it.
    EXPECT_EQ(f->Polje("Naziv")->Text(), "Alfa d.o.o. Zagreb");
    realinput::ClickNamed("deOsnObvez");
    realinput::Type("2000");
    realinput::ClickNamed("dePorObvez");
    realinput::Type("440");
    realinput::ClickNamed("deIznosRn");
    // Wrong on purpose: base 2000 and tax 440 make 2440, so a total of 2000 has to be refused.
    realinput::Type("2000");
    bool poruka = false;
    realinput::When("Obavijest", [&poruka] {
        poruka = Vidi("Neispravan unos, ukupni iznos računa se ne slaže sa zbrojem ostalih polja!");
        realinput::Click("OK");
    });
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([&poruka] { return poruka; }));
    // The refusal keeps the row in insert state with the typed values, so only the total has to be
    // typed again.
    EXPECT_EQ(f->Stanje(), dsInsert);
    // No click comes first, because the refusal leaves the focus on the total; a change there
    // would send these keys to another field.
    realinput::Key("Ctrl+A");
    realinput::Type("2440");
    realinput::Key("Alt+S");
    ASSERT_TRUE(realinput::WaitUntil([f] { return f->Stanje() == dsBrowse; }));
    EXPECT_EQ(f->Polje("IznosRn")->Text(), "2.440,00") << "the saved amount shows formatted";
    EXPECT_EQ(Tablica("taIra")->RecordCount(), 1);
}

}  // namespace

}  // namespace kontaro
