// The stock tables as the data module describes them: fields in order with
// their types, sizes and formats, the 26 indexes the operations select, and
// the kinds of stock document with the code list the installation writes.
#include "kontaro/data/Shema.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "kontaro/data/testing/PodaciTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kontaro {

namespace {

// Puts one field into a line of text, so that a whole table compares as a list of strings and a
// failure shows the field that differs. The parts follow in a fixed order, name, type number, size
// for strings, display format, edit format and mask, and an empty format or mask is left out:
// Opisknj ends in "/80", Datum of the heads in " mask 00/00/0000".
std::string Opis(const OpisPolja& p)
{
    std::string s = std::string(p.ime) + ":" + std::to_string(int(p.tip));
    if (p.tip == ftString) s += "/" + std::to_string(p.velicina);
    if (!p.prikaz.empty()) s += " " + std::string(p.prikaz);
    if (!p.uredjivanje.empty()) s += " | " + std::string(p.uredjivanje);
    if (!p.maska.empty()) s += " mask " + std::string(p.maska);
    return s;
}

// Keeps the order of the description, so the lists below pin the order of the stored fields as
// well. The name has to be one the schema knows.
std::vector<std::string> Pohranjena(const char* tablica)
{
    std::vector<std::string> polja;
    for (const OpisPolja& p : OpisPoTablici(tablica)->polja)
        if (p.Pohranjeno()) polja.push_back(Opis(p));
    return polja;
}

// Sorted, so the order in which calculated fields are described does not matter here; the expected
// lists must therefore stand in byte order, cfNc before cfPc before cfPorez.
std::vector<std::string> Izracunata(const char* tablica)
{
    std::vector<std::string> polja;
    for (const OpisPolja& p : OpisPoTablici(tablica)->polja)
        if (!p.Pohranjeno()) polja.push_back(Opis(p));
    std::sort(polja.begin(), polja.end());
    return polja;
}

// Writes each index as name=fields. The primary index has no name, hence "=record" and
// "=knjizenje".
std::vector<std::string> Indeksi(const char* tablica)
{
    std::vector<std::string> imena;
    for (const OpisIndeksa& i : OpisPoTablici(tablica)->indeksi)
        imena.push_back(std::string(i.ime) + "=" + std::string(i.polja));
    return imena;
}

// Builds the expected text in the form Opis() gives. The rest is appended as it stands, so it must
// bring its own slash or leading space.
std::string P(const char* ime, TFieldType tip, const char* ostalo = "")
{
    return std::string(ime) + ":" + std::to_string(int(tip)) + ostalo;
}

// The leading space is the separator Opis() adds, not part of the format. The display format has
// three sections, for positive, negative and zero: the empty second one falls back to the first
// and the third shows zero as a dash, while the edit format after the bar shows it as 0.000.
const char* const kKolicina = " ,0.000;;- | 0.000";

TEST(ShemaRobe, HeadsAndItemsHoldTheirFieldsInOrder)
{
    // Of the four stock tables this is the one without a Record counter: Knjizenje comes first and
    // is the primary key, and the lines in stavrob and temrob refer to their head by it.
    EXPECT_EQ(Pohranjena("dnerob"),
              (std::vector<std::string>{P("Knjizenje", ftInteger),
                                        P("Dokument", ftSmallint),
                                        P("Godina", ftSmallint),
                                        P("Broj", ftInteger),
                                        P("Datum", ftDate, " mask 00/00/0000"),
                                        P("Skladiste", ftInteger),
                                        P("Partner", ftInteger),
                                        P("Opisknj", ftString, "/80"),
                                        P("Mskl01", ftSmallint),
                                        P("KnjStornirano", ftInteger),
                                        P("Godkalk", ftSmallint),
                                        P("BrojKalk", ftInteger),
                                        P("GodNal", ftSmallint),
                                        P("BrojNal", ftInteger),
                                        P("GodRn", ftSmallint),
                                        P("BrojRn", ftInteger),
                                        P("TekstPrije", ftFmtMemo),
                                        P("TekstIza", ftFmtMemo),
                                        P("DokumTem", ftSmallint),
                                        P("BrojTemeljnice", ftSmallint)}));
    EXPECT_EQ(Izracunata("dnerob"),
              (std::vector<std::string>{P("cfDokument", ftString, "/60"),
                                        P("cfIznos", ftString, "/20"),
                                        P("cfJedmj", ftString, "/20"),
                                        P("cfKalkulacija", ftString, "/60"),
                                        P("cfNalog", ftString, "/60"),
                                        P("cfPartner", ftString, "/60"),
                                        P("cfRacun", ftString, "/60"),
                                        P("cfSifra", ftString, "/20"),
                                        P("cfStorniran", ftString, "/20")}));
    // Cijena shows two to six decimals, StaraCijena only two. Skladiste and Datum repeat the
    // head's values in the line, and the indexes by warehouse, article and date are built on them.
    EXPECT_EQ(Pohranjena("stavrob"),
              (std::vector<std::string>{P("Record", ftAutoInc),
                                        P("Knjizenje", ftInteger),
                                        P("Redbr", ftSmallint),
                                        P("Sifra", ftInteger),
                                        P("Ulaz", ftFloat, kKolicina),
                                        P("Izlaz", ftFloat, kKolicina),
                                        P("Cijena", ftFloat, " ,0.00####;;- | 0.00####"),
                                        P("StaraCijena", ftFloat, " ,0.00;;- | 0.00"),
                                        P("Skladiste", ftInteger),
                                        P("Datum", ftDate)}));
    EXPECT_EQ(Izracunata("stavrob"),
              (std::vector<std::string>{P("cfBroj", ftString, "/20"),
                                        P("cfDokument", ftString, "/60"),
                                        P("cfGodina", ftString, "/20"),
                                        P("cfIznos", ftString, "/20"),
                                        P("cfJedmj", ftString, "/20"),
                                        P("cfKolicina", ftFloat, " ,0.000;;-"),
                                        P("cfOpisknj", ftString, "/80"),
                                        P("cfPartner", ftString, "/60"),
                                        P("cfSifra", ftString, "/60"),
                                        P("cfStorniran", ftString, "/20")}));
}

TEST(ShemaRobe, CounterLinesAndStockLevelsHoldTheirFieldsInOrder)
{
    EXPECT_EQ(Pohranjena("temrob"),
              (std::vector<std::string>{P("Record", ftAutoInc),
                                        P("DokumTem", ftSmallint),
                                        P("BrojTemeljnice", ftSmallint),
                                        P("Knjizenje", ftInteger),
                                        P("Redbr", ftSmallint),
                                        P("Konto", ftString, "/10"),
                                        P("Duguje", ftFloat, " ,0.00;;- | 0.00"),
                                        P("Potrazuje", ftFloat, " ,0.00;;- | 0.00"),
                                        P("Jedinica", ftInteger)}));
    EXPECT_EQ(Izracunata("temrob"),
              (std::vector<std::string>{P("cfJediniceNaziv", ftString, "/60"), P("cfKontaNaziv", ftString, "/100")}));
    // The table itself does not hold a card to one row for each warehouse and article:
    // skladiste_sifra is not unique, so code that writes here has to look for the card first.
    EXPECT_EQ(Pohranjena("zalRob"),
              (std::vector<std::string>{P("Record", ftAutoInc),
                                        P("Skladiste", ftInteger),
                                        P("Sifra", ftInteger),
                                        P("Datum", ftDate),
                                        P("Cijena", ftFloat, " ,0.00;;- | 0.00"),
                                        P("Stanje", ftFloat, " ,0.000;;- | 0.00")}));
    for (const char* t : {"dnerob", "stavrob", "temrob", "zalRob"})
        EXPECT_EQ(OpisPoTablici(t)->tag, vdGodina) << t << " lives in the business year's directory";
}

// Operations select an index by its name as text, so a renamed or missing one shows itself only
// when they run. The tests of the carry-over and the counter-lines depend on skladiste_sifra and
// knjizenje_redbr in this way.
TEST(ShemaRobe, TheTwentySixIndexesCarryTheNamesTheOperationsSelect)
{
    EXPECT_EQ(Indeksi("dnerob"),
              (std::vector<std::string>{"=knjizenje",
                                        "datum=datum",
                                        "skl_dok_god_broj=skladiste;dokument;godina;broj",
                                        "skladiste_knjizenje=skladiste;knjizenje",
                                        "skladiste_datum=skladiste;datum",
                                        "dok_god_broj=dokument;godina;broj",
                                        "knjstornirano=knjstornirano",
                                        "godnal_brojnal=godnal;brojnal",
                                        "godrn_brojrn=godrn;brojrn"}));
    EXPECT_EQ(Indeksi("stavrob"),
              (std::vector<std::string>{"=record",
                                        "knjizenje_redbr=knjizenje;redbr",
                                        "sifra_knjizenje=sifra;knjizenje",
                                        "sifra_datum=sifra;datum",
                                        "skl_sifra_knjizenje=skladiste;sifra;knjizenje",
                                        "skl_sifra_datum=skladiste;sifra;datum",
                                        "skladiste=skladiste"}));
    EXPECT_EQ(Indeksi("temrob"),
              (std::vector<std::string>{"=record",
                                        "knjizenje_redbr=knjizenje;redbr",
                                        "dokumTem_brojT_knj_rb=dokumTem;brojTemeljnice;knjizenje;redbr",
                                        "dokumTem_knj_rb=dokumTem;knjizenje;redbr",
                                        "dokumTem_brojT_konto_oj=dokumTem;brojTemeljnice;konto;jedinica",
                                        "dok_broj_kto_knj_rb=dokumTem;brojTemeljnice;konto;knjizenje;redbr",
                                        "kto_knj=konto;knjizenje"}));
    EXPECT_EQ(Indeksi("zalRob"),
              (std::vector<std::string>{"=record", "skladiste_sifra=skladiste;sifra", "sifra=sifra"}));
    // A second count, 9 + 7 + 7 + 3 = 26, over the same tables; the loop also checks the options,
    // which Indeksi() leaves out.
    int ukupno = 0;
    for (const char* t : {"dnerob", "stavrob", "temrob", "zalRob"})
        for (const OpisIndeksa& i : OpisPoTablici(t)->indeksi) {
            ++ukupno;
            if (!i.ime.empty()) {
                // Equality, not a bit test: any further option, ixUnique above all, fails here.
                // Two lines of one Knjizenje and Redbr are thus accepted by the table, and code
                // that numbers lines has to keep them apart itself.
                EXPECT_EQ(i.opcije, ixCaseInsensitive) << t << " " << i.ime << ": case-insensitive, not unique";
            }
        }
    EXPECT_EQ(ukupno, 26);
}

TEST(ShemaRobe, CalculationsAndWorkOrdersHoldTheirFieldsAndIndexes)
{
    // Without the two semicolons zero is shown as 0.00 and not as a dash; there are at least two
    // decimals and at most six.
    const char* const kCijena = " ,0.00#### | 0.00####";
    EXPECT_EQ(Pohranjena("kalk"),
              (std::vector<std::string>{P("Record", ftAutoInc),
                                        P("Godina", ftSmallint),
                                        P("Broj", ftInteger),
                                        P("Datum", ftDate, " mask 00/00/0000"),
                                        P("Opis", ftString, "/150"),
                                        P("Partner", ftInteger),
                                        P("Tecaj", ftSmallint),
                                        P("Valuta", ftSmallint)}));
    EXPECT_EQ(Izracunata("kalk"), (std::vector<std::string>{P("cfPartner", ftString, "/80")}));
    // Built up in steps because the eight price fields in the middle share type and format. The
    // order of the pushes is the order of the fields: six here, the eight prices, then the two for
    // the tax, sixteen in all.
    std::vector<std::string> stavke = {P("Record", ftAutoInc),
                                       P("Godina", ftSmallint),
                                       P("Broj", ftInteger),
                                       P("Redbr", ftSmallint),
                                       P("Kolicina", ftFloat, kKolicina),
                                       P("Sifra", ftInteger)};
    for (const char* polje : {"DevFc", "FC", "Rabat", "Tros1", "Tros2", "Tros3", "Tros4", "Marza"})
        stavke.push_back(P(polje, ftFloat, kCijena));
    stavke.push_back(P("PorezTarifa", ftSmallint));
    stavke.push_back(P("PorezStopa", ftFloat));
    EXPECT_EQ(Pohranjena("kalkst"), stavke);
    EXPECT_EQ(Izracunata("kalkst"),
              (std::vector<std::string>{P("cfJedmj", ftString, "/20"),
                                        P("cfNc", ftCurrency, kCijena),
                                        P("cfPc", ftCurrency, " ,0.00####"),
                                        P("cfPorez", ftFloat, kCijena),
                                        P("cfSifra", ftString, "/80")}));
    EXPECT_EQ(Pohranjena("radnal"),
              (std::vector<std::string>{P("Record", ftAutoInc),
                                        P("Godina", ftSmallint),
                                        P("Broj", ftInteger),
                                        P("Datum", ftDate, " mask 00/00/0000"),
                                        P("Partner", ftInteger),
                                        P("Veza", ftString, "/50"),
                                        P("Predmet", ftString, "/80"),
                                        P("Opis", ftFmtMemo)}));
    EXPECT_EQ(Izracunata("radnal"), (std::vector<std::string>{P("cfPartner", ftString, "/60")}));
    EXPECT_EQ(Indeksi("kalk"), (std::vector<std::string>{"=record", "god_broj=godina;broj", "datum=datum"}));
    EXPECT_EQ(Indeksi("kalkst"), (std::vector<std::string>{"=record", "god_broj_redbr=godina;broj;redbr"}));
    EXPECT_EQ(Indeksi("radnal"), (std::vector<std::string>{"=record", "god_broj=godina;broj", "datum=datum"}));
}

// Compares the program's list of kinds with expectations written out by hand, row by row. The
// check on the size makes a kind added to the list fail until it gets a row here.
TEST(VrsteRobe, TwelveKindsWithDirectionCounterpartSignAndPrice)
{
    struct Ocekivano {
        int vrsta, dokumTem;
        const char* oznaka;
        UnosKolicine kolicina;
        IzvorCijene cijena;
    };
    using enum UnosKolicine;
    using enum IzvorCijene;
    // Kinds 1 to 6 belong to 55 and 11 to 15 to 56; 21, the reversal, has 0. ManjeOdNule marks
    // goods moving against the usual direction, so a customer's return, 13, is an issue of less
    // than zero: the carry-over test writes it as -2. Kind 6 takes the stock on hand as its
    // quantity and a new price. Preneseno and Prenesena in the last row differ by one letter and
    // come from two enumerations.
    const Ocekivano ocekivano[] = {
        {1, 55, "", VeceOdNule, Upisana},
        {2, 55, "Dobavljač", VeceOdNule, UpisanaIliKalkulacija},
        {3, 55, "Dobavljač", ManjeOdNule, ProsjecnaCijena},
        {4, 55, "", VeceOdNule, Upisana},
        {5, 55, "Skladište koje prima robu", ManjeOdNule, ProsjecnaCijena},
        {6, 55, "", StanjeNaZalihi, NovaCijena},
        {11, 56, "Kupac", VeceOdNule, ProsjecnaCijena},
        {12, 56, "Poslovna radna jedinica", VeceOdNule, ProsjecnaCijena},
        {13, 56, "Kupac", ManjeOdNule, Upisana},
        {14, 56, "Poslovna radna jedinica", ManjeOdNule, Upisana},
        {15, 56, "", VeceOdNule, ProsjecnaCijena},
        {21, 0, "", UnosKolicine::Preneseno, Prenesena},
    };
    ASSERT_EQ(VrsteDokumenataRobe().size(), std::size(ocekivano));
    for (const Ocekivano& o : ocekivano) {
        SCOPED_TRACE(o.vrsta);
        const VrstaDokumentaRobe* v = VrstaRobe(o.vrsta);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->DokumTem(), o.dokumTem);
        EXPECT_EQ(v->oznakaProtustrane, o.oznaka);
        EXPECT_EQ(v->kolicina, o.kolicina);
        EXPECT_EQ(v->cijena, o.cijena);
        // 22 is the length of the common beginning, counted with the space after the dash; what
        // follows is the kind's own part, as in the check for 11 below.
        EXPECT_EQ(v->naslov.substr(0, 22), "Robno knjigovodstvo - ");
        EXPECT_LE(v->skrNaziv.size(), 4u);
    }
    EXPECT_EQ(VrstaRobe(11)->naslov, "Robno knjigovodstvo - otpremnice kupcima");
    EXPECT_EQ(VrstaRobe(5)->protustrana, ProtustranaRobe::Skladiste);
    EXPECT_EQ(VrstaRobe(12)->protustrana, ProtustranaRobe::RadnaJedinica);
    // 7 lies in the gap between 6 and 11. A number without a kind gives a null pointer, not a
    // default, so a caller has to test for it.
    EXPECT_EQ(VrstaRobe(7), nullptr);
}

