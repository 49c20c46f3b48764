// Tests of the subledger documents' head check called without a window: for
// each kind a table of heads, the message and the field refused, or none, and
// the numbers the check moved on.
#include "kontaro/subledgers/ProvjeraGlaveDokumenta.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include <optional>

namespace kontaro {

namespace {

// Calls the head check on an unposted record and compares the refusal it returns, as message and
// field, and the numbers it leaves in the record. SetUp enters a few documents that can collide
// with the record. Provjeri then fills a valid head for each case, lays the case's fields over it,
// runs the check and cancels the record. Because nothing is posted, the cases of one list do not
// affect each other and can stand in any order.
class ProvjeraGlaveDokumentaTest : public SaldakontiTest {
protected:
    void SetUp() override
    {
        SaldakontiTest::SetUp();
        // Invoice 1/2003 (posting 1), invoice 5/2003 cancelled (posting 3, storno posting 4), payment 1 (posting 2).
        Dokument(StranaKupci(), {{"Knjizenje", Variant(1)}, {"Broj", Variant(1)}});
        // The payment has number 1, like the first invoice, so the tests can tell whether numbers
        // are looked up per kind of document.
        Dokument(
            StranaKupci(),
            {{"Knjizenje", Variant(2)}, {"Dokument", Variant(3)}, {"Broj", Variant(1)}, {"BrojIzvoda", Variant(1)}});
        Dokument(StranaKupci(), {{"Knjizenje", Variant(3)}, {"Broj", Variant(5)}});
        // The storno points to posting 3, and that alone makes invoice 5 a cancelled one. It also
        // takes posting 4, the highest here, which is why a taken posting number moves on to 5.
        Dokument(StranaKupci(),
                 {{"Knjizenje", Variant(4)},
                  {"Dokument", Variant(4)},
                  {"Broj", Variant(1)},
                  {"BrojStorniranogKnjizenja", Variant(3)}});
        // Three cursors on the same table of heads: zapis_ holds the record being entered, the
        // other two are handed to the check for its lookups. A lookup through zapis_ itself would
        // have to leave the unfinished record.
        for (TData* d : {&rad_, &cetvrti_, &zapis_}) OtvoriTablicu(d->taDneKup, PutGodine);
        // The partner register and the code lists lie under PutSkupne, apart from the documents of
        // the year.
        OtvoriTablice({rad_.taPartneri, rad_.taVri_sif}, PutSkupne);
    }
    // One row of a table of cases: its name for the trace, the fields that differ from the valid
    // head, and the outcome. An empty ocekivano means that the check accepts the head.
    struct Slucaj {
        const char* sto;
        Polja polja;
        std::optional<Odbijanje> ocekivano;
        // The check may change the record even when it accepts it, so both numbers are stated in
        // each case. 9 and 2 mean untouched, as they are the values Provjeri enters.
        int knjizenje, broj;  // the numbers after the check
        // False stands for a head checked without the VAT book, where the book types are not
        // looked at.
        bool tipovi = true;
    };
    void Provjeri(int vrsta, std::initializer_list<Slucaj> slucajevi)
    {
        for (const Slucaj& s : slucajevi) {
            SCOPED_TRACE(s.sto);
            TTable* t = zapis_.taDneKup;
            t->Append();
            // A head that passes for each of the three kinds: posting 9 is free, number 2 is free
            // among invoices and payments, and invoice 2003/1, which a notice needs, exists. A
            // case therefore fails for its own change and nothing else.
            for (const auto& [polje, vrijednost] :
                 std::initializer_list<std::pair<const char*, Variant>>{{"Knjizenje", Variant(9)},
                                                                        {"Dokument", Variant(vrsta)},
                                                                        {"Godina", Variant(2003)},
                                                                        {"Broj", Variant(2)},
                                                                        {"Datum", Variant(EncodeDate(2003, 3, 12))},
                                                                        {"DatumDosp", Variant(EncodeDate(2003, 4, 12))},
                                                                        {"Partner", Variant(100)},
                                                                        {"Iznos", Variant(50.0)},
                                                                        {"Tip_ira", Variant(1)},
                                                                        {"Tip_ira_unos", Variant(1)},
                                                                        {"NacinPlacanja", Variant(1)},
                                                                        {"BrojIzvoda", Variant(7)},
                                                                        {"GodinaRacuna", Variant(2003)},
                                                                        {"BrojRacuna", Variant(1)}})
                t->FieldByName(polje)->SetValue(vrijednost);
            // Laid over the valid head, so this has to come after the loop above; a null value
            // clears the field.
            for (const auto& [polje, vrijednost] : s.polja) t->FieldByName(polje)->SetValue(vrijednost);
            const OkolinaGlaveDokumenta o{StranaKupci(),
                                          vrsta,
                                          s.tipovi,
                                          rad_.taDneKup,
                                          cetvrti_.taDneKup,
                                          rad_.taPartneri,
                                          rad_.taVri_sif,
                                          Variant::Null(),
                                          Variant::Null(),
                                          Variant::Null()};
            EXPECT_EQ(ProvjeraGlaveDokumenta(*t, o), s.ocekivano);
            // Read from the record itself, since the check writes the next free number straight
            // into it.
            EXPECT_EQ(t->FieldByName("Knjizenje")->AsInteger(), s.knjizenje);
            EXPECT_EQ(t->FieldByName("Broj")->AsInteger(), s.broj);
            // Drops the record. If it were posted, posting 9 would be taken and the next case
            // would be moved on.
            t->Cancel();
        }
    }
    TData rad_, cetvrti_, zapis_;
};

// Clears a field in a case, as if it had not been filled in.
const Variant nista = Variant::Null();

TEST_F(ProvjeraGlaveDokumentaTest, AnInvoiceHead)
{
    // A taken number 1 goes to 6, one past the highest invoice number 5, and is reported so that
    // the user sees the new number. Number 5 itself may be used again because its invoice is
    // cancelled, and 1 is free in 2004, so uniqueness holds per year and among invoices still in
    // force. A taken posting number moves to 5 without a message and the head is accepted. The
    // last case has the same wrong book type as an earlier one and passes because the types are
    // switched off.
    Provjeri(vdRacun,
             {
                 {"whole", {}, std::nullopt, 9, 2},
                 {"no date", {{"Datum", nista}}, Odbijanje{"Neispravan unos", "Datum"}, 9, 2},
                 {"no customer", {{"Partner", nista}}, Odbijanje{"Neispravan unos", "Partner"}, 9, 2},
                 {"no due date", {{"DatumDosp", nista}}, Odbijanje{"Neispravan unos", "DatumDosp"}, 9, 2},
                 {"a number taken",
                  {{"Broj", Variant(1)}},
                  Odbijanje{"Godina i broj računa već postoje, stavljam sljedeći...", "Broj"},
                  9,
                  6},
                 {"the number of a cancelled invoice", {{"Broj", Variant(5)}}, std::nullopt, 9, 5},
                 {"the number in another year", {{"Godina", Variant(2004)}, {"Broj", Variant(1)}}, std::nullopt, 9, 1},
                 {"a posting number taken goes on silently", {{"Knjizenje", Variant(1)}}, std::nullopt, 5, 2},
                 {"a customer not in the register",
                  {{"Partner", Variant(999)}},
                  Odbijanje{"Šifra partnera ne postoji!", "Partner"},
                  9,
                  2},
                 {"no amount", {{"Iznos", Variant(0.0)}}, Odbijanje{"Neispravan iznos računa!", "Iznos"}, 9, 2},
                 {"a book type not in its list",
                  {{"Tip_ira", Variant(7)}},
                  Odbijanje{"Ne postojeći tip knjige IRA!", "Tip_ira"},
                  9,
                  2},
                 {"an entry type not in its list",
                  {{"Tip_ira_unos", Variant(7)}},
                  Odbijanje{"Ne postojeći tip unosa u knjigu IRA!", "Tip_ira_unos"},
                  9,
                  2},
                 {"the types unread without the VAT book", {{"Tip_ira", Variant(7)}}, std::nullopt, 9, 2, false},
             });
}

TEST_F(ProvjeraGlaveDokumentaTest, ANoticeHead)
{
    // A notice is bound to an invoice, so the invoice number is required and must belong to an
    // entered one: 1 does, 77 does not. Unlike an invoice, a notice reports a taken posting
    // number, 2 going to 5, and names Broj as the field. The field for a partner fault differs as
    // well: BrojRacuna when the partner is missing, Broj when it is not in the register. A
    // negative amount passes, since just zero is refused.
    Provjeri(
        vdObavijest,
        {
            {"whole", {}, std::nullopt, 9, 2},
            {"no invoice number", {{"BrojRacuna", nista}}, Odbijanje{"Neispravan unos", "BrojRacuna"}, 9, 2},
            {"no customer",
             {{"Partner", nista}},
             Odbijanje{"Neispravan unos kupca za računi o obavijest", "BrojRacuna"},
             9,
             2},
            {"an invoice not entered",
             {{"BrojRacuna", Variant(77)}},
             Odbijanje{"Račun nije evidentiran ...", "BrojRacuna"},
             9,
             2},
            {"a posting number taken",
             {{"Knjizenje", Variant(2)}},
             Odbijanje{"Knjiženje već postoji, stavljam sljedeće...", "Broj"},
             5,
             2},
            {"a customer not in the register",
             {{"Partner", Variant(999)}},
             Odbijanje{"Šifra partnera ne postoji!", "Broj"},
             9,
             2},
            {"no amount", {{"Iznos", Variant(0.0)}}, Odbijanje{"Neispravan iznos knjižne obavijesti!", "Iznos"}, 9, 2},
            {"a negative amount", {{"Iznos", Variant(-20.0)}}, std::nullopt, 9, 2},
        });
}

TEST_F(ProvjeraGlaveDokumentaTest, APaymentHead)
{
    // The taken number 1 goes to 2, not to 6 as for an invoice: the next number is counted among
    // payments, where 1 is the highest. Because 2 is also the number of the valid head, this case
    // differs from the accepted one by its message alone.
    Provjeri(vdUplata,
             {
                 {"whole", {}, std::nullopt, 9, 2},
                 {"no statement number", {{"BrojIzvoda", nista}}, Odbijanje{"Neispravan unos", "BrojIzvoda"}, 9, 2},
                 {"a method not in its list",
                  {{"NacinPlacanja", Variant(9)}},
                  Odbijanje{"Vrsta plaćanja ne postoji", "NacinPlacanja"},
                  9,
                  2},
                 {"a number taken",
                  {{"Broj", Variant(1)}},
                  Odbijanje{"Godina i broj uplate već postoje, stavljam sljedeći...", "Broj"},
                  9,
                  2},
                 {"no amount", {{"Iznos", Variant(0.0)}}, Odbijanje{"Neispravan iznos uplate!", "Iznos"}, 9, 2},
             });
}

}  // namespace

}  // namespace kontaro
