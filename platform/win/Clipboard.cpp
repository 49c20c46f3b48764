// The clipboard through QClipboard, and the memory blocks (GlobalAlloc) that
// carry text to it.

#include "platform/win/WinCore.h"

#include "platform/base/CodePage.h"
#include "platform/base/Text.h"
#include "platform/gdi/GdiQt.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exchanges data between numbered clipboard formats and the MIME names the desktop uses. What a
// program sets between OpenClipboard and CloseClipboard gathers in one pending OfferedData, which
// is published at the close; formats set without data are rendered when somebody asks for them.
// Reading goes to the desktop's clipboard and returns blocks or bitmaps that the close frees
// again, unless TakeClipboardData took the block. The memory blocks live in a table keyed by their
// own address, so a handle is also the pointer to its bytes.
struct Block {
    std::vector<std::uint8_t> bytes;
};

std::map<void*, std::unique_ptr<Block>>& Blocks()
{
    static std::map<void*, std::unique_ptr<Block>> blocks;
    return blocks;
}

const char* const kPlainUtf8 = "text/plain;charset=utf-8";
const char* const kPlain = "text/plain";
const char* const kPng = "image/png";
const char* const kBmp = "image/bmp";
const char* const kQtImage = "application/x-qt-image";  // what QClipboard::image asks for

// Puts the value together byte by byte, low byte first, so the address needs no alignment.
std::uint32_t Read32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

// A packed DIB (header, colour table or masks, rows) as a BMP file: the
// 14-byte file header put before it. Empty when the header does not fit.
QByteArray BmpFileOfDib(const std::uint8_t* dib, std::size_t size)
{
    // The fields read below end at byte 36, so 40 bytes make each of these reads stay inside the
    // block.
    if (size < 40) return {};
    const std::uint32_t headerSize = Read32(dib);
    if (headerSize < 40 || headerSize > size) return {};
    const unsigned bitCount = unsigned(dib[14]) | unsigned(dib[15]) << 8;
    const std::uint32_t compression = Read32(dib + 16);
    std::uint32_t colours = Read32(dib + 32);
    // A count of zero stands for the full table at 8 bits or fewer: 8 bits give 256 entries, 1 bit
    // gives 2. Deeper pictures have no table unless they state a count.
    if (!colours && bitCount <= 8) colours = 1u << bitCount;
    if (colours > 256) return {};
    std::uint32_t table = colours * 4;
    if (headerSize == 40 && compression == 3) table += 12;  // BI_BITFIELDS masks
    // Where the pixel rows begin in the file. A 24-bit picture with a 40-byte header gives 14 + 40
    // + 0 = 54; an 8-bit one gives 14 + 40 + 1024 = 1078. The sum is 64-bit so that a huge header
    // size can't wrap round before the check below.
    const std::uint64_t offset = 14ull + headerSize + table;
    const std::uint64_t fileSize = 14ull + size;
    if (offset > fileSize || fileSize > 0xFFFFFFFFull) return {};
    QByteArray file(14, '\0');
    file[0] = 'B', file[1] = 'M';
    // Both numbers are stored low byte first: the file size in bytes 2 to 5, the offset of the
    // rows in bytes 10 to 13.
    for (int i = 0; i < 4; ++i) {
        file[2 + i] = char((fileSize >> (8 * i)) & 0xFF);
        file[10 + i] = char((offset >> (8 * i)) & 0xFF);
    }
    file.append(reinterpret_cast<const char*>(dib), qsizetype(size));
    return file;
}

// The image in a file format Qt writes ("PNG", "BMP").
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image or a failed save gives empty bytes, which callers take as no data.
    if (image.isNull() || !image.save(&buffer, format)) return {};
    return bytes;
}

// A picture's bytes under a desktop name: a BMP file or a PNG of a DIB.
QByteArray PictureBytes(const QByteArray& dib, const QString& mime)
{
    // A DIB that doesn't fit gives empty bytes here. The PNG is then empty too, because no image
    // can be read from them.
    const QByteArray bmp =
        BmpFileOfDib(reinterpret_cast<const std::uint8_t*>(dib.constData()), std::size_t(dib.size()));
    if (mime.compare(kBmp, Qt::CaseInsensitive) == 0) return bmp;
    return Encoded(QImage::fromData(bmp, "BMP"), "PNG");
}

