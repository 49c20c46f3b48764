#pragma once
// The component model: objects, components with names and owners, and the
// string lists that controls keep their items in. No Qt here.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent;

// The event every control raises for a plain "it happened".
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TOperation { opInsert, opRemove };

// A component belongs to its owner, which destroys it; its name is unique
// among the owner's components (case-insensitive, as names are looked up).
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    // Raises Exception when another component of the same owner has the name.
    void SetName(const std::string& name);
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    // The owned component with that name (case-insensitive), or null.
    TComponent* FindComponent(std::string_view name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    std::intptr_t Tag = 0;

protected:
    // Told when a component of this owner comes or goes, so references to it are dropped.
    virtual void Notification(TComponent* component, TOperation operation);

private:
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
};

// An ordered list of strings, with an object pointer beside each; owners
// hear every change through OnChange.
class TStrings {
public:
    int Count() const { return int(items_.size()); }
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    void SetString(int index, const std::string& text);
    void* Objects(int index) const;
    void SetObject(int index, void* object);

    int Add(const std::string& text, void* object = nullptr);
    void Insert(int index, const std::string& text, void* object = nullptr);
    void Delete(int index);
    void Clear();
    // Index of the first string equal to text ignoring case, or -1.
    int IndexOf(std::string_view text) const;
    // The lines joined with "\r\n" after each; SetText splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    void Assign(const TStrings& other);
    // Sorted in Croatian order, case-insensitive.
    void Sort();

    std::function<void()> OnChange;

private:
    struct Item {
        std::string text;
        void* object = nullptr;
    };
    void CheckIndex(int index) const;
    void Changed();
    std::vector<Item> items_;
};

using TStringList = TStrings;
