// The rules of payment orders: the proposed code, the defaults of a new
// order, the checks before saving, marking and the marked count and total.
#include "kontaro/payment_orders/_5000100Virmani.h"

#include <gtest/gtest.h>

#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

namespace kontaro {

namespace {

// Runs the order rules against real tables in scratch folders, with no window. Orders are written
// through `d_` and looked up through `pregled_`, a second cursor on the same table, much as
// editing and lookup are parted in the rules themselves. `SetUp` makes the tables, two partner
// firms and Croatian number formats anew for each test, so the tests do not depend on one another.
class VirmaniTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // The settings are global: the old ones are kept before the change, and the expected texts
        // such as "1.250,01" rely on the Croatian ones.
        staraPostavke_ = FormatSettings;
        FormatSettings = TFormatSettings::Croatian();
        KreirajTablice(firma_, {"virmani", "_lockSkupnePar"});
        KreirajTablice(skupne_, {"partneri"});
        OtvoriTablicu(d_.taVirmani, firma_.Path());
        OtvoriTablicu(d_.taLockSkupnePar, firma_.Path());
        OtvoriTablicu(pregled_.taVirmani, firma_.Path());
        OtvoriTablicu(d_.taPartneri, skupne_.Path());
        // One account has a "-" and the other has none, to try both ways of getting the bank unit.
        for (auto [sifra, racun] :
             std::vector<std::pair<int, const char*>>{{7, "2360000-1101234567"}, {8, "1101234567"}}) {
            d_.taPartneri->Append();
            d_.taPartneriSifra->SetAsInteger(sifra);
            d_.taPartneriNaziv->SetAsString(sifra == 7 ? "Čvor d.o.o." : "Čvorak d.o.o.");
            d_.taPartneriMjesto->SetAsString("Đakovo");
            d_.taPartneriZiro_racun1->SetAsString(racun);
            d_.taPartneri->Post();
        }
    }
    void TearDown() override
    {
        // Without this, tests run later in the same process would format numbers the Croatian way.
        FormatSettings = staraPostavke_;
        OffscreenTest::TearDown();
    }
    // Posts the order at once, so that `pregled_` can find it.
    void Dodaj(const std::string& sifra, int oznacen = 0, double iznos = 0)
    {
        d_.taVirmani->Append();
        d_.taVirmaniSifra->SetAsString(sifra);
        d_.taVirmaniOznacen->SetAsInteger(oznacen);
        d_.taVirmaniIznos->SetAsFloat(iznos);
        d_.taVirmani->Post();
    }

    ScratchDir firma_, skupne_;
    TData d_, pregled_;
    TFormatSettings staraPostavke_;
};

TEST_F(VirmaniTest, TheCodeProposedFollowsTheLastRecordAndTheCheckCatchesATakenCode)
{
    EXPECT_EQ(PredloziSifruVirmana(pregled_.taVirmani), "V1");
    Dodaj("V18");  // typed by hand for the first order
    for (int i = 2; i <= 17; ++i) Dodaj("X" + std::to_string(i));
    // V18 and X2 to X17 make 17 records, so the proposal is 17 + 1 = V18, a code already in use.
    // The proposal itself does not avoid this; the check before saving does.
    EXPECT_EQ(PredloziSifruVirmana(pregled_.taVirmani), "V18");

    struct Slucaj {
        const char* sifra;
        const char* stara;
        const char* poruka;
    };
    // In turn: a new order with a taken code, an empty code, a free code, an edited order keeping
    // its own code, and one changed to a code of another order.
    for (const Slucaj s : {Slucaj{"V18", "", "Šifra već postoji..."},
                           Slucaj{"", "", "Neispravan unos u polje šifra, niste upisali podatak"},
                           Slucaj{"V19", "", ""},
                           Slucaj{"V18", "V18", ""},
                           Slucaj{"X2", "V18", "Šifra već postoji..."}})
        EXPECT_EQ(ProvjeriVirman(s.sifra, s.stara, pregled_.taVirmani), s.poruka) << s.sifra << " / " << s.stara;
}

