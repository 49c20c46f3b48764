// Menus on screen: a form's main menu as its window's menu bar, pop-up menus
// as a QMenu, an MDI frame's window list under its WindowMenu. Choosing an
// item runs TMenuItem::Click; shortcuts are not Qt's: keys reach the model,
// which runs the item (TCustomForm::IsShortCut), so the bar only shows them.

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Views.h"
#include "platform/vcl/ViewsQt.h"

namespace vcl::views {
namespace {

// Turns a tree of TMenuItem into Qt actions and submenus, and sums up the same tree as a string
// that changes when the menu must be rebuilt. FillMenuBar handles the top level and hands items
// with children to FillMenu, which calls itself for deeper levels; Popup starts FillMenu on a menu
// that lives for one exec(). The actions hold plain pointers to items and child forms, so these
// must outlive the actions. A chosen entry runs under Guard, and RefreshAfterInput then brings the
// widgets in line with the model.
QString ItemText(const TMenuItem* item)
{
    QString text = ToQt(item->Caption);
    // Qt draws what follows a tab in the shortcut column of the menu.
    if (item->ShortCut != 0) text += '\t' + ToQt(ShortCutToText(item->ShortCut));
    return text;
}

void AddWindowList(QMenu* menu, TCustomForm* frame)
{
    const std::vector<std::string> captions = frame->WindowList();
    if (captions.empty()) return;
    menu->addSeparator();
    const TCustomForm* active = frame->ActiveMDIChild();
    int number = 0;
    for (int i = 0; i < frame->MDIChildCount(); ++i) {
        TCustomForm* child = frame->MDIChildren(i);
        if (!child->Visible()) continue;
        // Hidden children are skipped before counting, so the numbers have no gaps: shown, hidden,
        // shown gives 1 and 2.
        ++number;
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(ToQt(child->Caption())));
        // Only the current window carries a tick: an unchecked checkable item
        // would draw an empty box beside every other one.
        action->setCheckable(child == active);
        action->setChecked(child == active);
        QObject::connect(action, &QAction::triggered, [child] {
            Guard(child, [child] {
                if (child->CanFocus()) child->SetFocus();
            });
            RefreshAfterInput();
        });
    }
}

void Signature(std::string& out, const TMenuItem* item)
{
    out += item->Caption;
    // One digit holds the three flags: checked and visible but disabled gives 1 + 0 + 4, so '5'.
    out += char('0' + item->Checked + 2 * item->Enabled + 4 * item->Visible);
    out += std::to_string(item->ShortCut);
    // The braces record the nesting, so an item moved out of a submenu changes the string even
    // when captions and order stay the same.
    out += '{';
    for (int i = 0; i < item->Count(); ++i) Signature(out, item->Items(i));
    out += '}';
}

}  // namespace

void FillMenu(QMenu* menu, TMenuItem* parent, TCustomForm* windowListOf)
{
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible) continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        // The WindowMenu item becomes a submenu even without children of its own, because the
        // window list gives it entries.
        if (item->Count() > 0 || (windowListOf && windowListOf->WindowMenu == item)) {
            QMenu* sub = menu->addMenu(ToQt(item->Caption));
            sub->setEnabled(item->Enabled);
            FillMenu(sub, item, windowListOf);
            continue;
        }
        QAction* action = menu->addAction(ItemText(item));
        action->setEnabled(item->Enabled);
        // A radio item stays checkable while unchecked; a plain item is checkable only while
        // checked, which avoids an empty box beside it.
        action->setCheckable(item->Checked || item->RadioItem);
        action->setChecked(item->Checked);
        QObject::connect(action, &QAction::triggered, [item] {
            Guard(nullptr, [item] { item->Click(); });
            RefreshAfterInput();
        });
    }
    // True only in the call that fills the WindowMenu itself, so the windows follow that menu's
    // own items.
    if (windowListOf && windowListOf->WindowMenu == parent) AddWindowList(menu, windowListOf);
}

void FillMenuBar(QMenuBar* bar, TCustomForm* form)
{
    // The old menus may be running the action that asked for this rebuild.
    for (QAction* action : bar->actions())
        if (QMenu* old = action->menu()) old->deleteLater();
    // This drops the actions but not the menus, which are children of the bar; the deleteLater
    // above frees those from the event loop.
    bar->clear();
    if (!form->Menu) return;
    TCustomForm* frame = form->FormStyle() == fsMDIForm ? form : nullptr;
    TMenuItem* top = form->Menu->Items();
    for (int i = 0; i < top->Count(); ++i) {
        TMenuItem* item = top->Items(i);
        if (!item->Visible || item->IsLine()) continue;
        if (item->Count() == 0 && !(frame && frame->WindowMenu == item)) {
            QAction* action = bar->addAction(ToQt(item->Caption));
            action->setEnabled(item->Enabled);
            QObject::connect(action, &QAction::triggered, [item] {
                Guard(nullptr, [item] { item->Click(); });
                RefreshAfterInput();
            });
            continue;
        }
        // QMenuBar::addMenu does not take ownership of a menu, so the bar is made its parent here.
        auto* menu = new QMenu(ToQt(item->Caption), bar);
        menu->setEnabled(item->Enabled);
        FillMenu(menu, item, frame);
        bar->addMenu(menu);
    }
}

std::string MenuSignature(const TCustomForm* form)
{
    std::string out;
    if (!form->Menu) return out;
    Signature(out, form->Menu->Items());
    if (form->FormStyle() == fsMDIForm && form->WindowMenu) {
        for (const std::string& caption : form->WindowList()) out += '\n' + caption;
        // The address tells which child carries the tick, even among windows with equal captions;
        // it is only compared as text.
        out += '#' + std::to_string(reinterpret_cast<std::uintptr_t>(form->ActiveMDIChild()));
    }
    return out;
}

bool Popup(TPopupMenu& popup, int x, int y)
{
    // exec() below waits until the menu closes, so without active views or a real screen the call
    // returns false at once. True means the menu was shown, not that an item was chosen.
    if (!Active() || QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return false;
    QMenu menu;
    FillMenu(&menu, popup.Items(), nullptr);
    menu.exec(QPoint(x, y));
    RefreshAfterInput();
    return true;
}

}  // namespace vcl::views
