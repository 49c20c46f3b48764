// Settings and switch readers, with their defaults for what is missing.
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/db/DbErrors.h"

namespace kontaro {

namespace {

// Small settings and switch tables are written to scratch directories, and the path globals are
// pointed at them, because CitajSistem, CitajPrekidac and CitajPrekidacPar find their tables
// through those globals. SetUp runs before each fixture test and fills the rows the expectations
// rely on. CitajPrekidacIzTablice differs in working on a table the caller has opened. The last
// test leaves the fixture aside and reads the installed data instead.
class Postavke : public ::testing::Test {
protected:
    void SetUp() override
    {
        sistem_.MakeDir("s");
        KreirajTablicu(sistem_.File("s"), *OpisPoTablici("sistem.DB"));
        KreirajTablice(skupne_, {"prekid.db"});
        KreirajTablice(firma_, {"prekidPar.db"});
        PutSistem = sistem_.File("s");
        PutSkupne = skupne_.Path();
        PutSkupnePar = firma_.Path();
        // This TData lives only as long as SetUp; the tests reach the rows through the path
        // globals or open a TData of their own.
        TData d;
        OtvoriTablice({d.taSistem}, PutSistem);
        d.taSistem->AppendRecord({"mrezni_rad", "0", "", "", ""});
        // A record with a null value, to be told apart from a missing record: it reads as empty
        // text, not as kNemaZapisa.
        d.taSistem->AppendRecord({"prazno", Variant(), "", "", ""});
        OtvoriTablicu(d.taPrekid, PutSkupne);
        // The values 1, 2 and 0 separate the two reading forms: as a Boolean only 1 gives true, so
        // "dva" reads as false but as the number 2.
        for (auto [ime, sifra] : std::vector<std::pair<const char*, int>>{{"da", 1}, {"dva", 2}, {"nula", 0}}) {
            d.taPrekid->Append();
            d.taPrekidPrekidac->SetAsString(ime);
            d.taPrekidSifra->SetAsInteger(sifra);
            d.taPrekidGrupa->SetAsString("sist");
            d.taPrekid->Post();
        }
        OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
        d.taPrekidPar->Append();
        // This name is absent from the program's switches and "da" is absent here, so a read from
        // the wrong directory would show.
        d.taPrekidParPrekidac->SetAsString("metoda_zaliha");
        d.taPrekidParSifra->SetAsInteger(1);
        d.taPrekidPar->Post();
    }
    ScratchDir sistem_, skupne_, firma_;
};

TEST_F(Postavke, SettingValueOrNotFoundText)
{
    EXPECT_EQ(CitajSistem("mrezni_rad"), "0");
    EXPECT_EQ(CitajSistem("MREZNI_RAD"), kNemaZapisa);  // the key is compared exactly
    EXPECT_EQ(CitajSistem("nema"), "Nije nađen zapis");
    EXPECT_EQ(CitajSistem("prazno"), "");
}

TEST_F(Postavke, ProgramSwitchInBothReadingForms)
{
    struct Slucaj {
        const char *prekidac, *oblik;
        Variant ocekivano;
        std::int64_t kaoBroj;
    };
    const Slucaj slucajevi[] = {
        {"da", "", true, 1},
        {"da", "broj", 1, 1},
        {"dva", "", false, 0},
        {"dva", "broj", 2, 2},
        {"nula", "", false, 0},
        {"nula", "broj", 0, 0},
        {"nema", "", false, 0},
        {"nema", "broj", false, 0},  // missing: False, as a number 0
        {"da", "BROJ", true, 1},     // only "broj" reads the number
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.prekidac) + " / " + s.oblik);
        Variant v = CitajPrekidac(s.prekidac, s.oblik);
        // The type is compared as well as the value, since true and 1 both give 1 as an integer.
        EXPECT_EQ(v.VarType(), s.ocekivano.VarType());
        EXPECT_EQ(v.AsInteger(), s.kaoBroj);
    }
}

