// Word Count: the selection's words or the document's, shown in its dialog.
#include "pagora/app/WordCount.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextTool.h"
#include "pagora/dialogs/WordCountDlg.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"

// Counts the words of the selection or of the document's stories and shows the result. A story
// whose first frame is not found as a layout object is left out, and header and footer stories
// count once per kind. CountWordsInDialog takes the selection only if the tool has a story and a
// selection that is more than a caret.
int CountDocumentWords(CBLayoutManager& layout)
{
    int count = 0;
    bool header = false, footer = false;
    for (CBStory* story : layout.GetStories()) {
        auto* box = dynamic_cast<CBLayoutObject*>(layout.FindObjectById(story->GetFirstFrame()));
        if (!box) continue;
        const DWORD kind = box->GetKind();
        if (kind == kindTextHeader || kind == kindTextFooter) {
            // The reference picks the flag of this kind, so three header stories of 4 words each
            // add 4, not 12.
            bool& seen = kind == kindTextHeader ? header : footer;
            if (seen) continue;
            seen = true;
        }
        count += story->CountWords();
    }
    return count;
}

void CountWordsInDialog(CBPubDoc& document, CBTextTool* tool)
{
    const bool selected = tool && tool->GetStory() && tool->GetSelection() && tool->GetSelection()->GetHandle() &&
                          !tool->GetSelection()->IsCaret();
    const int count = selected ? tool->CountSelectedWords() : CountDocumentWords(document.m_layout);
    if (count < 1) return;  // nothing to count: no dialog
    RegisterWordCountDialog();
    CBWordCountDlg dialog(WordCountText(count, selected), tool ? tool->GetView() : nullptr);
    dialog.DoModal();
}
