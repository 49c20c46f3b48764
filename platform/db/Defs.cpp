// Field and index definitions: what a table is made of, as CreateTable takes them and as an open
// table reports them.
#include "platform/db/Defs.h"


namespace {
// Names compare with ASCII letters folded (the names are ASCII; a byte of a
// UTF-8 sequence stands for itself), without a call into the locale per letter.
char FoldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

// The byte lengths are compared first, so names of different length never match and two empty
// names do.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
    return true;
}

std::vector<std::string> SplitFieldList(std::string_view list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The test is <= so that a list ending in a separator stops cleanly: for "a;" the second pass
    // starts at 2, equal to the size, finds an empty part and moves start to 3.
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view part = list.substr(start, end - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        // Empty parts are dropped, so "a;;b" gives two names and an empty or blank list gives
        // none.
        if (!part.empty()) out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

TFieldDef& TFieldDefs::Add(std::string name, TFieldType type, int size, bool required)
{
    items_.push_back(TFieldDef{std::move(name), type, size, required});
    // The reference points into the vector, so a later Add or Clear can leave it dangling.
    return items_.back();
}

int TFieldDefs::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameName(items_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(std::string_view name) const
{
    int i = IndexOf(name);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

TIndexDef& TIndexDefs::Add(std::string name, std::string fields, TIndexOptions options)
{
    // DescFields starts empty; a caller that wants only some fields descending fills it in through
    // the returned reference.
    items_.push_back(TIndexDef{std::move(name), std::move(fields), options, {}});
    return items_.back();
}

int TIndexDefs::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TIndexDef& d = items_[i];
        // The empty name is matched by the ixPrimary option and not by Name, so a primary index
        // that carries a name is still found.
        if (name.empty() ? d.IsPrimary() : SameName(d.Name, name)) return static_cast<int>(i);
    }
    return -1;
}

const TIndexDef* TIndexDefs::Find(std::string_view name) const
{
    int i = IndexOf(name);
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

const TIndexDef* TIndexDefs::FindForFields(std::string_view fields) const
{
    std::vector<std::string> want = SplitFieldList(fields);
    // The order of the fields counts: "a;b" does not find an index on "b;a". Both lists are split
    // first, so blanks around names make no difference.
    for (const TIndexDef& d : items_) {
        std::vector<std::string> have = SplitFieldList(d.Fields);
        if (have.size() != want.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < have.size() && same; ++i) same = SameName(have[i], want[i]);
        if (same) return &d;
    }
    return nullptr;
}
