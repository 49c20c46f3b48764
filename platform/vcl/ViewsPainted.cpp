// The views drawn from the model: controls that paint themselves through
// platform/gdi (a DC over the widget's painter, as platform/win paints its
// windows), and the panels, bevels, shapes and status bars painted here.

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <qdrawutil.h>

#include "platform/gdi/GdiQt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ViewsQt.h"

namespace vcl::views {
namespace {

// A control with PaintsItself: its Paint draws on a canvas over a DC of
// platform/gdi made on this widget's painter.
class SelfPaintedWidget : public ModelPaintedWidget {
public:
    using ModelPaintedWidget::ModelPaintedWidget;

protected:
    // Lends the painter to the model for one Paint call. The DC is valid only within this
    // function, since it draws on the local painter.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        HDC dc = CreateDCOnPainter(&painter, this, DcKind::Window);
        if (!dc) return;
        SetDCSurfaceSize(dc, width(), height());
        TCanvas canvas(dc);
        // Paint finds the control's font already selected and need not set it before drawing text.
        canvas.Font = control_->Font();
        // Guard stops an exception from Paint here, so the release of the DC below is still
        // reached.
        Guard(control_, [&] { control_->Paint(canvas); });
        ReleaseDCOnPainter(dc);
    }
};

// A data grid: its own drawing, a scroll bar along the bottom while its
// columns pass the right edge (moving it sets the grid's LeftCol), and one
// along the right edge while its records do not all fit. That one knows only
// whether the current record is the first, the last or between (the data
// set gives no record numbers): its arrows and the wheel move records, its
// page steps a grid's height, its ends the first and last record.
class GridWidget : public SelfPaintedWidget {
public:
    // Both bars start hidden and without a place; Sync() sets their geometry, range and visibility
    // from the grid. Each connection has its bar as context and so ends with it.
    GridWidget(TDBGrid* grid, QWidget* parent) : SelfPaintedWidget(grid, parent), grid_(grid)
    {
        rows_ = new QScrollBar(Qt::Vertical, this);
        rows_->setObjectName(QStringLiteral("VerticalScrollBar"));
        rows_->setFocusPolicy(Qt::NoFocus);
        // Only three of the five positions are set by Sync(): 0 for the first record, 4 for the
        // last and 2 for anywhere between, which leaves room to drag the thumb either way.
        rows_->setRange(0, 4);
        rows_->hide();
        // The action tells an arrow from a page step, which the bar's value could not. Dragging
        // the thumb arrives as a move action and falls to the default, so nothing scrolls until
        // the thumb is released.
        QObject::connect(rows_, &QScrollBar::actionTriggered, rows_, [this](int action) {
            if (syncing_) return;
            const int page = grid_->VisibleRowCount();
            Guard(grid_, [&] {
                switch (action) {
                    case QAbstractSlider::SliderSingleStepAdd: grid_->ScrollRecords(1); break;
                    case QAbstractSlider::SliderSingleStepSub: grid_->ScrollRecords(-1); break;
                    case QAbstractSlider::SliderPageStepAdd: grid_->ScrollRecords(page); break;
                    case QAbstractSlider::SliderPageStepSub: grid_->ScrollRecords(-page); break;
                    case QAbstractSlider::SliderToMinimum: grid_->ScrollToEnd(false); break;
                    case QAbstractSlider::SliderToMaximum: grid_->ScrollToEnd(true); break;
                    default: break;
                }
            });
            RefreshAfterInput();
        });
        QObject::connect(rows_, &QScrollBar::sliderReleased, rows_, [this] {
            // A thumb dragged to an end goes to that end; elsewhere nothing moves.
            if (rows_->value() == rows_->minimum() || rows_->value() == rows_->maximum())
                Guard(grid_, [&] { grid_->ScrollToEnd(rows_->value() == rows_->maximum()); });
            RefreshAfterInput();
        });
        bar_ = new QScrollBar(Qt::Horizontal, this);
        bar_->setObjectName(QStringLiteral("HorizontalScrollBar"));
        bar_->setFocusPolicy(Qt::NoFocus);
        bar_->hide();
        QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int position) {
            // Sync() changes the range and value, which emits this signal as well. Without the
            // test a refresh from the model would write LeftCol back into the grid.
            if (syncing_) return;
            const std::vector<int> columns = Columns();
            // A position counts visible columns only: with columns 0, 2 and 3 visible, position 1
            // sets LeftCol to 2. The list is read afresh, so the position is checked against its
            // present length.
            if (position >= 0 && position < int(columns.size()))
                Guard(grid_, [&] { grid_->SetLeftCol(columns[std::size_t(position)]); });
            RefreshAfterInput();
        });
    }
    // The string is always empty, so it reports no change of picture; the call is used to bring
    // the scroll bars up to date. That is why Sync() is const and syncing_ mutable.
    std::string State() const override
    {
        Sync();
        return {};
    }