// The format a desktop name stands for among the offered ones; 0 when none.
UINT FormatOfMime(const std::vector<UINT>& formats, const QString& mime)
{
    for (UINT format : formats)
        for (const std::string& name : ClipboardMimeTypes(format))
            if (mime.compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return format;
    return 0;
}

// What this program puts on the clipboard: the blocks set at once, the
// formats offered for rendering on request with their renderer, and the
// picture (the library's own image data).
class OfferedData : public QMimeData {
public:
    void Offer(UINT format, std::vector<std::uint8_t> bytes)
    {
        // Dropping the earlier entry first keeps each format in the order once and lets the last
        // setting win, whether it brought bytes or was left for rendering.
        Forget(format);
        order.push_back(format);
        blocks[format] = std::move(bytes);
    }
    void Delay(UINT format)
    {
        // Only the number is recorded. With no block stored for it, BytesOf turns to the renderer
        // when the data is wanted.
        Forget(format);
        order.push_back(format);
    }
    // Takes ownership: the renderer is deleted with this object or when another one replaces it.
    void SetRenderer(ClipboardRenderer* r) { renderer.reset(r); }
    bool RenderedBy(const ClipboardRenderer* r) const { return r && renderer.get() == r; }
    // A bitmap's pixels, offered as PNG and BMP (not as a DIB of its own).
    void OfferPicture(const QImage& image)
    {
        setImageData(image);
        picture = image;
    }
    // A renderer alone doesn't count as content, so an opening that set nothing else publishes
    // nothing.
    bool Empty() const { return order.empty() && QMimeData::formats().isEmpty(); }

    QStringList formats() const override
    {
        QStringList all = QMimeData::formats();
        if (!picture.isNull())
            for (const std::string& name : ClipboardMimeTypes(CF_BITMAP))
                if (!all.contains(QString::fromStdString(name))) all << QString::fromStdString(name);
        for (UINT format : order)
            for (const std::string& name : ClipboardMimeTypes(format))
                if (!all.contains(QString::fromStdString(name))) all << QString::fromStdString(name);
        // A DIB made on request is this program's picture too.
        if (std::find(order.begin(), order.end(), CF_DIB) != order.end() && !all.contains(kQtImage)) all << kQtImage;
        return all;
    }
    // Answers from the list of names alone, so asking whether a format is there never runs the
    // renderer.
    bool hasFormat(const QString& mime) const override { return formats().contains(mime, Qt::CaseInsensitive); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override
    {
        // Reached when the DIB was only promised: no image was stored with setImageData, so one is
        // made from the rendered bytes. A DIB set with its data has stored its image already, and
        // that one is used.
        if (mime == kQtImage && !QMimeData::formats().contains(kQtImage) &&
            std::find(order.begin(), order.end(), CF_DIB) != order.end()) {
            const QByteArray dib = BytesOf(CF_DIB);
            return QImage::fromData(
                BmpFileOfDib(reinterpret_cast<const std::uint8_t*>(dib.constData()), std::size_t(dib.size())), "BMP");
        }
        // Formats set by number come before the picture, so with both present a request for PNG is
        // answered from the DIB.
        const UINT format = FormatOfMime(order, mime);
        if (!format) {
            if (!picture.isNull() && FormatOfMime({CF_BITMAP}, mime))
                return Encoded(picture, mime.compare(kBmp, Qt::CaseInsensitive) == 0 ? "BMP" : "PNG");
            return QMimeData::retrieveData(mime, type);
        }
        QByteArray bytes = BytesOf(format);
        if (format == CF_DIB) return PictureBytes(bytes, mime);
        if (format != CF_TEXT) return bytes;
        // The text ends at its first zero byte, as a rendered block may carry a terminator and
        // unused bytes after it.
        if (const qsizetype end = bytes.indexOf('\0'); end >= 0) bytes.truncate(end);
        // A caller that asks for a string gets decoded text; others get the UTF-8 bytes.
        if (type.id() == QMetaType::QString) return QString::fromUtf8(bytes);
        return bytes;
    }

private:
    // A format's bytes: its block, or what the renderer makes of it.
    QByteArray BytesOf(UINT format) const
    {
        QByteArray bytes;
        // Stored bytes win over the renderer. A rendered block is copied and freed at once and the
        // result isn't kept, so each request renders again. Without block or renderer the result
        // is empty.
        if (auto it = blocks.find(format); it != blocks.end()) {
            bytes = QByteArray(reinterpret_cast<const char*>(it->second.data()), qsizetype(it->second.size()));
        } else if (renderer) {
            if (HGLOBAL block = renderer->RenderFormat(format)) {
                bytes = QByteArray(static_cast<const char*>(GlobalLock(block)), qsizetype(GlobalSize(block)));
                GlobalFree(block);
            }
        }
        return bytes;
    }
    void Forget(UINT format)
    {
        order.erase(std::remove(order.begin(), order.end(), format), order.end());
        blocks.erase(format);
    }
    std::vector<UINT> order;
    std::map<UINT, std::vector<std::uint8_t>> blocks;
    std::unique_ptr<ClipboardRenderer> renderer;
    QImage picture;
};

struct ClipboardState {
    bool open = false;
    // Stays set after the close, so GetClipboardOwner still answers then.
    HWND owner = nullptr;
    OfferedData* pending = nullptr;  // what this opening sets, published at the close
    std::vector<HANDLE> handedOut;   // GetClipboardData results, freed at close
    // Kept apart from the blocks because bitmaps are released with DeleteObject, not GlobalFree.
    std::vector<HBITMAP> handedOutBitmaps;
};

ClipboardState& C()
{
    static ClipboardState state;
    return state;
}

QClipboard* Board()
{
    // QGuiApplication::clipboard needs an application object, so one is made sure of first.
    win::EnsureApplication();
    return QGuiApplication::clipboard();
}

OfferedData& Pending()
{
    // Made on first use: an opening that only reads leaves pending null, and the close then leaves
    // the desktop's clipboard as it is.
    auto& c = C();
    if (!c.pending) c.pending = new OfferedData;
    return *c.pending;
}

// The clipboard's text as UTF-8: UTF-8 when it is valid, else code page 1252.
std::string ClipboardText(const QMimeData& data)
{
    QByteArray raw;
    if (data.hasFormat(kPlainUtf8))
        raw = data.data(kPlainUtf8);
    else if (data.hasFormat(kPlain))
        raw = data.data(kPlain);
    else if (data.hasText())
        raw = data.text().toUtf8();
    if (const qsizetype end = raw.indexOf('\0'); end >= 0) raw.truncate(end);
    const std::string bytes(raw.constData(), std::size_t(raw.size()));
    // A lone byte 0xE9, for example, isn't valid UTF-8 and is read as é in code page 1252. Plain
    // ASCII passes the test unchanged.
    return IsValidUtf8(bytes) ? bytes : FromCodePage(bytes, CodePage::Cp1252);
}

}  // namespace

namespace {
// A name's index plus 0xC000 is its format number, so entries must not be removed or reordered.
std::vector<std::string>& RegisteredFormats()
{
    static std::vector<std::string> names;
    return names;
}

bool SameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter too: std::tolower is undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

using namespace win;

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
    auto block = std::make_unique<Block>();
    // At least one byte, so that a request for zero still has an address of its own to serve as
    // the handle. The bytes start as zero.
    block->bytes.assign(std::max<std::size_t>(bytes, 1), 0);
    // The address stays good after the move below, because only the pointer to the Block moves. It
    // would break if the vector were ever resized.
    void* handle = block->bytes.data();
    Blocks()[handle] = std::move(block);
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!block) return nullptr;
    // Null means success. An unknown or already freed handle comes back unchanged and nothing is
    // touched.
    return Blocks().erase(block) ? nullptr : block;
}

