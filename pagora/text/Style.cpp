// CBStyle (kind 2): one of a document's ten styles in the user's terms, and the entries its style
// spec stands for.
#include "pagora/text/Style.h"

#include "pagora/Specmgr/Spec.h"
#include "pagora/layout/ArchiveErrorReport.h"

// Keeps one text style's fields, moves them through an archive and turns them into an ordered run
// of spec entries. The full constructor reduces an extra leading to a spacing mode, and
// CBStyleEntriesAttr::AppendTo later works the leading back out from that mode and the size.
// Serialize reports archive errors itself, while SerializeRecord lets them pass, so a caller with
// a larger record, such as a style set, stops reading as well. FindStyleSpec walks up from a spec
// to the one that stands for its style.
IMPLEMENT_SERIAL(CBStyle, CBObject, 1)

CBStyle::CBStyle()
{
    m_kind = kindStyle;
}

CBStyle::CBStyle(float pointSize, LONG extraLeading, const char* fontName, LONG bold, LONG italic, LONG letterSpacing,
                 LONG alignment)
    : m_fontName(fontName),
      m_pointSize(pointSize),
      m_bold(bold),
      m_italic(italic),
      m_letterSpacing(letterSpacing),
      m_alignment(alignment)
{
    m_kind = kindStyle;
    // Leading is compared in twips, twenty to the point: at 12 points the size is 240, so a
    // leading of 240 is double and 120 is one and a half. At 11.5 points (230) a leading of 70
    // matches neither and becomes custom.
    const float twips = pointSize * 20.0f;
    const auto leading = static_cast<float>(extraLeading);
    if (extraLeading == 0) {
        m_spacingMode = 0;
    } else if (leading == twips) {
        m_spacingMode = 2;
    } else if (leading == twips * 0.5f) {
        m_spacingMode = 1;
    } else {
        m_spacingMode = 3;
        // Only the custom mode keeps the number. The other modes leave it at 0 and have their
        // leading derived from the size, so it follows a later change of point size.
        m_extraLeading = extraLeading;
    }
}

CBStyle::CBStyle(const CBStyle& other) : CBObject()
{
    m_kind = kindStyle;
    *this = other;
}

CBStyle& CBStyle::operator=(const CBStyle& other)
{
    if (this == &other) return *this;
    m_fontName = other.m_fontName;
    m_pointSize = other.m_pointSize;
    m_colour = other.m_colour;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_smallCaps = other.m_smallCaps;
    m_allCaps = other.m_allCaps;
    m_leftIndent = other.m_leftIndent;
    m_rightIndent = other.m_rightIndent;
    m_firstIndent = other.m_firstIndent;
    m_tabInterval = other.m_tabInterval;
    m_tabs = other.m_tabs;
    m_spacingMode = other.m_spacingMode;
    m_extraLeading = other.m_extraLeading;
    m_letterSpacing = other.m_letterSpacing;
    m_alignment = other.m_alignment;
    return *this;
}

void CBStyle::GetTabs(CBTabList& out) const
{
    // Appends without clearing, so tabs already in the caller's list stay in front.
    for (auto tab = m_tabs.Begin(); tab != m_tabs.End(); ++tab) out.AddTail(*tab);
}

void CBStyle::Serialize(CArchive& ar)
{
    ReportingArchiveErrors([&] { SerializeRecord(ar); });
}

void CBStyle::SerializeRecord(CArchive& ar)
{
    SerializeHeader(ar);
    if (ar.IsStoring()) {
        // This order is the stored format: the loading half below must read the same fields in the
        // same order and widths.
        ar << CString(m_fontName) << m_pointSize << m_colour << m_bold << m_italic << m_underline << m_smallCaps
           << m_allCaps << m_leftIndent << m_rightIndent << m_firstIndent << m_tabInterval
           << static_cast<DWORD>(m_tabs.GetCount());
        for (auto tab = m_tabs.Begin(); tab != m_tabs.End(); ++tab) {
            CBTab stored(*tab);  // each save gives the tab an id of its own
            stored.SerializeRecord(ar);
        }
        ar << m_spacingMode << m_extraLeading << m_letterSpacing << m_alignment;
        return;
    }
    CString font;
    ar >> font;
    m_fontName = font.str();
    ar >> m_pointSize >> m_colour >> m_bold >> m_italic >> m_underline >> m_smallCaps >> m_allCaps >> m_leftIndent >>
        m_rightIndent >> m_firstIndent >> m_tabInterval;
    DWORD count = 0;
    ar >> count;
    // The stored tabs replace the present ones. Without this, loading into a style that already
    // has tabs would add to them.
    m_tabs.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {  // a count beyond the data ends at the data's end
        CBTab tab;
        tab.SerializeRecord(ar);
        m_tabs.AddTail(tab);
    }
    ar >> m_spacingMode >> m_extraLeading >> m_letterSpacing >> m_alignment;
}

TypeSpec FindStyleSpec(TypeSpec spec)
{
    scSpec* node = AsSpec(spec);
    if (!node) return TypeSpec();
    // A spec with any name is returned as it is, digit or not; the one-digit test applies only to
    // its ancestors.
    if (!node->GetName().Empty()) return spec;
    for (scSpec* up = node->Parent(); up; up = up->Parent()) {
        // The length is tested before the text is touched. An ancestor named "6" ends the climb,
        // while "12" or an empty name lets it go on to the next parent.
        const scSpecName name = up->GetName();
        if (name.fLength == 1 && name.fText && name.fText[0] >= '0' && name.fText[0] <= '9') return TypeSpec(up);
    }
    return TypeSpec();
}

void CBStyleEntriesAttr::AppendTo(CBSpecValueList& out, TypeSpec current)
{
    // The style is held by reference and the font name by pointer, so both must outlive this
    // object until the entries are appended.
    const CBStyle& s = m_style;
    const int32_t size = s.SizeInTwips();
    out.AddTail(scSpecEntry::Font(SpecTag("gfon"), m_font));
    CBSizeAttr(size, 0, 0, s.m_letterSpacing).AppendTo(out, current);
    CBSpacingAttr(s.m_letterSpacing, size).AppendTo(out, current);
    int32_t leading = 0;
    // For a size of 240 twips, mode 1 gives 120 and mode 2 gives 240. The shift drops an odd twip
    // (187 gives 93), and mode 0 or an unknown mode leaves 0.
    if (s.m_spacingMode == 1)
        leading = size >> 1;
    else if (s.m_spacingMode == 2)
        leading = size;
    else if (s.m_spacingMode == 3)
        leading = s.m_extraLeading;
    out.AddTail(SpecTag("lled"), leading);
    CBColourAttr(s.m_colour).AppendTo(out, current);
    // The face is a set of bits: italic 1, bold 2, underline 4, so bold italic is 3. A flag counts
    // only when it is exactly 1.
    const int32_t face = (s.m_bold == 1 ? 2 : 0) | (s.m_italic == 1 ? 1 : 0) | (s.m_underline == 1 ? 4 : 0);
    out.AddTail(SpecTag("gfns"), face);
    CBSmallCapsAttr(s.m_smallCaps).AppendTo(out, current);
    CBAllCapsAttr(s.m_allCaps).AppendTo(out, current);
    CBIndentLeftAttr(s.m_leftIndent).AppendTo(out, current);
    CBIndentRightAttr(s.m_rightIndent).AppendTo(out, current);
    CBIndentFirstAttr(s.m_firstIndent).AppendTo(out, current);
    CBAlignAttr(s.m_alignment).AppendTo(out, current);
    CBTabSpecAttr(s.m_tabInterval, s.m_tabs).AppendTo(out, current);
}
