// What the point-of-sale program chooses in the form layer: the grid's
// columns and delete question, focus errors, the close order, the keys.

#include "PosTestSupport.h"

#include "brissa/components/FormBase.h"
#include "brissa/components/ControlHooks.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyDBGrid.h"
#include "brissa/pos/TableDefinitions.h"
#include "brissa/components/DatabaseCheck.h"
#include "platform/db/DbErrors.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBLookup.h"
#include "platform/vcl/ProgramHooks.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Checks the behaviour the program plugs into the general form layer, by building small forms in
// code, sending them keys or data changes and looking at the result. SetUp installs the hooks and
// makes an article table with two rows, which many of the tests show in grids and lookups. The
// hooks and the form registry are shared by the whole process, so TearDown empties both before the
// base fixture finishes. DataControlsTest adds a table with a logical and a one-letter field, and
// InactiveRowsTest uses the same set-up for painting. In several tests the form's Tag decides
// whether the program's rules apply: 1 for its own forms, 0 for others.
class ControlHooksTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        InstalirajPonasanjeKontrola();
        // The table has to exist before it can be opened below, and this call sees to that for
        // ART_RN alone.
        OdrzavanjeLokal(PutanjaLokal, "ART_RN.DB", 0);
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        // The values fill the first fields in order, Sifra and Naziv; the remaining fields stay
        // null.
        t.AppendRecord({Variant("1"), Variant("Kruh")});
        t.AppendRecord({Variant("2"), Variant("Mlijeko")});
    }
    void TearDown() override
    {
        // Assigning a fresh TProgramHooks takes out everything SetUp installed, so tests of other
        // fixtures in the same run get the plain behaviour.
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
    // The change of size sets off the sharing, so the columns must have their widths by now. Each
    // gets a part in proportion to its width: 66 x 100 / 300 = 22 and 66 x 200 / 300 = 44.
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
    // Answer 2 is No and keeps both rows; answer 1 further down is Yes and deletes one.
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
        // Reached when SetFocus raises nothing, which would otherwise let the test pass without
        // checking the message.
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
    // Starts as true, so the check below also fails if the handler is not called at all.
    bool visibleInHandler = true;
    form.OnClose = [&](TObject*, TCloseAction& a) {
        visibleInHandler = form.Visible();
        a = caNone;  // too late to keep the form
    };
    form.Close();
    EXPECT_FALSE(visibleInHandler);
    EXPECT_FALSE(form.Visible());
    // The same handler with the same caNone now keeps the form open, because with Tag 0 its answer
    // is taken before the form is hidden.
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
    // Ok is the default button and would be clicked by a plain Return. With Ctrl held the key must
    // go to the edit instead, where OnKeyDown records it.
    edit->SendKey(VK_RETURN, ssCtrl, U'\n');
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, VK_RETURN);
    btn->SetFocus();
    btn->SendKey(VK_UP, {}, 0);
    // Both the edit at 50 and Ok at 10 lie above the button at 90; the edit is the nearer one.
    EXPECT_EQ(form.ActiveControl(), edit);  // the button had the arrow: the nearest control above
}

