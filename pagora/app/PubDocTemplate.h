#pragma once
// CBPubDocTemplate: the program's single-document template. Opening the file
// that is already open loads it again from disk instead of only showing it.

#include "platform/mfc/DocTemplate.h"

class CBPubDocTemplate : public CSingleDocTemplate {
public:
    using CSingleDocTemplate::CSingleDocTemplate;
    Confidence MatchDocType(LPCSTR path, CDocument*& match) override;
};
