#pragma once
// CBLayoutManager: the layout of one document. It holds the page size, the
// margins, the header and footer settings and the document's object list,
// in which pages, stories and the style set live side by side, and points at
// the document's spec manager (which the document owns). Pages are told apart
// by their number, not by their place in the list. Everything else finds
// pages and objects through it: by number, by id and by point.
//
// Text chains: a story's ordered frame ids and the engine's chain of linked
// columns always agree; every operation here that moves a text box in or
// out of a chain changes both (TextChains.cpp). Running headers and footers
// are text boxes of their own kinds on every page from a first page on, each
// with a story holding a copy of the same text (RunningHeaders.cpp).
//
// The layout record (LayoutRecord.cpp): the spec manager as an object
// reference, the header and footer rectangles, headers on, footers on, the
// page size, the margins, then the object list. Stories whose chain is empty
// stay in memory (an undo step may bring their box back) but are left out of
// the file; on load every story's chain is rebuilt from the stored ids.

#include <functional>
#include <vector>

#include "pagora/Specmgr/SpecEntry.h"
#include "pagora/layout/BObject.h"
#include "pagora/layout/LayoutObject.h"
#include "platform/mfc/MfcString.h"

class CBActiveDocument;
class CBBMPSlab;
class CBWMFSlab;
class CBVYMSlab;
class CBArtGraphic;
struct GdiMetafile;
class CBLine;
class CBPage;
class CBSpecManager;
class CBStory;
class CBStyleSet;
class CBTextSlab;
class CBUndoAction;

// What a new document is laid out from (the setup dialogs fill it).
struct CBSetupRecord {
    DWORD layoutId = 0;
    LONG pageWidth = 12240, pageHeight = 15840;
    CRect margins;
    LONG mastheadHeight = 0, headerHeight = 0, footerHeight = 0;
    LONG spacing = 0, gutter = 0;
    LONG columns = 1, pages = 1;
    WORD headerFirstPage = 1, footerFirstPage = 1;
    BOOL headersOn = FALSE, footersOn = FALSE, mastheadOn = FALSE, columnRulesOn = FALSE;
};

// The paper sizes of the setup, in twips.
constexpr SIZE kLetterPaper{12240, 15840};
constexpr SIZE kLegalPaper{12240, 20160};

// Style numbers of the body text and of headers and footers.
constexpr int kBodyTextStyle = 6;
constexpr int kHeaderFooterStyle = 7;

class CBLayoutManager {
public:
    CBLayoutManager();
    ~CBLayoutManager();
    CBLayoutManager(const CBLayoutManager&) = delete;
    CBLayoutManager& operator=(const CBLayoutManager&) = delete;

    // Finding.
    BOOL FindPageByNumber(int number, CBPage*& page);
    CBPage* FindPageByNumberPtr(int number);
    DWORD GetPageIdByNumber(int number);
    int GetPageNumberById(DWORD id);
    CBPage* FindPageById(DWORD id);
    CBObject* FindObjectById(DWORD id);
    CBObject* FindObjectAtPoint(int pageNumber, POINT point);
    int GetPageCount();
    CBStyleSet* GetStyleSet();
    std::vector<CBStory*> GetStories();
    CBStory* FindStory(DWORD id);
    static BOOL IsTextSlab(const CBObject* object);
    BOOL IsTextSlabId(DWORD id) { return IsTextSlab(FindObjectById(id)); }
    static BOOL ContainsId(const CBIdArray& ids, DWORD id);
    // The number of the page a text frame (a column's owner) lies on; 0 off every page.
    int GetPageNumberOfFrame(const void* frame);
    // The pages in number order.
    std::vector<CBPage*> PagesInOrder();

    // Pages.
    DWORD AddPage(int number);
    CBPage* RemovePage(DWORD pageId);
    DWORD InsertPage(CBPage* page, int number);
    void ResetPageRendering(int number);
    void SetGuideRects(LONG left, LONG top, LONG right, LONG bottom);

    // Objects.
    CBLayoutObject* CreateSlab(const CRect& rect, int pageNumber, DWORD kind);
    CBLine* CreateLine(POINT first, POINT second, int pageNumber);
    CBStory* CreateStory();
    // Pictures (PicturePlacement.cpp): the slab takes the decoded picture (a
    // handle of platform/imaging) and is placed at its natural size, fitted to
    // the page and centred on the point; null (the picture freed) without
    // such a page (BitmapPlacement below).
    CBBMPSlab* CreateBMPSlab(LONG image, const CString& fileName, int pageNumber, LONG centreX, LONG centreY);
    // From the file when the name is not empty (stored as it is), else from
    // the metafile (the slab keeps a copy); 1.5 inch on the shorter side
    // (MetafilePlacement below).
    CBWMFSlab* CreateWMFSlab(const CString& fileName, GdiMetafile* metafile, LONG extentX, LONG extentY, int pageNumber,
                             LONG centreX, LONG centreY);
    // An art slab of the kind (square, row or column art) at the kind's size
    // centred on the point, with the graphic (taken over) or, for none, the
    // one the user chooses in the graphics browser; null on Cancel or without
    // such a page (the graphic freed).
    CBVYMSlab* CreateVYMSlab(int pageNumber, LONG centreX, LONG centreY, DWORD artKind, CBArtGraphic* graphic);
    // Gives a made slab its rectangle and puts it on the page; FALSE (the
    // slab untouched, still the caller's) when there is no such page.
    BOOL PlaceSlab(CBLayoutObject* slab, const CRect& rect, int pageNumber);
    CRect MoveObject(DWORD pageId, DWORD objectId, const CRect& rect, DWORD newPageId);
    CBObject* DetachObject(DWORD objectId, DWORD pageId);
    void AttachObject(CBObject* object, DWORD pageId);
    CBObject* RemoveObjectById(DWORD id);
    void DeleteAll();
    CSize GetObjectSizeLimit(DWORD kind);

