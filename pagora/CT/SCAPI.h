// The composition engine's programming interface. Every SC function returns
// an eStatusTypes code; no exception ever leaves the engine.
#pragma once

#include <cstdint>

#include "pagora/CT/SCTYPESP.h"
#include "pagora/Lib/SCOBJECT.h"
#include "pagora/Lib/SCSTATUS.h"

using status = int32_t;

status SCToolkitInit(void* appContext);
status SCToolkitFini();
bool SCToolkitInited();

// Deletes an engine object the application owns: a paragraph deletes its
// whole stream; none does nothing; any other class gives eWrongClass.
status SCObjectDelete(scObject* object);

class scMemArray;

// A new enumeration table for reading stored objects: one object
// reference per item (pointer-sized), new slots zeroed, never shrinking,
// sized for initialSize items.
status SCEnumTableNew(scMemArray*& table, int32_t initialSize);

// A spec changed: the style cache is cleared and the text using the spec
// (every paragraph for none) is measured again (flag 1), broken again (flag
// 2) or redrawn (flag 4); ready flows are recomposed, reporting to the
// column-information list passed as redisplay (scColumnInfoList*, or none).
status SCSpecChanged(const TypeSpec& spec, int32_t flags, void* redisplay);

// The exception guard every interface function runs its work in: an engine
// status becomes the result, any other exception eUnknownError.
template <class Work>
status SCGuard(Work&& work)
{
    try {
        work();
        return eNoError;
    } catch (eStatusTypes code) {
        return code;
    } catch (...) {
        return eUnknownError;
    }
}
