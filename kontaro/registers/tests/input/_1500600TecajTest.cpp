// The exchange rates: the rates of the chosen list and currency, a new rate
// taking the selected one's amounts, the checks before saving, and the grids
// following a saved rate of another pair.
#include "kontaro/registers/_1500600Tecaj.h"
#include "kontaro/registers/_1500601TecajRep.h"
#include "kontaro/registers/_1500602TecajRepUpit.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/registers/tests/RegistriTest.h"

#include "platform/base/DateFormat.h"
#include "platform/base/DateTime.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Checks the exchange rate window, where the rates shown depend on the rate list and the currency
// selected beside them. SetUp fills two lists, two currencies and three rates, all in list 1, and
// opens the window. The tests then move the selections, enter or change rates through the form and
// compare the rows left in view. A rate is identified by list, currency and date together, and
// much of the expected behaviour follows from that key. TecajRukom reuses the same data and window
// with real input.
class Tecaj : public RegistriTest {
protected:
    void SetUp() override
    {
        RegistriTest::SetUp();
        KreirajTablice(skupne_, {"tecaj"});
        DodajVrijednost("vrste_tecaja", 1, "Srednji tečaj HNB");
        DodajVrijednost("vrste_tecaja", 2, "Kupovni tečaj banke");
        DodajVrijednost("valuta", 978, "Euro", false, "", "EUR");
        DodajVrijednost("valuta", 348, "Forinta", false, "", "HUF");
        Dodaj(1, 978, "1.3.2024", 1, "7,5341");
        Dodaj(1, 978, "2.3.2024", 1, "7,5362");
        // The forint rate is given for 100 units, unlike the euro's 1, so a copied unit amount
        // shows which rate it came from.
        Dodaj(1, 348, "1.3.2024", 100, "2,0812");
        // Created here and not in the derived fixture, because the window is opened two lines
        // further on, before a derived SetUp would get control back.
        if (rukom_) sesija_ = std::make_unique<realinput::Session>();  // before the window shows
        Pozovi1500600Tecaj("meni");
        f = dynamic_cast<Tfm1500600Tecaj*>(Screen->ActiveForm());
        ASSERT_NE(f, nullptr);
    }
    // Writes a rate straight into the shared table, without the checks of the form. The amount is
    // parsed with StrToCurr, a fixed-point type with four decimals, so "7,5341" is kept exactly
    // and can be compared for equality.
    static void Dodaj(int lista, int valuta, const char* datum, int jedinica, const char* tecaj)
    {
        TData d;
        DodajRed(d.taTecaj,
                 PutSkupne,
                 {{"Tecaj", Variant(lista)},
                  {"Valuta", Variant(valuta)},
                  {"Datum", Variant(StrToDate(datum))},
                  {"Iznos_valute", Variant(jedinica)},
                  {"Iznos_tecaja", Variant(StrToCurr(tecaj))}});
    }
    // Reads the dates of the rows now in view, in table order. The walk moves the form's own
    // cursor to the end, so a caller that needs a certain row must select it again afterwards.
    std::vector<std::string> DatumiPrikazanih() const
    {
        std::vector<std::string> datumi;
        TTable* p = f->Pregled();
        for (p->First(); !p->Eof(); p->Next()) datumi.push_back(p->FieldByName("Datum")->AsString());
        return datumi;
    }
    Tfm1500600Tecaj* f = nullptr;
    bool rukom_ = false;
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(Tecaj, TheRatesGridShowsThePairChosenInTheTwoLists)
{
    EXPECT_EQ(f->Caption(), "Tečajne liste");
    // The lists at the left, the rates beside them, all as high as the page.
    EXPECT_EQ(f->dgValute->Left(), f->dgListe->Left() + f->dgListe->Width() + 4);
    // A gap of 4 separates neighbouring grids, and the rates take all the width that remains.
    EXPECT_EQ(f->DBGrid1->Left(), f->dgValute->Left() + f->dgValute->Width() + 4);
    EXPECT_EQ(f->dgListe->Height(), f->tsTabela->Height());
    EXPECT_EQ(f->DBGrid1->Height(), f->tsTabela->Height());
    EXPECT_EQ(f->DBGrid1->Left() + f->DBGrid1->Width(), f->tsTabela->Width());
    EXPECT_EQ(f->Liste()->FieldByName("Naziv")->AsString(), "Srednji tečaj HNB");
    // Currencies by code: the forint (348) comes before the euro (978).
    EXPECT_EQ(f->Valute()->FieldByName("Naziv")->AsString(), "Forinta");
    EXPECT_EQ(DatumiPrikazanih(), (std::vector<std::string>{"01.03.2024"}));
    // Moving the currency is enough: the rates follow without another call.
    ASSERT_TRUE(f->Valute()->Locate("Sifra", {Variant(978)}));
    EXPECT_EQ(DatumiPrikazanih(), (std::vector<std::string>{"01.03.2024", "02.03.2024"}));
    // All three rates belong to list 1, so list 2 shows none for the euro.
    ASSERT_TRUE(f->Liste()->Locate("Sifra", {Variant(2)}));
    EXPECT_TRUE(f->Pregled()->IsEmpty()) << "no buying rates yet";
}

TEST_F(Tecaj, ANewRateTakesTheSelectedRatesAmountsAndTheChecksRefuseBadOnes)
{
    // The starting values come from the selected rate, so the euro's last one, 7,5362 of 2.3.2024,
    // is chosen before the insert.
    ASSERT_TRUE(f->Valute()->Locate("Sifra", {Variant(978)}));
    f->Pregled()->Last();
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    EXPECT_EQ(u->FieldByName("Tecaj")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Valuta")->AsInteger(), 978);
    EXPECT_EQ(u->FieldByName("Iznos_valute")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Iznos_tecaja")->AsCurrency(), StrToCurr("7,5362")) << "the selected rate, exactly";
    EXPECT_EQ(u->FieldByName("Datum")->AsDateTime(), Date());
    struct Slucaj {
        const char *lista, *valuta, *datum, *jedinica, *tecaj, *poruka;
    };
    // Each row differs in one field from an acceptable rate: list 1, currency 978, 3.3.2024, 1
    // unit, 7,54. The third repeats the key of a rate from SetUp. The units 0, 101 and -1 lie just
    // outside or below the range whose ends, 1 and 100, are accepted further down.
    const Slucaj slucajevi[] = {
        {"7", "978", "3.3.2024", "1", "7,54", "Neispravan unos u polje tečajna lista"},
        {"1", "999", "3.3.2024", "1", "7,54", "Neispravan unos u polje valuta, ne postoji"},
        {"1", "978", "2.3.2024", "1", "7,54", "Tečajna lista za tu valutu i datum već postoji..."},
        {"1", "978", "3.3.2024", "0", "7,54", "Neispravan unos..."},
        {"1", "978", "3.3.2024", "101", "7,54", "Neispravan unos..."},
        {"1", "978", "3.3.2024", "-1", "7,54", "Neispravan unos..."},
        {"1", "978", "3.3.2024", "1", "0", "Neispravan unos..."},
    };
    DialogScript script;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.poruka + std::string(" ") + s.jedinica);
        // All five fields are written again in each round, because a refused record stays in
        // insert and would carry the previous bad value along.
        Upisi(f, "Tecaj", s.lista);
        Upisi(f, "Valuta", s.valuta);
        Upisi(f, "Datum", s.datum);
        Upisi(f, "Iznos_valute", s.jedinica);
        Upisi(f, "Iznos_tecaja", s.tecaj);
        OdgovoriPoruci(script, s.poruka, 1, [](Tfm0003000Poruka& p) { EXPECT_EQ(p.Caption(), "Kontaro"); });
        ASSERT_TRUE(vcltest::Click(f->bbSpremi));
        // Still in insert: the refusal keeps what was typed and does not drop the record.
        EXPECT_EQ(f->Stanje(), dsInsert);
    }
    for (const char* jedinica : {"1", "100"}) {
        // Each limit gets its own date, otherwise the second rate would be refused as a duplicate
        // of the first.
        Upisi(f, "Datum", std::string(jedinica) == "1" ? "3.3.2024" : "4.3.2024");
        Upisi(f, "Iznos_valute", jedinica);
        Upisi(f, "Iznos_tecaja", "7,54");
        ASSERT_TRUE(vcltest::Click(f->bbSpremi)) << jedinica;
        EXPECT_EQ(f->Stanje(), dsBrowse) << jedinica;
        // A further insert is started only after the first save, so the loop ends in browse.
        if (std::string(jedinica) == "1") {
            ASSERT_TRUE(vcltest::Click(f->bbUnos));
        }
    }
    EXPECT_EQ(script.Pending(), 0u);
    // Two euro rates from SetUp and the two just saved.
    EXPECT_EQ(DatumiPrikazanih().size(), 4u);
}

TEST_F(Tecaj, TheSecondNewRateCopiesTheFirstInATableEmptyWhenTheWindowOpened)
{
    // The window opened by SetUp goes first, because the test is about a table that is already
    // empty when the window opens.
    ZatvoriProzore();
    {
        // The block ends the life of d before the window is opened again.
        TData d;
        OtvoriTablicu(d.taTecaj, PutSkupne);
        while (!d.taTecaj->IsEmpty()) d.taTecaj->Delete();
    }
    Pozovi1500600Tecaj("meni");
    f = dynamic_cast<Tfm1500600Tecaj*>(Screen->ActiveForm());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    TTable* u = f->Uredjivanje();
    EXPECT_TRUE(u->FieldByName("Iznos_tecaja")->IsNull()) << "nothing to copy yet";
    Upisi(f, "Tecaj", "2");
    Upisi(f, "Valuta", "978");
    Upisi(f, "Datum", "3.3.2024");
    Upisi(f, "Iznos_valute", "1");
    Upisi(f, "Iznos_tecaja", "7,5481");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    ASSERT_EQ(f->Stanje(), dsBrowse);
    // The rate just saved is now the selected one, so the new record takes over its list,
    // currency, units and amount, though the window found nothing to copy when it opened.
    ASSERT_TRUE(vcltest::Click(f->bbUnos));
    EXPECT_EQ(u->FieldByName("Tecaj")->AsInteger(), 2);
    EXPECT_EQ(u->FieldByName("Valuta")->AsInteger(), 978);
    EXPECT_EQ(u->FieldByName("Iznos_valute")->AsInteger(), 1);
    EXPECT_EQ(u->FieldByName("Iznos_tecaja")->AsCurrency(), StrToCurr("7,5481"));
    u->Cancel();
}

// The check for an existing list, currency and date must not count the edited rate itself, whose
// key is naturally in the table already.
TEST_F(Tecaj, EditingARateWithoutChangingItsKeyIsNotRefused)
{
    ASSERT_TRUE(f->Valute()->Locate("Sifra", {Variant(978)}));
    f->Pregled()->First();
    ASSERT_TRUE(vcltest::Click(f->bbIzmjena));
    Upisi(f, "Iznos_tecaja", "7,5400");
    DialogScript script;  // no message
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Stanje(), dsBrowse);
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos_tecaja")->AsCurrency(), StrToCurr("7,54"));
}

