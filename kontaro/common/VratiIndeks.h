#pragma once
// Puts a cursor's index back, and takes its range off, however the caller's work ends.

#include "platform/db/Table.h"

#include <string>

namespace kontaro {

class VratiIndeks {
public:
    explicit VratiIndeks(TTable* t) : t_(t), indeks_(t->IndexName()) {}
    ~VratiIndeks()
    {
        try {
            t_->CancelRange();
            if (t_->IndexName() != indeks_) t_->SetIndexName(indeks_);
        } catch (...) {}
    }
    VratiIndeks(const VratiIndeks&) = delete;
    VratiIndeks& operator=(const VratiIndeks&) = delete;

private:
    TTable* t_;
    std::string indeks_;
};

}  // namespace kontaro
