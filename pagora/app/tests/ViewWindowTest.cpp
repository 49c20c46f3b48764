// The layout view's window: its own class (registered once, styles 0x2B,
// the arrow cursor, no background brush, no icon), also for the view a frame
// makes from the document template, the six graphic clipboard formats the
// constructor registers, and the drop target its creation registers (text
// dragged over it moved, copied with Ctrl, refused with Ctrl and Shift; no
// drop taken yet).

#include "pagora/app/tests/ViewFixture.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"

namespace {

using app_testing::ViewTest;

class ViewWindowTest : public ViewTest {
protected:
    std::string ClassName(HWND window)
    {
        char name[128] = {};
        ::GetClassName(window, name, sizeof name);
        return name;
    }
};

TEST_F(ViewWindowTest, TheViewsWindowHasItsOwnClassRegisteredOnce)
{
    Show();
    const HWND window = fView->m_hWnd;
    EXPECT_EQ(::GetClassLongPtr(window, GCL_STYLE), 0x2Bu);
    EXPECT_EQ(::GetClassLongPtr(window, GCL_STYLE), ULONG_PTR(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC));
    EXPECT_EQ(HCURSOR(::GetClassLongPtr(window, GCLP_HCURSOR)), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(::GetClassLongPtr(window, GCLP_HBRBACKGROUND), 0u);
    EXPECT_EQ(::GetClassLongPtr(window, GCLP_HICON), 0u);
    EXPECT_NE(ClassName(window), "AfxWnd");

    CPubView second;
    ASSERT_TRUE(second.Create(&fFrame, CRect(0, 0, 50, 50), 2));
    EXPECT_EQ(ClassName(second.m_hWnd), ClassName(window)) << "one class for every view";
    second.DestroyWindow();
}

TEST_F(ViewWindowTest, TheViewAFrameMakesFromTheTemplateHasTheSameClass)
{
    Show();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPubView);
    struct Frame : CFrameWnd {
        using CFrameWnd::CreateView;
    } frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 300, nullptr, nullptr));
    CWnd* made = frame.CreateView(&context, 0xE900);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ClassName(made->m_hWnd), ClassName(fView->m_hWnd));
    frame.DestroyWindow();
}

TEST_F(ViewWindowTest, TheSixGraphicFormatsAreRegisteredByNameInTheirOrder)
{
    CPubView view;
    const char* names[] = {"Kvd3 Square Graphic Format",
                           "Kvd3 Column Graphic Format",
                           "Kvd3 Row Graphic Format",
                           "Kvd5 Square Graphic Format",
                           "Kvd5 Column Graphic Format",
                           "Kvd5 Row Graphic Format"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(view.graphicFormats[i], 0xC000u) << names[i];
        EXPECT_EQ(view.graphicFormats[i], ::RegisterClipboardFormat(names[i])) << names[i];
        char name[64] = {};
        ::GetClipboardFormatName(view.graphicFormats[i], name, sizeof name);
        EXPECT_STREQ(name, names[i]);
    }
}

// The View menu's entries as the update path sets them.
CCmdUI Update(CPubView& view, UINT id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&view, TRUE);
    return ui;
}

TEST_F(ViewWindowTest, TheDisplayModeEntryOfTheCurrentModeAndTheSwitchesThatAreOnAreTicked)
{
    const UINT modeIds[8] = {32864, 32862, 32784, 32785, 32786, 32787, 32863, 32985};
    Show(600, 400, 3);
    for (int mode = 1; mode <= 8; ++mode) {
        SetMode(mode);
        for (int entry = 1; entry <= 8; ++entry) {
            const CCmdUI ui = Update(*fView, modeIds[entry - 1]);
            EXPECT_EQ(ui.m_nCheck, entry == mode ? 1 : 0) << "mode " << mode << ", entry " << entry;
            EXPECT_TRUE(ui.m_bEnabled) << "three pages: every mode";
        }
    }
    EXPECT_EQ(Update(*fView, ID_VIEW_GUIDES).m_nCheck, 1);
    EXPECT_EQ(Update(*fView, ID_VIEW_PRINTABLE_AREA).m_nCheck, 0);
    fView->SetShowGuides(FALSE);
    fView->SetShowPrintableArea(TRUE);
    EXPECT_EQ(Update(*fView, ID_VIEW_GUIDES).m_nCheck, 0);
    EXPECT_EQ(Update(*fView, ID_VIEW_PRINTABLE_AREA).m_nCheck, 1);
}

