#pragma once
// A fresh pair of data folders (lokal, global) with the program's field
// classes, the schema installed in the hook units and the two registry
// tables, as the program has them after start-up.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/Schema.h"
#include "platform/base/Errors.h"
#include "platform/base/PasswordDigest.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"

#include <memory>
#include <string>
#include <vector>

namespace brissa {

// The program's data as after start-up, for one test.
class PosData {
public:
    PosData()
    {
        OcistiListu();
        InstallPosFields();
        PostaviBaze(dir.File("lokal"), dir.File("global"));
        InstalirajShemu();
        NapraviRegistre();
    }
    ~PosData()
    {
        UkloniRegistre();
        SetFieldFactory({});
    }
    ScratchDir dir;
};

class PosTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        data = std::make_unique<PosData>();
    }
    void TearDown() override
    {
        tables.clear();
        data.reset();
        OffscreenTest::TearDown();
    }

    TMyTable& Table(const std::string& db, const std::string& name)
    {
        auto& t = tables.emplace_back(std::make_unique<TMyTable>());
        t->SetDatabaseName(db);
        t->SetTableName(name);
        t->Name = name;
        return *t;
    }
    // The registry row of a table: {Open, Changed}; {-1, false} when there is none.
    std::pair<int, bool> Row(const std::string& folder, const std::string& file)
    {
        TTable reg;
        reg.SetDatabaseName(folder);
        reg.SetTableName("OPEN");
        reg.Open();
        if (!reg.FindKey({Variant(file)})) return {-1, false};
        return {static_cast<int>(reg.FieldByName("Open")->AsInteger()), reg.FieldByName("Changed")->AsBoolean()};
    }
    static void ExpectNotice(DialogScript& script, const std::string& text)
    {
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = text}).Answer(1);
    }
    // A table of the schema made with its definition, holding rows given as field values.
    void MakeDefined(const std::string& folder, const DefinicijaTablice& def,
                     const std::vector<std::vector<Variant>>& rows = {})
    {
        TTable t;
        t.SetDatabaseName(folder);
        t.SetTableName(def.Ime.substr(0, def.Ime.find('.')));
        t.FieldDefs() = def.Polja;
        t.IndexDefs() = def.Indeksi;
        t.CreateTable();
        t.Open();
        for (const auto& r : rows) t.AppendRecord(r);
        t.Close();
    }

    std::unique_ptr<PosData> data;
    std::vector<std::unique_ptr<TMyTable>> tables;
};

// The program's forms driven by real input over fresh data folders, the
// session prepared as at start-up; a test frees its forms before TearDown.
class PosFormsTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        SetPasswordDigestRoundsForTests(1000);  // the production cost is tested in platform/base
        OcistiRegistarFormi();
        data = std::make_unique<PosData>();
        PripremiSesiju();
    }
    void TearDown() override
    {
        OcistiRegistarFormi();
        ZatvoriBaze(false);
        data.reset();
        RutinaOslobadjanja = nullptr;
        RealInputTest::TearDown();
    }
    std::unique_ptr<PosData> data;
};

}  // namespace brissa
