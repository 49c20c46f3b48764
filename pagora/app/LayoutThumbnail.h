#pragma once
// CBLayoutThumbnail: a document's first page as a small picture that fits a
// box and keeps the page's proportions, with the page's drop shadow and
// outline; the picture a saved document keeps as its PREVIEW and the layout
// chooser shows. The longer side fills the box; the other is scaled down and
// one pixel added (a square page: the box's height, one pixel wider).
// RenderFile opens the document itself (CBPubDoc(const char*)) without
// touching the active document; RenderDocument draws one already open. The
// picture is the caller's to free.

#include "pagora/app/PageFrame.h"
#include "platform/mfc/MfcString.h"
#include "platform/win/WinTypes.h"

class CBPubDoc;

class CBLayoutThumbnail {
public:
    CBLayoutThumbnail() = default;
    ~CBLayoutThumbnail();
    CBLayoutThumbnail(const CBLayoutThumbnail&) = delete;
    CBLayoutThumbnail& operator=(const CBLayoutThumbnail&) = delete;

    HBITMAP RenderFile(const char* path, int width, int height);
    HBITMAP RenderDocument(CBPubDoc* doc, int width, int height);
    // The picture and description the file keeps (none without a preview).
    HBITMAP LoadStoredPreview(const char* path);
    // The picture's size for a page in a box.
    static SIZE FitSize(LONG pageWidth, LONG pageHeight, int width, int height);

    CBPubDoc* document = nullptr;
    BOOL ownsDocument = FALSE;
    CString description;
    HBITMAP bitmap = nullptr;
    int boxWidth = 0, boxHeight = 0;
    CBPageFrame pageFrame;
};
