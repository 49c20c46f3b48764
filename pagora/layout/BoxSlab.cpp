// CBBoxSlab (kind 0x380).
#include "pagora/layout/BoxSlab.h"

#include <utility>

#include "pagora/art/DrawDC.h"
#include "pagora/art/Palettes.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/Container.h"
#include "pagora/layout/ModifyBoxDlg.h"

// Holds the rectangle, frame and shadow that boxes share, and draws, moves, scales, stores and
// edits them. Moves go through MoveBy and SetRect, which calls RectChanged so that derived classes
// can follow the new geometry. Drawing and the inner rectangles take off the shadow first and the
// frame second, so contents fit what is painted. A new frame style is recorded as settings before
// and after, which the undo action puts back by object id.
IMPLEMENT_SERIAL(CBBoxSlab, CBObject, 1)
IMPLEMENT_SERIAL(CBRectSlab, CBBoxSlab, 1)

namespace {

CBModifyBoxDialog& ModifyBoxDialog()
{
    // The standard dialog is in place from the first use, with no call to SetModifyBoxDialog
    // needed.
    static CBModifyBoxDialog dialog = RunModifyBoxDialog;
    return dialog;
}

CRect Normalised(CRect r)
{
    r.NormalizeRect();
    return r;
}

}  // namespace

CBModifyBoxDialog SetModifyBoxDialog(CBModifyBoxDialog dialog)
{
    return std::exchange(ModifyBoxDialog(), std::move(dialog));
}

CBBoxSlab::CBBoxSlab()
{
    m_kind = kindBox;
    m_capabilities |= capAlign | capPositionDialog | capQuarterTurn;
    m_placementArea = 2;
    m_confinement = 1;
    // Called for its second effect as well: it derives the shadow colour from the frame colour.
    SetFrameColor(0);
}

BOOL CBBoxSlab::GetBounds(CRect& bounds)
{
    // A rectangle whose edges are reversed counts as empty too; bounds is then left untouched.
    if (m_rect.IsRectEmpty()) return FALSE;
    bounds = m_rect;
    return TRUE;
}

CRect CBBoxSlab::SetRect(const CRect& rect)
{
    const CRect previous = m_rect;
    m_rect = rect;
    RectChanged();
    return previous;
}

CRect CBBoxSlab::Scale(double factor)
{
    m_rect.NormalizeRect();
    const CRect previous = m_rect;
    if (factor == 1.0) return previous;
    // Both edges count as part of the size. For left 0, right 99 and factor 1.5, w is 100 and dw
    // is (150 - 100) / 2 = 25, giving -25 to 124, which is 150 units.
    const LONG w = m_rect.right - m_rect.left + 1, h = m_rect.bottom - m_rect.top + 1;
    const LONG dw = (static_cast<LONG>(w * factor) - w) / 2, dh = (static_cast<LONG>(h * factor) - h) / 2;
    m_rect.left -= dw, m_rect.right += dw;
    m_rect.top -= dh, m_rect.bottom += dh;
    RectChanged();
    return previous;
}

BOOL CBBoxSlab::QuarterTurn()
{
    m_rect.NormalizeRect();
    // Half sizes are exchanged about the centre: (0, 0, 100, 40) has halves 50 and 20 and centre
    // (50, 20), and becomes (30, -30, 70, 70). Halves round down, so an odd size loses one unit.
    // RectChanged is not called here.
    const LONG hw = (m_rect.right - m_rect.left) / 2, hh = (m_rect.bottom - m_rect.top) / 2;
    const LONG cx = m_rect.left + hw, cy = m_rect.top + hh;
    m_rect = CRect(cx - hh, cy - hw, cx + hh, cy + hw);
    return TRUE;
}

void CBBoxSlab::Clone(CBLayoutObject* source, BOOL copyContents)
{
    CBSlab::Clone(source, copyContents);
    // The cast below is valid only for box kinds; from another source just the slab part is
    // copied. The box fields are copied whatever copyContents says.
    if (!source->IsKind(kindBox)) return;
    const auto* box = static_cast<CBBoxSlab*>(source);
    m_rect = box->m_rect;
    m_frameWidths = box->m_frameWidths;
    m_color = box->m_color;
    m_frameColor = box->m_frameColor;
    m_shadowColor = box->m_shadowColor;
    m_frameOn = box->m_frameOn;
    m_shadowOn = box->m_shadowOn;
}

