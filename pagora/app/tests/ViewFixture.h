// The layout view's tests: a document shown by a CPubView in a frame window
// on a 96-pixel-per-inch screen.
#pragma once

#include "pagora/app/EditActions.h"
#include "pagora/app/PubView.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/art/DrawDC.h"
#include "platform/mfc/Wnd.h"

namespace app_testing {

class ViewTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        RegisterEditActionStrings();
        fDoc = std::make_unique<CBPubDoc>();
        ASSERT_TRUE(fDoc->OnNewDocument());
        ASSERT_TRUE(fDoc->m_layout.BuildInitialLayout(Setup(3)));
    }
    void TearDown() override
    {
        if (fView && fView->m_hWnd) fView->DestroyWindow();
        fView.reset();
        if (fFrame.m_hWnd) fFrame.DestroyWindow();
        fDoc.reset();
        wintest::ResetWindowing();
        DocumentTest::TearDown();
    }

    static CBSetupRecord Setup(int pages)
    {
        CBSetupRecord s;
        s.margins = CRect(1080, 1080, 11160, 14760);
        s.pages = pages;
        return s;
    }

    // A frame whose client area the view fills, width x height pixels.
    void Show(int width = 800, int height = 600, int mode = 3)
    {
        ASSERT_TRUE(fFrame.CreateEx(0,
                                    nullptr,
                                    "Layout",
                                    WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                    0,
                                    0,
                                    width,
                                    height + GetSystemMetrics(SM_CYCAPTION),
                                    nullptr,
                                    nullptr));
        fView = std::make_unique<CPubView>();
        fDoc->AddView(fView.get());
        CRect client;
        fFrame.GetClientRect(&client);
        ASSERT_TRUE(fView->Create(&fFrame, client, 1));
        fView->OnInitialUpdate();
        SetMode(mode);
    }
    void SetMode(int mode)
    {
        fView->SetDisplayMode(mode);
        fView->RecalcLayout();
        Paint();
    }
    // Resizes the view's window (its client grows by the bars' room).
    void Resize(int width, int height)
    {
        ::MoveWindow(fView->m_hWnd, 0, 0, width, height, TRUE);
        Paint();
    }
    void Paint()
    {
        fView->Invalidate(TRUE);
        fView->UpdateWindow();
        wintest::PumpMessages();
    }
    COLORREF Pixel(int x, int y) { return wintest::WindowPixel(fView->m_hWnd, x, y); }
    // How much ink the device area shows: anti-aliased text drawn twice over
    // itself comes out darker.
    long long Darkness(const CRect& area)
    {
        long long sum = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = Pixel(x, y);
                sum += 3 * 255 - GetRValue(c) - GetGValue(c) - GetBValue(c);
            }
        return sum;
    }
    CSize Client()
    {
        CRect r;
        fView->GetClientRect(&r);
        return r.Size();
    }
    // A device point of a page point of the left page.
    CPoint Device(CPoint onPage, DWORD pageId = 0)
    {
        CPoint out;
        fView->PagePointToDevice(out, pageId ? pageId : fView->GetLeftPageId(), onPage);
        return out;
    }
    CBLayoutManager& Layout() { return fDoc->m_layout; }
    // A text box on a page, with a story of a paragraph when `text` is set.
    CBTextSlab* TextBox(int page, const CRect& rect, bool text)
    {
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(rect, page, kindText));
        if (box && text) {
            CBStory* story = Layout().CreateStory();
            box->SetStory(story->GetId());
            SCColumnAddStream(box->GetFrameColumn(),
                              ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), {Paragraph(1)}),
                              nullptr);
            story->InsertFrameAfter(0, box->GetId());
            story->AdoptColumnStream(*box);
            SCColumnRecompose(box->GetFrameColumn(), nullptr);
        }
        return box;
    }
    std::vector<DWORD> Chain(const CBTextSlab* box)
    {
        CBStory* story = box->HasStory() ? Layout().FindStory(box->GetStoryId()) : nullptr;
        return story ? story->Frames() : std::vector<DWORD>{};
    }
    size_t UndoCount() const { return fDoc->GetUndoList().size(); }

    CWnd fFrame;
    std::unique_ptr<CBPubDoc> fDoc;
    std::unique_ptr<CPubView> fView;
};

}  // namespace app_testing
