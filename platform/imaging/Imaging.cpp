// The library's calls: the handle table, files, packed and device bitmaps,
// the operations in place, saving and painting.

#include "platform/imaging/ImagingInternal.h"

#include "platform/win/Windows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace imaging {
namespace {

// Implements the calls that work on pictures by handle. A picture enters through a load or
// conversion call ending in Keep, later calls look it up with Find, and it stays in the one shared
// State until ImgDeleteImage removes it. The editing calls check their arguments and then replace
// the picture's Dib with a newly computed one, so a refused call leaves the picture as it was.
// Nothing here locks the State, so calls must not run on several threads at once.
constexpr std::size_t kMaxFileBytes = 512u * 1024 * 1024;

// The editing calls replace dib and leave both rectangles alone, so after a crop or a turn they
// must be set again if they are to follow the new size.
struct Picture {
    Dib dib;
    RECT part{};  // all 0: the whole picture
    RECT dest{};
    // A separate flag, because an all-zero dest counts as set, whereas an all-zero part means the
    // whole picture.
    bool hasDest = false;
};

struct State {
    std::map<ImageHandle, Picture> pictures;
    // Counts up from 1, and deleting a picture does not give its number back, so the next picture
    // does not take over a stale handle.
    ImageHandle next = 1;
    // 0, 0 means no load size; a set size applies to every later ImgLoadFile until it is changed.
    int loadWidth = 0, loadHeight = 0;
};

State& S()
{
    // Built on first use, so it does not depend on the order in which other static objects start
    // up.
    static State s;
    return s;
}

// The pointer survives adding or deleting other pictures, since std::map does not move its
// entries; it ends when this handle is deleted.
Picture* Find(ImageHandle image)
{
    auto it = S().pictures.find(image);
    return it == S().pictures.end() ? nullptr : &it->second;
}

ImageHandle Keep(Dib dib)
{
    const ImageHandle handle = S().next++;
    // The new entry starts with default rectangles, so it paints whole and at its own size.
    S().pictures[handle].dib = std::move(dib);
    return handle;
}

int ReadFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    if (!path) return ImgBadArgument;
    // Opened at the end, so that tellg gives the size; seekg goes back to the start before
    // reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return ImgCannotOpen;
    const std::streamoff size = in.tellg();
    if (size < 0) return ImgCannotOpen;
    // Checked before the resize, so a huge file costs no memory.
    if (std::size_t(size) > kMaxFileBytes) return ImgTooLarge;
    bytes.resize(std::size_t(size));
    in.seekg(0);
    // An empty file is no read error: bytes stays empty and the format tests decide.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return ImgCannotOpen;
    return ImgOk;
}

bool SizeOk(int width, int height)
{
    // Both sides are bounded before they are multiplied: at most 32767 * 32767 = 1073676289, which
    // fits even a 32-bit long.
    return width > 0 && height > 0 && width <= 32767 && height <= 32767 && long(width) * height <= kMaxImagePixels;
}

// A DIB of the picture to hand to platform/gdi: header and table as one BITMAPINFO.
const BITMAPINFO* InfoOf(const Dib& dib)
{
    // Relies on the Dib constructor putting the header and then the colour table at the very start
    // of the bytes.
    return reinterpret_cast<const BITMAPINFO*>(dib.Bytes().data());
}

}  // namespace
}  // namespace imaging

using namespace imaging;

int ImgIdentifyFile(const char* path, int* format, ImgFileRecord* record)
{
    // Reset before the file is opened, so a failed read leaves no old values behind. A file that
    // opens but matches no format still returns ImgOk.
    if (format) *format = ImgFormatUnknown;
    if (record) *record = ImgFileRecord{};
    std::vector<std::uint8_t> bytes;
    if (int error = ReadFile(path, bytes)) return error;
    const Identification id = Identify(bytes.data(), bytes.size());
    if (format) *format = id.format;
    if (record) *record = id.record;
    return ImgOk;
}

int ImgDeleteImage(ImageHandle image)
{
    // erase returns the number of entries removed, so deleting a handle a second time gives
    // ImgBadHandle.
    return S().pictures.erase(image) ? ImgOk : ImgBadHandle;
}

