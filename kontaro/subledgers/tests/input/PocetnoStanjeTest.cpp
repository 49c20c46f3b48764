// The opening-balance carry-over: the years offered, the documents and
// matchings carried, the copy's fields and numbers, the refusals, a stopped
// run that leaves nothing, and the locks another workstation holds.
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/Proces.h"
#include "kontaro/common/testing/VlastitoStablo.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "kontaro/subledgers/PocetnoStanjeSaldakonti.h"
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/TableUpkeep.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Gives each test its own installation tree with an empty earlier year beside the current one, and
// the helpers that fill and read them. A test writes documents and matchings straight into the
// tables with Dok and Zat, runs the carry-over through the window (Otvori plus a click on
// bbPoSaldo) or directly (Prenesi), then reads the current year back with Kopije and Zatvaranja.
// Dialog answers must be in place before the click that raises them.
class PocetnoStanje : public VlastitoStablo {
protected:
    // The year carried from. Dok and Zat also stamp it as the document year on their rows,
    // whichever year's table they write to.
    static constexpr int kStara = kGodina - 1;

    // The base class comes first because NovaGodina copies into the tree. The wait between lock
    // attempts is replaced by an empty function, so a held lock costs no real time; a test that
    // wants to measure the waiting installs its own.
    void SetUp() override
    {
        VlastitoStablo::SetUp();
        CekanjeZakljucavanja = [](int) {};
        NovaGodina(kStara);
    }
    // Windows are deleted and the wait hook is cleared before the base class takes its turn, so no
    // form is left over for the next test and no lambda of a finished test stays installed.
    void TearDown() override
    {
        // Counts down because deleting a form shortens the Screen list; going upwards would skip
        // the form that moves into the freed place.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        CekanjeZakljucavanja = nullptr;
        VlastitoStablo::TearDown();
    }
    static std::string Put(int godina) { return PutFirme + "\\godina" + std::to_string(godina); }
    // Copies the empty-year template into the company's folder. A given `ime` replaces the whole
    // folder name and `godina` is then ignored, which lets a test create folders that are not
    // valid years.
    static void NovaGodina(int godina, const std::string& ime = "")
    {
        CopyDataDirectory(MapPath(PutPrograma + "data\\prazneGod"),
                          MapPath(PutFirme + "\\" + (ime.empty() ? "godina" + std::to_string(godina) : ime)));
    }
    // A document of the side in a year's tables: kind, number, amount; `tem` 0 takes the kind's code.
    static void Dok(const StranaSaldakonti& s, int godina, int knjizenje, int vrsta, int broj, double iznos,
                    std::initializer_list<std::pair<const char*, Variant>> ostalo = {})
    {
        TTable t;
        t.SetDatabaseName(Put(godina));
        t.SetTableName(LowerCase(s.dokumenti));
        t.Open();
        t.Append();
        t.FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        t.FieldByName("Dokument")->SetAsInteger(vrsta);
        // The default for both years' tables; a current-year document has to override it through
        // `ostalo`.
        t.FieldByName("Godina")->SetAsInteger(kStara);
        t.FieldByName("Broj")->SetAsInteger(broj);
        t.FieldByName("Datum")->SetAsDateTime(EncodeDate(kStara, 6, 1));
        t.FieldByName("Partner")->SetAsInteger(2);
        t.FieldByName("Iznos")->SetAsFloat(iznos);
        // A storno has no voucher code of its own here and takes the invoice's.
        t.FieldByName("DokumTem")->SetAsInteger(s.Temeljnica(vrsta == vdStorno ? vdRacun : vrsta));
        // Any number but 0, since 0 is what carried documents get and what the refusal of a second
        // run is tested with.
        t.FieldByName("BrojTemeljnice")->SetAsInteger(3);
        // Applied last, so a caller can override the defaults above as well as fill further
        // fields.
        for (const auto& [polje, v] : ostalo) t.FieldByName(polje)->SetValue(v);
        // Posts only here, so the whole row with its overrides is written at once.
        t.Post();
    }
    // A matching in a year's table: invoice side (kind, number, posting), payment side.
    static void Zat(const StranaSaldakonti& s, int godina, int knjRn, int dokRn, int brRn, int knjPl, int brPl,
                    double iznos)
    {
        // The row is written as given: neither posting number is checked against the documents, so
        // a test can match against a payment that does not exist.
        TTable t;
        t.SetDatabaseName(Put(godina));
        t.SetTableName(LowerCase(s.zatvaranja));
        t.Open();
        t.Append();
        t.FieldByName("KnjizenjeRn")->SetAsInteger(knjRn);
        t.FieldByName("DokumentRn")->SetAsInteger(dokRn);
        t.FieldByName("GodinaRn")->SetAsInteger(kStara);
        t.FieldByName("BrojRn")->SetAsInteger(brRn);
        t.FieldByName("KnjizenjePl")->SetAsInteger(knjPl);
        t.FieldByName("DokumentPl")->SetAsInteger(vdUplata);
        t.FieldByName("GodinaPl")->SetAsInteger(kStara);
        t.FieldByName("BrojPl")->SetAsInteger(brPl);
        t.FieldByName("Iznos")->SetAsFloat(iznos);
        t.Post();
    }
    // What identifies a copy in the expectations: its new posting number together with the kind
    // and number it keeps from the old year.
    struct Kopija {
        int knjizenje, vrsta, broj;
        bool operator==(const Kopija&) const = default;
    };
    // The current year's documents in posting order.
    static std::vector<Kopija> Kopije(const StranaSaldakonti& s)
    {
        TTable t;
        t.SetDatabaseName(PutGodine);
        t.SetTableName(LowerCase(s.dokumenti));
        t.Open();
        std::vector<Kopija> k;
        for (t.First(); !t.Eof(); t.Next())
            k.push_back({int(t.FieldByName("Knjizenje")->AsInteger()),
                         int(t.FieldByName("Dokument")->AsInteger()),
                         int(t.FieldByName("Broj")->AsInteger())});
        return k;
    }
    // (KnjizenjeRn, KnjizenjePl, Iznos) of the current year's matchings.
    static std::vector<std::tuple<int, int, double>> Zatvaranja(const StranaSaldakonti& s)
    {
        TTable t;
        t.SetDatabaseName(PutGodine);
        t.SetTableName(LowerCase(s.zatvaranja));
        t.Open();
        std::vector<std::tuple<int, int, double>> z;
        for (t.First(); !t.Eof(); t.Next())
            z.emplace_back(int(t.FieldByName("KnjizenjeRn")->AsInteger()),
                           int(t.FieldByName("KnjizenjePl")->AsInteger()),
                           t.FieldByName("Iznos")->AsFloat());
        return z;
    }
    // Runs the carry-over without the window and its dialogs, for tests that need the returned
    // counts.
    static IshodPrijenosaStanja Prenesi(const StranaSaldakonti& s, const TijekPrijenosa& tijek = {})
    {
        TPrijenosPocetnogStanja p(s, PutGodine, Put(kStara));
        return p.Prenesi(tijek);
    }
    // Opens the side's window through its menu call and finds it by class name; the result is null
    // if no such window is open.
    static TfmPocetnoStanjeSaldakonti* Otvori(const StranaSaldakonti& s)
    {
        s.dobavljaci ? Pozovi2201100PoSaldoDob() : Pozovi2101100PoSaldoKup();
        return dynamic_cast<TfmPocetnoStanjeSaldakonti*>(
            FormaKlase(s.dobavljaci ? "Tfm2201100PoSaldoDob" : "Tfm2101100PoSaldoKup"));
    }
    // The beginning of the confirming question, without the target year. In the scripts below,
    // answer 2 to it starts the run and answer 1 is "Prekid".
    static std::string Pitanje() { return "Početak operacije prijenosa početnog stanja iz " + std::to_string(kStara); }
    using Kopije_ = std::vector<Kopija>;
};

