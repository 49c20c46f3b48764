#pragma once
// A picture slab's picture on the clipboard, for this program and others: a
// bitmap as its DIB (PNG and BMP to the desktop), a metafile as its placeable
// file (WMF) and as a picture drawn at the slab's size (PNG and BMP).

#include "platform/win/WinTypes.h"

class CBLayoutObject;

// FALSE, leaving the clipboard as it was, when the object is no bitmap or
// metafile slab, has no picture, or the clipboard cannot be opened.
BOOL CopyPictureToClipboard(CBLayoutObject* object, HWND owner);
