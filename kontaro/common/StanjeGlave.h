#pragma once
// The status-bar text of a document window's head: what the head's table is
// doing, or null in a state the window does not name.

#include "platform/db/DataSet.h"

namespace kontaro {

inline const char* NazivStanjaGlave(TDataSetState state)
{
    switch (state) {
        case dsInactive: return "Neaktivno";
        case dsBrowse: return "Pregled";
        case dsEdit: return "Izmjena glave";
        case dsInsert: return "Unos glave";
        default: return nullptr;
    }
}

}  // namespace kontaro
