// Paragraph Settings and Align used by hand: a left indent typed under the
// hanging first line pulls the first line along, centred text disables the
// first line, the spins follow the other indents, One and 1/2 shows 6.0 and
// Custom brings back the spacing typed, leaving a bad field for Cancel
// refuses nothing, the preview gets every change; Align's OK waits for a choice.

#include "DialogsTestSupport.h"
#include "RecordingSamples.h"

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/AlignDlg.h"
#include "pagora/dialogs/ParagraphDlg.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace ri = realinput;

// Each test queues its steps with ri::When before calling DoModal, since DoModal does not return
// until the dialog ends. Steps queued under one title run in the order given, so a step that ends
// with a click or a Tab is followed by another that reads the result. Values are copied into
// locals while the window exists and checked after it has closed.
class ParagraphAlignDialogs : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        AfxSetAppName("Pagora");
        InitPalettes();
        RegisterDialogStrings();
        RegisterParagraphSettingsDialog();
        RegisterAlignDialog();
        // The preference outlives a test, so it is set afresh for each one. The expected texts
        // rest on it: 1440 twips read as 1, and -1080 as "-0.75".
        UnitsPreference() = 0;
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        wintest::ClearRecords();
        DestroyPalettes();
        // The base class goes last here because it goes first in SetUp.
        RealInputTest::TearDown();
    }
    // The lookup goes to the active window, so a dialog's control is found while that dialog is in
    // front; with a message box on top, the box is searched instead.
    static HWND Item(int id) { return ::GetDlgItem(::GetActiveWindow(), id); }
    static std::string Text(int id)
    {
        // Zero-filled, so a missing control gives an empty string; a text beyond 127 characters is
        // cut.
        char text[128] = {};
        ::GetDlgItemText(::GetActiveWindow(), id, text, sizeof text);
        return text;
    }
    // A click in the middle of a control, as a person puts the caret there.
    static void ClickItem(int id)
    {
        RECT r{};
        ::GetWindowRect(Item(id), &r);
        // GetWindowRect answers in screen coordinates, while the click is given in the active
        // window's client coordinates, hence the conversion below.
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(::GetActiveWindow(), &centre);
        ri::ClickAt(centre.x, centre.y);
    }
    // The field's text replaced by typing.
    static void TypeInto(int id, const char* text)
    {
        ClickItem(id);
        // With the whole text selected, the typing replaces it instead of going in at the caret.
        // The caret then stays in the field, so a test that needs the field left presses Tab or
        // clicks elsewhere.
        ri::Key("Ctrl+A");
        ri::Type(text);
    }
};

constexpr const char* kTitle = "Paragraph Settings";

