// CBTextSlab (kind 0x390): a text box, a box whose inner area holds one engine column through which
// the text of one story flows.
#include "pagora/text/TextSlab.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"

// Ties a layout box to an engine column and keeps the two in step as the box is sized, turned,
// edited, wrapped around and drawn. SetStory makes the column, after which streams can be attached
// and columns linked; FitColumnToBox carries later changes of box size to the engine, and the
// cells the engine reports back become redraw hints to the views. The engine works in upright
// column coordinates, so rotation is applied at the edges, when sizes are passed, outlines mapped
// and text drawn. Edit mode puts rotation and transparency aside in stashed fields, which saving,
// printing and offscreen drawing consult.
IMPLEMENT_SERIAL(CBTextSlab, CBObject, 1)
IMPLEMENT_SERIAL(CBTextHeaderSlab, CBTextSlab, 1)
IMPLEMENT_SERIAL(CBTextFooterSlab, CBTextSlab, 1)
IMPLEMENT_SERIAL(CBTextMastheadSlab, CBTextSlab, 1)

namespace {

// Distance from the inner rectangle to the text on each of the four sides, with and without a
// frame.
constexpr LONG kInsetFramed = 90, kInsetBare = 22;
constexpr int32_t kRegionInterval = 60;
// Spare depth added whenever the column grows for editing, so that small further scrolls need no
// new resize.
constexpr LONG kExtensionStep = 720;

// The editing shades: 8 x 8 monochrome patterns, rows from the top, the
// leftmost pixel in the high bit; 0-bits take the text colour.
enum ShadePattern { kFootprintPattern = 557, kWrapAreaPattern = 558 };

HBRUSH ShadeBrush(ShadePattern pattern)
{
    static const BYTE footprint[4] = {0x77, 0xBB, 0xDD, 0xEE};
    static const BYTE wrapArea[4] = {0x77, 0xEE, 0xDD, 0xBB};
    const BYTE* rows = pattern == kFootprintPattern ? footprint : wrapArea;
    WORD bits[8];
    // CreateBitmap expects rows padded to 16 bits. The low byte comes first in memory, so it
    // supplies the eight pixels; y % 4 repeats the four rows twice.
    for (int y = 0; y < 8; ++y) bits[y] = WORD(rows[y % 4]);  // rows of 16 bits, the pattern in the first byte
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, bits);
    // The brush holds its own copy of the pattern, so the bitmap can go at once. The caller owns
    // the brush and must delete it.
    HBRUSH brush = ::CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
    return brush;
}

void FillShaded(CBDrawDC* dc, HRGN region, ShadePattern pattern)
{
    HBRUSH brush = ShadeBrush(pattern);
    ::FillRgn(*dc, region, brush);
    ::DeleteObject(brush);
}

bool Turned(int32_t rotation)
{
    return rotation == 900 || rotation == 2700;
}

// The pointer must be cast back to CBTextFrame first, because SetStory hands the column its slab
// as a CBTextFrame and a void pointer keeps no type. The dynamic_cast then finds the slab, or
// gives null for a frame of another class.
CBTextSlab* SlabOf(void* appObject)
{
    return appObject ? dynamic_cast<CBTextSlab*>(static_cast<CBTextFrame*>(appObject)) : nullptr;
}

struct Regions {  // engine regions made for one step and disposed after it
    std::vector<scRegion*> made;
    scRegion* New()
    {
        // A failed allocation leaves null in the list, which the destructor passes over.
        scRegion* r = nullptr;
        SCRegionNew(r, kRegionInterval);
        made.push_back(r);
        return r;
    }
    ~Regions()
    {
        for (scRegion* r : made)
            if (r) SCRegionDispose(r);
    }
};

}  // namespace

// Swaps width and height about the same centre: (0, 0, 100, 40) becomes (30, -30, 70, 70). The
// halves are truncated, so an odd side comes out one unit shorter.
CRect QuarterTurnRect(const CRect& r)
{
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    return CRect(r.left + w / 2 - h / 2, r.top + h / 2 - w / 2, r.left + w / 2 + h / 2, r.top + h / 2 + w / 2);
}

// Asks for a redraw of the slab behind each listed cell, whatever the cell's change fields say.
// Without an active document nothing is posted.
void PostRedisplay(scColumnInfoList& redisplay)
{
    CBActiveDocument* document = GetActiveDocument();
    if (!document) return;
    for (uint32_t i = 0; i < redisplay.Count(); ++i)
        if (CBTextSlab* slab = SlabOf(redisplay[i].fAppObject))
            document->UpdateAllViews(nullptr, hintRedrawObject, slab);
}

