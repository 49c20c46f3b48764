// The data-aware edits on the program's articles and tariffs: how each one
// prepares its table's order, and the entry cycle as a table of keys, focus
// moves and answers to the code notices against the tables' states after.

#include "PosTestSupport.h"
#include "brissa/pos/demo/DataEditsForm.h"

#include "brissa/components/DataEntry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/testing/ChildProcess.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinStyles.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// Runs the entry form for one test. The two parameters swap the edit classes behind the code field
// and the tariff combo, so one set of steps can drive, for example, TDBJustKey in place of
// TDBKeyField. Tests act through the focused control and read the result from the form, the tables
// or the recorded beeps.
template <class Sifra = TDBKeyField, class Tarifa = TDBLookupField>
class Unos {
public:
    explicit Unos(bool articles = true)
    {
        // The tables must be filled before the form is built on them and shown, because showing it
        // already enters a control. With false the article table is empty, and that first entry
        // leaves it in dsInsert.
        NapuniArtikleITarife(PutanjaLokal, PutanjaGlobal, articles);
        form = new TUnosForma<Sifra, Tarifa>(nullptr, tables);
        form->Show();
        form->Povezi();
        // Drops what showing and binding the form recorded, so a later count of beeps covers the
        // test's own steps.
        wintest::ClearRecords();
    }
    // The form is deleted in the destructor body, thus before the member tables it was built on
    // are destroyed.
    ~Unos() { delete form; }
    TWinControl* Active() const { return form->ActiveControl(); }
    std::string ActiveName() const { return Active() ? Active()->Name() : std::string(); }
    // A key as the keyboard gives it to the control with the focus.
    void Key(WORD key, TShiftState shift = {}, TChar character = 0) { Active()->SendKey(key, shift, character); }
    void Enter() { Key(VK_RETURN, {}, U'\r'); }
    void Tab() { Key(VK_TAB); }
    // Active() is looked up again for every character, so if a key moves the focus, the rest of
    // the text goes to the new control. ASCII letters and digits carry an upper-case key code,
    // anything else goes as key 0 with its character: "šk" is sent as 0 with š, then K with k.
    void Type(const std::string& text)
    {
        for (char32_t c : Utf8ToUtf32(text)) {
            WORD key = c < 128 && std::isalnum(int(c)) ? WORD(std::toupper(int(c))) : 0;
            Key(key, {}, c);
        }
    }
    void Clear()
    {
        // The limit of 100 ends the loop when a control refuses to give up its text; the
        // expectation below then fails with the control's name instead of the test hanging.
        for (int i = 0; i < 100 && !Active()->Text().empty(); ++i) Key(VK_BACK, {}, 8);
        EXPECT_EQ(Active()->Text(), "") << Active()->Name();
    }
    // The focus moved into the control (from another one when it has it).
    void Focus(TWinControl* c)
    {
        // Setting the focus on the control that already has it would start no new entry, so the
        // focus goes through eCijena1 first. For eCijena1 itself this detour does nothing.
        if (Active() == c) form->eCijena1->SetFocus();
        c->SetFocus();
    }
    TTable& Art() { return *tables.tArt; }
    TTable& Porez() { return *tables.tPorez; }
    std::string Kod() { return Art().FieldByName("Sifra")->AsString(); }
    // Counts through a table of its own, which leaves the form's current record and state alone. A
    // record that is still being inserted is not counted: an empty table on which the form stands
    // in dsInsert gives 0.
    int Count()
    {
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("ART_RN");
        t.Open();
        return t.RecordCount();
    }

    UnosTablice tables;
    TUnosForma<Sifra, Tarifa>* form = nullptr;
};

class DataEditsTest : public PosTest {};

// Counts the recorded beeps of one type since the records were last cleared.
int Beeps(UINT type)
{
    int n = 0;
    for (UINT b : wintest::Beeps()) n += b == type;
    return n;
}

// ---- preparing ----

