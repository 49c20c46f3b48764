#pragma once
// Scratch tables for the table-layer tests: a folder per test standing for
// the databases LOKAL and GLOBAL, the program's field classes, a clean
// open-table list, and notices answered by a script.

#include "brissa/components/DataFolders.h"
#include "brissa/components/MyTableX.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"

#include <string>

namespace brissa {

class TableTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        OcistiListu();
        InstallPosFields();
        PostaviBaze(dir.File("lokal"), dir.File("global"));
    }
    void TearDown() override
    {
        SetFieldFactory({});
        OffscreenTest::TearDown();
    }

    // Creates a table with fields "Sifra A10 (key), Naziv A20, Iznos N, Kolicina I" and rows.
    void MakeArticles(const std::string& folder, const std::string& name, int rows)
    {
        TTable t;
        t.SetDatabaseName(folder);
        t.SetTableName(name);
        t.FieldDefs().Add("Sifra", ftString, 10);
        t.FieldDefs().Add("Naziv", ftString, 20);
        t.FieldDefs().Add("Iznos", ftFloat);
        t.FieldDefs().Add("Kolicina", ftInteger);
        t.IndexDefs().Add("", "Sifra", ixPrimary | ixUnique);
        t.CreateTable();
        t.Open();
        for (int i = 1; i <= rows; ++i)
            t.AppendRecord(
                {Variant(std::to_string(i)), Variant("Artikl " + std::to_string(i)), Variant(i * 1.5), Variant(i)});
        t.Close();
    }

    static void ExpectNotice(DialogScript& script, const std::string& text)
    {
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = text}).Answer(1);
    }

    ScratchDir dir;
};

}  // namespace brissa
