// The map of shown controls that outside walks read: a window's controls by
// caption and id with their places on the screen, a tab bar's tabs, a menu
// bar's items, and nothing of hidden controls.

#include "platform/win/WidgetMap.h"
#include "platform/win/WinQt.h"
#include "platform/win/tests/WinFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace {

// Builds windows, one through the Win32 calls and others straight from Qt widgets, and checks the
// text that DescribeShownWidgets returns for them. LineOf picks one line out of that text by
// window title and by name or caption, and PlaceOf turns four of its fields into a rectangle.
// Expected places are computed from the live widgets with mapToGlobal, so they hold wherever a
// window ends up on the screen. The text is taken at one moment, so a test that changes a widget
// must ask for it again.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The map's line of `name` or `caption` in window `title`, split at its tabs.
QStringList LineOf(const QString& map, const QString& title, const QString& nameOrCaption)
{
    for (const QString& line : map.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // Only lines of exactly ten fields count, so the fixed indexes used here and in the tests
        // exist in what is returned. The first match wins; field 2 is the name and field 3 the
        // caption.
        if (f.size() == 10 && f[0] == title && (f[2] == nameOrCaption || f[3] == nameOrCaption)) return f;
    }
    // An empty list means not on the map. The tests either assert against it before indexing or
    // use it as the proof that a control is missing.
    return {};
}

// Fields 4 to 7 are left, top, width and height in screen coordinates. The indexes are not
// checked, so pass only a line that LineOf has found.
QRect PlaceOf(const QStringList& f)
{
    return QRect(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
}

class WidgetMapTest : public WinTest {};

TEST_F(WidgetMapTest, ListsShownControlsByCaptionAndIdWhereTheyAreOnTheScreen)
{
    Register("MapParent", PlainProc);
    HWND parent = CreateWindow(
        "MapParent", "Unos stavke", WS_OVERLAPPED | WS_VISIBLE, 40, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND save = CreateWindow("BUTTON",
                             "&Spremi",
                             WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                             10,
                             20,
                             80,
                             24,
                             parent,
                             reinterpret_cast<HMENU>(7),
                             nullptr,
                             nullptr);
    // Unlike the first button this one lacks WS_VISIBLE. Its parent is shown, so its absence from
    // the map must come from its own state.
    CreateWindow("BUTTON",
                 "Skriveno",
                 WS_CHILD | BS_PUSHBUTTON,
                 10,
                 60,
                 80,
                 24,
                 parent,
                 reinterpret_cast<HMENU>(8),
                 nullptr,
                 nullptr);
    ASSERT_NE(save, nullptr);

    const QString map = DescribeShownWidgets();
    const QStringList byCaption = LineOf(map, "Unos stavke", "&Spremi");
    ASSERT_FALSE(byCaption.isEmpty()) << map.toStdString();
    // The button was given no object name, so its name field is made from the control id passed in
    // the menu parameter, 7.
    EXPECT_EQ(byCaption[2], "id:7");
    QWidget* button = QtFrameOf(save);
    EXPECT_EQ(PlaceOf(byCaption), QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    EXPECT_TRUE(LineOf(map, "Unos stavke", "Skriveno").isEmpty()) << "a hidden control is not on the map";
}

TEST_F(WidgetMapTest, ListsEachTabAndEachMenuBarItem)
{
    QWidget window;
    window.setWindowTitle("Izvještaji");
    auto* bar = new QMenuBar(&window);
    bar->addMenu("&Datoteka");
    bar->addMenu("&Pomoć");
    auto* tabs = new QTabBar(&window);
    tabs->setObjectName("Kartice");
    tabs->addTab("Opći");
    tabs->addTab("Partner");
    // Moved off the window's corner, so the tab bar's own offset has to be counted in the places
    // below.
    tabs->move(0, 40);
    window.resize(400, 300);
    window.show();

    const QString map = DescribeShownWidgets();
    const QStringList help = LineOf(map, "Izvještaji", "&Pomoć");
    ASSERT_FALSE(help.isEmpty()) << map.toStdString();
    EXPECT_EQ(help[1], "menu");
    const QStringList partner = LineOf(map, "Izvještaji", "Partner");
    ASSERT_FALSE(partner.isEmpty()) << map.toStdString();
    EXPECT_EQ(partner[1], "tab");
    // A tab is named by its bar's object name and its index from zero; "Partner" was added second.
    EXPECT_EQ(partner[2], "Kartice:1");
    // tabRect is relative to the tab bar, so only its corner is mapped to the screen; the size is
    // taken as it is.
    EXPECT_EQ(PlaceOf(partner), QRect(tabs->mapToGlobal(tabs->tabRect(1).topLeft()), tabs->tabRect(1).size()));

    // A bar that lays its tabs on rows itself (a page control's tabs in rows) says where
    // each is shown; the map gives that place, not the one row Qt's bar would have.
    const QRect upper(0, 0, 60, 20), lower(0, 20, 60, 20);
    // One rectangle for each tab, in index order. They are given the other way round on purpose:
    // "Partner", index 1, gets the upper row, so a map that assumed the usual order would give
    // another place.
    tabs->setProperty("shownTabRects", QVariantList{lower, upper});
    const QStringList moved = LineOf(DescribeShownWidgets(), "Izvještaji", "Partner");
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(PlaceOf(moved), QRect(tabs->mapToGlobal(upper.topLeft()), upper.size()));
}

TEST_F(WidgetMapTest, AControlInsideAnInnerWindowCarriesThatWindowsTitle)
{
    QWidget window;
    window.setWindowTitle("Kontaro");
    auto* area = new QMdiArea(&window);
    area->resize(500, 400);
    auto* inner = new QWidget;
    auto* exit = new QPushButton("I&zlaz", inner);
    exit->setObjectName("bbIzlaz");
    // addSubWindow wraps the widget in a QMdiSubWindow and returns the wrapper. The title goes on
    // that wrapper, not on the widget that holds the button.
    area->addSubWindow(inner)->setWindowTitle("Tečajne liste");
    window.resize(500, 400);
    window.show();
    inner->show();

    // The line is found under the outer window's title; the inner window's title is in a field of
    // its own, number 8.
    const QStringList line = LineOf(DescribeShownWidgets(), "Kontaro", "bbIzlaz");
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line[3], "I&zlaz");
    EXPECT_EQ(line[8], "Tečajne liste");
    EXPECT_EQ(line[9], "*") << "the only inner window is the one in front";
}

}  // namespace
