// The style-set customisation's text-format page used by hand: Plain checked
// exactly when no switch is set, All Caps and Small Caps excluding each
// other, the colour through the Color Palette captioned "Color Text", the
// size read back or refused, Subscript and Superscript left mixed.

#include "DialogsTestSupport.h"
#include "RecordingSamples.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "pagora/dialogs/FontDlg.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;

// Runs the text-format page as a modal window captioned Character and follows a character record
// through it: in by the constructor or SetFormat, into the controls, and out by GetFormat or to an
// attached sample. Steps are queued with ri::When before DoModal and work on the page while its
// window is up; a palette or message box opened by one step needs its own step queued before the
// page's next one. The runs end with Escape, so results are taken inside the steps.
CBCharFormat StyleRecord()
{
    CBCharFormat record;
    std::strcpy(record.fontName, "Times New Roman");
    // Sizes are in twentieths of a point, so 240 is 12 points.
    record.size = 240;
    record.spacing = 1;
    return record;
}

class TextFormatPage : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterDialogStrings();
        RegisterTextFormatPage();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    static UINT Check(int id) { return ::IsDlgButtonChecked(::GetActiveWindow(), id); }
};

TEST_F(TextFormatPage, PlainIsCheckedExactlyWhenNoSwitchIsSetAndTheCapitalsExcludeEachOther)
{
    // Each row is a click and the state it must leave, building on the row before. Small Caps
    // clears All Caps, and clicked again leaves nothing set, so Plain returns; Bold and All Caps
    // can stand together. Underline has no column and shows only as Plain going to 0.
    const struct Step {
        const char* click;
        UINT plain, bold, allCaps, smallCaps;
    } steps[] = {
        {"All Caps", 0, 0, 1, 0},
        {"Small Caps", 0, 0, 0, 1},
        {"Small Caps", 1, 0, 0, 0},
        {"Plain", 1, 0, 0, 0},  // a checked Plain stays checked
        {"Bold", 0, 1, 0, 0},
        {"All Caps", 0, 1, 1, 0},
        {"Plain", 1, 0, 0, 0},
        {"Underline", 0, 0, 0, 0},
    };
    RecordingCharSample sample;
    CBTextFormatPage page(StyleRecord(), &sample);
    struct Seen {
        UINT plain, bold, allCaps, smallCaps;
    };
    std::vector<Seen> seen;
    UINT plainAtFirst = 0;
    bool scriptsShown = true;
    ri::When("Character", [&] {
        plainAtFirst = Check(IDC_FONT_PLAIN);
        scriptsShown = ::GetDlgItem(::GetActiveWindow(), IDC_FONT_SUBSCRIPT) ||
                       ::GetDlgItem(::GetActiveWindow(), IDC_FONT_SUPERSCRIPT);
        ri::Click(steps[0].click);
    });
    // Step i reads the result of click i - 1 and then makes click i, so seen[k] belongs to
    // steps[k]; the round with i = 8 reads the last result and closes the page. i is captured by
    // value because the steps run after the loop has ended.
    for (size_t i = 1; i <= std::size(steps); ++i)
        ri::When("Character", [&, i] {
            seen.push_back(
                {Check(IDC_FONT_PLAIN), Check(IDC_FONT_BOLD), Check(IDC_FONT_ALL_CAPS), Check(IDC_FONT_SMALL_CAPS)});
            if (i < std::size(steps))
                ri::Click(steps[i].click);
            else
                ri::Key("Escape");
        });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    EXPECT_EQ(plainAtFirst, UINT(BST_CHECKED));
    EXPECT_FALSE(scriptsShown);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].plain, steps[i].plain) << "Plain after step " << i << " (" << steps[i].click << ")";
        EXPECT_EQ(seen[i].bold, steps[i].bold) << "Bold after step " << i;
        EXPECT_EQ(seen[i].allCaps, steps[i].allCaps) << "All Caps after step " << i;
        EXPECT_EQ(seen[i].smallCaps, steps[i].smallCaps) << "Small Caps after step " << i;
    }
    ASSERT_FALSE(sample.formats.empty());
    const CBCharFormat& last = sample.formats.back();
    EXPECT_EQ(last.underline, 1) << "each change reaches the sample";
    EXPECT_EQ(last.subscript, -1);
    EXPECT_EQ(last.superscript, -1);
}

