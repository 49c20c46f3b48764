// The working forms' keyboard map, sizing and housekeeping; the resource
// guard; the form registry in its three opening modes.

#include "brissa/components/ControlHooks.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/ResourceGuard.h"
#include "brissa/components/Splash.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ProgramHooks.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

// A register: a grid, two edits, a button and a new-record button.
class TRegistar : public TMyFormX {
public:
    // The controls are made in tab order: Grid, Naziv, Cijena, OkBtn, NoviBtn. The key tests lean
    // on that order and on the positions, since some keys walk the order and others look for a
    // neighbour on the screen.
    explicit TRegistar(TComponent* owner) : TMyFormX(owner)
    {
        SetName("Registar");
        SetCaption("Registar");
        SetBounds(100, 100, 400, 300);
        grid = MakeControl<TDBGrid>(this, this, "Grid", 8, 8, 380, 120);
        grid->TabStop = true;
        naziv = MakeControl<TEdit>(this, this, "Naziv", 8, 140, 200, 22);
        cijena = MakeControl<TEdit>(this, this, "Cijena", 8, 170, 200, 22);
        ok = MakeControl<TMyBitBtn>(this, this, "OkBtn", 220, 140, 80, 24);
        ok->SetCaption("U redu");
        ok->OnClick = [this](TObject*) { ++okClicks; };
        novi = MakeControl<TMyBitBtn>(this, this, "NoviBtn", 220, 170, 80, 24);
        novi->SetCaption("Novi");
        novi->OnClick = [this](TObject*) { ++newClicks; };
        SetActiveControl(naziv);
        // The key goes by reference to ObradiTipke, together with the grid and the new-record
        // button. The lambda holds this, so reverse is read at the key press and a test may set it
        // after construction.
        OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
            ObradiTipke(this, key, shift, grid, novi, reverse);
        };
        ZavrsiKreiranje();
    }
    TDBGrid* grid;
    TEdit *naziv, *cijena;
    TMyBitBtn *ok, *novi;
    int okClicks = 0, newClicks = 0;
    bool reverse = false;
};

// Gives a test one shown TRegistar with measurements switched off. The registry is program-wide,
// so it is emptied before and after, or the next test would see leftover entries.
class FormBaseTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        OcistiRegistarFormi();
        NemaMjerenjaResursa();
        form = CreateForm<TRegistar>(nullptr);
        form->Show();
    }
    void TearDown() override
    {
        delete form;
        OcistiRegistarFormi();
        OffscreenTest::TearDown();
    }
    TRegistar* form = nullptr;
};

// Sends one key per row and compares the name of the control that ends up active. The order wraps:
// Left in the grid, the first control, lands on NoviBtn, the last. Alt+Right goes by place
// instead, from Naziv at x 8 to OkBtn at x 220 on the same y of 140.
TEST_F(FormBaseTest, TheKeyMapAsATableOfKeysAndShiftStates)
{
    struct Case {
        const char* what;
        const char* from;
        WORD key;
        TShiftState shift;
        TChar character;
        const char* focusAfter;
    } cases[] = {
        {"Enter in an edit goes on", "Naziv", VK_RETURN, {}, U'\r', "Cijena"},
        {"Shift+Enter moves nothing", "Naziv", VK_RETURN, ssShift, U'\r', "Naziv"},
        {"F5 is left to the control", "Naziv", VK_F5, {}, 0, "Naziv"},
        {"Ctrl+F5 too", "Naziv", VK_F5, ssCtrl, 0, "Naziv"},
        {"Down in an edit goes on", "Naziv", VK_DOWN, {}, 0, "Cijena"},
        {"Up in an edit goes back", "Cijena", VK_UP, {}, 0, "Naziv"},
        {"Ctrl+Down goes on", "Naziv", VK_DOWN, ssCtrl, 0, "Cijena"},
        {"Left in a grid goes back", "Grid", VK_LEFT, {}, 0, "NoviBtn"},
        {"Right in a grid goes on", "Grid", VK_RIGHT, {}, 0, "Naziv"},
        {"Alt+Right on a button goes right", "Naziv", VK_RIGHT, ssAlt, 0, "OkBtn"},
        {"Ctrl+Home goes to the grid", "Cijena", VK_HOME, ssCtrl, 0, "Grid"},
    };
    for (const Case& c : cases) {
        auto* from = vcltest::FindAs<TWinControl>(form, c.from);
        // Focus goes to another control first, so that setting it on the row's start control is a
        // real change whatever the previous row left active.
        form->ok->SetFocus();
        from->SetFocus();
        from->SendKey(c.key, c.shift, c.character);
        ASSERT_TRUE(form->ActiveControl()) << c.what;
        EXPECT_EQ(form->ActiveControl()->Name(), c.focusAfter) << c.what;
    }
}

