// A document and a view for tests of the layout and text code: the document
// keeps its undo list, temporary streams, switches and font names and
// records every hint it is given; the view shows pages at fixed origins and
// records what it was asked to invalidate. Making a TestDocument makes it
// the active document until it goes.
#pragma once

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace layout_testing {

struct HintCall {
    LPARAM hint = 0;
    CObject* object = nullptr;
    DWORD pageId = 0;  // for the CBLayoutRect hints
    CRect rect;
};

class TestView : public CBPageView {
public:
    std::map<DWORD, POINT> fShownPages;  // page id -> device origin
    std::vector<HintCall> fUpdates;
    BOOL GetPageOrigin(DWORD pageId, POINT& origin) override;
};

class TestDocument : public CBActiveDocument {
public:
    TestDocument();  // becomes the active document
    ~TestDocument() override;
    TestDocument(const TestDocument&) = delete;
    TestDocument& operator=(const TestDocument&) = delete;

    void UpdateAllViews(CBPageView* sender, LPARAM hint, CObject* hintObject) override;
    void ClearUndoList() override { fUndoList.clear(); }
    void AddUndoRecord(CBUndoAction* action) override;
    DWORD GetIncludeText() const override { return fIncludeText; }
    int GetHyphenation() const override { return fHyphenation; }
    void SetHyphenation(int on) override
    {
        fHyphenation = on;
        ++fRecomposed;
    }
    void AddTempFile(const std::string& streamName) override { fTempFiles.push_back(streamName); }
    const char* InternFontName(const char* name) override;
    CBPageView* GetActiveView() override { return &fView; }
    int GetPageNumberOf(const void* frame) override;
    CBObject* FindObjectById(DWORD id) override;

    // The Undo and Redo commands: toggle the newest action.
    BOOL UndoCommand();

    TestView fView;
    std::vector<HintCall> fHints;
    std::list<std::unique_ptr<CBUndoAction>> fUndoList;  // newest first
    std::vector<std::string> fTempFiles;
    std::list<std::string> fFontNames;
    std::map<const void*, int> fFramePages;  // text frame -> page number
    std::map<DWORD, CBObject*> fObjects;     // what FindObjectById finds
    DWORD fIncludeText = 1;
    int fHyphenation = 1;
    int fRecomposed = 0;
    bool fModified = false;

private:
    CBActiveDocument* fPrevious;
};

}  // namespace layout_testing