TEST_F(Tecaj, AfterSavingARateOfAnotherCurrencyTheGridsMoveThere)
{
    ASSERT_TRUE(vcltest::Click(f->bbUnos));  // the forint is selected
    // Replaces the copied 348, so the saved rate falls outside the pair in view. Had the grids
    // stayed on the forint, the new rate would be hidden.
    Upisi(f, "Valuta", "978");
    Upisi(f, "Datum", "5.3.2024");
    Upisi(f, "Iznos_valute", "1");
    Upisi(f, "Iznos_tecaja", "7,55");
    ASSERT_TRUE(vcltest::Click(f->bbSpremi));
    EXPECT_EQ(f->Valute()->FieldByName("Sifra")->AsInteger(), 978);
    EXPECT_EQ(DatumiPrikazanih(), (std::vector<std::string>{"01.03.2024", "02.03.2024", "05.03.2024"}));
    // Reading the dates moved the cursor, so the last row is selected explicitly. The rates are in
    // date order, which puts 5.3.2024 there.
    f->Pregled()->Last();
    EXPECT_EQ(f->Pregled()->FieldByName("Datum")->AsString(), "05.03.2024");
}

TEST_F(Tecaj, SearchMovesTheListTheCurrencyOrTheDate)
{
    // The index chooses what is searched: 0 the list, 1 the currency, 2 the date. The order of the
    // steps matters, since 2.3.2024 exists only for the euro and must be in view before it can be
    // found. The list comes last because list 2 has no rates.
    f->cbTrazi->SetItemIndex(1);
    f->edTrazi->SetText("Eu");
    EXPECT_EQ(f->Valute()->FieldByName("Sifra")->AsInteger(), 978);
    f->cbTrazi->SetItemIndex(2);
    f->edTrazi->SetText("2.3.2024");
    EXPECT_EQ(f->Pregled()->FieldByName("Datum")->AsString(), "02.03.2024");
    f->cbTrazi->SetItemIndex(0);
    f->edTrazi->SetText("Kup");
    EXPECT_EQ(f->Liste()->FieldByName("Sifra")->AsInteger(), 2);
}

