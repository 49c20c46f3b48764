// Forms driven the way a person drives them: real Qt mouse and key events
// sent through the window system's path to the widgets on the screen, so the
// views' own input path (keys, clicks, modal loops, menus) is what is tested.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOption>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QWindow>

#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PrinterDialogs.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsQt.h"
#include "platform/vcl/tests/TestForms.h"

namespace {

class ByHand : public RealInputTest {
protected:
    void TearDown() override
    {
        forms_.Clear();
        RealInputTest::TearDown();
    }
    TForm* MakeForm(const char* name, const char* caption)
    {
        TForm* form = forms_.Make(name, caption);
        form->SetBounds(40, 30, 420, 260);
        return form;
    }
    static TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const char* caption, TShortCut shortCut,
                              int& clicks)
    {
        auto* item = new TMenuItem(owner);
        item->Caption = caption;
        item->ShortCut = shortCut;
        item->OnClick = [&clicks](TObject*) { ++clicks; };
        parent->Add(item);
        return item;
    }
    static void ShowAndWait(TForm* form)
    {
        form->Show();
        ASSERT_TRUE(realinput::WaitUntil([form] { return realinput::ActiveWindowTitle() == form->Caption(); }))
            << "the form never became the active window";
    }
    TestForms forms_;
};

// Every character the Croatian layout types reaches the focused edit, and
// none of them runs a menu item that has no shortcut of its own.
TEST_F(ByHand, TypedCroatianLettersAndSeparatorsReachTheEditNotTheMenu)
{
    TForm* form = MakeForm("Virmani", "Virmani");
    auto* menu = new TMainMenu(form);
    form->Menu = menu;
    auto* file = new TMenuItem(form);
    file->Caption = "&Virmani";
    menu->Items()->Add(file);
    int opened = 0, saved = 0;
    AddItem(form, file, "&Novi virman", 0, opened);
    AddItem(form, file, "&Ispis", 0, opened);
    AddItem(form, file, "&Spremi", ShortCut('S', ssCtrl), saved);
    auto* search = Put<TEdit>(form, "EditTrazi", 8, 8, 300, 21);
    ShowAndWait(form);
    search->SetFocus();

    const std::string typed = "a-šž-ĆČ-čćđ-ŠŽ-;=[]\\";
    realinput::Type(typed);
    EXPECT_EQ(search->Text(), typed);
    EXPECT_EQ(realinput::FocusedText(), typed);
    EXPECT_EQ(opened, 0);
    realinput::Key("Ctrl+S");
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(search->Text(), typed);
}

// Tab selects the next edit's text; the edit left behind keeps its
// selection in the model but shows none (as a Windows edit hides it), so
// typing into one edit never leaves another looking selected.
TEST_F(ByHand, OnlyTheFocusedEditShowsItsSelection)
{
    TForm* form = MakeForm("Racun", "Racun");
    auto* datum = Put<TEdit>(form, "EditDatum", 8, 8, 120, 21);
    auto* kupac = Put<TEdit>(form, "EditKupac", 8, 40, 120, 21);
    auto* provjeri = Put<TButton>(form, "ButtonProvjeri", 8, 80, 90, 25);
    provjeri->SetCaption("Provjeri");
    provjeri->TabStop = false;
    datum->SetText("20.12.2026");
    kupac->SetText("1");
    ShowAndWait(form);
    const auto shown = [](TEdit* edit) {
        return static_cast<QLineEdit*>(vcl::views::WidgetOf(edit))->selectedText().toStdString();
    };

    realinput::Key("Tab");
    realinput::Type("2");
    ASSERT_TRUE(realinput::WaitUntil([&] { return kupac->Text() == "2"; }));
    EXPECT_EQ(shown(datum), "") << "the edit left behind still shows its selection";
    EXPECT_EQ(datum->SelLength(), 10) << "the model keeps it";

    realinput::Key("Shift+Tab");
    ASSERT_TRUE(realinput::WaitUntil([&] { return shown(datum) == "20.12.2026"; }));
    realinput::Type("21.12.2026");
    ASSERT_TRUE(realinput::WaitUntil([&] { return datum->Text() == "21.12.2026"; }));
    EXPECT_EQ(shown(kupac), "");

    // A check's message answered, the edit it sends the focus back to shows
    // its text selected, so what is typed next replaces it.
    provjeri->OnClick = [kupac](TObject*) {
        MessageDlg("Neispravan unos!", mtInformation, mbOK, 0);
        kupac->SetFocus();
    };
    realinput::When("Information", [] { realinput::Key("Return"); });
    realinput::Click("Provjeri");
    EXPECT_TRUE(realinput::WaitUntil([&] { return shown(kupac) == "2"; }));
    EXPECT_EQ(shown(datum), "");
}

