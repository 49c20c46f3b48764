// The tab row of a page control: access keys through the model, and the
// rows of a multi-line page control placed and painted here.
#include "platform/vcl/ViewsTabRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QVariant>

#include <algorithm>

#include "platform/vcl/ViewsInternal.h"

namespace vcl::views {

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent)
{
    // The current tab's row moves next to the page.
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (multiLine_) {
            update();
            Publish();
        }
    });
}

void PageTabBar::SetRows(bool multiLine, int tabHeight)
{
    if (multiLine == multiLine_ && tabHeight == tabHeight_) return;
    multiLine_ = multiLine;
    tabHeight_ = std::max(0, tabHeight);
    // Rows never scroll, and no caption is shortened to fit one row.
    setUsesScrollButtons(!multiLine_);
    if (multiLine_) {
        setElideMode(Qt::ElideNone);
        setExpanding(false);
    }
    updateGeometry();
    update();
    Publish();
}

int PageTabBar::RowHeight() const
{
    if (tabHeight_ > 0) return tabHeight_;
    int height = 0;
    for (int i = 0; i < count(); ++i) height = std::max(height, QTabBar::tabSizeHint(i).height());
    return height;
}

int PageTabBar::AvailableWidth() const
{
    // The tab widget gives the bar its own width: the rows are made for it.
    const QWidget* pages = parentWidget();
    return pages ? pages->width() : width();
}

PageTabBar::Rows PageTabBar::Layout(int width) const
{
    Rows rows;
    const int n = count();
    rows.rects.resize(n);
    if (n == 0) return rows;
    width = std::max(width, 1);
    // The tabs in order, a new row where the next would pass the edge.
    std::vector<std::vector<int>> tabs(1);
    std::vector<int> natural(std::size_t(n), 0);
    int used = 0;
    for (int i = 0; i < n; ++i) {
        natural[std::size_t(i)] = std::min(QTabBar::tabSizeHint(i).width(), width);
        if (!tabs.back().empty() && used + natural[std::size_t(i)] > width) {
            tabs.emplace_back();
            used = 0;
        }
        tabs.back().push_back(i);
        used += natural[std::size_t(i)];
    }
    rows.count = int(tabs.size());
    const int height = RowHeight();
    // The current tab's row lies at the bottom, next to the page; the rows
    // after it follow upwards in turn, as the tab control rotates them.
    int current = 0;
    for (std::size_t r = 0; r < tabs.size(); ++r)
        if (std::find(tabs[r].begin(), tabs[r].end(), currentIndex()) != tabs[r].end()) current = int(r);
    for (int r = 0; r < rows.count; ++r) {
        const std::vector<int>& row = tabs[std::size_t(r)];
        const int place = (r - current + rows.count) % rows.count;  // 0: the bottom row
        const int y = (rows.count - 1 - place) * height;
        int rowWidth = 0;
        for (int i : row) rowWidth += natural[std::size_t(i)];
        // More than one row: every row fills the width, the extra shared out.
        const int extra = rows.count > 1 ? std::max(0, width - rowWidth) : 0;
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int share = extra / int(row.size()) + (int(k) < extra % int(row.size()) ? 1 : 0);
            const int w = natural[std::size_t(row[k])] + share;
            rows.rects[row[k]] = QRect(x, y, w, height);
            x += w;
        }
    }
    return rows;
}

int PageTabBar::ShownTabAt(const QPoint& point) const
{
    if (!multiLine_) return tabAt(point);
    const Rows rows = Layout(width());
    for (int i = 0; i < rows.rects.size(); ++i)
        if (rows.rects[i].contains(point)) return i;
    return -1;
}

QSize PageTabBar::sizeHint() const
{
    if (!multiLine_) return QTabBar::sizeHint();
    const int width = AvailableWidth();
    return QSize(width, Layout(width).count * RowHeight());
}

QSize PageTabBar::minimumSizeHint() const
{
    return multiLine_ ? sizeHint() : QTabBar::minimumSizeHint();
}

QSize PageTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (tabHeight_ > 0) size.setHeight(tabHeight_);
    return size;
}

void PageTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    Publish();
}

void PageTabBar::Publish()
{
    QVariantList rects;
    if (multiLine_) {
        const Rows rows = Layout(width());
        for (const QRect& r : rows.rects) rects.append(r);
    }
    setProperty("shownTabRects", multiLine_ ? QVariant(rects) : QVariant());
}

// Tabs with their access keys underlined. Qt grabs a shortcut for each; when
// one fires, the key goes on to the focused widget as if no tab had taken
// it, so the model's DialogChar chooses the tab of the active form.
bool PageTabBar::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Publish();
    if (event->type() != QEvent::Shortcut) return QTabBar::event(event);
    const QKeyCombination combination = static_cast<QShortcutEvent*>(event)->key()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QWidget* focus = QApplication::focusWidget();
    KeyToModel(focus ? focus : this, &press);
    return true;
}

void PageTabBar::paintEvent(QPaintEvent* event)
{
    if (!multiLine_) {
        QTabBar::paintEvent(event);
        return;
    }
    Publish();
    const Rows rows = Layout(width());
    QStylePainter painter(this);
    const auto draw = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = rows.rects[i];
        option.state &= ~QStyle::State_MouseOver;  // Qt's hover knows the one-row places only
        const bool first = option.rect.left() == 0;
        const bool last = option.rect.right() >= width() - 1;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (i == currentIndex() && hasFocus())
            option.state |= QStyle::State_HasFocus;
        else
            option.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex()) draw(i);
    if (currentIndex() >= 0) draw(currentIndex());  // the current tab over its neighbours
}

}  // namespace vcl::views