protected:
    // No layout manages the bars, so they must be placed again whenever the size changes.
    void resizeEvent(QResizeEvent*) override { Sync(); }
    void wheelEvent(QWheelEvent* event) override
    {
        // Qt reports 120 for one notch. Turning two notches away from the user gives 240 / 120 = 2
        // and moves six records back; a delta under 120 divides to 0 and moves nothing.
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0) {
            Guard(grid_, [&] { grid_->ScrollRecords(-3 * notches); });
            RefreshAfterInput();
        }
        // Accepted even when nothing moved, so that the event does not go on to the parent widget.
        event->accept();
    }

private:
    // The visible columns, as the bar's positions.
    std::vector<int> Columns() const
    {
        std::vector<int> out;
        for (int i = 0; i < grid_->Columns().Count(); ++i)
            if (grid_->Columns()[i]->Visible) out.push_back(i);
        return out;
    }
    // Copies the grid's state into both bars, and never the other way. It runs on each State()
    // call and each resize, so it has to give the same result when repeated.
    void Sync() const
    {
        const std::vector<int> columns = Columns();
        // A column that is not visible gives columns.size(), one past the last position; setValue
        // below cuts that back to the end of the range.
        const auto position = [&](int column) {
            return int(std::find(columns.begin(), columns.end(), column) - columns.begin());
        };
        // With columns 0, 2, 3 and 5 visible and a MaxLeftCol of 3, last is 2; a LeftCol of 2 then
        // puts the thumb at 1. A last of 0 means there is nothing to scroll, and the bar is
        // hidden.
        const int last = columns.empty() ? 0 : position(grid_->MaxLeftCol());
        // Set before the first change to a bar and cleared after the last one, so the handlers
        // ignore the signals sent in between.
        syncing_ = true;
        bar_->setGeometry(0, height() - bar_->sizeHint().height(), width(), bar_->sizeHint().height());
        bar_->setRange(0, last);
        bar_->setPageStep(1);
        bar_->setValue(std::min(position(grid_->LeftCol()), last));
        bar_->setVisible(last > 0);
        TDataSet* dataSet = grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr;
        const bool active = dataSet && dataSet->Active() && grid_->DataSource()->State() != dsInactive;
        // The bar goes away only when rows are left empty: with room for 10, 9 shown records hide
        // it, while 10 keep it because more may follow. Without an active data set there is
        // nothing to scroll.
        const bool allShown = !active || grid_->RowCountShown() < grid_->VisibleRowCount();
        // The vertical bar stops above the horizontal one when that is shown; the horizontal bar
        // keeps the full width.
        const int across = last > 0 ? bar_->sizeHint().height() : 0;
        rows_->setGeometry(width() - rows_->sizeHint().width(), 0, rows_->sizeHint().width(), height() - across);
        // Bof is tested first, so a data set that is at both ends at once puts the thumb at the
        // top.
        if (active) rows_->setValue(dataSet->Bof() ? 0 : dataSet->Eof() ? 4 : 2);
        rows_->setVisible(!allShown);
        syncing_ = false;
    }

    // The same object as control_, kept under its own type to spare the casts.
    TDBGrid* grid_;
    QScrollBar* bar_;
    QScrollBar* rows_;
    mutable bool syncing_ = false;
};

void DrawBevel(QPainter& p, QRect r, bool raised, const QPalette& pal, int width)
{
    // Qt's flag means sunken, the opposite of raised, hence the negation.
    qDrawShadePanel(&p, r, pal, !raised, width);
}

