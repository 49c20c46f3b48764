// A detail table on its master: what moves it while an edit routine edits
// the master, a broken link, an unchanged range, the quiet range; a field
// destroyed closing its table.

#include "TableTestSupport.h"

#include "brissa/components/MyTable.h"
#include "brissa/components/TableRoutines.h"
#include "platform/db/DataSource.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Puts three master records over detail lines of two codes: three lines for code 1 and two for
// code 2. The detail counts below follow from this: 5 means no range, 3 the range of code 1 and 2
// that of code 2.
class MasterDetailTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        MakeArticles(PutanjaLokal, "GLA", 3);
        MakeLines(PutanjaLokal, "STA", {{"1", 3}, {"2", 2}});
        master.SetDatabaseName("Lokal");
        master.SetTableName("GLA.DB");
        master.Name = "Glava";
        master.FreeToModify = true;
        detail.SetDatabaseName("Lokal");
        detail.SetTableName("STA.DB");
        detail.Name = "Stavke";
        detail.FreeToModify = true;
        // With no master fields named there is no link yet; the tests that need one name them
        // before or after opening.
        detail.SetMasterSource(&source);
    }

    // Lines "Sifra A10, Stavka I, Naziv A20" keyed by Sifra;Stavka: for each
    // code, that many lines.
    static void MakeLines(const std::string& folder, const std::string& name,
                          std::vector<std::pair<std::string, int>> lines)
    {
        TTable t;
        t.SetDatabaseName(folder);
        t.SetTableName(name);
        t.FieldDefs().Add("Sifra", ftString, 10);
        t.FieldDefs().Add("Stavka", ftInteger);
        t.FieldDefs().Add("Naziv", ftString, 20);
        t.IndexDefs().Add("", "Sifra;Stavka", ixPrimary | ixUnique);
        t.CreateTable();
        t.Open();
        for (const auto& [code, count] : lines)
            for (int i = 1; i <= count; ++i)
                t.AppendRecord({Variant(code), Variant(i), Variant("Stavka " + std::to_string(i))});
        t.Close();
    }

    int Stavka() { return detail.FieldByName("Stavka")->AsInteger(); }

    TMyTableX master;
    // Built on master and declared between the tables, so it exists before detail and is destroyed
    // after it.
    TDataSource source{&master};
    TMyTableX detail;
};

TEST_F(MasterDetailTest, EditingTheMasterThroughTheRoutinesLeavesTheDetailAsItStands)
{
    master.Open();
    detail.SetMasterFields("Sifra");
    detail.Open();
    detail.MoveBy(2);
    detail.Edit();
    detail.FieldByName("Naziv")->SetAsString("Promijenjeno");
    // UrediTablicu last: it leaves the master in edit state.
    for (auto edit : {&MozeSeUredivati, &ZapisZauzet, &UrediTablicu}) {
        // ZapisZauzet answers the opposite question, so for it false is the good result.
        EXPECT_TRUE(edit == &ZapisZauzet ? !edit(&master) : edit(&master));
        EXPECT_EQ(detail.State(), dsEdit) << "the detail's change is not posted";
        EXPECT_EQ(Stavka(), 3) << "the detail stays on its line";
    }
    EXPECT_EQ(master.State(), dsEdit);
    EXPECT_FALSE(UredjivanjeTablice);
    // Outside the routines the master's change posts the detail and its
    // move carries the detail along.
    master.Cancel();
    EXPECT_EQ(detail.State(), dsBrowse);
    master.Next();
    EXPECT_EQ(detail.State(), dsBrowse);
    EXPECT_EQ(detail.FieldByName("Sifra")->AsString(), "2");
    EXPECT_EQ(Stavka(), 1);
    EXPECT_EQ(detail.RecordCount(), 2);
    // Back on code 1, the changed text is found on the last line: the detail's change was posted
    // when the master cancelled.
    master.Prior();
    detail.Last();
    EXPECT_EQ(detail.FieldByName("Naziv")->AsString(), "Promijenjeno");
}

