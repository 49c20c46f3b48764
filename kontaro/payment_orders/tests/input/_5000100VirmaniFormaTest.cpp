// The payment orders window driven as a person would: a new order is
// proposed with the firm's defaults, typed and saved; a taken code is
// refused; marking refreshes the marked label; closing waits for the save.
#include "kontaro/payment_orders/_5000100Virmani.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "platform/base/DateFormat.h"

#include <gtest/gtest.h>

#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/VclTesting.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Fixture that opens the window over empty order tables and one partner, the firm itself. Tests
// type and click through vcltest, and each one that starts an entry is expected to end it by
// saving or cancelling.
class VirmaniFormaTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // TearDown restores these by position, so the order here has to match its indexes 0, 1 and
        // 2.
        stare_ = {PutSkupne, PutSkupnePar, TekuciPartner};
        staraPostavke_ = FormatSettings;
        FormatSettings = TFormatSettings::Croatian();
        KreirajTablice(skupne_, {"partneri", "vri_sif", "prekid.db"});
        KreirajTablice(firma_, {"virmani", "_lockSkupnePar"});
        PutSkupne = skupne_.Path();
        PutSkupnePar = firma_.Path();
        // Partner 7 is the current firm. Its row below has to exist before the window opens,
        // because new orders take their payer's details from it.
        TekuciPartner = "7";
        TData d;
        OtvoriTablicu(d.taPartneri, PutSkupne);
        d.taPartneri->Append();
        d.taPartneriSifra->SetAsInteger(7);
        d.taPartneriNaziv->SetAsString("Čvor d.o.o.");
        d.taPartneriMjesto->SetAsString("Đakovo");
        // The part before the hyphen, 2360000, is what a new order proposes as "jedinica".
        d.taPartneriZiro_racun1->SetAsString("2360000-1101234567");
        d.taPartneri->Post();
        forma_ = new Tfm5000100Virmani(nullptr);
        forma_->Show();
        // Starts the window the way the menu does, after it is shown.
        forma_->Pokreni(UlazForme{.nacin = "meni"});
    }
    void TearDown() override
    {
        if (forma_) {
            // Closing is refused while an order is in entry, so the handler is taken off before
            // the form goes, whatever state a failed test left it in.
            forma_->OnCloseQuery = nullptr;
            delete forma_;
        }
        PutSkupne = stare_[0];
        PutSkupnePar = stare_[1];
        TekuciPartner = stare_[2];
        FormatSettings = staraPostavke_;
        OffscreenTest::TearDown();
    }
    // Types into a field the way a person would. Selecting the old content first makes the text
    // replace it; otherwise "V1" typed into a field proposing "V2" would be added to it.
    void Upisi(const char* polje, const std::string& tekst)
    {
        TDBEdit* edit = forma_->Polje(polje);
        edit->SetFocus();
        edit->SelectAll();
        vcltest::TypeText(tekst);
    }
    // Leaves the window in entry, so the caller must finish with "bbSpremi" or "bbOdustani". An
    // ASSERT failing in here ends only this helper, not the test that called it.
    void NoviVirman(const std::string& svrha, const std::string& iznos)
    {
        ASSERT_TRUE(vcltest::Click(forma_, "bbUnos"));
        Upisi("svrha1", svrha);
        Upisi("iznos", iznos);
    }

    ScratchDir skupne_, firma_;
    std::vector<std::string> stare_;
    TFormatSettings staraPostavke_;
    Tfm5000100Virmani* forma_ = nullptr;
};

