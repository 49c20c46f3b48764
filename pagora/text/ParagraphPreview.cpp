// The paragraph dialogs' preview: three sample paragraphs, the middle one
// formatted, drawn by the engine shrunk to the window.
#include "pagora/text/ParagraphPreview.h"


#include "pagora/art/DrawDC.h"
#include "pagora/art/Palettes.h"
#include "pagora/text/SampleStyles.h"
#include "platform/mfc/DC.h"

// Builds a three-paragraph text sample in a private story and slab, then draws it scaled to the
// window. SetFormat builds the sample on its first call with a window, and passes each format to
// the story, which acts on the selection BuildSample leaves. Painting before that shows only the
// background. The slab, story and selection depend on each other, so they are joined in order when
// built and parted before destruction.
std::string ParagraphSampleText()
{
    std::string text;
    for (int i = 0; i < 40; ++i) text += i ? " Sample Text" : "Sample Text";
    return text + "\n";
}

BEGIN_MESSAGE_MAP(CBParagraphPreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBParagraphPreview::CBParagraphPreview() : m_format(SampleStartFormat("Arial", 240, 0x00C0C0C0)) {}

// The story holds a pointer to the selection, which is destroyed first because it is declared
// last, so that pointer is cleared here.
CBParagraphPreview::~CBParagraphPreview()
{
    m_story.SetEditor(nullptr);
    m_selection.End();
}

void CBParagraphPreview::BuildSample(CBDrawDC*, const CRect& client)
{
    // Cleared before the work starts, so a stream that cannot be made is not tried again;
    // SetFormat then finds no stream and skips the formatting.
    m_needsBuilding = FALSE;
    // A client 306 units wide gives 306 / 12240 = 0.025, and a height of 100 becomes 4000 in the
    // slab. Zero width keeps 1.0, which avoids dividing by zero below.
    m_scale = client.Width() > 0 ? double(client.Width()) / kSampleWidth : 1.0;
    const LONG height = LONG(client.Height() / m_scale);
    m_slab.SetRect(CRect(client.left, client.top, client.left + kSampleWidth, client.top + height));
    m_slab.SetStory(m_story.GetId());
    m_story.InsertFrameAfter(0, m_slab.GetId());
    if (!m_story.NewStream(m_slab, SharedSampleStyles().spec)) return;
    m_selection.Start(m_slab.GetFrameColumn(), {0, 0});
    m_story.SetEditor(&m_selection);
    // The three paragraphs at once (a paste leaves the caret before what it put in).
    const std::string text = ParagraphSampleText();
    // The last line break is cut off, so the sample does not end in a fourth, empty paragraph.
    m_story.InsertText(text + text + text.substr(0, text.size() - 1), nullptr);
    m_selection.SelectAll(m_slab.GetFrameColumn());
    m_story.SetCharFormat(m_format, m_format.fontName, nullptr, nullptr);
    CBParaFormat plain = kDefaultParaFormat;
    m_story.GetParagraphFormat(plain);
    plain.leftIndent = plain.firstIndent = plain.rightIndent = 0;
    plain.alignment = 0;
    plain.spacing = 0;
    plain.extraLeading = 0;
    m_story.SetParagraphFormat(plain, nullptr, nullptr);
    // The middle paragraph, black: the one the dialog formats.
    m_selection.MoveToStoryStart(TRUE);
    m_selection.MoveParagraphDown(TRUE);
    // This selection stays in place afterwards; SetFormat relies on it to reach the middle
    // paragraph alone.
    m_selection.ExtendToParagraphs();
    m_format.colour = 0;
    m_story.SetCharFormat(m_format, m_format.fontName, nullptr, nullptr);
}

void CBParagraphPreview::SetFormat(const CBParaFormat& format)
{
    if (m_needsBuilding && GetSafeHwnd()) {
        CBDrawDC dc(this);
        dc.SetZoom(1.0);
        CRect client;
        GetClientRect(&client);
        dc.DPtoLP(&client);
        BuildSample(&dc, client);
    }
    if (m_story.GetStream()) m_story.SetParagraphFormat(format, nullptr, nullptr);
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CBParagraphPreview::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    paint.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    if (m_needsBuilding) return;
    CBDrawDC dc(&paint);
    dc.SetZoom(m_scale);
    CPalette* previous = dc.SelectPalette(&ProgramPalette(), FALSE);
    dc.RealizePalette();
    m_slab.DrawText(&dc);
    if (previous) dc.SelectPalette(previous, FALSE);
}
