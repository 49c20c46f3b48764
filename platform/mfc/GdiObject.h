#pragma once
// The class library's drawing objects over the handles of platform/gdi:
// CGdiObject and CPen, CBrush, CFont, CBitmap, CPalette, CRgn.
//
// Contract: an object owns the handle it created or was attached to and
// deletes it when it is destroyed (DeleteObject earlier, Detach to keep the
// handle). FromHandle wraps a handle the program did not make (what
// SelectObject hands back) in a temporary object of the layer that never
// deletes it.

#include "platform/mfc/Object.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <unordered_map>

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();  // deletes the handle (an owned one); FALSE when there is none
    int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
    BOOL CreateStockObject(int which);

    // The object that owns the handle, if any.
    static CGdiObject* FromHandlePermanent(HGDIOBJ object);
    // The owning object, or a temporary wrapper of type T for a handle that
    // nobody here owns; null for NULL.
    template <class T>
    static T* FromHandleAs(HGDIOBJ object);
    static CGdiObject* FromHandle(HGDIOBJ object) { return FromHandleAs<CGdiObject>(object); }

    bool m_bTemporary = false;  // a wrapper that never deletes its handle
};

template <class T>
T* CGdiObject::FromHandleAs(HGDIOBJ object)
{
    if (!object) return nullptr;
    if (auto* owner = dynamic_cast<T*>(FromHandlePermanent(object))) return owner;
    static std::unordered_map<HGDIOBJ, std::unique_ptr<T>> temporaries;
    auto& wrapper = temporaries[object];
    if (!wrapper) {
        wrapper = std::make_unique<T>();
        wrapper->m_hObject = object;
        wrapper->m_bTemporary = true;
    }
    return wrapper.get();
}

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN pen) { return FromHandleAs<CPen>(pen); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    BOOL CreateSysColorBrush(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush) { return FromHandleAs<CBrush>(brush); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
    // Size in tenths of a point on the screen (or on `dc`).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, HDC dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font) { return FromHandleAs<CFont>(font); }
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(LPCSTR resourceName);
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap) { return FromHandleAs<CBitmap>(bitmap); }
};

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    int GetEntryCount() const { return int(GetPaletteEntries(0, 0, nullptr)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE palette) { return FromHandleAs<CPalette>(palette); }
};

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN region) { return FromHandleAs<CRgn>(region); }
};
