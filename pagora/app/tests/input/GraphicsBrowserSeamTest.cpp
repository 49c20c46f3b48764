// The art slab's graphics browser as the program installs it: a graphic of
// the LIBS folder picked with real clicks comes back as the slab's choice,
// and Cancel chooses nothing.

#include "pagora/app/GraphicsBrowserSeam.h"
#include "pagora/art/Palettes.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/layout/VYMSlab.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

class GraphicsBrowserSeamTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        dir_.UseAsRunFolder();
        SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
        InitPalettes();
        artlib::RandomOptions options;
        options.graphics = 3;
        library_ = artlib::RandomLibrary(31, options);
        library_.displayName = "Clips";
        const artlib::Bytes bytes = artlib::WriteLibrary(library_);
        dir_.Write("LIBS/CLIPS.VYM", std::string(bytes.begin(), bytes.end()));
        InstallGraphicsBrowser();
        browser_ = SetGraphicsBrowser(nullptr);
    }
    void TearDown() override
    {
        SetRegistryFiles("", "");
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    // The step once the listing has ended (OK is disabled while it runs).
    void WhenListed(std::function<void()> step, int tries = 400)
    {
        realinput::When("Graphics Browser", [this, step, tries] {
            const std::vector<std::string> texts = realinput::VisibleTexts();
            const bool listed =
                std::find(texts.begin(), texts.end(), "3 Graphics Found") != texts.end() && realinput::IsEnabled("OK");
            if (listed || tries == 0)
                step();
            else
                WhenListed(step, tries - 1);
        });
    }

    ScratchDir dir_;
    artlib::Library library_;
    CBGraphicsBrowser browser_;
};

TEST_F(GraphicsBrowserSeamTest, APickedGraphicBecomesTheSlabsChoice)
{
    ASSERT_TRUE(browser_);
    const std::string name = library_.graphics[1].name;
    WhenListed([&] {
        realinput::Click(name);
        realinput::Click("OK");
    });
    CBGraphicChoice choice;
    ASSERT_TRUE(browser_(0, CString(), CString(), choice));
    ASSERT_NE(choice.graphic, nullptr);
    EXPECT_EQ(choice.name.str(), name);
    EXPECT_EQ(choice.library.str(), "C:\\PROGRAM\\LIBS\\CLIPS.VYM");
    EXPECT_EQ(choice.type, 0);
    delete choice.graphic;

    // Preset with that graphic, Cancel keeps it unchosen.
    WhenListed([&] { realinput::Click("Cancel"); });
    CBGraphicChoice none;
    EXPECT_FALSE(browser_(0, CString("C:\\PROGRAM\\LIBS\\CLIPS.VYM"), CString(name.c_str()), none));
    EXPECT_EQ(none.graphic, nullptr);
}

}  // namespace
