// Record-comparing spec attributes.
#include "pagora/text/RecordAttr.h"

#include <cstring>

#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/Style.h"
#include "pagora/text/Tab.h"

namespace {

// The pointer to member lets one test serve fields of different types. A missing reference counts
// as a difference, so the caller then writes the value out.
template <typename T>
bool Differs(const scSpecRecord* a, const scSpecRecord& r, T scSpecRecord::*field)
{
    return !a || a->*field != r.*field;
}

// Alignment 0 marks an unused slot: two unused slots match whatever their other fields hold, while
// a used and an unused one differ.
bool SameSlot(const scTabStop& x, const scTabStop& y)
{
    if (x.fAlignment == 0 && y.fAlignment == 0) return true;
    return x.fPosition == y.fPosition && x.fLeader == y.fLeader && x.fAlignment == y.fAlignment &&
           x.fFillMode == y.fFillMode;
}

// Two null names are equal, a null and a real name are not, and real names are compared by exact
// case.
bool SameFontName(const char* x, const char* y)
{
    return x == y || (x && y && std::strcmp(x, y) == 0);
}

int32_t TrackingMode(int32_t tracking)
{
    return tracking > 0 ? 2 : (tracking < 0 ? 0 : 1);
}

// An empty spec gives the default record, which looks like a real one; callers that need to know
// whether a style exists must test the spec itself.
scSpecRecord Resolved(const TypeSpec& spec)
{
    scSpecRecord record("Times New Roman", DefaultPointSize * UnitsPerPoint);
    if (spec) spec.ptr()->GetSpecRecord(record, 0);
    return record;
}

}  // namespace

CBSpecRecordAttr::~CBSpecRecordAttr() = default;

void CBSpecRecordAttr::CollectParagraph(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r,
                                        const scSpecRecord* a, const scSpecRecord&)
{
    if (Differs(a, r, &scSpecRecord::fAlignment)) {
        // Codes 0 and 1 change places, while 2 and 3 stay as they are.
        static constexpr int32_t kMember[] = {1, 0, 2, 3};  // engine code -> member code
        // Being unsigned, a negative code becomes a large number, fails the range test and passes
        // through unchanged instead of indexing outside the table.
        const uint32_t engine = r.fAlignment;
        CBAlignAttr(engine <= 3 ? kMember[engine] : static_cast<int32_t>(engine)).AppendTo(out, current);
    }
    if (Differs(a, r, &scSpecRecord::fFirstIndent)) CBIndentFirstAttr(r.fFirstIndent).AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fLeftIndent)) CBIndentLeftAttr(r.fLeftIndent).AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fRightIndent)) CBIndentRightAttr(r.fRightIndent).AppendTo(out, current);
}

void CBSpecRecordAttr::CollectBullet(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r,
                                     const scSpecRecord* a, const scSpecRecord&)
{
    const bool bulleted = (r.fParaFlags & kParaBullet) != 0;
    // Switching the bullet on or off counts as a difference, and so does another character.
    // Character 0 is written when R has no bullet, so that the absence is kept too.
    if (!a || ((a->fParaFlags & kParaBullet) != 0) != bulleted || a->fBulletChar != r.fBulletChar)
        CBBulletAttr(bulleted ? static_cast<uint8_t>(r.fBulletChar) : 0, "Nesbrik Symbols").AppendTo(out, current);
}

void CBSpecRecordAttr::CollectDropCap(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r,
                                      const scSpecRecord* a, const scSpecRecord&)
{
    const bool on = (r.fParaFlags & kParaInitialCap) != 0;
    // Works as for bullets: a change of the flag or of the line count restates the setting, with 0
    // lines meaning off.
    if (!a || ((a->fParaFlags & kParaInitialCap) != 0) != on || a->fInitialLines != r.fInitialLines)
        CBDropCapAttr(on ? r.fInitialLines : 0, current).AppendTo(out, current);
}

void CBSpecRecordAttr::CollectTabs(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                                   const scSpecRecord&)
{
    if (a) {
        bool same = true;
        // Tabs are kept as a whole: one differing slot is enough to restate the full list from R.
        for (int i = 0; i < scSpecRecord::kTabStops; ++i) same = same && SameSlot(r.fTabs[i], a->fTabs[i]);
        if (same) return;
    }
    CBTabList tabs;
    TabsFromRecord(r, tabs);
    CBTabSpecAttr(r.fTabs[0].fPosition, tabs).AppendTo(out, current);
}

