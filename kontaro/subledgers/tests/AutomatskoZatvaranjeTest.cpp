// The three rules of the automatic run and the matching arithmetic, as
// tables of cases: documents and payments of a partner go in, the matchings
// written (payment, invoice, amount) come out.
#include "kontaro/subledgers/AutomatskoZatvaranje.h"
#include "kontaro/subledgers/tests/SaldakontiTest.h"

#include "platform/base/FormatSettings.h"
#include "platform/base/Text.h"

#include <map>
#include <tuple>
#include <vector>

namespace kontaro {

namespace {

// Turns the plain numbers of the case tables into Currency, so that expected and actual amounts
// are compared in the same type. The first tests call the amount functions and the message builder
// directly. The later ones put documents into the customer tables, let ZatvoriAutomatski run over
// them, and read the matchings table back in its order. The last test works out the expected
// matchings with a simple walk of its own and compares the two lists.
Currency C(double v)
{
    return Currency::FromDouble(v);
}

// --- the amounts of the manual window -------------------------------------------

TEST(IznosiZatvaranja, OpenAmountsAreClampedBySideAndCancelledDocumentsHaveNothingOpen)
{
    // What is open is the amount less what is matched, held at zero on the document's own side. An
    // invoice of 100 with 120 matched gives 0, and a notice of -50 with -80 matched gives 0
    // instead of 30. An invoice of zero has no side, so 0 - 10 stays -10. A payment is never open
    // below zero, so one of -20 offers nothing.
    struct Slucaj {
        const char* ime;
        double iznos, zatvoreno;
        bool storniran, uplata;
        double slobodno;
    } slucajevi[] = {
        {"invoice untouched", 100, 0, false, false, 100},
        {"invoice partly matched", 100, 60, false, false, 40},
        {"invoice over-matched", 100, 120, false, false, 0},
        {"negative notice untouched", -50, 0, false, false, -50},
        {"negative notice over-matched", -50, -80, false, false, 0},
        {"zero invoice is not clamped", 0, 10, false, false, -10},
        {"cancelled invoice", 100, 0, true, false, 0},
        {"payment partly matched", 60, 20, false, true, 40},
        {"payment over-matched", 60, 70, false, true, 0},
        {"negative payment", -20, 0, false, true, 0},
        {"cancelled payment", 60, 0, true, true, 0},
    };
    for (const Slucaj& s : slucajevi) {
        const IznosiDokumenta r = s.uplata ? IznosiUplate(C(s.iznos), C(s.zatvoreno), s.storniran)
                                           : IznosiRacuna(C(s.iznos), C(s.zatvoreno), s.storniran);
        EXPECT_EQ(r.slobodno, C(s.slobodno)) << s.ime;
        // Only the open amount is clamped or cleared. The document's amount and the matched sum
        // come back unchanged, for cancelled documents too.
        EXPECT_EQ(r.iznos, C(s.iznos)) << s.ime;
        EXPECT_EQ(r.zatvoreno, C(s.zatvoreno)) << s.ime;
    }
}

TEST(IznosiZatvaranja, TheOfferIsTheSmallerOpenAmountAndTheBoundsRefuseWhatDoesNotFit)
{
    EXPECT_EQ(PonudaZatvaranja(C(100), C(60)), C(60));
    // A negative notice is offered whole even when the payment has nothing open, because moving it
    // onto a payment adds to that payment and does not use it up.
    EXPECT_EQ(PonudaZatvaranja(C(-50), C(0)), C(-50));
    EXPECT_EQ(PonudaZatvaranja(C(0), C(0)), C(0));
    EXPECT_EQ(PonudaZatvaranja(C(0), C(30)), C(0));
    const IznosiDokumenta racun = IznosiRacuna(C(100), C(0), false);
    const IznosiDokumenta uplata = IznosiUplate(C(60), C(0), false);
    const IznosiDokumenta obavijest = IznosiRacuna(C(-50), C(0), false);
    // Fully matched, so its open amount is 0; it serves to show what a negative notice may still
    // do with such a payment.
    const IznosiDokumenta prazna = IznosiUplate(C(60), C(60), false);
    struct Slucaj {
        // For a positive invoice the limit is the smaller open amount, so 70 against 100 and 60 is
        // too much, and a negative amount gets the other message. For the notice of -50, -50
        // passes and -51 does not. On the positive side 1 is refused against the used-up payment,
        // while 30 passes against the one with 60 open. The references need the four documents
        // above to outlive the table.
        const IznosiDokumenta &rn, &pl;
        double iznos;
        const char* poruka;
    } slucajevi[] = {
        {racun, uplata, 60, ""},
        {racun, uplata, 0.01, ""},
        {racun, uplata, 70, "Neispravan, preveliki iznos zatvaranja!"},
        {racun, uplata, -10, "Neispravan, iznos zatvaranja!"},
        {obavijest, prazna, -50, ""},
        {obavijest, prazna, -51, "Neispravan, iznos zatvaranja!"},
        {obavijest, prazna, 1, "Neispravan, iznos zatvaranja!"},
        {obavijest, uplata, 30, ""},
    };
    for (const Slucaj& s : slucajevi) EXPECT_EQ(ProvjeraIznosaZatvaranja(s.rn, s.pl, C(s.iznos)), s.poruka) << s.iznos;
}

TEST(IznosiZatvaranja, TheResultMessageHasItsLeadCountsAndSum)
{
    // The message formats its sum with the global settings, so they must be set first; otherwise
    // "1.234,50" would depend on the machine.
    UseCroatianFormatSettings();
    // The values stand in the order partners, documents, matchings, sum, the same order in which
    // the message lists them.
    RezultatZatvaranja r{3, 7, 2, C(1234.5)};
    EXPECT_EQ(PorukaZatvaranja(kzZavrseno, r),
              "Rezultati zatvaranja\r\n\r\nUkupan broj partnera: 3\r\nUkupni broj računa i ok: 7\r\n"
              "Ukupno zatvorenih stavaka: 2\r\nUkupni iznos zatvaranja: 1.234,50");
    // rfind with position 0 finds the text only at the very start, so a result of 0 means that the
    // message begins with it.
    EXPECT_EQ(PorukaZatvaranja(kzPrekinuto, r).rfind("Prekikinuto zatvaranje od strane korisnika!\r\n\r\nRezultati", 0),
              0u);
    EXPECT_EQ(PorukaZatvaranja(kzNeuspjelo, RezultatZatvaranja()),
              "Neuspješno zatvaranje stavaka!\r\n\r\nRezultati zatvaranja\r\n\r\nUkupan broj partnera: 0\r\n"
              "Ukupni broj računa i ok: 0\r\nUkupno zatvorenih stavaka: 0\r\nUkupni iznos zatvaranja: 0,00");
}

// --- the automatic run ------------------------------------------------------------------

struct Dok {
    // In these tests vrsta is 1 for an invoice, 2 for a notice and 3 for a payment. The defaults
    // let a row leave out the reference and the partner.
    int knjizenje, vrsta, broj;
    double iznos;
    const char* oznaka = "";
    int partner = 100;
};
using Zat = std::tuple<int, int, double>;  // payment, invoice, amount

// Feeds rows of Dok to the customer tables, runs one rule and reads the matchings back. Unesi
// stores in list order, and oznaka lands in the field named Zatvaranje.
class Automatsko : public SaldakontiTest {
protected:
    void Unesi(const std::vector<Dok>& dokumenti)
    {
        for (const Dok& d : dokumenti)
            Dokument(StranaKupci(),
                     {{"Knjizenje", Variant(d.knjizenje)},
                      {"Dokument", Variant(d.vrsta)},
                      {"Broj", Variant(d.broj)},
                      {"Iznos", Variant(d.iznos)},
                      {"Zatvaranje", Variant(d.oznaka)},
                      {"Partner", Variant(d.partner)}});
    }
    // An exception from the run passes straight through, and the caller then gets no counts, only
    // what the tables hold. Without a tijek from the caller, a plain one is used.
    RezultatZatvaranja Pokreni(PraviloZatvaranja pravilo, TTijekZatvaranja* tijek = nullptr)
    {
        // The run wants three handles on the documents and two on the matchings. Separate TData
        // objects give each handle its own cursor, so moving one does not disturb another.
        TData a, b, c;
        OtvoriTablice({a.taPartneri}, PutSkupne);
        OtvoriTablice({a.taDneKup, b.taDneKup, c.taDneKup, a.taZatKup, b.taZatKup}, PutGodine);
        TTijekZatvaranja tiho;
        RezultatZatvaranja r;
        ZatvoriAutomatski({a.taPartneri, a.taDneKup, b.taDneKup, c.taDneKup, a.taZatKup, b.taZatKup},
                          pravilo,
                          tijek ? *tijek : tiho,
                          r);
        return r;
    }
    // Opens the table anew, so it sees what is stored and not what the run's handles hold. The
    // rows keep the table's order, which the comparisons of whole lists depend on.
    static std::vector<Zat> Zatvaranja()
    {
        TData d;
        OtvoriTablicu(d.taZatKup, PutGodine);
        std::vector<Zat> z;
        for (d.taZatKup->First(); !d.taZatKup->Eof(); d.taZatKup->Next())
            z.emplace_back(int(d.taZatKup->FieldByName("KnjizenjePl")->AsInteger()),
                           int(d.taZatKup->FieldByName("KnjizenjeRn")->AsInteger()),
                           d.taZatKup->FieldByName("Iznos")->AsFloat());
        return z;
    }
};

TEST_F(Automatsko, EachRuleWritesTheMatchingsOfItsWalk)
{
    // Two rows traced: a credit notice of -30 put on a payment of 50 raises what is open there to
    // 80, and all 80 then go to the invoice of 100. With equal amounts, payment 2 is passed over
    // because 10 of it is already matched and payment 3 because it is 99, so payment 4 goes whole
    // to invoice 1 and invoice 5 gets nothing.
    struct Slucaj {
        const char* ime;
        PraviloZatvaranja pravilo;
        std::vector<Dok> dokumenti;
        // May name bookings that are not among the documents, such as 9. The stored amount still
        // counts for the document on the other side.
        std::vector<std::tuple<int, int, double>> prije;  // matchings already stored
        std::vector<Zat> zatvaranja;
    } slucajevi[] = {
        {"in order: an invoice splits over two payments, the second keeps 30",
         pzRedom,
         {{1, 1, 1, 100}, {2, 3, 1, 60}, {3, 3, 2, 70}},
         {},
         {{2, 1, 60}, {3, 1, 40}}},
        {"in order: the rest of a payment goes to the next invoice",
         pzRedom,
         {{1, 1, 1, 100}, {4, 1, 2, 50}, {2, 3, 1, 60}, {3, 3, 2, 70}},
         {},
         {{2, 1, 60}, {3, 1, 40}, {3, 4, 30}}},
        {"in order: notices before invoices, whatever their numbers",
         pzRedom,
         {{1, 1, 1, 100}, {2, 2, 9, 30}, {3, 3, 1, 100}},
         {},
         {{3, 2, 30}, {3, 1, 70}}},
        {"in order: a credit notice is moved onto a payment, which then serves more",
         pzRedom,
         {{1, 1, 1, 100}, {2, 2, 1, -30}, {3, 3, 1, 50}},
         {},
         {{3, 2, -30}, {3, 1, 80}}},
        {"in order: a refund and zero amounts are never matched",
         pzRedom,
         {{1, 1, 1, 100}, {2, 1, 2, 0}, {3, 3, 1, -20}, {4, 3, 2, 0}},
         {},
         {}},
        {"in order: an over-matched payment is passed over",
         pzRedom,
         {{1, 1, 1, 100}, {2, 3, 1, 50}, {3, 3, 2, 100}},
         {{2, 9, 60}},
         {{3, 1, 100}}},
        {"reference: R-12 takes r-12, an empty reference nothing",
         pzOznake,
         {{1, 1, 1, 100, "R-12"}, {2, 1, 2, 100, ""}, {3, 3, 1, 100, ""}, {4, 3, 2, 100, "r-12"}},
         {},
         {{4, 1, 100}}},
        {"reference: Croatian letters are lower-cased too",
         pzOznake,
         {{1, 1, 1, 40, "ŠĐ-1"}, {2, 3, 1, 100, "šđ-1"}},
         {},
         {{2, 1, 40}}},
        {"reference: references that differ in more than case do not match",
         pzOznake,
         {{1, 1, 1, 40, "R-12"}, {2, 3, 1, 100, "R-12 "}},
         {},
         {}},
        {"equal amounts: the first untouched payment of that amount, whole",
         pzIstiIznosi,
         {{1, 1, 1, 100}, {5, 1, 2, 100}, {2, 3, 1, 100}, {3, 3, 2, 99}, {4, 3, 3, 100}},
         {{2, 9, 10}},
         {{4, 1, 100}}},
        {"equal amounts: an invoice with any matching is skipped",
         pzIstiIznosi,
         {{1, 1, 1, 100}, {2, 3, 1, 60}},
         {{9, 1, 40}},
         {}},
        {"equal amounts: a notice is matched before the invoice of the same amount",
         pzIstiIznosi,
         {{1, 1, 1, 30}, {2, 2, 1, 30}, {3, 3, 1, 30}},
         {},
         {{3, 2, 30}}},
        {"equal amounts: negative amounts are never matched", pzIstiIznosi, {{1, 2, 1, -30}, {2, 3, 1, -30}}, {}, {}},
    };
    for (const Slucaj& s : slucajevi) {
        TData d;
        // The cases use the same booking numbers again, so both tables must be empty before each
        // one.
        for (const char* t : {"taDneKup", "taZatKup"}) {
            OtvoriTablicu(d.Tablica(t), PutGodine);
            d.Tablica(t)->EmptyTable();
        }
        Unesi(s.dokumenti);
        // The tuples hold the payment first, while Zatvaranje takes the invoice first, hence the
        // swapped arguments.
        for (auto [pl, rn, iznos] : s.prije) Zatvaranje(StranaKupci(), rn, pl, iznos);
        const std::size_t bilo = s.prije.size();
        Pokreni(s.pravilo);
        std::vector<Zat> nova = Zatvaranja();
        // Drops the matchings stored beforehand, which are read before the new ones. With (2, 9,
        // 60) stored, only (3, 1, 100) is left to compare.
        nova.erase(nova.begin(), nova.begin() + long(bilo));
        EXPECT_EQ(nova, s.zatvaranja) << s.ime;
    }
}

TEST_F(Automatsko, AWrittenMatchingCarriesBothDocumentsIdentity)
{
    // Booking, kind and number differ between the two documents, so a value written to the wrong
    // side shows up below.
    Unesi({{1, 1, 15, 100}, {2, 3, 7, 60}});
    Pokreni(pzRedom);
    TData d;
    OtvoriTablicu(d.taZatKup, PutGodine);
    ASSERT_EQ(d.taZatKup->RecordCount(), 1);
    for (auto [polje, vrijednost] : {std::pair{"KnjizenjePl", 2},
                                     std::pair{"DokumentPl", 3},
                                     std::pair{"GodinaPl", 2003},
                                     std::pair{"BrojPl", 7},
                                     std::pair{"KnjizenjeRn", 1},
                                     std::pair{"DokumentRn", 1},
                                     std::pair{"GodinaRn", 2003},
                                     std::pair{"BrojRn", 15}})
        EXPECT_EQ(Broj(d.taZatKup, polje), vrijednost) << polje;
}

TEST_F(Automatsko, CountsCoverEveryPartnerAndDocumentAndCancelledOnesAreSkipped)
{
    Partner(200, "Beta d.d.", "Split");
    Partner(300, "Gama obrt", "Osijek");  // no documents
    Unesi({{1, 1, 1, 100}, {2, 1, 2, 50}, {3, 3, 1, 200}, {5, 2, 1, 10, "", 200}, {6, 3, 2, 10, "", 200}});
    // A document of kind 4 cancels the booking named in BrojStorniranogKnjizenja, here invoice 1.
    Dokument(StranaKupci(),
             {{"Knjizenje", Variant(4)},
              {"Dokument", Variant(4)},
              {"Broj", Variant(1)},
              {"BrojStorniranogKnjizenja", Variant(1)}});
    const RezultatZatvaranja r = Pokreni(pzRedom);
    // Partner 100 comes with the fixture and 200 is added; 300 counts as well, although it has no
    // documents.
    EXPECT_EQ(r.partnera, 3);
    // Invoices 1 and 2 and notice 5 make three. Payments and the cancelling document are not
    // counted.
    EXPECT_EQ(r.dokumenata, 3) << "the cancelled invoice counts too";
    EXPECT_EQ(r.zatvaranja, 2);
    EXPECT_EQ(r.iznos, C(60));
    // Payment 3 has 200 and could cover invoice 1 too, so the missing matching is due to the
    // cancellation and not to a lack of money.
    EXPECT_EQ(Zatvaranja(), (std::vector<Zat>{{3, 2, 50}, {6, 5, 10}}));
}

TEST_F(Automatsko, AnAbortStopsAtTheNextDocumentAndKeepsWhatWasWritten)
{
    // The payment of 100 would cover all three invoices, so a result of two matchings can only
    // come from the abort.
    Unesi({{1, 1, 1, 10}, {2, 1, 2, 10}, {3, 1, 3, 10}, {4, 3, 1, 100}});
    struct Prekid : TTijekZatvaranja {
        int poruka = 0;
        bool prekinuto = false;
        // Calls 1 and 2 are the starts of the notice pass and the invoice pass, and calls 3, 4 and
        // 5 belong to the three invoices. The fifth call stops the run before the third invoice is
        // matched. The flag is true only until the next call, so the run has to ask Prekinuto in
        // between.
        void ObradiPoruke() override { prekinuto = ++poruka == 5; }  // two pass starts, then the documents
        bool Prekinuto() override { return prekinuto; }
    } prekid;
    RezultatZatvaranja r;
    // The abort leaves the run as EAbort, so r keeps its zero counts. The matchings are therefore
    // checked in the table.
    EXPECT_THROW(r = Pokreni(pzRedom, &prekid), EAbort);
    EXPECT_EQ(Zatvaranja().size(), 2u);
}

TEST_F(Automatsko, TheRunReachesTheSameMatchingsAsTheWalkFromTheFirstPaymentEachTime)
{
    // Amounts mixed so that documents split over payments and payments over documents.
    std::vector<Dok> dokumenti;
    int k = 1;
    // The formula spreads the amounts and makes some negative: i = 0 gives a notice of -55 with
    // "b", i = 1 an invoice of 42 with "A". The payments below use the opposite letter case, so
    // the reference rule finds partners only by ignoring case. k runs on through both loops and
    // keeps the booking numbers unique.
    for (int i = 0; i < 40; ++i)
        dokumenti.push_back(
            {k++, i % 5 == 0 ? 2 : 1, i + 1, double((i * 37) % 90 + 5) - (i % 7 == 0 ? 60 : 0), i % 3 ? "A" : "b"});
    for (int i = 0; i < 30; ++i) dokumenti.push_back({k++, 3, i + 1, double((i * 53) % 120 - 10), i % 2 ? "a" : "B"});
    Unesi(dokumenti);
    // The walk as it reads: each document from the first payment, open amounts from the stored matchings.
    std::vector<Zat> ocekivano;
    for (PraviloZatvaranja pravilo : {pzRedom, pzOznake}) {
        // Open amounts by booking, built afresh for each rule. They start at the full amounts
        // because no matching is stored when the rule runs.
        std::map<int, Currency> otvoreno;
        for (const Dok& d : dokumenti) otvoreno[d.knjizenje] = C(d.iznos);
        std::vector<Zat> z;
        // Notices go before invoices, as in the run itself.
        for (int vrsta : {2, 1})
            for (const Dok& d : dokumenti) {
                if (d.vrsta != vrsta) continue;
                // A copy is enough, because each notice or invoice is visited once and its
                // remainder is not needed again.
                Currency o = otvoreno[d.knjizenje];
                if (o == Currency()) continue;
                for (const Dok& u : dokumenti) {
                    if (u.vrsta != 3) continue;
                    if (pravilo == pzOznake && AnsiLowerCase(u.oznaka) != AnsiLowerCase(d.oznaka)) continue;
                    // A reference, so what one document takes from a payment is missing for the
                    // next one, and what a negative notice adds is there for it.
                    Currency& p = otvoreno[u.knjizenje];
                    if (p <= Currency()) continue;
                    // A negative o is always below a positive p, so it is moved whole. The first
                    // notice of -55 skips the payment of -10, lands on the one of 43 and raises it
                    // to 98, which leaves o at zero.
                    const Currency m = p >= o ? o : p;
                    z.emplace_back(u.knjizenje, d.knjizenje, m.ToDouble());
                    p = p - m;
                    o = o - m;
                    if (o == Currency()) break;
                }
            }
        TData d;
        OtvoriTablicu(d.taZatKup, PutGodine);
        // Only the matchings are cleared between the rules. The documents stay, so both rules work
        // on the same input.
        d.taZatKup->EmptyTable();
        Pokreni(pravilo);
        EXPECT_EQ(Zatvaranja(), z) << pravilo;
        // Guards against a comparison that holds only because both lists are short or empty.
        EXPECT_GT(z.size(), 20u);
    }
}

}  // namespace

}  // namespace kontaro
