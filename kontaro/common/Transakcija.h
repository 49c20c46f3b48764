#pragma once
// A change over several rows (or tables) of one data directory: all of it or
// nothing. Rolled back when the object goes without Potvrdi().

#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <memory>

namespace kontaro {

class Transakcija {
public:
    explicit Transakcija(TTable* t) : store_(t->GetStore()) { store_->StartTransaction(); }
    ~Transakcija()
    {
        if (gotova_) return;
        try {
            store_->Rollback();
        } catch (...) {}
    }
    Transakcija(const Transakcija&) = delete;
    Transakcija& operator=(const Transakcija&) = delete;
    void Potvrdi()
    {
        store_->Commit();
        gotova_ = true;
    }

private:
    std::shared_ptr<Store> store_;
    bool gotova_ = false;
};

}  // namespace kontaro
