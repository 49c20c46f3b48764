// The coordinate editor driven by keys and buttons: Alt + arrows in edit
// mode move one field or all of them, "Spremi" writes the active set,
// "Odustani" brings the stored positions back, closing waits for browse mode.
#include "kontaro/payment_orders/_5000200VirmaniKoord.h"

#include <gtest/gtest.h>

#include "kontaro/payment_orders/_5000102VirmaniRep.h"
#include "kontaro/data/testing/PodaciTest.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/VclTesting.h"
#include "platform/vcl/Views.h"

namespace kontaro {

namespace {

// Fixture with both coordinate sets stored in the shared tables. The form is not made in SetUp,
// since each test first decides through Otvori which set is active.
class VirmaniKoordTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        staraSkupne_ = PutSkupne;
        KreirajTablice(skupne_, {"obrasci.db", "prekid.db", "_lockSkupne"});
        PutSkupne = skupne_.Path();
        OtvoriTablice({d_.taObrasci, d_.taPrekid}, PutSkupne);
        // Set 2 is set 1 moved 10 right and 5 down, and has no row for "sif3".
        for (const PoljeVirmana& p : PoljaVirmana()) {
            // The values go in as set, field, top, left.
            d_.taObrasci->AppendRecord({"virmani_tip1", p.polje, p.vrh, p.lijevo});
            if (std::string(p.polje) != "sif3")
                d_.taObrasci->AppendRecord({"virmani_tip2", p.polje, p.vrh + 5, p.lijevo + 10});
        }
    }
    void TearDown() override
    {
        if (forma_) {
            // Closing is refused in edit mode, so the handler is taken off in case a test ended
            // there.
            forma_->OnCloseQuery = nullptr;
            delete forma_;
        }
        PutSkupne = staraSkupne_;
        OffscreenTest::TearDown();
    }
    // The switch row is written before the form is created, so that the form opens on the wanted
    // set.
    void Otvori(int prekidac)
    {
        d_.taPrekid->AppendRecord({"virmani_koordinate", prekidac, "Aktivne koordinate virmana", "virm", "01"});
        forma_ = new Tfm5000200VirmaniKoord(nullptr);
        forma_->Show();
    }
    // Returns a stored position as left, then top, the reverse of the order in which the rows are
    // filled.
    std::pair<int, int> Spremljeno(const std::string& skup, const std::string& polje)
    {
        // The form saves through a table of its own, so this one has to be read again before the
        // row is looked at.
        d_.taObrasci->Refresh();
        EXPECT_TRUE(d_.taObrasci->FindKey({skup, polje})) << polje;
        return {int(d_.taObrasciLeft->AsInteger()), int(d_.taObrasciTop->AsInteger())};
    }

    ScratchDir skupne_;
    std::string staraSkupne_;
    TData d_;
    Tfm5000200VirmaniKoord* forma_ = nullptr;
};

TEST_F(VirmaniKoordTest, ButtonsStandAtTheActiveSetAndTheLabelNamesIt)
{
    Otvori(2);
    EXPECT_EQ(forma_->lbAktivno->Caption(), "Aktivne koordinate virmana: Tip 2, primjenite na obrasce u traci");
    // Set 1 has the amount at 422, 186; moved 10 right and 5 down that is 432, 191.
    EXPECT_EQ(forma_->TipkaPolja("iznos")->Left(), 432);
    EXPECT_EQ(forma_->TipkaPolja("iznos")->Top(), 191);
    EXPECT_EQ(forma_->TipkaPolja("sif3")->Left(), 586) << "no row: the layout position";
    EXPECT_EQ(forma_->TipkaPolja("sif3")->Top(), 151);
    EXPECT_EQ(forma_->TipkaPolja("zironateret")->Caption(), "Žiro račun na teret");
    EXPECT_FALSE(forma_->bbSpremi->Enabled());
    EXPECT_FALSE(forma_->bbOdustani->Enabled());
}

TEST_F(VirmaniKoordTest, AltArrowsMoveTheFocusedFieldOnlyInEditMode)
{
    Otvori(1);
    TButton* iznos = forma_->TipkaPolja("iznos");
    iznos->SetFocus();
    vcltest::PressKey(VK_RIGHT, ssAlt);
    EXPECT_EQ(iznos->Left(), 422) << "browse mode moves nothing";

    vcltest::Click(forma_, "bbIzmjena");
    // The click on "bbIzmjena" comes first, so the field is focused again before the arrows, which
    // move the focused one.
    iznos->SetFocus();
    struct Slucaj {
        WORD tipka;
        TShiftState pomocne;
        int lijevo, vrh;
    };
    // The cases build on each other, each starting where the last one ended: two steps right from
    // 422 give 424, then down, up and left end at 423, 186. With Ctrl or Shift added to Alt
    // nothing moves, so the last two repeat that place.
    const Slucaj slucajevi[] = {
        {VK_RIGHT, ssAlt, 423, 186},
        {VK_RIGHT, ssAlt, 424, 186},
        {VK_DOWN, ssAlt, 424, 187},
        {VK_UP, ssAlt, 424, 186},
        {VK_LEFT, ssAlt, 423, 186},
        {VK_RIGHT, ssAlt | ssCtrl, 423, 186},
        {VK_RIGHT, ssAlt | ssShift, 423, 186},
    };
    for (const Slucaj& s : slucajevi) {
        vcltest::PressKey(s.tipka, s.pomocne);
        EXPECT_EQ(iznos->Left(), s.lijevo);
        EXPECT_EQ(iznos->Top(), s.vrh);
    }
    // An arrow must move the button and not carry the focus to its neighbour, or the next key
    // would move another field.
    EXPECT_EQ(vcltest::FocusedControl(forma_), iznos);
    EXPECT_EQ(forma_->sb->Panels()[0].Text, "Horiz: 423");
    EXPECT_EQ(forma_->sb->Panels()[1].Text, "Vert: 186");
    EXPECT_EQ(forma_->TipkaPolja("svrha1")->Left(), 109) << "other fields stay at their stored place";
}