// Tab moves the focus through the model, yet the style learns it came from
// the keyboard: the control reached draws its focus frame, as on Windows.
TEST_F(ByHand, TabShowsTheFocusFrameOnTheControlItReaches)
{
    TForm* form = MakeForm("Kontni plan", "Kontni plan");
    Put<TEdit>(form, "EditTrazi", 8, 8, 120, 21);
    auto* sintetika = Put<TCheckBox>(form, "CheckSintetika", 8, 40, 200, 17);
    sintetika->SetCaption("Prikaz sintetičkih konta");
    ShowAndWait(form);
    QWidget* box = vcl::views::WidgetOf(sintetika);
    QStyleOption option;
    option.initFrom(box);
    EXPECT_FALSE(option.state & QStyle::State_KeyboardFocusChange) << "no keyboard used yet";

    realinput::Key("Tab");
    ASSERT_TRUE(realinput::WaitUntil([&] { return sintetika->Focused() && box->hasFocus(); }));
    option.initFrom(box);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << "the style would draw no focus frame";
}

// A radio group reached by Tab shows the focus on its chosen button, the focus
// follows the choice the arrows make, and a click in an item's row chooses it.
TEST_F(ByHand, ARadioGroupShowsTheFocusOnItsChosenButtonAndTakesAClickInAnItemsRow)
{
    TForm* form = MakeForm("Izvjestaji", "Izvještaji");
    Put<TEdit>(form, "EditDatum", 8, 8, 120, 21);
    auto* lokacija = Put<TRadioGroup>(form, "RadioLokacija", 8, 40, 160, 60);
    lokacija->Items().Add("Ekran");
    lokacija->Items().Add("Pisač, fax");
    lokacija->SetItemIndex(0);
    ShowAndWait(form);
    const auto button = [&](const char* caption) {
        for (auto* b : vcl::views::WidgetOf(lokacija)->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(caption)) return b;
        return static_cast<QRadioButton*>(nullptr);
    };
    ASSERT_NE(button("Ekran"), nullptr);
    realinput::Key("Tab");
    ASSERT_TRUE(realinput::WaitUntil([&] { return lokacija->Focused() && button("Ekran")->hasFocus(); }));
    QStyleOption option;
    option.initFrom(button("Ekran"));
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << "the style would draw no focus frame";

    realinput::Key("Down");
    ASSERT_TRUE(realinput::WaitUntil([&] { return lokacija->ItemIndex() == 1; }));
    EXPECT_TRUE(realinput::WaitUntil([&] { return button("Pisač, fax")->hasFocus(); }));
    EXPECT_TRUE(lokacija->Focused());

    // An item takes a click anywhere in its row, as the classic control does: the
    // centre of "Ekran"'s row lies past its short caption.
    realinput::Click("Ekran");
    EXPECT_TRUE(realinput::WaitUntil([&] { return lokacija->ItemIndex() == 0; }));
}