TEST_F(ParagraphAlignDialogs, ALeftIndentUnderTheHangingFirstLinePullsItAlongAndTheSpinsFollow)
{
    RecordingParaSample sample;
    // In twips, a column 4 inches wide (5760) with a left indent of 1, a first line of -0.75 and a
    // right indent of 0.5. A left indent of 0.5 allows the first line no less than -0.5, so it has
    // to move from -0.75 to -0.50.
    CBParagraphSettingsDlg dialog(CBParaFormat{5760, 1440, -1440 + 360, 720, 0, 0, 0, 240}, &sample);
    std::string opened, pulled, side;
    double firstMinimum = 0, rightMaximum = 0, leftMaximum = 0;
    size_t samplesBefore = 0;
    ri::When(kTitle, [&] {
        opened = Text(IDC_PARA_FIRST);
        side = dialog.m_picture.bitmap ? "shown" : "missing";
        samplesBefore = sample.formats.size();
        TypeInto(IDC_PARA_LEFT, "0.5");
        ri::Key("Tab");
    });
    ri::When(kTitle, [&] {
        pulled = Text(IDC_PARA_FIRST);
        firstMinimum = dialog.firstSpin.minimum;
        rightMaximum = dialog.rightSpin.maximum;
        leftMaximum = dialog.leftSpin.maximum;
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opened, "-0.75");
    EXPECT_EQ(side, "shown");
    EXPECT_EQ(pulled, "-0.50") << "the first line cannot hang beyond the left edge";
    EXPECT_DOUBLE_EQ(firstMinimum, -0.5);
    EXPECT_DOUBLE_EQ(rightMaximum, 3.2) << "4 - 0.3 - 0.5";
    EXPECT_DOUBLE_EQ(leftMaximum, 3.2) << "4 - 0.3 - (0.5 + 0)";
    // An assertion that stops the test, because back() below needs at least one recorded format.
    ASSERT_GT(sample.formats.size(), samplesBefore) << "the preview shows the change";
    EXPECT_EQ(sample.formats.back().leftIndent, 720);
    EXPECT_EQ(sample.formats.back().firstIndent, -720);
    CBParaFormat chosen = dialog.start;
    dialog.GetParagraphFormat(chosen);
    EXPECT_EQ(chosen.leftIndent, 720);
    EXPECT_EQ(chosen.firstIndent, -720);
    EXPECT_EQ(chosen.rightIndent, 720);
}

TEST_F(ParagraphAlignDialogs, CentredOrRightTextHasNoFirstLineAndFullGivesItBack)
{
    RecordingParaSample sample;
    CBParagraphSettingsDlg dialog(CBParaFormat{5760, 720, 360, 720, 0, 0, 0, 240}, &sample);
    // The flags start at the opposite of what is expected, so a step that never runs makes the
    // test fail.
    bool opened = false, centred = true, right = true, full = false;
    int previewJustification = -1;
    ri::When(kTitle, [&] {
        opened = ::IsWindowEnabled(Item(IDC_PARA_FIRST));
        ri::Click("Center");
    });
    ri::When(kTitle, [&] {
        // Joined with "or", so the field or its spin still enabled is enough to fail; the check
        // after Full uses "and", as both must come back.
        centred = ::IsWindowEnabled(Item(IDC_PARA_FIRST)) || ::IsWindowEnabled(Item(IDC_PARA_FIRST_SPIN));
        previewJustification = sample.formats.back().alignment;
        ri::Click("Right");
    });
    ri::When(kTitle, [&] {
        right = ::IsWindowEnabled(Item(IDC_PARA_FIRST));
        ri::Click("Full");
    });
    ri::When(kTitle, [&] {
        full = ::IsWindowEnabled(Item(IDC_PARA_FIRST)) && ::IsWindowEnabled(Item(IDC_PARA_FIRST_SPIN));
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(centred);
    EXPECT_EQ(previewJustification, 1);
    EXPECT_FALSE(right);
    EXPECT_TRUE(full);
    EXPECT_EQ(dialog.Justification, 3);
}

TEST_F(ParagraphAlignDialogs, OneAndAHalfShowsSixPointsAndCustomBringsBackWhatWasTyped)
{
    RecordingParaSample sample;
    // The last value, 240 twips, is 12 points: One and 1/2 adds half of it, 6.0, and Double adds
    // 12.0.
    CBParagraphSettingsDlg dialog(CBParaFormat{5760, 720, 0, 720, 0, 0, 0, 240}, &sample);
    std::string oneAndHalf, customKept, typedBack, doubled;
    bool customChecked = false;
    ri::When(kTitle, [&] { ri::Click("One and 1/2"); });
    ri::When(kTitle, [&] {
        oneAndHalf = Text(IDC_PARA_CUSTOM_VALUE);
        ri::Click("Custom:");
    });
    ri::When(kTitle, [&] {
        customKept = Text(IDC_PARA_CUSTOM_VALUE);
        ri::Click("Double");
    });
    ri::When(kTitle, [&] {
        doubled = Text(IDC_PARA_CUSTOM_VALUE);
        TypeInto(IDC_PARA_CUSTOM_VALUE, "3.5");
    });
    ri::When(kTitle, [&] {
        // Read before the Tab, so the typing itself, not leaving the field, must have checked
        // Custom.
        customChecked = ::IsDlgButtonChecked(::GetActiveWindow(), IDC_PARA_CUSTOM) == BST_CHECKED;
        ri::Key("Tab");
        // Single moves the choice away from Custom, so the 3.5 read at the end must have been
        // remembered.
        ri::Click("Single");
    });
    ri::When(kTitle, [&] { ri::Click("Custom:"); });
    ri::When(kTitle, [&] {
        typedBack = Text(IDC_PARA_CUSTOM_VALUE);
        ri::Click("OK");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(oneAndHalf, "6.0");
    EXPECT_EQ(customKept, "6.0") << "nothing typed yet";
    EXPECT_EQ(doubled, "12.0");
    EXPECT_TRUE(customChecked) << "typing chooses Custom";
    EXPECT_EQ(typedBack, "3.5");
    CBParaFormat chosen = dialog.start;
    dialog.GetParagraphFormat(chosen);
    EXPECT_EQ(chosen.spacing, 3);
    // 3.5 points at 20 twips each.
    EXPECT_EQ(chosen.extraLeading, 70);
    EXPECT_EQ(sample.formats.back().extraLeading, 70);
}

TEST_F(ParagraphAlignDialogs, ACustomSpacingOutOfRangeIsRefusedWithTheFocusKept)
{
    // Opens on Custom with 40 twips, which is 2 points, so 150 replaces a valid value.
    CBParagraphSettingsDlg dialog(CBParaFormat{5760, 720, 0, 720, 0, 3, 40, 240});
    std::vector<std::string> message;
    bool focusKept = false;
    ri::When(kTitle, [&] {
        TypeInto(IDC_PARA_CUSTOM_VALUE, "150");
        ri::Key("Return");
    });
    // The message box is found by its title, the application name given in SetUp.
    ri::When("Pagora", [&] {
        message = ri::VisibleTexts();
        ri::Key("Return");
    });
    ri::When(kTitle, [&] {
        focusKept = ::GetFocus() == Item(IDC_PARA_CUSTOM_VALUE);
        ri::Type("12");  // over the refused text, selected
        ri::Key("Return");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string expected = "Please enter a number between -12 and 144.";
    EXPECT_NE(std::find(message.begin(), message.end(), expected), message.end()) << expected;
    EXPECT_TRUE(focusKept);
    EXPECT_DOUBLE_EQ(dialog.SpacingValue, 12.0);
}

TEST_F(ParagraphAlignDialogs, LeavingABadIndentForCancelAsksNothing)
{
    CBParagraphSettingsDlg dialog(CBParaFormat{5760, 720, 0, 720, 0, 0, 0, 240});
    ri::When(kTitle, [&] {
        TypeInto(IDC_PARA_LEFT, "9");  // beyond 3.2
        // The click takes the focus from the field while its value is out of range, and no step is
        // queued to answer a message box.
        ri::Click("Cancel");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "no message on the way to Cancel";
}

TEST_F(ParagraphAlignDialogs, AlignOpensWithOkDisabledAndAChoiceEnablesIt)
{
    // The order matters: the index is compared with dialog.choice, so Tops must be 0 and
    // Horizontal Centers 5.
    const char* const choices[6] = {
        "Tops", "Bottoms", "Left Edges", "Right Edges", "Vertical Centers", "Horizontal Centers"};
    for (int n = 0; n < 6; ++n) {
        // A new dialog for each round, since the choice made in the last one would leave OK
        // enabled from the start.
        CBAlignDlg dialog;
        bool okAtFirst = true, okAfter = false, pictures = true;
        ri::When("Align", [&] {
            okAtFirst = ri::IsEnabled("OK");
            // One picture without a bitmap turns the flag false, and it stays false for the rest
            // of the loop.
            for (CBPicture& p : dialog.pictures) pictures = pictures && p.bitmap;
            ri::Click(choices[n]);
        });
        ri::When("Align", [&] {
            okAfter = ri::IsEnabled("OK");
            ri::Click("OK");
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << choices[n];
        EXPECT_FALSE(okAtFirst) << choices[n];
        EXPECT_TRUE(okAfter) << choices[n];
        EXPECT_TRUE(pictures) << choices[n];
        EXPECT_EQ(dialog.choice, n) << choices[n];
    }
    CBAlignDlg cancelled;
    ri::When("Align", [] { ri::Key("Escape"); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.choice, -1);
}

}  // namespace
