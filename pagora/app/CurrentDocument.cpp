// The program's current document path: the file last opened or saved (or the "Untitled" name of a
// new document).
#include "pagora/app/CurrentDocument.h"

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