TEST_F(MasterDetailTest, ABrokenLinkAppliesNoRangeAndIsMendedByAWholeOne)
{
    master.Open();
    struct Case {
        const char* masterFields;
        const char* why;
    } cases[] = {
        {"Nema", "the master has no such field"},
        {"Si-fra", "not a valid name"},
        {"Sifra;Naziv;Iznos", "more master fields than the detail's index has"},
    };
    // The table opens all the same and shows 5 lines, with the TagPrekinutaVeza bit set. A usable
    // field list given to the open table clears the bit and narrows it to 3.
    for (const Case& c : cases) {
        detail.SetMasterFields(c.masterFields);
        ASSERT_NO_THROW(detail.Open()) << c.why;
        EXPECT_NE(detail.Tag & TagPrekinutaVeza, 0) << c.why;
        EXPECT_EQ(detail.RecordCount(), 5) << c.why;
        EXPECT_FALSE(detail.Zadrzana) << c.why << ": no cursor kept for a broken link";
        detail.SetMasterFields("Sifra");
        EXPECT_EQ(detail.Tag & TagPrekinutaVeza, 0) << c.why;
        EXPECT_EQ(detail.RecordCount(), 3) << c.why;
        ZatvoriTablicuX(&detail);
    }
}

TEST_F(MasterDetailTest, AnUnchangedRangeLeavesTheDetailOnItsLineUnlessItIsToBeRenewed)
{
    master.Open();
    detail.SetMasterFields("Sifra");
    detail.Open();
    struct Case {
        int tag;
        bool masterMoves;
        int stavka;
        const char* what;
    } cases[] = {
        {0, false, 3, "the master's data changed, its code did not"},
        {TagObnoviRaspon, false, 1, "renewed on the cursor: set again, first line"},
        {0, true, 1, "the master moved: the new range, first line"},
    };
    for (const Case& c : cases) {
        master.First();
        detail.Last();
        detail.Tag |= c.tag;
        if (c.masterMoves) {
            master.Next();
        } else {
            // Signals changed data without moving the master, so the code that makes the range
            // stays the same.
            master.DataEvent(deDataSetChange);
        }
        EXPECT_EQ(Stavka(), c.stavka) << c.what;
        EXPECT_EQ(detail.Tag & TagObnoviRaspon, 0) << c.what << ": the renew mark is spent";
        detail.Tag &= ~c.tag;
    }
    EXPECT_EQ(detail.RecordCount(), 2);
    // Quiet: the new range without the browse-mode check, so a change in
    // hand is neither posted nor lost.
    master.First();
    detail.Edit();
    detail.FieldByName("Naziv")->SetAsString("U radu");
    // The mark covers this one move. The state stays dsEdit across it, and after Cancel the count
    // of 2 shows that the range of code 2 was applied.
    detail.Tag |= TagTihiRaspon;
    master.Next();
    detail.Tag &= ~TagTihiRaspon;
    EXPECT_EQ(detail.State(), dsEdit);
    EXPECT_EQ(detail.FieldByName("Naziv")->AsString(), "U radu");
    detail.Cancel();
    EXPECT_EQ(detail.RecordCount(), 2);
}

TEST_F(MasterDetailTest, ADestroyedFieldClosesItsTableForGood)
{
    for (bool outOfUse : {false, true}) {
        master.Open();
        if (outOfUse) {
            // In the second round the table is out of use but its cursor is still open, and
            // removing the field must close that too.
            OdloziTablicu(&master);
            ASSERT_TRUE(master.KursorOtvoren());
        }
        master.RemoveField(master.FieldByName("Naziv"));
        EXPECT_EQ(master.State(), dsInactive) << outOfUse;
        EXPECT_FALSE(master.Otvorena) << outOfUse;
        EXPECT_FALSE(master.Zadrzana) << outOfUse;
        // The table's list entry must be back at 0 as well; the Open below then finds the 3
        // records again.
        EXPECT_EQ(UlazListe(master.Slot).Otvoreno, 0) << outOfUse;
        EXPECT_EQ(master.FindField("Naziv"), nullptr) << outOfUse;
        master.Open();
        EXPECT_EQ(master.RecordCount(), 3) << outOfUse;
        ZatvoriTablicuX(&master);
    }
}

}  // namespace

}  // namespace brissa
