// The map of shown controls for outside walks: every visible widget of every
// shown window, tab of a tab bar and item of a menu, with its place on screen.
#include "platform/win/WidgetMap.h"

#include "platform/win/WinCore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

namespace {

using win::Live;
using win::Window;
using win::WindowOfWidget;

// Tabs separate the columns and newlines the records, so either one inside a text would shift the
// fields a reader splits out. Each becomes one space.
QString Clean(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// `inner` holds the last two columns already joined by their tab, so the default lone tab means
// two empty ones and a line has ten fields either way.
void AddLine(QString& out, const QString& window, const char* kind, const QString& name, const QString& caption,
             const QRect& onScreen, const QString& inner = QStringLiteral("\t"))
{
    out += Clean(window) + QLatin1Char('\t') + QLatin1String(kind) + QLatin1Char('\t') + Clean(name) +
           QLatin1Char('\t') + Clean(caption) +
           QStringLiteral("\t%1\t%2\t%3\t%4\t")
               .arg(onScreen.x())
               .arg(onScreen.y())
               .arg(onScreen.width())
               .arg(onScreen.height()) +
           inner + QLatin1Char('\n');
}

// The window inside the main window (an MDI child) that holds a widget, if any.
const QMdiSubWindow* InnerWindowOf(const QWidget* widget, const QWidget* top)
{
    // The search starts at the parent, so an MDI child is not reported as lying inside itself.
    for (const QWidget* w = widget->parentWidget(); w && w != top; w = w->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

// The inner window's title, and "*" after it when it is the one in front.
QString InnerWindowColumns(const QWidget* widget, const QWidget* top)
{
    const QMdiSubWindow* sub = InnerWindowOf(widget, top);
    if (!sub) return QStringLiteral("\t");
    const bool front = sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return sub->windowTitle() + QLatin1Char('\t') + (front ? QStringLiteral("*") : QString());
}

// Only the corner needs mapping, as the size is the same in both coordinate systems.
QRect OnScreen(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// A control's caption: its own text, else the text of the window behind it.
QString CaptionOf(const QWidget* widget)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(widget)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(widget)) return g->title();
    if (auto* m = qobject_cast<const QMdiSubWindow*>(widget)) return m->windowTitle();
    if (HWND h = WindowOfWidget(widget)) {
        Window* w = Live(h);
        // WindowOfWidget walks up to the nearest window, so a part inside a control finds that
        // control's window too. Only the window's own content or frame widget may take its text;
        // the parts stay without a caption.
        if (w && (w->content == widget || w->frame == widget)) return QString::fromStdString(w->text);
    }
    return {};
}

// The object name wins; without one, a child window with a nonzero id is named by it, so id 1001
// gives "id:1001". Anything else has an empty name.
QString NameOf(const QWidget* widget)
{
    if (!widget->objectName().isEmpty()) return widget->objectName();
    if (HWND h = WindowOfWidget(widget)) {
        Window* w = Live(h);
        if (w && w->IsChild() && (w->content == widget || w->frame == widget) && w->id != 0)
            return QStringLiteral("id:%1").arg(w->id);
    }
    return {};
}

// QMenu and QMenuBar each have an actionGeometry of their own with no common base method, so the
// caller passes the one to use as a captureless lambda.
void DescribeActions(QString& out, const QString& window, const char* kind, QWidget* owner,
                     const QList<QAction*>& actions, QRect (*geometry)(QWidget*, QAction*))
{
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QRect r = geometry(owner, a);
        // An action that has no place in its owner at the moment has an empty rectangle and cannot
        // be clicked.
        if (r.isEmpty()) continue;
        AddLine(out, window, kind, a->objectName(), a->text(), OnScreen(owner, r));
    }
}

void DescribeWindow(QString& out, QWidget* top)
{
    const QString title = top->windowTitle();
    // An open menu is a top-level widget of its own. Its items go under the fixed window name
    // "menu", and it gets no "window" line.
    if (auto* menu = qobject_cast<QMenu*>(top)) {
        DescribeActions(out, QStringLiteral("menu"), "item", menu, menu->actions(), [](QWidget* m, QAction* a) {
            return static_cast<QMenu*>(m)->actionGeometry(a);
        });
        return;
    }
    AddLine(out, title, "window", top->objectName(), title, top->frameGeometry());
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // findChildren also returns owned dialogs and popups, which are windows themselves; they
        // come round as their own `top`, and without the window() test their controls would be
        // listed twice.
        if (!w->isVisible() || w->window() != top) continue;
        // A menu bar is described by its entries alone, while a tab bar below gets a line for each
        // shown tab and then one for itself.
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            DescribeActions(out, title, "menu", bar, bar->actions(), [](QWidget* m, QAction* a) {
                return static_cast<QMenuBar*>(m)->actionGeometry(a);
            });
            continue;
        }
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // A bar that lays its tabs on rows itself says where they are shown.
            const QVariant shown = tabs->property("shownTabRects");
            const QVariantList rects = shown.isValid() ? shown.toList() : QVariantList();
            // The index counts hidden tabs too, so a tab keeps its name when another is hidden:
            // the third tab of a bar named "pages" is always "pages:2". A tab beyond the end of
            // `rects` falls back to Qt's own rectangle.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    AddLine(out,
                            title,
                            "tab",
                            QStringLiteral("%1:%2").arg(NameOf(tabs)).arg(i),
                            tabs->tabText(i),
                            OnScreen(tabs, i < rects.size() ? rects[i].toRect() : tabs->tabRect(i)),
                            InnerWindowColumns(tabs, top));
        }
        AddLine(out,
                title,
                w->metaObject()->className(),
                NameOf(w),
                CaptionOf(w),
                OnScreen(w, w->rect()),
                InnerWindowColumns(w, top));
    }
}

}  // namespace

QString DescribeShownWidgets()
{
    QString out;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) DescribeWindow(out, top);
    return out;
}

void InstallWidgetMapIfAsked()
{
    static bool installed = false;
    const QString path = qEnvironmentVariable("DESK_WIDGET_MAP");
    // `installed` is set only after these tests pass, so a call made before the QApplication
    // exists does not use up the one installation.
    if (installed || path.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    auto* timer = new QTimer(QCoreApplication::instance());
    // The last map written lives outside the lambda, whose own captures are const. It starts
    // empty, so nothing is written while no window is shown, unless a walk asks.
    auto last = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, [path, last] {
        // A walk asking for a fresh map leaves PATH.ask; it goes once the map is written.
        const QString ask = path + QStringLiteral(".ask");
        // Looked up before the widgets are walked, so the map is never older than the request it
        // answers. A request that arrives later is left for the next tick.
        const bool asked = QFile::exists(ask);
        const QString now = DescribeShownWidgets();
        if (now == *last && !asked) return;
        QSaveFile file(path);
        // A failed open or commit leaves both `last` and the request file as they were, so the
        // next tick tries again.
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(now.toUtf8());
        if (!file.commit()) return;
        *last = now;
        if (asked) QFile::remove(ask);
    });
    timer->start(200);
}
