// The dialogs of the object commands: Object Position, Scale, Text Around
// Graphic and Align themselves, Frame as an entry point until its dialog is built.
#include "pagora/app/ObjectDialogs.h"

#include "pagora/app/PositionPreview.h"
#include "pagora/app/StandInDialog.h"
#include "pagora/dialogs/AlignDlg.h"
#include "pagora/dialogs/ScaleDlg.h"
#include "pagora/dialogs/TextAroundGraphicDlg.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

FrameDialog& Frame()
{
    static FrameDialog dialog;
    return dialog;
}
TextAroundGraphicDialog& TextAroundGraphic()
{
    static TextAroundGraphicDialog dialog;
    return dialog;
}
ObjectPositionDialog& ObjectPosition()
{
    static ObjectPositionDialog dialog;
    return dialog;
}
ScaleDialog& Scale()
{
    static ScaleDialog dialog;
    return dialog;
}
AlignDialog& Align()
{
    static AlignDialog dialog;
    return dialog;
}

// Writes the form that Numbers reads: {-1, 0} becomes "-1;0".
std::string Joined(std::initializer_list<long> values)
{
    std::string text;
    for (long v : values) text += (text.empty() ? "" : ";") + std::to_string(v);
    return text;
}

// Exactly `count` whole numbers separated by ";", each within the range of an int.
std::optional<std::vector<int>> Numbers(const std::string& text, size_t count)
{
    std::vector<int> numbers;
    const char* at = text.c_str();
    while (true) {
        char* end = nullptr;
        // strtol reports overflow only through errno and does not clear it on success, so an old
        // ERANGE would otherwise refuse a good number.
        errno = 0;
        const long v = std::strtol(at, &end, 10);
        // `end == at` means no digits were found, which refuses an empty text and the empty part
        // after the last ";" in "12;". The explicit bounds matter where long is wider than int;
        // they also refuse -2147483648.
        if (end == at || errno == ERANGE || v < -2147483647L || v > 2147483647L) return std::nullopt;
        numbers.push_back(int(v));
        if (*end == '\0') break;
        if (*end != ';') return std::nullopt;
        at = end + 1;
    }
    // Counted only at the end, so too many numbers are refused just like too few: "1;2;3" is no
    // answer when two are wanted.
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

// The stand-in's answer as `count` numbers; nothing when cancelled or malformed.
std::optional<std::vector<int>> Ask(unsigned templateId, std::string text, size_t count)
{
    std::optional<std::string> answer = AskStandInDialog(templateId, std::move(text));
    return answer ? Numbers(*answer, count) : std::nullopt;
}

}  // namespace

bool RunFrameDialog(int& style, int& shadow)
{
    if (Frame()) return Frame()(style, shadow);
    const auto chosen = Ask(kFrameTemplate, Joined({style, shadow}), 2);
    if (!chosen) return false;
    style = (*chosen)[0];
    // Reduces whatever number was given to 0 or 1.
    shadow = (*chosen)[1] != 0;
    return true;
}

bool RunTextAroundGraphicDialog(int& mode, int& spacing)
{
    if (TextAroundGraphic()) return TextAroundGraphic()(mode, spacing);
    RegisterTextAroundGraphicDialog();
    CBTextAroundGraphicDlg dialog;
    dialog.wrapMode = mode;
    dialog.spacing = spacing;
    if (dialog.DoModal() != IDOK) return false;
    mode = dialog.wrapMode;
    spacing = dialog.spacing;
    return true;
}

bool RunObjectPositionDialog(CBLayoutObject& object, CBLayoutManager& layout, CRect& rect)
{
    // A replacement is asked before the page is looked up, so it also runs for an object whose
    // page cannot be found; the built-in dialog needs the page for its size and preview.
    if (ObjectPosition()) return ObjectPosition()(rect);
    CBPage* page = layout.FindPageById(object.GetPageId());
    if (!page) return false;
    RegisterObjectPositionDialog();
    CBObjectPlacement placement;
    placement.rect = rect;
    page->GetPageSize(&placement.pageWidth, &placement.pageHeight);
    // The size limit depends on the kind of object, and the text box and line flags tell the
    // dialog which kind it is placing.
    placement.sizeLimit = layout.GetObjectSizeLimit(object.GetKind());
    placement.printable = layout.QueryPrinterPage();
    placement.textBox = object.IsKind(kindText);
    placement.line = object.IsKind(kindLine);
    // Declared before the dialog, which keeps a pointer to it, so that it outlives the dialog.
    CBPositionPreview preview;
    preview.Init(layout, *page, object.GetId());
    CBObjectPositionDlg dialog(placement, &preview);
    if (dialog.DoModal() != IDOK) return false;
    rect = dialog.GetRectTwips();
    return true;
}

bool RunScaleDialog(int& percent, int least, int most)
{
    if (Scale()) return Scale()(percent, least, most);
    RegisterScaleDialog();
    CBScaleDlg dialog(percent, least, most);
    if (dialog.DoModal() != IDOK) return false;
    percent = dialog.scale;
    return true;
}

bool RunAlignDialog(int& choice)
{
    if (Align()) return Align()(choice);
    RegisterAlignDialog();
    CBAlignDlg dialog;
    // Compared with 0 and not with IDOK, so Cancel also counts as having run. Callers must
    // therefore look at `choice` and not only at the result.
    if (dialog.DoModal() == 0) return false;
    choice = dialog.choice;
    return true;
}

void SetAlignDialog(AlignDialog dialog)
{
    Align() = std::move(dialog);
}

void SetFrameDialog(FrameDialog dialog)
{
    Frame() = std::move(dialog);
}
void SetTextAroundGraphicDialog(TextAroundGraphicDialog dialog)
{
    TextAroundGraphic() = std::move(dialog);
}
void SetObjectPositionDialog(ObjectPositionDialog dialog)
{
    ObjectPosition() = std::move(dialog);
}
void SetScaleDialog(ScaleDialog dialog)
{
    Scale() = std::move(dialog);
}
