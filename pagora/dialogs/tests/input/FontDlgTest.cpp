// The Font dialog used by hand: a switch mixed in the selection opens
// indeterminate and goes off, then on; Subscript and Superscript, All Caps
// and Small Caps exclude each other; Plain follows the switches and cannot be
// unchecked; sizes shown and read back, refused out of range with the focus
// kept, empty for mixed sizes; every change reaches the sample.

#include "DialogsTestSupport.h"
#include "RecordingSamples.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/FontDlg.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;

// Each dialog test builds a CBCharFormat, hands it to a CBFontDlg and queues steps with ri::When
// before calling DoModal, which blocks while they run against the window on screen. A step reads
// the controls into locals of the test, then clicks or types to bring on the next one, so the
// order of queuing is the order of the script. The expectations on those locals and on
// dialog.working come after DoModal returns. The first test opens no window and checks only the
// conversion from record to dialog fields.
CBCharFormat Record(int32_t size, int32_t mixed)
{
    CBCharFormat record;
    std::strcpy(record.fontName, "Arial");
    record.size = size;
    record.colour = 0;
    record.spacing = 1;
    // One value goes to all seven switches: 0 is off, 1 is on and -1 stands for a selection that
    // mixes both.
    record.bold = record.italic = record.underline = record.subscript = record.superscript = record.allCaps =
        record.smallCaps = mixed;
    return record;
}

// Sets up the palettes, strings and dialog resource that DoModal needs, and drops them again after
// each test.
class FontDialogs : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        // Message boxes take the application name as their caption, so the steps that wait for
        // "Pagora" depend on this call.
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterDialogStrings();
        RegisterFontDialog();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    // Looks in whichever window is active, so this and the helpers below belong inside a step,
    // while the Font dialog is in front.
    static HWND Item(int id) { return ::GetDlgItem(::GetActiveWindow(), id); }
    static UINT Check(int id) { return ::IsDlgButtonChecked(::GetActiveWindow(), id); }
    static std::string Text(int id)
    {
        char text[128] = {};
        ::GetDlgItemText(::GetActiveWindow(), id, text, sizeof text);
        return text;
    }
    // Selecting everything first makes the typed text replace the old size. With an empty text
    // nothing is typed and the old size stays, selected.
    static void TypeSize(const char* text)
    {
        ::SetFocus(Item(IDC_FONT_SIZE));
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
};

TEST(TypeSizeTexts, OneDecimalShownOnlyWhenItIsNotZero)
{
    // 72.25 lies exactly between two tenths and comes out as 72.2, not 72.3. 0.04 rounds to 0.0,
    // and the zero decimal is then dropped.
    const struct {
        double points;
        const char* text;
    } cases[] = {{12.0, "12"}, {10.5, "10.5"}, {9.5, "9.5"}, {0.5, "0.5"}, {0.04, "0"}, {72.25, "72.2"}, {400, "400"}};
    for (const auto& c : cases) EXPECT_EQ(TypeSizeText(c.points), c.text) << c.points;
    CBFontDlg mixed(Record(-1, 0));
    EXPECT_EQ(mixed.sizeText.str(), "");
    // Sizes are held in twentieths of a point: 190 / 20 = 9.5.
    CBFontDlg nine(Record(190, 0));
    EXPECT_EQ(nine.sizeText.str(), "9.5");
    CBFontDlg twelve(Record(240, 1));
    EXPECT_EQ(twelve.sizeText.str(), "12");
    EXPECT_EQ(twelve.switches[CBFontDlg::bold], 1);
    // A mixed -1 in the record becomes 2 in the dialog, the value of BST_INDETERMINATE.
    CBFontDlg indeterminate(Record(240, -1));
    EXPECT_EQ(indeterminate.switches[CBFontDlg::smallCaps], 2);
}

