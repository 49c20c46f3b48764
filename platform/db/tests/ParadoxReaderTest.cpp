// Paradox files written by an independent writer (pxlib) and read by our reader.
#include "DbTestUtil.h"

#include "platform/base/CodePage.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ParadoxReader.h"
#include "platform/db/TableUpkeep.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstring>

namespace {

// One input row for the helper program. The table it writes has a sixth column, Kolicina, that no
// row here supplies, so its value comes from the helper.
struct ArticleRow {
    const char* sifra;
    const char* naziv;  // UTF-8; written in code page 1250
    int code;
    double cijena;  // 0: blank
    // When false, the year goes out as 0, whatever the year field holds; row A2 is written as
    // "0-0-0" and its Datum is expected to read as null.
    bool hasDate;
    int year, month, day;
};

// Writes a DUDE_ART-like table with the pxlib helper program.
void WriteArticles(const ScratchDir& dir, const std::string& file, const std::vector<ArticleRow>& rows)
{
    // Tab and newline separate the fields and rows and nothing is escaped, so no text may contain
    // either. std::to_string writes six decimals: 12.5 becomes "12.500000".
    std::string tsv;
    for (const ArticleRow& r : rows)
        tsv += ToCodePage(r.sifra, CodePage::Cp1250) + "\t" + ToCodePage(r.naziv, CodePage::Cp1250) + "\t" +
               std::to_string(r.code) + "\t" + std::to_string(r.cijena) + "\t" +
               std::to_string(r.hasDate ? r.year : 0) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) +
               "\n";
    dir.Write("rows.tsv", tsv);
    // The single quotes carry spaces in a path through the shell; the path itself must hold no
    // single quote. A failed ASSERT here, reached from SetUp, keeps gtest from running the test
    // body.
    std::string cmd = std::string(DB_PX_WRITER) + " '" + dir.File(file) + "' '" + dir.File("rows.tsv") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

class ParadoxReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows cover a leap day, blanks, a negative price and 30 December 1899, the day that
        // counts as date 0, besides Croatian letters in both cases.
        WriteArticles(dir,
                      "DUDE_ART.DB",
                      {{"A1", "Čokolada žuta", 7, 12.5, true, 2024, 2, 29},
                       {"A2", "šećer", 3, 0, false, 0, 0, 0},
                       {"A3", "Đumbir ćevap", 5, -1.75, true, 1899, 12, 30}});
    }
    ScratchDir dir;
};

TEST_F(ParadoxReader, ReadsFieldsTypesAndCroatianText)
{
    TTable t;
    t.SetDatabaseName(dir.Path());
    // The file on disk is DUDE_ART.DB, so the lower-case name also checks that letter case does
    // not matter.
    t.SetTableName("dude_art.db");
    t.TableType = ttParadox;
    t.Open();
    ASSERT_EQ(t.FieldCount(), 6);
    EXPECT_EQ(t.Fields(0)->DataType(), ftString);
    EXPECT_EQ(t.Fields(0)->Size(), 40);
    EXPECT_EQ(t.Fields(2)->DataType(), ftInteger);
    EXPECT_EQ(t.Fields(3)->DataType(), ftFloat);
    EXPECT_EQ(t.Fields(4)->DataType(), ftDate);
    EXPECT_EQ(t.Fields(5)->DataType(), ftSmallint);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(Column(t, "Naziv"), (std::vector<std::string>{"Čokolada žuta", "šećer", "Đumbir ćevap"}));
    t.First();
    EXPECT_EQ(t.FieldByName("Code")->AsInteger(), 7);
    EXPECT_EQ(t.FieldByName("Cijena1")->AsFloat(), 12.5);
    EXPECT_EQ(t.FieldByName("Datum")->AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(t.FieldByName("Kolicina")->AsInteger(), -7);
    t.Next();
    EXPECT_TRUE(t.FieldByName("Cijena1")->IsNull());
    EXPECT_TRUE(t.FieldByName("Datum")->IsNull());
    t.Next();
    EXPECT_EQ(t.FieldByName("Cijena1")->AsFloat(), -1.75);
    EXPECT_EQ(t.FieldByName("Datum")->AsDateTime(), 0);
}

TEST_F(ParadoxReader, IsReadOnlyButSearchable)
{
    TTable t;
    t.SetDatabaseName(dir.Path());
    t.SetTableName("DUDE_ART");
    t.Open();  // no such table in the store: the file is read
    EXPECT_THROW(t.Edit(), EDatabaseError);
    EXPECT_THROW(t.Append(), EDatabaseError);
    // The stored text is "šećer", so the search has to fold Š and Ć as well as the plain letters.
    EXPECT_TRUE(t.Locate("Naziv", Variant("ŠEĆER"), loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("Sifra")->AsString(), "A2");
    // The comma lists alternatives: A3 has code 5 and A1 code 7, which leaves two of the three
    // rows.
    t.SetFilter("Code = 5, 7");
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(ParadoxReader, ImportsIntoTheStore)
{
    EXPECT_EQ(ImportParadoxTable(dir.Path(), "DUDE_ART.DB", dir.Path(), "ART2"), 3);
    TTable t;
    OpenTable(t, dir.Path(), "ART2");
    t.Last();
    EXPECT_EQ(t.FieldByName("Naziv")->AsString(), "Đumbir ćevap");
    // Edit throws on the table read from the file, but must succeed on the imported one.
    t.Edit();
    t.FieldByName("Code")->SetAsInteger(9);
    t.Post();
}

TEST_F(ParadoxReader, MalformedFilesRaiseAnErrorNeverCrash)
{
    std::string good = dir.Read("DUDE_ART.DB");
    // An empty file, two cut off early, and a whole one whose byte 0x21 is overwritten below.
    std::vector<std::string> bad = {"", good.substr(0, 50), good.substr(0, 0x100), good};
    bad[3][0x21] = static_cast<char>(200);  // field count beyond the header
    // Cuts at 2048, 2816, 3584 and so on, always short of the full length; a file of 2048 bytes or
    // fewer adds none.
    for (std::size_t cut = 0x800; cut < good.size(); cut += 0x300) bad.push_back(good.substr(0, cut));
    for (const std::string& b : bad) {
        // A parse that succeeds passes too. What fails the test is another exception type or an
        // error code other than Corrupt.
        try {
            auto table = ParseParadoxTable(b, "X");
            (void)table;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), DbErrorCode::Corrupt);
        }
    }
}

}  // namespace
