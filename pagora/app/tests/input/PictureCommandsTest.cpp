// Pictures operated as a person does: Import Image from the menu command with
// the file typed into the open dialog, the picture double-clicked with the
// select tool to replace it, and Undo bringing the old one back selected.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/app/PubView.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/PictureEditor.h"
#include "platform/mfc/FileDialog.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"

#include <memory>

using app_testing::ViewTest;

namespace {

// Runs two generated bitmaps through the view's own commands and checks what lands on the page and
// in the undo list. Choose arms a script that answers the open dialog, and it must be armed before
// the command or click that opens the dialog. Real mouse input arrives through the message queue,
// so Serve has to run after it. Each step is then judged by PictureOnPage and by the newest undo
// record.
class PictureCommands : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
        InstallPictureEditor();
        // The widths differ so that GetImageWidth tells which file is on the page: 64 for the
        // first, 30 for the second.
        for (auto [name, w, h] : {std::tuple{"wide.bmp", 64, 48}, std::tuple{"tall.bmp", 30, 90}}) {
            ImageHandle image = picture_test::Gradient(w, h);
            ImgSaveFile(image, fDir.File(name).c_str(), ImgSaveBmp);
            ImgDeleteImage(image);
        }
    }
    void TearDown() override
    {
        // The editor is taken out before the view goes, and the input session ends last, after the
        // view's teardown.
        SetPictureEditor(nullptr);
        ViewTest::TearDown();
        fSession.reset();
    }
    void Serve()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }
    // The open dialog answered like a person: the name typed, Open pressed.
    void Choose(DialogScript& script, const std::string& path)
    {
        // The path is captured by value because the answer runs after Choose has returned, when
        // the caller's temporary string is gone.
        script.Expect({.kind = "dialog", .name = "#332"}).Do([path](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            SetDlgItemText(dialog, IDC_FILE_NAME, path.c_str());
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{.result = IDOK};
        });
    }
    CBPage* FirstPage() { return Layout().FindPageByNumberPtr(1); }
    CBBMPSlab* PictureOnPage()
    {
        // GetNext moves p on as it returns a child, so the loop ends at the first picture or, with
        // none, gives null.
        for (POSITION p = FirstPage()->Children().GetHeadPosition(); p;)
            if (auto* picture = dynamic_cast<CBBMPSlab*>(FirstPage()->Children().GetNext(p))) return picture;
        return nullptr;
    }

    std::unique_ptr<realinput::Session> fSession;
    ScratchDir fDir;
};

}  // namespace

TEST_F(PictureCommands, ImportedDoubleClickedReplacedAndUndone)
{
    Show(800, 600, 5);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    {
        DialogScript script;
        Choose(script, fDir.File("wide.bmp"));
        fView->SendMessage(WM_COMMAND, CPubView::ID_IMPORT_IMAGE, 0);
    }
    CBBMPSlab* imported = PictureOnPage();
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetImageWidth(), 64);
    const CRect place = imported->GetRect();
    // 64 pixels become 640 page units, ten to a pixel.
    EXPECT_EQ(place.Width(), 640);
    CPoint centre;
    fView->GetViewCenterOnPage(centre);
    EXPECT_EQ(place.CenterPoint(), centre) << "the view's centre on the page";
    ASSERT_FALSE(fDoc->GetUndoList().empty());
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Undo Graphic");

    Paint();
    const CPoint on = Device(place.CenterPoint());
    {
        DialogScript script;
        Choose(script, fDir.File("tall.bmp"));
        realinput::DoubleClickAt(on.x, on.y);
        // Served inside the block, so the script is still there when the double-click opens the
        // dialog.
        Serve();
    }
    CBBMPSlab* replaced = PictureOnPage();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, imported);
    EXPECT_EQ(replaced->GetImageWidth(), 30);
    // The new picture takes over the old frame, although 30 x 90 has other proportions than 64 x
    // 48.
    EXPECT_EQ(replaced->GetRect(), place);
    ASSERT_FALSE(fDoc->GetUndoList().empty());
    EXPECT_EQ(fDoc->GetUndoList().front()->GetMenuText(), "&Undo Replace Graphic");

    fView->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    Serve();
    // Compared by pointer: Undo must return the same object, not a copy, and the object must
    // outlive its removal from the page.
    EXPECT_EQ(PictureOnPage(), imported) << "the old picture is back";
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{imported->GetId()}) << "and selected";
}