// A page control's tabs without access keys are still reached by keyboard:
// Tab reaches the tab row, where Left and Right choose the neighbouring tab
// and stop at the ends, the focus staying on the tabs.
TEST_F(ByHand, TheArrowsOnTheFocusedTabsChooseThePage)
{
    TForm* form = MakeForm("Izvjestaji", "Izvještaji");
    auto* naslov = Put<TEdit>(form, "EditNaslov", 8, 8, 120, 21);
    auto* pages = Put<TPageControl>(form, "Pages", 8, 40, 380, 160);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"Dnevnik", "Kartice", "Prometi i salda kartica"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
        Put<TEdit>(sheet, caption, 8, 8, 120, 21);
    }
    ShowAndWait(form);
    naslov->SetFocus();
    vcl::views::RefreshAll();
    realinput::Key("Tab");
    ASSERT_TRUE(realinput::WaitUntil([&] { return pages->Focused(); }));

    const struct {
        const char* keys;
        int page;
    } steps[] = {{"Right", 1}, {"Right", 2}, {"Right", 2}, {"Left", 1}, {"Left Left Left", 0}};
    for (const auto& step : steps) {
        realinput::Key(step.keys);
        ASSERT_TRUE(realinput::WaitUntil([&] { return pages->ActivePage() == sheets[step.page]; }))
            << step.keys << " should show page " << step.page;
        EXPECT_TRUE(pages->Focused()) << "the arrows leave the focus on the tabs";
    }
}

// A multi-line page control by a person's hand: a click on a tab of any
// row chooses it and brings its row next to the page; with the focus on the
// tabs the arrows walk on from the end of one row into the next and back.
TEST_F(ByHand, TabsOnEveryRowOfAMultiLinePageControlAreChosenByClickAndKey)
{
    TForm* form = MakeForm("FakRepUpit", "Fakturiranje - izvještaji");
    form->SetBounds(40, 30, 460, 300);
    auto* naslov = Put<TEdit>(form, "EditNaslov", 8, 8, 120, 21);
    auto* pages = Put<TPageControl>(form, "Pages", 8, 40, 440, 220);
    pages->MultiLine = true;
    pages->TabHeight = 22;
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"Ispis računa",
                                "Ispis predračuna",
                                "Ispis narudžbi",
                                "Ispis računa-kalkulacija",
                                "Ispis predračuna-kalkulacija",
                                "Rekapitulacija prodaje po artiklima",
                                "Popis cjenika",
                                "Popis narudžbi",
                                "Cjenik artikala-usluga"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    ShowAndWait(form);
    auto* bar = vcl::views::WidgetOf(pages)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const auto rectOf = [&](TTabSheet* sheet) {
        return bar->property("shownTabRects").toList()[sheet->PageIndex()].toRect();
    };
    const auto bottomRow = [&] {
        int bottom = 0;
        for (const QVariant& r : bar->property("shownTabRects").toList()) bottom = std::max(bottom, r.toRect().top());
        return bottom;
    };
    ASSERT_GT(bottomRow(), 22) << "nine captions need at least three rows";
    const int bottom = bottomRow();

    ASSERT_LT(rectOf(sheets[8]).top(), bottom) << "the last tab starts on the top row";
    for (TTabSheet* sheet : {sheets[8], sheets[5], sheets[0]}) {
        realinput::Click(sheet->Caption());
        ASSERT_TRUE(realinput::WaitUntil([&] { return pages->ActivePage() == sheet; })) << sheet->Caption();
        EXPECT_EQ(rectOf(sheet).top(), bottom) << sheet->Caption() << "'s row lies next to the page";
    }

    // The last tab of the first row, then Right: the first tab of the next row.
    std::size_t lastOfRow = 0;
    while (lastOfRow + 1 < sheets.size() && rectOf(sheets[lastOfRow + 1]).top() == bottom) ++lastOfRow;
    ASSERT_LT(lastOfRow + 1, sheets.size());
    realinput::Click(sheets[lastOfRow]->Caption());
    ASSERT_TRUE(realinput::WaitUntil([&] { return pages->ActivePage() == sheets[lastOfRow]; }));
    naslov->SetFocus();
    vcl::views::RefreshAll();
    realinput::Key("Tab");
    ASSERT_TRUE(realinput::WaitUntil([&] { return pages->Focused(); }));
    realinput::Key("Right");
    ASSERT_TRUE(realinput::WaitUntil([&] { return pages->ActivePage() == sheets[lastOfRow + 1]; }));
    EXPECT_EQ(rectOf(sheets[lastOfRow + 1]).top(), bottom) << "the next row came down";
    realinput::Key("Left");
    ASSERT_TRUE(realinput::WaitUntil([&] { return pages->ActivePage() == sheets[lastOfRow]; }));
    EXPECT_EQ(rectOf(sheets[lastOfRow]).top(), bottom) << "and back again";
    EXPECT_TRUE(pages->Focused());
}