TEST_F(ControlHooksTest, TheFlashDrawsAFrameACrossAndACircleInTheTwoColours)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(120, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 120, 24};
    // A bitmap made without bits has undefined contents, so the background is painted first; the
    // last white pixel check depends on it.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    NacrtajBljesak(dc, 120, 24, yellow, red);  // r = 8: the circle from (52, 4) to (68, 20)
    EXPECT_EQ(GetPixel(dc, 1, 5), yellow);     // frame
    EXPECT_EQ(GetPixel(dc, 20, 12), yellow);   // the line across
    EXPECT_EQ(GetPixel(dc, 60, 2), yellow);    // the line down
    // The centre is (60, 12), and this point is 4 away from it both ways, about 5.7, which is less
    // than the radius of 8. The point (60, 2) lies above the circle's top edge at 4 and so shows
    // the line.
    EXPECT_EQ(GetPixel(dc, 56, 8), red);       // inside the circle
    EXPECT_EQ(GetPixel(dc, 20, 5), white);
    // Drawing again with the colours swapped shows that frame and circle follow the arguments and
    // not fixed colours.
    NacrtajBljesak(dc, 120, 24, red, yellow);
    EXPECT_EQ(GetPixel(dc, 1, 5), red);
    EXPECT_EQ(GetPixel(dc, 56, 8), yellow);
    // GDI does not delete a bitmap that is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(ControlHooksTest, FontsScaleByTheProgramsRule)
{
    // The size is multiplied by m / d and cut to a whole number: 11 x 120 / 96 = 13.75 gives 13,
    // and 12 x 96 / 120 = 9.6 gives 9. MS Sans Serif 9 comes to 11.25 and yet gives 10. The face
    // can change with the size, as the rows with a different newName show.
    struct Case {
        const char* name;
        int size, m, d;
        const char* newName;
        int newSize;
    } cases[] = {
        {"MS Sans Serif", 8, 120, 96, "MS Sans Serif", 10},
        {"MS Sans Serif", 9, 120, 96, "MS Sans Serif", 10},
        {"MS Sans Serif", 11, 120, 96, "Arial CE", 13},
        {"MS Sans Serif", 12, 96, 120, "Arial CE", 9},
        {"Arial", 8, 96, 120, "Small fonts", 6},
        {"Arial", 11, 120, 96, "Arial", 13},
    };
    for (const Case& c : cases) {
        TFont font;
        font.Name = c.name;
        font.Size = c.size;
        SkalirajFont(font, c.m, c.d);
        EXPECT_EQ(font.Name, c.newName) << c.name << " " << c.size;
        EXPECT_EQ(font.Size, c.newSize) << c.name << " " << c.size;
    }
    TForm form(nullptr);
    form.SetBounds(10, 20, 401, 300);
    auto* edit = MakeControl<TEdit>(&form, &form, "eNaziv", 10, 10, 101, 21);
    form.ScaleBy(120, 96);
    // Scaling changes the size of the form and leaves its place on the screen alone.
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Width(), 501);  // 401 x 1.25 = 501.25
    EXPECT_EQ(form.Height(), 375);
    EXPECT_EQ(form.Font().Size, 10);
    EXPECT_EQ(edit->Width(), 126);  // 126.25
    EXPECT_EQ(edit->Height(), 26);  // 26.25
    EXPECT_EQ(edit->Font().Name, "MS Sans Serif");
}

TEST_F(ControlHooksTest, AHiddenProgramFormGivesUpItsWindowsAndKeepsItsTexts)
{
    TForm form(nullptr);
    form.Tag = 1;
    auto* panel = MakeControl<TPanel>(&form, &form, "Panel", 0, 0, 200, 100);
    auto* edit = MakeControl<TEdit>(&form, panel, "eNaziv", 10, 10, 100, 20);
    form.Show();
    // The handles are noted while the windows exist, because asking a control for its Handle later
    // can create a new window.
    HWND oldForm = form.Handle(), oldEdit = edit->Handle();
    edit->SetText("Čokolada");
    form.Hide();
    EXPECT_FALSE(IsWindow(oldForm));
    EXPECT_FALSE(IsWindow(oldEdit));
    // HandleAllocated asks without creating a window, unlike Handle.
    EXPECT_FALSE(edit->HandleAllocated());
    form.Show();
    EXPECT_TRUE(IsWindow(edit->Handle()));
    // The edit has a new window now, so the text must have been kept outside the old one. The edit
    // sits in a panel, which shows that nested controls are covered too.
    EXPECT_EQ(edit->Text(), "Čokolada");
    TForm other(nullptr);  // Tag 0: a form outside the form base keeps its windows
    other.Show();
    HWND kept = other.Handle();
    other.Hide();
    EXPECT_TRUE(IsWindow(kept));
}

TEST_F(ControlHooksTest, SettingTheEmptyTextAgainNotifiesOnlyTheNameAndCodeEdits)
{
    TForm form(nullptr);
    auto* edit = MakeControl<TEdit>(&form, &form, "eSifra", 0, 0, 100, 20);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText("");
    EXPECT_EQ(changes, 0);
    // Tag 55 marks an edit that wants OnChange even when the empty text is set over an empty text.
    edit->Tag = 55;
    edit->SetText("");
    EXPECT_EQ(changes, 1);
    edit->SetText("12");
    edit->SetText("12");
    // One call came from the repeated empty text and one from the first "12". The second "12"
    // changes nothing and stays silent, Tag 55 or not.
    EXPECT_EQ(changes, 2);
}

