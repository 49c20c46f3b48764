// The results browsers as a payroll clerk works them with real Qt input: the
// search typed, a total deleted from the keyboard only after the question, a
// pay row deleted at once, and a row of a locked period kept with its message.
#include "kontaro/payroll/_3100800OpVrsteRada.h"
#include "kontaro/payroll/_3101000OpSuma.h"
#include "kontaro/payroll/tests/UnosPlaceTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"
#include "platform/win/LayerTexts.h"

namespace kontaro {

namespace {

// The two results browsers are worked one after the other in a single test, to set the delete that
// asks beside the one that does not. The rows left are counted in the tables themselves through
// Redova, independently of what a browser shows.
class StvarniUlazRezultata : public UnosPlaceTest {
protected:
    void SetUp() override
    {
        UnosPlaceTest::SetUp();
        SetProgramLanguage(UiLanguage::Croatian);  // the layers' own question, as in the program
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        sesija_.reset();
        // English is set again after the windows are closed, so the Croatian texts do not carry
        // over into other tests.
        SetProgramLanguage(UiLanguage::English);
        UnosPlaceTest::TearDown();
    }
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    std::unique_ptr<realinput::Session> sesija_;
};

TEST_F(StvarniUlazRezultata, OnlyTheTotalsAskBeforeAKeyboardDeleteAndALockedPeriodKeepsItsRows)
{
    Suma("20240101", 1, 800.0);
    Suma("20240101", 2, 1000.0);
    Pozovi3101000OpSuma("meni");
    auto* s = Aktivni<Tfm3101000OpSuma>();
    ASSERT_NE(s, nullptr);
    const std::string sume = "Rezultati obračuna za sumarno za pojedinog djelatnika";
    Aktivan(sume);
    EXPECT_EQ(vcltest::FocusedControl(s), s->edTrazi) << "the search has the keyboard";
    // The search takes the period and the start of the surname, parted by a semicolon. Both totals
    // are in the same period, so it is Hor that leads to employee 2.
    realinput::Type("20240101;Hor");
    ASSERT_EQ(s->Rezultati()->FieldByName("Radnik")->AsInteger(), 2);
    realinput::ClickNamed("DBGrid1");
    // Without the flag, a delete that skipped the question would also pass, as the row count comes
    // out the same.
    bool pitano = false;
    realinput::When("Potvrda", [&pitano] {
        pitano = true;
        realinput::Key("Return");
    });
    realinput::Key("Ctrl+Delete");
    ASSERT_TRUE(realinput::WaitUntil([] { return Redova("taOpSuma") == 1; }));
    EXPECT_TRUE(pitano);
    vcl::views::ActivateWindowOf(*s);
    // The totals window is closed before the next browser opens.
    realinput::Key("Ctrl+F4");

    // This row belongs to the locked period and the next one to an open period; apart from that,
    // they differ only in their amounts.
    Red("20231201", 1, 53, {{"Iznos", Variant(100.0)}});
    Red("20240101", 1, 53, {{"Iznos", Variant(50.0)}});
    Pozovi3100800OpVrsteRada("meni");
    auto* v = Aktivni<Tfm3100800OpVrsteRada>();
    ASSERT_NE(v, nullptr);
    const std::string vrste = "Rezultati obračuna za pojedinu vrstu rada";
    Aktivan(vrste);
    ASSERT_EQ(v->Rezultati()->FieldByName("Razdoblje")->AsString(), "20240101") << "the browse starts on the last row";
    realinput::ClickNamed("DBGrid1");
    realinput::Key("Ctrl+Delete");
    // No answer is prepared for this delete, so the row has to go without a question.
    ASSERT_TRUE(realinput::WaitUntil([] { return Redova("taOpVrsteRada") == 1; })) << "no question";
    vcl::views::ActivateWindowOf(*v);
    Aktivan(vrste);
    // With the open period's row gone, the browser stands on the locked one, which the next
    // Ctrl+Delete tries to remove.
    ASSERT_EQ(v->Rezultati()->FieldByName("Razdoblje")->AsString(), "20231201");
    bool odbijeno = false;
    realinput::When("Upozorenje", [&odbijeno] {
        odbijeno = true;
        realinput::Click("OK");
    });
    realinput::Key("Ctrl+Delete");
    // The flag is needed beside the window check, since the warning is also not shown before it
    // opens, and the wait would then end too early.
    ASSERT_TRUE(realinput::WaitUntil([&odbijeno] { return odbijeno && !realinput::WindowShown("Upozorenje"); }));
    // The count is still one, so the refused row was kept.
    EXPECT_EQ(Redova("taOpVrsteRada"), 1);
}

}  // namespace

}  // namespace kontaro
