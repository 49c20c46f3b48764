#pragma once
// The undo steps of the page commands:
// - CBAddPageAction: Undo takes the added pages out again (always the page
//   now at the first new number, as removal renumbers) and turns to the page
//   they were copied from; Redo inserts them again from the template the
//   pages were made of, kept by the action (a later Copy Page replaces the
//   document's template, not this one), and turns to the first of them.
// - CBDeletePageAction: holds the removed pages while they are out of the
//   document; Undo puts each back at its number, Redo takes them out again.
// RegisterPageActionStrings puts their menu texts in the string table.

#include "pagora/layout/UndoAction.h"

#include <memory>
#include <vector>

class CBPage;

constexpr UINT IDS_UNDO_ADD_PAGE = 2034, IDS_REDO_ADD_PAGE = 2035, IDS_UNDO_DELETE_PAGE = 2036,
               IDS_REDO_DELETE_PAGE = 2037;

void RegisterPageActionStrings();

class CBAddPageAction : public CBUndoAction {
public:
    // `pageTemplate` is copied: the action keeps its own.
    CBAddPageAction(int templatePage, int firstPage, int lastPage, CBPage& pageTemplate);
    ~CBAddPageAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    int m_templatePage;
    int m_firstPage;
    int m_lastPage;

private:
    std::unique_ptr<CBPage> m_template;
};

class CBDeletePageAction : public CBUndoAction {
public:
    CBDeletePageAction();
    ~CBDeletePageAction() override;
    BOOL Undo(CBActiveDocument* document) override;
    BOOL Redo(CBActiveDocument* document) override;

    // A page just taken out of the document, in the order of removal.
    void AddPage(CBPage* page);
    int m_firstPage = 0;
    int m_lastPage = 0;

private:
    std::vector<std::unique_ptr<CBPage>> m_pages;  // owned while out of the document
};
