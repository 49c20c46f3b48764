// Text Around Graphic, Header, Footer, Description and Scale used by hand:
// the wrap choice's picture (and the side picture) and the spacing choices it disables, page 2
// disabled for a one-page document, a description typed with Croatian
// letters and a new line, and a scale refused outside its limits with the
// field given back selected, the arrows kept inside them.

#include "DialogsTestSupport.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/DescriptionDlg.h"
#include "pagora/dialogs/RunningStartDlg.h"
#include "pagora/dialogs/ScaleDlg.h"
#include "pagora/dialogs/TextAroundGraphicDlg.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ri = realinput;

// Drives five small dialogs with simulated mouse and keyboard input and checks both their controls
// and the members left after closing. A test queues steps with ri::When under the caption of the
// window they wait for, then calls DoModal, during which they run; captured values are checked
// after it returns. Steps must therefore be queued first and in the order in which the windows
// come up. The fixture registers the dialogs beforehand and clears them away afterwards.
class SmallPropertyDialogs : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        // The refusal in the scale test comes up under this name, and its step waits for that
        // caption.
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterDialogStrings();
        RegisterTextAroundGraphicDialog();
        RegisterRunningStartDialogs();
        RegisterDescriptionDialog();
        RegisterScaleDialog();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    // Reads from whichever window is active, so call it inside a step while the dialog is up. At
    // most 127 characters come back, and an id without a control gives an empty string.
    static std::string Item(int id)
    {
        char text[128] = {};
        ::GetDlgItemText(::GetActiveWindow(), id, text, sizeof text);
        return text;
    }
};