TEST_F(PocetnoStanje, OnlyEarlierYearFoldersOfFourDigitsAreOffered)
{
    // Of these four folders only the last may be offered: the first is later than the current
    // year, "godina99" has two digits and "godina20x1" a letter. With the earlier year from SetUp
    // that makes two entries, in ascending order, and the gap between them does not matter.
    NovaGodina(kGodina + 1);
    NovaGodina(0, "godina99");
    NovaGodina(0, "godina20x1");
    NovaGodina(kStara - 2);
    TfmPocetnoStanjeSaldakonti* f = Otvori(StranaKupci());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Automatski početni saldo kupaca");
    ASSERT_EQ(f->cbGodina->Items().Count(), 2);
    EXPECT_EQ(f->cbGodina->Items()[0], std::to_string(kStara - 2));
    EXPECT_EQ(f->cbGodina->Items()[1], std::to_string(kStara));
    EXPECT_EQ(f->cbGodina->ItemIndex(), 0);
    EXPECT_EQ(f->lbObavijest->Caption(), "");
    EXPECT_FALSE(f->paStatus->Visible());
}

TEST_F(PocetnoStanje, WithoutAnEarlierYearTheNoticeShowsAndTheRunIsRefused)
{
    // SetUp created this folder; without it no earlier year is left and the list has nothing to
    // select.
    std::filesystem::remove_all(MapPath(Put(kStara)));
    TfmPocetnoStanjeSaldakonti* f = Otvori(StranaDobavljaci());
    EXPECT_EQ(f->Caption(), "Automatski početni saldo dobavljača");
    EXPECT_EQ(f->lbObavijest->Caption(),
              "Upozorenje: za tekućeg partnera nema godina iz kojih bi se moglo prenijeti početno stanje!");
    DialogScript script;
    OdgovoriPoruci(script, "Niste odabrali nijednu godinu!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
}

// An invoice of 1000,00 matched 600,00 by a payment: both come over with
// their identity, new posting numbers after the year's highest and voucher
// number 0, and the matching with the new numbers; 400,00 stays open.
TEST_F(PocetnoStanje, AnOpenInvoiceComesWithItsPaymentAndTheirMatchingOnBothSides)
{
    for (const StranaSaldakonti* s : {&StranaKupci(), &StranaDobavljaci()}) {
        SCOPED_TRACE(s->dokumenti);
        Dok(*s,
            kStara,
            10,
            vdRacun,
            7,
            1000,
            {{"OpisKnj", Variant("Roba")},
             {"Zatvaranje", Variant("R-7")},
             {"Porez", Variant(200.0)},
             {s->tipPdv.c_str(), Variant(1)},
             {"DatumDosp", Variant(EncodeDate(kStara, 7, 1))}});
        Dok(*s, kStara, 11, vdUplata, 3, 600, {{"NacinPlacanja", Variant(1)}, {"BrojIzvoda", Variant(44)}});
        // 50 less the 50 matched below leaves nothing open, and payment 99 has no document, so no
        // link can bring this invoice over.
        Dok(*s, kStara, 12, vdRacun, 8, 50);  // fully matched and linked to nothing
        Zat(*s, kStara, 10, vdRacun, 7, 11, 3, 600);
        Zat(*s, kStara, 12, vdRacun, 8, 99, 9, 50);
        // Makes 5 the highest posting number, so the copies must start at 6. It keeps voucher
        // number 3 and the current year, so it does not pass for an earlier carry-over, which
        // would refuse the run.
        Dok(*s, kGodina, 5, vdRacun, 1, 20, {{"Godina", Variant(kGodina)}});  // the year's own document

        TfmPocetnoStanjeSaldakonti* f = Otvori(*s);
        // The old year is the only one in the list.
        f->cbGodina->SetItemIndex(0);
        {
            DialogScript script;
            OdgovoriPoruci(script, Pitanje() + " god. u tekuću godinu " + std::to_string(kGodina) + "!", 2);
            OdgovoriPoruci(script, "Prijenos je uspješno završen!", 1);
            ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
        }
        // The window closes after a successful run; pending messages are handled first so that it
        // is gone before the lookup.
        Application->ProcessMessages();
        EXPECT_EQ(FormaKlase(s->dobavljaci ? "Tfm2201100PoSaldoDob" : "Tfm2101100PoSaldoKup"), nullptr);
        // Old postings 10 and 11 become 6 and 7, while 12 stays behind. The matching 10 to 11 must
        // therefore read 6 to 7.
        EXPECT_EQ(Kopije(*s), (Kopije_{{5, vdRacun, 1}, {6, vdRacun, 7}, {7, vdUplata, 3}}));
        EXPECT_EQ(Zatvaranja(*s), (std::vector<std::tuple<int, int, double>>{{6, 7, 600.0}}));

        TTable t;
        t.SetDatabaseName(PutGodine);
        t.SetTableName(LowerCase(s->dokumenti));
        t.Open();
        ASSERT_TRUE(t.FindKey({Variant(6)}));
        // The document year belongs to the identity and stays the old one, although the row now
        // lies in the current year's table.
        EXPECT_EQ(t.FieldByName("Godina")->AsInteger(), kStara);
        EXPECT_EQ(t.FieldByName("BrojTemeljnice")->AsInteger(), 0);
        EXPECT_EQ(t.FieldByName("DokumTem")->AsInteger(), s->temeljnicaRacuna);
        EXPECT_EQ(t.FieldByName("Iznos")->AsFloat(), 1000.0) << "the full amount";
        EXPECT_EQ(t.FieldByName("OpisKnj")->AsString(), "Roba");
        EXPECT_EQ(t.FieldByName("Zatvaranje")->AsString(), "R-7");
        EXPECT_EQ(t.FieldByName("DatumDosp")->AsDateTime(), EncodeDate(kStara, 7, 1));
        // Tax data is not repeated in the new year: Porez and the tax type were filled in the
        // source and must come over as null, not as 0.
        for (const std::string& prazno :
             {std::string("Porez"), s->tipPdv, s->tipUnosaPdv, std::string("BrojStorniranogKnjizenja")})
            EXPECT_TRUE(t.FieldByName(prazno)->IsNull()) << prazno;
        ASSERT_TRUE(t.FindKey({Variant(7)}));
        EXPECT_EQ(t.FieldByName("BrojIzvoda")->AsInteger(), 44);
        EXPECT_TRUE(t.FieldByName("DatumDosp")->IsNull()) << "a payment has no due date";
        // the invoice's open amount in the current year
        TTable z;
        z.SetDatabaseName(PutGodine);
        z.SetTableName(LowerCase(s->zatvaranja));
        z.Open();
        z.SetIndexName("knjizenjeRn");
        EXPECT_EQ(IznosPolja(t.FieldByName("Iznos")), Currency::FromDouble(600));
        // The sum for new posting 6 finds the renumbered matching: 1000 less 600 leaves the 400
        // still open.
        EXPECT_EQ(ZbrojZatvaranja(&z, 6), Currency::FromDouble(600));
        // Empties this side's tables in both years, so its rows cannot reach the next round.
        for (int g : {kStara, kGodina})
            for (const std::string& ime : {s->dokumenti, s->zatvaranja}) {
                TTable e;
                e.SetDatabaseName(Put(g));
                e.SetTableName(LowerCase(ime));
                e.Open();
                e.EmptyTable();
            }
    }
}

TEST_F(PocetnoStanje, LinksAreFollowedUntilNothingNewAndCancelledDocumentsStayBehind)
{
    const StranaSaldakonti& s = StranaKupci();
    // Invoice 1 fully matched by payment 1, which also partly matches open invoice 2.
    Dok(s, kStara, 1, vdRacun, 1, 100);
    Dok(s, kStara, 2, vdRacun, 2, 300);
    Dok(s, kStara, 3, vdUplata, 1, 150);
    Zat(s, kStara, 1, vdRacun, 1, 3, 1, 100);
    // Payment 1 is used up, 100 + 50 = 150, so it is not open itself. It can come over only
    // through invoice 2, which has 300 - 50 = 250 left, and then draws invoice 1 after it.
    Zat(s, kStara, 2, vdRacun, 2, 3, 1, 50);
    // A notice of fully matched invoice 3 is open: the invoice follows it.
    Dok(s, kStara, 4, vdRacun, 3, 80);
    Dok(s, kStara, 5, vdUplata, 2, 80);
    // Invoice and payment settle each other at 80 and neither is open; only the notice below leads
    // to them.
    Zat(s, kStara, 4, vdRacun, 3, 5, 2, 80);
    Dok(s, kStara, 6, vdObavijest, 1, -10, {{"GodinaRacuna", Variant(kStara)}, {"BrojRacuna", Variant(3)}});
    // A cancelled invoice, its storno, and a payment matched against it.
    Dok(s, kStara, 7, vdRacun, 4, 70);
    Dok(s, kStara, 8, vdStorno, 1, -70, {{"BrojStorniranogKnjizenja", Variant(7)}});
    Dok(s, kStara, 9, vdUplata, 3, 70);
    // Leaves 70 - 30 = 40 of the payment open, so it is carried for its own sake even though its
    // invoice is cancelled.
    Zat(s, kStara, 7, vdRacun, 4, 9, 3, 30);
    // A reissue sharing the cancelled invoice's identity is live and open.
    Dok(s, kStara, 10, vdRacun, 4, 70);
    const IshodPrijenosaStanja ishod = Prenesi(s);
    // Pass 1 in posting order: 2, notice 6, the identity of cancelled 7 as its live
    // reissue 10, payment 9 (30 of its 70 matched); pass 2 brings payment 1,
    // invoice 3, then invoice 1 and payment 2.
    std::vector<std::pair<int, int>> vrsteIBrojevi;
    // Posting numbers are dropped but their order is kept, so the list shows the order in which
    // the documents were carried.
    for (const Kopija& k : Kopije(s)) vrsteIBrojevi.emplace_back(k.vrsta, k.broj);
    EXPECT_EQ(vrsteIBrojevi,
              (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 4}, {3, 3}, {3, 1}, {1, 3}, {1, 1}, {3, 2}}));
    // Ten documents less cancelled invoice 7 and its storno 8.
    EXPECT_EQ(ishod.dokumenata, 8);
    // The links are two steps deep: invoice 2 brings payment 1, and only then can payment 1 bring
    // invoice 1. A single round of the second pass is not guaranteed to reach the end.
    EXPECT_GE(ishod.prolazaDrugog, 2);
    const auto z = Zatvaranja(s);
    EXPECT_EQ(z.size(), 3u) << "every matching whose two documents came over";
    EXPECT_EQ(ishod.zatvaranja, 3);
    // The payment's matching with the cancelled invoice stays behind; the reissue is open in full.
    EXPECT_EQ(std::count_if(z.begin(), z.end(), [](const auto& r) { return std::get<2>(r) == 30.0; }), 0);
}

