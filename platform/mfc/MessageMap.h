#pragma once
// Message maps: the class library's way of tying window messages, commands and
// notifications to member functions. A class declares DECLARE_MESSAGE_MAP() in
// its body and gives the table in one source file:
//
//   BEGIN_MESSAGE_MAP(CBPicture, CStatic)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_APPLY, OnApply)
//       ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
//   END_MESSAGE_MAP()
//
// A message is looked up in the class's own table first, then in its base
// class's, up to CCmdTarget's empty one; the first entry that matches handles
// it. Each entry carries a small function (made by the macro) that unpacks
// wParam and lParam into the handler's arguments, calls it and packs its result.

#include "platform/mfc/Geometry.h"
#include "platform/win/Windows.h"

class CCmdTarget;
class CWnd;
class CDC;

// Message numbers of reflected notifications: a control sees its own
// WM_COMMAND, WM_NOTIFY or WM_DRAWITEM as WM_REFLECT_BASE + the message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Calls the handler for (wParam, lParam); writes the message's result and
// returns whether it handled the message.
using AfxMessageHandler = bool (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;              // WM_xxx; WM_COMMAND / WM_NOTIFY with the codes below
    UINT nCode;                 // notification code (0 for commands and BN_CLICKED)
    UINT nID;                   // first control or command id (0: any)
    UINT nLastID;               // last id of a range
    AfxMessageHandler handler;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;                                                                  \
                                                                                                                       \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass = theClass;                                                                                    \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr                                                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                                         \
    return &map;                                                                                                       \
    }

// The unpacking helpers live in CWnd (FromHandle, CDC::FromHandle).
#define AFX_ENTRY(message, code, id, lastId, body)                                                                     \
    {message, code, id, lastId, [](CCmdTarget* t_, WPARAM wParam, LPARAM lParam, LRESULT* result) -> bool {            \
         auto* self = static_cast<ThisClass*>(t_);                                                                     \
         (void)self;                                                                                                   \
         (void)wParam;                                                                                                 \
         (void)lParam;                                                                                                 \
         (void)result;                                                                                                 \
         body                                                                                                          \
     }},

#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); *result = 0; return true;)
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));    \
              return true;)
#define ON_WM_CREATE()                                                                                                 \
    AFX_ENTRY(WM_CREATE, 0, 0, 0, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return true;)
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); *result = 0; return true;)
#define ON_WM_KILLFOCUS()                                                                                              \
    AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); *result = 0; \
              return true;)
#define ON_WM_SETFOCUS()                                                                                               \
    AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); *result = 0;   \
              return true;)
#define AFX_MOUSE_ENTRY(message, handler)                                                                              \
    AFX_ENTRY(message, 0, 0, 0, self->handler(UINT(wParam), CPoint(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))));     \
              *result = 0;                                                                                             \
              return true;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_SYSCOMMAND()                                                                                             \
    AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(UINT(wParam), lParam); *result = 0; return true;)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(UINT_PTR(wParam)); *result = 0; return true;)
#define ON_WM_SIZE()                                                                                                   \
    AFX_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(UINT(wParam), int(LOWORD(lParam)), int(HIWORD(lParam))); *result = 0;     \
              return true;)

// Any message to a handler LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    AFX_ENTRY(message, 0, 0, 0, *result = self->memberFxn(wParam, lParam); return true;)

// Commands and control notifications (WM_COMMAND): void fn().
#define ON_CONTROL(code, id, memberFxn)                                                                                \
    AFX_ENTRY(WM_COMMAND, code, id, id, self->memberFxn(); *result = 0; return true;)
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
// Commands from `first` to `last`: void fn(UINT id).
#define ON_COMMAND_RANGE(first, last, memberFxn)                                                                       \
    AFX_ENTRY(WM_COMMAND, 0, first, last, self->memberFxn(UINT(wParam)); *result = 0; return true;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)

// Notifications (WM_NOTIFY): void fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                                                 \
    AFX_ENTRY(WM_NOTIFY, code, id, id, self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result); return true;)
// A control's own notification, reflected back to it by its parent.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                             \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result);      \
              return true;)
