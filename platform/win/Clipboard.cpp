// The clipboard through QClipboard, and the memory blocks (GlobalAlloc) that
// carry text to it.

#include "platform/win/WinCore.h"

#include "platform/gdi/GdiQt.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Block {
    std::vector<std::uint8_t> bytes;
};

std::map<void*, std::unique_ptr<Block>>& Blocks()
{
    static std::map<void*, std::unique_ptr<Block>> blocks;
    return blocks;
}

struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    std::vector<HANDLE> handedOut;  // GetClipboardData results, freed at close
    std::vector<HBITMAP> handedOutBitmaps;
};

ClipboardState& C()
{
    static ClipboardState state;
    return state;
}

QClipboard* Board()
{
    win::EnsureApplication();
    return QGuiApplication::clipboard();
}

}  // namespace

using namespace win;

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
    auto block = std::make_unique<Block>();
    block->bytes.assign(std::max<std::size_t>(bytes, 1), 0);
    void* handle = block->bytes.data();
    Blocks()[handle] = std::move(block);
    return handle;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!block) return nullptr;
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
    for (HANDLE h : c.handedOut) GlobalFree(h);
    for (HBITMAP b : c.handedOutBitmaps) DeleteObject(b);
    c.handedOut.clear();
    c.handedOutBitmaps.clear();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!C().open) return FALSE;
    Board()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!C().open || !data) return nullptr;
    switch (format) {
        case CF_BITMAP: {
            const QImage* image = ImageOfBitmap(static_cast<HBITMAP>(data));
            if (!image) return nullptr;
            Board()->setImage(image->copy());
            DeleteObject(static_cast<HBITMAP>(data));  // the clipboard owns the handle now
            return data;
        }
        case CF_TEXT: {
            const std::size_t size = GlobalSize(data);
            if (!size) return nullptr;
            const char* text = static_cast<const char*>(data);
            Board()->setText(QString::fromUtf8(text, qsizetype(strnlen(text, size))));
            GlobalFree(data);
            return data;
        }
        default: return nullptr;
    }
}

HANDLE GetClipboardData(UINT format)
{
    auto& c = C();
    if (!c.open) return nullptr;
    switch (format) {
        case CF_BITMAP: {
            const QImage image = Board()->image();
            if (image.isNull()) return nullptr;
            HBITMAP bitmap = BitmapFromImage(image);
            c.handedOutBitmaps.push_back(bitmap);
            return bitmap;
        }
        case CF_TEXT: {
            const QString text = Board()->text();
            if (text.isNull()) return nullptr;
            const std::string utf8 = FromQt(text);
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, utf8.size() + 1);
            std::memcpy(block, utf8.c_str(), utf8.size() + 1);
            c.handedOut.push_back(block);
            return block;
        }
        default: return nullptr;
    }
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    switch (format) {
        case CF_BITMAP:
        case CF_DIB: return Board()->image().isNull() ? FALSE : TRUE;
        case CF_TEXT:
        case CF_UNICODETEXT: return Board()->text().isEmpty() ? FALSE : TRUE;
        default: return FALSE;
    }
}

HWND GetClipboardOwner()
{
    return Live(C().owner) ? C().owner : nullptr;
}

namespace {
std::vector<std::string>& RegisteredFormats()
{
    static std::vector<std::string> names;
    return names;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name) return 0;
    std::vector<std::string>& names = RegisteredFormats();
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
    const int n = std::min(int(text.size()), size - 1);
    std::memcpy(name, text.data(), std::size_t(n));
    name[n] = '\0';
    return n;
}
