// Menus and accelerator tables: menu objects built from templates or calls,
// menu bars and popup menus shown with Qt (filled from the menu at each
// opening, after WM_INITMENUPOPUP), TrackPopupMenu with its answerer, and
// TranslateAccelerator.

#include "platform/win/WinCore.h"

#include "platform/base/ModalHook.h"
#include "platform/gdi/GdiQt.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTimer>
#include <QWidgetAction>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace win {

// An HMENU is a plain pointer to this object, so a handle is looked up with LiveMenu() before it
// is followed. Submenus are linked by handle through Item::sub.
class Menu {
public:
    struct Item {
        // The MF_ bits of kind (popup, separator, owner-drawn) and of state (greyed, checked)
        // together.
        UINT flags = 0;
        UINT id = 0;
        std::string text;
        HMENU sub = nullptr;
        ULONG_PTR data = 0;  // an owner-drawn item's value for its owner
    };
    // Locate returns pointers into this vector, so inserting or erasing an item makes earlier
    // results unusable.
    std::vector<Item> items;
    // Set at creation, and by MakeItem when the menu is attached as a submenu.
    bool popup = false;
};

// TranslateAccelerator tries the entries in order and stops at the first that matches.
class AcceleratorTable {
public:
    std::vector<ACCEL> entries;
};

namespace {

// The menus not yet destroyed. A lookup compares the pointer without following it, so even a stale
// handle can be tested.
std::unordered_set<Menu*>& LiveMenus()
{
    static std::unordered_set<Menu*> menus;
    return menus;
}

// The same register for accelerator tables; destroying one takes it out of here but keeps its
// memory allocated, so its address isn't used again.
std::unordered_set<AcceleratorTable*>& LiveTables()
{
    static std::unordered_set<AcceleratorTable*> tables;
    return tables;
}

// Null for a null, unknown or destroyed handle, which lets callers check for all three at once.
Menu* LiveMenu(HMENU menu)
{
    return menu && LiveMenus().count(menu) ? menu : nullptr;
}

HMENU NewMenu(bool popup)
{
    auto* m = new Menu;  // kept allocated so that a stale handle never aliases a new menu
    m->popup = popup;
    LiveMenus().insert(m);
    return m;
}

// Recursive: a submenu is built completely before its handle goes into the parent's item.
HMENU Build(const std::vector<MenuTemplateItem>& items, bool popup)
{
    HMENU menu = NewMenu(popup);
    for (const MenuTemplateItem& item : items) {
        if (item.flags & MF_POPUP)
            AppendMenu(menu, item.flags, reinterpret_cast<UINT_PTR>(Build(item.items, true)), item.text.c_str());
        else if (item.flags & MF_SEPARATOR)
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(menu, item.flags, item.id, item.text.c_str());
    }
    return menu;
}

// The item `item` (a position or a command id, searched depth-first).
Menu::Item* Locate(HMENU menu, UINT item, UINT flags, HMENU* holder = nullptr)
{
    // A position counts only within this menu, while a command id is also looked for in the
    // submenus. `holder` receives the menu that really contains the item and is left alone when
    // nothing is found.
    Menu* m = LiveMenu(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (holder) *holder = menu;
        return &m->items[item];
    }
    // This level is searched completely before any submenu, so an id that occurs both here and
    // deeper down resolves to the item here.
    for (auto& i : m->items) {
        if (!(i.flags & MF_POPUP) && !(i.flags & MF_SEPARATOR) && i.id == item) {
            if (holder) *holder = menu;
            return &i;
        }
    }
    for (auto& i : m->items) {
        if (i.flags & MF_POPUP) {
            // A submenu that was destroyed simply yields nothing, as the LiveMenu test at the top
            // rejects it.
            if (Menu::Item* found = Locate(i.sub, item, flags, holder)) return found;
        }
    }
    return nullptr;
}

// Only a menu that is itself a window's bar needs rebuilding. A changed popup shows its new items
// by itself, because it is filled again at its next opening.
void MenuChanged(HMENU menu)
{
    for (HWND h : AllWindows()) {
        Window* w = Live(h);
        if (w && !w->IsChild() && w->menu == menu) RebuildMenuBar(h);
    }
}

// Leaves out MF_OWNERDRAW, which Hover adds again for its own items.
UINT StateFlags(const Menu::Item& item)
{
    return item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HELP | MF_DEFAULT |
                         MF_MENUBREAK | MF_MENUBARBREAK);
}