// A table of check-box fields: a logical one and a one-letter mark.
class DataControlsTest : public ControlHooksTest {
protected:
    void SetUp() override
    {
        ControlHooksTest::SetUp();
        MakeDefined(PutanjaGlobal, Definicija("OZNAKE.DB", "Sifra A5, Aktivan L, Oznaka A1", "Sifra"));
        // The table is reached by its alias here, while MakeDefined above created it by path in
        // the same global folder.
        table.SetDatabaseName("Global");
        table.SetTableName("OZNAKE.DB");
        table.FreeToModify = table.FreeToInsert = true;
        source.SetDataSet(&table);
        form.SetBounds(0, 0, 300, 200);
    }
    void TearDown() override
    {
        // The fixture's members live on until after TearDown, so the source lets go of the table
        // before the base fixture cleans up.
        source.SetDataSet(nullptr);
        ControlHooksTest::TearDown();
    }
    // Members are destroyed in reverse order: the form with its controls goes first, then the
    // source they read from, then the table.
    TMyTable table;
    TDataSource source;
    TForm form{nullptr};
};

TEST_F(DataControlsTest, ACheckBoxIsGreyOnlyWithoutAFieldOrRecords)
{
    auto* box = MakeControl<TDBCheckBox>(&form, &form, "cbOznaka", 0, 0, 100, 20);
    box->SetValueChecked("D");
    box->SetValueUnchecked("N");
    box->SetDataSource(&source);
    box->SetDataField("Oznaka");
    EXPECT_EQ(box->State(), cbGrayed);  // closed: no field
    table.Open();
    EXPECT_EQ(box->State(), cbGrayed);  // no records
    // With a record present the box has just two states. For Oznaka, "D" checks it, while null,
    // "N" and a foreign "X" all leave it unchecked. For the logical field the value itself
    // decides, whatever the texts set for checked and unchecked.
    struct Case {
        Variant aktivan, oznaka;
        const char* field;
        TCheckBoxState state;
    } cases[] = {
        {Variant(), Variant(), "Oznaka", cbUnchecked},  // null
        {Variant(), Variant("D"), "Oznaka", cbChecked},
        {Variant(), Variant("N"), "Oznaka", cbUnchecked},
        {Variant(), Variant("X"), "Oznaka", cbUnchecked},  // neither value
        {Variant(true), Variant(), "Aktivan", cbChecked},
        {Variant(false), Variant(), "Aktivan", cbUnchecked},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The appended record becomes the current one, so the box shows the case just added. The
        // counter gives each record its own key.
        table.AppendRecord({Variant(std::to_string(++n)), c.aktivan, c.oznaka});
        box->SetDataField(c.field);
        EXPECT_EQ(box->State(), c.state) << n;
    }
}

TEST_F(DataControlsTest, DataControlsTakeNoKeysWhileTheirTableIsOutOfUse)
{
    DialogScript script;
    table.Open();
    table.AppendRecord({Variant("1"), Variant(false), Variant("N")});
    auto* edit = MakeControl<TDBEdit>(&form, &form, "eOznaka", 0, 0, 100, 20);
    edit->MaxLength = 3;
    edit->SetDataSource(&source);
    edit->SetDataField("Sifra");
    EXPECT_EQ(edit->MaxLength, 3);  // kept as the form sets it, not the field's 5
    auto* box = MakeControl<TDBCheckBox>(&form, &form, "cbAktivan", 0, 30, 100, 20);
    box->SetDataSource(&source);
    box->SetDataField("Aktivan");
    int handled = 0, previewed = 0;
    edit->OnKeyPress = [&](TObject*, TChar&) { ++handled; };
    form.KeyPreview = true;
    form.OnKeyPress = [&](TObject*, TChar&) { ++previewed; };
    form.Show();
    // With this set, Close leaves the cursor open and merely takes the table out of use; that is
    // the state in which the controls must refuse keys.
    table.OstaviOtvorenu = true;
    box->SetFocus();
    table.Close();  // out of use: the cursor stays, Active() is false
    ASSERT_TRUE(table.KursorOtvoren());
    box->SendKey(VK_SPACE, {}, U' ');
    // The field can still be read through the open cursor, and the space did not turn false into
    // true.
    EXPECT_FALSE(table.FieldByName("Aktivan")->AsBoolean());
    table.Open();  // back in use
    edit->SetFocus();
    table.Close();
    edit->SendKey('7', {}, U'7');
    EXPECT_EQ(edit->Text(), "1");
    // The edit's own handler is not called for the refused 7, while the form's preview below
    // counts both keys.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(previewed, 2);  // the space and the 7: the form still sees them
    table.Open();
    // End puts the caret behind the "1", so the typed 7 gives "17" and not "71".
    edit->SendKey(VK_END, {}, 0);
    edit->SendKey('7', {}, U'7');
    EXPECT_EQ(edit->Text(), "17");
    EXPECT_EQ(handled, 1);
    // Switched back so that the next Close really closes the table.
    table.OstaviOtvorenu = false;
}