// A tab row too long for its control gets two arrows: they move the row
// and choose no tab, as the tab control's arrows do.
TEST_F(ByHand, TheArrowsOfALongTabRowMoveItWithoutChoosingATab)
{
    TForm* form = MakeForm("Izvjestaji", "Izvještaji");
    auto* pages = Put<TPageControl>(form, "Pages", 8, 8, 300, 120);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"Dnevnik",
                                "Kartice",
                                "Prometi i salda kartica",
                                "Temeljnice računa",
                                "Specifikacija temeljnice računa",
                                "Kartice zatvaranja"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    ShowAndWait(form);
    auto* bar = vcl::views::WidgetOf(pages)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    std::vector<QAbstractButton*> arrows;
    for (auto* b : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisible()) arrows.push_back(b);
    ASSERT_EQ(arrows.size(), 2u) << "the row is longer than the control";
    std::sort(arrows.begin(), arrows.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const auto click = [&](QAbstractButton* arrow) {
        const QPoint at = arrow->mapTo(arrow->window(), arrow->rect().center());
        realinput::ClickAt(at.x(), at.y());
    };
    const int start = bar->tabRect(0).x();
    click(arrows[1]);
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->tabRect(0).x() < start; })) << "the row moves left";
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "no tab is chosen";
    const int moved = bar->tabRect(0).x();
    click(arrows[0]);
    ASSERT_TRUE(realinput::WaitUntil([&] { return bar->tabRect(0).x() > moved; }))
        << "and back: " << start << " " << moved << " " << bar->tabRect(0).x();
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

// The printer set-up shows first the PDF file chosen before, so OK without a
// change keeps the output where it was.
TEST_F(ByHand, PrinterSetupStartsFromTheFileChosenBefore)
{
    ScratchDir dir;
    const std::string pdf = dir.File("kartice.pdf");
    Printer()->SetFileName(pdf);
    std::string shown;
    const auto look = [&](const char* key) {
        realinput::When("Print Setup", [&shown, key] {
            if (auto* file = QApplication::activeWindow()->findChild<QLineEdit*>("filename"))
                shown = file->text().toStdString();
            realinput::Key(key);
        });
    };
    TPrinterSetupDialog setup(nullptr);
    look("Escape");
    EXPECT_FALSE(setup.Execute());
    ASSERT_EQ(shown, pdf);
    look("Return");
    ASSERT_TRUE(setup.Execute());
    EXPECT_EQ(Printer()->Choice().pdfPath, pdf);
}