void SendMenuClosed(HWND owner)
{
    // The check waits for the event loop, because one popup may hide just as another opens. The
    // message, with flags 0xFFFF and no menu, goes out only if no popup is open by then.
    QTimer::singleShot(0, [owner] {
        if (!QApplication::activePopupWidget() && Live(owner))
            SendFromQt(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    });
}

// Declared ahead because Populate and FillOnShow call each other.
void Populate(QMenu* qm, HWND owner, HMENU menu, bool post);

// As in Windows, the keyboard may highlight a greyed item: an access key
// that a greyed item shares with an enabled one then moves on to it at the
// next press, instead of sticking on the item it cannot highlight.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void UseMenuStyle(QMenu* qm)
{
    // QWidget::setStyle doesn't take ownership, so this one object serves each menu and must stay
    // alive as long as they do.
    static MenuStyle* style = new MenuStyle;  // on the application's style, for every menu
    qm->setStyle(style);
}

// `index` is the popup's position in its parent. `bar` is the window's menu for a popup hanging
// directly from the menu bar and null for deeper ones, which therefore send no WM_INITMENU.
void FillOnShow(QMenu* qm, HWND owner, HMENU menu, int index, HMENU bar, bool post)
{
    UseMenuStyle(qm);
    // With qm as the context object the connection ends when the menu is deleted.
    QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, owner, menu, index, bar, post] {
        if (!Live(owner) || !LiveMenu(menu)) return;
        if (bar && !QApplication::activePopupWidget()) SendFromQt(owner, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        SendFromQt(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(WORD(index), FALSE));
        // Filling comes after the message, so items the owner adds, greys or checks in its handler
        // already show in this opening. Should the handler destroy the menu, Populate finds it
        // dead and leaves the popup empty.
        Populate(qm, owner, menu, post);
    });
    QObject::connect(qm, &QMenu::aboutToHide, qm, [owner] { SendMenuClosed(owner); });
}

// The command an owner-drawn item chose in a menu that posts nothing
// (TrackPopupMenu's), kept on the outermost menu for its exec to read.
constexpr const char* kChosenProperty = "win-owner-drawn-chosen";

// Walks the whole parent chain and keeps the last QMenu met. Populate gives each submenu its menu
// as parent, so from a nested popup the walk ends at the one TrackPopupMenu runs.
QMenu* OutermostMenu(QWidget* widget)
{
    QMenu* outer = nullptr;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* m = qobject_cast<QMenu*>(w)) outer = m;
    return outer;
}

// A popup's owner-drawn items: columns that break at MF_MENUBREAK and
// MF_MENUBARBREAK (the latter with a line between), each item sized by
// the owner's WM_MEASUREITEM (plus the room Windows leaves for a check mark)
// and drawn by its WM_DRAWITEM, selected while the mouse is over it.
class OwnerDrawnItems : public QWidget {
public:
    static constexpr int kCheckRoom = 12, kBarLine = 2;

