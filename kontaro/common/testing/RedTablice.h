#pragma once
// A row written into a table by a test's fixture: the table opened on `put`
// when it is not open yet, the fields given set, the row posted.

#include "kontaro/data/_0010000FuncPodaci.h"
#include "platform/db/Table.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kontaro {

using PoljaReda = std::initializer_list<std::pair<const char*, Variant>>;

inline void DodajRedTablice(TTable* t, const std::string& put, PoljaReda polja)
{
    if (!t->Active()) OtvoriTablicu(t, put);
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

}  // namespace kontaro
