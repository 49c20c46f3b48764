// "Storniraj" in the stock document window: a reversal of kind 21 that gives
// the goods back and negates the counter-lines, a transfer's two sides at
// once, a refused movement that refuses the whole reversal, the reversals'
// delete that makes the document valid again, and two workstations at once.
#include "kontaro/stock/tests/DokumRobTest.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "platform/base/Paths.h"

namespace kontaro {

namespace {

// Builds documents, counter-lines and stock directly in the tables, reverses them through the
// window, and reads the result back from the tables. Dokument() writes what is to be reversed and
// Storniraj() drives the button and its messages. ProcitajGlavu(), Protustavke() and Stavke() then
// read the new posting through a TData of their own, so they see what was stored and not what the
// window shows. Test data has to be written before Otvori() opens the window, and Storniraj()
// needs the window of the right kind and warehouse, because it locates the document in that
// window's list.
class StornoRobe_ : public DokumRob {
protected:
    void SetUp() override
    {
        DokumRob::SetUp();
        Postavi("temeljnice_rob", 1);
        Skladista();
        Vrijednost("dokum_rob", 11, "Otpremnica kupcu");
        Vrijednost("dokum_rob", 6, "Revalorizacija");
        Vrijednost("dokum_rob", 5, "Međuskladišnica");
        Vrijednost("dokum_rob", 2, "Primka");
        TData d;
        // Voucher 56 has been posted up to number 4 this year.
        Red(d.taDneGk,
            PutGodine,
            {{"Knjizenje", Variant(1)}, {"Dokument", Variant(56)}, {"Godina", Variant(2003)}, {"Broj", Variant(4)}});
    }
    // A head of kind `vrsta` numbered `knjizenje` (its Broj too) with `partner` and its counter-lines.
    static void Dokument(int knjizenje, int vrsta, int skladiste, std::initializer_list<robatest::Stavka> stavke,
                         int partner, std::initializer_list<std::tuple<const char*, double, double>> protustavke = {},
                         int mskl01 = -1, int broj = 0)
    {
        // The shared helper writes the head and its items; the head is then found by posting
        // number and edited for the fields that helper is not given.
        robatest::Dokument(PutGodine, knjizenje, vrsta, skladiste, EncodeDate(2003, 2, 1), stavke);
        TData d;
        OtvoriTablice({d.taDnerob, d.taTemrob}, PutGodine);
        ASSERT_TRUE(NadjiPoIndeksu(d.taDnerob, "", {Variant(knjizenje)}));
        d.taDnerob->Edit();
        // Zero leaves Partner and Broj as they were written. Mskl01 uses -1 for that, because 0 is
        // a real value there: the issuing side of a transfer.
        if (partner) d.taDnerob->FieldByName("Partner")->SetAsInteger(partner);
        if (mskl01 >= 0) d.taDnerob->FieldByName("Mskl01")->SetAsInteger(mskl01);
        if (broj) d.taDnerob->FieldByName("Broj")->SetAsInteger(broj);
        // Head and counter-lines both carry voucher number 1, so a reversal that shows another
        // number got it from the numbering and not by copying.
        d.taDnerob->FieldByName("BrojTemeljnice")->SetAsInteger(1);
        d.taDnerob->Post();
        int redbr = 0;
        // Kinds below 11 go to voucher 55 and the rest to 56, so a receipt (2) gets 55 and a
        // delivery note (11) gets 56. Redbr counts from 1 in the order given.
        for (auto [konto, duguje, potrazuje] : protustavke)
            Red(d.taTemrob,
                PutGodine,
                {{"DokumTem", Variant(vrsta < 11 ? 55 : 56)},
                 {"BrojTemeljnice", Variant(1)},
                 {"Knjizenje", Variant(knjizenje)},
                 {"Redbr", Variant(++redbr)},
                 {"Konto", Variant(konto)},
                 {"Duguje", Variant(duguje)},
                 {"Potrazuje", Variant(potrazuje)},
                 {"Jedinica", Variant(0)}});
    }
    // Reverses the browse cursor's document `knjizenje`: the question answered, `poruka` expected last.
    void Storniraj(int knjizenje, const std::string& poruka)
    {
        // The button works on the current record, so the cursor has to stand on the document
        // first.
        ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(knjizenje)}));
        DialogScript script;
        // Button 2 goes ahead and button 1 leaves everything as it is. The question also comes
        // before a refusal, so `poruka` can be either outcome.
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 2);
        OdgovoriPoruci(script, poruka, 1, [](Tfm0003000Poruka& p) {
            EXPECT_EQ(p.Caption(), "Obavijest");
            EXPECT_FALSE(CekajOtvoren) << "the message closes the wait window";
        });
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
        EXPECT_EQ(script.Pending(), 0u) << poruka;
    }
    // The head fields a reversal sets, in the order the expected values are written. `storniran`
    // holds the posting number of the document reversed, for example 12 in the reversal of note
    // 12.
    struct Glava {
        int dokument, godina, broj, skladiste, storniran, dokumTem, brojTemeljnice;
        std::string opis;
        bool operator==(const Glava&) const = default;
    };
    static Glava ProcitajGlavu(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taDnerob, PutGodine);
        // A missing posting gives zeros and an empty text, so a comparison with the expected head
        // fails instead of reading some other record.
        if (!NadjiPoIndeksu(d.taDnerob, "", {Variant(knjizenje)})) return {};
        const auto broj = [&](const char* polje) { return int(d.taDnerob->FieldByName(polje)->AsInteger()); };
        return {broj("Dokument"),
                broj("Godina"),
                broj("Broj"),
                broj("Skladiste"),
                broj("KnjStornirano"),
                broj("DokumTem"),
                broj("BrojTemeljnice"),
                d.taDnerob->FieldByName("Opisknj")->AsString()};
    }
    // One counter-line with its voucher. Amounts are compared exactly, which suits the whole
    // numbers used in these tests.
    struct Linija {
        std::string konto;
        double duguje, potrazuje;
        int dokumTem, brojTemeljnice;
        bool operator==(const Linija&) const = default;
    };
    static std::vector<Linija> Protustavke(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taTemrob, PutGodine);
        // The range works on the current index, so the index is set first. Giving only the posting
        // number takes in all its lines, in Redbr order, which the vector comparisons rely on.
        d.taTemrob->SetIndexName("knjizenje_redbr");
        d.taTemrob->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        std::vector<Linija> r;
        for (d.taTemrob->First(); !d.taTemrob->Eof(); d.taTemrob->Next())
            r.push_back({d.taTemrob->FieldByName("Konto")->AsString(),
                         d.taTemrob->FieldByName("Duguje")->AsFloat(),
                         d.taTemrob->FieldByName("Potrazuje")->AsFloat(),
                         int(d.taTemrob->FieldByName("DokumTem")->AsInteger()),
                         int(d.taTemrob->FieldByName("BrojTemeljnice")->AsInteger())});
        return r;
    }
    static std::vector<robatest::Stavka> Stavke(int knjizenje)
    {
        TData d;
        OtvoriTablicu(d.taStavrob, PutGodine);
        d.taStavrob->SetIndexName("knjizenje_redbr");
        d.taStavrob->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        std::vector<robatest::Stavka> r;
        for (d.taStavrob->First(); !d.taStavrob->Eof(); d.taStavrob->Next())
            r.push_back({int(d.taStavrob->FieldByName("Sifra")->AsInteger()),
                         d.taStavrob->FieldByName("Ulaz")->AsFloat(),
                         d.taStavrob->FieldByName("Izlaz")->AsFloat(),
                         d.taStavrob->FieldByName("Cijena")->AsFloat(),
                         d.taStavrob->FieldByName("StaraCijena")->AsFloat()});
        return r;
    }
    // Compares item by item in order, on all five fields. The size check comes first because the
    // loop indexes both vectors by the length of `a`.
    static bool Jednake(const std::vector<robatest::Stavka>& a, const std::vector<robatest::Stavka>& b)
    {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].sifra != b[i].sifra || a[i].ulaz != b[i].ulaz || a[i].izlaz != b[i].izlaz ||
                a[i].cijena != b[i].cijena || a[i].staraCijena != b[i].staraCijena)
                return false;
        return true;
    }
    // Tells a missing stock row from one with quantity 0: an article issued to nothing has no row
    // at all.
    static bool ImaZalihu(int skladiste, int sifra) { return robatest::Procitaj(PutGodine).count({skladiste, sifra}); }
};