TEST_F(PocetnoStanje, ASecondRunIsRefusedBeforeTheQuestion)
{
    const StranaSaldakonti& s = StranaDobavljaci();
    Dok(s, kStara, 1, vdRacun, 1, 100);
    // Looks like the result of an earlier run: an old-year document in the current year's table
    // with voucher number 0.
    Dok(s, kGodina, 1, vdRacun, 1, 100, {{"BrojTemeljnice", Variant(0)}});
    TfmPocetnoStanjeSaldakonti* f = Otvori(s);
    DialogScript script;
    // The only answer scripted; the confirming question must not come up.
    OdgovoriPoruci(script, "U tekućoj godini je već bilo knjiženja početnog stanja!!!", 1);
    ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    EXPECT_EQ(Kopije(s).size(), 1u);
}

TEST_F(PocetnoStanje, NothingToCarryShowsNoMessageAndKeepsTheWindow)
{
    const StranaSaldakonti& s = StranaKupci();
    Dok(s, kStara, 1, vdRacun, 1, 100);
    // 100 matched against 100 leaves no open document to start from.
    Zat(s, kStara, 1, vdRacun, 1, 2, 1, 100);
    TfmPocetnoStanjeSaldakonti* f = Otvori(s);
    {
        DialogScript script;
        // The run is confirmed, yet no further message is scripted, neither success nor failure.
        OdgovoriPoruci(script, Pitanje(), 2);
        ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
    }
    // The same window must still be there with its buttons back, so that another year can be
    // tried.
    EXPECT_EQ(FormaKlase("Tfm2101100PoSaldoKup"), f);
    EXPECT_TRUE(f->paTipke->Visible());
    EXPECT_FALSE(f->paStatus->Visible());
    EXPECT_TRUE(Kopije(s).empty());
    // "Prekid" at the question starts nothing.
    DialogScript script;
    OdgovoriPoruci(script, Pitanje(), 1);
    ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
}