CBWrapOutline* CBBoxSlab::GetWrapOutline(BOOL)
{
    // Without the capability the answer is the outline held so far, which may be null.
    if (!Can(capWrapsText)) return m_wrapOutline.get();
    if (!m_wrapOutline) m_wrapOutline = std::make_unique<CBWrapOutline>();
    const CRect& r = m_rect;
    // Rebuilt on each call from the current rectangle. The first corner is repeated to close the
    // shape, hence five points. The slab keeps ownership of the outline.
    m_wrapOutline->points = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    m_wrapOutline->counts = {5};
    return m_wrapOutline.get();
}

COLORREF CBBoxSlab::SetFrameColor(COLORREF color)
{
    const COLORREF previous = m_frameColor;
    m_frameColor = color;
    TintColor(color, &m_shadowColor, 35);
    return previous;
}

CRect CBBoxSlab::MoveBy(LONG dx, LONG dy)
{
    const CRect previous = GetRect();
    // A box that may not be aligned stays put; the caller still gets its rectangle.
    if (!Can(capAlign)) return previous;
    CRect moved = previous;
    moved.OffsetRect(dx, dy);
    SetRect(moved);
    return previous;
}

CRect CBBoxSlab::MoveTopTo(LONG v)
{
    // Passes the distance to the target, so the size is kept: with the top at 200, a target of 500
    // moves the box by 300.
    return MoveBy(0, v - m_rect.top);
}
CRect CBBoxSlab::MoveLeftTo(LONG v)
{
    return MoveBy(v - m_rect.left, 0);
}
CRect CBBoxSlab::MoveRightTo(LONG v)
{
    return MoveBy(v - m_rect.right, 0);
}
CRect CBBoxSlab::MoveBottomTo(LONG v)
{
    return MoveBy(0, v - m_rect.bottom);
}
CRect CBBoxSlab::MoveCenterXTo(LONG v)
{
    return MoveBy(v - (m_rect.left + (m_rect.right - m_rect.left) / 2), 0);
}
CRect CBBoxSlab::MoveCenterYTo(LONG v)
{
    return MoveBy(0, v - (m_rect.top + (m_rect.bottom - m_rect.top) / 2));
}

CRect CBBoxSlab::GetFrameRect() const
{
    CRect r = m_rect;
    // A null rectangle stays null; taking off the shadow would give (0, 0, -90, -90), which
    // normalises to a real area.
    if (r.IsRectNull()) return r;
    if (m_shadowOn) r.right -= kShadowWidth, r.bottom -= kShadowWidth;
    return Normalised(r);
}

CRect CBBoxSlab::GetInnerRect() const
{
    CRect r = m_rect;
    if (r.IsRectNull()) return r;
    if (m_shadowOn) r.right -= kShadowWidth, r.bottom -= kShadowWidth;
    if (m_frameOn) {
        const LONG t = LineThickness(m_frameWidths);
        // The full thickness comes off every side. In a box smaller than its frame the edges
        // cross, and normalising puts them in order again.
        r.left += t, r.top += t, r.right -= t, r.bottom -= t;
    }
    return Normalised(r);
}

BOOL CBBoxSlab::Draw(CBDrawDC* dc)
{
    CRect r = m_rect;
    if (m_shadowOn) {
        dc->FillSolidRect(r.right - kShadowWidth, r.top + kShadowWidth, r.right, r.bottom, m_shadowColor);
        dc->FillSolidRect(r.left + kShadowWidth, r.bottom - kShadowWidth, r.right, r.bottom, m_shadowColor);
        // From here on r excludes the shadow, so fill and frame do not cover it.
        r.right -= kShadowWidth, r.bottom -= kShadowWidth;
    }
    if (!m_transparent) dc->FillSolidRect(r.left, r.top, r.right, r.bottom, m_fillColor);
    if (m_frameOn) {
        const auto [w1, g1, w2, g2, w3] = m_frameWidths;
        auto line = [&](int inset, int thickness) {
            dc->DrawFrame(r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, thickness, m_frameColor);
        };
        // DrawFrame gets the middle of each line, so the inset is what lies outside the line plus
        // half its width. With w1 20, g1 10 and w2 40 the second line sits at 20 + 10 + 20 = 50.
        line(w1 / 2, w1);
        if (w2 > 0) line(w1 + g1 + w2 / 2, w2);
        if (w3 > 0) line(w1 + g1 + w2 + g2 + w3 / 2, w3);
    }
    return TRUE;
}