TEST_F(VirmaniFormaTest, ANewOrderIsProposedWithTheFirmsDefaultsAndSaved)
{
    // With no orders the label still shows a count and a total, both zero.
    EXPECT_EQ(forma_->lbOznaceno->Caption(), "0 / 0,00");
    EXPECT_EQ(forma_->sb->Panels()[0].Text, "Pregled");
    EXPECT_FALSE(forma_->edSifraPartnera->Visible());
    NoviVirman("Plaćanje računa 12", "1250");
    EXPECT_EQ(forma_->sb->Panels()[0].Text, "Unos");
    EXPECT_TRUE(forma_->edSifraPartnera->Visible());
    // The first code in an empty table is V1. Once that order is saved the next entry proposes V2.
    EXPECT_EQ(forma_->Polje("sifra")->Text(), "V1");
    EXPECT_EQ(forma_->Polje("jedinica")->Text(), "2360000");
    EXPECT_EQ(forma_->Polje("nateret2")->Text(), "Čvor d.o.o.");
    EXPECT_FALSE(forma_->CloseQuery()) << "no closing while an order is entered";
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    EXPECT_EQ(forma_->sb->Panels()[0].Text, "Pregled");
    EXPECT_EQ(forma_->Pregled()->RecordCount(), 1);
    EXPECT_EQ(forma_->Pregled()->FieldByName("Svrha1")->AsString(), "Plaćanje računa 12");
    EXPECT_DOUBLE_EQ(forma_->Pregled()->FieldByName("Iznos")->AsFloat(), 1250.0);

    NoviVirman("Druga", "10");
    EXPECT_EQ(forma_->Polje("sifra")->Text(), "V2");
    // Cancelling must leave nothing behind: the count stays at one, and the window may close
    // again.
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
    EXPECT_EQ(forma_->Pregled()->RecordCount(), 1);
    EXPECT_TRUE(forma_->CloseQuery());
}

