// The shared data helpers: opening on a directory, look-ups under a temporary
// index, the exchange rate on a date and the firm header.
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/DateTime.h"
#include "platform/base/Text.h"
#include "platform/db/DbErrors.h"

namespace kontaro {

namespace {

class Pomocnici : public ::testing::Test {
protected:
    void SetUp() override
    {
        KreirajTablice(dir_, {"partneri", "tecaj"});
        PutSkupne = dir_.Path();
        OtvoriTablicu(d_.taPartneri, PutSkupne);
        for (auto [sifra, naziv] :
             std::vector<std::pair<int, const char*>>{{10, "Čvor"}, {20, "Brod"}, {30, "Anker"}}) {
            d_.taPartneri->Append();
            d_.taPartneriSifra->SetAsInteger(sifra);
            d_.taPartneriNaziv->SetAsString(naziv);
            d_.taPartneriMjesto->SetAsString("Split");
            d_.taPartneriUlica->SetAsString("Riva " + std::to_string(sifra));
            d_.taPartneri->Post();
        }
        d_.taPartneri->First();
    }
    ScratchDir dir_;
    TData d_;
};

TEST_F(Pomocnici, OpeningAMissingTableOrDirectoryRaisesTheEngineError)
{
    EXPECT_THROW(OtvoriTablicu(d_.taKonta, dir_.Path()), ENotFoundError);
    EXPECT_THROW(OtvoriTablicu(d_.taKonta, dir_.File("nema")), ENotFoundError);
    // The tables of a list open in order; the first failure stops the rest.
    TData d;
    EXPECT_THROW(OtvoriTablice({d.taTecaj, d.taKonta, d.taPartneri}, dir_.Path()), ENotFoundError);
    EXPECT_TRUE(d.taTecaj->Active());
    EXPECT_FALSE(d.taPartneri->Active());
    // Opening an open table again on its directory is harmless; moving it while open is refused.
    EXPECT_NO_THROW(OtvoriTablicu(d.taTecaj, dir_.Path()));
    ScratchDir drugi;
    EXPECT_THROW(OtvoriTablicu(d.taTecaj, drugi.Path()), EDatabaseError);
    EXPECT_TRUE(d.taTecaj->Active());
}

TEST_F(Pomocnici, TwoInstancesHaveTheirOwnCursors)
{
    TData drugi;
    OtvoriTablicu(drugi.taPartneri, PutSkupne);
    drugi.taPartneri->Last();
    EXPECT_EQ(drugi.taPartneriSifra->AsInteger(), 30);
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 10);
}

TEST_F(Pomocnici, FindUnderAnIndexKeepsTheRecordAndRestoresTheIndex)
{
    struct Slucaj {
        const char* indeks;
        Variant kljuc;
        bool nadjen;
        int sifraPoslije;
    };
    const Slucaj slucajevi[] = {
        {"naziv", "brod", true, 20},  // case-insensitive index
        {"naziv", "Ćup", false, 10},  // not found: the cursor stays
        {"", 30, true, 30},           // the primary index
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.indeks);
        d_.taPartneri->First();
        EXPECT_EQ(NadjiPoIndeksu(d_.taPartneri, s.indeks, {s.kljuc}), s.nadjen);
        EXPECT_EQ(d_.taPartneriSifra->AsInteger(), s.sifraPoslije);
        EXPECT_EQ(d_.taPartneri->IndexName(), "");
    }
}

TEST_F(Pomocnici, KeyExistsLeavesTheCursorWhereItWas)
{
    d_.taPartneri->SetIndexName("naziv");
    d_.taPartneri->First();  // Anker
    ASSERT_EQ(d_.taPartneriSifra->AsInteger(), 30);
    EXPECT_TRUE(PostojiKljuc(d_.taPartneri, "", {20}));
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 30);
    EXPECT_FALSE(PostojiKljuc(d_.taPartneri, "", {99}));
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 30);
    EXPECT_EQ(d_.taPartneri->IndexName(), "naziv");
    d_.taPartneri->Next();
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 20);  // still in name order
}

// A look-up under the order the table already has keeps the table's range.
TEST_F(Pomocnici, FindUnderTheCurrentIndexKeepsTheRange)
{
    d_.taPartneri->SetRangeStart();
    d_.taPartneriSifra->SetAsInteger(10);
    d_.taPartneri->SetRangeEnd();
    d_.taPartneriSifra->SetAsInteger(20);
    d_.taPartneri->ApplyRange();
    EXPECT_TRUE(NadjiPoIndeksu(d_.taPartneri, "", {20}));
    EXPECT_FALSE(PostojiKljuc(d_.taPartneri, "", {30}));  // outside the range
    NadjiNajblizi(d_.taPartneri, "", {15});
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 20);
    d_.taPartneri->Last();
    EXPECT_EQ(d_.taPartneriSifra->AsInteger(), 20);
}

TEST_F(Pomocnici, NearestGoesToTheNextKeyInCroatianOrder)
{
    NadjiNajblizi(d_.taPartneri, "naziv", {"C"});
    EXPECT_EQ(d_.taPartneriNaziv->AsString(), "Čvor");  // č sorts after c
    EXPECT_EQ(d_.taPartneri->IndexName(), "");
}