int ImgLoadFile(const char* path, ImageHandle* image)
{
    if (!image) return ImgBadArgument;
    std::vector<std::uint8_t> bytes;
    if (int error = ReadFile(path, bytes)) return error;
    ReadResult r = DecodeFileBytes(bytes.data(), bytes.size());
    if (r.error) return r.error;
    // Only this call applies the load size; ImgLoadBytes and ImgFromPackedDib keep the picture's
    // own.
    if (S().loadWidth > 0 && S().loadHeight > 0) r.dib = Resample(r.dib, S().loadWidth, S().loadHeight);
    *image = Keep(std::move(r.dib));
    return ImgOk;
}

int ImgSetLoadSize(int width, int height)
{
    // 0, 0 switches the load size off. A single zero, as in 640, 0, fails SizeOk and is refused.
    if ((width != 0 || height != 0) && !SizeOk(width, height)) return ImgBadArgument;
    S().loadWidth = width;
    S().loadHeight = height;
    return ImgOk;
}

int ImgFromPackedDib(int width, int height, int bits, const void* packed, std::size_t size, ImageHandle* image)
{
    if (!packed || !image) return ImgBadArgument;
    const auto* data = static_cast<const std::uint8_t*>(packed);
    ReadResult r = ReadPackedDib(data, size);
    if (r.error) return r.error;
    if (width || height || bits) {
        // The sizes asked for must be the header's (height as stored, either sign).
        const int storedBits = size >= 16 ? (data[0] == 12 ? data[10] | data[11] << 8 : data[14] | data[15] << 8) : 0;
        // The depth is compared with the header's, not the picture's, because 16 and 32-bit input
        // has become 24 bits by now. Three zeros skip the whole test.
        if (width != r.dib.Width() || std::abs(height) != r.dib.Height() || bits != storedBits) return ImgBadArgument;
    }
    *image = Keep(std::move(r.dib));
    return ImgOk;
}

int ImgFromBitmap(HBITMAP bitmap, HPALETTE, ImageHandle* image)
{
    if (!bitmap || !image) return ImgBadArgument;
    BITMAP b{};
    if (!GetObject(bitmap, sizeof b, &b) || !SizeOk(b.bmWidth, b.bmHeight)) return ImgNoBitmap;
    Dib dib(b.bmWidth, b.bmHeight, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // With this header GDI converts a bitmap of whatever depth to 24 bits. That depth needs no
    // colour table, so the single entry in BITMAPINFO is enough.
    info.bmiHeader = *dib.Header();
    std::vector<std::uint8_t> rows(std::size_t(dib.RowBytes()) * std::size_t(dib.Height()));
    const int lines = GetDIBits(dc, bitmap, 0, UINT(b.bmHeight), rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (lines != b.bmHeight) return ImgNoBitmap;
    // Row(0) is the top line and the last one in the buffer: with 3 rows, y = 0 copies from row 2.
    for (int y = 0; y < dib.Height(); ++y)  // rows came bottom-up, as the picture keeps them
        std::copy_n(
            rows.data() + std::size_t(dib.Height() - 1 - y) * std::size_t(dib.RowBytes()), dib.RowBytes(), dib.Row(y));
    *image = Keep(std::move(dib));
    return ImgOk;
}

int ImgGetDimensions(ImageHandle image, int* width, int* height, int* bits)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (width) *width = p->dib.Width();
    if (height) *height = p->dib.Height();
    if (bits) *bits = p->dib.Bits();
    return ImgOk;
}

// The header still belongs to the picture: the caller must not free it, and must fetch it again
// after an edit, which replaces the Dib it came from.
int ImgGetDib(ImageHandle image, const BITMAPINFOHEADER** dib)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!dib) return ImgBadArgument;
    *dib = p->dib.Header();
    return ImgOk;
}