// A window inside the main window disables the panel that held the focus (a
// head's "&Odustani"): the keys stay with that window, so Alt+Z still
// presses its "I&zlaz" and no button of the main window takes them.
TEST_F(ByHand, AltAndALetterStillReachAWindowWhoseFocusedPanelWasDisabled)
{
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Glavni", "Kontaro");
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    auto* bar = Put<TPanel>(frame, "PanelGore", 0, 0, 800, 30);
    bar->Align = alTop;
    auto* firma = Put<TButton>(bar, "ButtonFirma", 100, 2, 200, 25);
    firma->SetCaption("Demo d.o.o.");
    int firme = 0;
    firma->OnClick = [&firme](TObject*) { ++firme; };
    ShowAndWait(frame);
    TForm* racuni = MakeForm("Racuni", "Ulazni računi");
    racuni->SetFormStyle(fsMDIChild);
    auto* glava = Put<TPanel>(racuni, "PanelGlava", 0, 40, 400, 60);
    auto* broj = Put<TEdit>(glava, "EditBroj", 8, 8, 120, 21);
    auto* tipke = Put<TPanel>(racuni, "PanelTipkeGlave", 0, 100, 400, 40);
    auto* odustani = Put<TButton>(tipke, "ButtonOdustani", 8, 8, 90, 25);
    odustani->SetCaption("&Odustani");
    odustani->OnClick = [glava, tipke](TObject*) {
        glava->SetEnabled(false);
        tipke->SetVisible(false);
    };
    auto* izlaz = Put<TButton>(racuni, "ButtonIzlaz", 8, 8, 90, 25);
    izlaz->SetCaption("I&zlaz");
    int izlazi = 0;
    izlaz->OnClick = [&izlazi](TObject*) { ++izlazi; };
    realinput::Settle();
    ASSERT_TRUE(realinput::WaitUntil([&] { return racuni->Active(); }));
    broj->SetFocus();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([&] { return vcl::views::WidgetOf(broj)->hasFocus(); }));

    realinput::Key("Alt+O");
    ASSERT_TRUE(realinput::WaitUntil([&] { return !vcl::views::WidgetOf(tipke)->isVisible(); }));
    realinput::Key("Alt+Z");
    EXPECT_TRUE(realinput::WaitUntil([&] { return izlazi == 1; })) << "Alt+Z did not reach the window";
    realinput::Key("Space");
    EXPECT_EQ(firme, 0) << "a button of the main window took the keys";
    Application->SetMainForm(savedMain);
}

// A main window with no control of its own: its windows still show whole, so
// a click on a button far to their right presses it (the frame's area kept
// its first size, cut the window off and the click reached the frame).
TEST_F(ByHand, AClickFarRightInAWindowOfAFrameWithoutControlsPressesItsButton)
{
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Okvir", "Okvir");
    frame->SetBounds(0, 0, 1000, 750);
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    ShowAndWait(frame);
    TForm* child = MakeForm("Firme", "Matične firme");
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(0, 0, 760, 520);
    auto* button = Put<TButton>(child, "ButtonDesno", 600, 200, 120, 28);
    button->SetCaption("Otvori firmu");
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    child->Show();
    vcl::views::RefreshAll();
    ASSERT_TRUE(realinput::WaitUntil([&] { return child->Active(); }));
    realinput::Click("Otvori firmu");
    EXPECT_TRUE(realinput::WaitUntil([&] { return clicks == 1; }));
    EXPECT_TRUE(child->Active());
    Application->SetMainForm(savedMain);
}

// Shift with the caret keys selects, so what is typed next replaces the
// selection instead of joining the old text (an amount "12,50 Kn" typed over
// would otherwise read as a product).
TEST_F(ByHand, ShiftWithTheCaretKeysSelectsAndDeleteTypesNoCharacter)
{
    TForm* form = MakeForm("Cijene", "Cijene");
    auto* edit = Put<TEdit>(form, "EditCijena", 8, 8, 200, 21);
    ShowAndWait(form);
    edit->SetFocus();
    struct Case {
        const char* keys;
        const char* result;
    } cases[] = {
        {"End Shift+Home", "8"},
        {"Home Shift+End", "8"},
        {"End Shift+Left Shift+Left Shift+Left Shift+Left Shift+Left Shift+Right", "12,58"},
        {"Home Right Shift+Right Shift+Right Shift+Left", "18,50 Kn"},  // back over one: "2" stays selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        edit->SetText("12,50 Kn");
        realinput::Key(c.keys);
        realinput::Type("8");
        EXPECT_EQ(edit->Text(), c.result);
    }
    // Delete takes the character after the caret and types none of its own.
    edit->SetText("ZKruh");
    realinput::Key("Home Delete");
    EXPECT_EQ(edit->Text(), "Kruh");
}

