// The program's current document path: the file last opened or saved (or the "Untitled" name of a
// new document).
#include "pagora/app/CurrentDocument.h"

#include "pagora/layout/ActiveDocument.h"

namespace {
std::string& CurrentPath()
{
    static std::string path;
    return path;
}
}  // namespace

const std::string& GetCurrentDocumentPath()
{
    return CurrentPath();
}
void SetCurrentDocumentPath(std::string path)
{
    CurrentPath() = std::move(path);
}

KeepCurrentDocument::KeepCurrentDocument() : active_(GetActiveDocument()), path_(GetCurrentDocumentPath()) {}

KeepCurrentDocument::~KeepCurrentDocument()
{
    SetActiveDocument(active_);
    SetCurrentDocumentPath(path_);
}
