// The print-preview window.

#include "platform/mfc/PrintPreview.h"

#include "platform/mfc/Document.h"

namespace {

constexpr int kButtonBar = 32;  // the strip of buttons above the sheet
constexpr int kMargin = 12;     // grey around the sheet
// The ids are the child window ids of the buttons and come back in the low word of WM_COMMAND's
// wParam.
constexpr UINT kPrint = 101, kNext = 102, kPrev = 103, kClose = 104;

// Set by Show once the window exists and cleared in PostNcDestroy, so it does not outlive the
// object it points to.
CPrintPreviewWnd* current = nullptr;

// The paper of the printer DC in screen pixels (true size).
CSize SheetOnScreen(HDC printer)
{
    HDC screen = ::GetDC(nullptr);
    const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX), screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // A resolution reported as 0 becomes 1, which keeps the divisions below defined.
    const int printerX = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSX));
    const int printerY = std::max(1, ::GetDeviceCaps(printer, LOGPIXELSY));
    // Paper units over printer dpi times screen dpi, rounded to the nearest pixel: 5100 units at
    // 600 dpi on a 96 dpi screen give 5100 * 96 / 600 = 816.
    return CSize(int(double(::GetDeviceCaps(printer, PHYSICALWIDTH)) * screenX / printerX + 0.5),
                 int(double(::GetDeviceCaps(printer, PHYSICALHEIGHT)) * screenY / printerY + 0.5));
}

}  // namespace

CPrintPreviewWnd* CPrintPreviewWnd::Current()
{
    return current;
}

CPrintPreviewWnd::CPrintPreviewWnd(CView* view, std::unique_ptr<CPrintInfo> info)
    : m_view(view),
      m_info(std::move(info))
{
    // The job must already hold a printer DC, because the sheet is measured from it once, here.
    m_sheet = SheetOnScreen(m_info->m_pPD->m_pd.hDC);
    m_info->m_nCurPage = m_info->GetFromPage();
}

CPrintPreviewWnd* CPrintPreviewWnd::Show(CView* view, std::unique_ptr<CPrintInfo> info)
{
    // Destroying the old preview runs its PostNcDestroy, which clears current and deletes the
    // object, so a failed creation below leaves no stale pointer.
    if (current) current->DestroyWindow();
    auto* preview = new CPrintPreviewWnd(view, std::move(info));
    CString title("Print Preview");
    if (CDocument* doc = view->GetDocument(); doc && !doc->GetTitle().IsEmpty())
        title = doc->GetTitle() + " - " + title;
    HWND owner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    if (!preview->CreateEx(
            0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, 40, 40, 900, 760, owner, nullptr)) {
        delete preview;
        return nullptr;
    }
    current = preview;
    const struct {
        UINT id;
        const char* text;
    } buttons[] = {{kPrint, "&Print..."}, {kNext, "&Next Page"}, {kPrev, "Pre&v Page"}, {kClose, "&Close"}};
    int x = 6;
    for (const auto& b : buttons) {
        ::CreateWindow("button",
                       b.text,
                       WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       x,
                       4,
                       90,
                       24,
                       preview->m_hWnd,
                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)),
                       nullptr,
                       nullptr);
        // 90 pixels of button and a gap of 6.
        x += 96;
    }
    // This looks the buttons up by id, so it has to follow the loop that creates them.
    preview->UpdateButtons();
    preview->Layout();
    preview->ShowWindow(SW_SHOWNORMAL);
    return preview;
}

void CPrintPreviewWnd::PostNcDestroy()
{
    if (current == this) current = nullptr;
    // The job goes with the object, and its destructor deletes the printer DC; nothing may use the
    // window object after this.
    delete this;
}

CRect CPrintPreviewWnd::GetSheetRect() const
{
    CRect client;
    GetClientRect(&client);
    // Centred when there is room, otherwise held at the margin: with a sheet 816 wide, a client
    // width of 900 gives 42, while 600 would give -108 and so 12.
    const int x = std::max(kMargin, int(client.Width() - m_sheet.cx) / 2) - m_scroll.x;
    const int y = kButtonBar + kMargin - m_scroll.y;
    return CRect(x, y, x + m_sheet.cx, y + m_sheet.cy);
}

