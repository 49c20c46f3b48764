// The ledgers' tables as the data module describes them: fields in order with
// their types, the supplier's extra fifth field, and the index names the
// operations and reports select.
#include "kontaro/data/Shema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kontaro {

namespace {

// Gives "name:type number" for the stored fields in their order, leaving out those for which
// Pohranjeno() is false. An unknown table gives an empty list, so the comparison fails instead of
// reading through null.
std::vector<std::string> Pohranjena(const char* tablica)
{
    const OpisTablice* t = OpisPoTablici(tablica);
    std::vector<std::string> polja;
    if (!t) return polja;
    for (const OpisPolja& p : t->polja)
        if (p.Pohranjeno()) polja.push_back(std::string(p.ime) + ":" + std::to_string(int(p.tip)));
    return polja;
}

// Gives "name=fields" for each index in order. An index without a name starts with the equals
// sign, as in "=knjizenje". The table must be one the data module describes, as the pointer is
// used at once.
std::vector<std::string> Indeksi(const char* tablica)
{
    std::vector<std::string> imena;
    for (const OpisIndeksa& i : OpisPoTablici(tablica)->indeksi)
        imena.push_back(std::string(i.ime) + "=" + std::string(i.polja));
    return imena;
}

// Builds an expected entry in the very form Pohranjena gives, so the two must change together. A
// failed comparison shows the type as its number in TFieldType.
std::string P(const char* ime, TFieldType tip)
{
    return std::string(ime) + ":" + std::to_string(int(tip));
}

// The supplier's expected list is derived from the customers' one, so a common field is written
// down once and a difference between the two tables has to be stated here.
TEST(ShemaSaldakonti, DocumentTablesHoldTheFieldsInOrderAndTheSupplierNumberFifth)
{
    const std::vector<std::string> kupci = {P("Knjizenje", ftInteger),
                                            P("Dokument", ftSmallint),
                                            P("Godina", ftSmallint),
                                            P("Broj", ftInteger),
                                            P("Datum", ftDate),
                                            P("Partner", ftInteger),
                                            P("OpisKnj", ftString),
                                            P("Iznos", ftFloat),
                                            P("DatumDosp", ftDate),
                                            P("Zatvaranje", ftString),
                                            P("RasknjizenRacun", ftSmallint),
                                            P("GodinaRacuna", ftSmallint),
                                            P("BrojRacuna", ftInteger),
                                            P("NacinPlacanja", ftSmallint),
                                            P("BrojIzvoda", ftInteger),
                                            P("BrojStorniranogKnjizenja", ftInteger),
                                            P("DokumTem", ftSmallint),
                                            P("BrojTemeljnice", ftSmallint),
                                            P("Porez", ftFloat),
                                            P("Tip_ira", ftInteger),
                                            P("Tip_ira_unos", ftInteger)};
    EXPECT_EQ(Pohranjena("dnekup"), kupci);
    std::vector<std::string> dobavljaci = kupci;
    // Position 4 is right after Knjizenje, Dokument, Godina and Broj, which makes the new field
    // the fifth and moves Datum to sixth.
    dobavljaci.insert(dobavljaci.begin() + 4, P("BrojOdDob", ftString));
    // The insertion makes 22 fields out of 21, so the last two, at 20 and 21, are still the VAT
    // type fields; they change name but keep their type. Counting from the end keeps this
    // independent of the insertion above.
    dobavljaci[dobavljaci.size() - 2] = P("Tip_ura", ftInteger);
    dobavljaci.back() = P("Tip_ura_unos", ftInteger);
    EXPECT_EQ(Pohranjena("dnedob"), dobavljaci);
    // The compared entries hold name and type but no width, so the widths of the text fields are
    // checked apart. A field missing here would pass unnoticed in this loop; the list comparisons
    // above catch that.
    for (const char* t : {"dnekup", "dnedob"})
        for (const OpisPolja& p : OpisPoTablici(t)->polja) {
            if (p.ime == "OpisKnj") {
                EXPECT_EQ(p.velicina, 80);
            }
            if (p.ime == "Zatvaranje") {
                EXPECT_EQ(p.velicina, 30);
            }
            // Met in the supplier table alone, as the customers' list above has no such field.
            if (p.ime == "BrojOdDob") {
                EXPECT_EQ(p.velicina, 15);
            }
        }
}

// One expected list is held against both sides, so a field added, moved or retyped in one ledger
// alone fails here. Code that takes its table name from StranaSaldakonti relies on the two being
// alike.
TEST(ShemaSaldakonti, LineAndMatchingTablesAreTwins)
{
    const std::vector<std::string> stavke = {P("Record", ftAutoInc),
                                             P("DokumTem", ftSmallint),
                                             P("BrojTemeljnice", ftSmallint),
                                             P("Knjizenje", ftInteger),
                                             P("Redbr", ftSmallint),
                                             P("Konto", ftString),
                                             P("Duguje", ftFloat),
                                             P("Potrazuje", ftFloat),
                                             P("Jedinica", ftInteger)};
    EXPECT_EQ(Pohranjena("temkup"), stavke);
    EXPECT_EQ(Pohranjena("temdob"), stavke);
    // A matching names both its ends twice: by posting number, and by document, year and number.
    // Both forms have an index of their own in the next test.
    const std::vector<std::string> zatvaranja = {P("Record", ftAutoInc),
                                                 P("KnjizenjePl", ftInteger),
                                                 P("DokumentPl", ftSmallint),
                                                 P("GodinaPl", ftSmallint),
                                                 P("BrojPl", ftInteger),
                                                 P("KnjizenjeRn", ftInteger),
                                                 P("DokumentRn", ftSmallint),
                                                 P("GodinaRn", ftSmallint),
                                                 P("BrojRn", ftInteger),
                                                 P("Iznos", ftFloat)};
    EXPECT_EQ(Pohranjena("zatkup"), zatvaranja);
    EXPECT_EQ(Pohranjena("zatdob"), zatvaranja);
}

// Names, field lists and their order are compared as exact text, letter case included. Renaming an
// index here means renaming it wherever SetIndexName selects it.
TEST(ShemaSaldakonti, IndexesCarryTheNamesTheOperationsSelect)
{
    // The unnamed first index is the one SetIndexName("") returns to. The storno tests select
    // "brojstorknj" to find a storno by the posting it cancels.
    const std::vector<std::string> dokumenti = {"=knjizenje",
                                                "datum=datum",
                                                "dokument_godina_broj=dokument;godina;broj",
                                                "dokument_datum_g_b=dokument;datum;godina;broj",
                                                "brojstorknj=brojstorniranogknjizenja",
                                                "partner_knjizenje=partner;knjizenje",
                                                "partner_datum=partner;datum",
                                                "dokument_godinarn_brojrn=dokument;godinaracuna;brojracuna",
                                                "par_dokument_godina_broj=partner;dokument;godina;broj",
                                                "brojTemeljnice=brojtemeljnice"};
    EXPECT_EQ(Indeksi("dnekup"), dokumenti);
    EXPECT_EQ(Indeksi("dnedob"), dokumenti);
    // With "knjizenje_redbr" a range on the posting alone gives a document's lines in number
    // order, which the storno tests use to read back the negated lines.
    const std::vector<std::string> stavke = {"=record",
                                             "knjizenje_redbr=knjizenje;redbr",
                                             "dokumTem_brojT_knj_rb=dokumTem;brojTemeljnice;knjizenje;redbr",
                                             "dokumTem_knj_rb=dokumTem;knjizenje;redbr",
                                             "dokumTem_brojT_konto_oj=dokumTem;brojTemeljnice;konto;jedinica",
                                             "dok_broj_kto_knj_rb=dokumTem;brojTemeljnice;konto;knjizenje;redbr",
                                             "kto_knj=konto;knjizenje"};
    EXPECT_EQ(Indeksi("temkup"), stavke);
    EXPECT_EQ(Indeksi("temdob"), stavke);
    // Matchings can be reached from either end: the invoice's or the payment's, by posting or by
    // document, year and number.
    const std::vector<std::string> zatvaranja = {"=record",
                                                 "rndok_god_broj=dokumentrn;godinarn;brojrn",
                                                 "pldok_god_broj=dokumentpl;godinapl;brojpl",
                                                 "knjizenjeRn=knjizenjern",
                                                 "knjizenjePl=knjizenjepl"};
    EXPECT_EQ(Indeksi("zatkup"), zatvaranja);
    EXPECT_EQ(Indeksi("zatdob"), zatvaranja);
    // The options are compared whole, so an added flag such as ixUnique fails too. Uniqueness
    // would not fit these keys: one partner has many documents and one posting many lines. The
    // unnamed index is passed over, as the rule is about the named ones.
    for (const char* t : {"dnekup", "temkup", "zatkup"})
        for (const OpisIndeksa& i : OpisPoTablici(t)->indeksi)
            if (!i.ime.empty()) {
                EXPECT_EQ(i.opcije, ixCaseInsensitive) << t << " " << i.ime << ": case-insensitive, not unique";
            }
}

}  // namespace

}  // namespace kontaro
