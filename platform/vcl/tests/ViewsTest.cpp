// The Qt views of the forms on the offscreen platform: widgets made from the
// model, Qt input going back through the model, modal forms run by a real
// event loop, menus, painted controls and MDI children.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsQt.h"
#include <algorithm>
#include <set>
#include "platform/win/Resources.h"
#include "platform/vcl/tests/TestForms.h"

namespace {

using vcl::views::WidgetOf;

// Gives the widget of `control` as the Qt class T. qobject_cast answers null both for a control
// without a widget and for a widget of another class, so one ASSERT_NE on the result checks that
// the view exists and that it is of the expected kind.
template <class T>
T* Widget(const TControl* control)
{
    return qobject_cast<T*>(WidgetOf(control));
}

// Sends the press and the release straight to `widget`, whichever widget has Qt's focus. sendEvent
// returns after the handlers have run, so a test can look at the model on the next line. Qt's own
// shortcut handling is not consulted on this way; the tab test, which needs input to arrive
// through the window, uses QTest::keyClick on the window handle instead.
void SendKey(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    // The release goes to the same widget even when the press has moved the focus, as Tab does, so
    // `widget` has to outlive the handling of the press.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Views on for the offscreen platform; every form made here goes at the end.
class Views : public ::testing::Test {
protected:
    // The application object comes first because Qt widgets can't be made without one. Views are
    // switched on before the test body runs, since the tests expect Show to give their forms
    // widgets.
    void SetUp() override
    {
        EnsureOffscreenApp();
        vcl::views::SetOffscreenViews(true);
    }
    // The order matters: the forms are deleted while views are still on, then views go off, and
    // what the deletions left in the event queue is handled last, so that it doesn't run in the
    // middle of the next test.
    void TearDown() override
    {
        forms_.Clear();
        vcl::views::SetOffscreenViews(false);
        ProcessPendingEvents();
    }
    TForm* MakeForm(const char* name, const char* caption) { return forms_.Make(name, caption); }
    // Owns the forms that MakeForm returns. Tests hold bare pointers to them, valid until TearDown
    // or an earlier forms_.Delete, and must not delete a form themselves, or Clear would delete it
    // a second time.
    TestForms forms_;
};

// Controls of one alignment stack from the edge in their designed order,
// not in the order they were made: a status bar designed below a button
// panel lies at the very bottom even when it was made after the panel.
TEST_F(Views, AlignedControlsStackInTheirDesignedOrder)
{
    // MakeForm gives 400 x 300, and with no menu the whole 300 pixels of height are there for
    // alignment. The expected positions below are counted from that.
    TForm* form = MakeForm("Poredak", "Poredak");
    auto* buttons = Put<TPanel>(form, "PanelTipke", 0, 240, 400, 34);
    buttons->Align = alBottom;
    // Gets no Align here, yet is expected along the bottom edge below, so the test also relies on
    // a status bar being bottom-aligned from the start.
    auto* status = Put<TStatusBar>(form, "Status", 0, 281, 400, 19);
    // Made before the other top panel but designed lower, at 40 against 0, so stacking in the
    // order of making would swap the two.
    auto* top = Put<TPanel>(form, "PanelDolje", 0, 40, 400, 30);
    top->Align = alTop;
    auto* topmost = Put<TPanel>(form, "PanelGore", 0, 0, 400, 20);
    topmost->Align = alTop;
    form->Show();

    EXPECT_EQ(WidgetOf(status)->geometry(), QRect(0, 300 - 19, 400, 19));
    // The status bar takes 281 to 300 and the panel the 34 pixels above it, so the panel moves
    // from its designed 240 to 247. Stacked in the order they were made, the panel would lie at
    // 266 and the status bar at 247.
    EXPECT_EQ(WidgetOf(buttons)->geometry(), QRect(0, 300 - 19 - 34, 400, 34));
    EXPECT_EQ(WidgetOf(topmost)->geometry(), QRect(0, 0, 400, 20));
    // Designed at 40 but expected at 20: alignment closes the gap and puts the panel directly
    // under the 20 pixels of the first one.
    EXPECT_EQ(WidgetOf(top)->geometry(), QRect(0, 20, 400, 30));
}

TEST_F(Views, AShownFormHasWidgetsAtTheModelsGeometryWithItsTexts)
{
    TForm* form = MakeForm("Kupac", "Kupac");
    auto* label = Put<TLabel>(form, "LabelNaziv", 8, 12, 60, 16);
    label->SetCaption("&Naziv:");
    auto* edit = Put<TEdit>(form, "EditNaziv", 72, 8, 200, 21);
    edit->SetText("Dućan Žaba");
    auto* group = Put<TGroupBox>(form, "GroupPlacanje", 8, 40, 180, 80);
    group->SetCaption("Plaćanje");
    // The parent is the group box, so these bounds count from the group's corner. Its owner is
    // still the form, which Put finds through GetParentForm.
    auto* check = Put<TCheckBox>(group, "CheckGotovina", 8, 20, 150, 17);
    check->SetCaption("Gotovina");
    check->SetChecked(true);
    auto* combo = Put<TComboBox>(form, "ComboMjesto", 200, 40, 150, 21);
    combo->Style = csDropDownList;
    combo->Items().Add("Osijek");
    combo->Items().Add("Čakovec");
    // Chosen after both items are in the list, as index 1 needs a second item to point at.
    combo->SetItemIndex(1);
    auto* button = Put<TButton>(form, "ButtonOK", 300, 260, 75, 25);
    button->SetCaption("&U redu");
    // Left with no width and no useful position: bottom alignment has to supply both, and the
    // height of 19 is the one measure it takes from here.
    auto* status = Put<TStatusBar>(form, "Status", 0, 0, 0, 19);
    status->Align = alBottom;
    form->Show();

    QWidget* window = WidgetOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kupac");
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    // This pointer is used again after RefreshAll below, so the test also requires that a refresh
    // changes the existing widget in place and doesn't make a new one.
    auto* line = Widget<QLineEdit>(edit);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), QRect(72, 8, 200, 21));
    EXPECT_EQ(line->text(), QString::fromUtf8("Dućan Žaba"));
    // 8 * 96 / 72 is 10.67, which rounds to 11 pixels.
    EXPECT_EQ(line->font().pixelSize(), 11);              // 8 points at 96 pixels per inch
    EXPECT_EQ(Widget<QLabel>(label)->text(), "&Naziv:");  // its access key is drawn underlined
    ASSERT_NE(Widget<QGroupBox>(group), nullptr);
    EXPECT_EQ(Widget<QGroupBox>(group)->title(), QString::fromUtf8("Plaćanje"));
    EXPECT_EQ(WidgetOf(check)->parentWidget(), WidgetOf(group));
    EXPECT_TRUE(Widget<QCheckBox>(check)->isChecked());
    EXPECT_EQ(Widget<QComboBox>(combo)->currentText(), QString::fromUtf8("Čakovec"));
    EXPECT_EQ(Widget<QPushButton>(button)->text(), "&U redu");
    // Aligned to the bottom of the client area, across its width.
    EXPECT_EQ(WidgetOf(status)->geometry(), QRect(0, 300 - 19, 400, 19));