// The scroll bars cover the sheet with its margins below the buttons.
void CPrintPreviewWnd::Layout()
{
    CRect client;
    GetClientRect(&client);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The scroll range includes its last value, hence the -1: a sheet 816 wide gives 0 to 839, and
    // with a page of 600 the position can reach 839 - 600 + 1 = 240.
    si.nMax = m_sheet.cx + 2 * kMargin - 1;
    si.nPage = UINT(std::max<LONG>(0, client.Width()));
    si.nPos = m_scroll.x;
    // The value returned is the position after clamping to the new range, so a window made larger
    // pulls the scroll offset back.
    m_scroll.x = ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    // Showing or hiding the horizontal bar changes the client height, so it is read again for the
    // vertical one.
    GetClientRect(&client);
    si.nMax = m_sheet.cy + kButtonBar + 2 * kMargin - 1;
    si.nPage = UINT(std::max<LONG>(0, client.Height()));
    si.nPos = m_scroll.y;
    m_scroll.y = ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CPrintPreviewWnd::GoToPage(UINT page)
{
    // Pages out of range are ignored, so the button commands can pass the current page plus or
    // minus one unchecked; even 0 - 1, which wraps, lies above the 16-bit maximum.
    if (page < m_info->GetMinPage() || page > m_info->GetMaxPage() || page == m_info->m_nCurPage) return;
    m_info->m_nCurPage = page;
    UpdateButtons();
    Invalidate(TRUE);
}

// Next Page and Prev Page are greyed where there is no page to turn to.
void CPrintPreviewWnd::UpdateButtons()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, int(kNext)), m_info->m_nCurPage < m_info->GetMaxPage());
    ::EnableWindow(::GetDlgItem(m_hWnd, int(kPrev)), m_info->m_nCurPage > m_info->GetMinPage());
}

void CPrintPreviewWnd::Scroll(int bar, int code)
{
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, bar, &si);
    int pos = si.nPos;
    switch (code) {
        case SB_LINEUP: pos -= 16; break;
        case SB_LINEDOWN: pos += 16; break;
        case SB_PAGEUP: pos -= int(si.nPage); break;
        case SB_PAGEDOWN: pos += int(si.nPage); break;
        case SB_THUMBTRACK:
        // The track position comes from the scroll info at full width; the message itself carries
        // only 16 bits of it.
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        // Other codes, such as the end of scrolling, leave the position alone and cause no
        // repaint.
        default: return;
    }
    const int now = ::SetScrollPos(m_hWnd, bar, pos, TRUE);
    (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = now;
    Invalidate(TRUE);
}

void CPrintPreviewWnd::Paint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNSHADOW));
    CRect bar(0, 0, client.right, kButtonBar);
    dc.FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
    const CRect sheet = GetSheetRect();
    dc.FillSolidRect(&sheet, RGB(255, 255, 255));
    CRect below(0, kButtonBar, client.right, client.bottom);
    const int saved = dc.SaveDC();
    // Both clips are set while logical units are still client pixels, so before the origin moves
    // and the view changes the mapping. The first keeps a sheet scrolled upwards from being drawn
    // over the buttons.
    dc.IntersectClipRect(&below);
    dc.IntersectClipRect(&sheet);
    dc.SetViewportOrg(sheet.left, sheet.top);
    dc.m_bPrinting = TRUE;
    m_view->OnPrepareDC(&dc, m_info.get());
    m_view->OnPrint(&dc, m_info.get());
    dc.m_bPrinting = FALSE;
    // Undoes the clipping, the origin and whatever mapping the view selected in OnPrepareDC.
    dc.RestoreDC(saved);
}

BOOL CPrintPreviewWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        // Posted rather than closed at once, since closing deletes this object while its caller is
        // still translating the message.
        PostMessage(WM_COMMAND, kClose, 0);
        return TRUE;
    }
    return ::IsDialogMessage(m_hWnd, msg);
}

LRESULT CPrintPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        // Paint fills the whole client area itself, so a separate erase would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SIZE:
            Layout();
            Invalidate(TRUE);
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam)); return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kNext: GoToPage(m_info->m_nCurPage + 1); return 0;
                case kPrev: GoToPage(m_info->m_nCurPage - 1); return 0;
                case kClose: DestroyWindow(); return 0;
                case kPrint: {
                    // DestroyWindow deletes this object and the job, so the view is copied to a
                    // local first and no member is touched afterwards.
                    CView* view = m_view;
                    DestroyWindow();
                    view->OnFilePrint();
                    return 0;
                }
                default: break;
            }
            break;
        default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