TEST_F(StornoRobe_, ADeliveryNoteReversedGivesItsGoodsBackAndNegatesItsCounterLines)
{
    // Note 12 issued the last 5 pieces at 10,00: the article's stock row is gone.
    Dokument(12, 11, 1, {{7, 0, 5, 10}}, 120, {{"7100", 50, 0}, {"6600", 0, 50}});
    // A second note that stays valid. It takes posting 13, so the reversal becomes 14, and it
    // later shows that the "DA" mark is not put on every row.
    Dokument(13, 11, 1, {{8, 0, 1, 4}}, 120);
    robatest::Zalihu(PutGodine, 1, 8, 3, 4);
    ASSERT_FALSE(ImaZalihu(1, 7));
    Otvori(11);
    {
        // "Prekid" leaves everything.
        ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(12)}));
        DialogScript script;
        OdgovoriPoruci(script, "Storniranje tekućeg dokumenta?!", 1);
        ASSERT_TRUE(vcltest::Click(f->bbStorniraj));
        EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 2);
    }
    Storniraj(12, "Dokument je uspješno storniran!!");
    // Posting 14 follows 13, number 1 is the first reversal in warehouse 1, 12 is the document
    // reversed, and voucher 56 goes from the 4 posted in SetUp to 5.
    EXPECT_EQ(ProcitajGlavu(14), (Glava{21, 2003, 1, 1, 12, 56, 5, "Stornirano: Otpremnica kupcu 12"}))
        << "numbered after the year's last posting and voucher 56's last number";
    TData d;
    OtvoriTablicu(d.taDnerob, PutGodine);
    ASSERT_TRUE(NadjiPoIndeksu(d.taDnerob, "", {Variant(14)}));
    EXPECT_EQ(d.taDnerob->FieldByName("Datum")->AsDateTime(), Date()) << "dated today";
    EXPECT_EQ(d.taDnerob->FieldByName("Partner")->AsInteger(), 120);
    // The reversal stays on the issue side with the sign turned: an issue of -5 adds 5 to stock,
    // at the note's own price.
    EXPECT_TRUE(Jednake(Stavke(14), {{7, 0, -5, 10}}));
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}), (robatest::Zaliha{5, 10}))
        << "5 pieces back at 10,00 in the row the stock update makes";
    // Accounts and sides stay as they were and only the amounts change sign; debit and credit are
    // not swapped.
    EXPECT_EQ(Protustavke(14), (std::vector<Linija>{{"7100", -50, 0, 56, 5}, {"6600", 0, -50, 56, 5}}));

    // "DA" on note 12 only; a second attempt is refused.
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(12)}));
    EXPECT_EQ(f->Glave()->FieldByName("cfStorniran")->AsString(), "DA");
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(13)}));
    EXPECT_EQ(f->Glave()->FieldByName("cfStorniran")->AsString(), "");
    Storniraj(12, "Dokument je već storniran!");
    // Notes 12 and 13 and the one reversal; the refused second attempt added no head.
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 3);

    // The reversals' window lists it and has no "Storniraj".
    Otvori(kStornoRobe);
    EXPECT_FALSE(f->bbStorniraj->Visible());
    ASSERT_FALSE(f->Glave()->IsEmpty());
    EXPECT_EQ(f->Glave()->FieldByName("Knjizenje")->AsInteger(), 14);
}

