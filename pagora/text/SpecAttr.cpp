// Spec attributes: the members' entries for the spec they are applied to.
#include "pagora/text/SpecAttr.h"

#include "pagora/Specmgr/SpecManager.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/text/Style.h"

namespace {

// These bits are shared by fTextStyle in the spec record and by the values written under gfns and
// dfns.
constexpr uint32_t kFaceItalic = 1, kFaceBold = 2, kFaceUnderline = 4;

// The cast cuts toward zero, so equal amounts up and down stay symmetrical: 12.5 gives 12 and
// -12.5 gives -12.
int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

// The spacing mode the current spec's letter spacing leans to.
int32_t ModeOfTracking(int32_t tracking)
{
    // Just the sign counts: a tracking of 3 and one of 40 both read as loose.
    return tracking > 0 ? 2 : (tracking < 0 ? 0 : 1);
}

// With a current face of 6 (bold and underline), flags 1, -1 and 0 for bold, italic and underline
// yield 2: bold is set, italic was off and stays off, underline is cleared.
uint32_t FaceBit(int32_t flag, uint32_t currentFace, uint32_t bit)
{
    return (flag == 1 || (flag == -1 && (currentFace & bit))) ? bit : 0;
}

void AppendAll(CBSpecValueList& out, CBSpecAttr& member, const TypeSpec& current)
{
    // The nested member's entries land in the caller's list at this point, so the place of the
    // call decides which entry of a repeated tag comes last and wins.
    member.AppendTo(out, current);
}

}  // namespace

CBSpecAttr::~CBSpecAttr() = default;

void CBSpecAttr::AppendTo(CBSpecValueList&, TypeSpec) {}

BOOL CBSpecAttr::Apply(scSpecEntryList& target, TypeSpec current)
{
    CBSpecValueList list;
    // The member sees the spec passed in, not what the target already holds, so attributes applied
    // in a row with the same spec don't see each other's changes.
    AppendTo(list, current);
    if (list.IsEmpty()) return FALSE;
    for (const scSpecEntry& entry : list.Entries()) target.Add(entry);
    return TRUE;
}

scSpecRecord CurrentSpecRecord(const TypeSpec& current)
{
    scSpecRecord record("Times New Roman", DefaultPointSize * UnitsPerPoint);
    if (current) current.ptr()->GetSpecRecord(record, 0);
    return record;
}

const char* FindFontByName(const std::string& name)
{
    if (CBActiveDocument* document = GetActiveDocument()) return document->InternFontName(name.c_str());
    return InternFontNameForRead(name);
}

void CBValueAttr::AppendTo(CBSpecValueList& out, TypeSpec)
{
    // A mixed value of -1 depends on the rule: CBSmallCapsAttr(-1) writes 0, CBIndentLeftAttr(-1)
    // writes nothing, and CBColourAttr(-1) writes -1.
    if (m_rule == onlyOne)
        out.AddTail(m_tag, m_value == 1 ? 1 : 0);
    else if (m_rule == always || m_value >= 0)
        out.AddTail(m_tag, m_value);
}

void CBAlignAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    // The engine numbers left and centred the other way round: 0 becomes 1 and 1 becomes 0, while
    // 2 and 3 pass unchanged. A value outside 0 to 3 is written as -1.
    static constexpr int32_t kEngine[] = {1, 0, 2, 3};
    const bool known = m_alignment >= 0 && m_alignment <= 3;
    out.AddTail(SpecTag("paln"), known ? kEngine[m_alignment] : -1);
    if (m_alignment != 0 && m_alignment != 3) {
        CBDropCapAttr off(0, current);
        AppendAll(out, off, current);
    }
}

void CBWordSpacingAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    int32_t base = m_size, mode = m_mode;
    if (m_size <= 0 || m_mode == -1) {
        const scSpecRecord record = CurrentSpecRecord(current);
        if (base <= 0) base = record.fPointSize;
        if (mode == -1) mode = ModeOfTracking(record.fTracking);
    }
    // For a size of 240, tight gives 66, normal 80 and loose 93. A mode other than 0 or 2 counts
    // as normal.
    const double factor = mode == 0 ? 5.0 / 18.0 : (mode == 2 ? 7.0 / 18.0 : 1.0 / 3.0);
    out.AddTail(SpecTag("mwso"), Trunc(base * factor));
}

void CBSpacingAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    const int32_t size = m_size > 0 ? m_size : CurrentSpecRecord(current).fPointSize;
    int32_t tracking = 0;
    // For a size of 240, tight gives -12 and loose 40; other modes leave the tracking at 0.
    if (m_mode == 0)
        tracking = Trunc(size * -0.05);
    else if (m_mode == 2)
        tracking = Trunc(size * 0.167);
    out.AddTail(SpecTag("mlso"), tracking);
    // The size is passed on already resolved, so letter and word spacing are reckoned from the
    // same one.
    CBWordSpacingAttr words(m_mode, size);
    AppendAll(out, words, current);
}

void CBScriptAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    int32_t size = m_size, mode = m_mode;
    if (size <= 0 || mode == -1) {
        const scSpecRecord record = CurrentSpecRecord(current);
        if (size <= 0) {
            size = record.fPointSize;
            // Undoes the 60 % reduction: shifted text of 144 counts as 240, so a script applied
            // again doesn't shrink it twice. Multiplying first keeps the integer division from
            // losing more than the last fraction.
            if (record.fBaselineShift != 0) size = size * 5 / 3;  // from shifted text back to the full size
        }
        if (mode == -1) mode = ModeOfTracking(record.fTracking);
    }
    const bool on = m_on == 1;
    out.AddTail(SpecTag("gsiz"), on ? Trunc(size * 0.6) : size);
    out.AddTail(SpecTag("gbsh"), on ? Trunc(size * m_shift) : 0);
    // Spacing follows the full size, not the reduced one written under gsiz.
    CBSpacingAttr spacing(mode, size);
    AppendAll(out, spacing, current);
}

CBDropCapAttr::CBDropCapAttr(int32_t lines, const TypeSpec& current) : m_lines(lines)
{
    // The look is captured when the attribute is made; a caller may change the members before it
    // is applied. The alignment and the face bits to keep are read later, from the spec given to
    // AppendTo.
    const scSpecRecord record = CurrentSpecRecord(current);
    m_size = record.fPointSize;
    m_leading = record.fLeading;
    m_fontName = record.fFontName ? record.fFontName : "";
    m_colour = record.fColor;
    m_bold = (record.fTextStyle & kFaceBold) ? 1 : 0;
    m_italic = (record.fTextStyle & kFaceItalic) ? 1 : 0;
    m_underline = (record.fTextStyle & kFaceUnderline) ? 1 : 0;
}

void CBDropCapAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    const scSpecRecord record = CurrentSpecRecord(current);
    const uint32_t alignment = record.fAlignment & kAlignMask;
    // The early return also ends the mutual calls: a bullet appends a drop capital of 0 lines,
    // which stops here, and a drop capital appends an empty bullet, which stops in its own first
    // branch.
    if (m_lines == 0 || alignment == kAlignCentred || alignment == kAlignRight) {
        out.AddTail(SpecTag("dcap"), 0);
        out.AddTail(SpecTag("dlin"), 0);
        return;
    }
    const int32_t n = m_lines, s = m_size + m_leading;
    out.AddTail(SpecTag("dcap"), 1);
    // With three lines, size 240 and leading 40, s is 280: dsiz is 3 * 280 + 2 * 80 = 1000, dvof
    // 560 and dvbo 420.
    out.AddTail(SpecTag("dsiz"), n * s + (n - 1) * (m_size / 3));
    out.AddTail(SpecTag("dvof"), s * (n - 1));
    out.AddTail(SpecTag("dvbo"), Trunc(n * 0.5 * s));
    out.AddTail(scSpecEntry::Font(SpecTag("dfon"), FindFontByName(m_fontName)));
    out.AddTail(SpecTag("dlin"), n);
    const uint32_t face = FaceBit(m_bold, record.fTextStyle, kFaceBold) |
                          FaceBit(m_italic, record.fTextStyle, kFaceItalic) |
                          FaceBit(m_underline, record.fTextStyle, kFaceUnderline);
    out.AddTail(SpecTag("dfns"), static_cast<int32_t>(face));
    out.AddTail(SpecTag("gfns"), static_cast<int32_t>(face));
    out.AddTail(SpecTag("dcol"), m_colour);
    CBBulletAttr noBullet(0, "");
    AppendAll(out, noBullet, current);
}

void CBBulletAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    // Switching the bullet off also sets llbi, the left indent, to 0. An indent that should hold
    // must therefore be added after this, or after drop capitals, which come through here too.
    if (m_character == 0) {
        out.AddTail(SpecTag("pnum"), 0);
        out.AddTail(SpecTag("llbi"), 0);
        return;
    }
    out.AddTail(SpecTag("pnum"), 1);
    // Character codes above 127 turn negative: 183 is stored as -73.
    out.AddTail(SpecTag("pbul"), static_cast<int8_t>(m_character));
    out.AddTail(SpecTag("llbi"), 360);
    out.AddTail(SpecTag("pbui"), 360);
    out.AddTail(scSpecEntry::Font(SpecTag("pbfm"), FindFontByName(m_fontName)));
    CBDropCapAttr noDropCap(0, current);
    AppendAll(out, noDropCap, current);
}

void CBFontFaceAttr::AppendTo(CBSpecValueList& out, TypeSpec)
{
    out.AddTail(scSpecEntry::Font(SpecTag("gfon"), FindFontByName(m_name)));
}

void CBFontStyleAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    // One gfns value carries all three switches, so the kept ones have to be read from the current
    // face and written back with the changed ones.
    const uint32_t face = CurrentSpecRecord(current).fTextStyle;
    const uint32_t bits = FaceBit(m_bold, face, kFaceBold) | FaceBit(m_italic, face, kFaceItalic) |
                          FaceBit(m_underline, face, kFaceUnderline);
    out.AddTail(SpecTag("gfns"), static_cast<int32_t>(bits));
}

void CBSizeAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    const scSpecRecord record = CurrentSpecRecord(current);
    // Superscript wins when both are asked for. A switch at -1 follows the sign of the current
    // baseline shift.
    const bool raised = m_superscript == 1 || (m_superscript == -1 && record.fBaselineShift > 0);
    const bool lowered = !raised && (m_subscript == 1 || (m_subscript == -1 && record.fBaselineShift < 0));
    const int32_t mode = m_spacing == -1 ? ModeOfTracking(record.fTracking) : m_spacing;
    if (raised) {
        CBSuperscriptAttr script(1, m_size, mode);
        AppendAll(out, script, current);
    } else if (lowered) {
        CBSubscriptAttr script(1, m_size, mode);
        AppendAll(out, script, current);
    } else {
        out.AddTail(SpecTag("gsiz"), m_size);
    }
    // The script members append spacing as well; for a positive size this repeats their values,
    // since both start from the full size. Plain text gets its spacing here alone.
    CBSpacingAttr spacing(mode, m_size);
    AppendAll(out, spacing, current);
}

void CBLeadingAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    int32_t size = m_size;
    if (size <= 0) {
        // Taking the style's size keeps the leading in step with the style even where the text has
        // a size of its own.
        const TypeSpec style = FindStyleSpec(current);
        size = CurrentSpecRecord(style ? style : current).fPointSize;
    }
    int32_t leading = 0;
    // The value is the extra above the size: for 240, one and a half gives 120 and double gives
    // 240. Custom takes m_extra as it is, and any other mode leaves 0.
    if (m_mode == 1)
        leading = size >> 1;
    else if (m_mode == 2)
        leading = size;
    else if (m_mode == 3)
        leading = m_extra;
    out.AddTail(SpecTag("lled"), leading);
}