// A series of rates entered by hand, the date picked with Ctrl+Enter.
TEST_F(Tecaj, TheListPrintsEveryRateWithItsUnitsAndCurrency)
{
    ASSERT_TRUE(f->bbIspis->Enabled()) << "the request window is there";
    ASSERT_TRUE(vcltest::Click(f->bbIspis));
    auto* u = dynamic_cast<Tfm1500602TecajRepUpit*>(Screen->ActiveForm());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Caption(), "Tečajne liste");
    EXPECT_EQ(u->edNaslov->Text(), "Tečajne liste");
    EXPECT_EQ(u->rgLokacija->Items()[0], "Ekranu");
    EXPECT_EQ(u->rgRedoslijed, nullptr) << "the rates have one order";
    // The report takes its request from the open window, so that window is closed only after the
    // printing is done.
    Tfm1500601TecajRep izvjestaj(*u);
    ScratchDir izlaz;
    for (int i = 0; i < 2; ++i) {  // a second run starts again at the first rate
        const std::string t = PdfTekst(izvjestaj.ispis.qrIspis, izlaz);
        EXPECT_NE(t.find("Tečajna lista"), std::string::npos) << t;
        EXPECT_NE(t.find("100 HUF"), std::string::npos) << t;
        EXPECT_NE(t.find("2,0812 kn"), std::string::npos) << t;
        EXPECT_NE(t.find("1 EUR"), std::string::npos) << t;
        EXPECT_LT(t.find("7,5341 kn"), t.find("7,5362 kn")) << "by date within a currency";
        // Currencies follow their codes and not their names or abbreviations: 348 (HUF) comes
        // before 978 (EUR).
        EXPECT_LT(t.find("100 HUF"), t.find("1 EUR")) << "by currency code within a list";
        EXPECT_NE(t.find("Srednji tečaj HNB"), std::string::npos) << t;
        EXPECT_NE(t.find("Stranica: 1"), std::string::npos) << t;
    }
    // A point separates the thousands, a comma the decimals, and four decimals are written even
    // when they are zeros.
    EXPECT_EQ(Tfm1500601TecajRep::TekstTecaja(1234.5), "1.234,5000 kn");
    u->Close();
}