class PanelWidget : public ModelPaintedWidget {
public:
    using ModelPaintedWidget::ModelPaintedWidget;
    // Lists the panel's own properties that paintEvent reads. A property added to the painting has
    // to be added here too, or a change of it would go unnoticed.
    std::string State() const override
    {
        const auto* panel = static_cast<const TPanel*>(control_);
        return panel->Caption() + '|' + std::to_string(panel->BevelInner) + std::to_string(panel->BevelOuter) +
               std::to_string(panel->BevelWidth) + std::to_string(panel->Alignment) +
               std::to_string(panel->BorderStyle);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* panel = static_cast<const TPanel*>(control_);
        QPainter p(this);
        // Each frame drawn below shrinks r, so the next lies inside it. A 100 by 40 panel with a
        // border and two bevels of width 2 goes to 98 by 38, 94 by 34 and then 90 by 30 for the
        // caption.
        QRect r = rect();
        p.fillRect(r, palette().window());
        if (panel->BorderStyle == bsSingleBorder) {
            p.setPen(Qt::black);
            // drawRect with a one-pixel pen reaches one pixel past the rectangle on the right and
            // bottom, so the size is reduced to keep the line inside the widget.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        const int w = std::max(1, panel->BevelWidth);
        if (panel->BevelOuter == bvRaised || panel->BevelOuter == bvLowered) {
            DrawBevel(p, r, panel->BevelOuter == bvRaised, palette(), w);
            r.adjust(w, w, -w, -w);
        }
        if (panel->BevelInner == bvRaised || panel->BevelInner == bvLowered) {
            DrawBevel(p, r, panel->BevelInner == bvRaised, palette(), w);
            r.adjust(w, w, -w, -w);
        }
        const Qt::Alignment h = panel->Alignment == taLeftJustify    ? Qt::AlignLeft
                                : panel->Alignment == taRightJustify ? Qt::AlignRight
                                                                     : Qt::AlignHCenter;
        p.setPen(palette().color(QPalette::WindowText));
        // The text is drawn without Qt's mnemonic flag, which would leave each '&' visible; it is
        // therefore removed first.
        p.drawText(r.adjusted(2, 0, -2, 0), int(h | Qt::AlignVCenter), WithoutAccelerator(panel->Caption()));
    }
};

class BevelWidget : public ModelPaintedWidget {
public:
    using ModelPaintedWidget::ModelPaintedWidget;
    std::string State() const override
    {
        const auto* bevel = static_cast<const TBevel*>(control_);
        return std::to_string(bevel->Shape) + std::to_string(bevel->Style);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* bevel = static_cast<const TBevel*>(control_);
        QPainter p(this);
        // Any style other than bsLowered is drawn raised.
        const bool sunken = bevel->Style == bsLowered;
        const QRect r = rect();
        switch (bevel->Shape) {
            case bsBox: qDrawShadePanel(&p, r, palette(), sunken, 1); break;
            case bsFrame: qDrawShadeRect(&p, r, palette(), sunken, 1, 0); break;
            case bsTopLine: qDrawShadeLine(&p, 0, 0, width(), 0, palette(), sunken, 1, 0); break;
            case bsBottomLine:
                // A shade line is a dark and a light stroke side by side, so the bottom and right
                // lines are set in from the edge to stay visible.
                qDrawShadeLine(&p, 0, height() - 2, width(), height() - 2, palette(), sunken, 1, 0);
                break;
            case bsLeftLine: qDrawShadeLine(&p, 0, 0, 0, height(), palette(), sunken, 1, 0); break;
            case bsRightLine: qDrawShadeLine(&p, width() - 2, 0, width() - 2, height(), palette(), sunken, 1, 0); break;
            // A spacer only takes up room and draws nothing.
            case bsSpacer: break;
        }
    }
};

class ShapeWidget : public ModelPaintedWidget {
public:
    using ModelPaintedWidget::ModelPaintedWidget;
    std::string State() const override
    {
        const auto* shape = static_cast<const TShape*>(control_);
        // The separators keep numbers of varying length apart: 1 then 12 must not read the same as
        // 11 then 2.
        return std::to_string(shape->Shape) + '|' + std::to_string(shape->BrushColor) + '|' +
               std::to_string(shape->PenColor) + '|' + std::to_string(shape->PenWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* shape = static_cast<const TShape*>(control_);
        QPainter p(this);
        // Relies on the order of the shape constants: those from stRoundRect on are smoothed,
        // while those before it keep sharp edges.
        p.setRenderHint(QPainter::Antialiasing, shape->Shape >= stRoundRect);
        const int pw = std::max(1, shape->PenWidth);
        p.setPen(QPen(QtColorOfModel(shape->PenColor), pw));
        p.setBrush(QtColorOfModel(shape->BrushColor));
        // The pen lies half on either side of the outline, so the rectangle is inset by half its
        // width, the odd pixel going right and bottom. With a pen of 3, a 50 by 30 widget gives 47
        // by 27 at (1, 1).
        QRect r = rect().adjusted(pw / 2, pw / 2, -(pw + 1) / 2, -(pw + 1) / 2);
        if (shape->Shape == stSquare || shape->Shape == stRoundSquare || shape->Shape == stCircle) {
            // Equal-sided shapes take the shorter side and are centred: 47 by 27 at (1, 1) becomes
            // 27 by 27 at (11, 1).
            const int side = std::min(r.width(), r.height());
            r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
        }
        switch (shape->Shape) {
            case stRectangle:
            case stSquare: p.drawRect(r); break;
            case stRoundRect:
            case stRoundSquare:
                // The corner radius is a quarter of the shorter side, so it grows with the shape.
                p.drawRoundedRect(r, std::min(r.width(), r.height()) / 4.0, std::min(r.width(), r.height()) / 4.0);
                break;
            case stEllipse:
            case stCircle: p.drawEllipse(r); break;
        }
    }
};

class StatusBarWidget : public ModelPaintedWidget {
public:
    using ModelPaintedWidget::ModelPaintedWidget;
    std::string State() const override
    {
        auto* bar = static_cast<TStatusBar*>(control_);
        // The leading digit tells the two modes apart, so switching SimplePanel changes the string
        // even when SimpleText is empty.
        std::string s = bar->SimplePanel ? "1" + bar->SimpleText : "0";
        for (const TStatusPanel& panel : bar->Panels())
            s += '|' + panel.Text + '/' + std::to_string(panel.Width) + std::to_string(panel.Alignment);
        return s;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* bar = static_cast<TStatusBar*>(control_);
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        // Draws one sunken field with its text inset by three pixels at the sides; an alignment
        // other than right or centre counts as left.
        const auto cell = [&](QRect r, const std::string& text, TAlignment alignment) {
            qDrawShadePanel(&p, r, palette(), true, 1);
            const Qt::Alignment h = alignment == taRightJustify ? Qt::AlignRight
                                    : alignment == taCenter     ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
            p.drawText(r.adjusted(3, 0, -3, 0), int(h | Qt::AlignVCenter), ToQt(text));
        };
        const QRect area = rect().adjusted(0, 2, 0, 0);
        // One cell fills the whole bar here: SimpleText in simple mode, otherwise the Caption when
        // there are no panels. The loop below therefore has at least one panel.
        if (bar->SimplePanel || bar->Panels().empty()) {
            cell(area, bar->SimplePanel ? bar->SimpleText : bar->Caption(), taLeftJustify);
            return;
        }
        int x = 0;
        const auto& panels = bar->Panels();
        for (std::size_t i = 0; i < panels.size(); ++i) {
            // The last panel takes what is left of the bar.
            const int w = i + 1 == panels.size() ? std::max(0, width() - x) : panels[i].Width;
            // The cell is two pixels narrower than its panel, which leaves a gap before the next,
            // while x advances by the full width. In a bar of 200 with panels of 50 and 60 before
            // the last, the cells start at 0, 50 and 110, and the last panel gets 90.
            cell(QRect(x, area.y(), w - 2, area.height()), panels[i].Text, panels[i].Alignment);
            x += w;
        }
    }
};

}  // namespace

// The order of the tests matters, as each cast also matches derived classes. The grid comes first
// because only GridWidget adds scroll bars, and PaintsItself comes before the rest so that a panel
// or shape with its own Paint is drawn by it. The new widget belongs to its Qt parent.
ModelPaintedWidget* MakeModelPaintedWidget(TControl* control, QWidget* parent)
{
    if (auto* grid = dynamic_cast<TDBGrid*>(control)) return new GridWidget(grid, parent);
    if (control->PaintsItself()) return new SelfPaintedWidget(control, parent);
    if (dynamic_cast<TPanel*>(control)) return new PanelWidget(control, parent);
    if (dynamic_cast<TBevel*>(control)) return new BevelWidget(control, parent);
    if (dynamic_cast<TShape*>(control)) return new ShapeWidget(control, parent);
    if (dynamic_cast<TStatusBar*>(control)) return new StatusBarWidget(control, parent);
    return nullptr;
}

}  // namespace vcl::views
