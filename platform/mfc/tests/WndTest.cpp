// Windows as C++ objects: message maps, subclassing with default handling,
// commands and reflected notifications, and the device-context classes.

#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests how CWnd objects and windows are tied together: which handler a message reaches, how a
// subclassed control falls back to its own procedure, and what happens to one side when the other
// is destroyed. Small window classes write to one shared log as their handlers run, and the tests
// send messages and compare the log with the expected order. Later tests cover device contexts,
// where objects and contexts must be given back, and PreCreateWindow, which can alter or refuse a
// creation.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class WndTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // The log is static and outlives a test, so it is emptied before each one.
        Log().clear();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
};

// A base class with its own map, and a derived one that adds to it.
class BaseWindow : public CWnd {
protected:
    // Runs while CreateEx is still working, so its entry comes first in the log. Returning 0 lets
    // the creation go on.
    int OnCreate(LPCREATESTRUCT cs)
    {
        Log().push_back(std::string("create ") + cs->lpszName);
        return 0;
    }
    void OnApply() { Log().push_back("base apply"); }
    // Doubles its argument, so the sender can tell the handler's own result from a default one: 21
    // gives 42.
    LRESULT OnPing(WPARAM w, LPARAM) { return LRESULT(w * 2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_WM_CREATE()
ON_BN_CLICKED(101, OnApply)
ON_MESSAGE(WM_USER + 5, OnPing)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
protected:
    // OnApply is not virtual. This one is chosen because DerivedWindow's map is searched before
    // BaseWindow's.
    void OnApply() { Log().push_back("derived apply"); }
    void OnMenu() { Log().push_back("menu"); }
    void OnLButtonUp(UINT, CPoint p) { Log().push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    DECLARE_MESSAGE_MAP()
};

// Naming BaseWindow here chains the two maps: a message without an entry in this one, such as
// WM_USER + 5, is looked up there next. The entry for 101 hides the base's.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_BN_CLICKED(101, OnApply)
ON_COMMAND(200, OnMenu)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST_F(WndTest, MessagesGoToTheFirstMatchingEntryOwnClassFirst)
{
    DerivedWindow w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    HWND button = CreateWindow("button",
                               "Apply",
                               WS_CHILD | BS_PUSHBUTTON,
                               10,
                               10,
                               60,
                               20,
                               w.m_hWnd,
                               reinterpret_cast<HMENU>(101),
                               nullptr,
                               nullptr);
    // The same form a real click has: id and notification code in the first parameter, the
    // button's handle in the second.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0);
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 9));
    EXPECT_EQ(w.SendMessage(WM_USER + 5, 21, 0), 42);  // found in the base class's map
    // "base apply" is missing because the search ends at the first match, and the ping leaves no
    // entry because its handler does not log.
    EXPECT_EQ(Log(), (std::vector<std::string>{"create Main", "derived apply", "menu", "up 7,9"}));
}

// A static control subclassed: its text goes through the class library, and
// what the map does not handle reaches the control's own procedure.
class ShoutingStatic : public CWnd {
protected:
    // Hands an upper-case copy to DefWindowProc, which for a subclassed control leads to the
    // control's original procedure, where the text is stored. The copy lives until that call
    // returns.
    LRESULT OnSetText(WPARAM, LPARAM l)
    {
        std::string text = reinterpret_cast<const char*>(l);
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, and a plain char may be negative.
        for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        return DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ShoutingStatic, CWnd)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST_F(WndTest, ASubclassedControlKeepsItsOwnProcedureForWhatTheMapLeaves)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    HWND label = CreateWindow("static",
                              "quiet",
                              WS_CHILD | SS_LEFT,
                              10,
                              10,
                              100,
                              20,
                              parent.m_hWnd,
                              reinterpret_cast<HMENU>(300),
                              nullptr,
                              nullptr);
    // Kept to show after unsubclassing that the control has its former procedure again.
    const auto original = GetWindowLongPtr(label, GWLP_WNDPROC);
    {
        ShoutingStatic shouting;
        ASSERT_TRUE(shouting.SubclassDlgItem(300, &parent));
        shouting.SetWindowText("loud");
        CString text;
        shouting.GetWindowText(text);
        EXPECT_EQ(std::string(text), "LOUD");
        EXPECT_EQ(parent.GetDlgItem(300), &shouting);
        // This has to come before the block ends: an object still attached to a window destroys
        // that window when it goes, and the label is needed below.
        EXPECT_EQ(shouting.UnsubclassWindow(), label);
    }
    EXPECT_EQ(GetWindowLongPtr(label, GWLP_WNDPROC), original);
    EXPECT_TRUE(IsWindow(label));
    // Lower-case text that stays lower-case shows that the map is no longer in the path.
    SetWindowText(label, "quiet again");
    char buffer[32];
    GetWindowText(label, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "quiet again");
    // Any other window is wrapped in a temporary object that owns nothing.
    CWnd* temporary = CWnd::FromHandle(label);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
}

// A control that handles its own notification (reflected by its parent).
class SelfAwareButton : public CWnd {
public:
    int clicks = 0;

protected:
    // TRUE means the notification is dealt with and the parent's map is not searched; FALSE lets
    // it go on to the parent.
    BOOL OnChildNotify(UINT message, WPARAM w, LPARAM, LRESULT*) override
    {
        if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
            ++clicks;
            return TRUE;
        }
        return FALSE;
    }
};

