// The splitter: the control it follows grows and shrinks within the limits,
// by the model and by a person's drag on the screen.

#include <gtest/gtest.h>

#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/tests/TestForms.h"

namespace {

// A form of 400 x 300: an upper panel of 100, the splitter, a lower panel filling the rest.
struct Podjela {
    TForm* form;
    TPanel *gore, *dolje;
    TSplitter* splitter;
};

// The starting heights fill the form exactly, 100 + 3 + 197 = 300, so the heights expected in the
// tests can be worked out from these numbers.
Podjela Napravi(TestForms& forms)
{
    Podjela p;
    p.form = forms.Make("Podjela", "Podjela");
    p.gore = Put<TPanel>(p.form, "Gore", 0, 0, 400, 100);
    p.gore->Align = alTop;
    p.splitter = Put<TSplitter>(p.form, "Splitter1", 0, 100, 400, 3);
    p.splitter->Align = alTop;
    p.splitter->Cursor = crVSplit;
    p.dolje = Put<TPanel>(p.form, "Dolje", 0, 103, 400, 197);
    p.dolje->Align = alClient;
    return p;
}

class Splitter : public ::testing::Test {
protected:
    // Runs before each test body, so the application exists before the first form is made.
    void SetUp() override { EnsureOffscreenApp(); }
    TestForms forms_;
};

TEST_F(Splitter, ADragResizesTheControlItFollowsWithinTheLimits)
{
    Podjela p = Napravi(forms_);
    int pomaci = 0;
    p.splitter->OnMoved = [&](TObject*) { ++pomaci; };
    EXPECT_EQ(p.splitter->ResizedControl(), p.gore);
    struct Slucaj {
        int pomak, visina;
    } slucajevi[] = {
        {40, 140},    // down: the upper panel grows
        {-60, 80},    // up: it shrinks
        {-200, 30},   // never below MinSize
        {1000, 267},  // the rest keeps MinSize: 300 - 3 - 30
    };
    // The cases build on each other, since nothing resets the panel between them: 100 + 40 = 140,
    // then 140 - 60 = 80, then 80 - 200 stops at 30, and 30 + 1000 stops at 267. Reordering them
    // changes the expected heights.
    for (const Slucaj& s : slucajevi) {
        p.splitter->MouseDown(mbLeft, TShiftState(), 1, 1);
        p.splitter->MouseUp(mbLeft, TShiftState(), 1, 1 + s.pomak);
        EXPECT_EQ(p.gore->Height(), s.visina) << s.pomak;
        EXPECT_EQ(p.splitter->Top(), s.visina) << "the splitter stays under the panel";
    }
    // One OnMoved for each drag, including the two that a limit cut short.
    EXPECT_EQ(pomaci, 4);
    p.splitter->MouseUp(mbLeft, TShiftState(), 1, 50);
    EXPECT_EQ(p.gore->Height(), 267) << "a release without a press moves nothing";
}

TEST_F(Splitter, ABottomOrRightSplitterResizesTheControlBehindIt)
{
    TForm* f = forms_.Make("Desno", "Desno");
    auto* lijevo = Put<TPanel>(f, "Lijevo", 0, 0, 297, 300);
    lijevo->Align = alClient;
    auto* s = Put<TSplitter>(f, "Splitter1", 297, 0, 3, 300);
    s->Align = alRight;
    auto* desno = Put<TPanel>(f, "Desno", 300, 0, 100, 300);
    desno->Align = alRight;
    EXPECT_EQ(s->ResizedControl(), desno);
    // MoveBy returns the distance moved. The bar goes from 297 to 247, and the panel behind it
    // takes the 50 pixels: its left edge goes from 300 to 250 and its width from 100 to 150.
    EXPECT_EQ(s->MoveBy(-50), -50);
    EXPECT_EQ(desno->Width(), 150);
    EXPECT_EQ(desno->Left(), 250);
    EXPECT_EQ(s->Left(), 247);
    EXPECT_EQ(lijevo->Width(), 297) << "the client control is laid out by the views";
}

class SplitterByHand : public RealInputTest {
protected:
    TestForms forms_;
};

TEST_F(SplitterByHand, DraggingTheBarWithTheMouseMovesIt)
{
    Podjela p = Napravi(forms_);
    p.form->Show();
    vcl::views::RefreshAll();
    // The drags find the bar by name in a window on the screen, so the test stops here if the form
    // never appears.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Podjela"); }));
    realinput::DragNamed("Splitter1", 0, 50);
    EXPECT_EQ(p.gore->Height(), 150);
    // This drag starts from the height the first one left: 150 - 20 = 130, which puts the lower
    // panel at 130 + 3 = 133.
    realinput::DragNamed("Splitter1", 0, -20);
    EXPECT_EQ(p.gore->Height(), 130);
    EXPECT_EQ(p.dolje->Top(), 133) << "the lower panel follows on the screen";
}

}  // namespace