TEST_F(DataEditsTest, AKeyEditPutsItsTableIntoTheKeyOrder)
{
    // The expected order depends on the master link. Without one, NAZIV gives way to SIFRA; with
    // one, the leading NAZIV must stay for the link and SIFRA is added behind it. An order that
    // already contains the field's letters, in whatever case, is left as it is, even when they are
    // part of XSIFRAX.
    struct Case {
        const char* what;
        const char* index;
        bool master;
        const char* after;
    } cases[] = {
        {"another order, no master link", "NAZIV", false, "SIFRA"},
        {"another order under a master link", "NAZIV", true, "NAZIV;SIFRA"},
        {"the field's letters inside a longer name count", "NAZIV;XSIFRAX", false, "NAZIV;XSIFRAX"},
        {"the field itself", "Sifra", false, "Sifra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMyTable master, table;
        TDataSource masterSource(&master), source(&table);
        table.SetDatabaseName("Lokal");
        table.SetTableName("ART_RN.DB");
        table.SetIndexFieldNames(c.index);
        if (c.master) {
            table.SetMasterSource(&masterSource);
            table.SetMasterFields("CODE");
        }
        // Both classes must prepare the table alike, so the same case runs once with TDBKeyField
        // and once with TDBJustKey.
        for (int member = 0; member < 2; ++member) {
            std::unique_ptr<TDBKodEdit> edit;
            if (member == 0)
                edit = std::make_unique<TDBKeyField>(nullptr);
            else
                edit = std::make_unique<TDBJustKey>(nullptr);
            edit->SetDataSource(&source);
            edit->SetDataField("Sifra");
            edit->Loaded();
            EXPECT_TRUE(edit->Pripremljen());
            EXPECT_EQ(table.IndexFieldNames(), c.after);
            EXPECT_EQ(table.MasterFields(), c.master ? "CODE" : "");
            // The edit is detached before the order is put back, so the second class starts from
            // the case's own order and not from the one the first class left.
            edit->SetDataSource(nullptr);
            table.SetIndexFieldNames(c.index);
        }
    }
}

// The search order is the master part followed by the edited field: BROJ;STAVKA linked on BROJ
// gives BROJ;OPIS, so a value is looked for within its own master. The table's own order changes
// only if it had none.
TEST_F(DataEditsTest, AUniqueEditKeepsItsTableOrderAndSearchesUnderTheMasterPart)
{
    struct Case {
        const char* index;
        const char* masterFields;
        const char* search;
    } cases[] = {
        {"BROJ;STAVKA", "BROJ", "BROJ;OPIS"},
        {"BROJ;OPIS", "BROJ", "BROJ;OPIS"},
        {"", "", "OPIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TMyTable master, table;
        TDataSource masterSource(&master), source(&table);
        table.SetDatabaseName("Lokal");
        table.SetTableName("RNS.DB");
        table.SetIndexFieldNames(c.index);
        // The master source is set in the last case too, where the master fields are empty. The
        // expected search order OPIS shows that the fields decide whether there is a master part.
        table.SetMasterSource(&masterSource);
        table.SetMasterFields(c.masterFields);
        TDBCodeField edit(nullptr);
        edit.SetDataSource(&source);
        edit.SetDataField("Opis");
        edit.Loaded();
        EXPECT_EQ(edit.IndeksTrazenja(), c.search);
        EXPECT_EQ(table.IndexFieldNames(), *c.index ? c.index : c.search);
        EXPECT_EQ(edit.Tag, 55);
        edit.SetDataSource(nullptr);
    }
}

// The combo uses one table in two ways. Closed, the table is ordered by CODE and linked to the
// article's TARIFA, so it stands on that article's tariff; open, it is ordered by TARIFA without a
// link, so the list can show every row. Closing must restore both settings, or the tariff shown
// would no longer follow the article.
TEST_F(DataEditsTest, TheTariffComboSwitchesBetweenTheCodeAndTheListOrder)
{
    Unos<> u;
    auto* c = u.form->cTarifa;
    EXPECT_EQ(c->IndeksSifre(), "CODE");
    EXPECT_EQ(c->VezaSifre(), "TARIFA");
    EXPECT_EQ(c->IndeksPopisa(), "TARIFA");
    EXPECT_EQ(c->VezaPopisa(), "");
    EXPECT_EQ(u.Porez().IndexFieldNames(), "CODE");
    EXPECT_EQ(c->Text(), "22");  // Mlijeko's tariff
    u.Focus(c);
    u.Key(VK_F4);
    EXPECT_TRUE(c->PopisOtvoren());
    // Compared in capitals because the letter case of the order is not what this step checks.
    EXPECT_EQ(UpperCase(u.Porez().IndexFieldNames()), "TARIFA");
    EXPECT_EQ(u.Porez().MasterFields(), "");
    EXPECT_EQ(u.tables.sPorez->Tag, 99);  // what a name edit on the lookup source sees
    // Three rows are reachable because the link to the article is gone while the list is open.
    EXPECT_EQ(u.Porez().RecordCount(), 3);
    u.Key(VK_F4);
    EXPECT_FALSE(c->PopisOtvoren());
    EXPECT_EQ(u.Porez().IndexFieldNames(), "CODE");
    EXPECT_EQ(u.Porez().MasterFields(), "TARIFA");
    EXPECT_EQ(u.tables.sPorez->Tag, 0);
}

// ---- the key field as a new user meets it ----

struct Korak {
    // The kind decides which of the other fields count: Tipka uses key, shift and character, Tekst
    // uses text as the characters to type, Fokus uses text as a component name, and Brisi uses
    // none.
    enum Vrsta { Tipka, Tekst, Brisi, Fokus } vrsta;
    WORD key = 0;
    TShiftState shift = {};
    TChar character = 0;
    std::string text = {};
};
Korak Tipka(WORD key, TShiftState shift = {}, TChar character = 0)
{
    return {Korak::Tipka, key, shift, character};
}
Korak Enter()
{
    return Tipka(VK_RETURN, {}, U'\r');
}
Korak Tekst(std::string text)
{
    return {Korak::Tekst, 0, {}, 0, std::move(text)};
}
Korak Brisi()
{
    return {Korak::Brisi};
}
// The name is the component's Name, which can differ from the form's member: the member cTarifa is
// named cTarifaPoreza.
Korak NaFokus(std::string name)
{
    return {Korak::Fokus, 0, {}, 0, std::move(name)};
}

// One expected notice and the reply to it. In the table below 1 accepts and 2 declines, so
// Novo_Dlg with 2 leads on to the second question, Staro_Dlg.
struct Odgovor {
    const char* dialog;
    int answer;
};

// One row of the table: the start, the steps with the answers to their questions, and what must
// hold afterwards. The last two counters default to 0, so a row names them only when a rename or a
// creation is expected.
struct Prijelaz {
    const char* what;
    bool emptyTable;
    const char* startOn;  // the record the form stands on first
    std::vector<Korak> steps;
    std::vector<Odgovor> answers;
    const char* focusAfter;
    TDataSetState stateAfter;
    int countAfter;
    const char* codeAfter;  // the current record's code
    const char* textAfter;  // the control's text
    int exitChanged;        // times OnExitChanged fired
    int renamed = 0;
    int created = 0;
};

// Plays one row on a fresh form, so no row depends on the one before. The order matters: handlers
// first, then the start record, then the scripted answers, and only then the entry into the code
// field that the steps work on.
void Provjeri(const Prijelaz& c)
{
    SCOPED_TRACE(c.what);
    Unos<> u(!c.emptyTable);
    auto* e = u.form->eSifra;
    int exitChanged = 0, renamed = 0, created = 0;
    e->OnExitChanged = [&](TObject*) { ++exitChanged; };
    e->OnRename = [&](TDataSet&) { ++renamed; };
    e->OnNew = [&](TDataSet&) { ++created; };
    // The start record is located from another control, so that the code field is entered on it
    // and takes its code as the old one.
    u.Focus(u.form->eNaziv);
    if (*c.startOn) u.Art().Locate("Sifra", Variant(c.startOn));
    DialogScript script;
    // The answers have to be in place before the steps run, since a question opens in the middle
    // of a key press.
    for (const Odgovor& a : c.answers) script.Expect({.kind = "form", .name = a.dialog}).Answer(a.answer);
    u.Focus(e);
    for (const Korak& k : c.steps) {
        switch (k.vrsta) {
            case Korak::Tipka: u.Key(k.key, k.shift, k.character); break;
            case Korak::Tekst: u.Type(k.text); break;
            case Korak::Brisi: u.Clear(); break;
            case Korak::Fokus:
                // FindComponent gives null for an unknown name, and the step is then skipped. A
                // name that is found must belong to a window control, because the cast does not
                // check it.
                u.form->FindComponent(k.text) ? static_cast<TWinControl*>(u.form->FindComponent(k.text))->SetFocus()
                                              : void();
                break;
        }
    }
    EXPECT_EQ(u.ActiveName(), c.focusAfter);
    EXPECT_EQ(int(u.Art().State()), int(c.stateAfter));
    EXPECT_EQ(u.Count(), c.countAfter);
    // A record in insertion has no stored code yet, so codeAfter is not compared for those rows.
    if (c.stateAfter != dsInsert) {
        EXPECT_EQ(u.Kod(), c.codeAfter);
    }
    EXPECT_EQ(e->Text(), c.textAfter);
    EXPECT_EQ(exitChanged, c.exitChanged);
    EXPECT_EQ(renamed, c.renamed);
    EXPECT_EQ(created, c.created);
    // A question that was expected but never asked stays pending, so this also proves that each
    // answer was used.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(DataEditsTest, TheKeyFieldCycleAsATableOfKeysAnswersAndTableStates)
{
    // The closing numbers are exit events, renames and creations. Creating 40 ends in 1, 0, 1 with
    // the count going from 3 to 4. Renaming 10 to 40 ends in 1, 1 and the count stays 3, because
    // the same record gets the new code. Declining both questions ends in 0 with 10 restored.
    const Prijelaz cases[] = {
        {"entering an empty table appends a record", true, "", {}, {}, "eSifra", dsInsert, 0, "", "", 0},
        {"Up cancels it and appends again", true, "", {Tipka(VK_UP)}, {}, "eSifra", dsInsert, 0, "", "", 0},
        {"a new code and Enter ask, yes creates and moves on",
         false,
         "10",
         {Tekst("40"), Enter()},
         {{"Novo_Dlg", 1}},
         "eNaziv",
         dsEdit,
         4,
         "40",
         "40",
         1,
         0,
         1},
        {"a new code on an empty table",
         true,
         "",
         {Tekst("40"), Enter()},
         {{"Novo_Dlg", 1}},
         "eNaziv",
         dsEdit,
         1,
         "40",
         "40",
         1,
         0,
         1},
        {"an unchanged code and Enter move on, no question, no event",
         false,
         "20",
         {Enter()},
         {},
         "eNaziv",
         dsBrowse,
         3,
         "20",
         "20",
         0},
        {"a cleared text and Enter bring the code back and move backwards",
         false,
         "20",
         {Brisi(), Enter()},
         {},
         "bNovi",
         dsEdit,
         3,
         "20",
         "20",
         0},
        // (the name edit entered next posts the record's pending edit)
        {"an existing code shows its record",
         false,
         "10",
         {Tekst("30"), Enter()},
         {},
         "eNaziv",
         dsBrowse,
         3,
         "30",
         "30",
         1},
        {"Tab after a new code asks nothing and restores the old code",
         false,
         "10",
         {Tekst("40"), Tipka(VK_TAB)},
         {},
         "eNaziv",
         dsBrowse,
         3,
         "10",
         "10",
         0},
        {"Tab after a new code on a new record cancels it",
         true,
         "",
         {Tekst("40"), Tipka(VK_TAB)},
         {},
         "eNaziv",
         dsBrowse,
         0,
         "",
         "",
         0},
        {"declining both questions restores the old code",
         false,
         "10",
         {Tekst("40"), Enter()},
         {{"Novo_Dlg", 2}, {"Staro_Dlg", 2}},
         "bNovi",
         dsEdit,
         3,
         "10",
         "10",
         0},
        {"the rename question renames the current record",
         false,
         "10",
         {Tekst("40"), Enter()},
         {{"Novo_Dlg", 2}, {"Staro_Dlg", 1}},
         "eNaziv",
         dsEdit,
         3,
         "40",
         "40",
         1,
         1},
        {"Down browses, Up comes back",
         false,
         "10",
         {Tipka(VK_DOWN), Tipka(VK_DOWN), Tipka(VK_UP)},
         {},
         "eSifra",
         dsBrowse,
         3,
         "20",
         "20",
         0},
        {"Down on the last record starts a new one",
         false,
         "30",
         {Tipka(VK_DOWN)},
         {},
         "eSifra",
         dsInsert,
         3,
         "",
         "",
         0},
        {"Ctrl+Del confirmed deletes, shows the last code and moves back",
         false,
         "10",
         {Tipka(VK_DELETE, ssCtrl)},
         {{"Brisi_Dlg", 1}},
         "bNovi",
         dsBrowse,
         2,
         "30",
         "30",
         0},
        {"Ctrl+Del declined keeps the record",
         false,
         "10",
         {Tipka(VK_DELETE, ssCtrl)},
         {{"Brisi_Dlg", 2}},
         "bNovi",
         dsBrowse,
         3,
         "10",
         "10",
         0},
        {"letters outside an entry are not typed",
         false,
         "10",
         {Tipka(VK_TAB), NaFokus("bNovi")},
         {},
         "bNovi",
         dsBrowse,
         3,
         "10",
         "10",
         0},
    };
    for (const Prijelaz& c : cases) Provjeri(c);
}

TEST_F(DataEditsTest, SmallLettersTypedIntoACodeComeOutCapital)
{
    Unos<> u;
    u.Focus(u.form->eSifra);
    u.Type("šk");
    EXPECT_EQ(u.form->eSifra->Text(), "ŠK");
    // Leaving by a focus move instead of Enter does not accept the typed ŠK; the old code 10 is
    // back in the text.
    u.Focus(u.form->eNaziv);
    u.form->eSifra->SendKey('A', {}, U'a');  // no entry: nothing is typed
    EXPECT_EQ(u.form->eSifra->Text(), "10");
}

// The rename is accepted first and the handler raises afterwards, so the new code has to be undone
// in the stored record as well as in the text.
TEST_F(DataEditsTest, AnExitHandlerThatRaisesWritesTheOldCodeBackAndTheControlIsEnteredAgain)
{
    Unos<> u;
    auto* e = u.form->eSifra;
    e->OnExitChanged = [](TObject*) { throw Exception("ne"); };
    u.Focus(e);
    DialogScript script;
    script.Expect({.kind = "form", .name = "Novo_Dlg"}).Answer(2);
    script.Expect({.kind = "form", .name = "Staro_Dlg"}).Answer(1);
    u.Type("40");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eSifra");
    EXPECT_TRUE(e->UnosAktivan());
    EXPECT_EQ(e->Text(), "10");
    // Both characters of 10 are selected, so the next typed character replaces the old code.
    EXPECT_EQ(e->SelLength(), 2);
    // A second table reads what is stored, independent of the form's own record buffer: 10 must be
    // there and 40 must not.
    TTable check;
    check.SetDatabaseName(PutanjaLokal);
    check.SetTableName("ART_RN");
    check.Open();
    EXPECT_TRUE(check.Locate("Sifra", Variant("10")));
    EXPECT_FALSE(check.Locate("Sifra", Variant("40")));
    EXPECT_TRUE(FokusDalje);
}

TEST_F(DataEditsTest, ARefusedAppendWritesNothingIntoTheCurrentRecordAndFiresNoEvent)
{
    Unos<> u;
    auto* e = u.form->eSifra;
    int created = 0;
    e->OnNew = [&](TDataSet&) { ++created; };
    // The abort comes after the user has said yes, at the moment the table is asked for the new
    // record. Code 40 must then not end up in record 10, which is still the current one.
    u.Art().BeforeInsert = [](TDataSet&) { throw EAbort(); };
    u.Focus(e);
    DialogScript script;
    script.Expect({.kind = "form", .name = "Novo_Dlg"}).Answer(1);
    u.Type("40");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eSifra");  // refused: the focus stays
    EXPECT_FALSE(e->Prihvacen());
    EXPECT_EQ(created, 0);
    u.Art().BeforeInsert = nullptr;
    u.Art().Cancel();
    EXPECT_EQ(u.Kod(), "10");
    EXPECT_EQ(u.Count(), 3);
}

TEST_F(DataEditsTest, F2HandsTheFormMarkedTwoToTheHandlerAndTheArrowsLeaveAnEmptyText)
{
    Unos<> u;
    auto* e = u.form->eSifra;
    TObject* got = nullptr;
    // The handler receives the form as its sender, not the edit, and the form's Tag is already 2
    // during the call, so it is checked in here.
    e->OnF2Press = [&](TObject* sender) {
        got = sender;
        EXPECT_EQ(u.form->Tag, 2);
    };
    u.Focus(e);
    u.Key(VK_F2);
    EXPECT_EQ(got, u.form);
    u.Key(VK_LEFT);  // with text the caret moves
    EXPECT_EQ(u.ActiveName(), "eSifra");
    // Left has moved the caret into the text, and Backspace removes only what stands before it.
    // End puts the caret last so that Clear can empty the field.
    u.Key(VK_END);
    u.Clear();
    u.Key(VK_RIGHT);
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    EXPECT_EQ(e->Text(), "10");  // the code came back on leaving
}

// Ctrl+Del offers to delete while the text still shows the record's code. After a typed character
// it works as an undo and leaves the field, so no answer is scripted here.
TEST_F(DataEditsTest, CtrlDelWithAChangedTextOnlyPutsTheCodeBack)
{
    Unos<> u;
    auto* e = u.form->eSifra;
    u.Focus(e);
    u.Type("7");
    u.Key(VK_DELETE, ssCtrl);  // no question
    EXPECT_EQ(u.Count(), 3);
    EXPECT_EQ(e->Text(), "10");
    EXPECT_EQ(u.ActiveName(), "bNovi");
}

TEST_F(DataEditsTest, ALookupWithoutDisplayFieldTakesATypedCodeItDoesNotHold)
{
    Unos<TDBKeyField, TDBLookup> u;
    auto* c = u.form->cTarifa;
    // With Code as the display field the combo shows the stored value itself, 1 instead of the
    // tariff number 22. Loaded runs again so that the combo prepares itself for the changed field.
    c->SetLookupDisplay("Code");
    c->Loaded();
    u.Focus(c);
    EXPECT_EQ(c->Text(), "1");
    u.Clear();
    u.Type("9");
    u.Enter();  // no notice
    // No tariff has code 9, yet the number is written into the article without a question.
    EXPECT_EQ(u.Art().FieldByName("Tarifa")->AsInteger(), 9);
    EXPECT_EQ(u.ActiveName(), "eCijena1");  // the name of a tariff not held stays grey
}

TEST_F(DataEditsTest, ADetailNameIsWhiteOnANewRecordOnlyWhileTheMasterLinkIsFilled)
{
    Unos<> u;
    // Declared after u and so destroyed before it: the edit is gone by the time the form that owns
    // it is deleted.
    TDBName2 name(u.form);
    name.SetParent(u.form);
    name.SetDataSource(u.tables.sPorez.get());
    name.SetDataField("Naziv");
    name.Loaded();
    EXPECT_FALSE(name.TabStop);
    EXPECT_EQ(name.Tag, 55);
    u.Art().Edit();
    // No tariff has code 9, so the linked table has no row while the link itself holds a value.
    // That is the state in which a name may be entered.
    u.Art().FieldByName("Tarifa")->SetAsInteger(9);
    u.Art().Post();
    EXPECT_TRUE(name.TabStop);  // an empty detail under a filled link
    u.Art().Edit();
    u.Art().FieldByName("Tarifa")->Clear();
    u.Art().Post();
    EXPECT_FALSE(name.TabStop);
    name.SetDataSource(nullptr);
}

// The P members take a percentage and compute an amount, the N members take an amount and compute
// a percentage, both on a base of 3. 33.333 percent of 3 is 0.99999, which is 1 at two decimals
// and stays 0.99999 at five. For an amount of 1, 33.3 percent gives 0.999, or 1.00 at two
// decimals, while five decimals need 33.3333.
TEST_F(DataEditsTest, EachPercentageMemberComputesWithItsOwnRoundingSetting)
{
    // Settings 1 and 3 round to 2 decimals, 2 and 4 to 5.
    struct Case {
        std::function<TDBVrijednost*(TComponent*)> make;
        double value, result;
    } cases[] = {
        {[](TComponent* o) { return new TDBVarP(o); }, 33.333, 1},
        {[](TComponent* o) { return new TDBVarP2(o); }, 33.333, 0.99999},
        {[](TComponent* o) { return new TDBVarP3(o); }, 33.333, 1},
        {[](TComponent* o) { return new TDBVarP4(o); }, 33.333, 0.99999},
        {[](TComponent* o) { return new TDBVarN(o); }, 1, 33.3},
        {[](TComponent* o) { return new TDBVarN2(o); }, 1, 33.3333},
        {[](TComponent* o) { return new TDBVarN3(o); }, 1, 33.3},
        {[](TComponent* o) { return new TDBVarN4(o); }, 1, 33.3333},
    };
    for (const Case& c : cases) {
        Unos<> u;
        // The form owns the new edit and frees it when u goes out of scope at the end of the case.
        TDBVrijednost* e = c.make(u.form);
        SCOPED_TRACE(int(e->Vrsta()));
        e->SetParent(u.form);
        e->SetBounds(300, 200, 100, 21);
        // The edit is made at run time, so it needs a parent, a place and a tab stop before it can
        // be used like the form's own controls.
        e->TabStop = true;
        e->SetDataSource(u.tables.sArt.get());
        // The typed value goes into Porez for both kinds; for the N members it is the amount, and
        // Cijena2 receives the percentage.
        e->SetDataField("Porez");
        e->Field_Base = u.Art().FieldByName("Cijena1");
        e->Field_Res = u.Art().FieldByName("Cijena2");
        e->Loaded();
        // With Tag 0 the field is not held to an amount of two decimals, which 0.99999 and 33.3333
        // would not survive.
        u.Art().FieldByName("Cijena2")->Tag = 0;
        u.Art().Edit();
        u.Art().FieldByName("Cijena1")->SetAsFloat(3);
        u.Art().Post();
        u.Focus(e);
        u.Type(FormatFloat("0.###", c.value));
        u.Enter();
        EXPECT_NEAR(u.Art().FieldByName("Cijena2")->AsFloat(), c.result, 1e-9);
    }
}

// ---- two copies of the program on one folder ----

TEST_F(DataEditsTest, ACodeTheOtherCopyCreatesMeanwhileIsTakenAsFound)
{
    Unos<> u;
    // The second process starts after u, whose constructor fills the tables that the copy opens.
    ChildProcess copy({POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
    ASSERT_EQ(copy.Ask("open ART_RN.DB"), "ok");
    auto* e = u.form->eSifra;
    u.Focus(e);
    DialogScript script;
    // The record is added while the question is open: the form has already found that 45 is
    // missing but has not yet created it. Its answer is still yes, so the code must be looked up
    // again before anything is appended.
    script.Expect({.kind = "form", .name = "Novo_Dlg"}).Do([&](const ModalQuestion&) {
        EXPECT_EQ(copy.Ask("append ART_RN.DB 45"), "ok");  // while the question is open
        return ModalAnswer{.result = 1};
    });
    u.Type("45");
    // Called directly instead of through Enter to see the result: 2 here, for a code that was
    // found in the end although creating it was confirmed.
    EXPECT_EQ(e->PotvrdiSifru(), 2);
    EXPECT_EQ(u.Kod(), "45");
    EXPECT_EQ(u.Count(), 4);  // one record 45
    EXPECT_EQ(u.ActiveName(), "eNaziv");
}

TEST_F(DataEditsTest, ARecordTheOtherCopyHoldsIsNotWrittenAndTheControlStaysUsable)
{
    Unos<> u;
    ChildProcess copy({POS_COPY_HELPER, PutanjaLokal, PutanjaGlobal});
    ASSERT_EQ(copy.Ask("open ART_RN.DB"), "ok");
    ASSERT_EQ(copy.Ask("edit ART_RN.DB"), "ok");  // holds record 10
    auto* e = u.form->eSifra;
    // The form starts on 20, so that typing 10 moves it onto the record the copy holds.
    u.Art().Locate("Sifra", Variant("20"));
    u.Focus(e);
    u.Type("10");
    u.Enter();
    EXPECT_EQ(u.Kod(), "10");
    EXPECT_EQ(u.Art().State(), dsBrowse);  // not put into edit, nothing written
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    // Typing on the held record is refused by the edit base (its error goes to
    // the application); the arrows still browse and another code is taken.
    u.Focus(e);
    // The first character needs the record in edit state, which the copy's hold prevents, so the
    // character never reaches the text.
    EXPECT_THROW(u.Type("3"), std::exception);
    EXPECT_EQ(e->Text(), "10");
    u.Key(VK_DOWN);
    EXPECT_EQ(u.Kod(), "20");
    // Typing works again because Down has moved to 20, which the copy does not hold.
    u.Type("30");
    u.Enter();
    EXPECT_EQ(u.Kod(), "30");
    EXPECT_EQ(u.ActiveName(), "eNaziv");
}

// ---- the other code edits ----

TEST_F(DataEditsTest, TheKeyPositionsOnACodeAndCreatesAMissingOneWithoutAQuestion)
{
    Unos<TDBKey> u;
    auto* e = u.form->eSifra;
    u.Focus(e);
    u.Type("30");
    u.Enter();
    EXPECT_EQ(u.Kod(), "30");
    EXPECT_EQ(u.Art().State(), dsBrowse);
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    u.Focus(e);
    u.Type("50");
    u.Tab();  // no question, also when left by Tab
    EXPECT_EQ(u.Count(), 4);
    EXPECT_EQ(u.Kod(), "50");
}

// For a missing code the form stays on the current record and the focus still moves on. On the
// last record Down beeps and stays in dsBrowse, where TDBKeyField would start a new record.
TEST_F(DataEditsTest, TheJustKeyNeverCreatesAndBeepsOnDownAtTheLastRecord)
{
    Unos<TDBJustKey> u;
    auto* e = u.form->eSifra;
    u.Focus(e);
    u.Type("50");
    u.Enter();
    EXPECT_EQ(u.Count(), 3);
    EXPECT_EQ(u.Kod(), "10");
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    u.Focus(e);
    u.Key(VK_DOWN);
    u.Key(VK_DOWN);
    EXPECT_EQ(u.Kod(), "30");
    // Clears earlier beeps, so that the count of 1 belongs to the last Down alone.
    wintest::ClearRecords();
    u.Key(VK_DOWN);
    EXPECT_EQ(u.Kod(), "30");
    EXPECT_EQ(u.Art().State(), dsBrowse);
    EXPECT_EQ(Beeps(MB_ICONQUESTION), 1);
}

TEST_F(DataEditsTest, TheJustKeyRefusesAnUnchangedEmptyTextOnAnEmptyTable)
{
    // Showing the form has already entered the code field, so no Focus call is needed before the
    // first check.
    Unos<TDBJustKey> u(false);
    auto* e = u.form->eSifra;
    EXPECT_EQ(u.Art().State(), dsInsert);  // entering appended a record
    u.Key(VK_UP);                          // cancelled and appended again
    EXPECT_EQ(u.Art().State(), dsInsert);
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eSifra");
    EXPECT_FALSE(e->Prihvacen());
    EXPECT_EQ(u.Count(), 0);
}

TEST_F(DataEditsTest, TheUniqueFieldRefusesATakenValueWithABeepAndTakesANewOne)
{
    Unos<TDBField> u;
    auto* e = u.form->eSifra;
    // The control keeps its name eSifra but now edits Naziv. Loaded runs again to prepare the
    // table for that field, which is why the first record is Kruh with code 20 and no longer 10.
    e->SetDataField("Naziv");
    e->Loaded();
    u.Focus(e);
    EXPECT_EQ(e->Text(), "Kruh");  // the table keeps its order by name
    u.Clear();
    u.Type("sol");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eSifra");
    EXPECT_EQ(Beeps(MB_ICONQUESTION), 1);
    EXPECT_EQ(u.Art().FieldByName("Naziv")->AsString(), "Kruh");
    int renamed = 0;
    // Attached after the refused value, so the count of 1 stands for the accepted one.
    e->OnRename = [&](TDataSet&) { ++renamed; };
    u.Clear();
    u.Type("jogurt");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(u.Art().FieldByName("Naziv")->AsString(), "JOGURT");
    // The code is still 20: the name was changed on the same record, and no new one was made.
    EXPECT_EQ(u.Art().FieldByName("Sifra")->AsString(), "20");
}

// The colour and the tab stop change together: a grey edit is passed over when moving through the
// form, a white one takes part in it.
TEST_F(DataEditsTest, TheCodeFieldIsGreyOnARecordWithACodeAndWhiteOnAnEmptyOne)
{
    Unos<TDBCodeField> u;
    auto* e = u.form->eSifra;
    u.Focus(u.form->eNaziv);
    EXPECT_FALSE(e->TabStop);
    EXPECT_EQ(e->Color, clBtnFace);
    u.Art().Append();  // no master link: a new record is white
    EXPECT_TRUE(e->TabStop);
    EXPECT_EQ(e->Color, clWindow);
    u.Art().Cancel();
    EXPECT_FALSE(e->TabStop);
    // An unchanged empty text is refused while Required (the default).
    u.Art().Append();
    u.Focus(e);
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eSifra");
    EXPECT_FALSE(e->Prihvacen());
}

TEST_F(DataEditsTest, TheCodeFieldOnANewDetailIsGreyWhileTheMasterLinkIsEmpty)
{
    Unos<> u;
    TDBCodeField name(u.form);
    name.SetParent(u.form);
    name.SetDataSource(u.tables.sPorez.get());
    name.SetDataField("Naziv");
    name.Loaded();
    EXPECT_FALSE(name.TabStop);  // Mlijeko's tariff has a name
    u.Art().Edit();
    u.Art().FieldByName("Tarifa")->Clear();
    u.Art().Post();
    u.Porez().Append();
    EXPECT_FALSE(name.TabStop);  // a new tariff row under an article without a tariff
    // The unsaved tariff row is dropped before the article changes its link, so the next check
    // sees a link without a row and not a row in insertion.
    u.Porez().Cancel();
    u.Art().Edit();
    u.Art().FieldByName("Tarifa")->SetAsInteger(9);
    u.Art().Post();
    EXPECT_TRUE(name.TabStop);  // no tariff 9 yet: its row may be made
    name.SetDataSource(nullptr);
}

// ---- lookups ----

TEST_F(DataEditsTest, ATypedTariffNumberWritesItsCodeIntoTheArticle)
{
    Unos<> u;
    auto* c = u.form->cTarifa;
    u.Focus(c);
    u.Type("10");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eCijena1");
    EXPECT_EQ(u.Art().FieldByName("Tarifa")->AsInteger(), 2);
    EXPECT_EQ(c->Text(), "10");
    EXPECT_EQ(u.form->eTarifaIme->Text(), "Snižena stopa");
    EXPECT_EQ(u.Porez().IndexFieldNames(), "CODE");
}

TEST_F(DataEditsTest, ANewTariffIsCreatedInTheLookupTableAfterTheQuestion)
{
    Unos<> u;
    auto* c = u.form->cTarifa;
    int created = 0;
    c->OnNew = [&](TDataSet& t) {
        ++created;
        // The event must pass the lookup table, where the new row was made, and not the article
        // table.
        EXPECT_EQ(&t, &u.Porez());
    };
    u.Focus(c);
    DialogScript script;
    script.Expect({.kind = "form", .name = "Novo_Dlg", .titleContains = "Tarifni broj poreza"}).Answer(1);
    u.Type("5");
    u.Enter();
    EXPECT_EQ(created, 1);
    // Tarifa means two things: in the article it is the code of the tariff row, here the new code
    // 4 after the three existing rows; in the lookup table it is the typed number 5.
    EXPECT_EQ(u.Art().FieldByName("Tarifa")->AsInteger(), 4);
    EXPECT_EQ(u.Porez().FieldByName("Tarifa")->AsString(), "5");
    EXPECT_EQ(c->Text(), "5");
    EXPECT_EQ(u.ActiveName(), "eTarifaIme");  // the new tariff's name is still to be typed
}

// Opening the list completes the partial text: 1 is no tariff number, so the list stands on 10.
// One row down is 22, and taking it stores its code 1.
TEST_F(DataEditsTest, TheListOpenedOnAPartialTextStandsOnTheNearestRow)
{
    Unos<> u;
    auto* c = u.form->cTarifa;
    u.Focus(c);
    u.Type("1");
    u.Key(VK_F4);
    EXPECT_TRUE(c->DroppedDown());
    EXPECT_EQ(c->Text(), "10");
    ASSERT_GE(c->ListIndex(), 0);
    EXPECT_EQ(c->List().Text(c->ListIndex()), "10");
    u.Key(VK_DOWN);
    u.Enter();  // the row below: 22
    EXPECT_EQ(u.Art().FieldByName("Tarifa")->AsInteger(), 1);
    EXPECT_EQ(u.ActiveName(), "eCijena1");
}

// Accepting the notice still creates nothing in this class: the focus stays and the combo returns
// to 22, which is code 1.
TEST_F(DataEditsTest, AnUnknownTariffInAJustLookupIsReportedAndTheOldValueComesBack)
{
    Unos<TDBKeyField, TDBJustLookup> u;
    auto* c = u.form->cTarifa;
    u.Focus(c);
    DialogScript script;
    script.Expect({.kind = "form", .name = "Nema_Dlg", .textContains = "Želite li kreirati novu šifru"}).Answer(1);
    u.Type("7");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "cTarifaPoreza");
    EXPECT_EQ(u.Art().FieldByName("Tarifa")->AsInteger(), 1);
    EXPECT_EQ(c->Text(), "22");
}

TEST_F(DataEditsTest, AnEmptiedTariffClearsTheFieldUnlessRequired)
{
    Unos<> u;
    auto* c = u.form->cTarifa;
    u.Focus(c);
    u.Clear();
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eCijena1");
    EXPECT_TRUE(u.Art().FieldByName("Tarifa")->IsNull());
    c->Required = true;
    // The first article has no tariff any more, so the required case moves to the next one, where
    // there is still something to empty.
    u.Art().Next();
    u.Focus(c);
    u.Clear();
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "cTarifaPoreza");
}

// The deleted record belongs to the article table the form edits, not to the tariffs the combo
// looks up. No question is scripted, since none is expected.
TEST_F(DataEditsTest, CtrlDelInALookupKeyFieldDeletesTheEditedRecordAtOnce)
{
    Unos<TDBKeyField, TDBLookupKeyField> u;
    auto* c = u.form->cTarifa;
    u.Focus(c);
    u.Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(u.Count(), 2);
    EXPECT_EQ(u.Kod(), "30");
    EXPECT_EQ(u.ActiveName(), "eNaziv");
}

// ---- value edits ----

TEST_F(DataEditsTest, APercentageEditComputesItsResultAndMovesOn)
{
    Unos<> u;
    u.Art().Edit();
    u.Art().FieldByName("Cijena1")->SetAsFloat(200);
    u.Art().Post();
    u.Focus(u.form->ePostotak);
    u.Type("15");
    u.Enter();
    // 15 percent of 200 is 30.
    EXPECT_DOUBLE_EQ(u.Art().FieldByName("Cijena2")->AsFloat(), 30);
    EXPECT_EQ(u.ActiveName(), "eIznos");
}

// The percentage is as short as the amount allows: 6.67 percent of 150 is 10.005 and rounds to
// 10.01, so 6.667 is needed, which gives 10.0005 and thus 10.00. A base of 0 gives 0 and not a
// division by zero.
TEST_F(DataEditsTest, ANumberEditGivesThePercentageOfItsBase)
{
    struct Case {
        double base, amount, percentage;
    } cases[] = {{200, 30, 15}, {3, 1, 33.3}, {150, 10, 6.667}, {0, 10, 0}, {150, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Unos<> u;
        u.Art().FieldByName("Porez")->Tag = 0;  // a percentage, not an amount of two decimals
        u.Art().Edit();
        u.Art().FieldByName("Cijena1")->SetAsFloat(c.base);
        // 7 differs from the amounts typed below, so each of them counts as a change and the
        // percentage is computed.
        u.Art().FieldByName("Cijena2")->SetAsFloat(7);
        u.Art().Post();
        u.Focus(u.form->eIznos);
        u.Clear();
        u.Type(std::to_string(int(c.amount)));
        u.Enter();
        EXPECT_NEAR(u.Art().FieldByName("Porez")->AsFloat(), c.percentage, 1e-9);
    }
}

TEST_F(DataEditsTest, TypingAndRestoringTheTextFiresTheEventWithoutRecomputing)
{
    Unos<> u;
    u.Art().Edit();
    u.Art().FieldByName("Cijena1")->SetAsFloat(200);
    u.Art().FieldByName("Porez")->SetAsFloat(10);
    // 99 does not fit the other two values on purpose: 10 percent of 200 is 20, so a recomputation
    // would show.
    u.Art().FieldByName("Cijena2")->SetAsFloat(99);
    u.Art().Post();
    int fired = 0;
    u.form->ePostotak->OnExitChanged = [&](TObject*) { ++fired; };
    u.Focus(u.form->ePostotak);
    // End drops the selection made on entry. The 5 is then added behind the text, and one
    // Backspace restores it exactly.
    u.Key(VK_END);
    u.Type("5");
    u.Key(VK_BACK, {}, 8);
    u.Enter();
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(u.Art().FieldByName("Cijena2")->AsFloat(), 99);
}

TEST_F(DataEditsTest, AValueTheHandlerRefusesComesBackPostedAndTheControlIsEnteredAgain)
{
    Unos<> u;
    auto* e = u.form->eNaziv;
    e->OnExitChanged = [](TObject* s) {
        // The handler lets the old value pass, so putting Mlijeko back does not raise again.
        if (static_cast<TDBVar*>(s)->Text() != "Mlijeko") throw Exception("krivo");
    };
    u.Focus(e);
    u.Clear();
    u.Type("Sok");
    u.Enter();
    EXPECT_EQ(u.ActiveName(), "eNaziv");
    EXPECT_TRUE(e->UnosAktivan());
    EXPECT_EQ(e->Text(), "Mlijeko");
    EXPECT_EQ(e->SelLength(), 7);
    // dsBrowse shows that the restored name has been posted and is not left as a pending edit.
    EXPECT_EQ(u.Art().State(), dsBrowse);
    EXPECT_EQ(u.Art().FieldByName("Naziv")->AsString(), "Mlijeko");
}

// Down and Up leave a value edit forwards and backwards, and OnExit fires for both, also the
// second time when nothing was typed. Without OnExitChanged the text still reaches the field.
TEST_F(DataEditsTest, AValueEditWithoutHandlerWritesThroughTheLinkOnly)
{
    Unos<> u;
    auto* e = u.form->eNaziv;
    int exits = 0;
    e->OnExit = [&](TObject*) { ++exits; };
    u.Focus(e);
    u.Clear();
    u.Type("Sok");
    u.Key(VK_DOWN);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(u.ActiveName(), "cTarifaPoreza");
    EXPECT_EQ(u.Art().FieldByName("Naziv")->AsString(), "Sok");
    u.Focus(e);
    u.Key(VK_UP);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(u.ActiveName(), "eSifra");
}

// The state follows the lookup table's data and not the focus: emptying the name and posting it
// turns the edit white, while appending a row turns it grey although that row has no name yet.
TEST_F(DataEditsTest, ANameEditIsATabStopOnlyWhileItsNameIsEmpty)
{
    Unos<> u;
    auto* name = u.form->eTarifaIme;
    EXPECT_FALSE(name->TabStop);
    EXPECT_EQ(name->Color, clBtnFace);
    u.Porez().Edit();
    u.Porez().FieldByName("Naziv")->Clear();
    u.Porez().Post();
    EXPECT_TRUE(name->TabStop);
    EXPECT_EQ(name->Color, clWindow);
    u.Porez().Append();
    EXPECT_FALSE(name->TabStop);  // a new record: grey
    u.Porez().Cancel();
    EXPECT_EQ(name->Tag, 55);
}

TEST_F(DataEditsTest, AFormHiddenDuringAnEntryFinishesIt)
{
    Unos<> u;
    int exits = 0;
    u.form->eNaziv->OnExit = [&](TObject*) { ++exits; };
    u.Focus(u.form->eNaziv);
    // The form is told that it is being hidden, and no focus move takes place. The entry must end
    // through this alone, with exactly one OnExit.
    DostaviPrikaz(u.form, false);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(u.form->eNaziv->Neaktivan());
}

}  // namespace

}  // namespace brissa