TEST_F(SmallPropertyDialogs, NoWrapDisablesTheSpacingAndAWrapModeShowsThePictureOfTheCurrentSpacing)
{
    CBTextAroundGraphicDlg dialog;
    dialog.wrapMode = 0;
    dialog.spacing = 2;
    UINT opened = 0, noWrap = 0, toGraphic = 0, medium = 0;
    // The flags start opposite to what is expected, so a step that did not run fails the test.
    bool tightOnWithoutWrap = true, tightOnAgain = false, pictureLoaded = false;
    const char* title = "Text Around Graphic";
    ri::When(title, [&] {
        opened = dialog.shownPicture;
        pictureLoaded = dialog.picture.GetBitmap() != nullptr && dialog.m_picture.bitmap != nullptr;
        ri::Click("Do not wrap text around the graphic");
    });
    ri::When(title, [&] {
        noWrap = dialog.shownPicture;
        tightOnWithoutWrap = ri::IsEnabled("Tight");
        ri::Click("Wrap text to the graphic");
    });
    ri::When(title, [&] {
        toGraphic = dialog.shownPicture;
        tightOnAgain = ri::IsEnabled("Tight");
        ri::Click("Medium");
    });
    ri::When(title, [&] {
        medium = dialog.shownPicture;
        ri::Click("OK");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The picture number is a base less the spacing, 235 around the border and 238 to the graphic.
    // Loose is 2, so 235 - 2 = 233 at opening and 238 - 2 = 236 after the switch; Medium is 1 and
    // gives 237.
    EXPECT_EQ(opened, 235u - 2u) << "around the border, loose";
    EXPECT_TRUE(pictureLoaded);
    EXPECT_EQ(noWrap, 447u);
    EXPECT_FALSE(tightOnWithoutWrap);
    EXPECT_EQ(toGraphic, 238u - 2u) << "the spacing kept while not wrapping";
    EXPECT_TRUE(tightOnAgain);
    EXPECT_EQ(medium, 237u);
    EXPECT_EQ(dialog.wrapMode, 1);
    EXPECT_EQ(dialog.spacing, 1);
}

TEST_F(SmallPropertyDialogs, BoxesOfDifferentSpacingTakeMediumWhenAWrapModeIsChosen)
{
    CBTextAroundGraphicDlg dialog;
    dialog.wrapMode = 2;
    // -1 stands for boxes whose spacings differ. Choosing a wrap mode turns it into 1, so the
    // border picture is 235 - 1 = 234.
    dialog.spacing = -1;
    ri::When("Text Around Graphic", [] { ri::Click("Wrap text around the border of the graphic"); });
    ri::When("Text Around Graphic", [] { ri::Click("OK"); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.wrapMode, 0);
    EXPECT_EQ(dialog.spacing, 1);
    EXPECT_EQ(dialog.shownPicture, 234u);
}

TEST_F(SmallPropertyDialogs, PageTwoIsDisabledInAOnePageDocumentAndChosenOtherwise)
{
    {
        // TRUE says that the document has one page; the footer below gets FALSE and can take the
        // second choice.
        CBHeaderDlg header(TRUE);
        bool second = true, side = false;
        std::vector<std::string> texts;
        ri::When("Header", [&] {
            second = ri::IsEnabled("On page 2");
            side = header.m_picture.bitmap != nullptr;
            texts = ri::VisibleTexts();
            ri::Click("OK");
        });
        EXPECT_EQ(header.DoModal(), IDOK);
        EXPECT_FALSE(second);
        EXPECT_TRUE(side) << "the side picture 544";
        EXPECT_EQ(header.choice, 0);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Indicate where Header should first appear:"), texts.end());
    }
    CBFooterDlg footer(FALSE);
    ri::When("Footer", [] { ri::Click("On page 2"); });
    ri::When("Footer", [] { ri::Key("Return"); });
    EXPECT_EQ(footer.DoModal(), IDOK);
    EXPECT_EQ(footer.choice, 1);
}

TEST_F(SmallPropertyDialogs, TheDescriptionKeepsCroatianLettersAndNewLines)
{
    CBDescriptionDlg dialog;
    dialog.description = "Spring";
    std::string shown;
    ri::When("Description", [&] {
        shown = Item(IDC_DESCRIPTION_TEXT);
        // Selects Spring so that the typing replaces it and the text begins with Ljetni broj.
        ri::Key("Ctrl+A");
        ri::Type("Ljetni broj");
        ri::Key("Return");
        ri::Type("čćđšž");
    });
    ri::When("Description", [] { ri::Click("OK"); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "Spring");
    const std::string text = dialog.description.str();
    EXPECT_EQ(text.substr(0, 11), "Ljetni broj");
    // Each of the five letters takes two bytes in UTF-8, so the last 10 bytes are the whole second
    // line.
    EXPECT_EQ(text.substr(text.size() - 10), "čćđšž");
    EXPECT_NE(text.find('\n'), std::string::npos) << "Return is a new line, not OK";
}

TEST_F(SmallPropertyDialogs, AScaleOutsideItsLimitsIsRefusedAndTheArrowsStayInside)
{
    CBScaleDlg dialog(100, 35, 120);
    std::string first, selected, topped;
    ri::When("Scale", [&] {
        first = Item(IDC_SCALE_PERCENT);
        ::SetFocus(::GetDlgItem(::GetActiveWindow(), IDC_SCALE_PERCENT));
        ri::Key("Ctrl+A");
        ri::Type("10");
        ri::Key("Return");
    });
    ri::When("Pagora", [] { ri::Key("Return"); });
    ri::When("Scale", [&] {
        HWND edit = ::GetDlgItem(::GetActiveWindow(), IDC_SCALE_PERCENT);
        // The focus must be back in the field with 0 to 2 selected, both digits of the refused 10,
        // or the 119 typed next would not replace them.
        EXPECT_EQ(::GetFocus(), edit);
        DWORD from = 0, to = 0;
        ::SendMessage(edit, EM_GETSEL, WPARAM(&from), LPARAM(&to));
        selected = from == 0 && to == 2 ? "all" : std::to_string(from) + ".." + std::to_string(to);
        ri::Type("119");  // over the selection
        RECT r{};
        ::GetWindowRect(::GetDlgItem(::GetActiveWindow(), IDC_SCALE_SPIN), &r);
        // Two pixels below the top edge lies in the upper arrow; ClickAt gets client coordinates
        // of the dialog, hence the conversion.
        POINT upper{(r.left + r.right) / 2, r.top + 2};
        ::ScreenToClient(::GetActiveWindow(), &upper);
        // From 119 the first click reaches 120 and the other two must leave it there; without the
        // limit the field would show 122.
        for (int click = 0; click < 3; ++click) ri::ClickAt(upper.x, upper.y);  // the upper arrow
    });
    ri::When("Scale", [&] {
        topped = Item(IDC_SCALE_PERCENT);
        ri::Click("OK");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(first, "100");
    EXPECT_EQ(selected, "all");
    EXPECT_EQ(topped, "120") << "the arrows stop at the most";
    EXPECT_EQ(dialog.scale, 120);
}

}  // namespace