LPVOID GlobalLock(HGLOBAL block)
{
    return Blocks().count(block) ? block : nullptr;
}
BOOL GlobalUnlock(HGLOBAL)
{
    return FALSE;
}  // blocks never move: nothing stays locked

std::size_t GlobalSize(HGLOBAL block)
{
    auto it = Blocks().find(block);
    return it == Blocks().end() ? 0 : it->second->bytes.size();
}

BOOL OpenClipboard(HWND owner)
{
    auto& c = C();
    // One opening at a time, with no nesting: a second call fails until CloseClipboard, whoever
    // the owner is.
    if (c.open) return FALSE;
    c.open = true;
    c.owner = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& c = C();
    if (!c.open) return FALSE;
    c.open = false;
    if (OfferedData* data = std::exchange(c.pending, nullptr)) {
        if (data->Empty())
            delete data;
        else
            Board()->setMimeData(data);  // the desktop's clipboard owns it now
    }
    // Handles from GetClipboardData are valid up to this point. A caller that needs the data
    // longer has to copy it or use TakeClipboardData.
    for (HANDLE h : c.handedOut) GlobalFree(h);
    for (HBITMAP b : c.handedOutBitmaps) DeleteObject(b);
    c.handedOut.clear();
    c.handedOutBitmaps.clear();
    return TRUE;
}

