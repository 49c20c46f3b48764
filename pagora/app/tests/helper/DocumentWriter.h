// What the programs that write a document for a walk share: the engine, the
// fonts and the program's strings brought up around the writing, and down
// again after it.
#pragma once

#include "pagora/CT/SCAPI.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/TextServices.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdio>

// 0 when write() wrote the file, else 1 with a line saying so.
template <class Write>
int WriteDocument(const char* program, const char* path, Write write)
{
    EnsureOffscreenApp();
    CBFontCache::Create();
    CBTextServices services;
    SCSetAppServices(&services);
    if (SCToolkitInit(nullptr) != 0) return 1;
    RegisterDocumentStrings();
    InstallErrorMessages();
    const bool written = write();
    SCToolkitFini();
    CBFontCache::Destroy();
    if (!written) std::fprintf(stderr, "%s: %s was not written\n", program, path);
    return written ? 0 : 1;
}