    OwnerDrawnItems(HWND owner, HMENU menu, bool post, QWidget* parent)
        : QWidget(parent),
          owner_(owner),
          menu_(menu),
          post_(post)
    {
        setObjectName("owner-drawn-items");
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);  // the menu hands it the keys while it is the current item
        Menu* m = LiveMenu(menu);
        int x = 0, height = 0, y = 0, columnWidth = 0;
        std::size_t columnStart = 0;
        // A column's width is known only after its last item, so the cells get it here. Items
        // asking for 20 and 30 are laid out as 32 and 42 with the check room; both end up 42 wide,
        // and x moves on by 42.
        auto endColumn = [&] {
            for (std::size_t k = columnStart; k < cells_.size(); ++k) cells_[k].rect.setWidth(columnWidth);
            x += columnWidth;
            height = std::max(height, y);
        };
        for (std::size_t k = 0; m && k < m->items.size(); ++k) {
            const Menu::Item& item = m->items[k];
            // Ordinary items are left to Populate, which adds them as normal actions.
            if (!(item.flags & MF_OWNERDRAW)) continue;
            // A break on the very first cell is ignored, as there is no column to end yet.
            if ((item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) && !cells_.empty()) {
                endColumn();
                if (item.flags & MF_MENUBARBREAK) {
                    // Records the line's left edge before the next column is moved past it.
                    bars_.push_back(x);
                    x += kBarLine;
                }
                y = 0;
                columnWidth = 0;
                columnStart = cells_.size();
            }
            MEASUREITEMSTRUCT mis;
            mis.CtlType = ODT_MENU;
            mis.itemID = item.id;
            mis.itemData = item.data;
            SendFromQt(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            // At least one pixel high, so that y advances and no two cells of a column share a
            // top.
            const int w = int(mis.itemWidth) + kCheckRoom, h = std::max(1, int(mis.itemHeight));
            cells_.push_back({k, QRect(x, y, w, h)});
            columnWidth = std::max(columnWidth, w);
            y += h;
        }
        // The loop ends a column only when it meets a break, so the last one is still open here.
        if (!cells_.empty()) endColumn();
        // Never smaller than 1 by 1, so the image made in paintEvent has a valid size even without
        // cells.
        setFixedSize(std::max(1, x), std::max(1, height));
    }
    // The items became the menu's current entry: the first is highlighted if
    // none is, and the keys come here.
    void Entered()
    {
        if (hot_ < 0 && !cells_.empty()) Hover(0);
        if (!hasFocus()) setFocus(Qt::TabFocusReason);
    }
    // Without a highlight the first cell is taken.
    void ChooseHighlighted() { Choose(hot_ >= 0 ? hot_ : 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The owner draws through a DC on this image, which is then copied to the widget in one
        // piece.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(ToQColor(GetSysColor(COLOR_MENU)));
        Menu* m = LiveMenu(menu_);
        if (m && Live(owner_)) {
            QPainter p(&image);
            HDC dc = CreateDCOnPainter(&p, &image, DcKind::Window);
            SetDCSurfaceSize(dc, width(), height());
            for (std::size_t c = 0; c < cells_.size(); ++c) {
                const Menu::Item& item = m->items[cells_[c].index];
                const QRect& r = cells_[c].rect;
                DRAWITEMSTRUCT dis;
                dis.CtlType = ODT_MENU;
                dis.itemID = item.id;
                dis.itemAction = ODA_DRAWENTIRE;
                const bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
                // A greyed item can be the highlighted one, but its owner is told greyed and
                // disabled, not selected.
                dis.itemState = (int(c) == hot_ && !greyed ? ODS_SELECTED : 0) |
                                (greyed ? ODS_GRAYED | ODS_DISABLED : 0) | (item.flags & MF_CHECKED ? ODS_CHECKED : 0);
                dis.hwndItem = reinterpret_cast<HWND>(menu_);
                dis.hDC = dc;
                // QRect's right() and bottom() are the last pixel inside, a RECT's are one past
                // it: a cell at 0 that is 42 wide has right() 41 and needs 42 here.
                dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
                dis.itemData = item.data;
                SendFromQt(owner_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            }
            // The DC draws through p, so it is released before p ends.
            ReleaseDCOnPainter(dc);
            p.end();
        }
        QPainter out(this);
        out.drawImage(0, 0, image);
        // Two lines of one pixel, dark then light, fill the kBarLine pixels the constructor left
        // between the columns.
        for (int x : bars_) {
            out.fillRect(x, 0, 1, height(), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
            out.fillRect(x + 1, 0, 1, height(), ToQColor(GetSysColor(COLOR_3DHILIGHT)));
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override { Hover(CellAt(e->position().toPoint())); }
    void leaveEvent(QEvent*) override { Hover(-1); }
    // Accepted so that Qt doesn't pass the press on to the menu underneath; the choice is made on
    // release.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the cells gives -1, which Choose ignores.
        if (e->button() == Qt::LeftButton) Choose(CellAt(e->position().toPoint()));
    }
    // The keys of a menu: the arrows move the highlight up and down a column
    // (round at its ends) and across to the next column, Return, Enter and
    // the space bar choose; Left and Right past the outer columns, Escape
    // and the rest stay the menu's.
    void focusInEvent(QFocusEvent* e) override
    {
        if (hot_ < 0 && !cells_.empty()) Hover(0);
        QWidget::focusInEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // A negative value means the key isn't used here: -2 for a key without a move, -1 from
        // Step when there is no column on that side.
        int to = -2;
        switch (e->key()) {
            case Qt::Key_Up: to = Step(0, -1); break;
            case Qt::Key_Down: to = Step(0, 1); break;
            case Qt::Key_Left: to = Step(-1, 0); break;
            case Qt::Key_Right: to = Step(1, 0); break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            // With nothing highlighted hot_ is -1 and Choose does nothing, but the key still
            // counts as handled.
            case Qt::Key_Space: Choose(hot_); return;
            default: break;
        }
        if (to < 0) {
            // An ignored key goes on to the parent menu, which can then move to another popup or
            // close.
            e->ignore();
            return;
        }
        Hover(to);
    }

private:
    struct Cell {
        std::size_t index;  // the item's position in the menu
        QRect rect;
    };
    // `c` is an index into cells_, not a menu position; cells_[c].index leads to the item.
    void Choose(int c)
    {
        Menu* m = LiveMenu(menu_);
        if (c < 0 || !m) return;
        const Menu::Item& item = m->items[cells_[std::size_t(c)].index];
        // Returns before the closing loop, so clicking a greyed item leaves the menu open.
        if (item.flags & (MF_GRAYED | MF_DISABLED)) return;
        const UINT id = item.id;
        // The choice is posted or stored before the popups close, because closing the outermost
        // one ends TrackPopupMenu's exec, which then reads the property. The loop goes on until no
        // nested popup is left.
        if (post_)
            PostMessage(owner_, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
        else if (QMenu* outer = OutermostMenu(this))
            outer->setProperty(kChosenProperty, id);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // The cell an arrow moves the highlight to: dy along the column, round at
    // its ends; dx to the neighbouring column, at the row nearest the
    // highlight's. -1 when there is no such column.
    int Step(int dx, int dy) const
    {
        if (cells_.empty()) return -1;
        // With no highlight yet, any arrow goes to the first cell.
        if (hot_ < 0) return 0;
        const QRect from = cells_[std::size_t(hot_)].rect;
        // The columns aren't stored; they are recovered from the cells, since those of one column
        // share the same left edge.
        std::vector<int> columns;  // the columns' left edges, left to right
        for (const Cell& c : cells_)
            if (std::find(columns.begin(), columns.end(), c.rect.left()) == columns.end())
                columns.push_back(c.rect.left());
        std::sort(columns.begin(), columns.end());
        const int column = int(std::find(columns.begin(), columns.end(), from.left()) - columns.begin()) + dx;
        if (column < 0 || column >= int(columns.size())) return -1;
        std::vector<int> inColumn;  // top to bottom, as they were laid out
        for (std::size_t c = 0; c < cells_.size(); ++c)
            if (cells_[c].rect.left() == columns[std::size_t(column)]) inColumn.push_back(int(c));
        if (dy) {
            const int at = int(std::find(inColumn.begin(), inColumn.end(), hot_) - inColumn.begin());
            const int n = int(inColumn.size());
            // Adding n keeps the remainder from being negative: in a column of 3, up from row 0
            // gives (-1 + 3) % 3 = 2, and down from row 2 gives 0.
            return inColumn[std::size_t(((at + dy) % n + n) % n)];
        }
        // Columns can have rows of different heights, so the vertical centres are compared. On a
        // tie the upper cell stays, because only a strictly smaller distance replaces it.
        int nearest = inColumn.front();
        for (int c : inColumn)
            if (std::abs(cells_[std::size_t(c)].rect.center().y() - from.center().y()) <
                std::abs(cells_[std::size_t(nearest)].rect.center().y() - from.center().y()))
                nearest = c;
        return nearest;
    }
    // The separating lines and the space below a short column belong to no cell and give -1.
    int CellAt(QPoint point) const
    {
        for (std::size_t c = 0; c < cells_.size(); ++c)
            if (cells_[c].rect.contains(point)) return int(c);
        return -1;
    }
    void Hover(int cell)
    {
        // Mouse moves within one cell stop here, so they cause no repaint and no further
        // WM_MENUSELECT.
        if (cell == hot_) return;
        hot_ = cell;
        // Comes before the tests below because losing the highlight also has to be repainted,
        // though it sends no message.
        update();
        Menu* m = LiveMenu(menu_);
        if (cell < 0 || !m || !Live(owner_)) return;
        const Menu::Item& item = m->items[cells_[std::size_t(cell)].index];
        const UINT flags = StateFlags(item) | MF_HILITE | MF_OWNERDRAW;
        SendFromQt(owner_, WM_MENUSELECT, MAKEWPARAM(WORD(item.id), WORD(flags)), reinterpret_cast<LPARAM>(menu_));
    }
    static QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

    HWND owner_;
    HMENU menu_;
    // True if a choice is posted to the owner as WM_COMMAND, false if it is left on the outermost
    // menu for TrackPopupMenu.
    bool post_;
    // In menu order, which is also top to bottom within each column.
    std::vector<Cell> cells_;
    // Left edges of the lines between columns.
    std::vector<int> bars_;
    // The highlighted cell as an index into cells_, or -1 for none.
    int hot_ = -1;
};

void Populate(QMenu* qm, HWND owner, HMENU menu, bool post)
{
    // Runs at each opening, so the items of the last one are removed first; otherwise they would
    // show twice.
    qm->clear();
    Menu* m = LiveMenu(menu);
    if (!m) return;
    // All owner-drawn items share a single widget and so a single entry of the Qt menu, which is
    // why that widget handles highlight, keys and choice itself.
    if (std::any_of(m->items.begin(), m->items.end(), [](const Menu::Item& i) { return i.flags & MF_OWNERDRAW; })) {
        auto* action = new QWidgetAction(qm);
        auto* items = new OwnerDrawnItems(owner, menu, post, qm);
        action->setDefaultWidget(items);
        qm->addAction(action);
        // Opened from the keyboard (a mnemonic, an arrow) the menu makes the
        // items its current entry without handing them the keys, and Return
        // then triggers the entry.
        QObject::connect(action, &QAction::hovered, items, [items] { items->Entered(); });
        QObject::connect(action, &QAction::triggered, items, [items] { items->ChooseHighlighted(); });
    }
    for (std::size_t k = 0; k < m->items.size(); ++k) {
        const Menu::Item& item = m->items[k];
        if (item.flags & MF_SEPARATOR) {
            qm->addSeparator();
            continue;
        }
        // Already laid out in the widget above.
        if (item.flags & MF_OWNERDRAW) continue;
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        QAction* action = nullptr;
        if (item.flags & MF_POPUP) {
            auto* sub = new QMenu(ToQt(item.text), qm);
            // The submenu stays empty until it opens; it then sends its own WM_INITMENUPOPUP with
            // position k and is filled one level deep, like this one.
            FillOnShow(sub, owner, item.sub, int(k), nullptr, post);
            action = qm->addMenu(sub);
            // TrackPopupMenu reads the command from the action's data, and 0 means nothing was
            // chosen.
            action->setData(0u);
        } else {
            action = qm->addAction(ToQt(item.text));
            action->setData(item.id);
            if (item.flags & MF_CHECKED) {
                // Has to come before setChecked, which has no effect on an action that isn't
                // checkable.
                action->setCheckable(true);
                action->setChecked(true);
            }
            // The handler may run after the menu's items have changed, so it keeps the id itself
            // and no reference to the item.
            const UINT id = item.id;
            // Without posting, the id set as the action's data is the way the choice gets back to
            // TrackPopupMenu.
            if (post)
                QObject::connect(action, &QAction::triggered, [owner, id] {
                    PostMessage(owner, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
                });
        }
        action->setEnabled(enabled);
        const UINT flags = StateFlags(item) | MF_HILITE;
        // WM_MENUSELECT names a submenu by its position and a command by its id: the popup at
        // position 2 sends 2, command 300 sends 300.
        const WORD which = (item.flags & MF_POPUP) ? WORD(k) : WORD(item.id);
        QObject::connect(action, &QAction::hovered, [owner, menu, which, flags] {
            if (Live(owner))
                SendFromQt(owner, WM_MENUSELECT, MAKEWPARAM(which, WORD(flags)), reinterpret_cast<LPARAM>(menu));
        });
    }
}

}  // namespace

// Makes the window's Qt menu bar match its menu. Only the top level is read here; the popups fill
// themselves when opened.
void RebuildMenuBar(HWND window)
{
    Window* w = Live(window);
    if (!w || !w->frame) return;
    // Covers both a window without a menu and one whose menu has been destroyed, so a stale handle
    // takes the bar away.
    if (!LiveMenu(w->menu)) {
        DestroyMenuBar(w);
        return;
    }
    if (!w->menuBar) {
        w->menuBar = new QMenuBar(w->frame);
        w->menuBar->setNativeMenuBar(false);
        RegisterWidget(w->menuBar, window);
    }
    QMenuBar* bar = w->menuBar;
    // The bar widget is kept from one rebuild to the next and only its entries are replaced.
    bar->clear();
    HMENU menu = w->menu;
    Menu* m = menu;
    for (std::size_t k = 0; k < m->items.size(); ++k) {
        const Menu::Item& item = m->items[k];
        if (item.flags & MF_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        QAction* action = nullptr;
        if (item.flags & MF_POPUP) {
            auto* qm = new QMenu(ToQt(item.text), bar);
            // Passing the bar's menu makes the popup send WM_INITMENU before its own message if no
            // other popup is active.
            FillOnShow(qm, window, item.sub, int(k), menu, true);
            action = bar->addMenu(qm);
        } else {
            // A command placed directly on the bar has no popup and posts its WM_COMMAND at once.
            action = bar->addAction(ToQt(item.text));
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, [window, id] {
                PostMessage(window, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
            });
        }
        action->setEnabled(enabled);
        const UINT flags = StateFlags(item) | MF_HILITE;
        const WORD which = (item.flags & MF_POPUP) ? WORD(k) : WORD(item.id);
        QObject::connect(action, &QAction::hovered, [window, menu, which, flags] {
            if (Live(window))
                SendFromQt(window, WM_MENUSELECT, MAKEWPARAM(which, WORD(flags)), reinterpret_cast<LPARAM>(menu));
        });
    }
    const int height = GetSystemMetrics(SM_CYMENU);
    bar->setFixedHeight(height);
    bar->setGeometry(0, 0, w->clientWidth, height);
    bar->show();
}

void DestroyMenuBar(Window* w)
{
    if (w->menuBar) {
        w->menuBar->hide();
        // Deletion waits for the event loop, since a rebuild can be started from a handler of one
        // of the bar's own signals. Clearing the pointer makes the next RebuildMenuBar create a
        // new bar.
        w->menuBar->deleteLater();
        w->menuBar = nullptr;
    }
}

// An id that isn't in the menu counts as not greyed, so an accelerator without a menu item still
// sends its command.
bool IsMenuCommandGrayed(HMENU menu, UINT id)
{
    Menu::Item* item = Locate(menu, id, MF_BYCOMMAND);
    return item && (item->flags & (MF_GRAYED | MF_DISABLED));
}

// Finds the popup that holds a command, and that popup's position in its parent, as
// WM_INITMENUPOPUP needs them. Commands directly in `menu` are passed over, having no popup to
// open. The results are written only on success.
bool FindMenuCommand(HMENU menu, UINT id, HMENU* popup, int* index)
{
    Menu* m = LiveMenu(menu);
    if (!m) return false;
    for (std::size_t k = 0; k < m->items.size(); ++k) {
        const auto& item = m->items[k];
        if (!(item.flags & MF_POPUP)) continue;
        if (Menu* sub = LiveMenu(item.sub)) {
            for (const auto& i : sub->items) {
                if (!(i.flags & (MF_POPUP | MF_SEPARATOR)) && i.id == id) {
                    *popup = item.sub;
                    *index = int(k);
                    return true;
                }
            }
            // For a deeper command the innermost popup is reported, with its position in the menu
            // one level up.
            if (FindMenuCommand(item.sub, id, popup, index)) return true;
        }
    }
    return false;
}

}  // namespace win

using namespace win;

HMENU LoadMenu(HINSTANCE, LPCSTR menuName)
{
    const auto* items = FindMenuTemplate(menuName);
    return items ? Build(*items, false) : nullptr;
}

HMENU CreateMenu()
{
    return NewMenu(false);
}
HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

BOOL DestroyMenu(HMENU menu)
{
    Menu* m = LiveMenu(menu);
    if (!m) return FALSE;
    // Taken out of the register before the submenus are visited, so a menu reachable from itself
    // is found dead the second time and the recursion ends.
    LiveMenus().erase(m);
    for (auto& item : m->items) {
        if (item.flags & MF_POPUP) DestroyMenu(item.sub);
    }
    // The object itself stays allocated. Windows still holding the handle aren't changed here;
    // GetMenu and RebuildMenuBar find it dead.
    m->items.clear();
    return TRUE;
}

namespace {
// `idOrSubmenu` is a menu handle if MF_POPUP is set and a command id otherwise.
Menu::Item MakeItem(UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    Menu::Item item;
    // MF_APPEND is ChangeMenu's and shares its bit with MF_OWNERDRAW: kept.
    item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        item.sub = reinterpret_cast<HMENU>(idOrSubmenu);
        if (Menu* sub = LiveMenu(item.sub)) sub->popup = true;
        // The value GetMenuItemID also reports for a submenu.
        item.id = 0xFFFFFFFF;
    } else {
        item.id = UINT(idOrSubmenu);
    }
    // Tested first because an owner-drawn item's `text` may be any number and must not be read as
    // a string.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);  // the owner's value, not a text
    else if (!(flags & MF_SEPARATOR) && text)
        item.text = text;
    return item;
}
}  // namespace

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    Menu* m = LiveMenu(menu);
    if (!m) return FALSE;
    m->items.push_back(MakeItem(flags, idOrSubmenu, text));
    MenuChanged(menu);
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    Menu* m = LiveMenu(menu);
    if (!m) return FALSE;
    HMENU holder = menu;
    // Appending is the default, so a position past the end adds the item last and doesn't fail.
    std::size_t index = m->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < m->items.size()) index = position;
    } else {
        // The command may be in a submenu; `holder` then becomes that submenu and the new item
        // goes in there, just before the one found.
        Menu::Item* at = Locate(menu, position, MF_BYCOMMAND, &holder);
        if (!at) return FALSE;
        // Turns the pointer into an index while it is still valid, as the insertion below may move
        // the items.
        index = std::size_t(at - &holder->items[0]);
    }
    holder->items.insert(holder->items.begin() + std::ptrdiff_t(index), MakeItem(flags, idOrSubmenu, text));
    MenuChanged(menu);
    return TRUE;
}

// Replaces the whole item, so state not given in `flags`, such as a check mark, is lost. A submenu
// the old item led to isn't destroyed.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    Menu::Item* item = Locate(menu, position, flags);
    if (!item) return FALSE;
    *item = MakeItem(flags, idOrSubmenu, text);
    MenuChanged(menu);
    return TRUE;
}

namespace {
BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroy)
{
    HMENU holder = nullptr;
    Menu::Item* item = Locate(menu, position, flags, &holder);
    if (!item) return FALSE;
    // Done before the erase, while the item still holds the submenu's handle.
    if (destroy && (item->flags & MF_POPUP)) DestroyMenu(item->sub);
    holder->items.erase(holder->items.begin() + (item - &holder->items[0]));
    MenuChanged(menu);
    return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, true);
}
// A submenu taken out this way stays alive and can be attached to another menu.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return Remove(menu, position, flags, false);
}