void CBSpecRecordAttr::CollectCharacter(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r,
                                        const scSpecRecord* a, const scSpecRecord& b)
{
    // Rotation is not compared with the reference; any positive value is restated, and zero adds
    // no entry.
    if (r.fRotation > 0) CBTextRotationAttr(r.fRotation).AppendTo(out, current);
    // The style bits are compared together, so one changed bit restates all three: a value of 5
    // gives 0, 1, 1.
    if (Differs(a, r, &scSpecRecord::fTextStyle))
        CBFontStyleAttr((r.fTextStyle & 2) ? 1 : 0, (r.fTextStyle & 1) ? 1 : 0, (r.fTextStyle & 4) ? 1 : 0)
            .AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fSmallCaps)) CBSmallCapsAttr(r.fSmallCaps != 0 ? 1 : 0).AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fAllCaps)) CBAllCapsAttr(r.fAllCaps != 0 ? 1 : 0).AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fColor)) CBColourAttr(r.fColor).AppendTo(out, current);
    if ((!a || !SameFontName(a->fFontName, r.fFontName)) && GetActiveDocument() && r.fFontName) {
        const char* name = r.fFontName;
        // Anything up to and including the first closing brace is dropped, so "{x}Arial" becomes
        // "Arial".
        if (const char* brace = std::strchr(name, '}')) name = brace + 1;
        CBFontFaceAttr(name).AppendTo(out, current);
    }
    const bool sizeDiffers = Differs(a, r, &scSpecRecord::fPointSize);
    if (sizeDiffers) CBSizeAttr(r.fPointSize, -1, -1, -1).AppendTo(out, current);
    // Spacing needs a size even when no size entry was added. With R and A both at 240 and B at
    // 280, the spec is moving to 280, so that is used.
    const int32_t s0 = sizeDiffers ? r.fPointSize : b.fPointSize;
    CBSpacingAttr(TrackingMode(r.fTracking), s0).AppendTo(out, current);
    if (Differs(a, r, &scSpecRecord::fBaselineShift)) {
        // The full size is estimated as five thirds of R's size: 240 gives 400. If A is also 400,
        // R's size fits a reduced form of A's, so B's size replaces the estimate.
        int32_t s1 = static_cast<int32_t>(r.fPointSize * 1.6666666666666667);
        if (!a || a->fPointSize == s1) s1 = b.fPointSize;
        if (r.fBaselineShift < 0) {
            CBSubscriptAttr(1, s1, -1).AppendTo(out, current);
        } else if (r.fBaselineShift > 0) {
            CBSuperscriptAttr(1, s1, -1).AppendTo(out, current);
        } else {
            // With no shift left, both forms are switched off, since the reference may have used
            // either.
            CBSuperscriptAttr(0, s0, -1).AppendTo(out, current);
            CBSubscriptAttr(0, s0, -1).AppendTo(out, current);
        }
    }
}

void CBSpecRecordAttr::CollectLeading(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r,
                                      const scSpecRecord* a, const scSpecRecord& b)
{
    int32_t mode = 3, value = 0;
    // For a size of 240, a leading of 120 gives mode 1, 240 gives mode 2, 0 gives mode 0, and 300
    // stays at mode 3 with an explicit value.
    if (r.fLeading == r.fPointSize / 2)
        mode = 1;
    else if (r.fLeading == r.fPointSize)
        mode = 2;
    else if (r.fLeading == 0)
        mode = 0;
    if (mode == 3) {
        if (!a)
            value = b.fLeading;
        else if (r.fLeading != a->fLeading || a->fLeading == 0 || a->fLeading == a->fPointSize ||
                 a->fLeading == a->fPointSize / 2)
            value = r.fLeading;
        else
            value = b.fLeading;
    }
    CBLeadingAttr(b.fPointSize, mode, value).AppendTo(out, current);
}

void CBStyleChangeAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    // The old record is always present as the reference, so a value equal to it is not held on to,
    // apart from the entries that are restated regardless.
    const scSpecRecord r = Resolved(current);
    CollectParagraph(out, current, r, &m_old, m_new);
    CollectBullet(out, current, r, &m_old, m_new);
    CollectDropCap(out, current, r, &m_old, m_new);
    CollectTabs(out, current, r, &m_old, m_new);
    CollectCharacter(out, current, r, &m_old, m_new);
    CollectLeading(out, current, r, &m_old, m_new);
}

void CBCharCarryOverAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    const TypeSpec style = FindStyleSpec(current);
    const scSpecRecord r = Resolved(current);
    const scSpecRecord a = Resolved(style);
    const scSpecRecord b = Resolved(m_newSpec);
    // Without a style, A holds only defaults, so null is passed instead and R is not measured
    // against them.
    const scSpecRecord* reference = style ? &a : nullptr;
    if (m_character) CollectCharacter(out, current, r, reference, b);
    if (m_leading) CollectLeading(out, current, r, reference, b);
}

void CBStyleGroupsAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    const TypeSpec style = FindStyleSpec(current);
    const scSpecRecord r = Resolved(current);
    const scSpecRecord a = Resolved(style);
    const scSpecRecord b = Resolved(m_newSpec);
    // As in the character version, a missing style gives a null reference, and each group switched
    // on is then written out in full.
    const scSpecRecord* reference = style ? &a : nullptr;
    if (m_paragraph) CollectParagraph(out, current, r, reference, b);
    if (m_bullet) CollectBullet(out, current, r, reference, b);
    if (m_tabs) CollectTabs(out, current, r, reference, b);
    if (m_dropCap) CollectDropCap(out, current, r, reference, b);
}