BOOL CBBoxSlab::Edit(CBActiveDocument* document)
{
    const int current = FindLineStyle(m_frameWidths);
    int chosen = current;
    // No dialog, Cancel, the same style or a number outside the table changes nothing and adds no
    // undo step.
    if (!ModifyBoxDialog() || !ModifyBoxDialog()(chosen) || chosen == current || chosen < 0 ||
        chosen >= static_cast<int>(g_LineStyles.size()))
        return TRUE;
    if (document) document->UpdateAllViews(nullptr, hintRedrawObject, this);
    // Must be taken before the widths and the switch change, or undo would restore the new style.
    const CBFrameSettings before = CBFrameSettings::Of(*this);
    m_frameWidths = g_LineStyles[static_cast<size_t>(chosen)];
    m_frameOn = TRUE;
    RectChanged();
    if (document) {
        document->ClearUndoList();
        document->AddUndoRecord(new CBFrameSettingsAction(
            "&Undo Modify Box", "&Redo Modify Box", GetId(), before, CBFrameSettings::Of(*this)));
    }
    return TRUE;
}

void CBBoxSlab::Serialize(CArchive& ar)
{
    CBSlab::Serialize(ar);
    ReportingArchiveErrorsThenEnding([&] {
        if (ar.IsStoring()) {
            ar << m_rect.left << m_rect.top << m_rect.right << m_rect.bottom;
            ar << m_frameColor << static_cast<DWORD>(m_frameOn) << m_shadowColor << static_cast<DWORD>(m_shadowOn);
            for (int32_t w : m_frameWidths) ar << static_cast<LONG>(w);
            return;
        }
        DWORD frameOn = 0, shadowOn = 0;
        ar >> m_rect.left >> m_rect.top >> m_rect.right >> m_rect.bottom;
        // Checked before the colours and widths are read; an error thrown here ends the load.
        CheckStoredRect(ar, m_rect);
        ar >> m_frameColor >> frameOn >> m_shadowColor >> shadowOn;
        for (int32_t& w : m_frameWidths) {
            LONG v = 0;
            ar >> v;
            w = v;
        }
        m_frameOn = static_cast<BOOL>(frameOn);
        m_shadowOn = static_cast<BOOL>(shadowOn);
    });
}

CBRectSlab::CBRectSlab()
{
    m_kind = kindRect;
    m_capabilities |= capObjectColor;
    SetFillColor(noColor);
    SetColor(0);
    m_classCode = 4;
}

void CBRectSlab::SetColor(COLORREF color)
{
    // Hides the base's SetColor, which is not virtual: a call through a CBBoxSlab pointer leaves
    // the frame colour as it was.
    CBBoxSlab::SetColor(color);
    SetFrameColor(color);
}

void CBRectSlab::Serialize(CArchive& ar)
{
    CBBoxSlab::Serialize(ar);
    if (!ar.IsStoring()) m_color = m_frameColor;
}

BOOL CBFrameSettingsAction::Apply(CBActiveDocument* document, const CBFrameSettings& settings)
{
    // Looked up by id rather than held as a pointer, so a box deleted since then gives FALSE.
    CBObject* object = document ? document->FindObjectById(m_objectId) : nullptr;
    if (!object || !object->IsKind(kindBox)) return FALSE;
    auto* box = static_cast<CBBoxSlab*>(object);
    document->UpdateAllViews(nullptr, hintRedrawObject, box);
    box->m_frameWidths = settings.widths;
    // Switched on only for this RectChanged call, then set to the recorded value; an override sees
    // the new widths with the frame on.
    box->m_frameOn = TRUE;
    box->RectChanged();
    box->m_frameOn = settings.frameOn;
    box->RectChanged();
    box->m_shadowOn = settings.shadowOn;
    box->RectChanged();
    // the text around the box flows anew on its page
    CRect bounds;
    // An empty box has no bounds and so no text to flow anew.
    if (box->GetBounds(bounds))
        if (auto* page = dynamic_cast<CBContainer*>(document->FindObjectById(box->GetPageId())))
            page->InvalidateTextInRect(bounds);
    document->UpdateAllViews(nullptr, hintRedrawObject, box);
    return TRUE;
}
