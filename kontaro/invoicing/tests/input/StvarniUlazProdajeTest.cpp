// The sales recapitulation and the price list asked for as a clerk asks: the
// tab clicked by its caption, dates, codes and a customer typed, an order or a
// kind chosen, each print previewed and read, with real Qt mouse and key events.
#include "kontaro/invoicing/tests/IzvjestajiFaktTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// This fixture adds a real input session to the report fixture: SetUp starts it after the base has
// been set up, and TearDown ends it before the base is taken down. A test opens the query window
// on one tab, works it, and reads the preview back as plain text.
class StvarniUlazProdaje : public IzvjestajiFaktTest {
protected:
    void SetUp() override
    {
        IzvjestajiFaktTest::SetUp();
        KreirajTablice(firma_, {"klas"});
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        // Reset by hand because a member would otherwise live until the fixture is destroyed,
        // which is after the base's TearDown has run.
        sesija_.reset();
        IzvjestajiFaktTest::TearDown();
    }
    // Every text the preview's pages hold, in page order.
    static std::string TekstPregleda(Tfm0002000Preview* p)
    {
        std::string tekst;
        const auto& stranice = p->QRPreview->QRPrinter();
        // A preview without a printer gives an empty text, so the checks for a wanted text fail
        // instead of the loop reading through null.
        for (int i = 0; stranice && i < stranice->PageCount(); ++i) {
            const report::TReportPage& s = stranice->Page(i);
            // Each text item ends with its own line break. Neighbouring items therefore never run
            // together, and a text searched for has to lie within one item.
            for (const report::TPageItem& item : s.Items())
                if (item.Kind == report::TItemKind::Text) tekst += std::string(s.Text(item)) + "\n";
        }
        return tekst;
    }
    static void Zatvori()
    {
        realinput::Key("Alt+Z");
        // Waits until no preview is left, because the tests count on exactly one after the next
        // print. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(realinput::WaitUntil([] {
            Application->ProcessMessages();
            return Pregledi().empty();
        }));
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazProdaje, DatesACustomerAndTheClassificationOrderGoToThePreview)
{
    // Only the first invoice passes both filters. Were the dates ignored, article 10 would come to
    // 2 + 7 = 9 pieces and 90,00 instead of 20,00; were the customer ignored, article 11 would
    // appear as a second article.
    Racun(2003, 1, {{"Datum", Variant(EncodeDate(2003, 3, 12))}});
    Racun(2003, 2, {{"Datum", Variant(EncodeDate(2003, 4, 2))}});
    Racun(2003, 3, {{"Datum", Variant(EncodeDate(2003, 3, 14))}, {"Partner", Variant(200)}});
    Stavka(2003, 1, 1, 10, 2, 10, 2);
    Stavka(2003, 2, 1, 10, 7, 10, 2);  // after the range
    Stavka(2003, 3, 1, 11, 3, 5, 1);   // another customer's
    Tfm2500500FakRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    realinput::Click("Rekapitulacija prodaje po artiklima");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgRekapart; }));
    EXPECT_EQ(u->edRekapartNaslov->Text(), "Rekapitulacija prodaje po artiklima god. 2003");
    realinput::ClickNamed("edRekapartDatumOd");
    realinput::Type("1.3.2003");
    // Typing a date clears the "all dates" box by itself; the test never clicks it.
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->cbRekapartSviDatumi->Checked(); }));
    realinput::ClickNamed("edRekapartDatumDo");
    realinput::Type("31.3.2003");
    realinput::ClickNamed("edRekapartKupac");
    realinput::Type("100");
    // The customer's filter works the same way: the code typed clears its "all" box and brings up
    // the partner's name.
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->filtriRekapart[1].svi->Checked(); }));
    EXPECT_EQ(u->filtriRekapart[1].naziv->Text(), "Alfa d.o.o.");
    realinput::Click("klasifikaciji, po nazivu");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->rgRekapartKriterijArtikl->ItemIndex() == 2; }));

    realinput::Click("Ispis");
    const std::string naslov = "Pregled izvještaja - Rekapitulacija prodaje po artiklima god. 2003";
    ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::WindowShown(naslov); }));
    // The size is asserted before the first element is taken, since indexing an empty list would
    // be undefined.
    ASSERT_EQ(Pregledi().size(), 1u);
    const std::string t = TekstPregleda(Pregledi()[0]);
    EXPECT_TRUE(Ima(t, "Računi za razdoblje od 01.03.2003 do 31.03.2003")) << t;
    EXPECT_TRUE(Ima(t, " Kupac: 100 Alfa d.o.o.")) << t;
    EXPECT_TRUE(Ima(t, "Neklasificirano")) << t;
    EXPECT_TRUE(Ima(t, "Čokolada")) << t;
    // "Šećer" was sold only to the other customer, so its absence shows that the customer filter
    // reached the report.
    EXPECT_FALSE(Ima(t, "Šećer")) << t;
    EXPECT_TRUE(Ima(t, "Ukupno artikala i usluga u izvještaju: 1")) << t;
    EXPECT_TRUE(Ima(t, "20,00")) << "2 x 10, the April invoice left out";
    Zatvori();
    ZatvoriProzore();
}