TEST_F(Pomocnici, AFailedFindStillRestoresTheIndex)
{
    d_.taPartneri->SetIndexName("naziv");
    EXPECT_THROW(NadjiPoIndeksu(d_.taPartneri, "nema_takvog", {"x"}), EDBEngineError);
    EXPECT_EQ(d_.taPartneri->IndexName(), "naziv");
    // A key value that does not fit the field: the engine's error, the index comes back.
    EXPECT_THROW(NadjiPoIndeksu(d_.taPartneri, "", {"nije broj"}), Exception);
    EXPECT_EQ(d_.taPartneri->IndexName(), "naziv");
}

TEST_F(Pomocnici, FirmHeaderAndButtonCaption)
{
    TekuciPartner = "20";
    EXPECT_EQ(ZaglavljeFirme(), "Brod Split Riva 20");
    TekucaGodina = "2024";
    EXPECT_EQ(NatpisTekuceFirme(), "Brod god. 2024");
    // A long name is cut with the year so that the caption has 50 characters.
    d_.taPartneri->FindKey({30});
    d_.taPartneri->Edit();
    d_.taPartneriNaziv->SetAsString(std::string(44, 'x') + "ščćžđšččć" + "1234567");
    d_.taPartneri->Post();
    TekuciPartner = "30";
    std::string natpis = NatpisTekuceFirme();
    EXPECT_EQ(CharCount(natpis), 50u);
    EXPECT_EQ(natpis, std::string(44, 'x') + "ščćžđš");
    // A firm missing from the register: no header, not another partner's data.
    for (const char* nema : {"99", "5", "25"}) {
        TekuciPartner = nema;
        EXPECT_EQ(ZaglavljeFirme(), "") << nema;
    }
}

class Tecaj : public Pomocnici {
protected:
    void SetUp() override
    {
        Pomocnici::SetUp();
        OtvoriTablicu(d_.taTecaj, PutSkupne);
        // List 1: currency 1 from 10.01. to 20.01., currency 2 with a rate per 100 units; list 2 one rate.
        Dodaj(1, 1, EncodeDate(2024, 1, 10), 1, "7.5000");
        Dodaj(1, 1, EncodeDate(2024, 1, 15), 1, "7.6000");
        Dodaj(1, 1, EncodeDate(2024, 1, 20), 1, "7.7000");
        Dodaj(1, 2, EncodeDate(2024, 1, 12), 100, "745.1234");
        Dodaj(2, 1, EncodeDate(2024, 1, 1), 1, "9.0000");
    }
    void Dodaj(int tecaj, int valuta, TDateTime datum, int iznosValute, const char* iznosTecaja)
    {
        d_.taTecaj->Append();
        d_.taTecajTecaj->SetAsInteger(tecaj);
        d_.taTecajValuta->SetAsInteger(valuta);
        d_.taTecajDatum->SetAsDateTime(datum);
        d_.taTecajIznos_valute->SetAsInteger(iznosValute);
        d_.taTecajIznos_tecaja->SetAsCurrency(StrToCurr(iznosTecaja));
        d_.taTecaj->Post();
    }
    static Currency StrToCurr(const char* s) { return Currency::FromDouble(std::stod(s)); }
};

TEST_F(Tecaj, RateOnADate)
{
    struct Slucaj {
        int tecaj, valuta;
        TDateTime datum;
        const char* ocekivano;
    };
    const Slucaj slucajevi[] = {
        {1, 1, EncodeDate(2024, 1, 15), "7.6"},    // on the date
        {1, 1, EncodeDate(2024, 1, 17), "7.6"},    // the latest before the date
        {1, 1, EncodeDate(2024, 1, 5), "7.5"},     // before the first: the first
        {1, 1, EncodeDate(2024, 2, 1), "7.7"},     // after the last, with another currency after it
        {1, 2, EncodeDate(2024, 3, 1), "7.4512"},  // 745.1234 / 100 to four decimals
        {1, 2, EncodeDate(2024, 1, 1), "7.4512"},
        {2, 1, EncodeDate(2025, 1, 1), "9"},   // after the last record of the table
        {1, 3, EncodeDate(2024, 1, 15), "1"},  // a pair without rates
        {3, 1, EncodeDate(2024, 1, 15), "1"},  // beyond the end, no rate for the pair
        {0, 1, EncodeDate(2024, 1, 15), "1"},  // before the start
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::to_string(s.tecaj) + "/" + std::to_string(s.valuta) + " " + std::to_string(s.datum));
        EXPECT_EQ(TecajNaDan(s.tecaj, s.valuta, d_.taTecaj, s.datum), StrToCurr(s.ocekivano));
    }
}

TEST_F(Tecaj, EmptyRateTableGivesOne)
{
    ScratchDir prazna;
    KreirajTablice(prazna, {"tecaj"});
    TData d;
    OtvoriTablicu(d.taTecaj, prazna.Path());
    EXPECT_EQ(TecajNaDan(1, 1, d.taTecaj, EncodeDate(2024, 1, 1)), Currency(1));
}

}  // namespace

}  // namespace kontaro
