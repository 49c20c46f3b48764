#pragma once
// A copy of a list of pointers taken as an event begins, so that what it calls
// may add to the list or take from it meanwhile; a few are copied without
// allocating, as every move of a cursor sends its events so.

#include <array>
#include <cstddef>
#include <vector>

template <class T>
class PointerSnapshot {
public:
    // Those `first` answers true for come first, each group in the list's order.
    template <class First>
    PointerSnapshot(const std::vector<T*>& list, First first) : count_(list.size())
    {
        if (count_ > few_.size()) many_.resize(count_);
        items_ = count_ > few_.size() ? many_.data() : few_.data();
        std::size_t k = 0;
        for (T* p : list)
            if (first(p)) items_[k++] = p;
        for (T* p : list)
            if (!first(p)) items_[k++] = p;
    }
    explicit PointerSnapshot(const std::vector<T*>& list) : PointerSnapshot(list, [](T*) { return true; }) {}
    PointerSnapshot(const PointerSnapshot&) = delete;
    PointerSnapshot& operator=(const PointerSnapshot&) = delete;

    T* const* begin() const { return items_; }
    T* const* end() const { return items_ + count_; }

private:
    std::array<T*, 8> few_{};
    std::vector<T*> many_;
    T** items_;
    std::size_t count_;
};