TEST_F(VirmaniKoordTest, AllFieldsAtOnceMoveEveryButton)
{
    Otvori(1);
    vcltest::Click(forma_, "bbIzmjena");
    vcltest::Click(forma_, "cbSvaPolja");
    ASSERT_TRUE(forma_->cbSvaPolja->Checked());
    // The focus was last on the check box and not on a field, yet the key still moves the fields.
    vcltest::PressKey(VK_RIGHT, ssAlt);
    int pomaknutih = 0;
    for (const PoljeVirmana& p : PoljaVirmana())
        if (forma_->TipkaPolja(p.polje)->Left() == p.lijevo + 1) ++pomaknutih;
    // Each field is compared with its own layout position plus one, so the count falls short if a
    // single button stays behind or moves twice.
    EXPECT_EQ(pomaknutih, 22);
    // With the whole set moving there is no single position to show, so the number is left out.
    EXPECT_EQ(forma_->sb->Panels()[0].Text, "Horiz");
}

TEST_F(VirmaniKoordTest, SaveWritesTheActiveSetAndCancelRestoresIt)
{
    // In set 2 the amount starts at top 191 and "sif3", without a row, at 151. One step down makes
    // them 192 and 152, but only the first has a row to be written to.
    Otvori(2);
    vcltest::Click(forma_, "bbIzmjena");
    forma_->TipkaPolja("iznos")->SetFocus();
    vcltest::PressKey(VK_DOWN, ssAlt);
    forma_->TipkaPolja("sif3")->SetFocus();
    vcltest::PressKey(VK_DOWN, ssAlt);
    vcltest::Click(forma_, "bbSpremi");
    EXPECT_FALSE(forma_->UIzmjeni());
    EXPECT_EQ(Spremljeno("virmani_tip2", "iznos"), (std::pair{432, 192}));
    EXPECT_EQ(Spremljeno("virmani_tip1", "iznos"), (std::pair{422, 186})) << "the other set is untouched";
    d_.taObrasci->Refresh();
    // Looked up directly, because Spremljeno expects the row to exist.
    EXPECT_FALSE(d_.taObrasci->FindKey({"virmani_tip2", "sif3"})) << "no row is added";

    vcltest::Click(forma_, "bbIzmjena");
    forma_->TipkaPolja("iznos")->SetFocus();
    // Two steps bring the amount to 430. Cancelling returns it to the 432 saved above, not to the
    // position it had when the form opened.
    vcltest::PressKey(VK_LEFT, ssAlt);
    vcltest::PressKey(VK_LEFT, ssAlt);
    vcltest::Click(forma_, "bbOdustani");
    EXPECT_EQ(forma_->TipkaPolja("iznos")->Left(), 432);
    EXPECT_EQ(forma_->TipkaPolja("sif3")->Top(), 152) << "without a row it stays where it was moved";
}

TEST_F(VirmaniKoordTest, ClosingIsRefusedWhileEditing)
{
    Otvori(1);
    vcltest::Click(forma_, "bbIzmjena");
    EXPECT_FALSE(forma_->bbIzlaz->Enabled());
    EXPECT_FALSE(forma_->CloseQuery());
    // Cancelling leaves edit mode, and with it the reason to refuse closing.
    vcltest::Click(forma_, "bbOdustani");
    EXPECT_TRUE(forma_->CloseQuery());
}

}  // namespace


namespace {

// A person's mouse over a field button: the status bar shows where it stands.
TEST_F(VirmaniKoordTest, ThePointerOverAFieldShowsItsPlace)
{
    realinput::Session sesija;
    Otvori(1);
    // Hidden and shown again so that the window comes up on the session's screen, as real mouse
    // input needs.
    forma_->Hide();
    forma_->Show();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Virmani - koordinate polja"; }));
    // Two fields are tried in turn, so the second round also proves that the status bar follows
    // the pointer and does not keep the first place.
    const struct {
        const char* polje;
        const char *horiz, *vert;
    } slucajevi[] = {{"nateret1", "Horiz: 180", "Vert: 58"}, {"iznos", "Horiz: 422", "Vert: 186"}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.polje);
        realinput::ClickNamed(s.polje);
        // The pointer's arrival is handled later by the message loop, so the first panel is waited
        // for; the second is read once that one is right.
        EXPECT_TRUE(realinput::WaitUntil([&] { return forma_->sb->Panels()[0].Text == s.horiz; }))
            << forma_->sb->Panels()[0].Text;
        EXPECT_EQ(forma_->sb->Panels()[1].Text, s.vert);
    }
}

}  // namespace

}  // namespace kontaro