// Null for a command, a position out of range or a submenu that has been destroyed.
HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = LiveMenu(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size()) return nullptr;
    const auto& item = m->items[std::size_t(position)];
    return (item.flags & MF_POPUP) ? LiveMenu(item.sub) : nullptr;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = LiveMenu(menu);
    return m ? int(m->items.size()) : -1;
}

// 0xFFFFFFFF stands for a submenu as well as for a bad menu or position; a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = LiveMenu(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size()) return 0xFFFFFFFF;
    const auto& item = m->items[std::size_t(position)];
    if (item.flags & MF_POPUP) return 0xFFFFFFFF;
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
    Menu::Item* i = Locate(menu, item, flags);
    if (!i) return 0;
    // Without a buffer the call only reports the text's length.
    if (!text || size <= 0) return int(i->text.size());
    return CopyOut(i->text, text, size);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu::Item* i = Locate(menu, item, flags);
    if (!i) return 0xFFFFFFFF;
    const UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither of them enable the item.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    // The bar's entries copy their enabled state when built, so greying one of them shows only
    // after a rebuild.
    MenuChanged(menu);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu::Item* i = Locate(menu, item, flags);
    if (!i) return 0xFFFFFFFF;
    const DWORD previous = i->flags & MF_CHECKED;
    // Needs no rebuild: popups take their check marks from the flags at each opening, and entries
    // on the bar show none.
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    bool found = false;
    // Checks one item of the range and clears the others: with 10 to 12 and check 11, 10 and 12
    // lose their marks. Missing ids are skipped, and the call fails only if none exists.
    for (UINT k = first; k <= last; ++k) {
        Menu::Item* i = Locate(menu, k, flags);
        if (!i) continue;
        found = true;
        i->flags = (k == check) ? (i->flags | MF_CHECKED) : (i->flags & ~MF_CHECKED);
    }
    return found ? TRUE : FALSE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    Menu::Item* i = Locate(menu, item, flags);
    if (!i) return 0xFFFFFFFF;
    UINT state = StateFlags(*i);
    if (i->flags & MF_POPUP) {
        Menu* sub = LiveMenu(i->sub);
        // For a submenu the low byte keeps the flags and the bits above it hold the item count:
        // three items and only MF_POPUP (0x10) set give 0x310.
        state = (state & 0xFF) | (UINT(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

BOOL IsMenu(HMENU menu)
{
    return LiveMenu(menu) ? TRUE : FALSE;
}

HMENU GetMenu(HWND window)
{
    Window* w = Live(window);
    return w && !w->IsChild() ? LiveMenu(w->menu) : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    Window* w = Live(window);
    if (!w || w->IsChild() || (menu && !LiveMenu(menu))) return FALSE;
    // The menu set before isn't destroyed and stays the caller's; a null menu removes the bar.
    w->menu = menu;
    RebuildMenuBar(window);
    // Read before SetClientSizeFromRect, so that WM_SIZE goes out only if gaining or losing the
    // bar really changed the client area.
    const int oldWidth = w->clientWidth, oldHeight = w->clientHeight;
    SetClientSizeFromRect(w);
    ResizeSurface(w);
    ApplyGeometryToQt(w);
    if (oldWidth != w->clientWidth || oldHeight != w->clientHeight)
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->clientWidth), WORD(w->clientHeight)));
    return TRUE;
}

