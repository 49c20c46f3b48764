// The stock report dialog's main paths with a person's mouse and keys: the
// journal with a date range into its preview and back, a tab on the second
// row of tabs with a delivery note into its preview, the calculations'
// tab, "I&zlaz"; the article cards of one code and the turnovers with the
// zero stock asked for; the voucher reports, the articles, the stock levels,
// the list of documents and the work orders, each into its preview.
#include "kontaro/stock/tests/IzvjestajiRobeTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

constexpr const char* kNaslov = "Robno knjigovodstvo - izvještaji";

class StvarniUlazIzvjestajaRobeTest : public IzvjestajiRobe {
protected:
    void SetUp() override
    {
        IzvjestajiRobe::SetUp();
        Glava(1, 2, 1, 1, Dan(3), {{"Partner", Variant(2)}});
        Stavke(1, 1, {{7, 10, 0, 123.45}});
        Glava(2, 11, 7, 1, Dan(20), {{"Partner", Variant(3)}});
        Stavke(2, 1, {{9, 0, 2, 4.5}});
        TData d;
        Red(d.taKalk,
            PutGodine,
            {{"Godina", Variant(kGodina)},
             {"Broj", Variant(3)},
             {"Datum", Variant::FromDateTime(Dan(2))},
             {"Partner", Variant(2)},
             {"Opis", Variant("Žica i čavli")}});
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        ProcessPendingEvents();
        sesija_.reset();
        IzvjestajiRobe::TearDown();
    }
    // "Is&pis" into the preview titled `naslov`; its pages once they are all made.
    static std::shared_ptr<report::TPreparedPages> UPregled(const std::string& naslov)
    {
        realinput::Click("Ispis");
        EXPECT_TRUE(realinput::WaitUntil([&] {
            return realinput::ActiveWindowTitle() == "Pregled izvještaja - " + naslov;
        })) << realinput::ActiveWindowTitle();
        const auto pregledi = Pregledi();
        EXPECT_EQ(pregledi.size(), 1u);
        if (pregledi.size() != 1) return nullptr;
        auto stranice = pregledi[0]->QRPreview->QRPrinter();
        EXPECT_TRUE(realinput::WaitUntil([&] { return stranice->Finished(); }));
        return stranice;
    }
    static void NatragUUpit()
    {
        realinput::CloseActiveWindow();
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == kNaslov; }));
    }
    static void Upisi(const char* polje, const char* tekst)
    {
        realinput::ClickNamed(polje);
        realinput::Key("End");
        for (int i = 0; i < 12; ++i) realinput::Key("Backspace");
        realinput::Type(tekst);
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazIzvjestajaRobeTest, TheJournalADeliveryNoteAndTheCalculationsThroughTheirPreviews)
{
    Pozovi2401000RobRepUpit(0);  // "Robno-mat." -> "Izvještaji" -> "Dnevnik skladišta"
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == kNaslov; }));
    // Below the rows of tabs the sheet's lowest controls are seen whole.
    EXPECT_TRUE(realinput::SeenWhole("edDnevnikNaslov"));
    EXPECT_TRUE(realinput::SeenWhole("PageControl"));

    // The journal by date, up to 10 March: the receipt in, the delivery note out.
    realinput::Click("Uključi sva knjiženja u ispis");
    realinput::Click("datumu knjiženja (dokumenta)");
    realinput::ClickNamed("edDnevnikDatumDo");
    realinput::Key("End");
    for (int i = 0; i < 10; ++i) realinput::Key("Backspace");
    realinput::Type("10.03.2024");
    auto stranice = UPregled("Dnevnik robnog knjigovodstva god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "Gama obrt"), nullptr) << "dated after the range";
    EXPECT_NE(stranice->FindText(0, "Kriterij ispisa prema datumu: od 01.01.2024 do 10.03.2024"), nullptr);
    NatragUUpit();

    // The cards' tab, the fullest: every control on it seen whole.
    realinput::Click("Kartice artikala");
    for (const char* ime : {"edKarticeNaslov", "cbKarticeNovaStrana", "edKarticeNazivDokumenta", "lbKarticeRobaNaziv"})
        EXPECT_TRUE(realinput::SeenWhole(ime)) << ime;

    // A delivery note: the tab, its proposed number, the preview titled with the kind, number and year.
    realinput::Click("Ispis skladišnih dokumenata");
    auto* upit = dynamic_cast<Tfm2401000RobRepUpit*>(FormaKlase("Tfm2401000RobRepUpit"));
    ASSERT_NE(upit, nullptr);
    EXPECT_EQ(upit->HelpContext, 240100010);
    EXPECT_EQ(upit->edIspisdokBroj->Text(), "7");
    realinput::Click("Vidljiva nabavna cijena");
    const std::string vrsta = upit->cbIspisdokDokument->Text();
    const std::string naziv = vrsta.substr(vrsta.find(' ') + 1);
    stranice = UPregled(naziv + "  7/2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Gama obrt"), nullptr);
    EXPECT_NE(stranice->FindText(0, "9,00"), nullptr) << "2 x 4,50 with the prices shown";
    NatragUUpit();

    // The calculations: one, the last, proposed with its description.
    realinput::Click("Ulazne kalkulacije");
    EXPECT_EQ(upit->edKalkBroj->Text(), "3");
    EXPECT_EQ(upit->edKalkOpis->Text(), "Žica i čavli");
    stranice = UPregled("Ulazne kalkulacije god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Žica i čavli"), nullptr);
    NatragUUpit();

    realinput::Click("Izlaz");
    ASSERT_TRUE(realinput::WaitUntil([] { return !realinput::WindowShown(kNaslov); }));
}

