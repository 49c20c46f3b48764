// The widget of each kind of control, and how each is brought up to date
// from its control (caption, text, selection, items, state, glyphs).

#include <algorithm>

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>

#include "platform/base/Text.h"
#include "platform/gdi/GdiQt.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/ViewsInternal.h"
#include "platform/vcl/ViewsTabRows.h"
#include "platform/win/Windows.h"

namespace vcl::views {
namespace {

// Check boxes and radio buttons take a click anywhere in their rectangle, as
// the classic controls do, not only on the box and the caption.
template <class Button>
class WholeButton : public Button {
public:
    using Button::Button;

protected:
    // Qt asks this for the press and again while the button is held and let go, so a press in the
    // empty space right of a short caption counts, and sliding off the rectangle before release
    // cancels the click. The base depends on the template parameter, hence this->rect().
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A label's caption with its access key underlined, as the classic label
// draws it. The key itself is the model's (a label's FocusControl), so the
// label grabs no shortcut of Qt's; its text keeps the '&'.
class AccelLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Paints the text through the style with mnemonics on, since a QLabel without a buddy would
    // print the '&' itself. Only plain text containing a '&' takes this path; everything else is
    // left to QLabel.
    void paintEvent(QPaintEvent* event) override
    {
        if (textFormat() != Qt::PlainText || text().indexOf(QLatin1Char('&')) < 0) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        // The area is the one QLabel would use, the contents rectangle less the margin on all four
        // sides, so a caption does not shift when it gains or loses an access key.
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // With TextShowMnemonic "&Name" comes out as "Name" with the N underlined, and "&&" as a
        // single '&'. Alignment and word wrap must be passed by hand, because drawItemText knows
        // nothing of the label's properties.
        const int flags = int(alignment()) | Qt::TextShowMnemonic | (wordWrap() ? Qt::TextWordWrap : 0);
        // The foreground role is normally WindowText, the role SetPaletteColors fills for a label,
        // so the model's font colour and the disabled grey reach this text as well.
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(), foregroundRole());
    }
};

// A tab widget that has a PageTabBar from the start. A subclass is needed because
// QTabWidget::setTabBar is protected, and the bar has to be in place before the first tab is
// added. SyncControl casts tabBar() to PageTabBar without a check and relies on this constructor.
class PagesWidget : public QTabWidget {
public:
    explicit PagesWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new PageTabBar(this)); }
};

// A caption with its access key underlined on a Qt button, whose own
// shortcut is taken back: Alt and the letter go through the model's
// DialogChar, so a key pressed in one form never clicks a button of another.
template <class Button>
void SetCaptionText(Button* button, const QString& text)
{
    if (button->text() == text) return;
    button->setText(text);
    // setText derives a shortcut from the '&' on each call, so this must come after it. The early
    // return above is enough for an unchanged caption, whose shortcut was already removed when it
    // was set.
    button->setShortcut(QKeySequence());
}

// A person pressed a button-like widget: the model's focus and click.
void ClickFromQt(TControl* control)
{
    if (R().syncing) return;
    Guard(control, [control] {
        FocusFromClick(control);
        control->Click();
    });
    RefreshAfterInput();
}

// Positions in an edit: the model counts characters with "\r\n" between
// lines; Qt counts UTF-16 units with "\n".
int QtPosition(const std::u32string& text, int position)
{
    int q = 0;
    for (int i = 0; i < position && i < int(text.size()); ++i) {
        // Only a '\r' directly before a '\n' is free; a lone '\r' counts as an ordinary character.
        if (text[std::size_t(i)] == U'\r' && std::size_t(i) + 1 < text.size() && text[std::size_t(i) + 1] == U'\n')
            continue;
        // Characters above 0xFFFF take a surrogate pair in UTF-16, so they move Qt's position by
        // two and the model's by one.
        q += text[std::size_t(i)] > 0xFFFF ? 2 : 1;
    }
    return q;
}

// The inverse of QtPosition: it consumes model characters until enough UTF-16 units are covered.
// For "ab\r\ncd", Qt's 3 gives 4 (behind the line break) and Qt's 2 gives 2 (before the '\r'), so
// a caret never lands between '\r' and '\n'. A position inside a surrogate pair moves on to the
// end of that character.
int ModelPosition(const std::u32string& text, int qtPosition)
{
    int q = 0, i = 0;
    for (; i < int(text.size()) && q < qtPosition; ++i) {
        if (text[std::size_t(i)] == U'\r' && std::size_t(i) + 1 < text.size() && text[std::size_t(i) + 1] == U'\n')
            continue;
        q += text[std::size_t(i)] > 0xFFFF ? 2 : 1;
    }
    return i;
}

// A person's click or drag placed the caret or a selection: the model takes it.
void SelectionFromQt(TCustomEdit* edit, int qtStart, int qtEnd)
{
    // The offsets are converted against the model's text, not the widget's, because only the
    // model's has the "\r\n" pairs. The length is the difference of two converted positions: a
    // selection across one line break is one longer in the model than in Qt.
    const std::u32string text = Utf8ToUtf32(edit->Text());
    const int start = ModelPosition(text, qtStart);
    edit->SetSelStart(start);
    edit->SetSelLength(ModelPosition(text, qtEnd) - start);
}

}  // namespace

