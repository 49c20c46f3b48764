// What the bookkeeping writes by program into the subledgers and the VAT
// books: a document with its voucher lines, whole or not at all, and a
// VAT-book row by its book and entry kind.
#include "kontaro/common/KnjigaPdv.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/UpisDokumenta.h"
#include "kontaro/common/testing/VlastitoStablo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kontaro {

namespace {

// Writes documents and VAT-book rows into a data tree made for each test, then reads them back by
// key. UpisiDokument stores a head and its lines as one unit, either in a transaction of its own
// or inside one the caller holds; UpisiRedKnjigePdv adds one numbered row to a book. SetUp needs
// the base fixture to run first, because the tables it opens lie in the tree prepared there.
class UpisDokumenta : public VlastitoStablo {
protected:
    void SetUp() override
    {
        VlastitoStablo::SetUp();
        OtvoriTablice({d.taDneKup, d.taTemKup, d.taDneDob, d.taIra, d.taUra}, PutGodine);
        OtvoriTablicu(d.taPartneri, PutSkupne);
    }
    TData d;
};

TEST_F(UpisDokumenta, AHeadAndItsLinesTakeTheHeadsPostingAndVoucherAndLeaveEmptyFieldsNull)
{
    GlavaDokumenta g;
    g.knjizenje = 7;
    g.dokument = 1;
    g.godina = kGodina;
    g.broj = 45;
    g.datum = EncodeDate(kGodina, 3, 2);
    g.partner = 2;
    g.opis = "";
    g.iznos = 122;
    g.datumDospijeca = EncodeDate(kGodina, 4, 1);
    g.tipPdv = 2;
    g.tipUnosaPdv = 1;
    g.porez = 22;
    g.dokumTem = 51;
    g.brojTemeljnice = 3;
    // A line gives its number, account, debit, credit and unit. An amount or unit passed as
    // nullopt must end up as NULL, not as 0.
    UpisiDokument(d.taDneKup,
                  d.taTemKup,
                  g,
                  {{1, "1200", 122.0, std::nullopt, std::nullopt}, {2, "7500", std::nullopt, 100.0, 4}});

    ASSERT_TRUE(d.taDneKup->FindKey({Variant(7)}));
    TTable* k = d.taDneKup;
    EXPECT_EQ(k->FieldByName("Broj")->AsInteger(), 45);
    EXPECT_EQ(k->FieldByName("Partner")->AsInteger(), 2);
    EXPECT_EQ(k->FieldByName("Tip_ira")->AsInteger(), 2);
    EXPECT_EQ(k->FieldByName("Tip_ira_unos")->AsInteger(), 1);
    EXPECT_EQ(k->FieldByName("Porez")->AsFloat(), 22.0);
    EXPECT_EQ(k->FieldByName("DatumDosp")->AsDateTime(), EncodeDate(kGodina, 4, 1));
    // None of these was set in the head above, and a reader must be able to tell that from a real
    // 0.
    for (const char* prazno : {"Zatvaranje", "NacinPlacanja", "BrojIzvoda", "BrojStorniranogKnjizenja", "GodinaRacuna"})
        EXPECT_TRUE(k->FieldByName(prazno)->IsNull()) << prazno;

    TTable* s = d.taTemKup;
    // FindKey matches values against the current index, so posting and line number can be looked
    // up together only after this switch.
    s->SetIndexName("knjizenje_redbr");
    ASSERT_EQ(s->RecordCount(), 2);
    ASSERT_TRUE(s->FindKey({Variant(7), Variant(1)}));
    EXPECT_EQ(s->FieldByName("DokumTem")->AsInteger(), 51);
    EXPECT_EQ(s->FieldByName("BrojTemeljnice")->AsInteger(), 3);
    EXPECT_EQ(s->FieldByName("Duguje")->AsFloat(), 122.0);
    EXPECT_TRUE(s->FieldByName("Potrazuje")->IsNull());
    EXPECT_TRUE(s->FieldByName("Jedinica")->IsNull());
    ASSERT_TRUE(s->FindKey({Variant(7), Variant(2)}));
    EXPECT_TRUE(s->FieldByName("Duguje")->IsNull());
    EXPECT_EQ(s->FieldByName("Potrazuje")->AsFloat(), 100.0);
    EXPECT_EQ(s->FieldByName("Jedinica")->AsInteger(), 4);

    // The supplier table's VAT fields are the input book's.
    GlavaDokumenta u = g;
    // The same head field lands in Tip_ura here and in Tip_ira for the customer table. Passing
    // nullptr for the lines writes the head alone, and posting 7 can be used again because this is
    // another table.
    u.tipPdv = 3;
    UpisiDokument(d.taDneDob, nullptr, u);
    ASSERT_TRUE(d.taDneDob->FindKey({Variant(7)}));
    EXPECT_EQ(d.taDneDob->FieldByName("Tip_ura")->AsInteger(), 3);
}

TEST_F(UpisDokumenta, ALineThatCannotBeWrittenTakesTheHeadWithItInItsOwnOrTheCallersTransaction)
{
    GlavaDokumenta g;
    g.knjizenje = 1;
    g.dokument = 1;
    g.godina = kGodina;
    g.broj = 1;
    g.datum = EncodeDate(kGodina, 1, 5);
    // With the line table closed the line must fail, while the head's table stays open and would
    // show a head left behind.
    d.taTemKup->Close();
    EXPECT_ANY_THROW(UpisiDokument(d.taDneKup, d.taTemKup, g, {{1, "1200", 10.0, std::nullopt, 0}}));
    // Reads the table again, so the count reflects the store after the rollback.
    d.taDneKup->Refresh();
    EXPECT_EQ(d.taDneKup->RecordCount(), 0) << "its own transaction rolled back";
    // The failed write must not leave the table in the middle of an insert either.
    EXPECT_EQ(d.taDneKup->State(), dsBrowse);

    {
        // This block ends without Potvrdi, so nothing written inside it may remain; the count
        // after it has to be 0.
        Transakcija t(d.taDneKup);
        EXPECT_ANY_THROW(UpisiDokument(d.taDneKup, d.taTemKup, g, {{1, "1200", 10.0, std::nullopt, 0}}));
        EXPECT_TRUE(d.taDneKup->GetStore()->InTransaction()) << "the caller's transaction is the caller's to end";
    }
    d.taDneKup->Refresh();
    EXPECT_EQ(d.taDneKup->RecordCount(), 0);

    // With the line table open again the same head goes through. Its posting number 1 is still
    // free, as both earlier attempts left nothing.
    OtvoriTablicu(d.taTemKup, PutGodine);
    {
        Transakcija t(d.taDneKup);
        UpisiDokument(d.taDneKup, d.taTemKup, g, {{1, "1200", 10.0, std::nullopt, 0}});
        t.Potvrdi();
    }
    d.taDneKup->Refresh();
    EXPECT_EQ(d.taDneKup->RecordCount(), 1);
}

// The amount columns a row fills, by book and entry kind (A = 122, T = 22).
TEST_F(UpisDokumenta, AVatBookRowFillsTheColumnsOfItsEntryKindAndNumbersWithinItsType)
{
    using Stupci = std::map<std::string, double>;
    struct Slucaj {
        bool ulazna;
        int unos;
        Stupci stupci;
    };
    // The amount 122 splits into a base of 100 and a tax of 22. Kinds 9 and 7 have no column of
    // their own: the outgoing row then holds just the invoice amount, while the incoming one still
    // gets its base and PorUku but neither PorOdbi nor PorNeodbi.
    const Slucaj slucajevi[] = {
        {false, 1, {{"IznosRn", 122}, {"OsnObvez", 100}, {"PorObvez", 22}}},
        {false, 2, {{"IznosRn", 122}, {"OsnPotr", 100}, {"PorPotr", 22}}},
        {false, 3, {{"IznosRn", 122}, {"Nepodl", 122}}},
        {false, 4, {{"IznosRn", 122}, {"OslIzvoz", 122}}},
        {false, 5, {{"IznosRn", 122}, {"OslOstalo", 122}}},
        {false, 9, {{"IznosRn", 122}}},
        {true, 1, {{"IznosRn", 122}, {"Osnovica", 100}, {"PorUku", 22}, {"PorOdbi", 22}}},
        {true, 2, {{"IznosRn", 122}, {"Osnovica", 100}, {"PorUku", 22}, {"PorNeodbi", 22}}},
        {true, 7, {{"IznosRn", 122}, {"Osnovica", 100}, {"PorUku", 22}}},
    };
    // The full column lists of both books, so that a column filled by mistake is noticed as well
    // as one left out.
    const char* const izlazni[] = {
        "IznosRn", "Nepodl", "OslIzvoz", "OslOstalo", "OsnObvez", "PorObvez", "OsnPotr", "PorPotr"};
    const char* const ulazni[] = {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeodbi"};
    // Rows written so far, indexed by the bool: 0 for the outgoing book, 1 for the incoming one.
    int redova[2] = {0, 0};
    for (const Slucaj& s : slucajevi) {
        TTable* knjiga = s.ulazna ? d.taUra : d.taIra;
        UpisiRedKnjigePdv(knjiga,
                          d.taPartneri,
                          {s.ulazna, 2, s.unos, "45", Variant(EncodeDate(kGodina, 3, 2)), Variant(2), "", 122, 22});
        // Numbering starts at 1 and runs separately in each book, hence the increment before use.
        const int redbr = ++redova[s.ulazna];
        knjiga->SetIndexName("tip_redbr");
        ASSERT_TRUE(knjiga->FindKey({Variant(2), Variant(redbr)})) << s.unos;
        for (const char* stupac : s.ulazna ? std::vector<const char*>(std::begin(ulazni), std::end(ulazni))
                                           : std::vector<const char*>(std::begin(izlazni), std::end(izlazni))) {
            // A column missing from the expected map must be NULL; a 0 there would fail.
            const auto ocekivano = s.stupci.find(stupac);
            if (ocekivano == s.stupci.end())
                EXPECT_TRUE(knjiga->FieldByName(stupac)->IsNull()) << s.ulazna << " " << s.unos << " " << stupac;
            else
                EXPECT_EQ(knjiga->FieldByName(stupac)->AsFloat(), ocekivano->second)
                    << s.ulazna << " " << s.unos << " " << stupac;
        }
        // The name comes from partner 2, which the base fixture added; the stored value ends in a
        // space, and the comparison includes it.
        EXPECT_EQ(knjiga->FieldByName("Naziv")->AsString(), "Beta d.o.o. ");
        EXPECT_EQ(knjiga->FieldByName("Brojrn")->AsString(), "45");
    }
    // Six outgoing rows of type 2 were written above, so the next number is 7.
    EXPECT_EQ(SljedeciRedKnjige(d.taIra, Variant(2)), 7);
    EXPECT_EQ(SljedeciRedKnjige(d.taIra, Variant(1)), 1) << "another type has rows of its own";
}

}  // namespace

}  // namespace kontaro