TEST_F(StvarniUlazIzvjestajaRobeTest, TheCardsOfOneCodeAndTheTurnoversWithZeroStockThroughTheirPreviews)
{
    Glava(3, 11, 8, 1, Dan(21), {{"Partner", Variant(3)}});
    Stavke(3, 1, {{9, 0, 3, 4.5}});
    Glava(4, 2, 2, 1, Dan(22), {{"Partner", Variant(2)}});
    Stavke(4, 1, {{10, 5, 0, 1}});
    Glava(5, 11, 9, 1, Dan(23), {{"Partner", Variant(3)}});
    Stavke(5, 1, {{10, 0, 5, 1}});
    Pozovi2401000RobRepUpit(1);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == kNaslov; }));

    // The cards of article 9 only, by code.
    realinput::Click("šifri artikla");
    realinput::Click("Ispis svih artikala (kartica)");
    Upisi("edKarticeRobaSifraOd", "9");
    Upisi("edKarticeRobaSifraDo", "9");
    auto stranice = UPregled("Kartice robnog knjigovodstva god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "9 Čavao"), nullptr);
    EXPECT_NE(stranice->FindText(0, "Kriterij ispisa po šifri artikla: od 9 do 9"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "7 Vijak"), nullptr);
    EXPECT_NE(stranice->FindText(0, "22,50"), nullptr) << "out 5 x 4,50 on the card's total";
    NatragUUpit();

    // The turnovers: article 10 came in and went out; shown only when asked for.
    realinput::Click("Prometi i salda kartica");
    stranice = UPregled("Prometi kartica robnog knjigovodstva god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    EXPECT_EQ(stranice->FindText(0, "10 Montaža"), nullptr);
    NatragUUpit();
    realinput::Click("Uključi artikle kojima je stanje nula, ali su imali promet");
    stranice = UPregled("Prometi kartica robnog knjigovodstva god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "10 Montaža"), nullptr);
    NatragUUpit();
}

TEST_F(StvarniUlazIzvjestajaRobeTest, TheVoucherArticleStockDocumentAndWorkOrderTabsThroughTheirPreviews)
{
    TData d;
    Red(d.taTemrob,
        PutGodine,
        {{"DokumTem", Variant(55)},
         {"BrojTemeljnice", Variant(3)},
         {"Knjizenje", Variant(1)},
         {"Redbr", Variant(1)},
         {"Konto", Variant("6600")},
         {"Jedinica", Variant(1)},
         {"Duguje", Variant(1234.5)}});
    Red(d.taZalrob,
        PutGodine,
        {{"Skladiste", Variant(1)}, {"Sifra", Variant(7)}, {"Stanje", Variant(10.0)}, {"Cijena", Variant(123.45)}});
    Red(d.taRadnal,
        PutSkupnePar,
        {{"Godina", Variant(kGodina)},
         {"Broj", Variant(4)},
         {"Datum", Variant::FromDateTime(Dan(4))},
         {"Partner", Variant(2)},
         {"Predmet", Variant("Šupa u dvorištu")}});
    Glava(3, 12, 1, 1, Dan(5), {{"Partner", Variant(2)}, {"GodNal", Variant(kGodina)}, {"BrojNal", Variant(4)}});
    Stavke(3, 1, {{8, 0, 3, 2.5}});
    Glava(4, 1, 1, 1, Dan(1));
    Stavke(4, 1, {{8, 0, 0, 0}});
    Pozovi2401000RobRepUpit(3);
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == kNaslov; }));
    auto* upit = dynamic_cast<Tfm2401000RobRepUpit*>(FormaKlase("Tfm2401000RobRepUpit"));
    ASSERT_NE(upit, nullptr);

    // The input voucher 3, proposed as the last: its recapitulation, then its itemised list.
    EXPECT_EQ(upit->edTemrekBroj->Text(), "3");
    auto stranice = UPregled("Robno knjigovodstvo - temeljnica ulaza robe god. 2024 broj 3");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    NatragUUpit();
    realinput::Click("Specifikacije temeljnica");
    stranice = UPregled("Robno knjigovodstvo - specifikacija temeljnice ulaza robe god. 2024 broj 3");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Ukupno temeljnica"), nullptr);
    NatragUUpit();
    // The documents of account 6600, only the totals.
    realinput::Click("Specifikacije dokumenata po kontima");
    Upisi("edKontospecKonto", "6600");
    realinput::Click("U izvještaj uključi samo ukupni iznos za konto bez dokumenata");
    stranice = UPregled("Robno knjigovodstvo - specifikacija dokumenata po kontima god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Specifikacija za konto 6600"), nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    NatragUUpit();

    // The articles by code, then the automatic stock levels.
    realinput::Click("Popis artikala i usluga");
    realinput::Click("šifri");
    stranice = UPregled("Popis artikala i usluga");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Ukupno artikala i usluga u izvještaju: 4"), nullptr);
    NatragUUpit();
    realinput::Click("Stanje automatske zalihe robe");
    stranice = UPregled("Stanje robe prema automatskoj evidenciji zaliha god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "1.234,50"), nullptr);
    EXPECT_NE(stranice->FindText(0, "Aktivna metoda prosječnih cijena!"), nullptr);
    NatragUUpit();

    // The list of the first kind's documents, then the work orders with their material.
    realinput::Click("Popisi skladišnih dokumenata");
    ASSERT_EQ(upit->cbPopisdokDokument->Text().substr(0, 2), "1 ");
    stranice = UPregled("Popis skladišnih dokumenata god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Ukupno dokumenata u izvještaju: 1"), nullptr);
    NatragUUpit();
    realinput::Click("Radni nalozi");
    stranice = UPregled("Radni nalozi proizvodnje god. 2024");
    ASSERT_NE(stranice, nullptr);
    EXPECT_NE(stranice->FindText(0, "Šupa u dvorištu"), nullptr);
    EXPECT_NE(stranice->FindText(0, "7,50"), nullptr) << "3 x 2,50 of the issue";
    NatragUUpit();
}

}  // namespace

}  // namespace kontaro