TEST_F(TextFormatPage, TheColourComesFromThePaletteCaptionedColorTextAndReachesTheRecordAndTheSample)
{
    RegisterColorPalette();
    RecordingCharSample sample;
    CBTextFormatPage page(StyleRecord(), &sample);
    std::string paletteTitle;
    CBCharFormat result;
    bool taken = false;
    ri::When("Character", [&] { ri::Click("Color"); });
    ri::When("Color Text", [&] {
        paletteTitle = ri::ActiveWindowTitle();
        ri::Settle();
        const CRect red = CBColorPaletteDlg::GridCellRect(249);  // the grid's pure red
        // One click in the middle of the cell both chooses the colour and closes the palette, so
        // the next step finds the page active again.
        ri::ClickAt((red.left + red.right) / 2, (red.top + red.bottom) / 2);
    });
    ri::When("Character", [&] {
        taken = page.GetFormat(result);
        ri::Key("Escape");
    });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    EXPECT_EQ(paletteTitle, "Color Text");
    ASSERT_TRUE(taken);
    // PALETTERGB puts 2 in the top byte, so red is 0x020000FF and a plain RGB value would not
    // match.
    EXPECT_EQ(result.colour, int32_t(PALETTERGB(255, 0, 0)));
    ASSERT_FALSE(sample.formats.empty());
    EXPECT_EQ(sample.formats.back().colour, result.colour);
}

TEST_F(TextFormatPage, ASizeIsReadBackOrRefusedAndAStyleSetLaterShowsInTheControls)
{
    // The limits 4 and 400 are themselves allowed, with 3.5 and 401 just outside. Accepted sizes
    // come back times 20, so 10.5 gives 210.
    const struct {
        const char* typed;
        bool taken;
        int32_t size;
    } cases[] = {{"3.5", false, 0}, {"401", false, 0}, {"4", true, 80}, {"400", true, 8000}, {"10.5", true, 210}};
    CBTextFormatPage page(StyleRecord());
    std::vector<bool> taken;
    std::vector<int32_t> sizes;
    int messages = 0;
    UINT plainAfterSet = 1, boldAfterSet = 0;
    std::string sizeAfterSet;
    for (const auto& c : cases) {
        // The text pointer is copied because c is gone when the step runs.
        ri::When("Character", [&, typed = c.typed] {
            // Typed keys are the Font dialog's test; here the page's own reading.
            ::SetDlgItemText(::GetActiveWindow(), IDC_FONT_SIZE, typed);
            CBCharFormat record;
            // A refusal shows its message box inside this call, which returns only after the
            // Pagora step has pressed Return. That step must therefore be queued directly after
            // this one.
            taken.push_back(page.GetFormat(record));
            sizes.push_back(record.size);
        });
        if (!c.taken)
            ri::When("Pagora", [&] {
                for (const std::string& text : ri::VisibleTexts())
                    if (text == "Please enter a number between 4 and 400.") ++messages;
                ri::Key("Return");
            });
    }
    ri::When("Character", [&] {
        CBCharFormat bold = StyleRecord();
        bold.bold = 1;
        // The field still holds 10.5 from the last case; 190 / 20 must replace it with 9.5.
        bold.size = 190;
        page.SetFormat(bold);
        plainAfterSet = Check(IDC_FONT_PLAIN);
        boldAfterSet = Check(IDC_FONT_BOLD);
        char text[16] = {};
        ::GetDlgItemText(::GetActiveWindow(), IDC_FONT_SIZE, text, sizeof text);
        sizeAfterSet = text;
        ri::Key("Escape");
    });
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    ASSERT_EQ(taken.size(), std::size(cases));
    int refused = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i], cases[i].taken) << cases[i].typed;
        if (cases[i].taken)
            EXPECT_EQ(sizes[i], cases[i].size) << cases[i].typed;
        else
            ++refused;
    }
    EXPECT_EQ(messages, refused) << "each refusal says why";
    EXPECT_EQ(plainAfterSet, UINT(BST_UNCHECKED));
    EXPECT_EQ(boldAfterSet, UINT(BST_CHECKED));
    EXPECT_EQ(sizeAfterSet, "9.5");
}

}  // namespace
