#pragma once
// A picture slab's picture on the clipboard, for this program and others: a
// bitmap as its DIB (PNG and BMP to the desktop), a metafile as its placeable
// file (WMF) and as a picture drawn at the slab's size (PNG and BMP).

#include "platform/win/WinTypes.h"

#include <utility>
#include <vector>

class CBLayoutObject;

// FALSE, leaving the clipboard as it was, when the object is no bitmap or
// metafile slab, has no picture, or the clipboard cannot be opened.
BOOL CopyPictureToClipboard(CBLayoutObject* object, HWND owner);

// The blocks a data source offers at once for one object, by format: a
// bitmap's DIB, a metafile's placeable file and its EMF (framed at the
// slab's size), an art object's graphic block under its kind's format and
// then its metafile; the caller owns them. None for another kind or an
// object without its picture.
std::vector<std::pair<UINT, HGLOBAL>> ClipboardPictureBlocks(CBLayoutObject* object);
