// The table description against itself and against the files of a fresh tree.
#include "kontaro/data/Indeksi.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"
#include "platform/db/TableUpkeep.h"

#include <set>

namespace kontaro {

namespace {

// The table descriptions are checked from three sides: the components of TData against their
// OpisTablice, hand-written samples against the definitions derived from it, and real tables, from
// the installed tree or freshly made in a scratch directory, against the same definitions.
// Direktorij turns a directory kind into a path of the installed tree, and ProvjeriOtvorenu
// compares an opened table with its description, both for the tree and after an index rebuild. The
// expected counts are written out as numbers, so a table added to or taken from the description
// needs them changed too.
TEST(Shema, DeclaresAllTablesAndSources)
{
    TData d;
    int izvori = 0, brave = 0;
    std::set<std::string> komponente;
    for (TTable* t : d.Tablice()) {
        const OpisTablice& o = d.Opis(t);
        EXPECT_TRUE(komponente.insert(t->Name).second) << t->Name;
        EXPECT_EQ(t->Tag, o.tag) << t->Name;
        // A table without a data source is a lock table: its tag is vdNijedan and it declares no
        // fields.
        if (o.izvor.empty()) {
            ++brave;
            EXPECT_EQ(o.tag, vdNijedan) << t->Name;
            EXPECT_EQ(t->FieldCount(), 0) << t->Name;
        } else {
            ++izvori;
            // An assertion that ends the test, because the next line dereferences the source.
            ASSERT_NE(d.Izvor(o.izvor), nullptr) << o.izvor;
            EXPECT_EQ(d.Izvor(o.izvor)->DataSet(), t);
            // The source is named after the table with "ds" in place of "ta", so taKonta goes with
            // dsKonta.
            EXPECT_EQ("ds" + t->Name.substr(2), std::string(o.izvor));
        }
    }
    // The 66 tables with a source and the 10 without make up the 76, so a new table changes two of
    // these numbers.
    EXPECT_EQ(d.Tablice().size(), 76u);
    EXPECT_EQ(izvori, 66);
    EXPECT_EQ(brave, 10);
}

TEST(Shema, DirectoryKinds)
{
    struct Slucaj {
        const char* komponenta;
        int tag;
    };
    const Slucaj slucajevi[] = {
        {"taSistem", 1},
        {"taSound", 1},
        {"taDneprog", 1},
        {"taPartneri", 2},
        {"taObrasci", 2},
        {"taZavisnosti", 2},
        {"taJedinice", 3},
        {"taVirmani", 3},
        {"taPrekidPar", 3},
        {"taDneGk", 4},
        {"taUra", 4},
        {"taMaticneFirme", 5},
        {"taRadna2", 5},
        {"taLockFink", 0},
        {"taLockSkupne", 0},
    };
    TData d;
    for (const Slucaj& s : slucajevi) {
        ASSERT_NE(d.Tablica(s.komponenta), nullptr) << s.komponenta;
        EXPECT_EQ(d.Tablica(s.komponenta)->Tag, s.tag) << s.komponenta;
    }
    // These four get their file name from code at run time, so the description leaves both name
    // and fields empty although their tag is 5.
    for (const char* k : {"taMaticneFirme", "taMaticneGodine", "taRadna", "taRadna2"}) {
        EXPECT_TRUE(d.Tablica(k)->TableName().empty()) << k;
        EXPECT_EQ(d.Tablica(k)->FieldCount(), 0) << k;
    }
}

// Fields checked by hand against the declarations (independent of the generated description).
TEST(Shema, PersistentFieldsAsDeclared)
{
    struct Slucaj {
        const char *tablica, *polje;
        TFieldType tip;
        int velicina;
        TFieldKind vrsta;
        const char *natpis, *prikaz, *uredi, *maska;
        int sirina;
    };
    const Slucaj slucajevi[] = {
        {"taPartneri", "Sifra", ftInteger, 0, fkData, "Šifra partnera", "", "", "", 0},
        {"taPartneri", "Rabat", ftFloat, 0, fkData, "Rabat u veleprodaji", ".0000' %'", ".0000", "", 0},
        {"taPartneri", "cfPorezni_obveznik", ftString, 20, fkCalculated, "", "", "", "", 0},
        {"taPrekid", "Grupa", ftString, 20, fkData, "", "", "", "", 0},
        {"taPrekid", "Opis_prekidaca", ftString, 80, fkData, "Opis prekidača", "", "", "", 0},
        {"taTecaj", "Iznos_tecaja", ftCurrency, 0, fkData, "", ",0.0000", ",0.0000", "", 0},
        {"taDneprog", "Opis", ftFmtMemo, 200, fkData, "", "", "", "", 0},
        {"taDneprog", "cfPartner", ftString, 606, fkCalculated, "", "", "", "", 0},
        {"taSuradnici", "cfPartner", ftString, 60, fkCalculated, "Firma", "", "", "", 60},
        {"taSuradnici", "Memo", ftFmtMemo, 240, fkData, "", "", "", "", 0},
        {"taKonta", "Naziv", ftString, 100, fkData, "", "", "", "", 100},
        {"taKorisnici", "Lozinka", ftString, 64, fkData, "", "", "", "", 0},  // a digest, not the password
        {"taDneGk", "Godina", ftSmallint, 0, fkData, "", "", "", "", 4},
        {"taDneGk", "Datum", ftDate, 0, fkData, "", "", "", "00/00/0000", 0},
        {"taIrnv", "PredDat", ftDate, 0, fkData, "", "", "", "99/99/9999", 0},
        {"taRoba", "Minz", ftFloat, 0, fkData, "", "0.000;;-", "0.000", "", 0},
        {"taKalkSt", "cfNc", ftCurrency, 0, fkCalculated, "", ",0.00####", "0.00####", "", 0},
        {"taOpVrsteRada", "SatiRada", ftInteger, 0, fkData, "", "###;;-", "", "", 0},
        {"taDneblag", "Redbr", ftInteger, 0, fkData, "", "", "", "", 0},
        {"taVirmani", "Record", ftAutoInc, 0, fkData, "", "", "", "", 0},
        {"taRadnici", "Vojska", ftBoolean, 0, fkData, "", "", "", "", 0},
        {"taVri_prekidPar", "vrijednost", ftString, 30, fkData, "Opcije prekidača", "", "", "", 0},
        {"taPrekidPar", "cfVri_prekidVrijednost", ftString, 20, fkCalculated, "", "", "", "", 0},
    };
    TData d;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.tablica) + "." + s.polje);
        TField* f = d.Tablica(s.tablica)->FindField(s.polje);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DataType(), s.tip);
        // A size of 0 in the list means the size is not checked; the other properties are compared
        // even when empty or 0.
        if (s.velicina) {
            EXPECT_EQ(f->Size(), s.velicina);
        }
        EXPECT_EQ(f->FieldKind(), s.vrsta);
        EXPECT_EQ(f->DisplayLabel, s.natpis);
        EXPECT_EQ(f->DisplayFormat, s.prikaz);
        EXPECT_EQ(f->EditFormat, s.uredi);
        EXPECT_EQ(f->EditMask, s.maska);
        EXPECT_EQ(f->DisplayWidth, s.sirina);
    }
    // Named members point at the same objects.
    EXPECT_EQ(d.taKontaNaziv, d.taKonta->FindField("Naziv"));
    EXPECT_EQ(d.taPartnericfPorezni_obveznik, d.taPartneri->FindField("cfPorezni_obveznik"));
    // The undeclared key of stavgk has no field object; settings and sounds declare none.
    EXPECT_EQ(d.taStavGk->FindField("Record"), nullptr);
    EXPECT_EQ(d.taSistem->FieldCount(), 0);
    EXPECT_EQ(d.taSound->FieldCount(), 0);
}