TEST_F(StornoRobe_, ARevaluationReversedMovesOnlyThePriceAndItsDeleteBringsTheNewPriceBack)
{
    // 10 pieces revalued from 10,00 to 12,00.
    Dokument(1, kRevalorizacija, 1, {{8, 10, 0, 12, 10}}, 0);
    // The stock as the revaluation left it: 10 pieces, already at the new price.
    robatest::Zalihu(PutGodine, 1, 8, 10, 12);
    Otvori(kRevalorizacija);
    Storniraj(1, "Dokument je uspješno storniran!!");
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 8}), (robatest::Zaliha{10, 10})) << "quantity kept";
    // The item keeps both prices, new 12 and old 10, and only its quantity is negated. The stock
    // therefore goes back to 10,00 while the 10 pieces remain.
    EXPECT_TRUE(Jednake(Stavke(2), {{8, -10, 0, 12, 10}}));
    EXPECT_EQ(ProcitajGlavu(2).dokumTem, 55) << "the reversed document's voucher";

    Otvori(kStornoRobe);
    ASSERT_FALSE(f->Glave()->IsEmpty());
    {
        DialogScript script;
        // The note on transfers is part of the question here too, although the document reversed
        // was a revaluation.
        OdgovoriPoruci(script, "Brisanje tekućeg dokumenta", 2, [](Tfm0003000Poruka& p) {
            EXPECT_NE(p.lbPoruka->Caption().find("\r\nKod brisanja dokumenta storno međuskladišnice, ručno trebate "
                                                 "obrisati i storno međuskladišnice ulaza i storno međuskladišnice "
                                                 "izlaza!"),
                      std::string::npos);
        });
        ASSERT_TRUE(vcltest::Click(f->bbBrisanje));
        EXPECT_EQ(script.Pending(), 0u);
    }
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 8}), (robatest::Zaliha{10, 12})) << "the new price again";
    // Back to the window of the original kind, because the mark to check is on the revaluation and
    // not on the deleted reversal.
    Otvori(kRevalorizacija);
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(1)}));
    EXPECT_EQ(f->Glave()->FieldByName("cfStorniran")->AsString(), "") << "valid again";
}