    // What the program changes in the model shows after the next refresh.
    label->SetCaption("Ime:");
    // Position and size both change, from (72, 8) and 200 wide to (72, 10) and 250 wide, so
    // neither can be left behind unnoticed.
    edit->SetBounds(72, 10, 250, 21);
    check->SetChecked(false);
    vcl::views::RefreshAll();
    EXPECT_EQ(Widget<QLabel>(label)->text(), "Ime:");
    EXPECT_EQ(line->geometry(), QRect(72, 10, 250, 21));
    EXPECT_FALSE(Widget<QCheckBox>(check)->isChecked());

    // No refresh is needed for hiding. The window is hidden and not destroyed, which is why the
    // old `window` pointer can still be asked.
    form->Hide();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Views, KeysOnTheFocusedWidgetGoThroughTheModel)
{
    TForm* form = MakeForm("Unos", "Unos");
    std::vector<WORD> previewed;
    form->KeyPreview = true;
    // The handler runs on the form because of KeyPreview, before the edit handles the key. It
    // leaves `key` as it is, so the key goes on to the edit; it takes the key by reference, as
    // OnKeyDown is declared.
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        if (key != 0)  // letters without a key of their own come as key 0
            previewed.push_back(key);
    };
    auto* naziv = Put<TEdit>(form, "EditNaziv", 8, 8, 200, 21);
    auto* mjesto = Put<TEdit>(form, "EditMjesto", 8, 40, 200, 21);
    form->Show();
    // The test never calls SetFocus: showing the form has to focus its first control. All the
    // typing below depends on it, hence an ASSERT.
    ASSERT_TRUE(naziv->Focused());
    QWidget* line = WidgetOf(naziv);

    // The text grows as "D", "Dž", back to "D", then "Dć". The letters sent as Key_unknown have
    // nothing but their text to go by, so they show that typing doesn't depend on a key code.
    SendKey(line, Qt::Key_D, "D", Qt::ShiftModifier);
    SendKey(line, Qt::Key_unknown, QString::fromUtf8("ž"));
    SendKey(line, Qt::Key_Backspace, "\b");
    SendKey(line, Qt::Key_unknown, QString::fromUtf8("ć"));
    EXPECT_EQ(naziv->Text(), "Dć");
    EXPECT_EQ(Widget<QLineEdit>(naziv)->text(), QString::fromUtf8("Dć"));
    // Qt counts letters here: 2 for "Dć", although the model's UTF-8 string takes three bytes for
    // it.
    EXPECT_EQ(Widget<QLineEdit>(naziv)->cursorPosition(), 2);
    // Two entries for four keys: the two letters without a key code arrived as 0 and were left out
    // by the handler.
    EXPECT_EQ(previewed, (std::vector<WORD>{'D', VK_BACK}));  // the form saw the keys first

    // Tab is the model's: the focus moves in tab order, and typing follows it.
    SendKey(line, Qt::Key_Tab, "\t");
    EXPECT_TRUE(mjesto->Focused());
    // Sent to the form's window and not to an edit: the letter still has to land in the control
    // that the model holds as focused, now `mjesto`.
    SendKey(WidgetOf(form), Qt::Key_O, "O", Qt::ShiftModifier);
    EXPECT_EQ(mjesto->Text(), "O");
    EXPECT_EQ(naziv->Text(), "Dć");
    SendKey(WidgetOf(mjesto), Qt::Key_M, "m", Qt::AltModifier);  // a system key: nothing typed
    EXPECT_EQ(mjesto->Text(), "O");
}

TEST_F(Views, AMemoShowsItsLinesAndTheCaretCountsLineBreaksAsTheModelDoes)
{
    TForm* form = MakeForm("Biljeska", "Bilješka");
    auto* memo = Put<TMemo>(form, "Memo", 8, 8, 200, 100);
    form->Show();
    QWidget* widget = WidgetOf(memo);
    // Return is sent as the character "\r" without a key code. The model turns it into "\r\n",
    // while Qt's document counts the same break as one position.
    for (const char* typed : {"Š", "\r", "ž"}) SendKey(widget, Qt::Key_unknown, QString::fromUtf8(typed));
    EXPECT_EQ(memo->Text(), "Š\r\nž");
    auto* edit = Widget<QPlainTextEdit>(memo);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Š\nž"));
    EXPECT_EQ(edit->textCursor().position(), 3);  // after "Š", the line break and "ž"
    // One more than Qt's 3, because the model counts "\r" and "\n" apart: "Š" is 1, the break 2
    // and 3, "ž" 4. It counts characters, not the bytes of its UTF-8 text.
    EXPECT_EQ(memo->SelStart(), 4);

    // A click puts Qt's caret after the first letter: the model's caret follows.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    // Setting the cursor makes Qt report a caret change, as a click would, and the view has to
    // carry the new position back to the model before this call returns.
    edit->setTextCursor(cursor);
    EXPECT_EQ(memo->SelStart(), 1);
    cursor.setPosition(2);
    edit->setTextCursor(cursor);
    EXPECT_EQ(memo->SelStart(), 3);  // past the "\r\n"
    // Typing shows that the moved caret is the one the model inserts at: the "a" goes between the
    // line break and "ž", where Qt position 2 and model position 3 both point.
    SendKey(widget, Qt::Key_A, "a");
    EXPECT_EQ(memo->Text(), "Š\r\naž");
}

