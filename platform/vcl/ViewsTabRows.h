#pragma once
// Private to the Views*.cpp files: the tab row of a page control. Its access
// keys go to the model; with MultiLine its tabs lie on as many rows as they
// need, each at its caption's width (rows stretched to the bar's width), the
// row of the current tab next to the page, as the window system's
// multi-line tab control lays them. Qt's tab bar knows one row only, so this
// one places and paints the tabs itself and answers where a tab is.

#include <QRect>
#include <QTabBar>
#include <QVector>

namespace vcl::views {

class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QWidget* parent);

    // The layout the model asks for; the tab widget lays itself out again.
    void SetRows(bool multiLine, int tabHeight);
    bool MultiLine() const { return multiLine_; }
    // The tab shown at a point of the bar, or -1.
    int ShownTabAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
    void tabLayoutChange() override;

private:
    struct Rows {
        QVector<QRect> rects;  // per tab
        int count = 0;
    };
    // The rows for a bar of `width` pixels, the current tab's row at the bottom.
    Rows Layout(int width) const;
    int RowHeight() const;
    int AvailableWidth() const;
    // Published for the tests' real input, which aims at a tab by its caption.
    void Publish();

    bool multiLine_ = false;
    int tabHeight_ = 0;
};

}  // namespace vcl::views