// Ties the code list written at installation to the list in the program, in both directions: each
// row must be a known kind with the same names, and the collected numbers must be all twelve.
TEST(VrsteRobe, TheInstalledCodeListNamesEveryKind)
{
    InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    p.PostaviGlobalne();
    TData d;
    OtvoriTablicu(d.taVri_sif, PutSkupne);
    // The same value at both ends keeps the range to this one code list, so rows of any other list
    // in the table are not read as kinds.
    d.taVri_sif->SetRange({Variant("dokum_rob")}, {Variant("dokum_rob")});
    std::vector<int> sifre;
    for (d.taVri_sif->First(); !d.taVri_sif->Eof(); d.taVri_sif->Next()) {
        const int sifra = int(d.taVri_sif->FieldByName("Sifra")->AsInteger());
        sifre.push_back(sifra);
        const VrstaDokumentaRobe* v = VrstaRobe(sifra);
        ASSERT_NE(v, nullptr) << sifra;
        EXPECT_EQ(d.taVri_sif->FieldByName("Naziv")->AsString(), v->naziv);
        EXPECT_EQ(d.taVri_sif->FieldByName("Skr_naziv")->AsString(), v->skrNaziv);
    }
    // In ascending order and each once: a missing, extra or doubled row would show here, even
    // where its names are right.
    EXPECT_EQ(sifre, (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 21}));
}

}  // namespace

}  // namespace kontaro
