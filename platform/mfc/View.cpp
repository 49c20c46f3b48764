#include "platform/mfc/View.h"

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