// Leaves the picture unchanged and makes a new bitmap, which the caller owns and frees with
// DeleteObject.
int ImgToBitmap(ImageHandle image, int width, int height, HBITMAP* bitmap, HPALETTE)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!bitmap || width < 0 || height < 0) return ImgBadArgument;
    // Both sizes must be given to scale; 100, 0 keeps the picture's own size.
    const bool resample = width > 0 && height > 0 && (width != p->dib.Width() || height != p->dib.Height());
    if (resample && !SizeOk(width, height)) return ImgBadArgument;
    // Held in a local of its own so that the reference below stays valid until GDI has copied the
    // rows.
    const Dib scaled = resample ? Resample(p->dib, width, height) : Dib();
    const Dib& dib = resample ? scaled : p->dib;
    HDC screen = GetDC(nullptr);
    HBITMAP made = CreateDIBitmap(screen, dib.Header(), CBM_INIT, dib.Bits0(), InfoOf(dib), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!made) return ImgNoBitmap;
    *bitmap = made;
    return ImgOk;
}

int ImgResize(ImageHandle image, int width, int height, int method)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (method != 0 || !SizeOk(width, height)) return ImgBadArgument;
    // The result is complete before it is assigned, so the old Dib can serve as the source. The
    // other editing calls rely on the same order.
    p->dib = Resample(p->dib, width, height);
    return ImgOk;
}

int ImgBrightness(ImageHandle image, int channels, int mode, double contrast, double brightness)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    // The ranges are written as negated tests so that NaN, for which every comparison is false, is
    // refused too.
    if (channels != 0 || mode != 1 || !(brightness >= -255 && brightness <= 255) || !(contrast >= 0 && contrast <= 16))
        return ImgBadArgument;
    // int() cuts towards zero, so half is added away from zero first: 2.6 gives 3 and -2.6 gives
    // -3.
    const int offset = int(brightness >= 0 ? brightness + 0.5 : brightness - 0.5);
    // Contrast in 256ths: 1.0 becomes 256, 1.5 becomes 384, and the limit of 16 becomes 4096.
    const int contrast256 = int(contrast * 256 + 0.5);
    p->dib = Brighten(p->dib, offset, contrast256);
    return ImgOk;
}

int ImgSharpen(ImageHandle image, int region, int amount)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (region != 0 || amount < 1 || amount > 4) return ImgBadArgument;
    p->dib = Sharpen(p->dib, amount);
    return ImgOk;
}

int ImgBlur(ImageHandle image, int region, int amount)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (region != 0 || amount < 1 || amount > 4) return ImgBadArgument;
    p->dib = Blur(p->dib, amount);
    return ImgOk;
}

int ImgPromote(ImageHandle image, int mode)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (mode != 3) return ImgBadArgument;
    // A picture already at 24 bits comes back as an equal copy. ImgReadRow and ImgWriteRow refuse
    // other depths, so this call has to come before them.
    p->dib = ToTrueColour(p->dib);
    return ImgOk;
}

int ImgRotate(ImageHandle image, int code)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (code < 1 || code > 3) return ImgBadArgument;
    p->dib = QuarterTurn(p->dib, code);
    return ImgOk;
}

int ImgMirror(ImageHandle image, int code)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (code != 0 && code != 1) return ImgBadArgument;
    p->dib = Mirror(p->dib, code);
    return ImgOk;
}

int ImgCrop(ImageHandle image, const RECT* rect)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    // right and bottom are exclusive: on a 100 by 50 picture, 0, 0, 100, 50 keeps everything.
    // Empty or reversed rectangles are refused.
    if (!rect || rect->left < 0 || rect->top < 0 || rect->right > p->dib.Width() || rect->bottom > p->dib.Height() ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return ImgBadArgument;
    p->dib = Crop(p->dib, *rect);
    return ImgOk;
}

int ImgReadRow(ImageHandle image, int row, void* buffer, int mode)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!buffer || mode != 2 || p->dib.Bits() != 24 || row < 0 || row >= p->dib.Height()) return ImgBadArgument;
    // Blue, green, red for each pixel, without the row's padding: a width of 101 needs a buffer of
    // 303 bytes. Row 0 is the top line.
    std::memcpy(buffer, p->dib.Row(row), std::size_t(p->dib.Width()) * 3);
    return ImgOk;
}

