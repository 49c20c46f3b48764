#pragma once
// Menus: items with captions, shortcuts, check marks and sub-items; the
// form's main menu and pop-up menus. A shortcut pressed on a form runs its
// item before the control sees the key.

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// A key with modifiers, as menus show it: the virtual key in the low byte,
// scShift / scCtrl / scAlt above.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(WORD key, TShiftState shift);
// "Ctrl+S", "F2", "Shift+Del", as the menu shows it.
std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    std::string Caption;  // "-" is a separator line
    TShortCut ShortCut = 0;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    bool RadioItem = false;
    int GroupIndex = 0;
    int HelpContext = 0;
    std::string Hint;
    TNotifyEvent OnClick;

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    // The item with that caption ('&' ignored), among the direct sub-items.
    TMenuItem* Find(const std::string& caption) const;
    bool IsLine() const { return Caption == "-"; }
    // What choosing the item does: OnClick, when enabled and visible.
    void Click();

private:
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    // The top items (a main menu's bar, a pop-up's list).
    TMenuItem* Items() const { return items_; }
    // Runs the enabled, visible item with that shortcut, searched depth first; true when found.
    bool IsShortCut(WORD key, TShiftState shift);

private:
    TMenuItem* items_;  // owned: a component of this menu
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
    // Shows the menu at a screen point. A test answers it with a ModalQuestion
    // of kind "popup-menu", name = the menu's Name, text = the chosen item's
    // caption; the chosen item is clicked.
    void Popup(int x, int y);
};
