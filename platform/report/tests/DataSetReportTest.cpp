// A report over a table of the database layer.

#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/report/tests/ReportTestSupport.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;

// Writes a small table to a scratch folder, reads it back through the report's data set adapter
// and checks which bands and texts reach the pages. Each test gets a fresh folder and an open
// table of three rows, wraps the table in TDataSetReportData and hands that to the report. One
// test prints from the open table, the other closes it first and expects no pages.
class DataSetReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseCroatianFormatSettings();
        TTable create;
        create.SetDatabaseName(dir.Path());
        create.SetTableName("virmani");
        create.FieldDefs().Add("Sifra", ftString, 10);
        create.FieldDefs().Add("Konto", ftString, 10);
        create.FieldDefs().Add("Iznos", ftCurrency, 0);
        create.CreateTable();
        table.SetDatabaseName(dir.Path());
        table.SetTableName("virmani");
        table.Open();
        // Raw currency counts ten-thousandths: 12345600 / 10000 = 1234.56, printed below as
        // 1.234,56.
        table.AppendRecord({Variant("V1"), Variant("1000"), Variant(Currency::FromRaw(12345600))});
        table.AppendRecord({Variant("V2"), Variant("1000"), Variant(Currency::FromRaw(0))});
        table.AppendRecord({Variant("V3"), Variant("2200"), Variant()});
    }
    ScratchDir dir;
    TTable table;
};

TEST_F(DataSetReportTest, RowsGroupsAndMasksFromATable)
{
    TDataSetReportData data(&table);
    TQuickRep rep;
    rep.DataSet = &data;
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
    AddField(detail, data, "Sifra", 0);
    // The mask's sections are positive, negative and zero, so V2's 0 prints as a dash.
    AddField(detail, data, "virmani.Iznos", 50).Mask = ",0.00;;-";
    auto& group = rep.AddGroup("Konto", 5, "'Konto ' + virmani.Konto");
    group.Add<TQRExpr>("lbKonto", 0, 0).Expression = "'Konto ' + Konto";
    ASSERT_TRUE(rep.Prepare());
    // V1 and V2 share account 1000 and so one header; V3's 2200 opens the second.
    EXPECT_EQ(Layout(*rep.QRPrinter()), "Konto Detail Detail Konto Detail");
    // A null amount prints nothing; zero prints the zero section.
    EXPECT_EQ(TextsOf(*rep.QRPrinter(), 0), "Konto 1000 V1 1.234,56 V2 - Konto 2200 V3");
}

TEST_F(DataSetReportTest, ClosedTableIsAnEmptyReport)
{
    table.Close();
    TDataSetReportData data(&table);
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(data.FieldText("Sifra"), "");
    TQuickRep rep;
    rep.DataSet = &data;
    rep.PrintIfEmpty = false;
    rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.QRPrinter()->PageCount(), 0);
}

}  // namespace
}  // namespace report
