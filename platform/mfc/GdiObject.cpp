// The drawing objects: which object owns which handle, attaching, deleting.

#include "platform/mfc/GdiObject.h"

#include "platform/win/Windows.h"

#include <cstring>
#include <utility>

namespace {
// Ties drawing handles to the objects that own them through one process-wide map. Attach, which
// the create and load calls end in, enters a handle; Detach takes it out, and DeleteObject goes
// through Detach so that no entry outlives its handle.
std::unordered_map<HGDIOBJ, CGdiObject*>& Owners()
{
    static std::unordered_map<HGDIOBJ, CGdiObject*> owners;
    return owners;
}
}  // namespace

CGdiObject::~CGdiObject()
{
    if (!m_bTemporary) DeleteObject();
}

CGdiObject* CGdiObject::FromHandlePermanent(HGDIOBJ object)
{
    auto it = Owners().find(object);
    return it == Owners().end() ? nullptr : it->second;
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    Owners()[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    auto it = Owners().find(object);
    // The same handle can be attached to two objects, and the map then names the later one; that
    // entry must survive the earlier object's Detach.
    if (it != Owners().end() && it->second == this) Owners().erase(it);
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int which)
{
    return Attach(::GetStockObject(which));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return Attach(::GetSysColorBrush(index));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, HDC dc)
{
    HDC screen = dc ? dc : ::GetDC(nullptr);
    LOGFONT lf{};
    // 720 is 72 points per inch times ten, and 360 rounds: 120 at 96 dpi gives 11880 / 720 = 16.
    // The minus sign asks for character height, not cell height.
    lf.lfHeight = -((pointSize * GetDeviceCaps(screen, LOGPIXELSY) + 360) / 720);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    if (!dc) ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(LPCSTR resourceName)
{
    return Attach(::LoadBitmap(GetModuleHandle(nullptr), resourceName));
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return LoadBitmap(MAKEINTRESOURCE(resourceId));
}