    // Style set and specs.
    CBStyleSet* GetOrCreateStyleSet();
    CBStyleSet* ReplaceStyleSet(CBStyleSet* styles, BOOL keepLocal);
    const char* InternFontName(const char* name);
    TypeSpec GetStyleSpec(int style);
    CBSpecManager* GetSpecManager() const { return m_specManager; }

    // Printer and new documents.
    CRect QueryPrinterPage();
    BOOL BuildInitialLayout(const CBSetupRecord& setup);

    void Serialize(CArchive& ar);

    // Text chains and stories.
    void UnlinkTextSlab(CBTextSlab* slab);
    void RelinkTextSlab(CBObject* object);
    BOOL LinkTextSlabs(CBObject* first, CBObject* second);
    BOOL UnlinkTextSlabs(CBObject* a, CBObject* b);
    int RemoveEmptyStories();
    BOOL ReformatAllStories();
    BOOL HasOverflowText();
    BOOL GetPageOverflowIds(DWORD pageId, CBIdArray& ids);
    BOOL GetPageStoryIds(DWORD pageId, CBIdArray& ids);
    DWORD GetPageTextSlabId(DWORD pageId);
    // The story's text slabs in chain order as the engine links their
    // columns; empty when the two lists disagree anywhere.
    std::vector<CBTextSlab*> ChainOf(const CBStory& story);

    // Running headers and footers; the undo records' Do takes the change back.
    CBUndoAction* AddHeaders(int firstPage, BOOL undoWanted);
    CBUndoAction* RemoveHeaders(BOOL undoWanted);
    void CopyHeaderText(CBStory& source, CBPage& page);
    void PropagateHeaderText(CBStory& source);
    CBTextSlab* GetHeaderTemplateSlab();
    BOOL PageHasHeader(int number);
    CBUndoAction* AddFooters(int firstPage, BOOL undoWanted);
    CBUndoAction* RemoveFooters(BOOL undoWanted);
    void CopyFooterText(CBStory& source, CBPage& page);
    void PropagateFooterText(CBStory& source);
    CBTextSlab* GetFooterTemplateSlab();
    BOOL PageHasFooter(int number);

    LONG m_pageWidth = 0;
    LONG m_pageHeight = 0;
    CRect m_marginRect;
    CBObList m_objects;
    CRect m_headerRect;
    CRect m_footerRect;
    CBSpecManager* m_specManager = nullptr;
    DWORD m_layoutId = static_cast<DWORD>(-1);
    BOOL m_headersOn = FALSE;
    BOOL m_footersOn = FALSE;
    int m_headerFirstPage = 1;
    int m_footerFirstPage = 1;

private:
    struct Running;
    Running Headers();
    Running Footers();
    CBUndoAction* AddRunning(Running running, int firstPage, BOOL undoWanted);
    CBUndoAction* RemoveRunning(Running running, BOOL undoWanted);
    void CopyRunningText(Running running, CBStory& source, CBPage& page);
    void PropagateRunningText(Running running, CBStory& source);
    CBTextSlab* GetRunningTemplateSlab(Running running);
    BOOL PageHasRunning(Running running, int number);
    void DeleteStory(CBStory* story);
    void RebuildChains();
};

// The printable area of a printer context in twips: its printing offset and
// printable size converted at 100 %.
CRect PrintableAreaOf(HDC printer);

// Where a picture of the given kind goes, centred on (cx, cy):
// a bitmap at its natural size at 144 pixels to the inch, fitted to the page;
CRect BitmapPlacement(LONG pixelsWide, LONG pixelsHigh, LONG pageWidth, LONG pageHeight, LONG cx, LONG cy);
// a metafile with its shorter side 1.5 inch, fitted to the page;
CRect MetafilePlacement(LONG widthExtent, LONG heightExtent, LONG pageWidth, LONG pageHeight, LONG cx, LONG cy);
// art by its kind (square 2520 x 2520, tall 1440 x 8640, wide 8640 x 1440); empty for another kind.
CRect ArtPlacement(DWORD artKind, LONG cx, LONG cy);
