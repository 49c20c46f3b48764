// The view's answers while data from another program is dragged over it:
// which data it takes, the move, copy or no-drop effect by the keys held,
// and the dragged object's size and grab offset from its descriptor.

#include "pagora/app/PubView.h"

#include "pagora/app/PubApp.h"
#include "pagora/art/DrawDC.h"
#include "platform/gdi/GdiDC.h"
#include "platform/win/WinClipboard.h"

#include <cstring>

namespace {

// The standard object descriptor: its size, then a class id and the aspect
// before the extent (cx, cy) and the grab point (x, y), in HIMETRIC.
constexpr std::size_t kDescriptorExtent = 24, kDescriptorPoint = 32, kDescriptorSmallest = 40;

LONG ReadLong(const unsigned char* bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return LONG(std::int32_t(value));
}

// HIMETRIC (hundredths of a millimetre) to pixels of the screen.
CSize HimetricToPixels(CSize himetric)
{
    HDC screen = GetDC(nullptr);
    const int perInchX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int perInchY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return CSize(LONG(himetric.cx * static_cast<long long>(perInchX) / 2540),
                 LONG(himetric.cy * static_cast<long long>(perInchY) / 2540));
}

}  // namespace

BOOL CPubView::GetObjectDescriptorInfo(COleDataObject* data, CSize& size, CSize* offset)
{
    size = CSize(0, 0);
    if (offset) *offset = CSize(0, 0);
    // The program registers it at start; the same name gives the same format.
    const CLIPFORMAT format =
        ObjectDescriptorFormat() ? ObjectDescriptorFormat() : CLIPFORMAT(RegisterClipboardFormat("Object Descriptor"));
    HGLOBAL block = data && format ? data->GetGlobalData(format) : nullptr;
    if (!block) return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    const bool whole = bytes && GlobalSize(block) >= kDescriptorSmallest;
    if (whole) {
        size = CSize(ReadLong(bytes + kDescriptorExtent), ReadLong(bytes + kDescriptorExtent + 4));
        if (offset) *offset = CSize(ReadLong(bytes + kDescriptorPoint), ReadLong(bytes + kDescriptorPoint + 4));
    }
    GlobalFree(block);
    return whole ? TRUE : FALSE;
}

DROPEFFECT CPubView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    dragAccepted = FALSE;
    dragFormat = 0;
    if (!data) return DROPEFFECT_NONE;
    // Without object servers an item can be made exactly from these formats.
    const CLIPFORMAT accepted[] = {CF_TEXT,
                                   CF_BITMAP,
                                   CF_METAFILEPICT,
                                   CF_DIB,
                                   CLIPFORMAT(graphicFormats[0]),
                                   CLIPFORMAT(graphicFormats[1]),
                                   CLIPFORMAT(graphicFormats[2])};
    for (CLIPFORMAT format : accepted)
        if (format && data->IsDataAvailable(format)) {
            dragAccepted = TRUE;
            dragFormat = format;
            break;
        }
    if (!dragAccepted) return DROPEFFECT_NONE;
    GetObjectDescriptorInfo(data, dragSize, &dragOffset);
    dragSize = HimetricToPixels(dragSize);
    dragOffset = HimetricToPixels(dragOffset);
    dragPoint = CPoint(-1, -1);
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CPubView::OnDragOver(COleDataObject*, DWORD keyState, CPoint point)
{
    if (!dragAccepted) return DROPEFFECT_NONE;
    CBDrawDC dc(this);
    CPoint at;
    DevicePointToLogical(at, point.x, point.y, &dc);
    at.Offset(-dragOffset.cx, -dragOffset.cy);
    DROPEFFECT effect = DROPEFFECT_MOVE;
    if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT))
        effect = DROPEFFECT_NONE;
    else if (keyState & MK_CONTROL)
        effect = DROPEFFECT_COPY;
    if (at != dragPoint) {
        dropEffect = effect;
        dragPoint = at;
    }
    return effect;
}

void CPubView::OnDragLeave()
{
    dropEffect = DROPEFFECT_NONE;
}