TEST_F(ViewWindowTest, TheSpreadsAreGreyedForAOnePageDocument)
{
    fDoc = std::make_unique<CBPubDoc>();
    ASSERT_TRUE(fDoc->OnNewDocument());
    ASSERT_TRUE(fDoc->m_layout.BuildInitialLayout(Setup(1)));
    Show(600, 400, 3);
    ASSERT_EQ(Layout().GetPageCount(), 1);
    EXPECT_FALSE(Update(*fView, 32864).m_bEnabled);
    EXPECT_FALSE(Update(*fView, 32862).m_bEnabled);
    EXPECT_TRUE(Update(*fView, 32784).m_bEnabled);
}

// A layout view that notes the drop handlers the window's target calls.
struct DropNotingView : CPubView {
    std::vector<std::string> calls;
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keys, CPoint at) override
    {
        calls.push_back("enter");
        return CPubView::OnDragEnter(data, keys, at);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, CPoint at) override
    {
        calls.push_back("over");
        return CPubView::OnDragOver(data, keys, at);
    }
    void OnDragLeave() override { calls.push_back("leave"); }
};

TEST_F(ViewWindowTest, TheWindowIsADropTargetThatAnswersTextByTheKeysHeldAndTakesNoDropYet)
{
    DropNotingView view;
    fDoc->AddView(&view);
    ASSERT_TRUE(fFrame.CreateEx(0, nullptr, "Layout", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
    ASSERT_TRUE(view.Create(&fFrame, CRect(0, 0, 300, 300), 1));
    EXPECT_EQ(view.dropTarget.GetWindow(), &view);
    const struct {
        BYTE keys;
        DWORD effect;
    } cases[] = {{0, DROPEFFECT_MOVE}, {FCONTROL, DROPEFFECT_COPY}, {FCONTROL | FSHIFT, DROPEFFECT_NONE}};
    for (const auto& c : cases) {
        view.calls.clear();
        const wintest::DragAnswers answers = wintest::DragTextOver(view.m_hWnd, {100, 100}, "Some text", c.keys);
        EXPECT_EQ(answers.enter, c.effect) << int(c.keys);
        EXPECT_EQ(answers.over, c.effect) << int(c.keys);
        EXPECT_EQ(answers.end, DROPEFFECT_NONE) << "nothing is dropped yet";
        // The enter answers as its over does; the desktop's move follows.
        // A refused drag is left; an offered one is dropped, and the drop
        // takes the drag feedback away first (text is no picture it places).
        const std::vector<std::string> calls{"enter", "over", "over", "leave"};
        EXPECT_EQ(view.calls, calls) << int(c.keys);
    }
    view.DestroyWindow();
    fDoc->RemoveView(&view);
}

TEST_F(ViewWindowTest, AViewWhoseDropTargetCannotRegisterMakesNoWindow)
{
    ASSERT_TRUE(fFrame.CreateEx(0, nullptr, "Layout", WS_OVERLAPPED, 0, 0, 400, 400, nullptr, nullptr));
    CPubView view;
    ASSERT_TRUE(view.dropTarget.Register(&fFrame)) << "the target is taken";
    EXPECT_FALSE(view.Create(&fFrame, CRect(0, 0, 300, 300), 1));
    EXPECT_EQ(view.m_hWnd, nullptr);
    view.dropTarget.Revoke();
}

}  // namespace
