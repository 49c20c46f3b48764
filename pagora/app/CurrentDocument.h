#pragma once
// The program's current document path: the file last opened or saved (or
// the "Untitled" name of a new document). A Save As that fails or is
// cancelled puts the document's path back to it.

#include <string>

const std::string& GetCurrentDocumentPath();
void SetCurrentDocumentPath(std::string path);

class CBActiveDocument;

// Opening or loading another document (a preview, a thumbnail) changes
// nothing the person works on: the active document and the program's
// current document path are put back when the guard goes.
class KeepCurrentDocument {
public:
    KeepCurrentDocument();
    ~KeepCurrentDocument();
    KeepCurrentDocument(const KeepCurrentDocument&) = delete;
    KeepCurrentDocument& operator=(const KeepCurrentDocument&) = delete;

private:
    CBActiveDocument* active_;
    std::string path_;
};