TEST_F(VirmaniFormaTest, ATakenCodeIsRefusedAndTheOrderStaysInEntry)
{
    NoviVirman("Prva", "1");
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    NoviVirman("Druga", "2");
    // The second order is proposed as V2, so the clash with the saved V1 has to be typed in.
    Upisi("sifra", "V1");
    DialogScript script;
    // The answer is set up before the click, because the message is modal and the click does not
    // return until it is answered.
    OdgovoriPoruci(script, "Šifra već postoji...", 1);
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    // The entry is still open and the cursor stands in the code field, so the person can correct
    // the code without losing the rest.
    EXPECT_EQ(forma_->Stanje(), dsInsert);
    EXPECT_EQ(vcltest::FocusedControl(forma_), forma_->Polje("sifra"));
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

TEST_F(VirmaniFormaTest, APartnerCodeFillsThePayeeAndAnUnknownOneEmptiesIt)
{
    NoviVirman("Prva", "1");
    forma_->edSifraPartnera->SetFocus();
    // The partner is looked up on each keystroke, without leaving the field: "7" fills the payee
    // at once, and the "9" after it makes 79, which must empty it again.
    vcltest::TypeText("7");
    EXPECT_EQ(forma_->Polje("ukorist2")->Text(), "Čvor d.o.o.");
    EXPECT_EQ(forma_->Polje("ukorist3")->Text(), "Đakovo");
    EXPECT_EQ(forma_->Polje("ziroukorist")->Text(), "2360000-1101234567");
    vcltest::TypeText("9");  // 79: no such partner
    EXPECT_EQ(forma_->Polje("ukorist2")->Text(), "");
    EXPECT_EQ(forma_->Polje("ziroukorist")->Text(), "");
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

// The partners register as the payee's picker: it records how it was asked.
class TfmPartneriIzbornik : public TForm, public IUlazRegistra {
public:
    explicit TfmPartneriIzbornik(TComponent* o) : TForm(o) {}
    // Keeps each way the picker was started, in order, so that a test can tell a reused window
    // from a second one.
    void Pokreni(const UlazForme& ulaz) override { nacini.push_back(ulaz.nacin); }
    std::vector<std::string> nacini;
};

TEST_F(VirmaniFormaTest, ALetterInThePartnerCodeOpensThePartnersAsAPickerWithThatLetter)
{
    // The window is opened by its registered class name, so registering this class under that name
    // brings it up in place of the real register.
    RegistrirajFormu("Tfm1500100Partneri", [](TComponent* o) -> TCustomForm* { return new TfmPartneriIzbornik(o); });
    NoviVirman("Prva", "1");
    forma_->edSifraPartnera->SetFocus();
    vcltest::TypeText("K");
    // A second request, now by the button and so without a letter. It must reach the window that
    // is already open, which then holds "K" and "" in its list.
    ASSERT_TRUE(vcltest::Click(forma_->btSifraPartnera));
    auto prozori = ProzoriKlase("Tfm1500100Partneri");
    ASSERT_EQ(prozori.size(), 1u) << "the picker is reused";
    EXPECT_EQ(dynamic_cast<TfmPartneriIzbornik*>(prozori[0])->nacini, (std::vector<std::string>{"K", ""}));
    EXPECT_EQ(forma_->edSifraPartnera->Text(), "") << "the key is dropped";
    EXPECT_EQ(vcltest::FocusedControl(forma_), forma_->edSifraPartnera);
    // The picker and its registration would outlast this test, so both are removed before later
    // tests look for that class.
    delete prozori[0];
    OdregistrirajFormu("Tfm1500100Partneri");
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

TEST_F(VirmaniFormaTest, OnlyAWholePartnerCodeFindsItsPartner)
{
    TData d;
    OtvoriTablicu(d.taPartneri, PutSkupne);
    // Nine digits, so that the cases can put a longer code beside one that shares its first nine
    // digits.
    d.taPartneri->Append();
    d.taPartneriSifra->SetAsInteger(123456789);
    d.taPartneriNaziv->SetAsString("Devet d.d.");
    d.taPartneri->Post();
    d.taPartneri->Close();
    // The cases run one after another in the same entry, so an empty payee also shows that the one
    // found before was cleared. "07" finds partner 7, since codes compare as numbers.
    const struct {
        const char* upisano;
        const char* primatelj;
    } slucajevi[] = {
        {"123456789", "Devet d.d."},
        {"1234567890", ""},   // a tenth digit is another code, not the first nine
        {"99999999999", ""},  // longer than any code
        {"7", "Čvor d.o.o."},
        {"07", "Čvor d.o.o."},
    };
    NoviVirman("Prva", "1");
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.upisano);
        // Sets the whole code in one step; typed digit by digit it would be looked up at each
        // prefix as well.
        forma_->edSifraPartnera->SetText(s.upisano);
        EXPECT_EQ(forma_->Polje("ukorist2")->Text(), s.primatelj);
    }
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

TEST_F(VirmaniFormaTest, EditingAnOrderStartsWithAnEmptyPartnerCodeAndKeepsItsPayee)
{
    NoviVirman("Prva", "1");
    // A payee typed by hand belongs to no partner, so a lookup during editing could not bring it
    // back.
    Upisi("ukorist2", "Ivan Horvat");
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    // This entry is cancelled, but it leaves a "7" typed in the partner code. Editing the first
    // order must then start with that box empty, and emptying it must not wipe the payee as an
    // unknown code would.
    ASSERT_TRUE(vcltest::Click(forma_, "bbUnos"));
    forma_->edSifraPartnera->SetFocus();
    vcltest::TypeText("7");
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
    forma_->Pregled()->First();
    ASSERT_TRUE(vcltest::Click(forma_, "bbIzmjena"));
    EXPECT_EQ(forma_->Stanje(), dsEdit);
    EXPECT_EQ(forma_->edSifraPartnera->Text(), "");
    EXPECT_EQ(forma_->Polje("ukorist2")->Text(), "Ivan Horvat");
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

TEST_F(VirmaniFormaTest, MarkingShowsTheCountAndTotalOfMarkedOrders)
{
    NoviVirman("Prva", "1000");
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    NoviVirman("Druga", "250");
    ASSERT_TRUE(vcltest::Click(forma_, "bbSpremi"));
    forma_->Pregled()->First();
    // A click turns the mark of the current order round and moves on to the next, so two clicks
    // from the first row mark both orders: 1000 + 250 gives "2 / 1.250,00".
    ASSERT_TRUE(vcltest::Click(forma_, "bbOznaci"));
    ASSERT_TRUE(vcltest::Click(forma_, "bbOznaci"));
    EXPECT_EQ(forma_->lbOznaceno->Caption(), "2 / 1.250,00");
    // Back on the first order, a third click takes its mark off again. The 1000 leaves the total
    // and "1 / 250,00" remains.
    forma_->Pregled()->First();
    ASSERT_TRUE(vcltest::Click(forma_, "bbOznaci"));
    EXPECT_EQ(forma_->lbOznaceno->Caption(), "1 / 250,00");
}

}  // namespace

namespace {

TEST_F(VirmaniFormaTest, TheDateButtonOpensThePickerOnTheOrdersDateAndWritesTheChoice)
{
    EXPECT_FALSE(forma_->btDatum->Enabled()) << "only while an order is entered or edited";
    NoviVirman("Prva", "1");
    // A new order is proposed with tomorrow's date; adding 1 to a TDateTime moves it by one day.
    const TDateTime sutra = Date() + 1;
    DialogScript script;
    // Set up before the button is pressed, because the picker is modal and these steps run while
    // the click is still waiting for it.
    script.Expect({.kind = "form", .name = "fm0003100IzaberiDatum"}).Do([sutra](const ModalQuestion& q) {
        auto* p = static_cast<Tfm0003100IzaberiDatum*>(static_cast<TCustomForm*>(q.window));
        EXPECT_EQ(p->IzabraniDatum(), sutra) << "the order's proposed date";
        vcltest::Click(p->NextMonthBtn);
        vcltest::Click(p->OkBtn);
        return ModalAnswer{};
    });
    ASSERT_TRUE(vcltest::Click(forma_->btDatum));
    int g = 0, m = 0, d = 0;
    DecodeDate(sutra, g, m, d);
    ++m;
    // After December comes January of the next year: month 13 of 2024 becomes month 1 of 2025.
    if (m > 12) m = 1, ++g;
    // Dropping the first two characters leaves month and year, as in ".04.2024". The day is not
    // compared, because the next month may be too short for it; day 1 is used since each month has
    // it.
    EXPECT_EQ(forma_->Polje("datum")->Text().substr(2), FormatDateTime(".mm.yyyy", EncodeDate(g, m, 1)));
    EXPECT_EQ(vcltest::FocusedControl(forma_), forma_->Polje("datum"));
    ASSERT_TRUE(vcltest::Click(forma_, "bbOdustani"));
}

}  // namespace


namespace {

// The date button with a person's mouse: the picker comes up on the order's
// date, the next month is chosen and O&K writes it.
TEST_F(VirmaniFormaTest, ThePickedDateArrivesThroughTheWindowsOwnLoop)
{
    realinput::Session sesija;  // the window is shown again, now on the screen a person sits at
    forma_->Hide();
    // The wait below knows the window by this title.
    forma_->SetCaption("Virmani");
    forma_->Show();
    vcl::views::RefreshAll();
    // Real clicks go to whatever is on the screen, so none is sent before the window is active.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Virmani"; }));
    realinput::Click("Unos");
    const TDateTime sutra = Date() + 1;
    // Registered before the button is clicked, so that the steps are ready when a window with this
    // title comes up.
    realinput::When("Izaberite datum", [] {
        realinput::Click(">");
        realinput::Click("OK");
    });
    realinput::ClickNamed("btDatum");
    int g = 0, m = 0, d = 0;
    DecodeDate(sutra, g, m, d);
    if (++m > 12) m = 1, ++g;
    // Mouse input arrives through the message loop some time after it is sent, so the field is
    // polled and not read once.
    ASSERT_TRUE(realinput::WaitUntil([&] {
        return forma_->Polje("datum")->Text().substr(2) == FormatDateTime(".mm.yyyy", EncodeDate(g, m, 1));
    })) << forma_->Polje("datum")->Text();
    realinput::Click("Odustani");
}

}  // namespace

}  // namespace kontaro
