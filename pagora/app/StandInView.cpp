/*
 * Supplies the runtime class of a plain CView subclass that adds no behaviour.
 */
#include "pagora/app/StandInView.h"

#include "platform/mfc/View.h"

namespace {
class CBStandInView : public CView {
    DECLARE_DYNCREATE(CBStandInView)
};
IMPLEMENT_DYNCREATE(CBStandInView, CView)
}  // namespace

const CRuntimeClass* StandInViewClass() { return RUNTIME_CLASS(CBStandInView); }
