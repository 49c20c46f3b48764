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