// A modal form ends its loop whichever way a person closes it, and the
// caller has the result as soon as the form is gone: the step scheduled for
// after the form runs in the caller's loop, never inside the finished one.
TEST_F(ByHand, AModalFormEndsItsLoopWhicheverWayItIsClosed)
{
    struct Way {
        const char* name;
        std::function<void()> close;
        TModalResult expected;
    };
    const Way ways[] = {
        {"a click on the OK button", [] { realinput::Click("U redu"); }, mrOk},
        {"Return on the default button", [] { realinput::Key("Return"); }, mrOk},
        {"Escape on the cancel button", [] { realinput::Key("Escape"); }, mrCancel},
        {"Alt and the underlined letter", [] { realinput::Key("Alt+D"); }, mrYes},
        {"the title bar's close button", [] { realinput::CloseActiveWindow(); }, mrCancel},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TForm* form = MakeForm("Upit", "Upit");
        form->BorderStyle = bsDialog;
        auto* edit = Put<TEdit>(form, "EditNaziv", 8, 8, 200, 21);
        auto* ok = Put<TButton>(form, "ButtonOK", 8, 80, 90, 25);
        ok->SetCaption("U redu");
        ok->Default = true;
        ok->ModalResult = mrOk;
        auto* no = Put<TButton>(form, "ButtonOdustani", 108, 80, 90, 25);
        no->SetCaption("Odustani");
        no->Cancel = true;
        no->ModalResult = mrCancel;
        auto* yes = Put<TButton>(form, "ButtonDodaj", 208, 80, 90, 25);
        yes->SetCaption("&Dodaj");
        yes->ModalResult = mrYes;
        bool insideTheLoop = false;
        realinput::When("Upit", [&] {
            insideTheLoop = true;
            realinput::Type("x");
            way.close();
            insideTheLoop = false;
        });
        EXPECT_EQ(form->ShowModal(), way.expected);
        EXPECT_FALSE(insideTheLoop) << "ShowModal returned before the step that closed it";
        EXPECT_FALSE(form->Visible());
        EXPECT_EQ(edit->Text(), "x");
        EXPECT_FALSE(realinput::WindowShown("Upit"));
    }
}

// The form layer's message box takes a click on a button, Return for the
// default answer, Escape where it has a cancel answer.
TEST_F(ByHand, TheMessageBoxTakesClicksReturnAndEscape)
{
    TForm* form = MakeForm("Glavna", "Glavna");
    ShowAndWait(form);
    realinput::When("Confirm", [] { realinput::Click("No"); });
    EXPECT_EQ(MessageDlg("Spremiti promjene?", mtConfirmation, mbYes | mbNo, 0), mrNo);
    realinput::When("Confirm", [] { realinput::Key("Return"); });
    EXPECT_EQ(MessageDlg("Spremiti promjene?", mtConfirmation, mbYes | mbNo, 0), mrYes);
    realinput::When("Confirm", [] { realinput::Key("Escape"); });
    EXPECT_EQ(MessageDlg("Spremiti promjene?", mtConfirmation, mbYes | mbNo | mbCancel, 0), mrCancel);
    realinput::When("Information", [] { realinput::Key("Return"); });
    MessageDlg("Spremljeno.", mtInformation, mbOK, 0);
    // The owner takes input again afterwards.
    EXPECT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Glavna"; }));
}

// A click on one of the buttons an MDI child's title bar draws.
void ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = int(sub->windowState());
    option.subControls = QStyle::SC_All;
    const QRect rect = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub);
    ASSERT_TRUE(rect.isValid());
    QWidget* top = sub->window();
    const QPoint at = sub->mapTo(top, rect.center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    realinput::Settle();
}