// ShowModal doesn't return until the form has closed, so whatever should happen while it is open
// has to be set up with timers beforehand and runs inside its event loop.
TEST_F(Views, AClickOnAButtonClosesAModalFormOnceItAgrees)
{
    TForm* form = MakeForm("Pitanje", "Pitanje");
    auto* ok = Put<TButton>(form, "ButtonOK", 100, 100, 75, 25);
    ok->SetCaption("U redu");
    ok->ModalResult = mrOk;
    int asked = 0;
    // The first question makes `asked` 1, and 1 > 1 is false, so the form stays open; the second
    // makes it 2 and the form may close. Setting ModalResult by a click is thus not enough on its
    // own.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };  // refuses once
    // The widget is looked up when the click happens, because the form has none until ShowModal
    // shows it. A failed ASSERT_NE leaves just this lambda, not the test.
    const auto click = [ok] {
        QWidget* button = WidgetOf(ok);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->window()->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    QTimer::singleShot(10, click);
    // The second click once the form has refused the first: two clicks
    // handled in one pass of the loop would leave one close question.
    QTimer again;
    // Looks every 5 ms whether the first question has been refused. Ticks before the first click
    // find `asked` at 0 and do nothing.
    again.setInterval(5);
    QObject::connect(&again, &QTimer::timeout, [&] {
        if (asked == 1) {
            // Stopped before the second click, so that a later tick can't click again while the
            // form is closing.
            again.stop();
            click();
        }
    });
    again.start();
    // Returns after the second click. The refused first attempt must leave the form open, and the
    // result must still be the button's mrOk.
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(form->Visible());
    // The widget outlives the modal run: closing hides it, so WidgetOf still has something to
    // give.
    EXPECT_FALSE(WidgetOf(form)->isVisible());
}

TEST_F(Views, TheWindowsCloseBoxAsksTheModalForm)
{
    TForm* form = MakeForm("Pitanje", "Pitanje");
    // QWidget::close takes the same way as the window's close box. The lambda looks for the widget
    // when the timer fires, by which time ShowModal has shown the form. With no OnCloseQuery set,
    // the first request ends the loop with mrCancel.
    QTimer::singleShot(10, [form] { WidgetOf(form)->close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

// A disabled control keeps the style's greyed text whatever its font's
// colour; the access keys of buttons and labels show underlined, while the
// keys themselves stay the model's (Qt holds no shortcut for them).
TEST_F(Views, DisabledControlsLookDisabledAndAccessKeysShow)
{
    TForm* form = MakeForm("Unos", "Unos");
    auto* save = Put<TButton>(form, "ButtonSpremi", 8, 8, 90, 25);
    save->SetCaption("&Spremi");
    // A colour set on the font is the hard case: applied to all of the palette's groups, it would
    // also paint the disabled caption black.
    save->Font().Color = clBlack;
    auto* label = Put<TLabel>(form, "LabelKopije", 8, 40, 90, 13);
    label->SetCaption("Broj &kopija");
    auto* plain = Put<TLabel>(form, "LabelBez", 8, 60, 90, 13);
    plain->SetCaption("Broj kopija");
    form->Show();
    vcl::views::RefreshAll();
    // Disabled after a first refresh, so the change reaches a button that has already been shown
    // enabled with its own font colour.
    save->SetEnabled(false);
    vcl::views::RefreshAll();
    QWidget* button = WidgetOf(save);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // A palette holds separate colours for the active and the disabled state. The font's black has
    // to be in the first and must not have got into the second.
    const QPalette pal = button->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_NE(pal.color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(static_cast<QPushButton*>(button)->text(), "&Spremi");
    // QAbstractButton makes an Alt shortcut of its own from the "&" when its text is set. The view
    // has to clear it, or Qt would act on a key that belongs to the model.
    EXPECT_TRUE(static_cast<QPushButton*>(button)->shortcut().isEmpty());
    // The underline is drawn: the label with an access key differs from the one without.
    EXPECT_NE(WidgetOf(label)->grab().toImage(), WidgetOf(plain)->grab().toImage());
}

// The darkest pixel inside a margin of `inset` (an edit's frame left out).
int Darkest(QWidget* w, int inset = 0)
{
    // grab() renders the widget into a picture without needing a screen. The result runs from 0
    // for black to 255 for white, and stays 255 when `inset` leaves no pixels to look at.
    const QImage image = w->grab().toImage();
    int darkest = 255;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// A password edit shows its own mask character; a disabled edit on the
// face colour keeps its text readable.
TEST_F(Views, EditsShowTheirMaskAndReadableDisabledText)
{
    TForm* form = MakeForm("Prijava", "Prijava");
    auto* password = Put<TEdit>(form, "EditLozinka", 8, 8, 120, 21);
    // Five stars are expected below for the five letters of "tajna". Qt's own password mask is
    // another character, so the model's has to be passed on to the style.
    password->PasswordChar = '*';
    password->SetText("tajna");
    auto* locked = Put<TEdit>(form, "EditKonto", 8, 40, 120, 21);
    locked->SetText("1000");
    locked->Color = clBtnFace;
    locked->SetEnabled(false);
    form->Show();
    vcl::views::RefreshAll();
    auto* line = Widget<QLineEdit>(password);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->displayText(), "*****");
    // Text that faded into the face colour would leave nothing much darker than the face itself,
    // which the grid test reads as 192. The inset of 3 keeps the edit's frame from passing for
    // text.
    EXPECT_LT(Darkest(WidgetOf(locked), 3), 150) << "the text of a disabled edit stays readable";
}

TEST_F(Views, LabelsOnADisabledPanelStayAsTheyAreAndGreyCaptionsStayReadable)
{
    TForm* form = MakeForm("Stavke", "Stavke");
    auto* panel = Put<TPanel>(form, "PanelStavke", 0, 0, 300, 100);
    auto* konto = Put<TLabel>(panel, "LabelKonto", 8, 8, 90, 13);
    konto->SetCaption("Konto");
    auto* sam = Put<TLabel>(panel, "LabelDuguje", 8, 30, 90, 13);
    sam->SetCaption("Duguje");
    auto* check = Put<TCheckBox>(panel, "CheckPs", 8, 50, 150, 17);
    check->SetCaption("Početno stanje");
    form->Show();
    // Qt disables the children of a disabled widget along with it, and would grey `konto` too.
    // `konto` itself stays enabled in the model, while `sam` is disabled on its own as well; the
    // two labels must come out differently.
    panel->SetEnabled(false);
    sam->SetEnabled(false);
    vcl::views::RefreshAll();
    EXPECT_LT(Darkest(WidgetOf(konto)), 40) << "a label on a disabled panel is drawn as usual";
    // The darkest pixel has to fall in a band: above 90 it no longer looks like ordinary black
    // text, below 150 it still stands out from the face colour.
    const int grey = Darkest(WidgetOf(sam));
    EXPECT_GT(grey, 90);
    EXPECT_LT(grey, 150) << "a disabled label greys out, readable on the face colour";
    // The check box is disabled through its panel alone. Unlike the label `konto` it may grey, so
    // it has just the upper limit.
    EXPECT_LT(Darkest(WidgetOf(check)), 150) << "a disabled caption stays readable";
}

TEST_F(Views, DisabledButtonCaptionsStayReadable)
{
    TForm* form = MakeForm("Moduli", "Moduli");
    auto* button = Put<TButton>(form, "ButtonPlace", 8, 8, 90, 25);
    button->SetCaption("Plaće");
    auto* speed = Put<TSpeedButton>(form, "sbRobno", 8, 40, 90, 25);
    speed->SetCaption("Robno-mat.");
    speed->Flat = true;
    form->Show();
    button->SetEnabled(false);
    speed->SetEnabled(false);
    vcl::views::RefreshAll();
    // The two classes meet in TControl, hence the casts; the same limits are then applied to an
    // ordinary button and to a flat speed button. Darkest leaves out 4 pixels at the edges, so
    // that a button's border isn't taken for its caption.
    for (TControl* c : {static_cast<TControl*>(button), static_cast<TControl*>(speed)}) {
        const int grey = Darkest(WidgetOf(c), 4);
        EXPECT_GT(grey, 90) << c->Name();
        EXPECT_LT(grey, 150) << c->Name() << ": a disabled caption greys out and stays readable";
    }
}

TEST_F(Views, ALabelGivenAColourPaintsItAndAPlainOneShowsWhatItStandsOn)
{
    TForm* form = MakeForm("Boje", "Boje");
    form->Color = clWhite;
    auto* navy = Put<TLabel>(form, "LabelPosao", 8, 8, 90, 13);
    navy->Color = clNavy;
    // The result isn't needed: the form owns the label, and the test looks for it by its place in
    // the picture.
    Put<TLabel>(form, "LabelIme", 8, 30, 90, 13);
    form->Show();
    vcl::views::RefreshAll();
    // One picture of the whole window, children included, so that a label without a colour shows
    // whatever is really behind it.
    const QImage shown = WidgetOf(form)->grab().toImage();
    // Column 85 of the label's 90 and row 6 of its 13, near the right end and half-way down. The
    // second label is probed at the same spot and has to show the form's white.
    EXPECT_EQ(shown.pixelColor(8 + 85, 8 + 6), QColor(0, 0, 128));
    EXPECT_EQ(shown.pixelColor(8 + 85, 30 + 6), QColor(255, 255, 255));
}

// A label's text takes the size LabelTextExtent says, every line whole; labels
// and data texts stand where their alignment puts them.
TEST_F(Views, LabelsMeasureTheirTextAsTheyShowItAndAlignItAsTheirModelSays)
{
    TForm* form = MakeForm("Oznake", "Oznake");
    auto* question = Put<TLabel>(form, "LabelPitanje", 8, 8, 10, 10);
    // Three lines parted by "\r\n", the last made of letters that reach below the line, so a
    // height that is a little too small would cut them.
    question->SetCaption("Jeste li sigurni da\r\nželite zaključiti kasu ?\r\ngjpqy");
    // Measured before the form is shown, when the label has no widget yet. The sizes that QLabel
    // itself asks for are compared with it further down.
    const SIZE extent = LabelTextExtent(*question);
    question->SetBounds(8, 8, extent.cx, extent.cy);
    question->Alignment = taCenter;
    auto* amount = Put<TDBText>(form, "TekstIznosa", 8, 100, 120, 20);
    amount->SetCaption("244");
    amount->Alignment = taRightJustify;
    form->Show();
    vcl::views::RefreshAll();
    auto* shown = Widget<QLabel>(question);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(extent.cx, shown->sizeHint().width());
    EXPECT_EQ(extent.cy, shown->sizeHint().height());
    EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(Widget<QLabel>(amount)->alignment() & Qt::AlignRight);
    // A label without owner, parent or caption, living on the stack: measuring must work with no
    // form around it, and gives no width but still a height.
    TLabel empty(nullptr);
    EXPECT_EQ(LabelTextExtent(empty).cx, 0);
    EXPECT_GT(LabelTextExtent(empty).cy, 0);  // one line high
}

// A window's frame follows its form: a dialog has only the close button,
// a normal form the buttons of its BorderIcons, a form without border none.
TEST_F(Views, TheTitleBarShowsTheFormsBorderIcons)
{
    TForm* dialog = MakeForm("Indeksi", "Kreiranje indeksa");
    dialog->BorderStyle = bsDialog;
    // Asks for the minimise and maximise buttons on purpose: for a dialog the border style has to
    // win over BorderIcons.
    dialog->BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TForm* normal = MakeForm("Obicna", "Obična");
    normal->BorderIcons = biSystemMenu | biMinimize;
    TForm* bare = MakeForm("Pitanje", "Pitanje");
    bare->BorderStyle = bsNone;
    for (TForm* f : {dialog, normal, bare}) f->Show();
    const Qt::WindowFlags d = WidgetOf(dialog)->windowFlags(), n = WidgetOf(normal)->windowFlags();
    EXPECT_TRUE(d & Qt::WindowCloseButtonHint);
    // The mask joins both flags, so the check fails if either button is there.
    EXPECT_FALSE(d & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(n & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(n & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(WidgetOf(bare)->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(Views, MenusShowTheMainMenuAndShortcutsRunItsItems)
{
    TForm* form = MakeForm("Glavna", "Glavna");
    auto* menu = new TMainMenu(form);
    form->Menu = menu;
    auto* datoteka = new TMenuItem(menu);
    datoteka->Caption = "&Datoteka";
    menu->Items()->Add(datoteka);
    auto* spremi = new TMenuItem(menu);
    spremi->Caption = "&Spremi";
    // The shortcut is given to the item and not to the menu's Caption; the view adds its text
    // after a tab, which Qt sets in a column of its own, as the "&Spremi\tCtrl+S" below shows.
    spremi->ShortCut = ShortCut('S', ssCtrl);
    int saved = 0;
    spremi->OnClick = [&](TObject*) { ++saved; };
    datoteka->Add(spremi);
    auto* edit = Put<TEdit>(form, "EditNaziv", 8, 8, 200, 21);
    form->Show();

    QMenuBar* bar = vcl::views::MenuBarOf(form);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&Datoteka");
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 1);
    EXPECT_EQ(file->actions()[0]->text(), "&Spremi\tCtrl+S");
    // The client area starts under the menu bar.
    EXPECT_EQ(WidgetOf(edit)->mapTo(WidgetOf(form), QPoint(0, 0)), QPoint(8, 8 + bar->height()));

    // "\x13" is the character that Ctrl+S produces: 'S' is 0x53, and 0x53 - 0x40 = 0x13. An edit
    // that got the key could take this as text, so the key has to be used up by the menu first.
    SendKey(WidgetOf(edit), Qt::Key_S, "\x13", Qt::ControlModifier);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(edit->Text(), "");  // the shortcut never reached the edit
    // The second way to the same OnClick: choosing the item in the Qt menu. Shortcut and menu
    // together bring `saved` to 2.
    file->actions()[0]->trigger();
    EXPECT_EQ(saved, 2);

    // A disabled item shows greyed after the next refresh.
    spremi->Enabled = false;
    vcl::views::RefreshAll();
    // The menu is fetched again from the bar, so that the check doesn't depend on the refresh
    // having kept the old QMenu.
    file = bar->actions()[0]->menu();
    EXPECT_FALSE(file->actions()[0]->isEnabled());
}

TEST_F(Views, ClicksOnListsTabsAndBoxesGoThroughTheModel)
{
    TForm* form = MakeForm("Izbor", "Izbor");
    auto* list = Put<TListBox>(form, "ListGradovi", 8, 8, 120, 100);
    for (const char* grad : {"Osijek", "Split", "Zagreb"}) list->Items().Add(grad);
    int listClicks = 0;
    list->OnClick = [&](TObject*) { ++listClicks; };
    auto* check = Put<TCheckBox>(form, "CheckAktivan", 150, 8, 120, 17);
    auto* pages = Put<TPageControl>(form, "Pages", 8, 120, 300, 150);
    auto* first = new TTabSheet(form);
    first->SetCaption("Opći");
    // A sheet is owned by the form but joins the pages here. The order of these calls is the order
    // of the tabs, and the first sheet added is the active one in the checks below.
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form);
    second->SetCaption("Zaključano");
    second->SetPageControl(pages);
    // Refuses each change while it is set, to show that a click on a tab is a request to the model
    // and not yet a change.
    pages->OnChanging = [&](TObject*, bool& allow) { allow = false; };
    form->Show();

    auto* listWidget = Widget<QListWidget>(list);
    ASSERT_NE(listWidget, nullptr);
    // visualItemRect answers in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the list widget around it.
    QTest::mouseClick(
        listWidget->viewport(), Qt::LeftButton, {}, listWidget->visualItemRect(listWidget->item(1)).center());
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(listClicks, 1);
    EXPECT_TRUE(list->Focused());
    EXPECT_EQ(listWidget->currentRow(), 1);

    QTest::mouseClick(WidgetOf(check), Qt::LeftButton);
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(Widget<QCheckBox>(check)->isChecked());

    auto* tabs = Widget<QTabWidget>(pages);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // QTabBar would change its tab on the click by itself. After a refusal the model's page and
    // Qt's current index must both be the old ones, or the screen and the model would disagree.
    EXPECT_EQ(pages->ActivePage(), first);  // OnChanging refused
    EXPECT_EQ(tabs->currentIndex(), 0);
    // With no handler there is nobody to refuse, and the very same click now goes through on both
    // sides.
    pages->OnChanging = nullptr;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// Alt and a tab's underlined letter choose the tab through the model, from
// whatever control has the focus; the letter alone types in an edit.
TEST_F(Views, TabsUnderlineTheirAccessKeysAndAltChoosesThem)
{
    TForm* form = MakeForm("Izvjestaji", "Izvještaji");
    auto* edit = Put<TEdit>(form, "EditOd", 8, 8, 120, 21);
    auto* pages = Put<TPageControl>(form, "Pages", 8, 40, 300, 150);
    auto* first = new TTabSheet(form);
    first->SetCaption("&Dnevnik");
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form);
    second->SetCaption("&Kartice");
    second->SetPageControl(pages);
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    QWidget* window = WidgetOf(form);
    // The keys below go in through the window, so the window has to be active and the edit
    // focused, and pending events handled, before the first of them is sent.
    window->activateWindow();
    edit->SetFocus();
    vcl::views::RefreshAll();
    ProcessPendingEvents();
    auto* tabs = Widget<QTabWidget>(pages);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "&Kartice");
    // Sent to the QWindow, the key takes the way of real keyboard input and reaches the focused
    // edit, although the tab it chooses belongs to another control.
    QTest::keyClick(window->windowHandle(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(pages->ActivePage(), second);
    // One change for one key press: were the key handled by Qt as well as by the model, the
    // handler could run twice.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->Text(), "");
    QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(pages->ActivePage(), first);
    // The same letter without Alt: the page must stay, and the edit, which still has the focus
    // after two tab changes, types it.
    QTest::keyClick(window->windowHandle(), Qt::Key_K);
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_EQ(edit->Text(), "k");
}

// The twelve tabs of a report dialog on a multi-line page control: every
// caption shows whole (as wide as the same text drawn alone) on rows of the
// tab height, no tab over another, the page under the last row; choosing a
// tab of an upper row brings its row down next to the page.
TEST_F(Views, AMultiLinePageControlShowsEveryCaptionWholeAndItsCurrentRowNextToThePage)
{
    TForm* form = MakeForm("RobRepUpit", "Robno knjigovodstvo - izvještaji");
    form->SetBounds(0, 0, 620, 480);
    auto* pages = Put<TPageControl>(form, "Pages", 0, 0, 611, 400);
    pages->MultiLine = true;
    pages->TabHeight = 22;
    const std::vector<std::string> captions = {"Dnevnik skladišta",
                                               "Kartice artikala",
                                               "Prometi i salda kartica",
                                               "Temeljnice glavne knjige",
                                               "Specifikacije temeljnica",
                                               "Specifikacije dokumenata po kontima",
                                               "Popis artikala i usluga",
                                               "Stanje automatske zalihe robe",
                                               "Popisi skladišnih dokumenata",
                                               "Radni nalozi",
                                               "Ispis skladišnih dokumenata",
                                               "Ulazne kalkulacije"};
    // Runs parallel to `captions` and to the rectangles read later: index i is the same tab in all
    // three.
    std::vector<TTabSheet*> sheets;
    for (const std::string& caption : captions) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    form->Show();
    vcl::views::RefreshAll();
    ProcessPendingEvents();
    auto* tabs = Widget<QTabWidget>(pages);
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();

    const auto shown = [&] {
        std::vector<QRect> rects;
        // The tab bar publishes where it has drawn its tabs as a property, in its own coordinates.
        // Moving them by the bar's corner makes them fit a picture of the whole tab widget. A bar
        // without the property gives an empty list, which the size check below catches.
        for (const QVariant& r : bar->property("shownTabRects").toList())
            rects.push_back(r.toRect().translated(bar->geometry().topLeft()));
        return rects;
    };
    // The ink of a caption: the columns and rows with dark pixels inside `area`.
    const auto ink = [](const QImage& image, const QRect& area) {
        // Starts as a null rectangle and is joined with each dark pixel found, so it ends as the
        // smallest box around them; with no dark pixel its width stays 0. The limit of 110 takes
        // in black text and leaves out its pale smoothed edges.
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 110) found |= QRect(x, y, 1, 1);
        return found;
    };
    // The measure to compare with: the caption drawn black on white in the bar's own font, with
    // room to spare, and then measured by the same `ink`.
    const auto alone = [&](const std::string& caption) {
        QImage image(600, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(bar->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 600, 40), Qt::AlignCenter, QString::fromStdString(caption));
        painter.end();
        return ink(image, image.rect()).width();
    };

    const QImage image = tabs->grab().toImage();
    const std::vector<QRect> rects = shown();
    // An ASSERT because the loop below uses one index for the rectangles and the captions.
    ASSERT_EQ(rects.size(), captions.size());
    std::set<int> rows;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRect& r = rects[i];
        // Tabs of one row share their top, so the set ends up with one entry for each row, sorted
        // from the top down.
        rows.insert(r.top());
        EXPECT_EQ(r.height(), 22) << captions[i];
        EXPECT_TRUE(tabs->rect().contains(r)) << captions[i] << " lies inside the control";
        // Starts at i + 1, so each pair of tabs is compared once and no tab with itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(r.intersects(rects[j])) << captions[i] << " / " << captions[j];
        // Whole and not clipped: the ink is as wide as the caption alone and
        // stays clear of the tab's edges.
        const QRect text = ink(image, r.adjusted(3, 3, -3, -3));
        // One pixel less is allowed, as smoothing can fall differently at another position. A
        // caption that was cut or shortened with dots would lose far more.
        EXPECT_GE(text.width(), alone(captions[i]) - 1) << captions[i];
        // The search for ink began exactly at left + 3 and ended at right - 3. Ink in one of those
        // columns could go on beyond it, so both have to be empty.
        EXPECT_GT(text.left(), r.left() + 3) << captions[i];
        EXPECT_LT(text.right(), r.right() - 3) << captions[i];
    }
    ASSERT_GE(rows.size(), 3u) << "twelve long captions need several rows at 611 pixels";
    const int bottomRow = *rows.rbegin();
    EXPECT_EQ(rects[0].top(), bottomRow) << "the first tab's row lies next to the page";
    // The last row ends at bottomRow + 22; the page may reach up to 2 pixels over that line,
    // enough for a shared border.
    EXPECT_GE(WidgetOf(sheets[0])->mapTo(tabs, QPoint(0, 0)).y(), bottomRow + 22 - 2)
        << "the page starts under the rows";

    // A tab of the top row chosen: its row comes down, the others move up.
    const int top = *rows.begin();
    // `top` was taken from these same rectangles, so the search finds a tab and `chosen` is a
    // valid index.
    const auto upper = std::find_if(rects.begin(), rects.end(), [&](const QRect& r) { return r.top() == top; });
    const std::size_t chosen = std::size_t(upper - rects.begin());
    pages->SetActivePage(sheets[chosen]);
    vcl::views::RefreshAll();
    ProcessPendingEvents();
    const std::vector<QRect> after = shown();
    // The place of the lowest row is the same as before. Rows trade places, so the chosen tab
    // comes down to it while tab 0, which was there, has to go up.
    EXPECT_EQ(after[chosen].top(), bottomRow) << captions[chosen];
    EXPECT_LT(after[0].top(), bottomRow) << "the first row moved up";
    const QImage again = tabs->grab().toImage();
    // Checks the captions once more, since drawing the rows in a new order must not cut them
    // either.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_GE(ink(again, after[i].adjusted(3, 3, -3, -3)).width(), alone(captions[i]) - 1) << captions[i];
}

TEST_F(Views, APaintedControlRepaintsAfterInvalidate)
{
    TForm* form = MakeForm("Crtez", "Crtež");
    auto* box = new TPaintBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 50, 40);
    TColor color = clRed;
    int paints = 0;
    bool hadCanvas = false;
    // `color` is captured by reference, so a new value shows at the next painting without setting
    // the handler again. The canvas has its handle just while the handler runs, so that is noted
    // here and checked after it.
    box->OnPaint = [&](TObject*) {
        ++paints;
        hadCanvas = box->Canvas().Handle() != nullptr;
        box->Canvas().Brush.Color = color;
        box->Canvas().FillRect(Rect(0, 0, box->Width(), box->Height()));
    };
    form->Show();
    QWidget* widget = WidgetOf(box);
    ASSERT_NE(widget, nullptr);
    // grab() makes the widget paint, so OnPaint has run by the time the pixel is read. (25, 20) is
    // the middle of the 50 x 40 box.
    EXPECT_EQ(widget->grab().toImage().pixelColor(25, 20), QColor(255, 0, 0));
    EXPECT_TRUE(hadCanvas);
    EXPECT_EQ(box->Canvas().Handle(), nullptr);  // no DC outside OnPaint

    color = clBlue;
    // Paintings still waiting from Show are done before the count is taken, or one of them could
    // pass for the result of Invalidate.
    ProcessPendingEvents();
    const int before = paints;
    box->Invalidate();
    ProcessPendingEvents();
    // More than before and not exactly one more, as it is up to Qt how many paint events it sends.
    EXPECT_GT(paints, before);
    EXPECT_EQ(widget->grab().toImage().pixelColor(25, 20), QColor(0, 0, 255));
}

TEST_F(Views, AGridPaintsItsCellsAndAClickMovesTheCurrentCell)
{
    TForm* form = MakeForm("Tablica", "Tablica");
    auto* grid = Put<TStringGrid>(form, "Grid", 8, 8, 330, 130);
    grid->SetCell(1, 1, "Jabuke");
    form->Show();
    QWidget* widget = WidgetOf(grid);
    ASSERT_NE(widget, nullptr);
    // The current cell (1, 1) is highlighted; a fixed cell has the button face.
    QImage image = widget->grab().toImage();
    // Cells step by 65 pixels across and 25 down, so (125, 45) lies near the lower right corner of
    // cell (1, 1), away from its text. The pixel (30, 10) below lies in the fixed cell (0, 0).
    EXPECT_EQ(image.pixelColor(65 + 60, 25 + 20), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(192, 192, 192));

    // (160, 60) is inside cell (2, 2), which spans 130 to 195 across and 50 to 75 down.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2 * 65 + 30, 2 * 25 + 10));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->Focused());
    image = widget->grab().toImage();
    // The same pixel as in the first picture: the highlight has left the old cell, which now shows
    // the plain white background.
    EXPECT_EQ(image.pixelColor(65 + 60, 25 + 20), QColor(255, 255, 255));
}

TEST_F(Views, MdiChildrenAreSubWindowsOfTheFramesArea)
{
    // Application is shared by the tests, so its main form is kept here and put back at the end.
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Glavni", "Kontaro");
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    auto* menu = new TMainMenu(frame);
    frame->Menu = menu;
    auto* prozor = new TMenuItem(menu);
    prozor->Caption = "&Prozor";
    menu->Items()->Add(prozor);
    auto* slozi = new TMenuItem(menu);
    slozi->Caption = "&Složi";
    prozor->Add(slozi);
    frame->WindowMenu = prozor;
    frame->Show();

    TForm* kupci = MakeForm("Kupci", "Kupci");
    // The children are never shown by the test: becoming an MDI child of the main form is enough
    // to get a sub-window. That is why the frame is set as main form and shown first.
    kupci->SetFormStyle(fsMDIChild);
    TForm* racuni = MakeForm("Racuni", "Računi");
    racuni->SetFormStyle(fsMDIChild);
    QMdiArea* area = vcl::views::MdiAreaOf(frame);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->subWindowList()[1]->widget(), WidgetOf(racuni));
    // The child made last is the active one, so choosing the other from the menu below is a real
    // change.
    EXPECT_EQ(frame->ActiveMDIChild(), racuni);

    // The window menu lists the children; choosing one activates it.
    Application->ProcessMessages();
    QMenu* windows = vcl::views::MenuBarOf(frame)->actions()[0]->menu();
    ASSERT_NE(windows, nullptr);
    QStringList texts;
    for (QAction* action : windows->actions()) texts << action->text();
    // The menu keeps its own item first, then a separator, which has an empty text, then the
    // children numbered from 1, with the number as access key.
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("&Složi"), "", "&1 Kupci", QString::fromUtf8("&2 Računi")}));
    // A tick beside the current window only, and no empty box beside the others.
    EXPECT_FALSE(windows->actions()[2]->isCheckable());
    EXPECT_TRUE(windows->actions()[3]->isCheckable());
    EXPECT_TRUE(windows->actions()[3]->isChecked());
    windows->actions()[2]->trigger();
    EXPECT_EQ(frame->ActiveMDIChild(), kupci);
    EXPECT_EQ(area->activeSubWindow()->widget(), WidgetOf(kupci));

    // Closing a child's sub-window asks the form; its default action minimises it.
    area->subWindowList()[0]->close();
    // The form is still there after its window was asked to close, so its sub-window is still
    // counted below.
    EXPECT_EQ(kupci->WindowState(), wsMinimized);

    // Taken out of the list as well as deleted, so TearDown doesn't delete it again. Of the two
    // sub-windows the minimised one remains.
    forms_.Delete(racuni);
    ProcessPendingEvents();
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Put back before TearDown deletes `frame`, so that a deleted form isn't the application's
    // main form in later tests.
    Application->SetMainForm(savedMain);
}

TEST_F(Views, OffscreenFormsHaveNoWindowsUnlessATestAsks)
{
    // Undoes what SetUp switched on. A form shown now is visible in the model alone, and
    // CanRunModal refuses because there is no window for a user to answer in.
    vcl::views::SetOffscreenViews(false);
    TForm* form = MakeForm("Bez", "Bez prozora");
    form->Show();
    EXPECT_EQ(WidgetOf(form), nullptr);
    EXPECT_FALSE(vcl::views::CanRunModal(*form));
    // Hidden before views go on again, so that the second Show is a real one and makes the widgets
    // that the first did not.
    form->Hide();
    vcl::views::SetOffscreenViews(true);
    form->Show();
    EXPECT_NE(WidgetOf(form), nullptr);
}

TEST_F(Views, AnImageShowsItsPictureAndACalendarItsMonth)
{
    ScratchDir dir;
    const std::string file = dir.File("logo.png");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    TForm* form = MakeForm("Slike", "Slike");
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(8, 8, 60, 40);
    // The picture is 30 x 20 and the control 60 x 40. The pixel (55, 35) read below is green just
    // when the picture has been enlarged to fill the control.
    image->Stretch = true;
    ASSERT_TRUE(image->LoadFromFile(file));
    auto* calendar = Put<TCalendar>(form, "Kalendar", 80, 8, 210, 140);
    calendar->SetDate(2026, 12, 1);  // a Tuesday: the 1st is in the second column
    form->Show();

    EXPECT_EQ(WidgetOf(image)->grab().toImage().pixelColor(55, 35), QColor(0, 128, 0));  // stretched over the control
    QWidget* days = WidgetOf(calendar);
    ASSERT_NE(days, nullptr);
    // Seven columns share 210 pixels and seven rows 140, so a day is 30 x 20 with the day names in
    // the top row. (32, 22) is the upper left corner of the second column in the first week.
    EXPECT_EQ(days->grab().toImage().pixelColor(30 + 2, 20 + 2), QColor(0, 0, 128));  // the 1st, highlighted
    // (75, 30) is the middle of the third column in the same row, the day after the 1st.
    QTest::mouseClick(days, Qt::LeftButton, {}, QPoint(2 * 30 + 15, 20 + 10));
    EXPECT_EQ(calendar->Day(), 2);
}

// An image that was given no file shows nothing and Qt is not asked to read one.
static QStringList qtWarnings;
TEST_F(Views, AnImageWithoutAFileShowsNothingAndReadsNoFile)
{
    TForm* form = MakeForm("Slika", "Slika");
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(8, 8, 32, 32);
    // The list lives at file level because a Qt message handler is a plain function pointer, and a
    // lambda that captures a local can't become one. It is therefore emptied before use.
    qtWarnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug messages are passed over; of the rest, those that speak of a file in any case
            // of letters are kept.
            if (type != QtDebugMsg && text.contains("file", Qt::CaseInsensitive)) qtWarnings << text;
        });
    form->Show();
    // The old handler is back right after Show, so just the messages from making the widgets are
    // collected, and failures below are reported as usual.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join("\n").toStdString();
    auto* label = Widget<QLabel>(image);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->pixmap().isNull());
}