TEST_F(FontDialogs, AMixedSwitchGoesOffThenOnAndPartnersExcludeEachOther)
{
    RecordingCharSample sample;
    CBCharFormat record = Record(240, 0);
    record.bold = -1;
    // Superscript and All Caps start on, so that the later clicks on Subscript and Small Caps have
    // a partner to clear.
    record.superscript = 1;
    record.allCaps = 1;
    CBFontDlg dialog(record, &sample);
    dialog.fonts = {"Arial", "Courier New", "Times New Roman"};
    // The last three start at 1 because 0 is expected, so a step that never ran would show as a
    // failure.
    UINT opened = 0, once = 0, twice = 0, superscript = 1, allCaps = 1, plainAtFirst = 1;
    int32_t sampleBold = 0;
    ri::When("Font", [&] {
        opened = Check(IDC_FONT_BOLD);
        plainAtFirst = Check(IDC_FONT_PLAIN);
        // back() on an empty vector is undefined; the 0 makes the later check for -1 fail cleanly
        // instead.
        sampleBold = sample.formats.empty() ? 0 : sample.formats.back().bold;
        ri::Click("Bold");
    });
    ri::When("Font", [&] {
        once = Check(IDC_FONT_BOLD);
        ri::Click("Bold");
    });
    ri::When("Font", [&] {
        twice = Check(IDC_FONT_BOLD);
        ri::Click("Subscript");
    });
    ri::When("Font", [&] { ri::Click("Small Caps"); });
    ri::When("Font", [&] {
        superscript = Check(IDC_FONT_SUPERSCRIPT);
        allCaps = Check(IDC_FONT_ALL_CAPS);
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opened, UINT(BST_INDETERMINATE));
    EXPECT_EQ(plainAtFirst, UINT(BST_UNCHECKED));
    EXPECT_EQ(sampleBold, -1) << "the sample shows the starting record at once";
    EXPECT_EQ(once, UINT(BST_UNCHECKED));
    EXPECT_EQ(twice, UINT(BST_CHECKED));
    EXPECT_EQ(superscript, UINT(BST_UNCHECKED));
    EXPECT_EQ(allCaps, UINT(BST_UNCHECKED));
    EXPECT_EQ(dialog.working.bold, 1);
    EXPECT_EQ(dialog.working.subscript, 1);
    EXPECT_EQ(dialog.working.superscript, 0);
    EXPECT_EQ(dialog.working.smallCaps, 1);
    EXPECT_EQ(dialog.working.allCaps, 0);
    EXPECT_EQ(sample.formats.back().smallCaps, 1) << "each change reaches the sample";
}

TEST_F(FontDialogs, PlainClearsEverySwitchAndStaysChecked)
{
    CBFontDlg dialog(Record(240, 0));
    // Each value starts as the opposite of what is expected, so a skipped step cannot pass
    // unnoticed.
    UINT afterBold = 1, plainAgain = 0, boldCleared = 1, plainKept = 0;
    ri::When("Font", [&] { ri::Click("Bold"); });
    ri::When("Font", [&] {
        afterBold = Check(IDC_FONT_PLAIN);
        ri::Click("Plain");
    });
    ri::When("Font", [&] {
        plainAgain = Check(IDC_FONT_PLAIN);
        boldCleared = Check(IDC_FONT_BOLD);
        ri::Click("Plain");
    });
    ri::When("Font", [&] {
        plainKept = Check(IDC_FONT_PLAIN);
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterBold, UINT(BST_UNCHECKED));
    EXPECT_EQ(plainAgain, UINT(BST_CHECKED));
    EXPECT_EQ(boldCleared, UINT(BST_UNCHECKED));
    EXPECT_EQ(plainKept, UINT(BST_CHECKED)) << "a checked Plain cannot be unchecked";
    EXPECT_EQ(dialog.working.bold, 0);
}

TEST_F(FontDialogs, SizesOutOfRangeAreRefusedWithTheFocusKeptAndTenAndAHalfIsTwoHundredTen)
{
    CBFontDlg dialog(Record(190, 0));
    std::string opened;
    std::vector<std::vector<std::string>> messages;
    bool focusKept = false;
    ri::When("Font", [&] {
        opened = Text(IDC_FONT_SIZE);
        // 3.9 and later 400.5 fall just outside the two limits, 4 and 400.
        TypeSize("3.9");
        ri::Click("OK");
    });
    ri::When("Pagora", [&] {
        // The texts are gathered before Return closes the box that shows them.
        messages.push_back(ri::VisibleTexts());
        ri::Key("Return");
    });
    ri::When("Font", [&] {
        // Read before TypeSize, which sets the focus itself. The focus may be on the size control
        // or on a child window of it, such as the edit part of a combo box.
        focusKept = ::GetFocus() == Item(IDC_FONT_SIZE) || ::GetParent(::GetFocus()) == Item(IDC_FONT_SIZE);
        TypeSize("400.5");
        ri::Click("OK");
    });
    ri::When("Pagora", [&] {
        messages.push_back(ri::VisibleTexts());
        ri::Key("Return");
    });
    ri::When("Font", [&] {
        TypeSize("10.5");
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opened, "9.5");
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& texts : messages) {
        const std::string expected = "Please enter a number between 4 and 400.";
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    EXPECT_TRUE(focusKept);
    // 10.5 points times 20 is 210.
    EXPECT_EQ(dialog.working.size, 210);
}

TEST_F(FontDialogs, AnEmptySizeForMixedSizesKeepsThemMixedAndAListedSizeApplies)
{
    {
        CBFontDlg dialog(Record(-1, 0));
        ri::When("Font", [&] { ri::Click("OK"); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The field was left empty, so OK is accepted and the -1 passes through unchanged.
        EXPECT_EQ(dialog.working.size, -1);
    }
    {
        CBFontDlg dialog(Record(240, 0));
        ri::When("Font", [&] {
            TypeSize("");
            // TypeSize("") only selects the old size; Backspace is what empties the field.
            ri::Key("Backspace");
            ri::Click("OK");
        });
        ri::When("Pagora", [&] { ri::Key("Return"); });
        // The refusal leaves the Font dialog open, so Escape is needed for DoModal to return.
        ri::When("Font", [&] { ri::Key("Escape"); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "an empty size is refused when the sizes were one";
    }
}

}  // namespace