TEST_F(StornoRobe_, ATransferIsReversedFromItsIssuingSideOnBothSides)
{
    // Transfer 1 from warehouse 1 to 2 of 4 pieces at 2,00, both sides; warehouse 2 had reversal 5 before.
    Dokument(1, kMedjuskladisnica, 1, {{7, -4, 0, 2}}, 2, {{"6600", 8, 0}, {"6600", 0, 8}}, 0, 1);
    // Both sides book the goods as receipts, -4 in warehouse 1 and 4 in warehouse 2. They share
    // number 1, Partner names the opposite warehouse, and Mskl01 is 0 on the issuing side and 1 on
    // the receiving one.
    Dokument(2, kMedjuskladisnica, 2, {{7, 4, 0, 2}}, 1, {}, 1, 1);
    // Makes the two possible sequences differ: numbered by warehouse 2 the second reversal would
    // get 6, by warehouse 1 it gets 2.
    Dokument(3, kStornoRobe, 2, {}, 0, {}, -1, 5);
    robatest::Zalihu(PutGodine, 1, 7, 6, 2);
    robatest::Zalihu(PutGodine, 2, 7, 4, 2);
    Otvori(kMedjuskladisnica);
    f->cbSkladiste->SetItemIndex(1);
    // The handler is called explicitly after the index is set, so that the list shows the
    // receiving side's documents in warehouse 2.
    f->cbSkladisteChange(f->cbSkladiste);
    Storniraj(2, "Međuskladišnica se stornira preko međuskladišnice izlaza!");
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 3);

    f->cbSkladiste->SetItemIndex(0);
    f->cbSkladisteChange(f->cbSkladiste);
    Storniraj(1, "Dokument je uspješno storniran!!");
    // Voucher 55 has nothing posted this year, so its number is 1. Both reversals carry it, while
    // each refers to its own side, posting 1 or 2.
    EXPECT_EQ(ProcitajGlavu(4), (Glava{21, 2003, 1, 1, 1, 55, 1, "Stornirano: Međuskladišnica 1"}));
    EXPECT_EQ(ProcitajGlavu(5), (Glava{21, 2003, 2, 2, 2, 55, 1, "Stornirano: Međuskladišnica 1"}))
        << "the second in warehouse 2, numbered next in warehouse 1's sequence";
    EXPECT_TRUE(Jednake(Stavke(4), {{7, 4, 0, 2}}));
    EXPECT_TRUE(Jednake(Stavke(5), {{7, -4, 0, 2}}));
    // Warehouse 1 goes from 6 to 6 + 4 = 10. Warehouse 2 goes from 4 to 0, and its row disappears.
    EXPECT_EQ(robatest::Procitaj(PutGodine).at({1, 7}), (robatest::Zaliha{10, 2}));
    EXPECT_FALSE(ImaZalihu(2, 7)) << "warehouse 2 back to nothing";
    EXPECT_EQ(Protustavke(4), (std::vector<Linija>{{"6600", -8, 0, 55, 1}, {"6600", 0, -8, 55, 1}}));
    // The counter-lines were on the issuing side only, so the second reversal has none to negate.
    EXPECT_TRUE(Protustavke(5).empty());
}

