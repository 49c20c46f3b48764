// The real-input helper on plain Qt windows: what it sends must arrive the
// way a person's input does (modal loops answered, typed letters as text,
// menus opened with the mouse, the close button asking the window).

#include "platform/testing/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sends mouse and keyboard input to ordinary Qt windows and checks what the widgets made of it.
// Steps for modal windows are registered with When under a window title before exec is called,
// because exec returns only after the window has closed; the step then runs inside that window's
// loop. Windows shown without exec are first waited for until they are active, and then driven
// directly from the test body.
class RealInputHelper : public RealInputTest {};

TEST_F(RealInputHelper, AnswersAModalBoxByClickAndByKey)
{
    realinput::When("Pitanje", [] { realinput::Click("No"); });
    QMessageBox first(QMessageBox::Question, "Pitanje", "Spremiti?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(first.exec(), QMessageBox::No);

    realinput::When("Pitanje", [] { realinput::Key("Return"); });
    QMessageBox second(QMessageBox::Question, "Pitanje", "Spremiti?", QMessageBox::Yes | QMessageBox::No);
    // Return presses the default button, so Yes is set explicitly to make the expected result
    // certain.
    second.setDefaultButton(QMessageBox::Yes);
    EXPECT_EQ(second.exec(), QMessageBox::Yes);
}

TEST_F(RealInputHelper, TypesEveryCharacterALayoutGivesAsText)
{
    QDialog dialog;
    dialog.setWindowTitle("Unos");
    auto* edit = new QLineEdit(&dialog);
    auto* ok = new QPushButton("&U redu", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    QString typed;
    realinput::When("Unos", [&] {
        // Typed keys go to the widget with the focus, so the edit must have it before Type.
        edit->setFocus();
        realinput::Type("a-šž-ĆČ-čćđ-ŠŽ;=[]\\");
        // Read before the click, which accepts the dialog and ends its loop.
        typed = edit->text();
        // The button is found by the label a person sees, without the '&' that marks its shortcut
        // in "&U redu".
        realinput::Click("U redu");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(typed, QString::fromUtf8("a-šž-ĆČ-čćđ-ŠŽ;=[]\\"));
}

// A step's click opens a question: the next step answers it inside the
// question's loop, and the first step goes on once the question is gone.
TEST_F(RealInputHelper, AStepWhoseClickAsksLetsTheNextStepAnswer)
{
    QDialog dialog;
    dialog.setWindowTitle("Brisanje");
    auto* erase = new QPushButton("&Briši", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(erase);
    int answer = 0;
    QObject::connect(erase, &QPushButton::clicked, &dialog, [&] {
        QMessageBox box(QMessageBox::Question, "Pitanje", "Obrisati?", QMessageBox::Yes | QMessageBox::No, &dialog);
        // This exec runs inside the click sent by the first step, so that step cannot go on until
        // the box is answered.
        answer = box.exec();
        // Only Yes closes the outer dialog; with another answer its exec would go on waiting.
        if (answer == QMessageBox::Yes) dialog.accept();
    });
    std::vector<std::string> order;
    realinput::When("Brisanje", [&] {
        order.push_back("erase");
        realinput::Click("Briši");
        order.push_back("after the question");
    });
    realinput::When("Pitanje", [&] {
        order.push_back("yes");
        realinput::Click("Yes");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answer, QMessageBox::Yes);
    // "yes" between the other two shows the nesting: the second step ran while the Click of the
    // first had not yet returned.
    EXPECT_EQ(order, (std::vector<std::string>{"erase", "yes", "after the question"}));
}

TEST_F(RealInputHelper, ChoosesAMenuItemWithTheMouse)
{
    QMainWindow window;
    window.setWindowTitle("Glavni");
    QMenu* file = window.menuBar()->addMenu("&Datoteka");
    int chosen = 0;
    QObject::connect(file->addAction("&Otvori"), &QAction::triggered, [&] { chosen = 1; });
    // The two items set different values, so choosing the wrong one (1) can be told from choosing
    // none (0).
    QObject::connect(file->addAction("&Izlaz"), &QAction::triggered, [&] { chosen = 2; });
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // The window system activates a window some time after show, and the menu is reached by real
    // mouse input, so the test waits for the title first.
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Glavni"; }));
    realinput::ChooseMenu({"Datoteka", "Izlaz"});
    EXPECT_EQ(chosen, 2);
}

// Counts the requests to close and refuses each one, so the window stays visible and the test can
// tell being asked from being closed.
class RefusingWindow : public QDialog {
public:
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++asked;
        e->ignore();
    }
};

TEST_F(RealInputHelper, TheCloseButtonAsksTheWindow)
{
    RefusingWindow window;
    window.setWindowTitle("Zatvaranje");
    window.show();
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::ActiveWindowTitle() == "Zatvaranje"; }));
    realinput::CloseActiveWindow();
    EXPECT_EQ(window.asked, 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(RealInputHelper, ClicksOnAWindowBehindAModalOneDoNotArrive)
{
    QDialog owner;
    owner.setWindowTitle("Vlasnik");
    int ownerClicks = 0;
    auto* button = new QPushButton("Vlasnikov gumb", &owner);
    QObject::connect(button, &QPushButton::clicked, [&] { ++ownerClicks; });
    owner.show();
    realinput::When("Poruka", [&] {
        realinput::Click("Vlasnikov gumb");  // found on the screen, but the box blocks it
        // Escape closes the box by its only button, Ok. Without it exec would not return, as the
        // click before it has no effect.
        realinput::Key("Escape");
    });
    // The owner is the box's parent, and exec makes the box modal, which blocks input to the owner
    // while it is open.
    QMessageBox box(QMessageBox::Information, "Poruka", "Tekst", QMessageBox::Ok, &owner);
    box.exec();
    EXPECT_EQ(ownerClicks, 0);
}

}  // namespace
