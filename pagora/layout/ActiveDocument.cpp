// The document and view as the layout and text code see them.
#include "pagora/layout/ActiveDocument.h"

#include <utility>

#include <map>

namespace {
// Answers which document is meant in two independent ways: one global pointer that is swapped, and
// a table keyed by archive address that a scope object fills and empties. Neither owns the
// documents.
CBActiveDocument* gActive = nullptr;
std::map<const CArchive*, CBActiveDocument*>& ArchiveDocuments()
{
    static std::map<const CArchive*, CBActiveDocument*> documents;
    return documents;
}
}  // namespace

CBActiveDocument* GetActiveDocument()
{
    return gActive;
}

CBActiveDocument* SetActiveDocument(CBActiveDocument* document)
{
    return std::exchange(gActive, document);
}

CBActiveDocument* GetArchiveDocument(const CArchive& ar)
{
    auto found = ArchiveDocuments().find(&ar);
    return found == ArchiveDocuments().end() ? nullptr : found->second;
}

CBArchiveDocumentScope::CBArchiveDocumentScope(const CArchive& ar, CBActiveDocument* document) : m_archive(ar)
{
    // Use one scope per archive at a time: a second replaces this entry, and its end removes it.
    ArchiveDocuments()[&ar] = document;
}

CBArchiveDocumentScope::~CBArchiveDocumentScope()
{
    ArchiveDocuments().erase(&m_archive);
}
