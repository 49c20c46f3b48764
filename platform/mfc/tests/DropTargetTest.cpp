// Drop targets: a window registered with COleDropTarget hears a drag of
// another program's data as OLE tells it (enter, over, leave or drop), a
// view's own handlers are called by the default target and refuse, and a
// window or target registers once.

#include "platform/mfc/OleDropTarget.h"
#include "platform/mfc/View.h"

#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>

#include <string>
#include <vector>

namespace {

class DropTargetTest : public OffscreenTest {
protected:
    void TearDown() override
    {
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
};

// A view that records its drop handlers and answers with `effect`.
class RecordingView : public CView {
public:
    std::vector<std::string> calls;
    DWORD keys = 0;
    CPoint at;
    BOOL text = FALSE;
    DROPEFFECT effect = DROPEFFECT_NONE;  // none: the default answers
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override
    {
        calls.push_back("enter");
        keys = keyState;
        at = point;
        text = data->IsDataAvailable(CF_TEXT);
        return effect ? effect : CView::OnDragEnter(data, keyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override
    {
        calls.push_back("over");
        return effect ? effect : CView::OnDragOver(data, keyState, point);
    }
    void OnDragLeave() override { calls.push_back("leave"); }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override
    {
        calls.push_back("drop");
        return effect ? TRUE : CView::OnDrop(data, dropEffect, point);
    }
};

HWND MakeTop(CWnd& window)
{
    window.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr);
    return window.m_hWnd;
}

TEST_F(DropTargetTest, AViewRefusesEveryDropByDefaultAndHearsTheDragAsOleTellsIt)
{
    CWnd top;
    MakeTop(top);
    RecordingView view;
    ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &top, 1));
    COleDropTarget target;
    ASSERT_TRUE(target.Register(&view));

    const auto refused = wintest::DragTextOver(view.m_hWnd, {30, 40}, "plain text", FCONTROL);
    EXPECT_EQ(refused.enter, DROPEFFECT_NONE);
    EXPECT_EQ(refused.over, DROPEFFECT_NONE);
    EXPECT_EQ(refused.end, DROPEFFECT_NONE);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"enter", "over", "leave"})) << "no drop after a refusal";
    EXPECT_EQ(view.keys, DWORD(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(view.at, CPoint(30, 40));
    EXPECT_TRUE(view.text);

    view.calls.clear();
    view.effect = DROPEFFECT_COPY;
    const auto taken = wintest::DragTextOver(view.m_hWnd, {30, 40}, "plain text");
    EXPECT_EQ(taken.enter, DROPEFFECT_COPY);
    EXPECT_EQ(taken.over, DROPEFFECT_COPY);
    EXPECT_EQ(taken.end, DROPEFFECT_COPY);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"enter", "over", "drop"}));

    view.calls.clear();
    wintest::DragTextOver(view.m_hWnd, {30, 40}, "plain text", 0, false);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"enter", "over", "leave"}));
}

TEST_F(DropTargetTest, AWindowAndATargetRegisterOnceAndTheWindowsEndRevokes)
{
    CWnd top;
    MakeTop(top);
    COleDropTarget first, second;
    EXPECT_FALSE(first.Register(nullptr));
    ASSERT_TRUE(first.Register(&top));
    EXPECT_FALSE(second.Register(&top)) << "the window has its target";
    CWnd other;
    MakeTop(other);
    EXPECT_FALSE(first.Register(&other)) << "the target has its window";
    EXPECT_TRUE(second.Register(&other));

    top.DestroyWindow();
    EXPECT_EQ(first.GetWindow(), nullptr);
    CWnd again;
    MakeTop(again);
    EXPECT_TRUE(first.Register(&again));
    first.Revoke();
    EXPECT_EQ(again.m_pDropTarget, nullptr);
    EXPECT_EQ(wintest::DragTextOver(again.m_hWnd, {5, 5}, "x").enter, DROPEFFECT_NONE);
}

// Another program's picture dragged in (the desktop offers it as PNG and
// BMP files) reads as a DIB: the header, the size, the pixels bottom-up.
TEST_F(DropTargetTest, ADraggedPictureReadsAsADib)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(0, 0xA0, 0));
    picture.setPixelColor(0, 0, QColor(0xC8, 0, 0));
    QMimeData mime;
    mime.setImageData(picture);
    COleDataObject data;
    data.m_pData = &mime;
    ASSERT_TRUE(data.IsDataAvailable(CF_DIB));
    HGLOBAL block = data.GetGlobalData(CF_DIB);
    ASSERT_NE(block, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, 2);
    // 24 or 32 bits a pixel; the top-left red pixel is in the last row.
    const int bytes = header->biBitCount / 8;
    ASSERT_GE(bytes, 3);
    const int stride = (3 * bytes + 3) / 4 * 4;
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(header) + header->biSize +
                         (header->biCompression == BI_BITFIELDS ? 12 : 0);
    EXPECT_EQ(pixels[stride + 2], 0xC8);  // red, in blue-green-red order
    EXPECT_EQ(pixels[1], 0xA0);           // the bottom row green
    GlobalFree(block);

    QMimeData none;
    data.m_pData = &none;
    EXPECT_EQ(data.GetGlobalData(CF_DIB), nullptr);
}

}  // namespace
