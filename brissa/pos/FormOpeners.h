#pragma once
// How the main window opens a working form: made on first use (owned by the
// application, announced to the progress window), a failed creation freed and
// tried once more when the resource guard could free something; then handed to
// PrikaziFormu, which opens its tables and shows it beside the caller (a
// second call brings it to the front).

#include "brissa/components/FormRegistry.h"
#include "brissa/components/ResourceGuard.h"
#include "brissa/components/Splash.h"
#include "platform/vcl/Application.h"

namespace brissa {

template <class T>
void OtvoriRadnuFormu(T*& variable, TCustomForm* caller)
{
    while (!variable) {
        NajaviKreiranjeForme();
        try {
            variable = CreateForm<T>(Application);
            variable->OnDestroy = [&variable](TObject* s) {
                if (s == variable) variable = nullptr;
            };
        } catch (...) {
            variable = nullptr;
            if (!OslobodiResurse(nullptr)) break;
        }
    }
    PrikaziFormu(variable, caller);
}

}  // namespace brissa