TEST_F(ControlHooksTest, AnOlderLookupStandsItsTableOnTheValue)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.SetIndexFieldNames("Sifra");
    art.Open();
    art.First();
    TDataSource list(&art);
    TForm form(nullptr);
    auto* lookup = MakeControl<TDBLookupCombo>(&form, &form, "lcArtikl", 0, 0, 150, 20);
    lookup->SetLookupSource(&list);
    lookup->SetLookupField("Sifra");
    lookup->SetLookupDisplay("Naziv");
    lookup->SetValue("2");
    // The table was on its first row and the lookup was not visible yet. After Show the same value
    // moves it to "2".
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "1");  // not shown: the table stays
    form.Show();
    lookup->SetValue("2");
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "2");
    art.SetIndexFieldNames("Naziv");  // another single field: the value is searched there
    // Going back to Kruh, the first name, makes the move to Mlijeko visible. The value is looked
    // up in the index field Naziv although the lookup field is still Sifra.
    art.First();
    lookup->SetValue("Mlijeko");
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "2");
    lookup->SetLookupSource(nullptr);
}

TEST_F(ControlHooksTest, AnOlderLookupShowsItsDisplayFieldOnlyWhenItIsOneValidName)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.SetIndexFieldNames("Sifra");
    art.Open();
    TDataSource list(&art);
    TForm form(nullptr);
    auto* combo = MakeControl<TDBLookupCombo>(&form, &form, "lcArtikl", 0, 0, 150, 20);
    auto* box = MakeControl<TDBLookupList>(&form, &form, "llArtikl", 0, 30, 150, 80);
    struct Case {
        const char* display;
        const char* shown;
    };
    // The first display is one existing field and shows that field's value. For the other three,
    // among them a list of two fields and a name the table lacks, the control falls back to the
    // lookup field and shows "2".
    for (const Case& c : {Case{"Naziv", "Mlijeko"}, Case{"Naziv;Sifra", "2"}, Case{"Naziv 2", "2"}, Case{"", "2"}}) {
        SCOPED_TRACE(c.display);
        // The two older controls have no common setters below TWinControl, so each is cast back to
        // its own type; they differ in SetValue and SetKeyValue.
        for (auto* older : {static_cast<TWinControl*>(combo), static_cast<TWinControl*>(box)}) {
            if (auto* k = dynamic_cast<TDBLookupCombo*>(older)) {
                k->SetLookupSource(&list);
                k->SetLookupField("Sifra");
                k->SetLookupDisplay(c.display);
                k->SetValue("2");
                EXPECT_EQ(k->DisplayValue(), c.shown);
            } else if (auto* l = dynamic_cast<TDBLookupList*>(older)) {
                l->SetLookupSource(&list);
                l->SetLookupField("Sifra");
                l->SetLookupDisplay(c.display);
                l->SetKeyValue(Variant("2"));
                EXPECT_EQ(l->DisplayValue(), c.shown);
            }
        }
    }
    // The newer controls show what they are given.
    auto* newer = MakeControl<TDBLookupComboBox>(&form, &form, "lcNovi", 0, 120, 150, 20);
    newer->SetListSource(&list);
    newer->SetKeyField("Sifra");
    // The same list that made the older controls fall back is accepted here, and the text comes
    // from its first field.
    newer->SetListField("Naziv;Sifra");
    newer->SetKeyValue(Variant("2"));
    EXPECT_EQ(newer->Text(), "Mlijeko");
    combo->SetLookupSource(nullptr);
    box->SetLookupSource(nullptr);
    newer->SetListSource(nullptr);
}