// An MDI child's title bar has the buttons its BorderIcons ask for: where a
// child with all of them has its maximise and minimise buttons, a click on
// one without them changes nothing.
TEST_F(ByHand, AnMdiChildsTitleBarFollowsItsBorderIcons)
{
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Glavni", "Kontaro");
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    ShowAndWait(frame);
    TForm* full = MakeForm("Partneri", "Partneri");
    full->SetBounds(0, 0, 300, 200);
    full->SetFormStyle(fsMDIChild);
    TForm* closeOnly = MakeForm("Virmani", "Virmani");
    closeOnly->SetBounds(0, 0, 300, 200);
    closeOnly->BorderIcons = {biSystemMenu};
    closeOnly->SetFormStyle(fsMDIChild);
    realinput::Settle();
    QMdiArea* area = vcl::views::MdiAreaOf(frame);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 2);
    QMdiSubWindow* withAll = area->subWindowList()[0];
    QMdiSubWindow* without = area->subWindowList()[1];
    for (QStyle::SubControl button : {QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarMinButton}) {
        QStyleOptionTitleBar option;
        option.initFrom(withAll);
        option.rect =
            QRect(0, 0, withAll->width(), withAll->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, withAll));
        option.titleBarFlags = withAll->windowFlags();
        option.titleBarState = int(withAll->windowState());
        option.subControls = QStyle::SC_All;
        const QRect rect = withAll->style()->subControlRect(QStyle::CC_TitleBar, &option, button, withAll);
        ASSERT_TRUE(rect.isValid());
        area->setActiveSubWindow(without);
        QWidget* top = without->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, without->mapTo(top, rect.center()));
        realinput::Settle();
        vcl::views::RefreshAll();
        EXPECT_EQ(closeOnly->WindowState(), wsNormal)
            << (button == QStyle::SC_TitleBarMaxButton ? "maximise" : "minimise");
    }
    EXPECT_EQ(full->WindowState(), wsNormal);
    Application->SetMainForm(savedMain);
}

// The title-bar buttons of an MDI child work and the form follows them: a
// maximised child stays maximised when the views are next brought up to
// date, and the frame's window list chooses among the children.
TEST_F(ByHand, AnMdiChildsTitleBarButtonsAndTheWindowListWork)
{
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Glavni", "Kontaro");
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    auto* menu = new TMainMenu(frame);
    frame->Menu = menu;
    auto* windows = new TMenuItem(frame);
    windows->Caption = "Prozori";
    menu->Items()->Add(windows);
    int arranged = 0;
    AddItem(frame, windows, "Posloži pregledno sve prozore", 0, arranged);
    frame->WindowMenu = windows;
    ShowAndWait(frame);
    TForm* partners = MakeForm("Partneri", "Partneri");
    partners->SetFormStyle(fsMDIChild);
    auto* client = Put<TPanel>(partners, "PanelSve", 0, 0, 100, 100);
    client->Align = alClient;
    TForm* orders = MakeForm("Virmani", "Virmani");
    orders->SetFormStyle(fsMDIChild);
    realinput::Settle();
    QMdiArea* area = vcl::views::MdiAreaOf(frame);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 2);

    realinput::ChooseMenu({"Prozori", "1 Partneri"});
    EXPECT_EQ(frame->ActiveMDIChild(), partners);
    EXPECT_EQ(arranged, 0);

    QMdiSubWindow* sub = area->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    ClickTitleButton(sub, QStyle::SC_TitleBarMaxButton);
    EXPECT_TRUE(realinput::WaitUntil([&] { return partners->WindowState() == wsMaximized; }));
    vcl::views::RefreshAll();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_GE(partners->Width(), area->width() - 4);  // the form has the size it shows
    vcl::views::RefreshAll();
    EXPECT_EQ(client->Width(), vcl::views::WidgetOf(client)->width());  // and so has its aligned panel
    EXPECT_EQ(client->Height(), vcl::views::WidgetOf(client)->height());
    EXPECT_GT(client->Width(), 400);

    sub->showNormal();  // restore, as the restore button of the menu bar does
    EXPECT_TRUE(realinput::WaitUntil([&] { return partners->WindowState() == wsNormal; }));
    ClickTitleButton(sub, QStyle::SC_TitleBarMinButton);
    EXPECT_TRUE(realinput::WaitUntil([&] { return partners->WindowState() == wsMinimized; }));
    vcl::views::RefreshAll();
    EXPECT_TRUE(sub->isMinimized());
    Application->SetMainForm(savedMain);
}

