// The render bitmap an opaque text box composes its text in on the screen before one copy to the
// window.
#include "pagora/text/RenderBitmap.h"

#include "pagora/art/Palettes.h"

CBRenderBitmap::~CBRenderBitmap()
{
    if (m_bitmap) ::DeleteObject(m_bitmap);
}

BOOL CBRenderBitmap::Ensure(CDC* dc, const CRect& rect)
{
    CRect device = rect;
    dc->LPtoDP(&device);
    device.NormalizeRect();
    device.right += 32;
    device.bottom += 32;
    device.right = device.left + ((device.Width() + 3) & ~3);
    if (m_bitmap && m_extent.Width() >= device.Width() && m_extent.Height() >= device.Height()) return TRUE;
    m_extent = device;
    if (m_bitmap) ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[kProgramColourCount];
    } info{};
    info.header.biSize = 40;
    info.header.biWidth = device.Width();
    info.header.biHeight = device.Height();  // bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    // the shared palette as it stands (the user's colours in entries 8 and 9), else the fixed table
    PALETTEENTRY entries[kProgramColourCount];
    const CPalette& palette = ProgramPalette();
    if (!palette.GetSafeHandle() ||
        palette.GetPaletteEntries(0, kProgramColourCount, entries) != UINT(kProgramColourCount))
        std::copy(ProgramColourTable(), ProgramColourTable() + kProgramColourCount, entries);
    for (int i = 0; i < kProgramColourCount; ++i)
        info.colors[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    void* bits = nullptr;
    m_bitmap =
        ::CreateDIBSection(dc->GetSafeHdc(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    return m_bitmap != nullptr;
}