BOOL EmptyClipboard()
{
    auto& c = C();
    if (!c.open) return FALSE;
    // Also drops what this opening has set so far, renderer included, so it belongs before the
    // SetClipboardData calls. The desktop's clipboard is cleared at once, not at the close.
    delete std::exchange(c.pending, nullptr);
    Board()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    // When data is given, a returned handle means the clipboard has consumed it, and null means
    // the caller still owns it. For null data the result is null even when the promise was
    // recorded.
    if (!C().open || !format) return nullptr;
    if (!data) {  // rendered on request
        if (format == CF_BITMAP) return nullptr;
        Pending().Delay(format);
        return nullptr;
    }
    switch (format) {
        case CF_BITMAP: {
            const QImage* image = ImageOfBitmap(static_cast<HBITMAP>(data));
            if (!image) return nullptr;
            // A deep copy, needed because the bitmap is deleted right after.
            Pending().OfferPicture(image->copy());
            DeleteObject(static_cast<HBITMAP>(data));  // the clipboard owns the handle now
            return data;
        }
        default: {
            // Also serves as the check of the handle: a live block has at least one byte, so zero
            // means an unknown one.
            const std::size_t size = GlobalSize(data);
            const bool known =
                format == CF_TEXT || format == CF_DIB || format == CF_METAFILEPICT || format == CF_ENHMETAFILE;
            if (!size || (!known && format < 0xC000)) return nullptr;
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            std::vector<std::uint8_t> copy(bytes, bytes + size);
            // Stored without the terminator. The limit keeps the search inside a block that has
            // none.
            if (format == CF_TEXT) copy.resize(strnlen(reinterpret_cast<const char*>(bytes), size));
            if (format == CF_DIB) {  // this program's readers of CF_BITMAP see it too
                const QImage image = QImage::fromData(BmpFileOfDib(bytes, size), "BMP");
                // An unreadable DIB is refused before anything is recorded, so the block stays
                // with the caller.
                if (image.isNull()) return nullptr;
                Pending().setImageData(image);
            }
            Pending().Offer(format, std::move(copy));
            GlobalFree(data);
            return data;
        }
    }
}

BOOL SetClipboardRenderer(ClipboardRenderer* renderer)
{
    // The renderer is taken over in either case: on failure it is deleted here, so the caller must
    // not use or delete it afterwards.
    if (!C().open || !renderer) {
        delete renderer;
        return FALSE;
    }
    Pending().SetRenderer(renderer);
    return TRUE;
}

std::vector<std::string> ClipboardMimeTypes(UINT format)
{
    // The order counts: GetClipboardData tries the names from left to right.
    if (format == CF_TEXT) return {kPlainUtf8, kPlain};
    if (format == CF_BITMAP || format == CF_DIB) return {kPng, kBmp};
    if (format == CF_METAFILEPICT) return {"image/x-wmf"};
    if (format == CF_ENHMETAFILE) return {"image/emf", "image/x-emf"};
    char name[256] = {};
    // A number with no registered name gives an empty list, so such a format is neither offered
    // nor found.
    if (format < 0xC000 || GetClipboardFormatName(format, name, sizeof name) <= 0) return {};
    if (SameName(name, "Rich Text Format")) return {"text/rtf", "application/rtf"};
    // Qt's way of naming a Windows format. One registered as Sample becomes
    // application/x-qt-windows-mime;value="Sample".
    return {std::string("application/x-qt-windows-mime;value=\"") + name + "\""};
}