TEST_F(ControlHooksTest, AnOlderLookupRaisesFieldNotFoundWhenItsTableOpensWithoutItsFields)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    TDataSource list(&art);
    TForm form(nullptr);
    auto* combo = MakeControl<TDBLookupCombo>(&form, &form, "lcArtikl", 0, 0, 150, 20);
    combo->SetLookupSource(&list);
    struct Case {
        const char* field;
        const char* display;
        const char* missing;
    } cases[] = {
        {"Nema", "Naziv", "'Nema' not found"},
        {"Sifra", "Opis", "'Opis' not found"},
        {"Sifra", "Naziv", nullptr},
        {"Sifra", "Naziv;Opis", nullptr},  // not one name: the lookup field is shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The names are set while the table is closed; they are checked against its fields when it
        // opens.
        combo->SetLookupField(c.field);
        combo->SetLookupDisplay(c.display);
        if (c.missing) {
            try {
                art.Open();
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError& e) {
                EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(art.Open());
        }
        // The error comes up after the table has opened, so it is active even in the failing
        // cases. It has to be closed before the next case, or Open would have nothing to do and
        // the new names would not be checked.
        EXPECT_TRUE(art.Active());
        ZatvoriTablicuX(&art);
    }
    // Names changed while the table is open ask for no error.
    art.Open();
    // Opis is missing from the table, just as in the second case, but without an opening there is
    // no check.
    EXPECT_NO_THROW(combo->SetLookupDisplay("Opis"));
    combo->SetLookupSource(nullptr);
}

// A shown form whose grid, with the given options, runs over a table.
struct ShownGrid {
    // The source takes the table and the form is built before this body runs, as members are
    // initialised in the order they are declared. The table must outlive the ShownGrid.
    ShownGrid(TDataSet& table, TDBGridOptions options) : source(&table)
    {
        form.SetBounds(0, 0, 400, 300);
        grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 400, 200);
        grid->Options = options;
        grid->SetDataSource(&source);
        form.Show();
    }
    ~ShownGrid() { grid->SetDataSource(nullptr); }
    // A copy's grid pointer would still lead into the form of the original, so copying is ruled
    // out.
    ShownGrid(const ShownGrid&) = delete;
    ShownGrid& operator=(const ShownGrid&) = delete;
    TDataSource source;
    TForm form{nullptr};
    TMyDBGrid* grid = nullptr;
};

TEST_F(ControlHooksTest, TheGridReadsItsEditorFromTheFieldOnlyWhileTheTableIsInUse)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.Open();
    ShownGrid shown(art, dgEditing | dgTitles | dgColLines | dgRowLines);
    TMyDBGrid* grid = shown.grid;
    grid->SetEditorMode(true);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->EditorText(), "1");
    DialogScript script;  // no notice may come
    // Takes the table out of use while the grid's editor is still open on its first row.
    OdloziTablicu(&art);
    ASSERT_FALSE(art.Active());
    // Sends by hand the notification that would make the editor read its field again. Doing so now
    // must neither open the table nor bring up a notice.
    shown.source.Notify(deRecordChange, nullptr, dsBrowse);
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_FALSE(art.Active()) << "the editor did not take the table back into use";
    art.Open();  // in use again: a change of the field reaches the editor
    grid->SetEditorMode(true);
    art.Edit();
    art.FieldByName("Naziv")->SetAsString("Kruh bijeli");
    // The editor stands in the first column, Sifra, so this write is the one it shows; Cancel then
    // drops both changes.
    art.FieldByName("Sifra")->SetAsString("9");
    EXPECT_EQ(grid->EditorText(), "9");
    art.Cancel();
}

