// Drawing composed text and the selection highlight: what the engine's drawing and highlight
// callbacks do with the context the caller hands them.
#include "pagora/text/TextDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "platform/base/CodePage.h"
#include "platform/base/Text.h"

namespace {

// The one context shared by the highlight path, held but not owned. SetHiliteContext installs it,
// HiliteRect has it fitted to a column's owner and hands it back to the engine, and HiliteProc
// then receives it as its argument.
CBTextDrawContext* gHiliteContext = nullptr;

constexpr uint16_t kRuleCode = 13;  // a space drawn under a rule

// What a code shows: control codes (the tab's marker) nothing, the 8-bit
// codes 0x80-0x9F (a bullet such as 0x95) their character of code page 1252,
// every other code itself.
char16_t DrawnCharacter(uint16_t code)
{
    if (code < 32) return u' ';
    if (code >= 0x80 && code < 0xa0)
        return static_cast<char16_t>(CodePageCharacter(static_cast<unsigned char>(code), CodePage::Cp1252));
    return static_cast<char16_t>(code);
}

POINT Place(const CBTextDrawContext& c)
{
    return {c.origin.x + c.offset.x, c.origin.y + c.offset.y};
}

// Compares the three colour channels and ignores the high byte of the COLORREF.
bool SameRgb(COLORREF a, COLORREF b)
{
    return GetRValue(a) == GetRValue(b) && GetGValue(a) == GetGValue(b) && GetBValue(a) == GetBValue(b);
}

}  // namespace

// In a column 3000 wide and 1000 high, the point (200, 100) becomes (100, 800) at 900, (2800, 900)
// at 1800 and (2900, 200) at 2700. Any other rotation leaves it as it is; the column's place is
// added last, so it is not turned.
POINT MapTextPoint(const CBTextDrawContext& c, int32_t x, int32_t y)
{
    POINT p{x, y};
    switch (c.rotation) {
        case 900: p = {y, c.height - x}; break;
        case 1800: p = {c.width - x, c.height - y}; break;
        case 2700: p = {c.width - y, x}; break;
        default: break;
    }
    const POINT t = Place(c);
    return {p.x + t.x, p.y + t.y};
}

int32_t RuleThicknessForSize(int32_t size)
{
    // The integer divisions round down to multiples of 20: 480 gives 24, then 1, then 20, while
    // 240 gives 12, then 0, and so falls to the minimum of 10.
    const int32_t thickness = size / 20 / 20 * 20;
    return thickness == 0 ? 10 : thickness;
}

// The rule takes the DC's current text colour, so it has to be drawn while the run's colour is
// still set. The point is already mapped; the rotation decides which way the length runs and on
// which side the offset lies. At 900 the text runs up the page, so the rule spans from at.y -
// length to at.y.
void DrawTextUnderline(CDC& target, POINT at, int32_t thickness, int32_t length, int32_t rotation)
{
    CBDrawDC dc(&target);
    const COLORREF colour = dc.GetTextColor();
    const int32_t d = (thickness >> 1) + 40;
    switch (rotation) {
        case 900: dc.DrawVertRule(at.x + d, at.y - length, at.x + d, at.y, thickness, colour); break;
        case 1800: dc.DrawHorzRule(at.x - length, at.y - d, at.x, at.y - d, thickness, colour); break;
        case 2700: dc.DrawVertRule(at.x - d, at.y, at.x - d, at.y + length, thickness, colour); break;
        default: dc.DrawHorzRule(at.x, at.y + d, at.x + length, at.y + d, thickness, colour); break;
    }
}