int ImgWriteRow(ImageHandle image, int row, const void* buffer, int mode)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!buffer || mode != 2 || p->dib.Bits() != 24 || row < 0 || row >= p->dib.Height()) return ImgBadArgument;
    std::memcpy(p->dib.Row(row), buffer, std::size_t(p->dib.Width()) * 3);
    return ImgOk;
}

int ImgSaveFile(ImageHandle image, const char* path, long format)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!path || format != ImgSaveBmp) return ImgBadArgument;
    const std::vector<std::uint8_t> bytes = BmpFileBytes(p->dib);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return ImgWriteFailed;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closed even after a short write, and its result counts, because buffered bytes may reach the
    // disk only here. On either failure the partial file is removed.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(path);
        return ImgWriteFailed;
    }
    return ImgOk;
}

int ImgSaveBytes(ImageHandle image, long format, std::vector<std::uint8_t>* bytes)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!bytes || format != ImgSaveBmp) return ImgBadArgument;
    *bytes = BmpFileBytes(p->dib);
    return ImgOk;
}

int ImgLoadBytes(const void* data, std::size_t size, ImageHandle* image)
{
    // Null data is accepted with size 0, as the format tests then read no byte.
    if (!image || (!data && size)) return ImgBadArgument;
    ReadResult r = DecodeFileBytes(static_cast<const std::uint8_t*>(data), size);
    if (r.error) return r.error;
    *image = Keep(std::move(r.dib));
    return ImgOk;
}

int ImgSetDisplayOptions(ImageHandle image, HWND, int, const ImgDisplayOptions*)
{
    return Find(image) ? ImgOk : ImgBadHandle;
}

int ImgSetDisplayPart(ImageHandle image, int left, int top, int right, int bottom)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    // Counted from the picture's top left corner; four zeros go back to the whole picture.
    p->part = RECT{left, top, right, bottom};
    return ImgOk;
}

int ImgSetDestRect(ImageHandle image, const RECT* rect)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    if (!rect) return ImgBadArgument;
    p->dest = *rect;
    // No call clears this again, so later paints keep using a destination rectangle.
    p->hasDest = true;
    return ImgOk;
}

int ImgPaint(ImageHandle image, HDC dc)
{
    Picture* p = Find(image);
    if (!p) return ImgBadHandle;
    const Dib& dib = p->dib;
    // Kept counted from the top until the call: in a 100-row picture, top 10 and bottom 30 become
    // source y 70 and height 20.
    RECT part = p->part;
    if (part.left == 0 && part.top == 0 && part.right == 0 && part.bottom == 0)
        part = RECT{0, 0, dib.Width(), dib.Height()};
    // Without a destination the part is stretched to the full picture size: 100 by 50 out of 200
    // by 100 is drawn at twice its size.
    const RECT dest = p->hasDest ? p->dest : RECT{0, 0, dib.Width(), dib.Height()};
    // COLORONCOLOR drops surplus lines instead of combining them. The old mode is put back
    // afterwards because the DC is the caller's.
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    // Rows are bottom-up: the source rectangle is measured from the last row.
    const int lines = StretchDIBits(dc,
                                    dest.left,
                                    dest.top,
                                    dest.right - dest.left,
                                    dest.bottom - dest.top,
                                    part.left,
                                    dib.Height() - part.bottom,
                                    part.right - part.left,
                                    part.bottom - part.top,
                                    dib.Bits0(),
                                    InfoOf(dib),
                                    DIB_RGB_COLORS,
                                    SRCCOPY);
    SetStretchBltMode(dc, old);
    return lines > 0 ? ImgOk : ImgNoBitmap;
}

int ImgPaintBitmap(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y)
{
    BITMAP b{};
    if (!dc || !bitmap || !GetObject(bitmap, sizeof b, &b)) return ImgBadArgument;
    HPALETTE oldPalette = nullptr;
    if (palette) {
        // The palette must be selected and realized before the BitBlt for its colours to apply to
        // the drawing.
        oldPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const BOOL done = BitBlt(dc, x, y, b.bmWidth, b.bmHeight, memory, 0, 0, SRCCOPY);
    // Takes the caller's bitmap out before the memory DC goes, since a bitmap can be selected into
    // only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    return done ? ImgOk : ImgNoBitmap;
}