HANDLE GetClipboardData(UINT format)
{
    auto& c = C();
    // Reads the published clipboard, not the pending data, so what this opening has set can't be
    // read back before the close.
    if (!c.open) return nullptr;
    switch (format) {
        case CF_BITMAP: {
            const QImage image = Board()->image();
            if (image.isNull()) return nullptr;
            HBITMAP bitmap = BitmapFromImage(image);
            c.handedOutBitmaps.push_back(bitmap);
            return bitmap;
        }
        case CF_DIB: {
            const QByteArray file = Encoded(Board()->image(), "BMP");
            // A packed DIB is a BMP file without its 14-byte file header. An image that could not
            // be encoded has no bytes and ends here as well.
            if (file.size() <= 14) return nullptr;
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::size_t(file.size() - 14));
            std::memcpy(block, file.constData() + 14, std::size_t(file.size() - 14));
            c.handedOut.push_back(block);
            return block;
        }
        case CF_TEXT: {
            const QMimeData* data = Board()->mimeData();
            if (!data || !(data->hasText() || data->hasFormat(kPlainUtf8))) return nullptr;
            const std::string utf8 = ClipboardText(*data);
            // One byte more for the terminating zero, so an empty text still gives a valid block.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, utf8.size() + 1);
            std::memcpy(block, utf8.c_str(), utf8.size() + 1);
            c.handedOut.push_back(block);
            return block;
        }
        default: {
            const QMimeData* data = Board()->mimeData();
            if (!data) return nullptr;
            for (const std::string& name : ClipboardMimeTypes(format)) {
                if (!data->hasFormat(QString::fromStdString(name))) continue;
                const QByteArray bytes = data->data(QString::fromStdString(name));
                // A name that is listed but yields no bytes is passed over, and the next one is
                // tried.
                if (bytes.isEmpty()) continue;
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::size_t(bytes.size()));
                std::memcpy(block, bytes.constData(), std::size_t(bytes.size()));
                c.handedOut.push_back(block);
                return block;
            }
            return nullptr;
        }
    }
}

HGLOBAL TakeClipboardData(UINT format)
{
    if (format == CF_BITMAP) return nullptr;
    HANDLE block = GetClipboardData(format);
    if (!block) return nullptr;
    auto& handedOut = C().handedOut;
    // Off the list, the block survives CloseClipboard and belongs to the caller, who frees it with
    // GlobalFree. Bitmaps are refused above because they aren't such blocks.
    handedOut.erase(std::remove(handedOut.begin(), handedOut.end(), block), handedOut.end());
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    switch (format) {
        case CF_BITMAP:
        case CF_DIB: {  // asked without making a picture offered on request
            const QMimeData* data = Board()->mimeData();
            return data && data->hasImage() ? TRUE : FALSE;
        }
        default: break;
    }
    const QMimeData* data = Board()->mimeData();
    if (!data) return FALSE;
    // Asked without rendering: a text offered for rendering is not made here.
    if (format == CF_TEXT || format == CF_UNICODETEXT) return data->hasText() || data->hasFormat(kPlainUtf8);
    for (const std::string& name : ClipboardMimeTypes(format))
        if (data->hasFormat(QString::fromStdString(name))) return TRUE;
    return FALSE;
}

BOOL IsClipboardRenderedBy(const ClipboardRenderer* renderer)
{
    if (!renderer) return FALSE;
    // The cast fails when the clipboard holds another program's data. A renderer still pending
    // doesn't count before the close.
    const auto* offered = dynamic_cast<const OfferedData*>(Board()->mimeData());
    return offered && offered->RenderedBy(renderer);
}

HWND GetClipboardOwner()
{
    // The window may have been destroyed since it opened the clipboard, so the handle is checked
    // before it is given out.
    return Live(C().owner) ? C().owner : nullptr;
}


UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name) return 0;
    std::vector<std::string>& names = RegisteredFormats();
    // A name already known, in whatever case, gets its old number. New ones count up from 0xC000,
    // so the second name is 0xC001.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], name)) return UINT(0xC000 + i);
    names.emplace_back(name);
    return UINT(0xC000 + names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPSTR name, int size)
{
    const std::vector<std::string>& names = RegisteredFormats();
    if (format < 0xC000 || format - 0xC000 >= names.size() || !name || size <= 0) return 0;
    const std::string& text = names[format - 0xC000];
    // Cuts the name to leave room for the zero: a buffer of 4 takes "Ric" from "Rich Text Format"
    // and the result is 3, the length without the zero.
    const int n = std::min(int(text.size()), size - 1);
    std::memcpy(name, text.data(), std::size_t(n));
    name[n] = '\0';
    return n;
}