TEST_F(VirmaniTest, ANewOrderTakesTheFirmsAccountNamePlaceAndTomorrow)
{
    struct Slucaj {
        const char* firma;
        const char* jedinica;
        const char* racun;
        const char* naziv;
    };
    for (const Slucaj s : {Slucaj{"7", "2360000", "2360000-1101234567", "Čvor d.o.o."},
                           Slucaj{"8", "", "1101234567", "Čvorak d.o.o."}}) {
        // The defaults go into an order in insert state, which is cancelled at the end of the
        // round, so neither case leaves a record for the next.
        d_.taVirmani->Append();
        PostaviZadaneVirmana(d_, d_.taPartneri, s.firma);
        EXPECT_EQ(d_.taVirmaniJedinica->AsString(), s.jedinica);
        EXPECT_EQ(d_.taVirmaniZironateret->AsString(), s.racun);
        EXPECT_EQ(d_.taVirmaniNateret2->AsString(), s.naziv);
        EXPECT_EQ(d_.taVirmaniNateret3->AsString(), "Đakovo");
        EXPECT_EQ(d_.taVirmaniMjesto->AsString(), "Đakovo");
        EXPECT_EQ(d_.taVirmaniDatum->AsDateTime(), Date() + 1);
        d_.taVirmani->Cancel();
    }
}

TEST_F(VirmaniTest, MarkingTogglesMovesOnAndTheLabelCountsAndSums)
{
    EXPECT_EQ(TekstOznacenih(PrebrojiOznacene(pregled_.taVirmani)), "0 / 0,00");
    Dodaj("V1", 0, 1000);
    Dodaj("V2", 0, 200);
    Dodaj("V3", 0, 50.005);
    Dodaj("V4", 1, 0.10);
    // Sorted by code, the cursor goes from V1 to V4, which the three moves below count on.
    d_.taVirmani->SetIndexName("sifra");
    d_.taVirmani->First();
    ASSERT_TRUE(PromijeniOznakuVirmana(d_.taVirmani, d_.taLockSkupnePar));
    ASSERT_TRUE(PromijeniOznakuVirmana(d_.taVirmani, d_.taLockSkupnePar));
    ASSERT_TRUE(PromijeniOznakuVirmana(d_.taVirmani, d_.taLockSkupnePar));
    EXPECT_EQ(d_.taVirmaniSifra->AsString(), "V4");
    ASSERT_TRUE(PromijeniOznakuVirmana(d_.taVirmani, d_.taLockSkupnePar));  // the last one: unmarked, stays
    EXPECT_EQ(d_.taVirmaniSifra->AsString(), "V4");
    EXPECT_EQ(d_.taVirmaniOznacen->AsInteger(), 0);
    // V1, V2 and V3 give 1000 + 200 + 50.005 = 1250.005, shown rounded up to two decimals. The
    // 0.10 of V4 is out, as its mark was just removed.
    EXPECT_EQ(TekstOznacenih(PrebrojiOznacene(pregled_.taVirmani)), "3 / 1.250,01");
}

TEST_F(VirmaniTest, DisplayFieldsJoinTheLinesCutToTheirSize)
{
    pregled_.taVirmani->Close();
    Dodaj("V1");
    // Fields can be set in edit state only; the long texts are never posted, as the edit is
    // cancelled at the end.
    d_.taVirmani->Edit();
    d_.taVirmaniUkorist1->SetAsString("Šumarija");
    d_.taVirmaniUkorist2->SetAsString(std::string(50, 'x'));
    d_.taVirmaniUkorist3->SetAsString(std::string(50, 'y'));
    d_.taVirmaniSvrha1->SetAsString("Račun 12");
    d_.taVirmaniPozbrojodo1->SetAsString("01");
    d_.taVirmaniPozbrojodo2->SetAsString("123-45");
    IzracunajVirman(d_);
    // Compares the beginning alone, as the second and third purpose lines are empty here.
    EXPECT_TRUE(d_.taVirmanicfSvrha->AsString().starts_with("Račun 12")) << d_.taVirmanicfSvrha->AsString();
    EXPECT_EQ(d_.taVirmanicfPozbrojodo->AsString(), "01 123-45");
    const std::string ukorist = d_.taVirmanicfUkorist->AsString();
    EXPECT_EQ(ukorist.substr(0, 10), "Šumarija ");
    // Joined, the lines have 8 + 1 + 50 + 1 + 50 = 110 letters; the cut at 85 keeps 25 of the y.
    // The size counts bytes, hence one more.
    EXPECT_EQ(ukorist.size(), 86u) << "85 letters, Š taking two bytes";
    d_.taVirmani->Cancel();
}

}  // namespace

}  // namespace kontaro
