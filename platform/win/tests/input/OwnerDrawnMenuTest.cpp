// Owner-drawn menu items by hand (real Qt mouse events on the popup): the
// owner sizes and draws each item, column breaks lay them out in columns,
// the item under the mouse is drawn selected, a click chooses it, and the
// arrows and Return do as with a menu of texts.

#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace {

// Runs a popup menu whose items the owner window measures and paints, and compares the result with
// what the owner asked for. Styles() builds the menu and TrackPopupMenu blocks while it is up, so
// each test that opens it first starts a timer that looks at the popup and sends the input from
// inside the menu's loop. Meanwhile OwnerProc answers WM_MEASUREITEM and WM_DRAWITEM and copies
// each request into static vectors, which SetUp empties. After the call the tests compare the
// returned id, the recorded requests and the grabbed pixels.
constexpr UINT kFirst = 500;
// The owner asks for kWidth by kHeight; the popup is expected to add kCheckRoom to each cell and
// kBar between columns. Columns therefore start 20 + 12 + 2 = 34 pixels apart: 0, 34, 68, 102.
constexpr int kWidth = 20, kHeight = 30, kCheckRoom = 12, kBar = 2;

class OwnerDrawnMenu : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "DrawingOwner";
        ASSERT_NE(RegisterClass(&wc), 0);
        owner = CreateWindow("DrawingOwner",
                             "Owner",
                             WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                             50,
                             50,
                             300,
                             200,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr);
        ASSERT_NE(owner, nullptr);
        // The vectors are static and would still hold the previous test's requests.
        measured.clear();
        drawn.clear();
    }
    void TearDown() override
    {
        RealInputTest::TearDown();
        wintest::ResetWindowing();
    }
    // The colour an item is drawn in: its own, or blue while selected.
    static COLORREF ColourOf(UINT id, bool selected)
    {
        // Ids 500 to 511 give reds from 0 to 110, so each item has its own colour and none equals
        // the blue of a selected one. Id 506 is RGB(60, 100, 50).
        return selected ? RGB(0, 0, 255) : RGB(10 * (id - kFirst), 100, 50);
    }
    static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the size is filled in, so the record shows the request as it came.
            measured.push_back(*item);
            item->itemWidth = kWidth;
            item->itemHeight = kHeight;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(*item);
            HBRUSH brush = CreateSolidBrush(ColourOf(item->itemID, item->itemState & ODS_SELECTED));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
    // Twelve items in four columns of three, the id as each item's value.
    HMENU Styles()
    {
        HMENU menu = CreatePopupMenu();
        for (UINT column = 0; column < 4; ++column)
            for (UINT row = 0; row < 3; ++row) {
                // Items are appended column by column but numbered along the rows: column 1
                // receives 501, 505 and 509.
                const UINT id = kFirst + row * 4 + column;
                // A break starts a new column at its item, so only the tops of columns 1 to 3
                // carry one.
                const UINT flags = MF_OWNERDRAW | (row == 0 && column > 0 ? MF_MENUBARBREAK : 0);
                // With MF_OWNERDRAW the last argument is not read as text; it comes back as
                // itemData in the owner's messages.
                AppendMenu(menu, flags, id, reinterpret_cast<LPCSTR>(UINT_PTR(id)));
            }
        return menu;
    }
    static QWidget* Items()
    {
        QWidget* popup = QApplication::activePopupWidget();
        // Null when no popup is up or it has no such child; callers check this before they use
        // CellCentre, which dereferences the result.
        return popup ? popup->findChild<QWidget*>("owner-drawn-items") : nullptr;
    }
    // A cell's centre in the popup's coordinates.
    static QPoint CellCentre(int row, int column)
    {
        // For row 1, column 2: x = 2 * 34 + 16 = 84 and y = 30 + 15 = 45.
        const QPoint inItems(column * (kWidth + kCheckRoom + kBar) + (kWidth + kCheckRoom) / 2,
                             row * kHeight + kHeight / 2);
        return Items()->mapTo(QApplication::activePopupWidget(), inItems);
    }

    HWND owner = nullptr;
    static inline std::vector<MEASUREITEMSTRUCT> measured;
    static inline std::vector<DRAWITEMSTRUCT> drawn;
};

