// Record copies of multi-row controls: a copy shown through the data set's
// fields without moving the cursor, sending events or touching an edit.
#include "DbTestUtil.h"

#include "platform/db/DataSource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Counts what a control would hear.
struct CountingLink : TDataLink {
    int heard = 0;
    void DataSetChanged() override { ++heard; }
    void DataSetScrolled(int) override { ++heard; }
    void RecordChanged(TField*) override { ++heard; }
    void EditingChanged() override { ++heard; }
};

class RecordCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTable(dir.Path(),
                  "art",
                  {{"Sifra", ftInteger, 0}, {"Naziv", ftString, 30}, {"Cijena", ftFloat, 0}},
                  {{"", "Sifra", ixPrimary}});
        TTable t;
        OpenTable(t, dir.Path(), "art");
        t.AppendRecord({1, "Kruh", 2.5});
        t.AppendRecord({2, "Mlijeko", 1.25});
        t.AppendRecord({3, "Sir", 8.0});
        naziv = table.AddField<TStringField>("Naziv", 30);
        table.AddField<TIntegerField>("Sifra");
        table.AddField<TFloatField>("Cijena");
        dvostruko = table.AddCalcField<TFloatField>("Dvostruko");
        table.OnCalcFields = [](TDataSet& ds) {
            ds.FieldByName("Dvostruko")->SetValue(ds.FieldByName("Cijena")->AsFloat() * 2);
        };
        table.AfterScroll = [this](TDataSet&) { ++scrolls; };
        OpenTable(table, dir.Path(), "art");
        link.SetDataSource(&source);
    }

    // Copies of every record, the cursor left on the first.
    std::vector<TRecordCopy> CopyAll()
    {
        std::vector<TRecordCopy> copies;
        for (table.First(); !table.Eof(); table.Next()) copies.push_back(table.CopyRecord());
        table.First();
        return copies;
    }

    ScratchDir dir;
    TTable table;
    TDataSource source{&table};
    CountingLink link;
    TField* naziv = nullptr;
    TField* dvostruko = nullptr;
    int scrolls = 0;
};

TEST_F(RecordCopies, ShownCopyIsReadWithoutMovingOrEvents)
{
    const std::vector<TRecordCopy> copies = CopyAll();
    ASSERT_EQ(copies.size(), 3u);
    const std::shared_ptr<TBookmarkData> first = CurrentBookmark(table);
    EXPECT_TRUE(copies[0].Is(first.get()));
    EXPECT_FALSE(copies[2].Is(first.get()));
    scrolls = link.heard = 0;
    {
        const TShownRecordCopy shown = table.ShowRecordCopy(copies[2]);
        EXPECT_EQ(naziv->AsString(), "Sir");
        EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 16.0);
        EXPECT_TRUE(copies[0].Is(CurrentBookmark(table).get())) << "the cursor moved";
    }
    EXPECT_TRUE(copies[0].Is(CurrentBookmark(table).get()));
    EXPECT_EQ(naziv->AsString(), "Kruh");
    EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 5.0);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(link.heard, 0);
}

// A grid draws the other rows while the current one is being edited: the
// edit stays as typed and is what gets posted.
TEST_F(RecordCopies, ShownCopyLeavesTheEditAlone)
{
    const std::vector<TRecordCopy> copies = CopyAll();
    table.Edit();
    naziv->SetAsString("Kruh bijeli");
    table.FieldByName("Cijena")->SetAsFloat(3.0);
    {
        const TShownRecordCopy shown = table.ShowRecordCopy(copies[1]);
        EXPECT_EQ(naziv->AsString(), "Mlijeko");
        EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 2.5);
    }
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_TRUE(table.Modified());
    EXPECT_EQ(naziv->AsString(), "Kruh bijeli");
    table.Post();
    EXPECT_EQ(Column(table, "Naziv"), (std::vector<std::string>{"Kruh bijeli", "Mlijeko", "Sir"}));
    table.First();
    EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 6.0);
}

// Guards nest and restore in reverse order; a moved guard restores once.
TEST_F(RecordCopies, GuardsNestAndMove)
{
    const std::vector<TRecordCopy> copies = CopyAll();
    {
        std::optional<TShownRecordCopy> outer;
        outer.emplace(table.ShowRecordCopy(copies[1]));
        {
            TShownRecordCopy inner = table.ShowRecordCopy(copies[2]);
            TShownRecordCopy moved = std::move(inner);
            EXPECT_EQ(naziv->AsString(), "Sir");
        }
        EXPECT_EQ(naziv->AsString(), "Mlijeko");
    }
    EXPECT_EQ(naziv->AsString(), "Kruh");
}

// A copy kept from before (a new record's empty row, a copy without the
// calculated values) reads null where it holds nothing.
TEST_F(RecordCopies, ShortCopyReadsNull)
{
    TRecordCopy partial = table.CopyRecord();
    partial.calc.clear();
    const TRecordCopy empty;
    {
        const TShownRecordCopy shown = table.ShowRecordCopy(partial);
        EXPECT_EQ(naziv->AsString(), "Kruh");
        EXPECT_TRUE(dvostruko->IsNull());
    }
    {
        const TShownRecordCopy shown = table.ShowRecordCopy(empty);
        EXPECT_TRUE(naziv->IsNull());
        EXPECT_TRUE(dvostruko->IsNull());
    }
    EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 5.0);
}

// While a copy is shown, recalculating the current record (a refresh from a
// drawing handler) works on the current record and keeps the copy shown.
TEST_F(RecordCopies, RecalculationDuringShowKeepsBothApart)
{
    const std::vector<TRecordCopy> copies = CopyAll();
    {
        const TShownRecordCopy shown = table.ShowRecordCopy(copies[2]);
        table.Refresh();
        EXPECT_EQ(naziv->AsString(), "Sir");
        EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 16.0);
    }
    EXPECT_EQ(naziv->AsString(), "Kruh");
    EXPECT_DOUBLE_EQ(dvostruko->AsFloat(), 5.0);
}

TEST_F(RecordCopies, EmptyOrClosedDataSetGivesAnEmptyCopy)
{
    table.Close();
    const TRecordCopy closed = table.CopyRecord();
    EXPECT_TRUE(closed.data.empty());
    EXPECT_FALSE(closed.bookmark);
    table.Open();
    table.SetFilter("Sifra = 99");
    table.SetFiltered(true);
    ASSERT_TRUE(table.IsEmpty());
    const TRecordCopy none = table.CopyRecord();
    EXPECT_TRUE(none.data.empty());
    EXPECT_FALSE(none.bookmark);
    EXPECT_FALSE(none.Is(nullptr));
}

}  // namespace
