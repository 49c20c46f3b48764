#pragma once
// The program's current document path: the file last opened or saved (or
// the "Untitled" name of a new document). A Save As that fails or is
// cancelled puts the document's path back to it.

#include <string>

const std::string& GetCurrentDocumentPath();
void SetCurrentDocumentPath(std::string path);