BOOL DrawMenuBar(HWND window)
{
    if (!Live(window)) return FALSE;
    RebuildMenuBar(window);
    return TRUE;
}

HMENU GetSystemMenu(HWND, BOOL)
{
    // A caller that passes this null on to AppendMenu or the like just gets a failure back.
    return nullptr;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    Menu* m = LiveMenu(menu);
    if (!m || !Live(owner)) return FALSE;
    if (!(flags & TPM_NONOTIFY)) {
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
        // The owner's handler may have destroyed the window or the menu, so both are tested again.
        if (!Live(owner) || !LiveMenu(menu)) return FALSE;
    }
    ModalQuestion question;
    question.kind = "popup-menu";
    // Read after WM_INITMENUPOPUP, so the question lists the items as the owner has just left
    // them.
    for (const auto& item : m->items) {
        if (!(item.flags & MF_SEPARATOR)) question.buttons.push_back(item.text);
    }
    question.window = menu;
    UINT chosen = 0;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        // The answer's result is taken as a command id; a cancelled answer or one without a result
        // chooses nothing.
        chosen = answer->cancelled ? 0 : UINT(answer->result.value_or(0));
        if (chosen && (!Locate(menu, chosen, MF_BYCOMMAND) || IsMenuCommandGrayed(menu, chosen)))
            chosen = 0;  // no such item, or greyed: nothing can be chosen
    } else if (!IsHeadless()) {
        QMenu popup;
        // Filled directly and not through FillOnShow, because the owner's WM_INITMENUPOPUP has
        // been dealt with above. Posting is off, so the choice comes back here.
        Populate(&popup, owner, menu, false);
        QAction* action = popup.exec(QPoint(x, y));
        // An owner-drawn item closes the popups without exec returning an action, so its id is
        // read from the property; that gives 0 if nothing was stored.
        chosen = action ? action->data().toUInt() : popup.property(kChosenProperty).toUInt();
    }
    // The message for a closed menu goes out before any command is posted.
    if (Live(owner) && !(flags & TPM_NONOTIFY)) SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // The caller gets the id, or 0 for no choice, and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD) return BOOL(chosen);
    if (chosen && Live(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
    return TRUE;
}

// ---- accelerators ----

HACCEL LoadAccelerators(HINSTANCE, LPCSTR tableName)
{
    const auto* entries = FindAcceleratorTemplate(tableName);
    if (!entries) return nullptr;
    return CreateAcceleratorTable(entries->data(), int(entries->size()));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) return nullptr;
    auto* table = new AcceleratorTable;
    // The entries are copied, so the caller's array needn't outlive the call.
    table->entries.assign(entries, entries + count);
    LiveTables().insert(table);
    return table;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    if (!table || !LiveTables().count(table)) return FALSE;
    // As with menus the object stays allocated, so an old handle can't match a table made later.
    LiveTables().erase(table);
    table->entries.clear();
    return TRUE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count)
{
    if (!table || !LiveTables().count(table)) return 0;
    const int n = int(table->entries.size());
    // Without a buffer the call returns the number of entries, from which the caller can size one.
    if (!entries) return n;
    const int copied = std::min(n, count);
    std::copy(table->entries.begin(), table->entries.begin() + copied, entries);
    return copied;
}

