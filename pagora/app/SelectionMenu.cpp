// The select tool's right-button menu.

#include "pagora/app/SelectionTool.h"

int CBSelection::OnContextMenu(CWnd*, int, int)
{
    return 0;
}
