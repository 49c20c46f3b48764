// Tests of the journal's head and item checks called without a window: each
// case a record, the message and the field refused, or none.
#include "kontaro/ledger/ProvjereKnjizenja.h"
#include "kontaro/ledger/tests/DnevnikTest.h"

#include <optional>

namespace kontaro {

namespace {

// Calls two checks on records that are filled in but not stored: ProvjeraStavkeKnjizenja for a
// posting's item and ProvjeraGlaveKnjizenja for its head. The set-up opens the registers and the
// ledger tables; a test then appends a record with Postavi, adds the case's own fields, runs the
// check and compares the refusal. Both checks may also change the record, an empty amount to zero
// or a taken number to the next one, so the fields are read again before the record is cancelled.
class ProvjereKnjizenja : public DnevnikTest {
protected:
    void SetUp() override
    {
        DnevnikTest::SetUp();
        OtvoriTablice({sifrarnici_.taKonta, sifrarnici_.taPartneri, sifrarnici_.taVri_sif}, PutSkupne);
        OtvoriTablice({sifrarnici_.taJedinice}, PutSkupnePar);
        OtvoriTablice({sifrarnici_.taDneGk, zapis_.taDneGk, zapis_.taStavGk}, PutGodine);
    }
    // Bundles the three registers the item check looks things up in. The head check does not use
    // it and is given its two tables directly.
    SifrarniciStavke Sifrarnici() const
    {
        return {sifrarnici_.taKonta, sifrarnici_.taPartneri, sifrarnici_.taJedinice};
    }
    // The heads are open in both: sifrarnici_ is searched for taken numbers while zapis_ holds the
    // unsaved record, so the search cannot disturb it.
    TData sifrarnici_, zapis_;
};

using Polja = std::initializer_list<std::pair<const char*, Variant>>;

// Leaves the table with a new record open for entry. The caller can still overwrite fields and has
// to cancel the record when done.
void Postavi(TTable* t, Polja polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
}

// The cases cover the account first, then the two amounts, the partner and the unit. A partner is
// demanded when the item belongs to a statement and its Kd_tip is 1: the same record without a
// partner is refused with izvod true and passes with izvod false.
TEST_F(ProvjereKnjizenja, AnItemIsRefusedAtItsFirstFaultWithTheFieldToGoTo)
{
    const Variant nista = Variant::Null();
    struct Slucaj {
        const char* sto;
        Polja polja;
        // Not a field of the record but an argument of the check, so a case can try the same
        // fields with and without it.
        bool izvod;
        std::optional<Odbijanje> ocekivano;
    } slucajevi[] = {
        {"no account",
         {{"Konto", Variant("")}, {"Duguje", Variant(10.0)}},
         false,
         Odbijanje{"Konto koji ste upisali ne postoji u kontnom planu!", "Konto"}},
        {"an account not in the chart",
         {{"Konto", Variant("9999")}, {"Duguje", Variant(10.0)}},
         false,
         Odbijanje{"Konto koji ste upisali ne postoji u kontnom planu!", "Konto"}},
        {"a synthetic account",
         {{"Konto", Variant("40")}, {"Duguje", Variant(10.0)}},
         false,
         Odbijanje{"Ne možete knjižiti na sintetički konto!", "Konto"}},
        {"both sides",
         {{"Konto", Variant("4000")}, {"Duguje", Variant(10.0)}, {"Potrazuje", Variant(5.0)}},
         false,
         Odbijanje{"Iznos knjiženja možete upisati ili samo na dugovnu ili samo na potražnu stranu, obrišite jedan od "
                   "iznosa!",
                   "Duguje"}},
        {"no amount",
         {{"Konto", Variant("4000")}, {"Duguje", nista}, {"Potrazuje", nista}},
         false,
         Odbijanje{"Niste upisali iznos knjiženja!", "Duguje"}},
        {"a statement's customer item without a partner",
         {{"Konto", Variant("2200")}, {"Potrazuje", Variant(5.0)}, {"Kd_tip", Variant(1)}},
         true,
         Odbijanje{"Šifra partnera ne postoji!", "Kd_partner"}},
        {"a statement's item with a partner not in the register",
         {{"Konto", Variant("2200")}, {"Potrazuje", Variant(5.0)}, {"Kd_tip", Variant(1)}, {"Kd_partner", Variant(99)}},
         true,
         Odbijanje{"Šifra partnera ne postoji!", "Kd_partner"}},
        {"a statement's item with its partner",
         {{"Konto", Variant("2200")}, {"Potrazuje", Variant(5.0)}, {"Kd_tip", Variant(1)}, {"Kd_partner", Variant(12)}},
         true,
         std::nullopt},
        {"a kind outside a statement asks no partner",
         {{"Konto", Variant("2200")}, {"Potrazuje", Variant(5.0)}, {"Kd_tip", Variant(1)}},
         false,
         std::nullopt},
        {"a unit not in the register",
         {{"Konto", Variant("4000")}, {"Duguje", Variant(10.0)}, {"Jedinica", Variant(7)}},
         false,
         Odbijanje{"Šifra poslovne jedinice ne postoji!", "Jedinica"}},
        {"a unit of the firm",
         {{"Konto", Variant("4000")}, {"Duguje", Variant(10.0)}, {"Jedinica", Variant(3)}},
         false,
         std::nullopt},
        {"a credit alone", {{"Konto", Variant("1000")}, {"Potrazuje", Variant(0.01)}}, false, std::nullopt},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.sto);
        TTable* t = zapis_.taStavGk;
        // The common part has no account and no amount, so it would not pass by itself; each case
        // supplies them. Unit 0 and kind 0 stand for none, as the case of a lone credit of 0.01
        // shows by passing with both.
        Postavi(t,
                {{"Knjizenje", Variant(1)}, {"Redbr", Variant(1)}, {"Jedinica", Variant(0)}, {"Kd_tip", Variant(0)}});
        // Set after the common part, so a case can replace its zeros, for instance with unit 7,
        // which is refused, or unit 3, which passes.
        for (const auto& [polje, vrijednost] : s.polja) t->FieldByName(polje)->SetValue(vrijednost);
        EXPECT_EQ(ProvjeraStavkeKnjizenja(*t, Sifrarnici(), s.izvod), s.ocekivano);
        t->Cancel();
    }
}

// The credit is never set, and the check has to fill it with zero before it compares the sides;
// 3.5 against nothing then counts as a debit alone. Where both amounts are empty, the case above
// expects a refusal instead.
TEST_F(ProvjereKnjizenja, AnEmptyAmountBecomesZeroBeforeTheSidesAreWeighed)
{
    TTable* t = zapis_.taStavGk;
    Postavi(t,
            {{"Knjizenje", Variant(1)}, {"Redbr", Variant(1)}, {"Konto", Variant("4000")}, {"Duguje", Variant(3.5)}});
    EXPECT_EQ(ProvjeraStavkeKnjizenja(*t, Sifrarnici(), false), std::nullopt);
    // Asked separately from the value, so that the 0.0 below is known to be a stored zero and not
    // an empty field read as a number.
    EXPECT_FALSE(t->FieldByName("Potrazuje")->IsNull());
    EXPECT_EQ(t->FieldByName("Potrazuje")->AsFloat(), 0.0);
    t->Cancel();
}

// A document's number is taken within its code and year: 51 with number 1 exists in 2003, so it is
// refused there and moved on to 2, yet accepted in 2004. The posting number is treated
// differently: 1 is taken, so it becomes 2 without a message, and the document's own number stays
// 1.
TEST_F(ProvjereKnjizenja, AHeadIsRefusedAtItsFirstFaultAndItsNumbersMoveOnWhereTaken)
{
    Glava(1, 51, 1);
    // The table was opened in the set-up, before this head was written, so it is read again for
    // the check to find it.
    sifrarnici_.taDneGk->Refresh();
    const StaraGlavaKnjizenja nova{};  // a new posting: nothing was there before
    // Repeats the head written above, field by field. Given as the old state, it tells the check
    // that posting 1 and number 1 belong to the record itself; without it both would count as
    // taken.
    const StaraGlavaKnjizenja prva{
        Variant(1), Variant(51), Variant(2003), Variant(1), Variant(EncodeDate(2003, 3, 12))};
    struct Slucaj {
        const char* sto;
        Polja polja;
        StaraGlavaKnjizenja stara;
        std::optional<Odbijanje> ocekivano;
        int knjizenje, broj;  // the numbers after the check
    } slucajevi[] = {
        {"no document code",
         {{"Knjizenje", Variant(2)}, {"Broj", Variant(1)}},
         nova,
         Odbijanje{"Vrsta dokumenta ne postoji", "Dokument"},
         2,
         1},
        {"a code that is no GL document",
         {{"Knjizenje", Variant(2)}, {"Dokument", Variant(77)}, {"Broj", Variant(1)}},
         nova,
         Odbijanje{"Vrsta dokumenta ne postoji", "Dokument"},
         2,
         1},
        {"a number the code has in the year",
         {{"Knjizenje", Variant(2)}, {"Dokument", Variant(51)}, {"Broj", Variant(1)}},
         nova,
         Odbijanje{"Dokument je već evidentiran pod brojem!", "Broj"},
         2,
         2},
        {"the same number in another year",
         {{"Knjizenje", Variant(2)}, {"Dokument", Variant(51)}, {"Godina", Variant(2004)}, {"Broj", Variant(1)}},
         nova,
         std::nullopt,
         2,
         1},
        {"a year out of range",
         {{"Knjizenje", Variant(2)}, {"Dokument", Variant(51)}, {"Godina", Variant(1900)}, {"Broj", Variant(1)}},
         nova,
         Odbijanje{"Neispravna godina dokumenta!", "Godina"},
         2,
         1},
        {"a posting number taken meanwhile goes on silently",
         {{"Knjizenje", Variant(1)}, {"Dokument", Variant(20)}, {"Broj", Variant(1)}},
         nova,
         std::nullopt,
         2,
         1},
        {"a changed head keeps its own number",
         {{"Knjizenje", Variant(1)}, {"Dokument", Variant(51)}, {"Broj", Variant(1)}},
         prva,
         std::nullopt,
         1,
         1},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.sto);
        TTable* t = zapis_.taDneGk;
        // Year and date are common to the cases, and a case may replace the year. The one with
        // 2004 keeps its date in March 2003 and still passes, so the check does not tie the year
        // to the date; 1900 is refused for its range.
        Postavi(t, {{"Godina", Variant(2003)}, {"Datum", Variant(EncodeDate(2003, 3, 12))}});
        for (const auto& [polje, vrijednost] : s.polja) t->FieldByName(polje)->SetValue(vrijednost);
        // The old head travels beside the record because the record here is a newly appended one,
        // even in the case that stands for a change.
        EXPECT_EQ(ProvjeraGlaveKnjizenja(*t, s.stara, sifrarnici_.taDneGk, sifrarnici_.taVri_sif), s.ocekivano);
        // Both numbers are compared in each case, which also shows that a refusal for the code or
        // the year leaves them as they were entered.
        EXPECT_EQ(t->FieldByName("Knjizenje")->AsInteger(), s.knjizenje);
        EXPECT_EQ(t->FieldByName("Broj")->AsInteger(), s.broj);
        t->Cancel();
    }
}

}  // namespace

}  // namespace kontaro
