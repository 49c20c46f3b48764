// The Graphics Browser used as a person would, with real clicks: it lists the
// generated libraries of a scratch program folder after it shows, lists the
// chosen library's graphics sorted with "No Graphic" last, previews and hands
// back the clicked graphic, hands back none for "No Graphic", ends a long
// listing on Stop Search, and Cancel hands back nothing.

#include "pagora/art/Palettes.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/dialogs/GraphicsBrowserDlg.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string AsText(const artlib::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class GraphicsBrowserDlgTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        dir_.UseAsRunFolder();
        SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
        InitPalettes();
        RegisterGraphicsBrowser();
        artlib::RandomOptions options;
        options.graphics = 3;
        options.recordsPerGraphic = 3;
        square_ = artlib::RandomLibrary(21, options);
        square_.displayName = "The Quirell Clips";
        artlib::Library row = artlib::RandomLibrary(22, options);
        row.typeLetters = "XOD";
        row.displayName = "Borders";
        dir_.Write("LIBS/CLIPS.VYM", AsText(artlib::WriteLibrary(square_)));
        dir_.Write("LIBS/BORDERS.XOD", AsText(artlib::WriteLibrary(row)));
        dialog_.sources.programFolder = "C:\\PROGRAM\\";
        dialog_.shape = 0;
    }
    void TearDown() override
    {
        SetRegistryFiles("", "");
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    std::vector<std::string> Graphics() const
    {
        std::vector<std::string> names;
        const int count = int(::SendDlgItemMessage(dialog_.m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            ::SendDlgItemMessage(dialog_.m_hWnd, IDC_GB_GRAPHICS, LB_GETTEXT, WPARAM(i), LPARAM(text));
            names.push_back(text);
        }
        return names;
    }
    bool Listed() const { return !dialog_.searching && !Graphics().empty(); }
    // The step once the graphic list is built. A step may run inside the
    // dialog's own message pump while it lists, so it looks and comes back.
    void WhenListed(std::function<void()> step, int tries = 400)
    {
        realinput::When("Graphics Browser", [this, step, tries] {
            if (Listed() || tries == 0)
                step();
            else
                WhenListed(step, tries - 1);
        });
    }
    std::vector<std::string> SortedNames() const
    {
        std::vector<std::string> names;
        for (const artlib::Graphic& graphic : square_.graphics) names.push_back(graphic.name);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return graphicsbrowser::ListLess(a, b);
        });
        return names;
    }

    ScratchDir dir_;
    artlib::Library square_;
    CBGraphicsBrowserDlg dialog_;
};

TEST_F(GraphicsBrowserDlgTest, AClickedGraphicIsPreviewedAndHandedBackWithItsLibrary)
{
    const std::vector<std::string> names = SortedNames();
    WhenListed([&] {
        ASSERT_TRUE(Listed());
        std::vector<std::string> expected = names;
        expected.push_back("No Graphic");
        EXPECT_EQ(Graphics(), expected);
        char status[64] = {};
        ::GetDlgItemText(dialog_.m_hWnd, IDC_GB_STATUS, status, sizeof status);
        EXPECT_STREQ(status, "3 Graphics Found");
        EXPECT_FALSE(realinput::IsEnabled("Prev"));
        realinput::Click(names[1]);
        EXPECT_TRUE(realinput::IsEnabled("Prev"));
        EXPECT_TRUE(realinput::IsEnabled("Next"));
        EXPECT_NE(dialog_.preview, nullptr);
        realinput::Click("OK");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    ASSERT_NE(dialog_.result, nullptr);
    EXPECT_EQ(dialog_.resultName, names[1]);
    EXPECT_EQ(dialog_.resultLibrary, "C:\\PROGRAM\\LIBS\\CLIPS.VYM");
    EXPECT_EQ(dialog_.shape, 0);
    EXPECT_EQ(dialog_.preview, nullptr);
    delete dialog_.result;
}

TEST_F(GraphicsBrowserDlgTest, NoGraphicDisablesNextAndOkHandsBackNone)
{
    WhenListed([&] {
        ASSERT_TRUE(Listed());
        realinput::Click("No Graphic");
        EXPECT_FALSE(realinput::IsEnabled("Next"));
        EXPECT_TRUE(realinput::IsEnabled("Prev"));
        realinput::Click("Prev");
        EXPECT_TRUE(realinput::IsEnabled("Next"));
        realinput::Click("Next");
        realinput::Click("OK");
    });
    ASSERT_EQ(dialog_.DoModal(), IDOK);
    EXPECT_EQ(dialog_.result, nullptr);
    EXPECT_TRUE(dialog_.resultLibrary.empty());
    EXPECT_TRUE(dialog_.resultName.empty());
}

TEST_F(GraphicsBrowserDlgTest, CancelHandsBackNothing)
{
    dialog_.presetGraphic = SortedNames()[2];
    WhenListed([&] {
        ASSERT_TRUE(Listed() && dialog_.preview);
        const int selection = int(::SendDlgItemMessage(dialog_.m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(selection, 2);
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog_.result, nullptr);
    EXPECT_EQ(dialog_.preview, nullptr);
}

TEST_F(GraphicsBrowserDlgTest, StopSearchEndsALongListingAfterTheCurrentGraphic)
{
    artlib::RandomOptions options;
    options.graphics = 400;
    options.recordsPerGraphic = 2;
    artlib::Library big = artlib::RandomLibrary(23, options);
    big.displayName = "The Quirell Big";
    dir_.Write("LIBS/BIG.VYM", AsText(artlib::WriteLibrary(big)));
    dialog_.productName = "The Quirell Big";
    std::size_t atStop = 0;
    std::function<void(int)> whenListing = [&](int tries) {
        realinput::When("Graphics Browser", [&, tries] {
            if (!(dialog_.searching && Graphics().size() >= 20) && tries > 0) return whenListing(tries - 1);
            EXPECT_FALSE(realinput::IsEnabled("OK"));
            EXPECT_FALSE(realinput::IsEnabled("Cancel"));
            EXPECT_FALSE(realinput::IsEnabled("Help"));
            atStop = Graphics().size();
            realinput::Click("Stop Search");
        });
    };
    whenListing(2000);
    WhenListed([&] {
        const std::vector<std::string> shown = Graphics();
        EXPECT_GE(shown.size(), atStop + 1);
        EXPECT_LE(shown.size(), atStop + 2);  // the graphic being added, then "No Graphic"
        EXPECT_LT(shown.size(), 401u);
        EXPECT_EQ(shown.back(), "No Graphic");
        EXPECT_TRUE(realinput::IsEnabled("Start Search"));
        EXPECT_TRUE(realinput::IsEnabled("OK"));
        realinput::Click("Cancel");
    });
    ASSERT_EQ(dialog_.DoModal(), IDCANCEL);
    EXPECT_GE(atStop, 20u);
}

}  // namespace