void DrawGlyphRun(CBTextDrawContext* context, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y,
                  const scDrawDesc& desc)
{
    if (!context || !context->dc || count <= 0) return;
    CBDrawDC dc(context->dc);
    const bool coloured = desc.fColor != -1;
    COLORREF oldColour = 0;
    if (coloured) {
        // The previous colour serves twice: as the visible substitute just below and as the value
        // restored at the end.
        oldColour = dc.SetTextColor(static_cast<COLORREF>(desc.fColor));
        // text in the background's colour stays visible while it is edited
        if (context->editing && SameRgb(dc.GetTextColor(), dc.GetBkColor())) dc.SetTextColor(oldColour);
    }
    // A run without a font reads its settings from a default descriptor, so the lines below need
    // no null checks.
    const scFontDesc none;
    const scFontDesc& face = desc.fFont ? desc.fFont->fDesc : none;
    LOGFONT lf;
    // A negative height asks GDI for the character height rather than the cell height.
    lf.lfHeight = -desc.fPointSize;
    lf.lfEscapement = lf.lfOrientation = context->rotation;
    lf.lfWeight = face.fWeight >= 700 ? 700 : 400;
    lf.lfItalic = face.fItalic ? 255 : 0;
    lf.lfCharSet = 1;
    lf.lfQuality = 1;
    // The face name, cut to the 31 characters the record holds and always ended.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%.31s", face.fFaceName);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectFont(&font);

    const int32_t thickness = RuleThicknessForSize(desc.fPointSize);
    std::u16string text;
    std::vector<INT> advances;
    text.reserve(size_t(count));
    advances.reserve(size_t(count));
    int32_t o = 0, ruleStart = -1;
    // Ends an open rule at the current offset and does nothing when none is open. With advances
    // 100, 50, 50, 120 and the middle two being rule codes, the rule starts at 100 and closes at
    // 200, so its length is 100.
    auto closeRule = [&] {
        if (ruleStart < 0) return;
        DrawTextUnderline(dc, MapTextPoint(*context, x + ruleStart, y), thickness, o - ruleStart, context->rotation);
        ruleStart = -1;
    };
    for (int32_t i = 0; i < count; ++i) {
        if (glyphs[i].fCode == kRuleCode) {
            text += u' ';
            if (ruleStart < 0) ruleStart = o;
        } else {
            // Must come before this glyph's advance is added, or the rule would run on under the
            // glyph.
            closeRule();
            text += DrawnCharacter(glyphs[i].fCode);
        }
        // There is one advance per glyph, not per UTF-8 byte, although a character may take
        // several bytes in the converted string.
        advances.push_back(glyphs[i].fAdvance);
        o += glyphs[i].fAdvance;
    }
    // A run that ends in rule codes still has its rule open here.
    closeRule();
    const std::string utf8 = Utf16ToUtf8(text);
    const POINT at = MapTextPoint(*context, x, y);
    if (count == 1)
        dc.TextOut(at.x, at.y, utf8.c_str(), static_cast<int>(utf8.size()));
    else
        dc.ExtTextOut(at.x, at.y, 0, nullptr, utf8.c_str(), static_cast<UINT>(utf8.size()), advances.data());
    if (face.fUnderline) DrawTextUnderline(dc, at, thickness, o, context->rotation);
    // The old font goes back in before the local font object is destroyed, because a GDI font must
    // not be deleted while it is selected.
    dc.SelectFont(oldFont);
    if (coloured) dc.SetTextColor(oldColour);
}

void DrawTextRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, CBTextDrawContext* context)
{
    if (!context || !context->dc) return;
    CBDrawDC dc(context->dc);
    const COLORREF colour = desc.fColor == -1 ? 0 : static_cast<COLORREF>(desc.fColor);
    const POINT a = MapTextPoint(*context, from.x, from.y), b = MapTextPoint(*context, to.x, to.y);
    // In this call the thickness arrives in fRotation, and zero or less gives 20.
    const int32_t thickness = desc.fRotation > 0 ? desc.fRotation : 20;
    // along the text: across the page when the mapped ends share a line, else down it
    if (a.x == b.x && a.y != b.y)
        dc.DrawVertRule(a.x, std::min(a.y, b.y), b.x, std::max(a.y, b.y), thickness, colour);
    else
        dc.DrawHorzRule(std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y, thickness, colour);
}

// Only the pointer is kept, so the context must outlive its installation; null removes it.
void SetHiliteContext(CBTextDrawContext* context)
{
    gHiliteContext = context;
}

CBTextDrawContext* GetHiliteContext()
{
    return gHiliteContext;
}