TEST_F(FormBaseTest, LeftInAGridGoesForwardWhenTheFormReversesIt)
{
    form->reverse = true;
    form->grid->SetFocus();
    form->grid->SendKey(VK_LEFT, {}, 0);
    EXPECT_EQ(form->ActiveControl(), form->naziv);
}

// Ctrl+Enter both clicks novi and leaves the focus on it. The count must still be 1, although
// Enter on a focused button is itself a click, as the first half shows with ok.
TEST_F(FormBaseTest, EnterClicksAButtonAndCtrlEnterClicksTheNewRecordButtonOnce)
{
    form->ok->SetFocus();
    form->ok->SendKey(VK_RETURN, {}, U'\r');
    EXPECT_EQ(form->okClicks, 1);
    form->naziv->SetFocus();
    form->naziv->SendKey(VK_RETURN, ssCtrl, U'\n');
    EXPECT_EQ(form->newClicks, 1);
    EXPECT_EQ(form->ActiveControl(), form->novi);
    EXPECT_TRUE(TipkaObradena);
    form->novi->SendKey(VK_LEFT, {}, 0);  // an arrow on the button moves to the nearest control
    EXPECT_EQ(form->ActiveControl(), form->cijena);
}

TEST_F(FormBaseTest, EscClosesTheFormAndAModalFormEndsWithCancel)
{
    form->naziv->SendKey(VK_ESCAPE, {}, 27);
    EXPECT_FALSE(form->Visible());
    DialogScript script;
    script.Expect({.kind = "form", .name = "Registar"}).Do([](const ModalQuestion& q) {
        auto* f = static_cast<TRegistar*>(static_cast<TForm*>(q.window));
        // ModalAnswer{} names no result, so the mrCancel below comes from this key. The form can
        // be run again because the first Esc merely hid it.
        f->naziv->SendKey(VK_ESCAPE, {}, 27);
        return ModalAnswer{};
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

// The form was built 400 by 300. Asking for 600 by 500 leaves the width at 400 and takes the
// height of 500. The count of 5 is the grid, two edits and two buttons, without the form.
TEST_F(FormBaseTest, TheWidthSnapsBackWhileTheHeightFollows)
{
    form->SetBounds(form->Left(), form->Top(), 600, 500);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 500);
    EXPECT_EQ(BrojKontrola(form), 5);
}

// One OnEnter on cijena shows that the round passed through it a single time before returning to
// naziv. The form stays visible, where a plain Esc would have closed it.
TEST_F(FormBaseTest, CtrlEscVisitsEveryControlOnceAndComesBack)
{
    int enters = 0;
    form->cijena->OnEnter = [&](TObject*) { ++enters; };
    form->naziv->SetFocus();
    form->naziv->SendKey(VK_ESCAPE, ssCtrl, 0);
    EXPECT_EQ(form->ActiveControl(), form->naziv);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(form->Visible());
}

class ResourceGuardTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        OcistiRegistarFormi();
    }
    // Measurements go first, because tests put in functions that read their own variables. Then
    // the totals return to 0 and the limits to 50000 and 100000, which the freeing test below
    // lowers.
    void TearDown() override
    {
        NemaMjerenjaResursa();
        OcistiRegistarFormi();
        UkupnoKontrola = UkupnoKomponenti = 0;
        GranicaKontrola = 50000;
        GranicaKomponenti = 100000;
        OffscreenTest::TearDown();
    }
};

TEST_F(ResourceGuardTest, WithoutMeasurementsNothingIsFreed)
{
    EXPECT_EQ(SlobodniResursiSustava(), 200);
    TRegistar* kept = CreateForm<TRegistar>(nullptr);
    // The entry is tied to the variable kept, not to a copy of the pointer: freeing through such
    // an entry nulls the variable. That is why it is taken out before the local goes.
    SpremljeneForme().push_back(TFormVariable(kept));
    TRegistar* other = CreateForm<TRegistar>(nullptr);
    EXPECT_NE(kept, nullptr);
    delete other;
    MakniIzSpremista(kept);
    delete kept;
}

TEST_F(ResourceGuardTest, LowResourcesFreeCachedFormsBeforeANewOne)
{
    static TRegistar* cached = nullptr;
    cached = CreateForm<TRegistar>(nullptr);
    SpremljeneForme().push_back(TFormVariable());  // an empty entry goes
    SpremljeneForme().push_back(TFormVariable(cached));
    int frees = 0;
    // Reports 20 while the cached form lives and 60 once its variable is null, so the guard sees
    // its freeing take effect.
    SlobodniResursiSustava = [&] { return static_cast<std::uint16_t>(cached ? 20 : 60); };
    TRegistar* made = CreateForm<TRegistar>(nullptr);
    EXPECT_EQ(cached, nullptr);
    EXPECT_TRUE(SpremljeneForme().empty());
    (void)frees;
    delete made;
}

