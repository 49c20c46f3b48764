// The date picker: its title, the month steps, the keys and buttons that
// close it, and the callers' pattern (today for an empty field, nothing
// written on Odustani, the focus back on the field).
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/common/testing/LjuskaTest.h"

#include "platform/base/DateFormat.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"
#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {

// Tests the one picker that `ProzorDatuma` hands out, bound to `d` in each fixture. The first two
// tests set dates on `d` and click its buttons directly. The other two go the way a caller does:
// `Odgovori` queues what happens in the modal window, `IzaberiDatum` opens it and runs that, and
// the text and focus of the edit are checked after it returns. The answer has to be queued before
// the call. As the picker is shared, a test sets its own starting date and does not rely on the
// one left behind.
class IzborDatuma : public LjuskaTest {
protected:
    Tfm0003100IzaberiDatum& d = ProzorDatuma();
    // Answers the picker's modal show with what `radnja` does in it.
    void Odgovori(DialogScript& script, std::function<void(Tfm0003100IzaberiDatum&)> radnja)
    {
        // `radnja` is captured by copy, because the script runs it later, after `Odgovori` has
        // returned.
        script.Expect({.kind = "form", .name = "fm0003100IzaberiDatum"}).Do([radnja](const ModalQuestion& q) {
            auto* prozor = dynamic_cast<Tfm0003100IzaberiDatum*>(static_cast<TCustomForm*>(q.window));
            if (!prozor) {
                ADD_FAILURE() << "not the date picker";
                // A wrong window is answered as cancelled, so the modal call still returns and the
                // test can report the failure.
                return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
            }
            radnja(*prozor);
            return ModalAnswer{};
        });
    }
};

TEST_F(IzborDatuma, OneInstanceWithTheMonthAndYearAsTitleAndMondayFirst)
{
    EXPECT_EQ(&ProzorDatuma(), &d) << "every caller reuses the one picker";
    EXPECT_EQ(d.Caption(), "Izaberite datum");
    d.PostaviDatum(EncodeDate(2024, 2, 29));
    EXPECT_EQ(d.TitleLabel->Caption(), "veljača, 2024");
    EXPECT_EQ(d.Calendar1->CellText(0, 0), "pon");
    EXPECT_EQ(d.Calendar1->CellText(6, 0), "ned");
    EXPECT_EQ(d.IzabraniDatum(), EncodeDate(2024, 2, 29));
}

TEST_F(IzborDatuma, AMonthStepKeepsTheDayOrTakesTheMonthsLastDay)
{
    struct Slucaj {
        TDateTime od;
        bool naprijed;
        TDateTime ocekivano;
    };
    // The day is cut to the length of the target month: 31 January gives 29 February in 2024 but
    // 28 in 2023. The last two rows cross the year boundary in each direction.
    const Slucaj slucajevi[] = {
        {EncodeDate(2024, 1, 31), true, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 1, 31), true, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 3, 31), false, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 3, 30), false, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 12, 15), true, EncodeDate(2025, 1, 15)},
        {EncodeDate(2024, 1, 15), false, EncodeDate(2023, 12, 15)},
    };
    d.Show();
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(DateToStr(s.od));
        // Each case starts from its own date, so a wrong step does not carry over into the next
        // row.
        d.PostaviDatum(s.od);
        ASSERT_TRUE(vcltest::Click(s.naprijed ? d.NextMonthBtn : d.PrevMonthBtn));
        EXPECT_EQ(d.IzabraniDatum(), s.ocekivano);
        EXPECT_EQ(d.TitleLabel->Caption(), FormatDateTime("mmmm, yyyy", s.ocekivano));
    }
    d.Hide();
}

TEST_F(IzborDatuma, EscapeDoesNothingEnterChoosesAndADoubleClickChoosesTheDay)
{
    TForm forma(nullptr);
    auto* edit = MakeControl<TEdit>(&forma, &forma, "edDatum", 8, 8, 100, 21);
    forma.Show();
    edit->SetText("10.05.2024");
    DialogScript script;
    Odgovori(script, [](Tfm0003100IzaberiDatum& p) {
        EXPECT_EQ(p.IzabraniDatum(), EncodeDate(2024, 5, 10)) << "opens on the field's date";
        vcltest::PressKey(VK_ESCAPE, {}, p.Calendar1);
        EXPECT_EQ(p.ModalResult(), mrNone) << "Escape does not close it";
        // One day to the right of 10 May, so Enter has to write 11.05.2024 into the field.
        vcltest::PressKey(VK_RIGHT, {}, p.Calendar1);
        vcltest::PressKey(VK_RETURN, {}, p.Calendar1);
        EXPECT_EQ(p.ModalResult(), mrOk);
    });
    IzaberiDatum(edit);
    EXPECT_EQ(edit->Text(), "11.05.2024");
    EXPECT_EQ(vcltest::FocusedControl(&forma), edit);

    Odgovori(script, [](Tfm0003100IzaberiDatum& p) {
        int stupac = 0, redak = 0;
        p.Calendar1->CellOfDay(20, stupac, redak);
        // Seven columns for the weekdays and seven rows, the first of them holding the day names.
        // 20 May 2024 is a Monday, so its column is 0 and the press lands half a cell from the
        // left edge.
        const int sirina = p.Calendar1->Width() / 7, visina = p.Calendar1->Height() / 7;
        p.Calendar1->MouseDown(mbLeft, {}, stupac * sirina + sirina / 2, redak * visina + visina / 2);
        p.Calendar1->OnDblClick(p.Calendar1);
        EXPECT_EQ(p.ModalResult(), mrOk);
    });
    IzaberiDatum(edit);
    EXPECT_EQ(edit->Text(), "20.05.2024");
}

TEST_F(IzborDatuma, AnEmptyFieldOpensOnTodayAndOdustaniLeavesItEmpty)
{
    TForm forma(nullptr);
    auto* edit = MakeControl<TEdit>(&forma, &forma, "edDatum", 8, 8, 100, 21);
    auto* drugi = MakeControl<TEdit>(&forma, &forma, "edDrugi", 8, 40, 100, 21);
    forma.Show();
    // The focus starts on the other field, so the check after the call proves that `IzaberiDatum`
    // moved it.
    drugi->SetFocus();
    DialogScript script;
    Odgovori(script, [](Tfm0003100IzaberiDatum& p) {
        EXPECT_EQ(p.IzabraniDatum(), Date());
        ASSERT_TRUE(vcltest::Click(p.CancelBtn));
    });
    IzaberiDatum(edit);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(vcltest::FocusedControl(&forma), edit) << "the focus goes back to the date field";
    edit->SetText("nije datum");
    Odgovori(script, [](Tfm0003100IzaberiDatum& p) { EXPECT_EQ(p.IzabraniDatum(), Date()); });
    IzaberiDatum(edit);
    // Nothing pending means that the picker did open for the unreadable text as well.
    EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace

}  // namespace kontaro
