#pragma once
// The seam between platform/win and the layers above it that stand on Qt
// themselves (vcl, mfc, report): the widgets behind a window. Not for
// program code.

#include "platform/win/WinTypes.h"

#include <QtCore/qnamespace.h>

class QWidget;

// The client-area widget of a window (the Qt control for a predefined
// control class); null for a stale handle.
QWidget* QtClientOf(HWND window);
// The outer widget: the top-level frame, or the client widget of a child.
QWidget* QtFrameOf(HWND window);
// The window a widget belongs to (the nearest one up its parents), or null.
HWND WindowOfQtWidget(const QWidget* widget);
// The MK_ flags of the mouse buttons held and of Shift and Ctrl, as a mouse
// message's wParam carries them.
WPARAM MouseKeysOfQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