TEST_F(ControlHooksTest, ARowSelectingGridShowsNoEditorWhateverItsOptions)
{
    TMyTable& art = Table("Lokal", "ART_RN.DB");
    art.SetIndexFieldNames("Sifra");
    art.Open();
    // dgRowSelect stands next to the two options that ask for an editor, and the checks below show
    // that it wins over them.
    ShownGrid shown(art, dgEditing | dgAlwaysShowEditor | dgTitles | dgRowSelect);
    TMyDBGrid* grid = shown.grid;
    grid->SetFocus();
    EXPECT_FALSE(grid->EditorMode());
    grid->SetEditorMode(true);
    EXPECT_FALSE(grid->EditorMode());
    grid->SendKey('2', {}, U'2');  // the search, not the cell
    EXPECT_FALSE(grid->EditorMode());
    // The typed 2 moved the grid along the Sifra index to that row, and the table stayed in browse
    // state, so nothing was edited.
    EXPECT_EQ(art.FieldByName("Sifra")->AsString(), "2");
    EXPECT_EQ(art.State(), dsBrowse);
}

TEST_F(ControlHooksTest, EnterAndExitHandlersKeepTheDatabaseCheckQuietAndShowingNestsOnce)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* a = MakeControl<TEdit>(&form, &form, "eA", 0, 0, 100, 20);
    auto* b = MakeControl<TEdit>(&form, &form, "eB", 0, 30, 100, 20);
    int quiet = -1;
    b->OnEnter = [&](TObject*) { quiet = PrigusenjeProvjere; };
    // The error in leaving eA comes out of the SetFocus call on eB. The counter must be lowered on
    // this path too, or the database check would stay quiet from then on.
    a->OnExit = [&](TObject*) { throw Exception("ne"); };
    form.Show();
    a->SetFocus();
    EXPECT_THROW(b->SetFocus(), Exception);
    EXPECT_EQ(PrigusenjeProvjere, 0);  // lowered again after the error
    a->OnExit = nullptr;
    b->SetFocus();
    // While OnEnter runs the counter stands at 1, and it is back at 0 once SetFocus has returned.
    EXPECT_EQ(quiet, 1);
    EXPECT_EQ(PrigusenjeProvjere, 0);
    int depth = -1;
    // Stands in for a data control of the program and notes the check's depth at the moment it is
    // told that its form is shown. Calls that come while a form is being hidden are skipped, so
    // they do not overwrite the value. `seen` must be set before the first such call.
    struct Probe : TEdit, TPosDataControl {
        using TEdit::TEdit;
        int* seen = nullptr;
        void ObradiPrikaz() override
        {
            if (!SkrivanjeUTijeku) *seen = DubinaProvjere;
        }
    };
    auto* probe = MakeControl<Probe>(&form, &form, "eProbe", 0, 60, 100, 20);
    probe->seen = &depth;
    DostaviPrikaz(&form, true);
    // The control was told within one level of the check, and the level was given back afterwards.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(DubinaProvjere, 0);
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
    // The table was made and filled through a plain TTable; the grid works on it through the
    // program's own table class.
    TMyTable& s = Table("Global", "SIFRE.DB");
    s.Open();
    TDataSource source(&s);
    TForm form(nullptr);
    auto* grid = MakeControl<TMyDBGrid>(&form, &form, "Grid", 0, 0, 200, 100);
    grid->Columns().Add()->FieldName = "Sifra";
    grid->SetDataSource(&source);
    std::vector<std::pair<std::string, TColor>> seen;
    // Keeps the handler the grid already has. The wrapper runs it first and then reads the font
    // colour it left on the canvas, together with the row being drawn.
    auto own = grid->OnDrawColumnCell;
    grid->OnDrawColumnCell = [&](TObject* o, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        own(o, r, c, col, st);
        seen.emplace_back(s.FieldByName("Sifra")->AsString(), grid->Canvas()->Font.Color);
    };
    // With the cursor on B the test also shows that the colours of a selected row do not replace
    // the inactive ones.
    s.Last();  // the inactive row is the selected one
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(200, 100, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    // Paints into a bitmap in memory, so the form need not be shown.
    grid->Paint(canvas);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // Two rows of one column make two cells, drawn from the top down: A first, then B.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "A");
    EXPECT_NE(seen[0].second, clSystemColor | 19);
    EXPECT_EQ(seen[1].first, "B");
    EXPECT_EQ(seen[1].second, clSystemColor | 19);
    grid->SetDataSource(nullptr);
}

}  // namespace

}  // namespace brissa