// Returns 1 if the key was used up, even when no command was sent, and 0 if the message is still
// to be handled normally.
int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg)
{
    if (!msg || !table || !LiveTables().count(table) || !Live(window)) return 0;
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key && !character) return 0;
    // GetKeyState sets the top bit of its signed result while a key is down, hence the test for a
    // negative value.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : table->entries) {
        if (a.fVirt & FVIRTKEY) {
            if (!key || a.key != WORD(msg->wParam)) continue;
            // The three modifiers must match exactly: an entry for Ctrl+S doesn't answer to
            // Ctrl+Shift+S.
            if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != control || bool(a.fVirt & FALT) != alt)
                continue;
        } else {
            // For a character entry Shift and Ctrl aren't compared, as the character already
            // reflects them; Alt shows in the message being WM_SYSCHAR.
            if (!character || a.key != WORD(msg->wParam)) continue;
            if (bool(a.fVirt & FALT) != (msg->message == WM_SYSCHAR)) continue;
        }
        if (HMENU menu = GetMenu(window)) {
            HMENU popup = nullptr;
            int index = 0;
            // The owner gets the same messages as if the popup had opened, so it can grey or
            // enable the command before the test below. A command found in no popup skips them.
            if (FindMenuCommand(menu, a.cmd, &popup, &index)) {
                SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
                if (Live(window))
                    SendMessage(
                        window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(WORD(index), FALSE));
            }
            // A handler may have destroyed the window; the key is still reported as used.
            if (!Live(window)) return 1;
            if (IsMenuCommandGrayed(menu, a.cmd)) return 1;  // a greyed command: the key is used up, nothing happens
        }
        // The 1 in the high word marks an accelerator, where menu choices post 0. The command is
        // sent, not posted, so it has been handled by the time this returns.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
