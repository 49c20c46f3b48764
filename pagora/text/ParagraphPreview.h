#pragma once
// CBParagraphPreview: the paragraph dialogs' sample, three paragraphs of
// "Sample Text" laid out by the program's own engine in a text box as wide
// as a letter page (8.5 in), shrunk to the window: the outer two light grey
// and plain, the middle one black and in the format the dialog chooses.
// The sample is built at the first SetFormat; later formats restyle the
// middle paragraph only. It shares the samples' styles (SampleStyles.h).

#include <string>

#include "pagora/dialogs/FormatRecords.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/TextSlab.h"

class CBDrawDC;

class CBParagraphPreview : public CBParaFormatSample {
public:
    CBParagraphPreview();
    ~CBParagraphPreview() override;
    CBParagraphPreview(const CBParagraphPreview&) = delete;
    CBParagraphPreview& operator=(const CBParagraphPreview&) = delete;

    // Builds the sample when it is not yet built, restyles the middle
    // paragraph, repaints.
    void SetFormat(const CBParaFormat& format) override;
    // The sample in a window whose client area is `client` in logical units
    // of the context at scale 1.0.
    void BuildSample(CBDrawDC* dc, const CRect& client);
    BOOL NeedsBuilding() const { return m_needsBuilding; }
    double Scale() const { return m_scale; }
    CBStory& SampleStory() { return m_story; }
    CBTextSlab& SampleSlab() { return m_slab; }

    static constexpr int32_t kSampleWidth = 12240;  // 8.5 inches

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_needsBuilding = TRUE;
    double m_scale = 1.0;
    CBCharFormat m_format;
    CBTextSlab m_slab;
    CBStory m_story;
    CBTextSelection m_selection;
};

// String 3007: one paragraph of the sample, ended by a line break.
std::string ParagraphSampleText();