TEST(Shema, IndexesAsListed)
{
    struct Slucaj {
        const char *tablica, *indeks, *polja;
        TIndexOptions opcije;
    };
    // ci allows equal keys and uci refuses them; both ignore letter case. An empty index name in
    // the list stands for the primary index.
    const TIndexOptions ci = ixCaseInsensitive, uci = ixUnique | ixCaseInsensitive;
    const Slucaj slucajevi[] = {
        {"sistem.DB", "grupa_skupina_naziv", "grupa;skupina;naziv", ci},
        {"vri_sif.db", "", "sifrarnik;sifra", ixPrimary},
        {"vri_sif.db", "sifrarnik_naziv", "sifrarnik;naziv", uci},
        {"partneri", "naziv", "naziv", uci},
        {"korisnici", "naziv", "naziv", ci},
        {"tecaj", "", "tecaj;valuta;datum", ixPrimary},
        {"jedinice", "naziv", "naziv", uci},
        {"stavgk", "", "record", ixPrimary},
        {"stavgk", "knjizenje_redbr", "knjizenje;redbr", ci},
        {"temkup", "dok_broj_kto_knj_rb", "dokumTem;brojTemeljnice;konto;knjizenje;redbr", ci},
        {"dneblag", "sifblag_dokument_broj", "sifblag;dokument;broj", uci},
        {"dnekup", "brojstorknj", "brojstorniranogknjizenja", ci},
        {"OpSuma", "", "razdoblje;radnik", ixPrimary},
        {"ura", "tip_datum", "tip;datum", ci},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(std::string(s.tablica) + " " + s.indeks);
        const OpisTablice* o = OpisPoTablici(s.tablica);
        ASSERT_NE(o, nullptr);
        // The definitions are built from the description alone; no table is opened in this test.
        TIndexDefs defs = DefinicijeIndeksa(*o);
        const TIndexDef* d = defs.Find(s.indeks);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Fields, s.polja);
        EXPECT_EQ(d->Options, s.opcije);
    }
    // The primary index comes first, and a table's key is its leading fields.
    for (const OpisTablice& t : TabliceModula()) {
        // A table without indexes has no first entry to look at.
        if (t.indeksi.empty()) continue;
        EXPECT_EQ(t.indeksi[0].opcije, ixPrimary) << t.tablica;
        std::vector<std::string> kljuc = SplitFieldList(t.indeksi[0].polja);
        TFieldDefs polja = DefinicijePolja(t);
        // For tecaj the key "tecaj;valuta;datum" means that its first three fields must be these,
        // in this order. SameName is used because the index lists write in lower case what the
        // fields write with a capital, as in naziv and Naziv.
        for (std::size_t i = 0; i < kljuc.size(); ++i) EXPECT_TRUE(SameName(polja[int(i)].Name, kljuc[i])) << t.tablica;
    }
}