TEST_F(StvarniUlazProdaje, TheInternalListAndTheExternalOneForACustomer)
{
    // The price is left at zero and only the margin is given, so the printed price has to be
    // worked out from the stock's cost: 8 x 1,25 = 10,00.
    Red("taCjenici",
        PutSkupnePar,
        {{"Sifra", Variant(0)}, {"Artikl", Variant(10)}, {"MarzaStopa", Variant(25.0)}, {"Cijena1", Variant(0.0)}});
    Zaliha(10, 4, 8);
    Tfm2500500FakRepUpit* u = Upit(0);
    ASSERT_NE(u, nullptr);
    realinput::Click("Cjenici artikala-usluga");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->PageControl->ActivePage() == u->pgCjenici; }));
    EXPECT_EQ(u->edCjeniciCjenikNaziv->Text(), "Osnovni cjenik");
    realinput::Click("interni cjenik");
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->cbCjeniciNC->Checked(); }));
    realinput::Click("Ispis");
    const std::string naslov = "Pregled izvještaja - Cjenik god. 2003";
    ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::WindowShown(naslov); }));
    ASSERT_EQ(Pregledi().size(), 1u);
    std::string t = TekstPregleda(Pregledi()[0]);
    EXPECT_TRUE(Ima(t, "Čokolada")) << t;
    EXPECT_TRUE(Ima(t, "25,00%")) << t;
    EXPECT_TRUE(Ima(t, "10,00")) << t;
    EXPECT_TRUE(Ima(t, "Sumarno za izvještaj")) << t;
    Zatvori();

    // The closed preview had the focus, so the query window is activated again before the next
    // clicks are sent to it.
    vcl::views::ActivateWindowOf(*u);
    realinput::Click("eksterni cjenik");
    ASSERT_TRUE(realinput::WaitUntil([u] { return !u->cbCjeniciNC->Checked(); }));
    realinput::ClickNamed("edCjeniciKupac");
    realinput::Type("100");
    // Choosing a customer ticks the option for the customer's address without a click of its own.
    ASSERT_TRUE(realinput::WaitUntil([u] { return u->cbCjeniciAdresaKupca->Checked(); }));
    realinput::Click("Ispis");
    // Both lists open a preview with the same caption. This wait means something only because
    // Zatvori saw the first preview go.
    ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::WindowShown(naslov); }));
    ASSERT_EQ(Pregledi().size(), 1u);
    t = TekstPregleda(Pregledi()[0]);
    EXPECT_TRUE(Ima(t, "Alfa d.o.o.")) << t;
    EXPECT_TRUE(Ima(t, "Obrt Šimić")) << t;
    // The summary was on the internal list, and its absence tells the two kinds apart. The
    // purchase price must not reach a list meant for a customer.
    EXPECT_FALSE(Ima(t, "Sumarno za izvještaj")) << t;
    EXPECT_FALSE(Ima(t, "Nabavna cijena")) << t;
    Zatvori();
    ZatvoriProzore();
}

}  // namespace

}  // namespace kontaro