TEST_F(Views, BitButtonsShowARegisteredGlyphOrTheirKindsOwn)
{
    RegisterBitmapSvg(
        "VIEWS_TEST_GLYPH",
        "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><rect width='24' height='24' fill='#ffffff'/>"
        "<rect x='6' y='6' width='12' height='12' fill='#00ff00'/></svg>",
        24,
        24);
    TForm* form = MakeForm("Pitanje", "Pitanje");
    auto* da = Put<TBitBtn>(form, "DaButton", 8, 8, 90, 30);
    da->SetCaption("&Da");
    // "res:" followed by the registered name picks the drawing from above instead of a file on
    // disk, which is why it is registered before the form is shown.
    da->GlyphFile = "res:VIEWS_TEST_GLYPH";
    da->Layout = blGlyphRight;
    auto* ok = Put<TBitBtn>(form, "OkButton", 108, 8, 90, 30);
    // Gets a kind and no GlyphFile, so the icon checked at the end has to come from the kind
    // itself.
    ok->SetKind(bkOK);
    form->Show();
    auto* daWidget = Widget<QPushButton>(da);
    ASSERT_NE(daWidget, nullptr);
    ASSERT_FALSE(daWidget->icon().isNull());
    const QImage glyph = daWidget->icon().pixmap(24, 24).toImage();
    // The green square covers 6 to 18 of the 24 pixels each way, so the middle is green. The white
    // around it must have been made transparent, as the corner pixel shows.
    EXPECT_EQ(glyph.pixelColor(12, 12), QColor(0, 255, 0));
    EXPECT_EQ(glyph.pixelColor(1, 1).alpha(), 0);             // the colour of the bottom-left pixel is transparent
    EXPECT_EQ(daWidget->layoutDirection(), Qt::RightToLeft);  // the glyph right of the caption
    EXPECT_FALSE(Widget<QPushButton>(ok)->icon().isNull());
}

