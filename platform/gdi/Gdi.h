#pragma once
// Our stand-in for GDI: include this to draw through the standard Win32 GDI
// calls. Program code needs nothing else; platform layers that meet Qt use
// GdiQt.h as well.

#include "platform/gdi/WinDef.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegion.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/Printing.h"