TEST_F(OwnerDrawnMenu, ItemsStandInColumnsDrawnByTheOwnerAndAClickChoosesOne)
{
    HMENU menu = Styles();
    QImage seen, hovered;
    QTimer::singleShot(300, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // A failed ASSERT leaves only this lambda; the test itself then stops at the check that
        // seen is not null.
        ASSERT_NE(popup, nullptr) << "a popup is up";
        ASSERT_NE(Items(), nullptr) << "the owner-drawn items are shown " << popup->metaObject()->className() << " "
                                    << popup->children().size();
        realinput::Settle();
        seen = Items()->grab().toImage();
        const QPoint at = CellCentre(1, 2);
        // Pressed but not yet released, the menu stays up and the selected drawing can be grabbed;
        // the release makes the choice.
        realinput::PressAt(at.x(), at.y());  // the mouse over row 1, column 2
        realinput::Settle();
        hovered = Items()->grab().toImage();
        realinput::ReleaseAt(at.x(), at.y());
    });
    // TPM_RETURNCMD makes the call return the chosen id, or 0 for none.
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD, 60, 60, 0, owner, nullptr));
    EXPECT_EQ(chosen, kFirst + 1 * 4 + 2);
    ASSERT_EQ(measured.size(), 12u);
    for (const MEASUREITEMSTRUCT& m : measured) {
        EXPECT_EQ(m.CtlType, UINT(ODT_MENU));
        EXPECT_EQ(m.itemData, ULONG_PTR(m.itemID)) << "the value given with the item";
    }
    ASSERT_FALSE(seen.isNull());
    // 4 * 32 + 3 * 2 = 134 pixels: bars stand between columns only.
    EXPECT_EQ(seen.width(), 4 * (kWidth + kCheckRoom) + 3 * kBar);
    EXPECT_EQ(seen.height(), 3 * kHeight);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const UINT id = kFirst + UINT(row * 4 + column);
            const int x = column * (kWidth + kCheckRoom + kBar) + 5, y = row * kHeight + 5;
            // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the expected
            // colour is rebuilt through QColor; the mask drops the alpha.
            EXPECT_EQ(seen.pixel(x, y) & 0xFFFFFF, QColor(GetRValue(ColourOf(id, false)), 100, 50).rgb() & 0xFFFFFF)
                << "row " << row << " column " << column;
        }
    const int hx = 2 * (kWidth + kCheckRoom + kBar) + 5, hy = kHeight + 5;
    EXPECT_EQ(hovered.pixel(hx, hy) & 0xFFFFFF, 0x0000FFu) << "the item under the mouse is drawn selected";
    EXPECT_NE(hovered.pixel(5, 5) & 0xFFFFFF, 0x0000FFu) << "the others not";
    ASSERT_FALSE(drawn.empty());
    // For a menu, hwndItem carries the menu's handle instead of a window's.
    EXPECT_EQ(drawn.front().hwndItem, reinterpret_cast<HWND>(menu));
    EXPECT_EQ(drawn.front().CtlType, UINT(ODT_MENU));
    DestroyMenu(menu);
}

TEST_F(OwnerDrawnMenu, ArrowsMoveTheHighlightThroughTheColumnsAndReturnChooses)
{
    struct Case {
        const char* keys;  // pressed once the popup is up
        UINT chosen;       // 0: the menu left without a choice
    } cases[] = {
        {"Down Return", kFirst},                              // the first item, reached by the menu's own Down
        {"Down Down Return", kFirst + 4},                     // row 1 of column 0
        {"Down Up Return", kFirst + 8},                       // round to the column's last row
        {"Down Right Right Down Return", kFirst + 4 + 2},     // row 1 of column 2
        {"Down Right Right Right Right Return", kFirst + 3},  // no column past the last: the highlight stays
        {"Down Escape", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HMENU menu = Styles();
        QTimer::singleShot(300, [&] {
            ASSERT_NE(Items(), nullptr);
            realinput::Settle();
            realinput::Key(c.keys);
        });
        // Blocks until the keys have chosen or left the menu, so c and the other locals outlive
        // their use in the timer.
        const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD, 60, 60, 0, owner, nullptr));
        EXPECT_EQ(chosen, c.chosen);
        DestroyMenu(menu);
    }
}

TEST_F(OwnerDrawnMenu, AnOwnerDrawnItemKeepsItsValueAndNoText)
{
    HMENU menu = Styles();
    char text[16] = "x";
    EXPECT_EQ(GetMenuString(menu, kFirst, text, sizeof text, MF_BYCOMMAND), 0);
    // Item 501 is the top of column 1, the first one given a break.
    EXPECT_NE(GetMenuState(menu, kFirst + 1, MF_BYCOMMAND) & MF_MENUBARBREAK, 0u);
    DestroyMenu(menu);
}

}  // namespace