TEST_F(StornoRobe_, AMovementTheStockRefusesRefusesTheWholeReversal)
{
    // A receipt of 10 of which 7 have been issued since.
    Dokument(1, 2, 1, {{8, 3, 0, 4}, {7, 10, 0, 2}}, 120, {{"6600", 34, 0}, {"7100", 0, 34}});
    // Article 8 can give back its 3 pieces, but article 7 has 3 left of the 10 to take back.
    // Article 8 is the first item, so the test also shows that a movement which could succeed is
    // not left behind when a later one is refused.
    robatest::Zalihu(PutGodine, 1, 7, 3, 2);
    robatest::Zalihu(PutGodine, 1, 8, 3, 4);
    const robatest::Zalihe prije = robatest::Procitaj(PutGodine);
    Otvori(2);
    Storniraj(1, "Artikl: 7");
    EXPECT_EQ(robatest::Procitaj(PutGodine), prije) << "article 8's movement is not kept either";
    // One head, two items and two counter-lines are what Dokument() wrote; no table holds a part
    // of the reversal.
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 1);
    EXPECT_EQ(robatest::Redova(PutGodine, "Stavrob"), 2);
    EXPECT_EQ(robatest::Redova(PutGodine, "Temrob"), 2);
    ASSERT_TRUE(f->Glave()->Locate("Knjizenje", {Variant(1)}));
    EXPECT_EQ(f->Glave()->FieldByName("cfStorniran")->AsString(), "");
}

TEST_F(StornoRobe_, TwoWorkstationsReverseOneDocumentOnce)
{
    Dokument(12, 11, 1, {{7, 0, 5, 10}}, 120);
    Otvori(11);
    // The helper stops inside its own reversal of note 12 and holds the lock, so the attempt here
    // has to wait.
    Proces druga({KONTARO_DRUGA, MapPath(PutGodine), "storno", "12", "1"});
    ASSERT_EQ(druga.Red(), "drzim");
    std::string tamo;
    // Runs when this side finds the lock taken. The first call lets the helper finish and reads
    // its result; later calls return at once, because the helper has nothing more to say and
    // another read could block.
    CekanjeZakljucavanja = [&](int) {
        if (!tamo.empty()) return;
        druga.Send("dalje");
        tamo = druga.Red();
    };
    // The question is answered while note 12 is still valid. The refusal shows that the mark is
    // checked again once the lock is obtained.
    Storniraj(12, "Dokument je već storniran!");
    // Also proves that this side really waited: without a call of the hook the text would be
    // empty.
    EXPECT_EQ(tamo, "Dokument je uspješno storniran!!");
    EXPECT_EQ(druga.Zavrsi(), 0);
    EXPECT_EQ(robatest::Redova(PutGodine, "Dnerob"), 2) << "one reversal";
}

}  // namespace

}  // namespace kontaro
