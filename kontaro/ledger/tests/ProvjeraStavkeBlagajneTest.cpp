// Tests of the cash-journal item's check called without a window: a table of
// items, the message and the field refused, or none, and the number the
// check moved on.
#include "kontaro/ledger/ProvjeraStavkeBlagajne.h"
#include "kontaro/ledger/tests/BlagajnaTest.h"

#include <optional>

namespace kontaro {

namespace {

// Calls the check of one cash-journal item on a record that is filled in but not stored. The
// set-up writes a receipt in journal 1 and one in opening journal 0, then opens the registers and
// the journal's items. A test appends a record, fills its fields, hands it to
// ProvjeraStavkeBlagajne together with the tables and the period, compares the refusal and the
// fields the check may have changed, and cancels the record.
class ProvjeraStavkeBlagajneTest : public BlagajnaTest {
protected:
    void SetUp() override
    {
        BlagajnaTest::SetUp();
        StavkaBlagajne(3, 1, 1, 1, 1, "1020", 500);  // receipt 1 of desk 3
        StavkaBlagajne(3, 0, 1, 1, 0, "1020", 100);  // the opening journal's receipt 0
        OtvoriTablice({s_.taVri_sif, s_.taKonta}, PutSkupne);
        OtvoriTablice({s_.taJedinice}, PutSkupnePar);
        OtvoriTablice({s_.taDneblag, zapis_.taDneblag}, PutGodine);
    }
    // The item table is open twice: zapis_ holds the record being filled in, and s_ is the one the
    // check searches, so looking for a taken number does not move the unsaved record.
    TData s_, zapis_;
};

using Polja = std::initializer_list<std::pair<const char*, Variant>>;

// Each case changes one valid receipt. On desk 3 receipt number 1 is taken, so it is refused and
// the field moves on to 2, while the same number 1 passes for a payment, because kinds are
// numbered apart. In journal 0 a second receipt is refused too, but there its number goes from 7
// to 0, the one number that journal allows.
TEST_F(ProvjeraStavkeBlagajneTest, AnItemIsRefusedAtItsFirstFaultWithTheFieldToGoTo)
{
    const Variant nista = Variant::Null();
    struct Slucaj {
        const char* sto;
        Polja polja;
        std::optional<Odbijanje> ocekivano;
        int broj;  // the number after the check
        // The bounds are text, as typed, so a case can give an impossible day or nothing at all.
        // They stand last with valid defaults, which lets the other cases leave them out.
        const char* pocetak = "01.03.2003";
        const char* kraj = "31.03.2003";
    } slucajevi[] = {
        {"a receipt", {}, std::nullopt, 2},
        {"a payment", {{"Dokument", Variant(2)}, {"Primitak", nista}, {"Izdatak", Variant(40.0)}}, std::nullopt, 2},
        {"a desk that is no GL document",
         {{"Sifblag", Variant(99)}},
         Odbijanje{"Neispravna šifra blagajne, to je šifra dokumenta iz glavne knjige!", "Sifblag"},
         2},
        {"a desk without its account",
         {{"Sifblag", Variant(7)}},
         Odbijanje{"Nije upisan konto blagajne u šifrarniku dokumenata glavne knjige!\nPozovite šifrarnik dokumenata "
                   "glavne knjige i upišite konto blagajne!",
                   "Sifblag"},
         2},
        {"a journal below zero",
         {{"Brdnev", Variant(-1)}},
         Odbijanje{"Broj dnevnika je pozitivan broj, osim u slučaju početnog stanja nulti dnevnik!", "Brdnev"},
         2},
        {"a period that starts on no date", {}, Odbijanje{"Neispravan datum!", "Pocetak"}, 2, "32.03.2003"},
        {"a period that ends on no date", {}, Odbijanje{"Neispravan datum!", "Kraj"}, 2, "01.03.2003", ""},
        {"no number", {{"Broj", nista}}, Odbijanje{"Neispravan redni broj dokumenta!", "Broj"}, 0},
        {"a number the desk has for the kind",
         {{"Broj", Variant(1)}},
         Odbijanje{"Broj dokumenta na nivou blagajne je već evidentiran, stavljam sljedeći veći!", "Broj"},
         2},
        {"the same number of the other kind",
         {{"Broj", Variant(1)}, {"Dokument", Variant(2)}, {"Izdatak", Variant(5.0)}},
         std::nullopt,
         1},
        {"the opening journal's receipt once more",
         {{"Brdnev", Variant(0)}, {"Broj", Variant(7)}},
         Odbijanje{"Početno stanje (dnevnik 0) već ima taj dokument: u nultom dnevniku blagajna ima samo jednu "
                   "uplatnicu i jednu isplatnicu, obje s brojem 0!",
                   "Broj"},
         0},
        {"no date", {{"Datum", nista}}, Odbijanje{"Neispravan datum!", "Datum"}, 2},
        {"an account not in the chart",
         {{"Konto", Variant("9999")}},
         Odbijanje{"Konto ne postoji u kontnom planu!", "Konto"},
         2},
        {"a synthetic account",
         {{"Konto", Variant("40")}},
         Odbijanje{"Ne možete knjižiti na sintetički konto!", "Konto"},
         2},
        {"a receipt of nothing", {{"Primitak", Variant(0.0)}}, Odbijanje{"Neispravan iznos primitka!", "Primitak"}, 2},
        {"a payment of nothing", {{"Dokument", Variant(2)}}, Odbijanje{"Neispravan iznos izdatka!", "Izdatak"}, 2},
        {"a unit not in the register",
         {{"Jedinica", Variant(9)}},
         Odbijanje{"Šifra poslovne jedinice ne postoji!", "Jedinica"},
         2},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.sto);
        TTable* t = zapis_.taDneblag;
        t->Append();
        // The starting record is a valid receipt of 25 on account 4100 with the free number 2; the
        // first case tests it unchanged. The payment amount is left unset, so the case of a
        // payment of nothing is refused although 25 still stands as a receipt.
        for (const auto& [polje, vrijednost] : Polja{{"Sifblag", Variant(3)},
                                                     {"Brdnev", Variant(1)},
                                                     {"Redbr", Variant(2)},
                                                     {"Dokument", Variant(1)},
                                                     {"Broj", Variant(2)},
                                                     {"Datum", Variant(EncodeDate(2003, 3, 14))},
                                                     {"Konto", Variant("4100")},
                                                     {"Primitak", Variant(25.0)},
                                                     {"Jedinica", Variant(2)}})
            t->FieldByName(polje)->SetValue(vrijednost);
        // Written after the defaults so that the case's own values win; a null takes a default
        // away, as with the missing date.
        for (const auto& [polje, vrijednost] : s.polja) t->FieldByName(polje)->SetValue(vrijednost);
        const OkolinaStavkeBlagajne o{s_.taVri_sif, s_.taDneblag, s_.taKonta, s_.taJedinice, s.pocetak, s.kraj};
        // One comparison covers the message and the field to go to, or that there is no refusal.
        EXPECT_EQ(ProvjeraStavkeBlagajne(*t, o), s.ocekivano);
        // Looked at after refusals too, since the check writes the next number into the record
        // even when it sends the user back to that field.
        EXPECT_EQ(t->FieldByName("Broj")->AsInteger(), s.broj);
        // The record is dropped without being stored, so each case meets the same taken numbers.
        t->Cancel();
    }
}

// A payment that still carries a receipt amount is not refused: the 25 on the receipt side is set
// to 0 and the 30 paid out stays.
TEST_F(ProvjeraStavkeBlagajneTest, TheOtherKindsAmountBecomesZero)
{
    TTable* t = zapis_.taDneblag;
    t->Append();
    // The unit is left unset here and the check still passes, so an item may go without one; a
    // unit that is given has to be in the register.
    for (const auto& [polje, vrijednost] : Polja{{"Sifblag", Variant(3)},
                                                 {"Brdnev", Variant(1)},
                                                 {"Dokument", Variant(2)},
                                                 {"Broj", Variant(5)},
                                                 {"Datum", Variant(EncodeDate(2003, 3, 14))},
                                                 {"Konto", Variant("4100")},
                                                 {"Primitak", Variant(25.0)},
                                                 {"Izdatak", Variant(30.0)}})
        t->FieldByName(polje)->SetValue(vrijednost);
    const OkolinaStavkeBlagajne o{s_.taVri_sif, s_.taDneblag, s_.taKonta, s_.taJedinice, "01.03.2003", "31.03.2003"};
    EXPECT_EQ(ProvjeraStavkeBlagajne(*t, o), std::nullopt);
    EXPECT_EQ(t->FieldByName("Primitak")->AsFloat(), 0.0);
    EXPECT_EQ(t->FieldByName("Izdatak")->AsFloat(), 30.0);
    t->Cancel();
}

}  // namespace

}  // namespace kontaro
