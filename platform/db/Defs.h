#pragma once
// Field and index definitions: what a table is made of, as CreateTable takes
// them and as an open table reports them.

#include "platform/db/DbTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;  // characters of a string; for memos the part kept in the record
    bool Required = false;
};

class TFieldDefs {
public:
    void Clear() { items_.clear(); }
    TFieldDef& Add(std::string name, TFieldType type, int size = 0, bool required = false);
    int Count() const { return static_cast<int>(items_.size()); }
    const TFieldDef& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    TFieldDef& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
    // Index of a field by name, case-insensitive; -1 when there is none.
    int IndexOf(std::string_view name) const;
    const TFieldDef* Find(std::string_view name) const;
    const std::vector<TFieldDef>& Items() const { return items_; }
    std::vector<TFieldDef>& Items() { return items_; }

private:
    std::vector<TFieldDef> items_;
};

enum TIndexOption : std::uint8_t {
    ixPrimary = 1,
    ixUnique = 2,
    ixDescending = 4,
    ixCaseInsensitive = 8,
};
using TIndexOptions = std::uint8_t;

struct TIndexDef {
    std::string Name;    // empty for the primary index
    std::string Fields;  // "a;b;c"
    TIndexOptions Options = 0;
    std::string DescFields;  // fields sorted descending ("" with ixDescending: all of them)

    bool IsPrimary() const { return (Options & ixPrimary) != 0; }
    bool IsUnique() const { return (Options & (ixPrimary | ixUnique)) != 0; }
};

class TIndexDefs {
public:
    void Clear() { items_.clear(); }
    TIndexDef& Add(std::string name, std::string fields, TIndexOptions options);
    int Count() const { return static_cast<int>(items_.size()); }
    const TIndexDef& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    // By name, case-insensitive; the empty name finds the primary index.
    const TIndexDef* Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    // The first index whose fields are exactly the given list ("a;b"), case-insensitive.
    const TIndexDef* FindForFields(std::string_view fields) const;
    const std::vector<TIndexDef>& Items() const { return items_; }
    std::vector<TIndexDef>& Items() { return items_; }

private:
    std::vector<TIndexDef> items_;
};

// "a; b ;c" -> {"a","b","c"}; blanks around names are dropped.
std::vector<std::string> SplitFieldList(std::string_view list);
bool SameName(std::string_view a, std::string_view b);  // ASCII case-insensitive
