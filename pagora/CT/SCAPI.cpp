#include "pagora/CT/SCAPI.h"

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/Lib/SCMEMARR.h"
#include "pagora/Lib/SCMEMORY.h"

namespace {
bool gInited = false;
void* gAppContext = nullptr;   // kept for the application, not used by the engine
constexpr int kStyleCacheEntries = 16;
const int32_t kObjectSizes[] = {92, 72, 24};   // text lines, content units, arrays
}  // namespace

status SCToolkitInit(void* appContext)
{
    return SCGuard([&] {
        gAppContext = appContext;
        MEMInit(kObjectSizes, 3);
        BRKInit();
        scStyleCache::Init(kStyleCacheEntries);
        gInited = true;
    });
}

status SCToolkitFini()
{
    return SCGuard([&] {
        scAssert(gInited);
        BRKFini();
        // the column list (with every live column and its stream) is freed here once columns exist
        scStyleCache::Fini();
        gInited = false;
        gAppContext = nullptr;
        MEMFini();
    });
}

bool SCToolkitInited()
{
    return gInited;
}

status SCObjectDelete(scObject* object)
{
    return SCGuard([&] {
        if (!object)
            return;
        if (object->IsKindOf(scContUnit::sClassInfo)) {
            auto* para = static_cast<scContUnit*>(object);
            para->FirstPara()->DeleteChain();
            return;
        }
        SCRaise(eWrongClass);
    });
}

status SCSpecChanged(const TypeSpec&, int32_t, void*)
{
    return SCGuard([&] {
        scStyleCache::ClearAll();
        // marking the text that uses the spec comes with the columns' recomposition
    });
}

status SCEnumTableNew(scMemArray*& table, int32_t initialSize)
{
    scMemArray* made = nullptr;
    status result = SCGuard([&] {
        if (initialSize < 0)
            SCRaise(eBadArgument);
        made = new scMemArray(4, true);
        made->SetKeepSlots(true);
        made->SizeSlots(initialSize);
    });
    if (result == eNoError)
        table = made;
    else
        delete made;
    return result;
}
