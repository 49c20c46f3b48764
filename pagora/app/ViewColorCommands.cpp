// The view's colour commands: Color Object (the selected text's colour while
// the text tool edits), Color Behind Object and Color Object Frame, each
// through the Color Palette, and their update handlers, which keep the tools
// palette's swatches in step with the selection.

#include "pagora/app/PubView.h"

#include "pagora/app/ColorSwatches.h"
#include "pagora/app/PropertyActions.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "platform/mfc/CmdUI.h"
#include "platform/win/Resources.h"

namespace {

constexpr COLORREF kPaletteRelative = 0x2000000, kWhite = 0xFFFFFF;

std::string Caption(UINT id)
{
    char text[128] = {};
    return ::LoadString(nullptr, id, text, sizeof text) > 0 ? std::string(text) : std::string();
}

// The palette opened on a colour (-1: none marked) with a caption; the
// chosen colour, or nothing when it was cancelled.
bool ChooseColor(CWnd* owner, COLORREF start, UINT caption, bool offerClear, COLORREF& chosen)
{
    CBColorPaletteDlg dialog(owner);
    dialog.currentColor = start | kPaletteRelative;
    dialog.title = Caption(caption);
    dialog.showClear = offerClear;
    if (dialog.DoModal() == IDCANCEL) return false;
    chosen = dialog.chosenColor;
    return true;
}

}  // namespace

bool CPubView::Selecting() const
{
    return currentTool == &selectionTool && !selectionTool.list.empty();
}

void CPubView::OnColorObject()
{
    COLORREF chosen = 0;
    if (EditingText()) {
        const COLORREF start = COLORREF(textTool.GetStory()->GetCharAttribute(charColour));
        if (ChooseColor(this, start, IDS_COLOR_TEXT, false, chosen)) textTool.SetColor(int32_t(chosen));
        return;
    }
    if (!Selecting()) return;
    if (!ChooseColor(this, selectionTool.list.GetColor(), IDS_COLOR_OBJECT, false, chosen)) return;
    selectionTool.list.Color(chosen);
    Invalidate(TRUE);
}

void CPubView::OnColorBehind()
{
    COLORREF chosen = 0;
    if (!Selecting() || !ChooseColor(this, selectionTool.list.GetBehindColor(), IDS_COLOR_BACKGROUND, true, chosen))
        return;
    selectionTool.list.BehindColor(chosen);
    ToolSwatches().Set(swatchBehind, chosen == COLORREF(-1) ? kWhite : chosen);
}

void CPubView::OnColorFrame()
{
    COLORREF chosen = 0;
    if (!Selecting() || !ChooseColor(this, selectionTool.list.GetFrameColor(), IDS_COLOR_FRAME, false, chosen)) return;
    selectionTool.list.FrameColor(chosen);
}

void CPubView::OnUpdateColorObject(CCmdUI* ui)
{
    if (EditingText()) {
        ui->Enable(TRUE);
        ToolSwatches().Set(swatchObject, COLORREF(textTool.GetStory()->GetCharAttribute(charColour)));
        return;
    }
    const bool enabled = currentTool == &selectionTool && selectionTool.AnyHasFlags(kMayColor);
    ui->Enable(enabled);
    if (enabled) ToolSwatches().Set(swatchObject, selectionTool.list.GetColor());
}

void CPubView::OnUpdateColorBehind(CCmdUI* ui)
{
    const bool enabled = currentTool == &selectionTool && selectionTool.AnyHasFlags(kMayColorBehind);
    ui->Enable(enabled);
    if (enabled) ToolSwatches().Set(swatchBehind, selectionTool.list.GetBehindColor());
}

void CPubView::OnUpdateColorFrame(CCmdUI* ui)
{
    const bool enabled =
        currentTool == &selectionTool && selectionTool.AnyHasFlags(kMayColorFrame) && selectionTool.list.AnyFramed();
    ui->Enable(enabled);
    if (enabled) ToolSwatches().Set(swatchFrame, selectionTool.list.GetFrameColor());
}
