// Add Graphic with the Graphics Browser the program installs, worked by
// real clicks and keys: the graphic picked and OK lands selected on the
// page, Escape in the browser adds nothing.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/app/GraphicsBrowserSeam.h"
#include "pagora/art/Palettes.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using app_testing::ViewTest;

namespace {

// Works the Add Graphic commands through the installed browser, over a three-graphic library
// written to a scratch folder. SendMessage returns once the command is over, so the step that
// answers the browser is queued with WhenListed beforehand and runs while the command is still
// going. The page's child ids, read before and after, show what was added. Registry files,
// palettes and the installed browser are set through free functions, so TearDown puts them back
// for the next test.
class AddGraphicByHand : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<realinput::Session>();
        fDir.UseAsRunFolder();
        SetRegistryFiles(fDir.File("user.reg"), fDir.File("machine.reg"));
        InitPalettes();
        artlib::RandomOptions options;
        // WhenListed waits for the text "3 Graphics Found", so this count and that text must
        // change together.
        options.graphics = 3;
        fLibrary = artlib::RandomLibrary(31, options);
        fLibrary.displayName = "Clips";
        const artlib::Bytes bytes = artlib::WriteLibrary(fLibrary);
        fDir.Write("LIBS/CLIPS.VYM", std::string(bytes.begin(), bytes.end()));
        InstallGraphicsBrowser();
    }
    void TearDown() override
    {
        SetGraphicsBrowser(nullptr);
        SetRegistryFiles("", "");
        DestroyPalettes();
        ViewTest::TearDown();
        fSession.reset();
    }
    // The step once the listing has ended (OK is disabled while it runs).
    void WhenListed(std::function<void()> step, int tries = 400)
    {
        realinput::When("Graphics Browser", [this, step, tries] {
            const std::vector<std::string> texts = realinput::VisibleTexts();
            const bool listed =
                std::find(texts.begin(), texts.end(), "3 Graphics Found") != texts.end() && realinput::IsEnabled("OK");
            // With tries at 0 the step runs anyway, so a listing that never ends cannot requeue
            // for good. From 400 that is the 401st look.
            if (listed || tries == 0)
                step();
            else
                WhenListed(step, tries - 1);
        });
    }
    // Child ids of page 1 in the page's own order; the test expects a new object's id at the end.
    std::vector<DWORD> Stack()
    {
        CBIdArray ids;
        Layout().FindPageByNumberPtr(1)->GetChildIds(ids);
        return std::vector<DWORD>(ids.GetData(), ids.GetData() + ids.GetSize());
    }

    std::unique_ptr<realinput::Session> fSession;
    ScratchDir fDir;
    artlib::Library fLibrary;
};

TEST_F(AddGraphicByHand, PickedAndOkLandsSelectedAndEscapeAddsNothing)
{
    Show(800, 600, 3);
    ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layout"); }));
    const std::vector<DWORD> before = Stack();
    const std::string name = fLibrary.graphics[1].name;
    // The step holds name by reference; it runs during the SendMessage below, while name is still
    // in scope.
    WhenListed([&] {
        realinput::Click(name);
        realinput::Click("OK");
    });
    fView->SendMessage(WM_COMMAND, CPubView::ID_ADD_SQUARE_GRAPHIC, 0);
    const std::vector<DWORD> after = Stack();
    // An ASSERT, because after.back() below needs the new entry to be there.
    ASSERT_EQ(after.size(), before.size() + 1);
    auto* graphic = dynamic_cast<CBVYMSlab*>(Layout().FindObjectById(after.back()));
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetGraphicName().str(), name);
    EXPECT_EQ(graphic->GetRect().Size(), CSize(2520, 2520));
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{graphic->GetId()});

    WhenListed([] { realinput::Key("Escape"); });
    // Uses the other insert command, so the cancel is checked on the row graphic too.
    fView->SendMessage(WM_COMMAND, CPubView::ID_ADD_ROW_GRAPHIC, 0);
    EXPECT_EQ(Stack().size(), after.size()) << "cancelled";
    EXPECT_EQ(fDoc->GetUndoList().size(), 1u) << "the first insertion still the one undo step";
}

}  // namespace
