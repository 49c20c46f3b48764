#pragma once
// The picture commands that need the document's layout: Edit on a picture
// slab (the Import Image dialog, then a new slab of the chosen picture in the
// old one's place with its frame, colours and adjustments, as one undo step
// "&Undo Replace Graphic"), and Import Image (the chosen picture at its
// natural size centred on a point of a page, as one undo step).

#include "platform/gdi/WinDef.h"

class CBActiveDocument;
class CBBoxSlab;

// Edit of both picture slabs; FALSE when the user cancels or the document has no layout.
BOOL ReplacePictureSlab(CBBoxSlab* slab, CBActiveDocument* document);
// Makes ReplacePictureSlab the picture slabs' editor.
void InstallPictureEditor();
// The new slab, selected; none when cancelled or without the page.
CBBoxSlab* ImportPicture(CBActiveDocument* document, int pageNumber, LONG centreX, LONG centreY);