TEST_F(ResourceGuardTest, AControlsNewWindowFreesCachedFormsWhenUserResourcesAreLow)
{
    static TRegistar* cached = nullptr;
    cached = CreateForm<TRegistar>(nullptr);
    SpremljeneForme().push_back(TFormVariable(cached));
    TForm form(nullptr);
    auto* edit = MakeControl<TEdit>(&form, &form, "eNaziv", 0, 0, 100, 20);
    InstalirajPonasanjeKontrola();
    SlobodniResursiUSER = [&] { return static_cast<std::uint16_t>(cached ? 10 : 60); };
    // Asking for the handle makes the edit's window, and that is the moment the installed hook
    // looks at the USER reading.
    edit->Handle();
    ProgramHooks() = TProgramHooks{};
    EXPECT_EQ(cached, nullptr);
    EXPECT_TRUE(SpremljeneForme().empty());
}

TEST_F(ResourceGuardTest, FreeingLowersTheLimitsAndFreesUntilTheGoals)
{
    // Sized to ten up front: the entries refer to the elements themselves, and a vector that grew
    // would move them.
    static std::vector<TRegistar*> forms(10, nullptr);
    for (auto& f : forms) {
        f = CreateForm<TRegistar>(nullptr);
        SpremljeneForme().push_back(TFormVariable(f));
    }
    // The totals are overwritten after the ten forms exist. The limits become 80 percent of them,
    // 1000 to 800 and 3000 to 2400, and the goals 60 percent. Ten forms of 6 give back 60, leaving
    // 940 and 2940, so the freeing runs through the whole cache.
    UkupnoKontrola = 1000;
    UkupnoKomponenti = 3000;
    // Each form counts 6 controls and 6 components; the rest stand for forms the guard cannot free.
    EXPECT_TRUE(OslobodiResurse(nullptr));
    EXPECT_EQ(GranicaKontrola, 800);
    EXPECT_EQ(GranicaKomponenti, 2400);
    for (TRegistar* f : forms) EXPECT_EQ(f, nullptr);  // nothing could bring them to 600/1800: all freed
    EXPECT_FALSE(OslobodiJednuFormu(nullptr));
}

class FormRegistryTest : public FormBaseTest {};

TEST_F(FormRegistryTest, ANonModalFormOpenedTwiceComesToTheFrontAndASecondChildClosesTheFirst)
{
    static TRegistar* a = nullptr;
    static TRegistar* b = nullptr;
    a = CreateForm<TRegistar>(nullptr);
    b = CreateForm<TRegistar>(nullptr);
    NacinOtvaranja = 2;
    // The first call has no caller and makes form the bottom entry; the second puts a on top of
    // it, which gives two entries.
    PrikaziFormu(form, nullptr);
    PrikaziFormu(a, form);
    ASSERT_EQ(OtvoreneForme().size(), 2u);
    EXPECT_TRUE(a->Visible());
    PrikaziFormu(a, form);
    EXPECT_EQ(OtvoreneForme().size(), 2u);
    PrikaziFormu(b, form);  // the caller's second child closes the first
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(b->Visible());
    ASSERT_EQ(OtvoreneForme().size(), 2u);
    EXPECT_EQ(OtvoreneForme()[1].Forma.Get(), b);
    EXPECT_EQ(OtvoreneForme()[0].Dijete.Get(), b);
    ASSERT_EQ(SpremljeneForme().size(), 1u);
    EXPECT_EQ(SpremljeneForme()[0].Get(), a);
    // Clears the entries tied to a and b before the forms behind them are deleted.
    OcistiRegistarFormi();
    delete a;
    delete b;
}

// Runs a modal form through both modes and ends it with Esc. Mode 0 frees it, which nulls the
// variable; mode 1 leaves it cached, so there the test clears the registry and deletes it itself.
TEST_F(FormRegistryTest, ModeZeroFreesTheModalFormAndModeOneKeepsIt)
{
    static TRegistar* modal = nullptr;
    for (int mode : {0, 1}) {
        modal = CreateForm<TRegistar>(nullptr);
        NacinOtvaranja = static_cast<unsigned char>(mode);
        DialogScript script;
        script.Expect({.kind = "form", .name = "Registar"}).Do([](const ModalQuestion& q) {
            static_cast<TRegistar*>(static_cast<TForm*>(q.window))->naziv->SendKey(VK_ESCAPE, {}, 27);
            return ModalAnswer{};
        });
        PrikaziFormu(modal, form);
        EXPECT_TRUE(form->Visible()) << mode;
        if (mode == 0) {
            EXPECT_EQ(modal, nullptr);
        } else {
            ASSERT_NE(modal, nullptr);
            ASSERT_EQ(SpremljeneForme().size(), 1u);
            EXPECT_EQ(SpremljeneForme()[0].Get(), modal);
            OcistiRegistarFormi();
            delete modal;
        }
    }
}

