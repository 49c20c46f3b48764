/*
 * Creates two tables in a scratch directory and connects each to its own data source, next to a
 * form for the controls under test. SetUp leaves both tables closed, so a test chooses its rows by
 * calling OpenPartners, OpenNumberedPartners or OpenKinds, which open the table, append and go
 * back to the first record. Controls are bound to source or kindSource, and Field reads the
 * partner table's current record for comparison.
 */
#pragma once
// A form on a partner table of a scratch data directory, for the tests of
// the data-aware controls: partners with a code, a name, a kind (one
// letter), a status number, a discount and an "active" flag, plus a table
// of kinds for the lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"

struct PartnerRow {
    std::string code, name, kind;
    int status;
};

class DBFixture : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        {
            // The creating table lives in its own block, so it is gone before the member table
            // opens the same files.
            TTable make;
            make.SetDatabaseName(dir.Path());
            make.SetTableName("partneri");
            make.FieldDefs().Add("Sifra", ftString, 6);
            make.FieldDefs().Add("Naziv", ftString, 20);
            make.FieldDefs().Add("Vrsta", ftString, 1);
            make.FieldDefs().Add("Status", ftInteger);
            make.FieldDefs().Add("Aktivan", ftString, 2);
            make.FieldDefs().Add("Biljeska", ftMemo);
            make.IndexDefs().Add("", "Sifra", ixPrimary);
            make.CreateTable();
        }
        {
            TTable make;
            make.SetDatabaseName(dir.Path());
            make.SetTableName("vrste");
            make.FieldDefs().Add("Oznaka", ftString, 1);
            make.FieldDefs().Add("Opis", ftString, 20);
            make.IndexDefs().Add("", "Oznaka", ixPrimary);
            make.CreateTable();
        }
        table.SetDatabaseName(dir.Path());
        table.SetTableName("partneri");
        table.Name = "partneri";
        kinds.SetDatabaseName(dir.Path());
        kinds.SetTableName("vrste");
        source.SetDataSet(&table);
        kindSource.SetDataSet(&kinds);
    }
    void TearDown() override
    {
        // The form is hidden while the tables and sources its controls use still exist.
        form.Hide();
        OffscreenTest::TearDown();
    }

    void OpenPartners(const std::vector<PartnerRow>& rows)
    {
        // The rows give values for the first four fields; Aktivan and Biljeska are left unset.
        table.Open();
        for (const PartnerRow& r : rows)
            table.AppendRecord({Variant(r.code), Variant(r.name), Variant(r.kind), Variant(r.status)});
        table.First();
    }
    // Partners P01.. with names "Partner 1".. and statuses alternating 0 and 1.
    void OpenNumberedPartners(int count)
    {
        std::vector<PartnerRow> rows;
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            // The zero keeps the codes in number order under the primary index up to P99. For i =
            // 2 the row is P02, "Partner 2", status 0; the first row has status 1.
            rows.push_back({(i < 10 ? "P0" : "P") + n, "Partner " + n, "K", i % 2});
        }
        OpenPartners(rows);
    }
    void OpenKinds()
    {
        kinds.Open();
        kinds.AppendRecord({Variant("D"), Variant("Dobavljač")});
        kinds.AppendRecord({Variant("K"), Variant("Kupac")});
        kinds.AppendRecord({Variant("O"), Variant("Ostali")});
        kinds.AppendRecord({Variant("Z"), Variant("Zadruga")});
        kinds.First();
    }
    // Needs an open table, and the answer changes whenever the cursor moves.
    std::string Field(const char* name) const { return table.FieldByName(name)->AsString(); }

    // Members are destroyed in reverse order: the form goes first with the controls it owns, then
    // the sources, then the tables, and the directory last.
    ScratchDir dir;
    TTable table;
    TTable kinds;
    TDataSource source;
    TDataSource kindSource;
    TForm form{nullptr};
};