// Another workstation holds the ledger's lock of the current or the chosen year.
TEST_F(PocetnoStanje, EitherYearsLockHeldElsewhereWritesNothing)
{
    const StranaSaldakonti& s = StranaKupci();
    Dok(s, kStara, 1, vdRacun, 1, 100);
    // One lock holder and what the user then sees. An empty `poruka` also means that the
    // confirming question is not expected: the current year's lock is tried before it, the chosen
    // year's only after it.
    struct Slucaj {
        std::string put;
        const char* poruka;  // after the lock message
    };
    for (const Slucaj& c :
         {Slucaj{PutGodine, ""}, Slucaj{Put(kStara), "Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!"}}) {
        SCOPED_TRACE(c.put);
        int cekano = 0;
        // Adds up the requested waits instead of sleeping.
        CekanjeZakljucavanja = [&](int ms) { cekano += ms; };
        TfmPocetnoStanjeSaldakonti* f = Otvori(s);
        Proces druga({KONTARO_DRUGA, MapPath(c.put), "zakljucaj", "_lockKup"});
        // Waits until the other process reports that it holds the lock; a click before that could
        // find the table free.
        ASSERT_EQ(druga.Red(), "zakljucano");
        {
            DialogScript script;
            if (*c.poruka) OdgovoriPoruci(script, Pitanje(), 2);
            OdgovoriPoruci(script, "Neuspjelo zaključavanje datoteke, probajte ponovo!", 1);
            if (*c.poruka) OdgovoriPoruci(script, c.poruka, 1);
            ASSERT_TRUE(vcltest::Click(f->bbPoSaldo));
        }
        // The attempts give up after 4500 ms of requested waiting in total.
        EXPECT_EQ(cekano, 9 * 500);
        // Ends the helper, which releases its lock, before the tables are read and the next year
        // is tried.
        EXPECT_EQ(druga.Zavrsi(), 0);
        EXPECT_TRUE(Kopije(s).empty());
    }
}