TEST_F(Postavke, FirmSwitchReadsTheFirmDirectory)
{
    EXPECT_TRUE(CitajPrekidacPar("metoda_zaliha", "").AsBoolean());
    EXPECT_EQ(CitajPrekidacPar("metoda_zaliha", "broj").AsInteger(), 1);
    EXPECT_FALSE(CitajPrekidacPar("da", "").AsBoolean());  // a program switch is not a firm one
}

TEST_F(Postavke, ReadingFromTheCallersTableLeavesItOnTheSwitch)
{
    TData d;
    OtvoriTablicu(d.taPrekid, PutSkupne);
    // An index that does not start with the switch name is set first, so that the check after the
    // read shows the caller's index was put back.
    d.taPrekid->SetIndexName("grupa_skupina");
    EXPECT_EQ(CitajPrekidacIzTablice("dva", "broj", d.taPrekid).AsInteger(), 2);
    EXPECT_EQ(d.taPrekidPrekidac->AsString(), "dva");
    EXPECT_EQ(d.taPrekid->IndexName(), "grupa_skupina");
    EXPECT_FALSE(CitajPrekidacIzTablice("nema", "", d.taPrekid).AsBoolean());
    // A switch that is not found leaves the cursor on the one read before it.
    EXPECT_EQ(d.taPrekidPrekidac->AsString(), "dva");
}

TEST_F(Postavke, MissingTableRaisesTheEngineError)
{
    PutSkupnePar = skupne_.Path();  // no prekidPar.db there
    EXPECT_THROW(CitajPrekidacPar("metoda_zaliha", ""), ENotFoundError);
    // The shared directory holds just prekid.db, so the settings table is missing there too.
    PutSistem = skupne_.Path();
    EXPECT_THROW(CitajSistem("mrezni_rad"), ENotFoundError);
}

// The rows a fresh installation reads at start-up.
TEST(PocetnePostavke, InstalledSettingsAndSwitches)
{
    // Must come first: the fixture does not restore the path globals, and the reads below depend
    // on them.
    InstaliraniPodaci::Dohvati().PostaviGlobalne();
    EXPECT_EQ(CitajSistem("tekuci_partner"), "1");
    EXPECT_EQ(CitajSistem("tekuca_godina"), std::to_string(kTestnaGodina));
    EXPECT_EQ(CitajSistem("mrezni_rad"), "0");
    EXPECT_NE(CitajSistem("cright_report"), kNemaZapisa);
    EXPECT_NE(CitajSistem("nema_podatka"), kNemaZapisa);
    EXPECT_EQ(CitajPrekidac("virmani_koordinate", "broj").AsInteger(), 1);
    EXPECT_EQ(CitajPrekidac("nacin_izlaza_iz_sifrarnika", "broj").AsInteger(), 3);
    EXPECT_TRUE(CitajPrekidac("sist_prikaz_hinta_u_prozoru", "").AsBoolean());
    EXPECT_TRUE(CitajPrekidacPar("temeljnice_kup", "").AsBoolean());
    EXPECT_EQ(CitajPrekidacPar("metoda_zaliha", "broj").AsInteger(), 1);
    // Every switch's chosen value is one of its allowed values.
    for (auto [prekid, vrijednosti, put] : {std::tuple{"taPrekid", "taVri_prekid", PutSkupne},
                                            std::tuple{"taPrekidPar", "taVri_prekidPar", PutSkupnePar}}) {
        TData d;
        TTable *p = d.Tablica(prekid), *v = d.Tablica(vrijednosti);
        OtvoriTablice({p, v}, put);
        // Without a row the loop below would pass without checking anything.
        ASSERT_GT(p->RecordCount(), 0);
        // FindKey moves the cursor of the values table v, so the walk through p is not disturbed.
        for (p->First(); !p->Eof(); p->Next())
            EXPECT_TRUE(v->FindKey({p->FieldByName("Prekidac")->Value(), p->FieldByName("Sifra")->Value()}))
                << p->FieldByName("Prekidac")->AsString();
    }
}

}  // namespace

}  // namespace kontaro