// Picks the widget class for a control and reports the choice in `kind`, which SyncControl later
// trusts for its static casts; each kind must therefore keep the widget type made here. The tests
// run from top to bottom and the first match wins, so a derived class has to stand before its
// base. Handlers connected here pass input on to the model, and most return at once while
// R().syncing is set, so changes made under that flag are not echoed back.
QWidget* Make(TControl* c, QWidget* parent, Kind& kind)
{
    if (auto* form = dynamic_cast<TCustomForm*>(c)) {
        kind = Kind::Form;
        // A form becomes a window of its own, so the given parent is not used.
        return new FormWindow(form, nullptr);
    }
    // A null result means the control is not one of the model-painted kinds, and the search goes
    // on below.
    if (ModelPaintedWidget* painted = MakeModelPaintedWidget(c, parent)) {
        kind = Kind::ModelPainted;
        painted->setFocusPolicy(c->IsWindowed() ? Qt::ClickFocus : Qt::NoFocus);
        painted->setAutoFillBackground(false);
        return painted;
    }
    if (dynamic_cast<TLabel*>(c) || dynamic_cast<TDBText*>(c)) {
        kind = Kind::Label;
        auto* label = new AccelLabel(parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    // A memo is also a TCustomEdit, as its selection handler uses it, so it must be caught before
    // the general edit test or it would get a single-line widget.
    if (dynamic_cast<TMemo*>(c)) {
        kind = Kind::Memo;
        auto* memo = new QPlainTextEdit(parent);
        memo->setContextMenuPolicy(Qt::NoContextMenu);
        memo->setAcceptDrops(false);
        // The viewport is a widget of its own inside the scroll area and receives the drags, so it
        // has to refuse drops separately.
        memo->viewport()->setAcceptDrops(false);
        memo->setUndoRedoEnabled(false);
        const auto selection = [memo, c] {
            if (R().syncing) return;
            const QTextCursor cursor = memo->textCursor();
            SelectionFromQt(static_cast<TCustomEdit*>(c), cursor.selectionStart(), cursor.selectionEnd());
        };
        // Both signals are needed: moving a caret without a selection reports only a cursor
        // change, while a selection can change in ways the cursor signal alone does not tell. The
        // handler sends the whole state each time, so being called twice does no harm.
        QObject::connect(memo, &QPlainTextEdit::cursorPositionChanged, memo, selection);
        QObject::connect(memo, &QPlainTextEdit::selectionChanged, memo, selection);
        return memo;
    }
    if (dynamic_cast<TCustomEdit*>(c)) {
        kind = Kind::Edit;
        auto* line = new QLineEdit(parent);
        line->setContextMenuPolicy(Qt::NoContextMenu);
        line->setAcceptDrops(false);
        line->setDragEnabled(false);
        line->setFrame(true);
        const auto selection = [line, c] {
            if (R().syncing) return;
            // Without a selection, selectionStart() is -1, so the caret position is passed as both
            // ends, which gives the model an empty selection at the caret.
            if (line->hasSelectedText())
                SelectionFromQt(static_cast<TCustomEdit*>(c), line->selectionStart(), line->selectionEnd());
            else
                SelectionFromQt(static_cast<TCustomEdit*>(c), line->cursorPosition(), line->cursorPosition());
        };
        QObject::connect(line, &QLineEdit::selectionChanged, line, selection);
        QObject::connect(line, &QLineEdit::cursorPositionChanged, line, selection);
        return line;
    }
    if (auto* model = dynamic_cast<TComboBox*>(c)) {
        kind = Kind::Combo;
        auto* combo = new QComboBox(parent);
        // Keeps Enter in an editable combo from adding the typed text to Qt's list, which would
        // then differ from the model's Items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The activated signal comes from a person's choice only, also when the same item is
        // chosen again; setCurrentIndex in SyncControl does not raise it.
        QObject::connect(combo, &QComboBox::activated, combo, [model](int index) {
            if (R().syncing) return;
            Guard(model, [model, index] {
                FocusFromClick(model);
                model->SelectItem(index);
            });
            RefreshAfterInput();
        });
        return combo;
    }
    if (dynamic_cast<TListBox*>(c)) {
        kind = Kind::List;
        auto* list = new QListWidget(parent);
        // The widget selects nothing by itself; SyncControl paints the model's selection as item
        // backgrounds. Mouse input over the items arrives at the viewport, which is why the
        // viewport, too, is handed to Own with this control.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setAcceptDrops(false);
        Own(list->viewport(), c);
        return list;
    }
    if (dynamic_cast<TButton*>(c)) {
        kind = Kind::Button;
        auto* button = new QPushButton(parent);
        // Inside a dialog Qt would otherwise let a focused button become the default one. The
        // default comes from the model's Default alone, set in SyncControl.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, [c] { ClickFromQt(c); });
        return button;
    }
    if (dynamic_cast<TCheckBox*>(c)) {
        kind = Kind::Check;
        auto* box = new WholeButton<QCheckBox>(parent);
        // Qt has already toggled the box when this arrives. If the model's click decides on
        // another state, the next SyncControl sets the box back to it.
        QObject::connect(box, &QCheckBox::clicked, box, [c] { ClickFromQt(c); });
        return box;
    }
    if (dynamic_cast<TRadioButton*>(c)) {
        kind = Kind::Radio;
        auto* radio = new WholeButton<QRadioButton>(parent);
        // With Qt's exclusivity on, checking one button would uncheck its siblings behind the
        // model's back, and the checked button would refuse setChecked(false). Off, SyncControl
        // can set each button to exactly what the model says, including none chosen.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, radio, [c] { ClickFromQt(c); });
        return radio;
    }
    if (dynamic_cast<TRadioGroup*>(c)) {
        kind = Kind::RadioGroup;
        return new QGroupBox(parent);
    }
    if (dynamic_cast<TGroupBox*>(c)) {
        kind = Kind::Group;
        return new QGroupBox(parent);
    }
    if (dynamic_cast<TPageControl*>(c)) {
        kind = Kind::Pages;
        auto* tabs = new PagesWidget(parent);
        Own(tabs->tabBar(), c);
        return tabs;
    }
    if (dynamic_cast<TTabSheet*>(c)) {
        kind = Kind::Sheet;
        // Made without a parent: addTab in the page control's sync takes it in. The same holds for
        // a notebook page, which addWidget adopts.
        auto* sheet = new QWidget(nullptr);
        sheet->setAutoFillBackground(true);
        return sheet;
    }
    if (dynamic_cast<TNotebook*>(c)) {
        kind = Kind::Notebook;
        return new QStackedWidget(parent);
    }
    // A TPage counts as a notebook page only directly under a TNotebook; elsewhere it falls
    // through to the later tests.
    if (dynamic_cast<TPage*>(c) && dynamic_cast<TNotebook*>(c->Parent())) {
        kind = Kind::NotebookPage;
        return new QWidget(nullptr);
    }
    if (auto* box = dynamic_cast<TScrollBox*>(c)) {
        kind = Kind::Scroll;
        auto* area = new QScrollArea(parent);
        area->setWidget(new QWidget);
        // Must follow setWidget, which switches the content widget's background filling on. The
        // content widget is not resized by the area itself, so SyncControl gives it its size.
        area->widget()->setAutoFillBackground(false);
        const auto scrolled = [area, box] {
            if (R().syncing) return;
            // Either bar reports both positions, so the model gets a consistent pair whichever of
            // them moved.
            Guard(box,
                  [&] { box->ScrollTo(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()); });
        };
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area, scrolled);
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, scrolled);
        return area;
    }
    if (dynamic_cast<TProgressBar*>(c)) {
        kind = Kind::Progress;
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    if (dynamic_cast<TGauge*>(c)) {
        kind = Kind::Gauge;
        auto* bar = new QProgressBar(parent);
        // A gauge is fed a ready percentage by SyncControl, hence the fixed range; a value of 37
        // reads "37%". A progress bar instead takes its range from the model and shows no text.
        bar->setRange(0, 100);
        bar->setFormat(QStringLiteral("%p%"));
        bar->setAlignment(Qt::AlignCenter);
        return bar;
    }
    if (auto* upDown = dynamic_cast<TUpDown*>(c)) {
        kind = Kind::UpDown;
        auto* box = new QWidget(parent);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The up arrow is added first and so lies on top. `up` is captured by value, giving each
        // arrow its own direction, and auto-repeat makes a held arrow send clicked again and
        // again, one step for each.
        for (bool up : {true, false}) {
            auto* arrow = new QToolButton(box);
            arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            arrow->setAutoRepeat(true);
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(arrow);
            QObject::connect(arrow, &QToolButton::clicked, arrow, [upDown, up] {
                Guard(upDown, [&] { up ? upDown->StepUp() : upDown->StepDown(); });
                RefreshAfterInput();
            });
        }
        return box;
    }
    if (dynamic_cast<TImage*>(c)) {
        kind = Kind::Image;
        return new QLabel(parent);
    }
    if (dynamic_cast<TSpeedButton*>(c)) {
        kind = Kind::SpeedButton;
        auto* button = new QToolButton(parent);
        button->setFocusPolicy(Qt::NoFocus);
        // Checkable so that a button can stay pressed as the model's Down() says. Qt also flips it
        // on each click, and the sync puts it back where the model disagrees.
        button->setCheckable(true);
        QObject::connect(button, &QToolButton::clicked, button, [c] { ClickFromQt(c); });
        return button;
    }
    // Whatever matched nothing above gets a bare widget; the two kinds differ in whether the
    // control is windowed, which decides about children and background in SyncControl.
    kind = c->IsWindowed() ? Kind::Container : Kind::Graphic;
    return new QWidget(parent);
}

namespace {

// The application's switch overrules everything. Below it, one ShowHint anywhere from the control
// up to its topmost parent is enough, so a false on the control itself does not turn off a hint
// its parent allows.
bool HintShown(const TControl* c)
{
    if (!Application->ShowHint) return false;
    for (; c; c = c->Parent())
        if (c->ShowHint) return true;
    return false;
}


// Runs the setter only on a difference. This matters beyond speed: QLineEdit::setText, for one,
// moves the caret to the end and drops the selection even when the text is the same.
template <class T>
void SetIf(const T& current, const T& wanted, const std::function<void()>& set)
{
    if (current != wanted) set();
}

QStringList ItemsOf(const TStrings& items)
{
    QStringList list;
    for (int i = 0; i < items.Count(); ++i) list << ToQt(items[i]);
    return list;
}


// A glyph without transparency of its own is transparent where it has the
// colour of its bottom-left pixel, as bit buttons draw their glyphs.
QPixmap GlyphPixmap(const QImage& image)
{
    // A null image has to leave here, because the code below reads a pixel. For a 16 by 16 image
    // that pixel is (0, 15).
    if (image.isNull()) return {};
    // The test is for an alpha channel in the format, not for pixels that are really transparent:
    // a fully opaque image with alpha keeps its corner colour.
    if (image.hasAlphaChannel()) return QPixmap::fromImage(image);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return pixmap;
}

// A glyph: "res:NAME" is a bitmap registered with platform/win, anything else a file.
QIcon GlyphOf(const std::string& glyph)
{
    // rfind with position 0 matches at the start only, so it is a prefix test; "res:OPEN" loads
    // "OPEN", the text after the four characters.
    if (glyph.rfind("res:", 0) == 0) {
        HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), glyph.c_str() + 4);
        const QImage* image = bitmap ? ImageOfBitmap(bitmap) : nullptr;
        // The icon takes its own pixmap from the image before the bitmap is deleted, as the image
        // is reached through the bitmap's handle. A bitmap that cannot be loaded gives an empty
        // icon, and so does a file that cannot be read.
        QIcon icon = image ? QIcon(GlyphPixmap(*image)) : QIcon();
        if (bitmap) DeleteObject(bitmap);
        return icon;
    }
    return glyph.empty() ? QIcon() : QIcon(GlyphPixmap(QImage(ToQt(glyph))));
}