// With predlozak set, the firm and year kinds lead to the empty template directories instead of
// those of partner 1. The system and shared kinds have no template and ignore the flag. Another
// kind gives an empty path, so callers leave out tables of kind vdNijedan beforehand.
std::string Direktorij(int vrsta, bool predlozak)
{
    const InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    switch (vrsta) {
        case vdSistem: return p.Data("sistem");
        case vdSkupne: return p.Data("skupne");
        case vdSkupnePar: return predlozak ? p.Data("praznePar") : p.Data("partner1/skupnepar");
        case vdGodina:
            return predlozak ? p.Data("prazneGod") : p.Data("partner1/godina" + std::to_string(kTestnaGodina));
    }
    return {};
}

// Expects t to be open, and leaves it on the last index it switched to. A failed ASSERT here
// returns from this helper only; the calling test goes on with its next step.
void ProvjeriOtvorenu(TTable* t, const OpisTablice& o)
{
    TFieldDefs ocekivano = DefinicijePolja(o);
    // The counts must agree before the loop, which reads both lists by the same position.
    ASSERT_EQ(t->FieldDefs().Count(), ocekivano.Count());
    for (int i = 0; i < ocekivano.Count(); ++i) {
        EXPECT_TRUE(SameName(t->FieldDefs()[i].Name, ocekivano[i].Name)) << ocekivano[i].Name;
        EXPECT_EQ(t->FieldDefs()[i].DataType, ocekivano[i].DataType) << ocekivano[i].Name;
        EXPECT_EQ(t->FieldDefs()[i].Size, ocekivano[i].Size) << ocekivano[i].Name;
    }
    TIndexDefs indeksi = DefinicijeIndeksa(o);
    ASSERT_EQ(t->IndexDefs().Count(), indeksi.Count());
    // Indexes are matched by name, so their order in the file does not matter.
    for (const TIndexDef& ix : indeksi.Items()) {
        const TIndexDef* na = t->IndexDefs().Find(ix.Name);
        ASSERT_NE(na, nullptr) << ix.Name;
        EXPECT_EQ(na->IsPrimary(), ix.IsPrimary()) << ix.Name;
        EXPECT_EQ(na->IsUnique(), ix.IsUnique()) << ix.Name;
        // Of the remaining options just the case bit is compared, so a difference in some other
        // bit does not fail the test.
        EXPECT_EQ((na->Options & ixCaseInsensitive) != 0, (ix.Options & ixCaseInsensitive) != 0) << ix.Name;
        // The lists are split so that the names can be compared one by one without regard to
        // letter case.
        std::vector<std::string> a = SplitFieldList(na->Fields), b = SplitFieldList(ix.Fields);
        ASSERT_EQ(a.size(), b.size()) << ix.Name;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameName(a[i], b[i])) << ix.Name;
    }
    // Every index can be switched to by name.
    for (const TIndexDef& ix : indeksi.Items()) EXPECT_NO_THROW(t->SetIndexName(ix.Name)) << ix.Name;
}

