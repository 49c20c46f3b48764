// The three schema hook units, one per database group (local, global, link).
#include "brissa/components/SchemaHooks.h"

#include "platform/vcl/StdCtrls.h"

namespace brissa {

TSchemaHooks lokals;
TSchemaHooks globals;
TSchemaHooks links;

TSchemaHooks* HookGrupe(int group)
{
    switch (group) {
        case 1: return &lokals;
        case 2: return &globals;
        case 3: return &links;
        default: return nullptr;
    }
}

void PrikaziStatus(TSchemaHooks& hooks, const std::string& text)
{
    if (!hooks.OtvaranjeForme || !hooks.Status) return;
    hooks.Status->SetCaption(text);
    hooks.Status->Invalidate();
}

void UsmjeriStatus(TLabel* label)
{
    lokals.Status = globals.Status = links.Status = label;
}

}  // namespace brissa