CBTextDrawContext* FitHiliteContext(const CBHiliteTarget* target)
{
    CBTextDrawContext* h = gHiliteContext;
    if (!h) return nullptr;
    const DWORD page = target ? target->GetHilitePageId() : 0;
    POINT origin{0, 0};
    // The order of the tests matters: the page origin is asked for only after the target, the page
    // filter and the view have passed.
    if (!target || (h->pageFilter != 0 && page != h->pageFilter) || !h->view || !h->view->GetPageOrigin(page, origin)) {
        h->valid = FALSE;
        return h;
    }
    const CRect text = target->GetHiliteTextRect();
    // Set again each time, because the same context may have been marked invalid for the column
    // before.
    h->valid = TRUE;
    h->origin = origin;
    // The scroll shifts the text but not textRect, which stays as the fixed window. With a top of
    // 1000, a scroll of 300 and a page origin of 0, a line at 200 lands at 900, above the window.
    h->offset = {text.left, text.top - target->GetHiliteEditScroll()};
    h->textRect = CRect(text.left + origin.x, text.top + origin.y, text.right + origin.x, text.bottom + origin.y);
    h->rotation = target->GetHiliteRotation();
    h->width = text.right - text.left;
    h->height = text.bottom - text.top;
    return h;
}

int32_t HiliteProc(const scXRect& rect, void* context, bool caret)
{
    auto* h = static_cast<CBTextDrawContext*>(context);
    if (!h || !h->valid || !h->dc || !h->caret) return 0;
    const POINT t = Place(*h);
    CRect r(rect.x1 + t.x, rect.y1 + t.y, rect.x2 + t.x, rect.y2 + t.y);
    const LONG leftEdge = h->textRect.left, rightEdge = h->textRect.right;
    if (caret && r.left == r.right) {
        // A caret without width becomes 20 wide and is pushed inside the text rectangle. With
        // edges 1000 and 5000, a caret at 5000 becomes 4980 to 5000. The right side is worked out
        // first, as it needs the unmoved left.
        r.right = std::min(r.left + 20, rightEdge);
        r.left = std::min(rightEdge - 20, r.left);
        r.left = std::max(leftEdge, r.left);
        r.right = std::max(leftEdge + 20, r.right);
    }
    CRect v = r;
    // The rectangle is not turned yet at this point; columns at 900 and 2700 go on unclipped.
    if (h->rotation != 900 && h->rotation != 2700) {
        v = CRect(std::max(r.left, h->textRect.left),
                  std::max(r.top, h->textRect.top),
                  std::min(r.right, h->textRect.right),
                  std::min(r.bottom, h->textRect.bottom));
    }
    if (v.IsRectEmpty()) {
        h->caret->Hide();
        return 0;
    }
    if (caret) {
        h->caret->SetSize(v.right - v.left, v.bottom - v.top);
        h->caret->SetPos(v.left, v.top);
        h->caret->Show();
        return 0;
    }
    h->caret->Hide();
    CBDrawDC dc(h->dc);
    // Takes off the column's place, which MapTextPoint adds back, then goes to device units and
    // back so that a corner falls on a whole pixel. A second inversion of the same rectangle then
    // hits the same pixels.
    auto snap = [&](LONG px, LONG py) {
        const POINT p = MapTextPoint(*h, px - t.x, py - t.y);
        const CSize device = dc.LogicalToDeviceSize(CSize(p.x, p.y));
        const CSize back = dc.DeviceToLogicalSize(device);
        return POINT{back.cx, back.cy};
    };
    const POINT a = snap(v.left, v.top), b = snap(v.right, v.bottom);
    CRect inverted(a.x, a.y, b.x, b.y);
    // Turning can make the top-left corner the bottom-right one.
    inverted.NormalizeRect();
    dc.InvertRect(&inverted);
    return 0;
}

// ---------------------------------------------------------------- the engine's callbacks

void CBTextServices::DrawGlyphs(void* context, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y,
                                const scDrawDesc& desc)
{
    DrawGlyphRun(static_cast<CBTextDrawContext*>(context), glyphs, count, x, y, desc);
}

void CBTextServices::DrawRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, void* context)
{
    DrawTextRule(from, to, desc, static_cast<CBTextDrawContext*>(context));
}

int32_t CBTextServices::HiliteRect(void* appColumn, void*, void*& context)
{
    // The cast from void* is unchecked, so the engine's owner pointer must have been stored as a
    // CBTextFrame. An owner that is no highlight target makes the context invalid.
    const auto* frame = static_cast<CBTextFrame*>(appColumn);
    context = FitHiliteContext(frame ? dynamic_cast<const CBHiliteTarget*>(frame) : nullptr);
    return 0;
}