TEST(StabloPodataka, EveryTableOpensOnItsDirectoryWithItsFieldsAndIndexes)
{
    TData d;
    int otvoreno = 0;
    for (TTable* t : d.Tablice()) {
        const OpisTablice& o = d.Opis(t);
        // The placement smjestaj is asked here, not the tag: lock tables have the tag vdNijedan
        // but still a directory of their own, so they are opened too.
        if (o.smjestaj == vdNijedan) continue;  // set by code
        for (bool predlozak : {false, true}) {
            // Relies on the order of the kinds: system and shared come before vdSkupnePar and have
            // no template, so they are opened once.
            if (predlozak && o.smjestaj < vdSkupnePar) continue;
            SCOPED_TRACE(t->Name + (predlozak ? " (template)" : ""));
            ASSERT_NO_THROW(OtvoriTablicu(t, Direktorij(o.smjestaj, predlozak)));
            ProvjeriOtvorenu(t, o);
            if (o.izvor.empty()) {  // the lock tables: no fields, no rows
                EXPECT_EQ(t->FieldDefs().Count(), 0);
                EXPECT_TRUE(t->IsEmpty());
            }
            // The same object is opened again on the template directory, and a table cannot be
            // moved to another directory while it is open.
            t->Close();
            ++otvoreno;
        }
    }
    // Three system tables and 19 shared ones with one lock table are opened once. The 16 firm
    // tables with two locks and the 24 year tables with seven are opened twice, in the live and
    // the template directory. That makes 23 + 36 + 62 = 121.
    EXPECT_EQ(otvoreno, 3 + 19 + 1 + 2 * (16 + 2) + 2 * (24 + 7));
    // These tables belong to no TData component, so a plain TTable is named and opened for each;
    // they have indexes to compare at most, as no fields are expected.
    for (const OpisTablice& o : TabliceGlavneForme()) {
        TTable t;
        t.SetTableName(std::string(o.tablica));
        OtvoriTablicu(&t, Direktorij(vdSistem, false));
        ProvjeriOtvorenu(&t, o);
        EXPECT_EQ(t.FieldDefs().Count(), 0) << o.tablica;
    }
}

TEST(StabloPodataka, TablesOfTheSetByCodeKindAreNotInTheTree)
{
    const InstaliraniPodaci& p = InstaliraniPodaci::Dohvati();
    EXPECT_TRUE(p.Mapa().size() > 0);
    // In a fresh tree the temporary directory holds no table at all.
    std::vector<std::string> imena = Session().GetTableNames(p.Data("temp"));
    EXPECT_TRUE(imena.empty());
}