// Unlike PostRedisplay this looks at the cell's three change fields and posts one hint per nonzero
// field, so a cell with two of them set sends two hints for the same slab.
void UpdateViewsForRedisplay(CBActiveDocument* document, const scColumnInfoList& redisplay)
{
    if (!document) return;
    for (uint32_t i = 0; i < redisplay.Count(); ++i) {
        const scColInfo cell = redisplay[i];
        CBTextSlab* slab = SlabOf(cell.fAppObject);
        for (int32_t changed : {cell.fRedrawValid, cell.fSpare, cell.fHiliteChanged})
            if (changed && slab) document->UpdateAllViews(nullptr, hintRedrawObject, slab);
    }
}

CBTextSlab::CBTextSlab()
{
    m_kind = kindText;
    m_textRect = m_rect;
    m_frameOn = FALSE;
    // There is no column yet, so this merely sets the text rectangle; m_frameOn has to be set
    // before it because it selects the inset.
    FitColumnToBox();
    m_transparent = TRUE;
    m_capabilities |= capTextFrame | capWrapsText | capFillColor | capFrameColor | capEditableText | capFrameStyle;
    m_placementArea = 1;
    m_confinement = 0;
    m_classCode = 4;
}

CBTextSlab::~CBTextSlab()
{
    // UnlinkColumn leaves m_column in place, so the removal from the flow below still runs after
    // it.
    if (m_linked && m_column) UnlinkColumn();
    if (m_column) SCColumnRemoveFromFlow(m_column, nullptr);
    DisposeWrapRegion();
    if (m_wrapArea) ::DeleteObject(m_wrapArea);
}

CBTextHeaderSlab::CBTextHeaderSlab()
{
    m_kind = kindTextHeader;
    // The CBTextSlab constructor has already run and set its own capabilities; the mask takes away
    // those it shares with this list.
    m_capabilities &=
        ~DWORD(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000);
    m_classCode = 5;
}

CBTextFooterSlab::CBTextFooterSlab()
{
    m_kind = kindTextFooter;
    m_capabilities &=
        ~DWORD(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000);
    m_classCode = 5;
}

CBTextMastheadSlab::CBTextMastheadSlab()
{
    m_kind = kindTextMasthead;
    // Clears fewer bits than the header and footer do, and keeps the class code 4 set by
    // CBTextSlab.
    m_capabilities &= ~DWORD(0x2 | 0x4 | 0x8 | 0x80);
}

// The text area is never smaller than 1 by 1. A framed box with an inner width of 100 would get
// 100 - 180 = -80, so right becomes left + 1.
CRect CBTextSlab::FittedTextRect() const
{
    CRect r = GetInnerRect();
    const LONG inset = m_frameOn ? kInsetFramed : kInsetBare;
    r.left += inset, r.top += inset, r.right -= inset, r.bottom -= inset;
    if (r.right - r.left < 1) r.right = r.left + 1;
    if (r.bottom - r.top < 1) r.bottom = r.top + 1;
    return r;
}

// Recomputes the text rectangle and resizes the column if its size differs, so a box that merely
// moved is not resized in the engine. It also ends any edit scroll and extension, which makes it
// the way back to the plain box depth.
void CBTextSlab::FitColumnToBox()
{
    const CRect r = FittedTextRect();
    const bool turned = Turned(m_rotation);
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    const LONG ow = m_textRect.right - m_textRect.left, oh = m_textRect.bottom - m_textRect.top;
    // A column's width is the length of its lines, so in a quarter-turned box it is the box's
    // height. A 200 by 100 text area at 900 has a column 100 wide and 200 deep.
    const CSize now = turned ? CSize(h, w) : CSize(w, h);
    // The column may be deeper than the box by the edit extension. Counting it here makes the
    // sizes differ when an extension has to be taken back, even if the box itself is unchanged.
    const CSize before = turned ? CSize(oh, ow + m_editExtension) : CSize(ow, oh + m_editExtension);
    if (m_column && (now.cx != before.cx || now.cy != before.cy)) {
        scColumnInfoList redisplay;
        SCColumnSetSize(m_column, now.cx, now.cy, &redisplay);
        PostRedisplay(redisplay);
    }
    m_textRect = r;
    m_editScroll = 0;
    m_editExtension = 0;
}

// Makes the column on the first call; later calls just change the story number. If the column
// cannot be made, the old number stays. If composing fails, FALSE is returned but the column and
// the new number remain.
BOOL CBTextSlab::SetStory(DWORD storyId)
{
    if (m_column) {
        m_storyId = storyId;
        return TRUE;
    }
    m_textRect = FittedTextRect();
    const LONG w = m_textRect.right - m_textRect.left, h = m_textRect.bottom - m_textRect.top;
    const bool turned = Turned(m_rotation);
    if (SCColumnNew(m_column, static_cast<CBTextFrame*>(this), turned ? h : w, turned ? w : h) != 0) {
        m_column = nullptr;
        return FALSE;
    }
    m_storyId = storyId;
    // A wrap region built before the column existed is handed over here, ahead of composing, so
    // that the first composition already respects it.
    if (m_wrapRegion) SCColumnSetRegion(m_column, m_wrapRegion, nullptr);
    return SCColumnRecompose(m_column, nullptr) == 0;
}

