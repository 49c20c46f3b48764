#pragma once
// CBPubDocTemplate: the program's single-document template. Opening the file
// that is already open loads it again from disk instead of only showing it.
// A load that failed part-way leaves a new document, which takes the
// program's untitled name ("Untitled" in the folder of the last file).

#include "platform/mfc/DocTemplate.h"

class CBPubDocTemplate : public CSingleDocTemplate {
public:
    using CSingleDocTemplate::CSingleDocTemplate;
    Confidence MatchDocType(LPCSTR path, CDocument*& match) override;
    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
};