// Unique secondary indexes ignore letter case; non-unique ones allow equal keys.
TEST(StabloPodataka, UniqueIndexesRefuseEqualKeys)
{
    struct Slucaj {
        const char* tablica;
        std::vector<std::pair<const char*, Variant>> prvi, drugi;
        bool odbijeno;
    };
    // Where a number key is given, the two rows differ in it, so a refusal comes from the
    // secondary index and not from the primary one. For dneblag the index is
    // sifblag;dokument;broj: 10;1;7 twice is refused, while 10;2;7 beside 10;1;7 is accepted
    // because one part differs.
    const std::vector<Slucaj> slucajevi = {
        {"partneri", {{"Sifra", 1}, {"Naziv", "Alfa d.o.o."}}, {{"Sifra", 2}, {"Naziv", "ALFA D.O.O."}}, true},
        {"konta.db", {{"Konto", "100"}, {"Naziv", "Žiro račun"}}, {{"Konto", "101"}, {"Naziv", "žiro račun"}}, true},
        {"jedinice", {{"Sifra", 1}, {"Naziv", "Skladište"}}, {{"Sifra", 2}, {"Naziv", "SKLADIŠTE"}}, true},
        {"dneblag",
         {{"Sifblag", 10}, {"Dokument", 1}, {"Broj", 7}},
         {{"Sifblag", 10}, {"Dokument", 1}, {"Broj", 7}},
         true},
        {"dneblag",
         {{"Sifblag", 10}, {"Dokument", 1}, {"Broj", 7}},
         {{"Sifblag", 10}, {"Dokument", 2}, {"Broj", 7}},
         false},
        {"stavgk", {{"Knjizenje", 5}, {"Redbr", 1}}, {{"Knjizenje", 5}, {"Redbr", 1}}, false},
        {"korisnici", {{"Sifra", 1}, {"Naziv", "Ana"}}, {{"Sifra", 2}, {"Naziv", "ANA"}}, false},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tablica);
        ScratchDir dir;
        // A new directory and table for each case, so the row counts below start from zero.
        KreirajTablice(dir, {s.tablica});
        TTable t;
        t.SetTableName(s.tablica);
        OtvoriTablicu(&t, dir.Path());
        auto dodaj = [&](const std::vector<std::pair<const char*, Variant>>& red) {
            t.Append();
            for (const auto& [ime, v] : red) t.FieldByName(ime)->SetValue(v);
            t.Post();
        };
        dodaj(s.prvi);
        if (s.odbijeno) {
            EXPECT_THROW(dodaj(s.drugi), EKeyViolation);
            // The refused Post leaves the new row pending; it is dropped before the rows are
            // counted.
            t.Cancel();
            EXPECT_EQ(t.RecordCount(), 1);
        } else {
            EXPECT_NO_THROW(dodaj(s.drugi));
            EXPECT_EQ(t.RecordCount(), 2);
        }
    }
}

TEST(StabloPodataka, AlphaFieldsHoldTheirSize)
{
    ScratchDir dir;
    KreirajTablice(dir, {"prekid.db"});
    TData d;
    OtvoriTablicu(d.taPrekid, dir.Path());
    d.taPrekid->Append();
    d.taPrekidPrekidac->SetAsString("x");
    // 21 letters go into a field of 20: the last one, "h", is lost without an error, and the row
    // is still posted.
    d.taPrekidGrupa->SetAsString(std::string(20, 'g') + "h");
    EXPECT_NO_THROW(d.taPrekid->Post());
    EXPECT_EQ(d.taPrekidGrupa->AsString(), std::string(20, 'g'));
}

// The fields show and edit their values by the declared formats.
TEST(StabloPodataka, FieldsShowAndEditByTheirFormats)
{
    // The expected texts have a decimal comma and a point between thousands, so these settings
    // must be in force before a field is read.
    UseCroatianFormatSettings();
    ScratchDir dir;
    KreirajTablice(dir, {"dnekup", "partneri"});
    TData d;
    OtvoriTablicu(d.taDneKup, dir.Path());
    OtvoriTablicu(d.taPartneri, dir.Path());
    // Both tables stay in an appended row during the loop, because a field takes a value only
    // while its row is being edited. Cancel at the end drops the rows unposted.
    d.taDneKup->Append();
    d.taPartneri->Append();
    struct Slucaj {
        TField* polje;
        double vrijednost;
        const char *prikaz, *uredi;
    };
    // DisplayText goes by the display format and Text by the edit format: 1234.56 shows as
    // 1.234,56 but is edited as 1234,56, and the discount loses its percent sign when edited.
    const Slucaj slucajevi[] = {
        {d.taDneKupIznos, 0, "-", "0,00"},  // a zero amount shows a dash
        {d.taDneKupIznos, 1234.56, "1.234,56", "1234,56"},
        {d.taDneKupIznos, -5, "-5,00", "-5,00"},
        {d.taPartneriRabat, 12.5, "12,5000 %", "12,5000"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.polje->FieldName() + " " + std::to_string(s.vrijednost));
        s.polje->SetAsFloat(s.vrijednost);
        EXPECT_EQ(s.polje->DisplayText(), s.prikaz);
        EXPECT_EQ(s.polje->Text(), s.uredi);
    }
    d.taDneKup->Cancel();
    d.taPartneri->Cancel();
}

