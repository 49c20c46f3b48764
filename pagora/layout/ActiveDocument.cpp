#include "pagora/layout/ActiveDocument.h"

#include <utility>

namespace {
CBActiveDocument* gActive = nullptr;
}

CBActiveDocument* GetActiveDocument()
{
    return gActive;
}

CBActiveDocument* SetActiveDocument(CBActiveDocument* document)
{
    return std::exchange(gActive, document);
}
