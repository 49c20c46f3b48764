// The composition engine's programming interface.
#include "pagora/CT/SCAPI.h"

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTBOBJ.h"
#include "pagora/CT/SCTEXTLI.h"
#include "pagora/Lib/SCMEMARR.h"
#include "pagora/Lib/SCMEMORY.h"

namespace {
// Starts and stops the composition engine and offers the calls that delete objects, react to a
// changed spec and create enumeration tables. The work of each status function runs inside
// SCGuard, so failures are raised within and come out as a return code. SCToolkitInit has to come
// first, and SCToolkitFini demands that it did. The live columns are reached through the list that
// scColumn keeps.
bool gInited = false;
void* gAppContext = nullptr;  // kept for the application, not used by the engine
constexpr int kStyleCacheEntries = 16;
const int32_t kObjectSizes[] = {92, 72, 24};  // text lines, content units, arrays
}  // namespace

status SCToolkitInit(void* appContext)
{
    return SCGuard([&] {
        gAppContext = appContext;
        // The count must match the number of entries in kObjectSizes.
        MEMInit(kObjectSizes, 3);
        BRKInit();
        scStyleCache::Init(kStyleCacheEntries);
        SCCurrentEdit() = scEditRecord();
        // Set last, so a step that raises leaves the engine marked as not started.
        gInited = true;
    });
}

status SCToolkitFini()
{
    return SCGuard([&] {
        scAssert(gInited);
        BRKFini();
        scColumn::FiniList();
        scStyleCache::Fini();
        scTextline::ReleaseFreeBlocks();
        gInited = false;
        gAppContext = nullptr;
        // The memory pools go last, after the columns, cached styles and free text lines that may
        // still occupy them.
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
        if (!object) return;
        if (object->IsKindOf(scContUnit::sClassInfo)) {
            auto* para = static_cast<scContUnit*>(object);
            // Starts from the first paragraph, so any paragraph of a stream can be passed and the
            // whole stream goes.
            para->FirstPara()->DeleteChain();
            return;
        }
        if (object->IsKindOf(scColumn::sClassInfo)) {
            const status result = SCColumnDelete(static_cast<scColumn*>(object));
            // SCColumnDelete reports by return code; raising it again lets the guard hand the same
            // code to the caller.
            if (result != eNoError) SCRaise(static_cast<eStatusTypes>(result));
            return;
        }
        SCRaise(eWrongClass);
    });
}

status SCSpecChanged(const TypeSpec& spec, int32_t flags, void* redisplay)
{
    return SCGuard([&] {
        // Has to precede all measuring, or the old values of the spec would be used again.
        scStyleCache::ClearAll();
        auto* info = static_cast<scColumnInfoList*>(redisplay);
        for (scColumn* col = scColumn::GetColumnList(); col; col = col->ListNext()) {
            // Only the first column of a chain that holds a stream is handled, so a flow running
            // through several columns is processed once.
            if (col->GetPrev() || !col->GetStream()) continue;
            scStyleCache::SetFlowDir(col->GetFlowDir());
            const bool ready = col->Marked(scREADY);
            for (scContUnit* p = col->GetStream(); p; p = p->GetNext()) {
                if (!p->UsesSpec(spec)) continue;
                if (!ready) {
                    // A flow that is not ready is only marked for later work. The mark goes to the
                    // column holding the first line of the paragraph, or to the first column if it
                    // has no lines yet.
                    scColumn* owner = p->GetFirstline() ? p->GetFirstline()->GetColumn() : col;
                    owner->Mark(scINVALID);
                    if (flags & 1) p->Mark(scINVALID);
                } else if (flags & 1) {
                    p->Remeasure();
                }
                if (flags & 2) p->Mark(scREBREAK);
                // Lines link on into the next paragraph, hence the check of the owner that ends
                // the loop.
                if (flags & 4)
                    for (scTextline* line = p->GetFirstline(); line && line->GetPara() == p; line = line->GetNextLine())
                        line->Mark(scREPAINT);
            }
            if (ready) ReformatStream(col, col->GetStream(), kTicksUnlimited, info);
            // Follows the recomposition, which may have replaced the lines the selection ends
            // refer to.
            if (scSelection* selection = col->GetSelection()) selection->UpdateEnds();
        }
    });
}

status SCEnumTableNew(scMemArray*& table, int32_t initialSize)
{
    // Declared outside the guarded work so that a half-prepared table can be deleted on failure.
    // The caller's pointer is set only on success, and a negative size fails before anything is
    // allocated.
    scMemArray* made = nullptr;
    status result = SCGuard([&] {
        if (initialSize < 0) SCRaise(eBadArgument);
        made = new scMemArray(static_cast<int>(sizeof(scTBObj*)), true);  // object references
        made->SetKeepSlots(true);
        made->SizeSlots(initialSize);
    });
    if (result == eNoError)
        table = made;
    else
        delete made;
    return result;
}