// Needs a column, so SetStory comes first. A column already showing the story's stream is left
// alone; a different stream in it is deleted before the story's is added.
BOOL CBTextSlab::AttachStoryStream(const CBStory& story)
{
    if (!m_column) return FALSE;
    scContUnit* head = nullptr;
    SCColumnGetStream(m_column, head);
    if (head == story.GetStream()) return TRUE;
    if (head) SCStreamDelete(head, nullptr);
    return SCColumnAddStream(m_column, story.GetStream(), nullptr) == 0;
}

// Joins the two columns in flow order, with this slab after the other if afterOther is set. Both
// slabs take the story number before linking, and keep it if the link then fails.
BOOL CBTextSlab::LinkColumn(CBTextSlab* other, BOOL afterOther, DWORD storyId)
{
    if (!other || !SetStory(storyId) || !other->SetStory(storyId)) return FALSE;
    scColumnInfoList redisplay;
    scColumn* first = afterOther ? other->m_column : m_column;
    scColumn* second = afterOther ? m_column : other->m_column;
    if (SCColumnLink(first, second, true, &redisplay) != 0) return FALSE;
    PostRedisplay(redisplay);
    m_linked = other->m_linked = TRUE;
    return TRUE;
}

// A slab that is not linked counts as success. After a real unlink the story number is 0, which
// makes HasText and HasOverflow answer FALSE; on failure the link flag and number stay as they
// were.
BOOL CBTextSlab::UnlinkColumn()
{
    if (!m_linked || !m_column) return TRUE;
    scColumnInfoList redisplay;
    if (SCColumnUnlink(m_column, &redisplay) != 0) return FALSE;
    PostRedisplay(redisplay);
    m_linked = FALSE;
    m_storyId = 0;
    return TRUE;
}

// The list is posted even if recomposing fails, since it may already hold cells. With a null list
// no view is told.
BOOL CBTextSlab::Reformat(scColumnInfoList* redisplay)
{
    const BOOL done = m_column && SCColumnRecomposeAll(m_column, redisplay) == 0;
    if (redisplay) PostRedisplay(*redisplay);
    return done;
}

// Story number 0 means no text, whatever the column holds; an engine error also reads as no text.
BOOL CBTextSlab::HasText() const
{
    bool has = false;
    return m_storyId != 0 && m_column && SCColumnHasText(m_column, has) == 0 && has;
}

BOOL CBTextSlab::HasOverflow() const
{
    bool overflow = false;
    return m_storyId != 0 && m_column && SCColumnHasOverflow(m_column, overflow) == 0 && overflow;
}

