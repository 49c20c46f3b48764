// The font dialogs' sample text: its record, its story and box, and painting;
// the styles every sample shares.
#include "pagora/text/FontPreview.h"

#include <cstring>
#include <memory>

#include "pagora/art/DrawDC.h"
#include "pagora/art/Palettes.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/text/SampleStyles.h"
#include "platform/mfc/DC.h"

// Builds the font dialogs' sample from shared styles, a slab, a story and a selection, and paints
// it. The shared set is made on first use: the defaults must be in the style set before it is
// applied, and the specs must exist before style 2 is fetched. OnPaint builds the sample once, in
// the client rectangle, and afterwards only draws it. SetFormat works in either state, since
// BuildSample ends by applying the stored format.
CBSampleStyles::CBSampleStyles()
{
    styles.SetDefaults();
    specs.ApplyStyleSet(styles);
    spec = specs.GetStyleSpec(2);
}

CBSampleStyles& SharedSampleStyles()
{
    static CBSampleStyles shared;
    return shared;
}

BEGIN_MESSAGE_MAP(CBFontPreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBCharFormat SampleStartFormat(const char* face, int32_t size, int32_t colour)
{
    CBCharFormat format;
    std::strncpy(format.fontName, face, sizeof format.fontName - 1);
    format.size = size;
    format.colour = colour;
    format.spacing = 0;
    format.bold = format.italic = format.underline = format.subscript = format.superscript = -1;
    format.allCaps = format.smallCaps = -1;
    return format;
}

CBFontPreview::CBFontPreview() : m_format(SampleStartFormat("Times New Roman", 12, 0)) {}

CBFontPreview::~CBFontPreview()
{
    // The selection is declared after the story and so destroyed before it; the story must drop
    // its pointer to it first.
    m_story.SetEditor(nullptr);
    m_selection.End();
}

void CBFontPreview::SetFormat(const CBCharFormat& format)
{
    m_format = format;
    // There is no stream until BuildSample has made one; till then the record just waits in
    // m_format.
    if (m_story.GetStream()) m_story.SetCharFormat(m_format, m_format.fontName, nullptr, nullptr);
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CBFontPreview::BuildSample(CBDrawDC*, const CRect& box)
{
    m_slab.m_frameOn = TRUE;
    m_slab.m_frameWidths = g_LineStyles[0];
    m_slab.SetFrameColor(0);
    m_slab.SetRect(box);
    m_slab.SetStory(m_story.GetId());
    m_story.InsertFrameAfter(0, m_slab.GetId());
    if (!m_story.NewStream(m_slab, SharedSampleStyles().spec)) return;
    m_selection.Start(m_slab.GetFrameColumn(), {0, 0});
    m_story.SetEditor(&m_selection);
    m_story.InsertText(m_text, nullptr);
    // Selected after the insertion so that the format reaches all of the new text.
    m_selection.SelectAll(m_slab.GetFrameColumn());
    m_story.SetCharFormat(m_format, m_format.fontName, nullptr, nullptr);
    CBParaFormat paragraph{5760, 720, 0, 720, 0, 0, 0, 240};
    // Read first, so that the fields not assigned below go back as the story gave them.
    m_story.GetParagraphFormat(paragraph);
    paragraph.leftIndent = 144;
    paragraph.rightIndent = 144;
    paragraph.spacing = 3;
    paragraph.extraLeading = 144;
    m_story.SetParagraphFormat(paragraph, nullptr, nullptr);
    m_needsBuilding = FALSE;
}

void CBFontPreview::OnPaint()
{
    CPaintDC paint(this);
    CBDrawDC dc(&paint);
    dc.SetZoom(1.0);
    CPalette* previous = dc.SelectPalette(&ProgramPalette(), FALSE);
    dc.RealizePalette();
    if (m_needsBuilding) {
        CRect client;
        GetClientRect(&client);
        // BuildSample takes its box in logical units, while GetClientRect answers in pixels.
        dc.DPtoLP(&client);
        BuildSample(&dc, client);
    }
    m_slab.DrawText(&dc);
    // Puts the former palette back before the paint context is released.
    if (previous) dc.SelectPalette(previous, FALSE);
}