// Runs the rate window under real input with the data of Tecaj. The session is released here after
// the windows and before the base fixture is taken down.
class TecajRukom : public Tecaj {
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which reads it to decide whether to create the
        // session.
        rukom_ = true;
        Tecaj::SetUp();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        Tecaj::TearDown();
    }
};

TEST_F(TecajRukom, ARateIsEnteredWithTheMouseAndTheKeyboard)
{
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Tečajne liste"; }));
    realinput::Click("Unos");
    EXPECT_EQ(f->Stanje(), dsInsert);
    realinput::Key("Tab");  // the list field keeps its list; on to the currency
    realinput::ClickNamed("deDatum");
    // Registered before Ctrl+Return, because the date window opens during that keystroke and waits
    // for its answer.
    realinput::When("Izaberite datum", [] { realinput::Key("Return"); });  // today, as the picker offers it
    realinput::Key("Ctrl+Return");
    EXPECT_EQ(f->Uredjivanje()->FieldByName("Datum")->AsDateTime(), Date());
    realinput::ClickNamed("deIznos_tecaja");
    realinput::Key("End");
    // The copied "2,0812" has six characters, so eight strokes leave a margin. The check after
    // typing shows that nothing of it remained.
    for (int i = 0; i < 8; ++i) realinput::Key("Backspace");
    realinput::Type("2,0901");
    EXPECT_EQ(realinput::FocusedText(), "2,0901");
    EXPECT_EQ(f->ActiveControl(), f->Polje("Iznos_tecaja"));
    realinput::Click("Spremi");
    ASSERT_TRUE(realinput::WaitUntil([this] { return f->Stanje() == dsBrowse; }));
    // The new rate carries today's date, which sorts after the forint's rate of 1.3.2024.
    f->Pregled()->Last();
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos_tecaja")->AsCurrency(), StrToCurr("2,0901"));
    EXPECT_EQ(f->Pregled()->FieldByName("Iznos_valute")->AsInteger(), 100) << "taken from the selected rate";
}

}  // namespace

}  // namespace kontaro