int32_t CBTextSlab::GetTextDepth() const
{
    // Starts inverted, so if the engine adds no ink y2 stays below y1 and the depth is 0.
    scXRect ink(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    if (!m_column || SCColumnInkExtents(m_column, ink) != 0 || ink.y2 < ink.y1) return 0;
    return ink.y2 - ink.y1;
}

// Turns an offset from the text rectangle's top left, as seen on the page, into column
// coordinates. With a 200 by 100 text area at 900, (10, 20) gives (100 - 20, 10) = (80, 10).
// MapOutlineToText and the clip in DrawText use the same mapping and must change together with it.
POINT CBTextSlab::RotatePoint(int32_t x, int32_t y) const
{
    const LONG w = m_textRect.right - m_textRect.left, h = m_textRect.bottom - m_textRect.top;
    switch (m_rotation) {
        case 2700: return {y, w - x};
        case 900: return {h - y, x};
        case 1800: return {w - x, h - y};
        default: return {x, y};
    }
}

BOOL CBTextSlab::RotateLeft()
{
    // The box and the angle must both be turned before FitColumnToBox, which reads the two
    // together to decide the column's size.
    QuarterTurn();
    m_rotation = (m_rotation + 900) % 3600;
    FitColumnToBox();
    return TRUE;
}

BOOL CBTextSlab::RotateRight()
{
    QuarterTurn();
    // Adding 2700 is a step back by 900 that never goes negative: 0 gives 2700, and 900 gives 3600
    // % 3600 = 0.
    m_rotation = (m_rotation + 2700) % 3600;
    FitColumnToBox();
    return TRUE;
}

BOOL CBTextSlab::HitTest(const POINT* point)
{
    return point && m_rect.PtInRect(*point) ? TRUE : FALSE;
}

BOOL CBTextSlab::GetBounds(CRect& bounds)
{
    if (m_rect.IsRectEmpty()) return FALSE;
    bounds = m_rect;
    // While a quarter-turned box is edited it stands upright, and m_rect is the upright box. The
    // union also covers its turned place, which ShadeRotatedFootprint paints.
    if (m_editing && Turned(m_stashedRotation)) bounds.UnionRect(bounds, QuarterTurnRect(m_rect));
    return TRUE;
}

// Gives the exact shape rather than the bounding rectangle: during the edit of a quarter-turned
// box, a cross of the upright and turned boxes.
BOOL CBTextSlab::CreateRegion(CRgn& region)
{
    CRect bounds;
    if (!GetBounds(bounds)) return FALSE;
    if (!(m_editing && Turned(m_stashedRotation)))
        return region.CreateRectRgn(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    const CRect turned = QuarterTurnRect(m_rect);
    HRGN a = ::CreateRectRgn(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    HRGN b = ::CreateRectRgn(turned.left, turned.top, turned.right, turned.bottom);
    ::CombineRgn(a, a, b, RGN_OR);
    ::DeleteObject(b);
    // The region object takes over the handle, so a is not deleted here as b is.
    return region.Attach(a);
}

void CBTextSlab::Clone(CBLayoutObject* source, BOOL keepSettings)
{
    CBBoxSlab::Clone(source, keepSettings);
    // The kind test guards the static_cast below. The source's story and column are not taken
    // over, so the copy does not share its text.
    if (!source->IsKind(kindText) || keepSettings) return;
    const auto* text = static_cast<CBTextSlab*>(source);
    m_wrapMode = text->m_wrapMode;
    m_wrapDistance = text->m_wrapDistance;
    m_rotation = text->m_rotation;
}

void CBTextSlab::TurnRect(int times, bool)
{
    for (int i = 0; i < times; ++i) QuarterTurn();
    FitColumnToBox();
}

void CBTextSlab::Serialize(CArchive& ar)
{
    // Quarter turns needed to bring the upright editing box to its stored shape. The same number
    // brings it back afterwards, because two or four quarter turns restore the width and height.
    const int turns = Turned(m_stashedRotation) ? 1 : m_stashedRotation == 1800 ? 2 : 0;
    if (m_editing) {
        // The base class stores the box and its transparency, so both are put into their state
        // outside editing for that call and set back right after it. The rotation is handled
        // separately, by writing the stashed value.
        m_transparent = m_stashedTransparency;
        TurnRect(turns, true);
    }
    CBBoxSlab::Serialize(ar);
    if (m_editing) {
        m_transparent = FALSE;
        TurnRect(turns, false);
    }
    ReportingArchiveErrorsThenEnding([&] {
        if (ar.IsStoring()) {
            ar << m_storyId << m_reserved << m_wrapMode << m_wrapDistance << static_cast<DWORD>(m_linked)
               << static_cast<LONG>(m_editing ? m_stashedRotation : m_rotation);
            ar << m_textRect.left << m_textRect.top << m_textRect.right << m_textRect.bottom;
            return;
        }
        DWORD linked = 0;
        LONG rotation = 0;
        ar >> m_storyId >> m_reserved >> m_wrapMode >> m_wrapDistance >> linked >> rotation;
        ar >> m_textRect.left >> m_textRect.top >> m_textRect.right >> m_textRect.bottom;
        // The rotation switches treat unknown angles as upright, so anything but the four quarter
        // positions is refused as a damaged archive.
        if (rotation != 0 && rotation != 900 && rotation != 1800 && rotation != 2700)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName.str());
        m_rotation = rotation;
        // The stored link is only what the box was: the layout's chains link
        // its column again once every box is read.
        (void)linked;
        m_linked = FALSE;
    });
    // The column is made once the box, wrap settings and rotation are read, since its size depends
    // on them. Story number 0 leaves the slab without a column.
    if (!ar.IsStoring() && m_storyId != 0) SetStory(m_storyId);
}

void CBTextSlab::DisposeWrapRegion()
{
    if (m_wrapRegion) SCRegionDispose(m_wrapRegion);
    m_wrapRegion = nullptr;
}

// Mode 2 is text without wrapping: shading area and engine region are both emptied. The other
// modes build the region from the outlines.
void CBTextSlab::SetTextWrap(DWORD mode, DWORD distance, const std::vector<const CBWrapOutline*>& outlines)
{
    m_wrapMode = mode;
    m_wrapDistance = distance;
    if (mode != 2) {
        BuildWrapRegion(outlines);
        return;
    }
    if (m_wrapArea) ::SetRectRgn(m_wrapArea, 0, 0, 0, 0);
    scColumnInfoList redisplay;
    if (m_column) SCColumnClearRegion(m_column, &redisplay);
    DisposeWrapRegion();
    PostRedisplay(redisplay);
}

// Maps page points into the frame of the quarter-turned text rectangle, so that subtracting that
// rectangle's corner yields column coordinates. With text (0, 0, 200, 100) at 900, R is (50, -50,
// 150, 150); the point (10, 20) becomes (130, -40), and less the corner (80, 10), as RotatePoint
// gives.
void CBTextSlab::MapOutlineToText(const CBWrapOutline& outline, CBWrapOutline& mapped) const
{
    const CRect r = FittedTextRect();
    const CRect R = Turned(m_rotation) ? QuarterTurnRect(r) : r;
    mapped.points.clear();
    mapped.counts = outline.counts;
    for (const POINT& p : outline.points) {
        const LONG dx = p.x - r.left, dy = p.y - r.top;
        switch (m_rotation) {
            case 2700: mapped.points.push_back({R.left + dy, R.bottom - dx}); break;
            case 900: mapped.points.push_back({R.right - dy, R.top + dx}); break;
            case 1800: mapped.points.push_back({R.right - dx, R.bottom - dy}); break;
            default: mapped.points.push_back(p); break;
        }
    }
}

// Builds two things from the outlines: m_wrapRegion, the text area in column coordinates less each
// outline grown by the stand-off, for the engine; and m_wrapArea, the outlines without stand-off
// in layout coordinates, for the editing shade.
void CBTextSlab::BuildWrapRegion(const std::vector<const CBWrapOutline*>& outlines)
{
    CRect r = FittedTextRect();
    // A text area at its minimum size has no room to wrap; the regions from an earlier call stay
    // as they are.
    if (r.right - r.left <= 1 || r.bottom - r.top <= 1) return;
    if (Turned(m_rotation)) r = QuarterTurnRect(r);
    if (m_wrapArea)
        ::SetRectRgn(m_wrapArea, 0, 0, 0, 0);
    else
        m_wrapArea = ::CreateRectRgn(0, 0, 0, 0);
    HRGN box = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
    if (m_wrapRegion)
        SCRegionSetEmpty(m_wrapRegion);
    else
        SCRegionNew(m_wrapRegion, kRegionInterval);
    SCRegionSetRect(m_wrapRegion, scXRect(0, 0, r.right - r.left, r.bottom - r.top));
    // Distance 0 keeps text 90 away, 2 keeps it 270 away, and other values give 180.
    const int32_t standOff = m_wrapDistance == 0 ? 90 : m_wrapDistance == 2 ? 270 : 180;
    bool changed = false;
    for (const CBWrapOutline* given : outlines) {
        if (!given) continue;
        CBWrapOutline turned;
        if (m_rotation != 0) MapOutlineToText(*given, turned);
        const CBWrapOutline& outline = m_rotation != 0 ? turned : *given;
        size_t at = 0;
        for (int count : outline.counts) {
            const POINT* p = outline.points.data() + at;
            at += size_t(count);
            // A count that is too small or runs past the points ends this outline, since the
            // positions of its later polygons could not be relied on. The next outline is still
            // handled.
            if (count < 2 || at > outline.points.size()) break;
            // Three points with the last equal to the first are a line there and back, which
            // encloses nothing.
            if (count == 3 && p[2].x == p[0].x && p[2].y == p[0].y) continue;
            std::vector<scOutlinePoint> vertices;
            for (int k = 0; k < count; ++k)
                vertices.push_back({p[k].x - r.left,
                                    p[k].y - r.top,
                                    k == 0           ? eOutlineFirst
                                    : k == count - 1 ? eOutlineLast
                                                     : eOutlineLine});
            vertices.push_back({0, 0, eOutlineEnd});
            Regions regions;
            scRegion *a = regions.New(), *b = regions.New(), *c = regions.New();
            if (SCRegionFromOutline(a, vertices.data()) == 0) {
                // A negative inset grows the shape outwards by the stand-off on both axes.
                SCRegionInset(a, -standOff, -standOff);
                SCRegionSect(a, m_wrapRegion, c);
                if (c->NumSlivers() > 0) {  // only what reaches into the text changes it
                    // b keeps the text region as it was before this cut, because m_wrapRegion
                    // receives the result.
                    SCRegionCopy(b, m_wrapRegion);
                    SCRegionXor(b, c, m_wrapRegion);  // b less c: c lies inside b
                    changed = true;
                }
            }
        }
        // the outline itself, its polygons filled together (a polygon turning
        // the other way inside another is a hole), without stand-off, as far
        // as it lies in the text area
        std::vector<INT> counts;
        size_t from = 0;
        for (int count : outline.counts) {
            // This has to stop rather than skip: GDI reads the points consecutively from the
            // start, so leaving out one count would shift all later polygons onto the wrong
            // points.
            if (count < 3 || from + size_t(count) > outline.points.size()) break;
            counts.push_back(count);
            from += size_t(count);
        }
        if (!counts.empty()) {
            HRGN shape = ::CreatePolyPolygonRgn(outline.points.data(), counts.data(), int(counts.size()), WINDING);
            ::CombineRgn(shape, shape, box, RGN_AND);
            ::CombineRgn(m_wrapArea, m_wrapArea, shape, RGN_OR);
            ::DeleteObject(shape);
        }
    }
    ::DeleteObject(box);
    // No outline reached the text, so the column goes back to its plain rectangle instead of
    // carrying a region equal to it.
    if (!changed) DisposeWrapRegion();
    if (m_column) {
        scColumnInfoList redisplay;
        SCColumnClearRegion(m_column, &redisplay);
        PostRedisplay(redisplay);
        if (m_wrapRegion) {
            SCColumnSetRegion(m_column, m_wrapRegion, &redisplay);
            PostRedisplay(redisplay);
        }
    }
}

// Switches between the turned box on the page and an upright one for typing. The rotation waits in
// m_stashedRotation meanwhile, so code that runs during editing can work with m_rotation 0.
void CBTextSlab::SetEditMode(BOOL on)
{
    // The steps below toggle state, so a repeated call would flip the capability bit back and
    // overwrite the stash. Comparing with FALSE makes all nonzero values count as on.
    if ((m_editing != FALSE) == (on != FALSE)) return;
    m_editing = on;
    m_capabilities ^= capObjectColor;
    if (m_rotation != 0) {
        m_stashedRotation = m_rotation;
        if (Turned(m_rotation)) QuarterTurn();
        m_rotation = 0;
        FitColumnToBox();
    } else if (m_stashedRotation != 0) {
        if (Turned(m_stashedRotation)) QuarterTurn();
        m_rotation = m_stashedRotation;
        m_stashedRotation = 0;
        FitColumnToBox();
    }
    if (on) {
        m_stashedTransparency = m_transparent;
        m_transparent = FALSE;
    } else {
        m_transparent = m_stashedTransparency;
        // Takes back the extra edit depth. The column may still hold the region that
        // ExtendEditDepth enlarged, so the plain wrap region is set again after it.
        FitColumnToBox();
        if (m_wrapRegion && m_column) SCColumnSetRegion(m_column, m_wrapRegion, nullptr);
    }
}

// Negative offsets become 0. A positive one first needs the column deep enough to hold text that
// far down; scrolling back to 0 does not shrink it.
void CBTextSlab::SetEditScroll(LONG offset)
{
    m_editScroll = std::max<LONG>(0, offset);
    if (m_editScroll > 0) ExtendEditDepth(m_editScroll);
}

// Deepens the column beyond the box while editing; an extra of 0 fits it to the box again. Width
// and height are passed unswapped because the box is upright in edit mode.
void CBTextSlab::ExtendEditDepth(LONG extra)
{
    if (!m_editing || extra < 0) return;
    const LONG w = m_textRect.right - m_textRect.left, h = m_textRect.bottom - m_textRect.top;
    if (extra > 0 && extra > m_editExtension) {
        const LONG old = m_editExtension;
        // From no extension, a request for 1000 gives 1720; requests up to 1720 then change
        // nothing, and 1721 gives 2441. Near LONG_MAX the step is left out to avoid overflow.
        m_editExtension = extra > LONG_MAX - kExtensionStep ? extra : extra + kExtensionStep;
        if (m_column && SCColumnSetSize(m_column, w, h + m_editExtension, nullptr) != 0) {
            m_editExtension = old;
            SCColumnSetSize(m_column, w, h + old, nullptr);
        }
        if (m_wrapRegion && m_column) {
            // The wrap region ends at the box's depth h, so a full-width strip below it is joined
            // on; without it the region would give the added depth no room for text.
            Regions regions;
            scRegion *a = regions.New(), *b = regions.New();
            SCRegionSetRect(a, scXRect(0, h, w, h + m_editExtension));
            SCRegionUnion(a, m_wrapRegion, b);
            SCColumnClearRegion(m_column, nullptr);
            SCColumnSetRegion(m_column, b, nullptr);
        }
    } else if (extra == 0 && m_editExtension > 0) {
        FitColumnToBox();
    }
}

BOOL CBTextSlab::Draw(CBDrawDC* dc)
{
    if (m_editing && !dc->IsPrinting()) return FALSE;  // the text tool draws the slab it edits
    return DrawText(dc);
}

BOOL CBTextSlab::DrawText(CBDrawDC* dc)
{
    CRect clipBox;
    const int clipKind = dc->GetClipBox(&clipBox);
    if (clipKind == ERROR) return FALSE;
    // Edit looks, scroll and system colours belong to the screen alone. Printing and offscreen
    // drawing show an edited slab with its stashed transparency and rotation.
    const bool onScreen = !dc->IsPrinting() && !dc->IsOffscreen();
    CRect inner = GetInnerRect(), text = m_textRect;
    int32_t rotation = m_rotation;
    const BOOL transparent = m_editing && !onScreen ? m_stashedTransparency : m_transparent;
    if (m_editing && !onScreen && m_stashedRotation != 0) {
        rotation = m_stashedRotation;
        // The edited box stands upright, so for a quarter turn its rectangles are swapped back. A
        // half turn covers the same rectangle and needs no change.
        if (Turned(rotation)) inner = QuarterTurnRect(inner), text = QuarterTurnRect(text);
    }
    CRect clip = inner;
    if (clipKind != NULLREGION)
        clip = CRect(std::max(clipBox.left, inner.left),
                     std::max(clipBox.top, inner.top),
                     std::min(clipBox.right, inner.right),
                     std::min(clipBox.bottom, inner.bottom));
    const bool editedHere = onScreen && m_editing;
    const COLORREF background = editedHere ? ::GetSysColor(COLOR_WINDOW) : m_fillColor;
    const COLORREF ink = editedHere ? ::GetSysColor(COLOR_WINDOWTEXT) : 0;
    if (!clip.IsRectEmpty()) {
        if (!HasText()) {
            if (!transparent) dc->FillSolidRect(inner.left, inner.top, inner.right, inner.bottom, background);
        } else {
            const int saved = dc->SaveDC();
            CRect device = inner;
            dc->LPtoDP(&device);
            // Clip regions are in device units, hence the conversion. RestoreDC below lifts this
            // clipping, so the frame is drawn without it.
            CRgn region;
            region.CreateRectRgn(device.left, device.top, device.right, device.bottom);
            // Within the clipping the caller set (a paint's update region).
            ::ExtSelectClipRgn(dc->m_hDC, region, RGN_AND);
            // whole device pixels, four at a time across
            CRect clipDevice = clip;
            dc->LPtoDP(&clipDevice);
            clipDevice.NormalizeRect();
            // Rounds the width up to a multiple of four pixels: 13 becomes 16. The clip is then
            // taken back to logical units, so that drawing and copying use the same rounded area.
            clipDevice.right = clipDevice.left + ((clipDevice.Width() + 3) & ~3);
            dc->DPtoLP(&clipDevice);
            clipDevice.NormalizeRect();
            clip = clipDevice;
            const CRect v(std::max(text.left, clip.left),
                          std::max(text.top, clip.top),
                          std::min(text.right, clip.right),
                          std::min(text.bottom, clip.bottom));
            const LONG W = text.right - text.left, H = text.bottom - text.top;
            const LONG scroll = onScreen ? m_editScroll : 0;
            scXRect c;
            // The part of the column to draw, in column coordinates. Upright, it is the visible
            // part moved down by the scroll: rows 0 to 100 scrolled by 300 ask for 300 to 400.
            // Turned text starts at the first visible place and runs to the column's far ends.
            switch (rotation) {
                case 2700: c = scXRect(v.top - text.top, text.right - v.right, H, W); break;
                case 900: c = scXRect(text.bottom - v.bottom, v.left - text.left, H, W); break;
                case 1800: c = scXRect(text.right - v.right, text.bottom - v.bottom, W, H); break;
                default:
                    c = scXRect(v.left - text.left,
                                v.top - text.top + scroll,
                                v.right - text.left,
                                v.bottom - text.top + scroll);
                    break;
            }
            CBTextDrawContext context;
            if (rotation != 0) {
                context.rotation = rotation;
                context.width = W;
                context.height = H;
            }
            context.editing = editedHere;
            // An opaque upright box on the screen composes its text in the
            // 8-bit render bitmap and copies it at once; otherwise the text
            // goes straight into the DC.
            CDC memory;
            std::optional<CBDrawDC> offscreen;
            HGDIOBJ oldBitmap = nullptr;
            // If the bitmap or the memory DC cannot be had, the test fails and the text is drawn
            // directly, so a shortage costs no output.
            if (!transparent && rotation == 0 && onScreen && EnsureOffscreenBitmap(dc, clip) &&
                memory.CreateCompatibleDC(dc)) {
                oldBitmap = ::SelectObject(memory.GetSafeHdc(), m_render.Get());
                dc->CopyMappingTo(&memory);
                offscreen.emplace(&memory);
                offscreen->FillSolidRect(0, 0, inner.Width(), inner.Height(), background);
                const CPoint origin = dc->GetWindowOrg();
                memory.SetWindowOrg(origin);
                context.dc = &*offscreen;
                // Places the text relative to the clip's corner, which the copy below takes from
                // the bitmap's corner. With text.left 500, clip.left 400 and origin.x 50 the
                // offset is 150, that is 100 right of the origin.
                context.offset = {text.left - clip.left + origin.x, text.top - clip.top + origin.y - scroll};
            } else {
                if (!transparent) dc->FillSolidRect(clip.left, clip.top, clip.right, clip.bottom, background);
                context.dc = dc;
                context.offset = {text.left, text.top - scroll};
            }
            CDC* target = context.dc;
            const int oldMode = target->SetBkMode(TRANSPARENT);
            const COLORREF oldBack = target->SetBkColor(background);
            const COLORREF oldText = target->SetTextColor(ink);
            const int oldExtra = ::SetTextCharacterExtra(target->GetSafeHdc(), 0);
            const UINT oldAlign = target->SetTextAlign(TA_BASELINE);
            SCColumnDraw(m_column, c, &context, nullptr);
            target->SetBkMode(oldMode);
            target->SetBkColor(oldBack);
            target->SetTextColor(oldText);
            ::SetTextCharacterExtra(target->GetSafeHdc(), oldExtra);
            target->SetTextAlign(oldAlign);
            if (offscreen) {
                // With the window origin back at 0, 0 the copy reads from the bitmap's first
                // pixel. The old bitmap is selected again afterwards, as m_render's must not stay
                // selected in a DC about to be destroyed.
                memory.SetWindowOrg(0, 0);
                dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, 0, 0, SRCCOPY);
                ::SelectObject(memory.GetSafeHdc(), oldBitmap);
            }
            dc->RestoreDC(saved);
        }
    }
    if (m_frameOn) {
        const BOOL was = m_transparent;
        // The background has been dealt with above, so the base class is asked to draw as for a
        // transparent box, and the real setting is put back afterwards.
        m_transparent = TRUE;
        CBBoxSlab::Draw(dc);
        m_transparent = was;
    }
    if (editedHere) {
        if (m_wrapMode != 2 && m_wrapArea && ::RectInRegion(m_wrapArea, &clip)) ShadeWrapArea(dc);
        if (Turned(m_stashedRotation)) ShadeRotatedFootprint(dc);
    }
    return TRUE;
}

void CBTextSlab::DrawFrameGuide(CBDrawDC* dc)
{
    // One device pixel in logical units, so the guide stays one pixel thick at any zoom. The left
    // and top lines are moved out by that much, off the box's own area.
    const CSize pixel = dc->DeviceToLogicalSize(CSize(1, 1));
    const LONG sx = pixel.cx, sy = pixel.cy;
    const LONG left = m_rect.left - sx, top = m_rect.top - sy, right = m_rect.right, bottom = m_rect.bottom;
    constexpr COLORREF kGuide = 0xC8C8C8;
    dc->DrawHorzRule(left, top, right, top, sy, kGuide);
    dc->DrawHorzRule(left, bottom, right, bottom, sy, kGuide);
    dc->DrawVertRule(left, top, left, bottom, sx, kGuide);
    dc->DrawVertRule(right, top, right, bottom, sx, kGuide);
}

void CBTextSlab::ShadeWrapArea(CBDrawDC* dc)
{
    if (!m_wrapArea) return;
    if (m_editScroll == 0) {
        FillShaded(dc, m_wrapArea, kWrapAreaPattern);
        return;
    }
    // m_wrapArea is kept unscrolled, so a copy is moved up by the scroll and cut to the text
    // rectangle; otherwise shading would spill over the box's edge.
    HRGN moved = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(moved, m_wrapArea, nullptr, RGN_COPY);
    ::OffsetRgn(moved, 0, -m_editScroll);
    HRGN text = ::CreateRectRgn(m_textRect.left, m_textRect.top, m_textRect.right, m_textRect.bottom);
    ::CombineRgn(moved, moved, text, RGN_AND);
    FillShaded(dc, moved, kWrapAreaPattern);
    ::DeleteObject(text);
    ::DeleteObject(moved);
}

// Shades where the box will lie beyond its upright editing place. For a box (0, 0, 100, 40) the
// footprint is (30, -30, 70, 70), which leaves one piece above the box and one below it.
void CBTextSlab::ShadeRotatedFootprint(CBDrawDC* dc)
{
    const CRect turned = QuarterTurnRect(m_rect);
    HRGN own = ::CreateRectRgn(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    HRGN footprint = ::CreateRectRgn(turned.left, turned.top, turned.right, turned.bottom);
    ::CombineRgn(own, own, footprint, RGN_AND);
    ::CombineRgn(footprint, footprint, own, RGN_XOR);  // the turned box beyond the unturned one
    FillShaded(dc, footprint, kFootprintPattern);
    ::DeleteObject(own);
    ::DeleteObject(footprint);
}