// Fills the registry with 255 entries over null pointers, since the limit counts entries, not
// living forms. The next form is left unshown and the count stays at 255.
TEST_F(FormRegistryTest, TheTwoHundredFiftySixthFormIsRefused)
{
    static std::vector<TRegistar*> forms(256, nullptr);
    NacinOtvaranja = 2;
    for (int i = 0; i < 255; ++i) {
        OtvoreneForme().push_back({TFormVariable(forms[static_cast<std::size_t>(i)]), {}, {}});
    }
    forms[255] = CreateForm<TRegistar>(nullptr);
    PrikaziFormu(forms[255], nullptr);
    EXPECT_FALSE(forms[255]->Visible());
    EXPECT_EQ(OtvoreneForme().size(), 255u);
    OcistiRegistarFormi();
    delete forms[255];
}

TEST(KreirajPutanju, AnExistingFolderIsTrueAndANewOneIsMade)
{
    EXPECT_TRUE(KreirajPutanju("/tmp"));
    std::string fresh = "/tmp/brissa_kreiraj_" + std::to_string(::getpid());
    EXPECT_TRUE(KreirajPutanju(fresh));
    EXPECT_TRUE(KreirajPutanju(fresh));
    std::remove(fresh.c_str());
}

}  // namespace

namespace {

// Records the show hook's calls.
std::vector<std::string> hookCalls;

// Writes its name and a sign to hookCalls, a plus for showing and a minus while SkrivanjeUTijeku
// is set, so one list shows both order and direction.
class TProbePanel : public TPanel, public TPosDataControl {
public:
    using TPanel::TPanel;
    void ObradiPrikaz() override { hookCalls.push_back(Name() + (SkrivanjeUTijeku ? "-" : "+")); }
};

class TProbeLabel : public TLabel, public TPosDataControl {
public:
    using TLabel::TLabel;
    void ObradiPrikaz() override { hookCalls.push_back(Name() + (SkrivanjeUTijeku ? "-" : "+")); }
};

class ShowHookTest : public OffscreenTest {};

// Calls DostaviPrikaz directly, without showing the form. On showing, Label comes before Inner
// although it was made after it, because painted children are served before windowed ones. On
// hiding, Inner goes before Outer and the label gets no call.
TEST_F(ShowHookTest, ShowingReachesAControlThenItsPaintedChildrenAndHidingGoesDescendantsFirst)
{
    TMyFormX form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* outer = MakeControl<TProbePanel>(&form, &form, "Outer", 0, 0, 300, 200);
    MakeControl<TProbePanel>(&form, outer, "Inner", 10, 10, 100, 100);
    MakeControl<TProbeLabel>(&form, outer, "Label", 120, 10, 100, 20);
    form.ZavrsiKreiranje();
    hookCalls.clear();
    DostaviPrikaz(&form, true);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Outer+", "Label+", "Inner+"}));
    hookCalls.clear();
    DostaviPrikaz(&form, false);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Inner-", "Outer-"}));
    EXPECT_FALSE(SkrivanjeUTijeku);
}

TEST_F(ShowHookTest, APanelShownOrHiddenLaterOnAShownFormGetsTheHookToo)
{
    InstalirajPonasanjeKontrola();
    TMyFormX form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* outer = MakeControl<TProbePanel>(&form, &form, "Outer", 0, 0, 300, 200);
    auto* inner = MakeControl<TProbePanel>(&form, outer, "Inner", 10, 10, 100, 100);
    MakeControl<TProbeLabel>(&form, inner, "Label", 10, 10, 50, 20);
    form.ZavrsiKreiranje();
    inner->SetVisible(false);  // the form is not shown yet: nothing is told
    hookCalls.clear();
    form.Show();
    hookCalls.clear();
    inner->SetVisible(true);
    // Outer did not change and gets no call. Label, now inside Inner, is told on showing but,
    // below, not on hiding.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Inner+", "Label+"}));
    hookCalls.clear();
    inner->SetVisible(false);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"Inner-"}));
    form.Hide();
    hookCalls.clear();
    inner->SetVisible(true);  // its form is hidden: not shown, not told
    EXPECT_TRUE(hookCalls.empty());
    ProgramHooks() = TProgramHooks{};
}

}  // namespace

}  // namespace brissa