// A form that says when it is gone.
class Watched : public TForm {
public:
    explicit Watched(bool& gone) : TForm(nullptr), gone_(gone) { gone_ = false; }
    ~Watched() override { gone_ = true; }

private:
    bool& gone_;
};

// A window opened from the frame's menu that says why it cannot work and
// closes itself (the prices without a warehouse): its message box's loop runs
// inside the menu's click, while the frame's menu bar is rebuilt for the window
// list. The menu whose item was chosen and the closing window both live until
// the click is over, then the window goes, and the menu opens it again.
TEST_F(ByHand, AWindowThatClosesItselfWhenOpenedFromTheMenuLeavesTheMenuWhole)
{
    TCustomForm* savedMain = Application->MainForm();
    TForm* frame = MakeForm("Glavni", "Kontaro");
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    Application->SetMainForm(frame);
    auto* menu = new TMainMenu(frame);
    frame->Menu = menu;
    auto* invoicing = new TMenuItem(frame);
    invoicing->Caption = "Fakturiranje";
    menu->Items()->Add(invoicing);
    auto* windows = new TMenuItem(frame);
    windows->Caption = "Prozori";
    menu->Items()->Add(windows);
    int arranged = 0, opened = 0;
    AddItem(frame, windows, "Posloži pregledno sve prozore", 0, arranged);
    frame->WindowMenu = windows;
    TMenuItem* prices = AddItem(frame, invoicing, "Cjenici", 0, opened);
    bool gone = true, menusLived = false, formLived = false;
    // The program's own message box: a form shown modally, answered with Return.
    const auto notice = [this](const char* text) {
        TForm* box = MakeForm("Obavijest", "Obavijest");
        box->BorderStyle = bsDialog;
        auto* ok = Put<TButton>(box, "ButtonOK", 8, 80, 90, 25);
        ok->SetCaption(text);
        ok->Default = true;
        ok->ModalResult = mrOk;
        realinput::When("Obavijest", [] { realinput::Key("Return"); });
        box->ShowModal();
        forms_.Delete(box);
    };
    prices->OnClick = [&](TObject*) {
        ++opened;
        auto* form = new Watched(gone);
        form->SetName("Cjenici");
        form->SetCaption("Cjenici");
        form->SetBounds(0, 0, 300, 200);
        form->SetFormStyle(fsMDIChild);
        form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        form->Show();
        std::vector<QPointer<QMenu>> menus;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* m = qobject_cast<QMenu*>(widget)) menus.emplace_back(m);
        notice("Nema skladišta");
        menusLived =
            !menus.empty() && std::all_of(menus.begin(), menus.end(), [](const auto& m) { return !m.isNull(); });
        form->Close();
        notice("Zatvoreno");
        formLived = !gone;
    };
    ShowAndWait(frame);

    for (int round = 1; round <= 2; ++round) {
        // The menu is chosen while the program's own loop runs, as it is in the program.
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            realinput::ChooseMenu({"Fakturiranje", "Cjenici"});
            chosen = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!chosen && clock.elapsed() < 20000) Application->ProcessMessages();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(opened, round);
        EXPECT_TRUE(menusLived) << "a menu was deleted inside the click of its own item";
        EXPECT_TRUE(formLived) << "the closed window was deleted inside its own handler";
        Application->ProcessMessages();  // the program's own loop, where released forms go
        EXPECT_TRUE(gone) << "the closed window was never freed";
        EXPECT_EQ(frame->MDIChildCount(), 0);
    }
    Application->SetMainForm(savedMain);
}

}  // namespace
