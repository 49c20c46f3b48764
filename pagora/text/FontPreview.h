#pragma once
// CBFontPreview: the font dialogs' sample, a line of text laid out and drawn
// by the program's own engine in a text box of its own, so spacing, capitals
// and colour look as they will on the page. It holds the Text Settings
// record the dialog chooses; SetFormat restyles the whole sample with it.
// The sample is built at the first paint (or by BuildSample); a format set
// before then is only kept and applied by the build. Every sample of the run
// shares one style set, spec manager and starting spec (style 2).

#include <string>

#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/Wnd.h"

class CBDrawDC;

class CBFontPreview : public CBCharFormatSample {
public:
    CBFontPreview();
    ~CBFontPreview() override;
    CBFontPreview(const CBFontPreview&) = delete;
    CBFontPreview& operator=(const CBFontPreview&) = delete;

    // Keeps the record; restyles the sample when it is built; repaints the window when there is one.
    void SetFormat(const CBCharFormat& format) override;
    // The text shown, before the sample is built (the selected text of the command).
    void SetText(const std::string& text) { m_text = text; }
    // The sample in the box given in logical units of the context, selected whole.
    void BuildSample(CBDrawDC* dc, const CRect& box);
    BOOL NeedsBuilding() const { return m_needsBuilding; }
    const CBCharFormat& Format() const { return m_format; }
    CBStory& SampleStory() { return m_story; }
    CBTextSlab& SampleSlab() { return m_slab; }

    static constexpr const char* kSampleText = "Abcd Efg, Hijk Lmnop. Qrs, Tuv, Wxyz! 12345 & 67890";

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_needsBuilding = TRUE;
    std::string m_text = kSampleText;
    CBCharFormat m_format;
    CBTextSlab m_slab;
    CBStory m_story;
    CBTextSelection m_selection;
};