// The standard glyph of a bit button's kind.
QIcon KindGlyph(const QWidget* w, TBitBtnKind kind)
{
    QStyle::StandardPixmap pixmap;
    switch (kind) {
        case bkOK: pixmap = QStyle::SP_DialogOkButton; break;
        case bkCancel: pixmap = QStyle::SP_DialogCancelButton; break;
        case bkHelp: pixmap = QStyle::SP_DialogHelpButton; break;
        case bkYes: pixmap = QStyle::SP_DialogYesButton; break;
        case bkNo: pixmap = QStyle::SP_DialogNoButton; break;
        case bkClose: pixmap = QStyle::SP_DialogCloseButton; break;
        case bkAbort: pixmap = QStyle::SP_DialogAbortButton; break;
        case bkRetry: pixmap = QStyle::SP_DialogRetryButton; break;
        case bkIgnore: pixmap = QStyle::SP_DialogIgnoreButton; break;
        // Kinds without a standard picture have no icon, and the caller leaves the icon size alone
        // for them.
        default: return QIcon();
    }
    return w->style()->standardIcon(pixmap, nullptr, w);
}

}  // namespace

// The control's colours and its font's colour on the widget's palette. The
// font's colour is for the enabled states only: disabled text is the classic
// grey, which stays readable on the face colour.
void SetPaletteColors(QWidget* w, const TControl* c, Kind kind)
{
    // Works on a copy of the current palette, so roles not named below keep the style's colours.
    // Setting a palette sends change events and repaints, hence the comparison at the end.
    QPalette pal = w->palette();
    const QColor text = QtColorOfModel(c->Font().Color);
    const QColor back = QtColorOfModel(c->Color);
    const auto setText = [&pal, &text](QPalette::ColorRole role) {
        pal.setColor(QPalette::Active, role, text);
        pal.setColor(QPalette::Inactive, role, text);
    };
    switch (kind) {
        case Kind::Edit:
        case Kind::Memo:
        case Kind::Combo:
        case Kind::List:
            pal.setColor(QPalette::Base, back);
            setText(QPalette::Text);
            // The classic grey: the style's own disabled text vanishes on the
            // face colour a read-only edit is often given.
            pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
            break;
        case Kind::Button:
        case Kind::SpeedButton:
            setText(QPalette::ButtonText);
            // The style's own disabled text is barely lighter than the face.
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
            break;
        case Kind::Label:
            // A label is painted by what it stands on: a disabled panel leaves
            // it as it is; a label disabled itself shows the grey text.
            pal.setColor(QPalette::Window, back);
            setText(QPalette::WindowText);
            pal.setColor(QPalette::Disabled, QPalette::WindowText, c->Enabled() ? text : QColor(128, 128, 128));
            break;
        default:
            // Captions standing on the face colour (check boxes, radio buttons,
            // group boxes) grey out in the classic grey, which stays readable on it.
            pal.setColor(QPalette::Window, back);
            setText(QPalette::WindowText);
            pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
            break;
    }
    if (pal != w->palette()) w->setPalette(pal);
}