TEST_F(WndTest, AControlSeesItsOwnNotificationBeforeItsParentsMap)
{
    DerivedWindow parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    HWND button = CreateWindow("button",
                               "Apply",
                               WS_CHILD | BS_PUSHBUTTON,
                               10,
                               10,
                               60,
                               20,
                               parent.m_hWnd,
                               reinterpret_cast<HMENU>(101),
                               nullptr,
                               nullptr);
    SelfAwareButton self;
    ASSERT_TRUE(self.SubclassWindow(button));
    // Creating the parent has logged "create Parent"; clearing it leaves the log to the click
    // alone.
    Log().clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(self.clicks, 1);
    // DerivedWindow has an entry for 101, so "derived apply" would appear here if the button had
    // not taken the click first.
    EXPECT_TRUE(Log().empty());
}

TEST_F(WndTest, DestroyingTheWindowDetachesTheObjectAndDestroyingTheObjectDestroysTheWindow)
{
    HWND window = nullptr;
    {
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, nullptr, "Short", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
        // The handle is copied out because the object, and the window with it, is gone after the
        // block.
        window = w.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(window));
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "Long", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The window is destroyed by the platform call and not through the object, so the object has
    // to learn of it from the window's own messages. The copy is needed because m_hWnd becomes
    // null.
    HWND handle = w.m_hWnd;
    ::DestroyWindow(handle);
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

TEST_F(WndTest, ContextsOfAWindowAreReleasedAndObjectsComeBackAsTheirOwners)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "Paint", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // Both counts are taken before the block, so the comparison after it shows whether the context
    // and the pen were given back.
    const int dcs = LiveDCCount();
    const int objects = LiveGdiObjectCount();
    {
        CClientDC dc(&w);
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        CPen* old = dc.SelectObject(&pen);
        ASSERT_NE(old, nullptr);
        EXPECT_TRUE(old->m_bTemporary);  // the stock pen: nobody here owns it
        // Putting the old pen back frees ours before its destructor runs, since locals are
        // destroyed in reverse order and the pen goes before the context. The call returns the
        // very CPen object that was selected, not a temporary wrapper.
        EXPECT_EQ(dc.SelectObject(old), &pen);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    }
    EXPECT_EQ(LiveDCCount(), dcs);
    EXPECT_EQ(LiveGdiObjectCount(), objects);
    EXPECT_THROW(
        {
            CWnd none;
            none.m_hWnd = reinterpret_cast<HWND>(0x1);  // not a window
            CPaintDC dc(&none);
            none.m_hWnd = nullptr;
        },
        CResourceException);
}

// PreCreateWindow sees the creation first: a class of its own and a style
// added, or nothing made at all.
class ClassChoosingWindow : public CWnd {
public:
    BOOL refuse = FALSE;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The structure is passed by reference, so the class name and style written here are the
        // ones the creation uses.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC, ::LoadCursor(nullptr, IDC_CROSS));
        cs.style |= WS_VSCROLL;
        // A refusal returns FALSE without asking the base class, and CreateEx then fails with no
        // window made.
        return !refuse && CWnd::PreCreateWindow(cs);
    }
};

TEST_F(WndTest, PreCreateWindowChoosesTheClassAndStylesOrRefusesTheWindow)
{
    ClassChoosingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "own", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // The class style must be exactly the two flags asked for, while the scroll bar is a style of
    // the window and is checked there.
    EXPECT_EQ(::GetClassLongPtr(window.m_hWnd, GCL_STYLE), ULONG_PTR(CS_DBLCLKS | CS_OWNDC));
    EXPECT_EQ(HCURSOR(::GetClassLongPtr(window.m_hWnd, GCLP_HCURSOR)), ::LoadCursor(nullptr, IDC_CROSS));
    EXPECT_NE(window.GetStyle() & WS_VSCROLL, 0u);
    EXPECT_STREQ(AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC, ::LoadCursor(nullptr, IDC_CROSS)),
                 AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC, ::LoadCursor(nullptr, IDC_CROSS)))
        << "one class for one combination";
    // A different style gives a different class name, so windows asking for different styles do
    // not share a class.
    EXPECT_STRNE(AfxRegisterWndClass(CS_DBLCLKS), AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC));

    ClassChoosingWindow refused;
    refused.refuse = TRUE;
    EXPECT_FALSE(refused.CreateEx(0, nullptr, "no", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // The refused object holds no handle, so it has no window to destroy when it goes.
    EXPECT_EQ(refused.m_hWnd, nullptr);
}

}  // namespace
