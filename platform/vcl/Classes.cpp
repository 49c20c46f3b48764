// The component model: objects, components with names and owners, and the string lists that
// controls keep their items in.
#include "platform/vcl/Classes.h"

#include <algorithm>

#include "platform/base/Croatian.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

// Maintains the ownership tree of components and the string lists that report their changes. A
// component's owner_ and its place in the owner's components_ change together, in InsertComponent
// and RemoveComponent; the constructor and destructor go through these too, so deleting an owner
// deletes what it owns. The string lists change items_ first and then call OnChange, so a handler
// sees the finished list.
TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Set before the children go, so that RemoveComponent, called from their destructors, sends no
    // notifications from an owner being destroyed.
    destroying_ = true;
    // Owned components go last first, as they were made on top of each other.
    while (!components_.empty()) {
        // The loop ends only because each deleted child removes itself from components_.
        TComponent* last = components_.back();
        delete last;  // its destructor takes it off our list
    }
    // By now the derived parts of this object are gone, so the owner's Notification may compare
    // the pointer but must not use it as its former type.
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name)
{
    // Components without an owner and empty names are not checked, so many may be nameless.
    // Comparing with this lets a component change just the case of its own name.
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this) throw Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[std::size_t(index)];
}

int TComponent::ComponentIndex() const
{
    if (!owner_) return -1;
    auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
    return int(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->owner_ == this) return;
    // Leaving the old owner first keeps the component in one list only, and the old owner is told
    // of the removal.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    // When this comes from the TComponent constructor, the derived parts of the component don't
    // exist yet; an override must not rely on them.
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    components_.erase(it);
    component->owner_ = nullptr;
    if (!destroying_) Notification(component, opRemove);
}

void TComponent::Notification(TComponent*, TOperation) {}

// ---- TStrings ----

void TStrings::CheckIndex(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Changed()
{
    if (OnChange) OnChange();
}

const std::string& TStrings::Strings(int index) const
{
    CheckIndex(index);
    return items_[std::size_t(index)].text;
}

void TStrings::SetString(int index, const std::string& text)
{
    CheckIndex(index);
    items_[std::size_t(index)].text = text;
    Changed();
}

void* TStrings::Objects(int index) const
{
    CheckIndex(index);
    return items_[std::size_t(index)].object;
}

void TStrings::SetObject(int index, void* object)
{
    CheckIndex(index);
    // Unlike SetString, this doesn't raise OnChange.
    items_[std::size_t(index)].object = object;
}

int TStrings::Add(const std::string& text, void* object)
{
    items_.push_back({text, object});
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& text, void* object)
{
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
}

void TStrings::Delete(int index)
{
    CheckIndex(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear()
{
    // Clearing an empty list is silent.
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

int TStrings::IndexOf(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(items_[std::size_t(i)].text, text)) return i;
    return -1;
}

std::string TStrings::Text() const
{
    std::string out;
    // The last line gets its line end too, which lets SetText restore trailing empty strings.
    for (const Item& item : items_) out += item.text + "\r\n";
    return out;
}

void TStrings::SetText(std::string_view text)
{
    items_.clear();
    std::string line;
    // True while a line has characters but no line end yet. "a\r\nb" gives two lines, "a\r\n" only
    // one, and "a\n\nb" gives an empty line in the middle.
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The new lines carry no objects, and the old pointers are dropped without being
            // freed.
            items_.push_back({line, nullptr});
            line.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) items_.push_back({line, nullptr});
    Changed();
}

void TStrings::Assign(const TStrings& other)
{
    if (&other == this) return;
    // Copies the object pointers as well, so both lists then point to the same objects. This list
    // keeps its own OnChange.
    items_ = other.items_;
    Changed();
}

void TStrings::Sort()
{
    // Strings that compare equal keep their order, and each object moves with its string.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return CroatianCompareText(a.text, b.text) < 0;
    });
    Changed();
}