// Alignment and the money display come from the description onto the field objects.
TEST(Shema, AlignmentAndCurrencyAsDeclared)
{
    TData d;
    EXPECT_EQ(d.Tablica("taKalkSt")->FieldByName("PorezTarifa")->Alignment, TFieldAlignment::taLeftJustify);
    EXPECT_EQ(d.Tablica("taDneKup")->FieldByName("cfZatvoren")->Alignment, TFieldAlignment::taRightJustify);
    EXPECT_EQ(d.taDneKupIznos->Alignment, TFieldAlignment::taRightJustify);  // numbers by default
    EXPECT_EQ(d.taKontaNaziv->Alignment, TFieldAlignment::taLeftJustify);    // texts by default
    // The flag is separate from the field type: this field and cfNc are both ftCurrency, and only
    // cfNc has it set.
    EXPECT_FALSE(d.taTecajIznos_tecaja->Currency);                           // money not shown as currency
    EXPECT_TRUE(d.taKalkStcfNc->Currency);
    EXPECT_FALSE(d.taDneKupIznos->Currency);
}

TEST(Indeksi, RebuildGivesEveryListedIndexBackAndKeepsTheRows)
{
    ScratchDir dir;
    KreirajTablice(dir, {"dnekup"});
    TData d;
    OtvoriTablicu(d.taDneKup, dir.Path());
    // The values go into the first four fields by position; the rows differ in the first and the
    // fourth.
    for (int k : {1, 2}) d.taDneKup->AppendRecord({k, 51, 2024, k});
    // The table is closed before its index files are removed, and closed again before
    // KreirajIndekse rebuilds them.
    d.taDneKup->Close();
    DeleteIndexFiles(dir.Path(), "dnekup");
    d.taDneKup->Open();
    // The table still opens without its index files but knows no index, so those found after the
    // rebuild can come only from KreirajIndekse.
    EXPECT_EQ(d.taDneKup->IndexDefs().Count(), 0);
    d.taDneKup->Close();
    KreirajIndekse(d.taDneKup);
    d.taDneKup->Open();
    ProvjeriOtvorenu(d.taDneKup, *OpisPoTablici("dnekup"));
    EXPECT_EQ(d.taDneKup->RecordCount(), 2);
}

TEST(Indeksi, AUniqueIndexCannotBeBuiltOnEqualKeys)
{
    ScratchDir dir;
    KreirajTablice(dir, {"partneri"});
    // With the indexes in place the second Post would already be refused. Without them both rows
    // get in, and the equal names come to light when the index is built.
    DeleteIndexFiles(dir.Path(), "partneri");
    TData d;
    OtvoriTablicu(d.taPartneri, dir.Path());
    d.taPartneri->Append();
    d.taPartneriSifra->SetAsInteger(1);
    d.taPartneriNaziv->SetAsString("Isti");
    d.taPartneri->Post();
    d.taPartneri->Append();
    d.taPartneriSifra->SetAsInteger(2);
    d.taPartneriNaziv->SetAsString("ISTI");
    d.taPartneri->Post();
    d.taPartneri->Close();
    // "Isti" and "ISTI" are the same key for the unique index naziv, which ignores letter case.
    EXPECT_THROW(KreirajIndekse(d.taPartneri), EKeyViolation);
    TData bez;
    // A name that has no description gives no list of indexes to build, which is reported as an
    // error and not passed over.
    bez.taPartneri->SetTableName("nepoznata");
    EXPECT_THROW(KreirajIndekse(bez.taPartneri), EDatabaseError);
}

TEST(Indeksi, RebuildOrderFollowsTheIndexList)
{
    std::vector<std::string> imena;
    for (const OpisTablice* t : TabliceZaIndeksiranje(vdSkupne)) imena.push_back(std::string(t->tablica));
    // Ends the test on a wrong count, since the lines below read fixed positions.
    ASSERT_EQ(imena.size(), 19u);
    EXPECT_EQ(imena.front(), "pop_sif.db");
    EXPECT_EQ(imena[10], "zavrac");
    EXPECT_EQ(imena[11], "korisnici");
    EXPECT_EQ(imena.back(), "obrasci.db");
    // These are the counts used for the tree above, 3, 16 and 24, without the lock tables.
    EXPECT_EQ(TabliceZaIndeksiranje(vdSistem).size(), 3u);
    EXPECT_EQ(TabliceZaIndeksiranje(vdSkupnePar).size(), 16u);
    EXPECT_EQ(TabliceZaIndeksiranje(vdGodina).size(), 24u);
}

}  // namespace

}  // namespace kontaro
