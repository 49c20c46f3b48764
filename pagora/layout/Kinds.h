#pragma once
// Kind codes of the stored objects. The layout-object codes are bit groups:
// a code belongs to a group when it holds all of the group's bits (see
// CBObject::IsKind), which is why, say, a header slab counts as a rectangle.

#include "platform/gdi/WinDef.h"

enum CBKind : DWORD {
    kindNone = 0,
    kindPage = 1,
    kindStyle = 2,
    kindStyleSet = 3,
    kindSpecManager = 4,
    kindStory = 5,
    kindTab = 6,
    kindLayoutObject = 0x200,
    kindLine = 0x201,
    kindSlab = 0x300,
    kindBox = 0x380,
    kindRect = 0x381,
    kindText = 0x390,
    kindTextHeader = 0x391,
    kindTextFooter = 0x392,
    kindTextMasthead = 0x393,
    kindGraphic = 0x3c0,
    kindArtSquare = 0x3c1,
    kindArtTall = 0x3c2,
    kindArtWide = 0x3c3,
    kindArtBrowserSelection = 0x3c4,
    kindBitmap = 0x3c5,
    kindMetafile = 0x3c6,
    kindContainer = 0x400
};