// The same tree, driven by real mouse and keyboard input instead of scripted answers. The session
// starts after the tree is ready and ends before the base class deletes the windows.
class StvarniUlazPocetnogStanja : public PocetnoStanje {
protected:
    void SetUp() override
    {
        PocetnoStanje::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        PocetnoStanje::TearDown();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

// A run stopped with "Pre&kid" half way (the close box refused meanwhile)
// leaves the current year as it was; run again, it carries everything.
TEST_F(StvarniUlazPocetnogStanja, AStoppedRunLeavesNothingAndASecondRunCarriesAll)
{
    const StranaSaldakonti& s = StranaKupci();
    // Enough documents that the run handles events many times (every 64 rows) before it ends.
    for (int i = 1; i <= 1000; ++i) Dok(s, kStara, i, vdRacun, i, 10);
    Pozovi2101100PoSaldoKup();
    auto* f = dynamic_cast<TfmPocetnoStanjeSaldakonti*>(FormaKlase("Tfm2101100PoSaldoKup"));
    ASSERT_NE(f, nullptr);
    vcl::views::RefreshAll();
    ASSERT_TRUE(
        realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Automatski početni saldo kupaca"; }));
    bool vidioNapredak = false;
    std::string poruka;
    // Owned by the window and freed with it. It can fire during the run only because the run
    // handles events between rows.
    auto* sat = new TTimer(f);
    sat->SetInterval(1);
    sat->OnTimer = [&, sat](TObject*) {
        // Holds back until the run is well under way, so that stopping it has written rows to
        // undo.
        if (!f->UToku() || f->progr1->Position() < 100) return;
        // Switched off first, so the stop is requested once and the second run is left alone.
        sat->SetEnabled(false);
        // Sampled in the middle of the run: progress panel shown, buttons hidden, input area
        // disabled and the counter already moving.
        vidioNapredak = f->paStatus->Showing() && !f->paTipke->Visible() && !f->ScrollBox1->Enabled() &&
                        f->lbBrojPrijenosa->Caption() != "0";
        // The close attempt comes before "Prekid", while the run is still going. The window has to
        // survive it, since the checks below still use `f`.
        realinput::CloseActiveWindow();
        realinput::Click("Prekid");
    };
    // Both reactions are set up before the click, because the dialogs appear while the run is
    // being handled.
    realinput::When("Prijenos početnog stanja", [] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [&] {
        for (const std::string& t : realinput::VisibleTexts()) poruka += t + "|";
        realinput::Key("Return");
    });
    realinput::Click("Prijenos");
    // Waits for the buttons as well as the end of the run, since the second click needs them.
    ASSERT_TRUE(realinput::WaitUntil([f] { return !f->UToku() && f->paTipke->Visible(); }));
    EXPECT_TRUE(vidioNapredak);
    EXPECT_NE(poruka.find("Neuspješan prijenos, PROVJERITE ŠTO JE UPISANO!"), std::string::npos) << poruka;
    EXPECT_TRUE(Kopije(s).empty()) << "the stopped run wrote nothing";

    // Set up anew for the second run, this time without collecting the message text.
    realinput::When("Prijenos početnog stanja", [] { realinput::Click("Prijenos"); });
    realinput::When("Obavijest", [] { realinput::Key("Return"); });
    realinput::Click("Prijenos");
    // Watches the table and not the window, because a successful run closes the window and `f` may
    // no longer be valid. All 1000 invoices must arrive, with nothing left from the stopped run to
    // refuse it.
    ASSERT_TRUE(realinput::WaitUntil([&] { return Kopije(s).size() == 1000u; }));
}

}  // namespace

}  // namespace kontaro