// Brings one control's widget up to date with the model.
void SyncControl(View& v, const QRect& rect, bool repaint)
{
    TControl* c = v.control;
    QWidget* w = v.widget;
    // Sheets and notebook pages are sized and shown by the tab widget or stack that holds them;
    // setting either here would fight with it.
    if (v.kind != Kind::Sheet && v.kind != Kind::NotebookPage) {
        if (w->geometry() != rect) w->setGeometry(rect);
        // isVisibleTo asks whether the widget would show if its parent did. isVisible() would be
        // false under any hidden parent and cause a useless setVisible on each sync.
        if (w->isVisibleTo(w->parentWidget()) != c->Visible()) w->setVisible(c->Visible());
    }
    // The control's own state: a widget in a disabled parent is disabled with it.
    if (w->testAttribute(Qt::WA_ForceDisabled) == c->Enabled()) w->setEnabled(c->Enabled());
    const QFont font = QtFontOfModel(c->Font());
    if (w->font() != font) w->setFont(font);
    SetPaletteColors(w, c, v.kind);
    // The control's own cursor; crDefault leaves the widget's (an edit's I-beam).
    if (c->Cursor != crDefault) {
        const Qt::CursorShape shape = CursorShapeOf(c->Cursor);
        // A widget without a cursor of its own reports its parent's, so the shape alone cannot
        // tell whether one was set here; the property records that. It also limits unsetCursor
        // below to widgets that got their cursor from this code.
        if (!w->property("vclCursor").toBool() || w->cursor().shape() != shape) {
            w->setCursor(shape);
            w->setProperty("vclCursor", true);
        }
    } else if (w->property("vclCursor").toBool()) {
        w->unsetCursor();
        w->setProperty("vclCursor", false);
    }
    const QString tip = HintShown(c) ? ToQt(GetShortHint(c->Hint())) : QString();
    if (w->toolTip() != tip) w->setToolTip(tip);

    switch (v.kind) {
        case Kind::ModelPainted: {
            auto* painted = static_cast<ModelPaintedWidget*>(w);
            const std::string state = painted->State();
            // State() sums up as a string what the widget draws from, so it is redrawn when that
            // string changes or the caller forces a repaint.
            if (repaint || state != v.signature) painted->update();
            v.signature = state;
            break;
        }
        case Kind::Label: {
            auto* label = static_cast<QLabel*>(w);
            auto* model = dynamic_cast<TLabel*>(c);
            const auto alignTo = [label](TAlignment alignment) {
                const Qt::Alignment align = (alignment == taRightJustify ? Qt::AlignRight
                                             : alignment == taCenter     ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft) |
                                            Qt::AlignTop;
                if (label->alignment() != align) label->setAlignment(align);
            };
            if (!model) {  // a data text: its field's text, as a plain label shows it
                SetIf(label->text(), ToQt(c->Caption()), [&] { label->setText(ToQt(c->Caption())); });
                if (auto* text = dynamic_cast<TDBText*>(c)) alignTo(text->Alignment);
                break;
            }
            SetIf(label->text(), ToQt(model->Caption()), [&] { label->setText(ToQt(model->Caption())); });
            alignTo(model->Alignment);
            if (label->wordWrap() != model->WordWrap) label->setWordWrap(model->WordWrap);
            // A label given a colour of its own paints it (white on navy);
            // otherwise it shows what it stands on, as the parent's colour.
            const bool fill = !model->Transparent && model->Color != clBtnFace;
            if (label->autoFillBackground() != fill) label->setAutoFillBackground(fill);
            break;
        }
        case Kind::Edit: {
            auto* line = static_cast<QLineEdit*>(w);
            auto* edit = static_cast<TCustomEdit*>(c);
            // Text goes first: setting it moves the caret and clears the selection, which are
            // restored from the model further down.
            SetIf(line->text(), ToQt(edit->Text()), [&] { line->setText(ToQt(edit->Text())); });
            const auto echo = edit->PasswordChar ? QLineEdit::Password : QLineEdit::Normal;
            // An unset property reads as 0, so ordinary edits never enter here. The new character
            // is stored before the event is sent, and sendEvent delivers at once, so the event may
            // live on the stack.
            if (line->property("vclPasswordChar").toInt() != edit->PasswordChar) {
                // The style hands out the mask; the edit asks it again on a style change.
                line->setProperty("vclPasswordChar", int(edit->PasswordChar));
                QEvent styleChanged(QEvent::StyleChange);
                QCoreApplication::sendEvent(line, &styleChanged);
            }
            if (line->echoMode() != echo) line->setEchoMode(echo);
            if (line->isReadOnly() != edit->ReadOnly) line->setReadOnly(edit->ReadOnly);
            const std::u32string chars = Utf8ToUtf32(edit->Text());
            const int start = QtPosition(chars, edit->SelStart());
            // Both ends are converted and subtracted, since the length in Qt's units depends on
            // what is selected: one character above 0xFFFF at position 1 gives start 1 and length
            // 2.
            const int length = QtPosition(chars, edit->SelStart() + edit->SelLength()) - start;
            // An edit the focus has left keeps its selection but shows none, as a
            // Windows edit hides it: only its form's active control shows it (also
            // while a message box over the form still has the keyboard).
            const TCustomForm* form = GetParentForm(edit);
            if (length > 0 && form && form->ActiveControl() == edit) {
                // Only start and length are compared, so a selection dragged from right to left
                // keeps its caret at the left end. Calling setSelection each time would move the
                // caret to the right end.
                if (line->selectionStart() != start || line->selectionLength() != length)
                    line->setSelection(start, length);
            } else if (line->hasSelectedText() || line->cursorPosition() != start) {
                line->deselect();
                line->setCursorPosition(start);
            }
            break;
        }
        case Kind::Memo: {
            auto* memo = static_cast<QPlainTextEdit*>(w);
            auto* edit = static_cast<TMemo*>(c);
            // toPlainText() separates lines with "\n"; without the replacement a text of several
            // lines would differ on each sync and be set anew, losing caret and scroll position.
            const QString text = ToQt(edit->Text()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (memo->toPlainText() != text) memo->setPlainText(text);
            const auto wrap = edit->WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
            if (memo->lineWrapMode() != wrap) memo->setLineWrapMode(wrap);
            if (memo->isReadOnly() != edit->ReadOnly) memo->setReadOnly(edit->ReadOnly);
            QTextCursor cursor = memo->textCursor();
            const std::u32string chars = Utf8ToUtf32(edit->Text());
            const int start = QtPosition(chars, edit->SelStart());
            const int end = QtPosition(chars, edit->SelStart() + edit->SelLength());
            if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
                // The first call puts anchor and caret at the start, the second moves only the
                // caret and so selects. Both are limited to the text's length in UTF-16 units.
                // textCursor() returned a copy, so nothing shows until setTextCursor.
                cursor.setPosition(std::min(start, int(text.size())));
                cursor.setPosition(std::min(end, int(text.size())), QTextCursor::KeepAnchor);
                memo->setTextCursor(cursor);
            }
            break;
        }
        case Kind::Button: {
            auto* button = static_cast<QPushButton*>(w);
            auto* model = static_cast<TButton*>(c);
            SetCaptionText(button, ToQt(model->Caption()));
            if (button->isDefault() != model->Default) button->setDefault(model->Default);
            if (auto* bit = dynamic_cast<TBitBtn*>(model)) {
                const std::string signature =
                    bit->GlyphFile + '#' + std::to_string(bit->Kind()) + std::to_string(bit->Layout);
                if (signature != v.signature) {
                    v.signature = signature;
                    // A glyph file wins over the picture of the button's kind. File, kind and
                    // layout form the signature, so the icon is loaded again only when one of them
                    // changes.
                    button->setIcon(bit->GlyphFile.empty() ? KindGlyph(button, bit->Kind()) : GlyphOf(bit->GlyphFile));
                    // The icon's first size is used, 16 by 16 if it names none, with width and
                    // height each held to 32: a 48 by 48 glyph gets 32 by 32, a 64 by 20 one gets
                    // 32 by 20.
                    if (!button->icon().isNull())
                        button->setIconSize(
                            button->icon().availableSizes().value(0, QSize(16, 16)).boundedTo(QSize(32, 32)));
                    // The glyph right of the caption; above and below stay at the left.
                    button->setLayoutDirection(bit->Layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
                }
            }
            break;
        }
        case Kind::Check: {
            auto* box = static_cast<QCheckBox*>(w);
            auto* model = static_cast<TCheckBox*>(c);
            SetCaptionText(box, ToQt(model->Caption()));
            // The grey state joins the click cycle only if the model allows it. A grayed model
            // state shows as partly checked; anything neither checked nor grayed shows as
            // unchecked.
            box->setTristate(model->AllowGrayed);
            const Qt::CheckState state = model->State() == cbChecked  ? Qt::Checked
                                         : model->State() == cbGrayed ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked;
            if (box->checkState() != state) box->setCheckState(state);
            break;
        }
        case Kind::Radio: {
            auto* radio = static_cast<QRadioButton*>(w);
            auto* model = static_cast<TRadioButton*>(c);
            SetCaptionText(radio, ToQt(model->Caption()));
            if (radio->isChecked() != model->Checked()) radio->setChecked(model->Checked());
            break;
        }
        case Kind::Group: {
            auto* group = static_cast<QGroupBox*>(w);
            SetIf(group->title(), ToQt(c->Caption()), [&] { group->setTitle(ToQt(c->Caption())); });
            break;
        }
        case Kind::RadioGroup: {
            auto* group = static_cast<QGroupBox*>(w);
            auto* model = static_cast<TRadioGroup*>(c);
            SetIf(group->title(), ToQt(c->Caption()), [&] { group->setTitle(ToQt(c->Caption())); });
            const QStringList items = ItemsOf(model->Items());
            // Captions, column count and size decide the layout, for example "Red\nBlue#2#200x80".
            // A change in any of them rebuilds all the buttons; a new ItemIndex alone does not.
            const std::string signature = FromQt(items.join('\n')) + '#' + std::to_string(model->Columns) + '#' +
                                          std::to_string(w->width()) + 'x' + std::to_string(w->height());
            // Children are listed in the order they were made, which is the order of the items, so
            // an index into this list is an item index.
            QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (signature != v.signature) {
                v.signature = signature;
                // The focus proxy is one of the buttons about to be deleted, so the group lets go
                // of it first. The list is cleared as well, since its pointers are dead after
                // qDeleteAll.
                group->setFocusProxy(nullptr);
                qDeleteAll(buttons);
                buttons.clear();
                const int columns = std::max(1, model->Columns);
                // Rounds up, and items fill one column before the next. With 5 items, 2 columns
                // and a group of 216 by 110 there are 3 rows, columns 100 wide and rows 30 high;
                // item 4 lies in column 1, row 1, at x 108, y 46.
                const int rows = std::max(1, (int(items.size()) + columns - 1) / columns);
                const int top = 16, colWidth = std::max(1, (w->width() - 16) / columns);
                const int rowHeight = std::max(16, (w->height() - top - 4) / rows);
                for (int i = 0; i < items.size(); ++i) {
                    auto* radio = new WholeButton<QRadioButton>(items[i], group);
                    radio->setAutoExclusive(false);
                    radio->setFocusPolicy(Qt::NoFocus);
                    radio->setGeometry(
                        8 + (i / rows) * colWidth, top + (i % rows) * rowHeight, colWidth - 4, rowHeight);
                    // A child added to a parent that is already visible stays hidden until it is
                    // shown.
                    radio->show();
                    QObject::connect(radio, &QRadioButton::clicked, radio, [model, i] {
                        Guard(model, [&] {
                            FocusFromClick(model);
                            model->SelectItem(i);
                        });
                        RefreshAfterInput();
                    });
                    buttons << radio;
                }
            }
            // An ItemIndex of -1 matches no button and so unchecks them all.
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked() != (i == model->ItemIndex()))
                    buttons[i]->setChecked(i == model->ItemIndex());
            // The group's focus is shown on its chosen button (the first while none
            // is chosen), as the focus frame round a radio button's caption.
            if (!buttons.isEmpty()) {
                // Clamping turns -1 into the first button and an index past the end into the last.
                // The check for an empty list must stay around it, as the upper bound would be -1.
                QRadioButton* shown = buttons[std::clamp(model->ItemIndex(), 0, int(buttons.size()) - 1)];
                if (group->focusProxy() != shown) {
                    // Asked before the proxy changes, because hasFocus() on a widget with a proxy
                    // answers for the proxy; afterwards it would ask about the new button, and the
                    // focus would stay on the old one.
                    const bool focused = group->hasFocus();
                    group->setFocusProxy(shown);
                    if (focused) shown->setFocus(Qt::OtherFocusReason);
                }
            }
            break;
        }
        case Kind::Combo: {
            auto* combo = static_cast<QComboBox*>(w);
            auto* model = static_cast<TComboBox*>(c);
            const QStringList items = ItemsOf(model->Items());
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            // Refilling changes Qt's current index, so the index and the edit text are set from
            // the model afterwards.
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            const bool editable = model->Style != csDropDownList;
            // Turning editable on creates a new line edit, so its menu and drop settings are
            // applied at each switch. While the combo is not editable lineEdit() is null, and it
            // is used only under the `editable` tests.
            if (combo->isEditable() != editable) {
                combo->setEditable(editable);
                if (editable) {
                    combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
                    combo->lineEdit()->setAcceptDrops(false);
                }
            }
            if (combo->currentIndex() != model->ItemIndex()) combo->setCurrentIndex(model->ItemIndex());
            // Comes after the index: in an editable combo setCurrentIndex writes the item's text
            // into the edit, which would overwrite text the person typed that matches no item.
            if (editable)
                SetIf(combo->lineEdit()->text(), ToQt(model->Text()), [&] {
                    combo->lineEdit()->setText(ToQt(model->Text()));
                });
            combo->setMaxVisibleItems(std::max(1, model->DropDownCount));
            break;
        }
        case Kind::List: {
            auto* list = static_cast<QListWidget*>(w);
            auto* model = static_cast<TListBox*>(c);
            const QStringList items = ItemsOf(model->Items());
            bool same = list->count() == items.size();
            for (int i = 0; same && i < items.size(); ++i) same = list->item(i)->text() == items[i];
            if (!same) {
                list->clear();
                list->addItems(items);
            }
            // The model's selection shown as the highlight; the widget selects nothing itself.
            const QColor high = list->palette().color(QPalette::Highlight),
                         highText = list->palette().color(QPalette::HighlightedText);
            for (int i = 0; i < list->count(); ++i) {
                // With MultiSelect each item answers for itself; otherwise only the item at
                // ItemIndex is highlighted. Background and foreground are set together, so
                // comparing the background is enough.
                const bool selected = model->MultiSelect ? model->Selected(i) : i == model->ItemIndex();
                QListWidgetItem* item = list->item(i);
                const QBrush back = selected ? QBrush(high) : QBrush();
                if (item->background() != back) {
                    item->setBackground(back);
                    item->setForeground(selected ? QBrush(highText) : QBrush());
                }
            }
            if (model->ItemIndex() >= 0 && model->ItemIndex() < list->count() &&
                list->currentRow() != model->ItemIndex()) {
                // NoUpdate moves the current row without touching Qt's selection. Scrolling
                // happens only when the row really changes, so a list the person has scrolled
                // stays put on later syncs.
                list->setCurrentRow(model->ItemIndex(), QItemSelectionModel::NoUpdate);
                list->scrollToItem(list->item(model->ItemIndex()));
            }
            break;
        }
        case Kind::Pages: {
            auto* tabs = static_cast<QTabWidget*>(w);
            auto* model = static_cast<TPageControl*>(c);
            // The row layout is set before the tabs are compared and filled, so newly added tabs
            // are measured under the current settings.
            static_cast<PageTabBar*>(tabs->tabBar())->SetRows(model->MultiLine, model->TabHeight);
            std::vector<TTabSheet*> shown;
            // Tab numbers count visible sheets only: with the second of three sheets hidden, the
            // third is tab 1. The active sheet is therefore looked up in this list rather than by
            // its page number.
            for (int i = 0; i < model->PageCount(); ++i)
                if (model->Pages(i)->TabVisible) shown.push_back(model->Pages(i));
            bool same = tabs->count() == int(shown.size());
            for (std::size_t i = 0; same && i < shown.size(); ++i) {
                // A sheet without a view yet, a different order or a changed caption all lead to a
                // full refill. removeTab does not delete the page widget, and Ensure gives back a
                // widget for each sheet to add.
                View* sheet = ViewOf(shown[i]);
                same = sheet && tabs->widget(int(i)) == sheet->widget &&
                       tabs->tabText(int(i)) == ToQt(shown[i]->Caption());
            }
            if (!same) {
                while (tabs->count() > 0) tabs->removeTab(0);
                for (TTabSheet* sheet : shown) tabs->addTab(Ensure(sheet, nullptr).widget, ToQt(sheet->Caption()));
            }
            // Done after a refill, which leaves Qt with a current tab of its own choosing. If the
            // active sheet is hidden or there is none, the current tab is left alone.
            const auto active = std::find(shown.begin(), shown.end(), model->ActivePage());
            if (active != shown.end() && tabs->currentIndex() != int(active - shown.begin()))
                tabs->setCurrentIndex(int(active - shown.begin()));
            break;
        }
        case Kind::Notebook: {
            auto* stack = static_cast<QStackedWidget*>(w);
            auto* model = static_cast<TNotebook*>(c);
            bool same = stack->count() == model->PageCount();
            for (int i = 0; same && i < model->PageCount(); ++i) {
                View* page = ViewOf(model->Pages(i));
                same = page && stack->widget(i) == page->widget;
            }
            // As with tabs, removeWidget leaves the page widgets alive and they are added again in
            // the model's order. There is no visibility to filter here, so page index and stack
            // index agree.
            if (!same) {
                while (stack->count() > 0) stack->removeWidget(stack->widget(0));
                for (int i = 0; i < model->PageCount(); ++i) stack->addWidget(Ensure(model->Pages(i), nullptr).widget);
            }
            if (model->PageIndex() >= 0 && stack->currentIndex() != model->PageIndex())
                stack->setCurrentIndex(model->PageIndex());
            break;
        }
        case Kind::Scroll: {
            auto* area = static_cast<QScrollArea*>(w);
            auto* model = static_cast<TScrollBox*>(c);
            // The content is at least as large as the viewport: 300 wide in a viewport of 400
            // becomes 400. It is resized before the bars are set, because their ranges follow from
            // its size and a value beyond the range would be cut off.
            const QSize content(std::max(model->ContentWidth(), area->viewport()->width()),
                                std::max(model->ContentHeight(), area->viewport()->height()));
            if (area->widget()->size() != content) area->widget()->resize(content);
            if (area->horizontalScrollBar()->value() != model->HorzPosition())
                area->horizontalScrollBar()->setValue(model->HorzPosition());
            if (area->verticalScrollBar()->value() != model->VertPosition())
                area->verticalScrollBar()->setValue(model->VertPosition());
            break;
        }
        case Kind::Progress: {
            auto* bar = static_cast<QProgressBar*>(w);
            auto* model = static_cast<TProgressBar*>(c);
            // The range must come before the value, as QProgressBar ignores a value outside its
            // range.
            if (bar->minimum() != model->Min() || bar->maximum() != model->Max())
                bar->setRange(model->Min(), model->Max());
            if (bar->value() != model->Position()) bar->setValue(model->Position());
            break;
        }
        case Kind::Gauge: {
            auto* bar = static_cast<QProgressBar*>(w);
            const int percent = static_cast<TGauge*>(c)->PercentDone();
            if (bar->value() != percent) bar->setValue(percent);
            break;
        }
        case Kind::Image: {
            auto* label = static_cast<QLabel*>(w);
            auto* model = static_cast<TImage*>(c);
            // The picture is read again only when the file name, Stretch or Center changes.
            const std::string signature =
                model->PictureFile + '#' + std::to_string(model->Stretch) + std::to_string(model->Center);
            if (signature != v.signature) {
                v.signature = signature;
                // No file: no picture (reading an empty name only makes Qt complain).
                QImage picture;
                if (!model->PictureFile.empty()) {
                    QImageReader reader(ToQt(model->PictureFile));
                    // Applies the orientation stored in the picture's metadata, as cameras write
                    // it. If reading fails the image stays null and the label is emptied.
                    reader.setAutoTransform(true);
                    picture = reader.read();
                }
                label->setPixmap(QPixmap::fromImage(picture));
                label->setScaledContents(model->Stretch);
                label->setAlignment(model->Center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
            }
            break;
        }
        case Kind::SpeedButton: {
            auto* button = static_cast<QToolButton*>(w);
            auto* model = static_cast<TSpeedButton*>(c);
            SetCaptionText(button, ToQt(model->Caption()));
            if (button->isChecked() != model->Down()) button->setChecked(model->Down());
            if (button->autoRaise() != model->Flat) button->setAutoRaise(model->Flat);
            if (!model->GlyphFile.empty() && v.signature != model->GlyphFile) {
                v.signature = model->GlyphFile;
                button->setIcon(GlyphOf(model->GlyphFile));
                button->setToolButtonStyle(model->Caption().empty() ? Qt::ToolButtonIconOnly
                                                                    : Qt::ToolButtonTextBesideIcon);
            }
            break;
        }
        case Kind::Sheet:
        case Kind::NotebookPage:
        case Kind::Container:
            // Sheets and notebook pages share this case but fail the test on the kind. Only
            // windowed containers that are TCustomControls get a filled background; others let
            // their parent show through.
            if (c->IsWindowed() && v.kind == Kind::Container && !w->autoFillBackground() &&
                dynamic_cast<TCustomControl*>(c))
                w->setAutoFillBackground(true);
            break;
        default: break;
    }
    // Children follow last, when this widget has its geometry and the pages of a page control or
    // notebook have been created and inserted.
    if (c->IsWindowed()) SyncChildren(static_cast<TWinControl*>(c), v, repaint);
}

}  // namespace vcl::views
