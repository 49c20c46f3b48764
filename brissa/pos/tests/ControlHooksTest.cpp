// What the point-of-sale program chooses in the form layer: the grid's
// columns and delete question, focus errors, the close order, the keys.

#include "PosTestSupport.h"

#include "brissa/components/FormBase.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyDBGrid.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ProgramHooks.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

class ControlHooksTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        InstalirajPonasanjeKontrola();
        OdrzavanjeLokal(PutanjaLokal, "ART_RN.DB", 0);
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        t.AppendRecord({Variant("1"), Variant("Kruh")});
        t.AppendRecord({Variant("2"), Variant("Mlijeko")});
    }
    void TearDown() override
    {
        ProgramHooks() = TProgramHooks{};
        OcistiRegistarFormi();
        PosTest::TearDown();
    }
};

TEST_F(ControlHooksTest, TheColumnsShareTheGridsSpareWidth)
{
    TForm form(nullptr);
    auto* grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 100, 100);
    grid->Columns().Add()->SetWidth(100);
    grid->Columns().Add()->SetWidth(200);
    grid->SetBounds(0, 0, 400, 100);  // 400 - 11 - 300 - 21 - 2 = 66 to share
    EXPECT_EQ(grid->Columns()[0]->Width(), 122);
    EXPECT_EQ(grid->Columns()[1]->Width(), 244);
}

TEST_F(ControlHooksTest, CtrlDeleteAsksInCroatianAndNoKeepsTheRecord)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.Open();
    TDataSource source(&art);
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 400, 200);
    grid->SetDataSource(&source);
    form.Show();
    grid->SetFocus();
    DialogScript script;
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Želite li obrisati slog ?"}).Answer(2);
    grid->SendKey(VK_DELETE, ssCtrl, 0);
    EXPECT_EQ(art.RecordCount(), 2);
    script.Expect({.kind = "form", .name = "Pitanje", .textContains = "Želite li obrisati slog ?"}).Answer(1);
    grid->SendKey(VK_DELETE, ssCtrl, 0);
    EXPECT_EQ(art.RecordCount(), 1);
    grid->SetDataSource(nullptr);
}

TEST_F(ControlHooksTest, AFocusErrorNamesTheControl)
{
    TForm form(nullptr);
    auto* edit = MakeControl<TEdit>(&form, &form, "eCijena", 0, 0, 100, 20);
    form.Show();
    edit->SetEnabled(false);
    try {
        edit->SetFocus();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "eCijena Cannot focus a disabled or invisible window");
    }
}

TEST_F(ControlHooksTest, TheCloseActionComesBeforeOnCloseForTheProgramsForms)
{
    TForm form(nullptr);
    form.Tag = 1;
    form.Show();
    bool visibleInHandler = true;
    form.OnClose = [&](TObject*, TCloseAction& a) {
        visibleInHandler = form.Visible();
        a = caNone;  // too late to keep the form
    };
    form.Close();
    EXPECT_FALSE(visibleInHandler);
    EXPECT_FALSE(form.Visible());
    form.Tag = 0;
    form.Show();
    form.Close();  // a form outside the form base: the handler decides first
    EXPECT_TRUE(form.Visible());
}

TEST_F(ControlHooksTest, CtrlAndAltKeysAreNoDialogKeysAndArrowsReachTheProgramsButtons)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* ok = MakeControl<TButton>(&form, &form, "Ok", 10, 10, 80, 24);
    ok->Default = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    auto* edit = MakeControl<TEdit>(&form, &form, "Edit", 10, 50, 100, 20);
    WORD seen = 0;
    edit->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { seen = k; };
    auto* btn = MakeControl<TMyBitBtn>(&form, &form, "Btn", 10, 90, 80, 24);
    form.Show();
    edit->SetFocus();
    edit->SendKey(VK_RETURN, ssCtrl, U'\n');
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, VK_RETURN);
    btn->SetFocus();
    btn->SendKey(VK_UP, {}, 0);
    EXPECT_EQ(form.ActiveControl(), edit);  // the button had the arrow: the nearest control above
}

}  // namespace

namespace {

class InactiveRowsTest : public ControlHooksTest {};

TEST_F(InactiveRowsTest, RowsWhoseActiveIsNotDPaintInTheInactiveColours)
{
    TTable t;
    t.SetDatabaseName(PutanjaGlobal);
    t.SetTableName("SIFRE");
    t.FieldDefs().Add("Sifra", ftString, 5);
    t.FieldDefs().Add("Active", ftString, 1);
    t.IndexDefs().Add("", "Sifra", ixPrimary | ixUnique);
    t.CreateTable();
    t.Open();
    t.AppendRecord({Variant("A"), Variant("D")});
    t.AppendRecord({Variant("B"), Variant("N")});
    t.Close();
    TMyTable& s = Table("Global", "SIFRE.DB");
    s.Open();
    TDataSource source(&s);
    TForm form(nullptr);
    auto* grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 200, 100);
    grid->Columns().Add()->FieldName = "Sifra";
    grid->SetDataSource(&source);
    std::vector<std::pair<std::string, TColor>> seen;
    auto own = grid->OnDrawColumnCell;
    grid->OnDrawColumnCell = [&](TObject* o, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        own(o, r, c, col, st);
        seen.emplace_back(s.FieldByName("Sifra")->AsString(), grid->Canvas()->Font.Color);
    };
    s.Last();  // the inactive row is the selected one
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(200, 100, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    grid->Paint(canvas);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "A");
    EXPECT_NE(seen[0].second, clSystemColor | 19);
    EXPECT_EQ(seen[1].first, "B");
    EXPECT_EQ(seen[1].second, clSystemColor | 19);
    grid->SetDataSource(nullptr);
}

}  // namespace
