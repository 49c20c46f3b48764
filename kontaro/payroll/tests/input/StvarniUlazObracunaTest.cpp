// The payroll run as a payroll clerk works it: real Qt mouse and key events to
// the window shown (a period code typed too long, the criterion clicked, an
// employee typed), the question and the final message answered in their own
// loops, and "Pre&kid" pressed while the run goes.
#include "kontaro/payroll/_3101100ObracunPlace.h"
#include "kontaro/payroll/tests/ObracunPlaceTest.h"

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Serves both as the title SetUp waits for and as the key by which the stop test catches the
// window during the run.
const char* const kNaslov = "Obračun plaća djelatnika";

// SetUp leaves the run window open and active, with three employees who have hours but no amounts
// yet. Each test prepares its answers to the coming boxes, starts the run, waits until the window
// is idle again, and then checks the stored rows and the log.
class StvarniUlazObracuna : public ObracunPlaceTest {
protected:
    void SetUp() override
    {
        ObracunPlaceTest::SetUp();
        Prekidac("obracun_rezijski1", true);
        // The hours are 101, 102 and 103. The last test expects gross pay of 1.010, 1.020 and
        // 1.030 from them, which is ten for each hour.
        for (int radnik : {1, 2, 3}) Red(kOzujak, radnik, 1, {{"SatiRada", Variant(100 + radnik)}});
        sesija_ = std::make_unique<realinput::Session>();
        Pozovi3101100ObracunPlace();
        f = Aktivni<Tfm3101100ObracunPlace>();
        // A failure here ends SetUp, and the test body is then skipped, so the tests can use f
        // without checking it.
        ASSERT_NE(f, nullptr);
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == kNaslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    void TearDown() override
    {
        // The window f points to is closed here, before the input session ends.
        ZatvoriProzore();
        sesija_.reset();
        ObracunPlaceTest::TearDown();
    }
    // SetUp stores hours only, so a first row with an amount means that the run has reached this
    // employee.
    static bool Obracunat(int radnik) { return !Redovi(kOzujak, radnik).at(1).praznoIznos; }
    std::unique_ptr<realinput::Session> sesija_;
    Tfm3101100ObracunPlace* f = nullptr;
};

TEST_F(StvarniUlazObracuna, OneEmployeeTypedAndCalculated)
{
    realinput::ClickNamed("edRazdoblje");
    realinput::Key("Ctrl+A");
    // Nine digits are typed and the edit keeps the first eight, which already form a valid period
    // code.
    realinput::Type("202403019");
    EXPECT_EQ(f->edRazdoblje->Text(), "20240301");
    EXPECT_EQ(f->edRazdobljeNaziv->Text(), "01.03.2024 - 31.03.2024");
    // The employee's edit stays off until the criterion for one employee is clicked.
    EXPECT_FALSE(f->edRadnik->Enabled());
    realinput::Click("Jednog djelatnika");
    ASSERT_TRUE(f->edRadnik->Enabled());
    realinput::ClickNamed("edRadnik");
    realinput::Type("2");
    EXPECT_EQ(f->edRadnikNaziv->Text(), "Horvat Ivan");
    // Both answers are prepared before the button is clicked: the first confirms the start, the
    // second closes the final message.
    realinput::When("Upozorenje", [] { realinput::Click("Obračun"); });
    realinput::When("Obavijest", [this] {
        EXPECT_TRUE(realinput::WindowShown("Obavijest"));
        // Checked while the final message is up: only the typed employee was counted, though three
        // have rows in the period.
        EXPECT_EQ(f->BrojObracunatih, 1);
        realinput::Click("OK");
    });
    realinput::ClickNamed("bbObracun");
    // The run is over when it is no longer marked as going and the panel of buttons is back. Both
    // are awaited before the rows are read.
    ASSERT_TRUE(realinput::WaitUntil([this] { return !f->UToku() && f->paTipke->Visible(); }));
    EXPECT_TRUE(Obracunat(2));
    // Employee 1 has hours in the same period and must stay without an amount.
    EXPECT_FALSE(Obracunat(1));
    EXPECT_NE(f->edZabiljeske->Lines().Text().find("*** Obračun za jednog djelatnika ***"), std::string::npos);
}

TEST_F(StvarniUlazObracuna, TheStopButtonPressedDuringTheRun)
{
    // The windows come in this order: the start question, the run window itself, the stop
    // question, the final message. Two of them share the title Upozorenje, so the order of these
    // calls matters.
    realinput::When("Upozorenje", [] { realinput::Click("Obračun"); });
    // Back in the window, the run going: the status panel shows and the criteria are off.
    realinput::When(kNaslov, [this] {
        EXPECT_TRUE(f->paStatus->Visible());
        EXPECT_FALSE(f->ScrollBox1->Enabled());
        realinput::ClickNamed("bbPrekidKorisnika");
    });
    // This second Upozorenje belongs to the stop button; the answer Prekid confirms that the run
    // is to end.
    realinput::When("Upozorenje", [] {
        EXPECT_TRUE(realinput::WindowShown("Upozorenje"));
        realinput::Click("Prekid");
    });
    realinput::When("Obavijest", [] { realinput::Click("OK"); });
    realinput::Key("Alt+O");
    ASSERT_TRUE(realinput::WaitUntil([this] { return !f->UToku() && f->paTipke->Visible(); }));
    EXPECT_NE(f->edZabiljeske->Lines().Text().find("GREŠKA: prekid obračuna!!!"), std::string::npos);
    // Only employee 3 is checked: the stop must leave at least that one without an amount.
    EXPECT_FALSE(Obracunat(3));
}

TEST_F(StvarniUlazObracuna, ThePayRunThenTheContributionsOnPay)
{
    // A single contribution at 10 percent, so the second run has exactly one row to write.
    DodajRed(TData().taDoprinosi,
             PutSkupne,
             {{"Sifra", Variant(10)},
              {"Tip_doprinosa", Variant(2)},
              {"RedBr", Variant(1)},
              {"Naziv", Variant("Zdravstveno")},
              {"Skupina_rada", Variant(1)},
              {"Stopa", Variant(10.0)}});
    // The order matters: the contributions are worked out on the pay that the first run stores.
    for (const char* tipka : {"bbObracun", "bbObracunDoprinosa"}) {
        SCOPED_TRACE(tipka);
        // Each run asks and reports afresh, so both answers are prepared again on every pass.
        realinput::When("Upozorenje", [] { realinput::Click("Obračun"); });
        realinput::When("Obavijest", [] { realinput::Click("OK"); });
        realinput::ClickNamed(tipka);
        ASSERT_TRUE(realinput::WaitUntil([this] { return !f->UToku() && f->paTipke->Visible(); }));
    }
    // Each employee's totals row, and the firm's contribution on 1.010 + 1.020 + 1.030.
    TData d;
    // The results are read through tables opened here, not through the window's own.
    OtvoriTablice({d.taOpSuma, d.taOpDoprinosi}, PutSkupnePar);
    for (int radnik : {1, 2, 3}) {
        ASSERT_TRUE(d.taOpSuma->FindKey({Variant(kOzujak), Variant(radnik)}));
        EXPECT_EQ(IznosPolja(d.taOpSuma->FieldByName("Brutto1")), Kn(1000 + 10 * radnik));
        EXPECT_EQ(IznosPolja(d.taOpSuma->FieldByName("IznosZaIsplatu")), Kn(1000 + 10 * radnik));
    }
    ASSERT_EQ(d.taOpDoprinosi->RecordCount(), 1);
    d.taOpDoprinosi->First();
    // Employee 0 marks the row as the firm's and not that of one person.
    EXPECT_EQ(d.taOpDoprinosi->FieldByName("Radnik")->AsInteger(), 0);
    // The base is 3.060, and 10 percent of it is 306.
    EXPECT_EQ(IznosPolja(d.taOpDoprinosi->FieldByName("Iznos")), Kn(306));
    EXPECT_NE(f->edZabiljeske->Lines().Text().find("Ukupno obračunati doprinosi na plaće: "), std::string::npos);
}

}  // namespace

}  // namespace kontaro
