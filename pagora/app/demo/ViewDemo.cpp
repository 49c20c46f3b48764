// A window with the layout view on a three-page document, to look at the
// view by hand until the program's frame shows it: keys 1-8 choose the
// display mode, L the line tool, B the box tool, T the text-box tool, C and
// U the chaining tools, G and A the guides and the printable area, P the
// print preview, Page Up/Down and the arrows scroll; Esc ends.

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/EditActions.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/Windows.h"

#include <memory>

namespace {

// The frame window that holds the layout view and ends the program. WinMain lends it the view
// through a plain pointer once the view's window exists, and from then on each resize of the frame
// is passed on to the view. Destroying the frame, by Esc or by its close button, posts the quit
// message that ends WinMain's loop.
class DemoFrame : public CWnd {
public:
    CPubView* view = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Creating the frame already sends WM_SIZE, before WinMain has set the pointer, hence the
        // null test. lParam carries the new client width in its low word and the height in its
        // high word.
        if (message == WM_SIZE && view && view->m_hWnd)
            ::MoveWindow(view->m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        if (message == WM_DESTROY) ::PostQuitMessage(0);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<std::u16string> Text(int paragraphs)
{
    std::vector<std::u16string> out;
    for (int p = 0; p < paragraphs; ++p)
        out.push_back(u"The layout view shows the pages of the document at a zoom, with their guides, "
                      u"boxes, lines and text boxes; the text flows from box to box along its chain. ");
    return out;
}

void Build(CBLayoutManager& layout)
{
    CBSetupRecord setup;
    // These are the edges of the area within the margins, not margin widths: 11160 - 1080 = 10080
    // across and 14760 - 1080 = 13680 down.
    setup.margins = CRect(1080, 1080, 11160, 14760);
    setup.columns = 2;
    setup.gutter = 360;
    setup.pages = 3;
    layout.BuildInitialLayout(setup);
    std::vector<CBTextSlab*> boxes;
    // Slabs of any other kind are left out because the code below picks boxes by index, and an
    // extra entry would shift the chain.
    for (CBPage* page : layout.PagesInOrder())
        for (CBTextSlab* slab : page->TextSlabs())
            if (slab->GetKind() == kindText) boxes.push_back(slab);
    CBStory* story = layout.CreateStory();
    boxes[0]->SetStory(story->GetId());
    SCColumnAddStream(
        boxes[0]->GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), Text(40)), nullptr);
    story->InsertFrameAfter(0, boxes[0]->GetId());
    story->AdoptColumnStream(*boxes[0]);
    layout.LinkTextSlabs(boxes[0], boxes[1]);
    // With two text boxes to a page, indexes 0 and 1 are on page 1, 2 and 3 on page 2, and 4 opens
    // page 3. The chain therefore skips page 2, and the list must hold at least five boxes.
    layout.LinkTextSlabs(boxes[1], boxes[4]);  // on to page 3
    for (CBPage* page : layout.PagesInOrder()) {
        page->m_hGuide = 7200;
        page->m_vGuide = 6120;
        page->m_guideMode = 3;
    }
    if (auto* box = dynamic_cast<CBBoxSlab*>(layout.CreateSlab(CRect(2000, 9000, 6000, 12000), 2, kindRect)))
        box->SetFillColor(RGB(255, 230, 180));
    layout.CreateLine(CPoint(1440, 13000), CPoint(10800, 13000), 2);
    // Runs last, when the story has its text and all three boxes are linked.
    layout.ReformatAllStories();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The engine is handed this object's address, so it is declared first and outlives the
    // document, the view and the shutdown calls.
    CBTextServices services;
    CBFontCache::Create();
    SCSetAppServices(&services);
    SCToolkitInit(nullptr);
    RegisterDocumentStrings();
    RegisterEditActionStrings();
    InstallErrorMessages();
    auto doc = std::make_unique<CBPubDoc>();
    doc->OnNewDocument();
    Build(doc->m_layout);
    DemoFrame frame;
    frame.CreateEx(0, nullptr, "Layout view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 1000, 760, nullptr, nullptr);
    AfxSetMainWnd(&frame);
    CPubView view;
    doc->AddView(&view);
    CRect client;
    frame.GetClientRect(&client);
    view.Create(&frame, client, 1);
    frame.view = &view;
    view.OnInitialUpdate();
    view.RecalcLayout();
    const UINT modes[] = {32864, 32862, 32784, 32785, 32786, 32787, 32863, 32985};
    MSG msg;
    while (::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN) {
            const WPARAM key = msg.wParam;
            UINT command = 0;
            // Digits index the table from zero: '3' gives modes[2], 32784.
            if (key >= '1' && key <= '8') command = modes[key - '1'];
            switch (key) {
                case 'L': command = 32810; break;
                case 'B': command = 32811; break;
                case 'T': command = 32808; break;
                case 'C': command = 32915; break;
                case 'U': command = 32916; break;
                case 'G': command = ID_VIEW_GUIDES; break;
                case 'A': command = ID_VIEW_PRINTABLE_AREA; break;
                case 'P': command = ID_FILE_PRINT_PREVIEW; break;
                // DestroyWindow sends WM_DESTROY before it returns, so the quit message is already
                // posted when the loop goes round again.
                case VK_ESCAPE: frame.DestroyWindow(); continue;
                default: break;
            }
            if (command) {
                view.SendMessage(WM_COMMAND, command, 0);
                // A key that became a command is not translated or dispatched, so the view gets no
                // key or character message for it. Keys without a command, such as Page Down, go
                // on to the focused window.
                continue;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    view.DestroyWindow();
    doc.reset();  // its text boxes leave their flows while the engine still runs
    SCToolkitFini();
    CBFontCache::Destroy();
    return 0;
}
