#pragma once
// CBStyle (kind 2): one of a document's ten styles in the user's terms, and
// the entries its style spec stands for. Record after the object header:
// font name (archive string), point size (f32), colour, bold, italic,
// underline, small capitals, all capitals, left, right and first-line
// indents, tab interval, tab count and the tab records, spacing mode, extra
// leading, letter spacing, alignment (u32 each). A record cut short is
// reported once and ends the read; the fields not read keep their values.
//
// Style numbers: 0 Billboard, 1 Masthead, 2 Headline 1, 3 Headline 2,
// 4 Subhead 1, 5 Subhead 2, 6 Body Copy 1, 7 Body Copy 2, 8 Quote, 9 Caption.

#include "pagora/text/Tab.h"

#include <string>

class CBStyle : public CBObject {
    DECLARE_SERIAL(CBStyle)
public:
    CBStyle();  // Times New Roman 12, one and a half spacing, normal letter spacing, left
    // Spacing from the extra leading: 0 single, the size in twips double, half
    // of it one and a half, anything else custom with that leading.
    CBStyle(float pointSize, LONG extraLeading, const char* fontName, LONG bold, LONG italic, LONG letterSpacing,
            LONG alignment);
    CBStyle(const CBStyle& other);             // a fresh id, kind 2
    CBStyle& operator=(const CBStyle& other);  // every field and the tabs; id and kind stay

    void GetTabs(CBTabList& out) const;
    void Serialize(CArchive& ar) override;
    // The whole record; archive errors travel to the caller.
    void SerializeRecord(CArchive& ar);

    // The size in twips as the style spec takes it: point size x 20 truncated.
    // (in double precision, as the stored f32 was always widened; 9.4 gives 187)
    int32_t SizeInTwips() const { return static_cast<int32_t>(static_cast<double>(m_pointSize) * 20.0); }

    std::string m_fontName = "Times New Roman";
    float m_pointSize = 12.0f;
    LONG m_colour = -1;
    LONG m_bold = 0, m_italic = 0, m_underline = 0, m_smallCaps = 0, m_allCaps = 0;
    LONG m_leftIndent = 0, m_rightIndent = 0, m_firstIndent = 0;
    LONG m_tabInterval = 720;
    CBTabList m_tabs;
    LONG m_spacingMode = 1;  // 0 single, 1 one and a half, 2 double, 3 custom
    LONG m_extraLeading = 0;
    LONG m_letterSpacing = 1;  // 0 tight, 1 normal, 2 loose
    LONG m_alignment = 0;      // 0 left, 1 centred, 2 right, 3 justified
};

// The styles' names as the style lists show them, by style number.
inline constexpr const char* kStyleNames[] = {"Billboard",
                                              "Masthead",
                                              "Headline #1",
                                              "Headline #2",
                                              "Subhead #1",
                                              "Subhead #2",
                                              "Body Copy #1",
                                              "Body Copy #2",
                                              "Quotes",
                                              "Captions"};

// The style spec of a spec: itself when named, else its nearest ancestor
// named by one digit "0"-"9"; empty when there is none.
TypeSpec FindStyleSpec(TypeSpec spec);

// The entries of a style's spec, in order: font, size, letter and word
// spacing, leading, colour, face, small and all capitals, the three indents,
// alignment, tab stops. The font is the name as the spec manager keeps it.
class CBStyleEntriesAttr : public CBSpecAttr {
public:
    CBStyleEntriesAttr(const CBStyle& style, const char* font) : m_style(style), m_font(font) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;

private:
    const CBStyle& m_style;
    const char* m_font;
};
