#pragma once
// After a window test: every window but the main one goes; `prekini` first
// ends what a window of the test still edits, and a register's edit is
// cancelled here, so no window asks about unsaved work on its way.

#include "kontaro/common/Registar.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"

#include <functional>

namespace kontaro {

inline void ZatvoriProzoreTesta(const std::function<void(TCustomForm*)>& prekini = {})
{
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TCustomForm* f = Screen->Forms(i);
        if (prekini) prekini(f);
        if (auto* r = dynamic_cast<TfmRegistar*>(f))
            if (r->Stanje() == dsEdit || r->Stanje() == dsInsert) r->Uredjivanje()->Cancel();
        if (f != Application->MainForm()) delete f;
    }
    ProcessPendingEvents();
}

}  // namespace kontaro
