// Menus: items with captions, shortcuts, check marks and sub-items; the form's main menu and pop-up
// menus.
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Errors.h"
#include "platform/base/ModalHook.h"
#include "platform/base/Text.h"
#include "platform/vcl/Views.h"

TShortCut ShortCut(WORD key, TShiftState shift)
{
    // The key takes the low byte and the modifiers are bits above it, so Ctrl+S is 0x53 with
    // 0x4000, or 0x4053.
    TShortCut s = key & 0xFF;
    if (shift.Contains(ssShift)) s |= scShift;
    if (shift.Contains(ssCtrl)) s |= scCtrl;
    if (shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

std::string ShortCutToText(TShortCut shortCut)
{
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    const WORD key = shortCut & 0xFF;
    // The virtual key codes of letters and digits equal their ASCII codes, so they can be appended
    // as characters.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        text += char(key);
    else if (key >= VK_F1 && key <= VK_F12)
        text += "F" + std::to_string(key - VK_F1 + 1);
    else
        switch (key) {
            case VK_RETURN: text += "Enter"; break;
            case VK_ESCAPE: text += "Esc"; break;
            case VK_SPACE: text += "Space"; break;
            case VK_INSERT: text += "Ins"; break;
            case VK_DELETE: text += "Del"; break;
            case VK_HOME: text += "Home"; break;
            case VK_END: text += "End"; break;
            case VK_PRIOR: text += "PgUp"; break;
            case VK_NEXT: text += "PgDn"; break;
            case VK_BACK: text += "BkSp"; break;
            case VK_TAB: text += "Tab"; break;
            // A key without a name gives an empty string, dropping modifiers already collected; a
            // shortcut of 0 ends here too.
            default: return {};
        }
    return text;
}

namespace {
std::string WithoutAmpersand(const std::string& caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and copies the character after it as it is, so "Save &As" becomes "Save
        // As" and "R&&D" becomes "R&D". An ampersand at the very end is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

TMenuItem* FindShortCut(TMenuItem* item, TShortCut shortCut)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* sub = item->Items(i);
        // A hidden or disabled item takes its whole branch out of the search.
        if (!sub->Visible || !sub->Enabled) continue;
        // An item with sub-items does not match by its own shortcut, though its sub-items are
        // still searched. When two items share a shortcut, the first in depth-first order wins.
        if (sub->ShortCut != 0 && sub->ShortCut == shortCut && sub->Count() == 0) return sub;
        if (TMenuItem* inner = FindShortCut(sub, shortCut)) return inner;
    }
    return nullptr;
}

TMenuItem* FindByCaption(TMenuItem* item, const std::string& caption)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* sub = item->Items(i);
        if (SameText(WithoutAmpersand(sub->Caption), WithoutAmpersand(caption))) return sub;
        if (TMenuItem* inner = FindByCaption(sub, caption)) return inner;
    }
    return nullptr;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    // Links are cut in both directions: sub-items are detached, not deleted, so that their own
    // destructors do not reach for this item, and the parent drops its pointer to it.
    for (TMenuItem* item : items_) item->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[std::size_t(index)];
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this) return;
    // An item has one parent at a time, so it leaves the old one first. The index is clamped after
    // that because the count may have shrunk: moving the first of three items to index 3 of the
    // same menu clamps to 2, the new end.
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

// Only unlinks the item, which stays alive; one that is not a direct sub-item is left untouched.
void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const
{
    for (TMenuItem* item : items_)
        if (SameText(WithoutAmpersand(item->Caption), WithoutAmpersand(caption))) return item;
    return nullptr;
}

void TMenuItem::Click()
{
    if (!Enabled || !Visible) return;
    if (OnClick) OnClick(this);
}

// The root item is owned by the menu as a component and serves as a container for the top items.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {}

bool TMenu::IsShortCut(WORD key, TShiftState shift)
{
    const TShortCut wanted = ShortCut(key, shift);
    // Without this test a bare modifier such as Ctrl, value 0x4000, could match an item that has
    // the same value.
    if ((wanted & 0xFF) == 0) return false;  // a character without a key is nobody's shortcut
    TMenuItem* item = FindShortCut(items_, wanted);
    if (!item) return false;
    item->Click();
    // The key counts as used even when the item has no OnClick.
    return true;
}

void TPopupMenu::Popup(int x, int y)
{
    // The event runs before the captions are collected, so a handler can still change, show or
    // hide items.
    if (OnPopup) OnPopup(this);
    std::vector<std::string> captions;
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Items(i)->Visible && !Items()->Items(i)->IsLine())
            captions.push_back(WithoutAmpersand(Items()->Items(i)->Caption));
    ModalQuestion question{
        .kind = "popup-menu", .name = Name(), .title = {}, .text = {}, .buttons = captions, .window = this};
    // A supplied answer comes first; without one the real menu is shown, and if that reports false
    // too, a line goes to stderr and nothing is clicked.
    std::optional<ModalAnswer> answer = AnswerModally(question);
    if (!answer && vcl::views::Popup(*this, x, y)) return;  // a person chose (or not) in the real menu
    if (!answer) {
        std::fprintf(stderr, "Pop-up menu without an answer: %s\n", Name().c_str());
        return;
    }
    if (answer->cancelled || answer->text.empty()) return;
    // The search also goes into sub-menus, although the question lists the captions of the top
    // level. Click still refuses a disabled or hidden item.
    if (TMenuItem* chosen = FindByCaption(Items(), answer->text)) chosen->Click();
}