TEST_F(Views, HintsShowAsToolTipsAndReachOnHint)
{
    TForm* form = MakeForm("Hint", "Hint");
    form->ShowHint = true;
    auto* edit = Put<TEdit>(form, "EditOib", 8, 8, 120, 21);
    // The part before "|" is the short hint for the tool tip, the part after it the long one that
    // Application hands to OnHint. The edit doesn't set ShowHint itself but follows its form.
    edit->SetHint("OIB|Osobni identifikacijski broj kupca");
    std::string seen;
    Application->OnHint = [&](TObject*) { seen = Application->Hint(); };
    form->Show();
    EXPECT_EQ(WidgetOf(edit)->toolTip(), "OIB");
    // Stands in for the mouse coming over the edit: the long hint has to be there as soon as the
    // event is handled, without the pause of the tool tip.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(WidgetOf(edit), &enter);
    EXPECT_EQ(seen, "Osobni identifikacijski broj kupca");

    // The tool tip comes up after HintPause, on the hint colour.
    const int savedPause = Application->HintPause;
    // Shortened to 20 ms, so that the 150 ms of events below are ample for the tip to come up.
    Application->HintPause = 20;
    WidgetOf(form)->activateWindow();
    QTest::mouseMove(WidgetOf(edit), QPoint(10, 10));
    // A second move by two pixels, so that the edit gets a mouse movement while the pointer is
    // already over it.
    QTest::mouseMove(WidgetOf(edit), QPoint(12, 10));
    ProcessEventsFor(150);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "OIB");
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0xE1));
    // The tool tip, the pause, the handler and the hint outlive the form, so they are put back
    // here for the tests that follow.
    QToolTip::hideText();
    Application->HintPause = savedPause;
    // The handler refers to the local `seen` and must be gone before the test returns. Removing it
    // before the hint is cleared also keeps SetHint from calling it.
    Application->OnHint = nullptr;
    Application->SetHint("");
}

}  // namespace
