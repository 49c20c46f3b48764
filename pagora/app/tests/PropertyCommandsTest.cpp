// Frame, Text Around Graphic, Object Position and Scale on the selected
// objects through their dialogs (answered by script): what each dialog is
// shown, one undo step the Edit menu names, Undo and Redo putting the exact
// values back, nothing recorded for an unchanged choice or Cancel, the Scale
// dialog's limits with a refused number asked again, and when each command
// may be chosen.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ObjectScale.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/DialogScript.h"

#include <array>


namespace {

using app_testing::ObjectViewTest;

// Each test selects objects, checks whether the command is enabled, sends it to the view as
// WM_COMMAND and then compares the objects' fields, the recorded actions and the Edit menu's
// wording. The expectation has to be queued on a DialogScript before the command is sent, because
// SendMessage returns only after the command has run, dialog included. Handlers pass what the
// dialog showed back through strings captured by reference. OnEditUndo works in both directions:
// one call takes the last step back, and the next call puts it on again.
constexpr UINT ID_SCALE = 32940, ID_FRAME = 32912, ID_TEXT_AROUND_GRAPHIC = 32813, ID_OBJECT_POSITION = 32815;

class PropertyCommandsTest : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        RegisterDialogStrings();  // the range message
    }
    CBLayoutObject* Slab(const CRect& r, DWORD kind)
    {
        // The cast yields null when the created slab is not a CBLayoutObject, so check the result
        // before relying on it.
        return dynamic_cast<CBLayoutObject*>(Layout().CreateSlab(r, 1, kind));
    }
    // The command with its stand-in dialog answered `answer` (nothing:
    // Cancel); the text the dialog was shown.
    std::string Answer(UINT command, unsigned templateId, std::optional<std::string> answer)
    {
        std::string shown;
        DialogScript script;
        // This dialog is expected under its bare number, such as "172". The dialogs driven through
        // their window further down are expected under "#201", "#206" and "#157".
        script.Expect({.kind = "dialog", .name = std::to_string(templateId)}).Do([&](const ModalQuestion& q) {
            shown = q.text;
            if (!answer) return ModalAnswer{.result = IDCANCEL, .text = {}, .cancelled = true};
            return ModalAnswer{.result = IDOK, .text = *answer};
        });
        // The handler above has already run when this returns, so `shown` is filled and the
        // references it captured are still alive.
        fView->SendMessage(WM_COMMAND, command, 0);
        // Without this check, a command that opened no dialog would merely return an empty string.
        EXPECT_EQ(script.Pending(), 0u) << templateId << " was asked";
        return shown;
    }
};

TEST_F(PropertyCommandsTest, FrameSetsTheChosenStyleAndShadowOnEverySelectedObjectAsOneStep)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 1440, 6000, 5000), true);
    CBBMPSlab* picture = Picture(9000);
    const DWORD rect = Slab(CRect(1440, 6000, 3000, 7000), kindRect)->GetId();
    ASSERT_TRUE(box && picture);
    Select({rect});
    EXPECT_FALSE(Enabled(ID_FRAME)) << "a rectangle keeps its own frame";
    // The rectangle stays in the selection on purpose: alone it disables the command, but beside a
    // text box and a picture it does not.
    Select({box->GetId(), picture->GetId(), rect});
    ASSERT_TRUE(Enabled(ID_FRAME));
    // Taken before the command runs, so that the values after Undo can be compared with the real
    // starting ones, not with assumed defaults.
    const CBFrameSettings boxBefore = CBFrameSettings::Of(*box), pictureBefore = CBFrameSettings::Of(*picture);

    // The text is "style;shadow": the style is an index into g_LineStyles, with -1 for no frame,
    // and the shadow is 0 or 1. "3;1" therefore asks for g_LineStyles[3] with a shadow.
    EXPECT_EQ(Answer(ID_FRAME, 172, "3;1"), "-1;0") << "the first object's frame: none";
    // The casts give the two different slab types one common pointer type, which the braced list
    // needs.
    for (CBBoxSlab* o : {static_cast<CBBoxSlab*>(box), static_cast<CBBoxSlab*>(picture)}) {
        EXPECT_EQ(o->m_frameWidths, g_LineStyles[3]);
        EXPECT_TRUE(o->m_frameOn);
        EXPECT_TRUE(o->m_shadowOn);
    }
    // Three objects were selected but only two actions are recorded, so the rectangle was passed
    // over. Both actions belong to one step, as the single Undo below shows.
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBFrameSettingsAction", "CBFrameSettingsAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Frame\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(box->m_frameOn, boxBefore.frameOn);
    EXPECT_EQ(box->m_frameWidths, boxBefore.widths);
    EXPECT_EQ(picture->m_shadowOn, pictureBefore.shadowOn);
    EXPECT_EQ(UndoItem(), "&Redo Frame\tCtrl+Z");
    // The menu now reads Redo, so this second call puts the frame back on.
    fDoc->OnEditUndo();
    EXPECT_EQ(box->m_frameWidths, g_LineStyles[3]);

    EXPECT_EQ(Answer(ID_FRAME, 172, "3;1"), "3;1") << "the frame as it is now";
    EXPECT_EQ(UndoItem(), "&Undo Frame\tCtrl+Z") << "the same choice: the list is left as it was";
    Answer(ID_FRAME, 172, std::nullopt);
    EXPECT_TRUE(box->m_frameOn) << "Cancel changes nothing";

    // Asks for a shadow together with no style. The shadow is dropped, because it depends on the
    // frame.
    Answer(ID_FRAME, 172, "-1;1");
    EXPECT_FALSE(box->m_frameOn) << "no style: no frame";
    EXPECT_FALSE(box->m_shadowOn) << "and no shadow without a frame";
    EXPECT_EQ(box->m_frameWidths, g_LineStyles[3]) << "the widths stay for the next frame";
    fDoc->OnEditUndo();
    EXPECT_TRUE(box->m_frameOn && box->m_shadowOn);
}

TEST_F(PropertyCommandsTest, TextAroundGraphicShowsTheSharedWrapAndChangesEveryTextBox)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 6000, 5000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 6000, 6000, 9000), true);
    ASSERT_TRUE(a && b);
    // Only b is changed. a keeps mode 1, as the check after Undo confirms, so the two boxes
    // disagree when the dialog opens.
    b->m_wrapMode = 0;
    Select({a->GetId(), b->GetId()});
    ASSERT_TRUE(Enabled(ID_TEXT_AROUND_GRAPHIC));
    // The dialog's radios as shown ("mode;spacing", -1 none checked), then the
    // chosen ones clicked and OK (nothing: Cancel).
    const auto wrap = [this](std::optional<std::pair<int, int>> choice) {
        std::string shown;
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#201"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            // Gives the position of the first checked radio within its group, or -1 when none is
            // checked. That position is also the value stored: clicking 0 and 2 leaves m_wrapMode
            // 0 and m_wrapDistance 2.
            const auto checked = [dialog](std::initializer_list<int> ids) {
                int index = 0;
                for (int id : ids) {
                    if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED) return index;
                    ++index;
                }
                return -1;
            };
            shown = std::to_string(checked({1137, 1138, 1139})) + ";" + std::to_string(checked({1140, 1141, 1025}));
            if (!choice) return ModalAnswer{.result = IDCANCEL, .text = {}, .cancelled = true};
            ::SendMessage(::GetDlgItem(dialog, std::array{1137, 1138, 1139}[size_t(choice->first)]), BM_CLICK, 0, 0);
            ::SendMessage(::GetDlgItem(dialog, std::array{1140, 1141, 1025}[size_t(choice->second)]), BM_CLICK, 0, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            // The IDOK command has already gone to the dialog's own window, so the answer has
            // nothing to add.
            return ModalAnswer{};
        });
        fView->SendMessage(WM_COMMAND, ID_TEXT_AROUND_GRAPHIC, 0);
        EXPECT_EQ(script.Pending(), 0u);
        return shown;
    };
    // With differing boxes the third mode radio is checked and no spacing radio is.
    EXPECT_EQ(wrap(std::pair{0, 2}), "2;-1") << "they differ";
    EXPECT_EQ(a->m_wrapMode, 0u);
    EXPECT_EQ(b->m_wrapDistance, 2u);
    // b is recorded too, although its mode was already 0.
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBTextWrapAction", "CBTextWrapAction"}));
    EXPECT_EQ(UndoItem(), "&Undo Text Wrap\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(a->m_wrapMode, 1u);
    EXPECT_EQ(b->m_wrapMode, 0u) << "each its own wrap back";
    EXPECT_EQ(a->m_wrapDistance, 1u);
    // Puts the wrap on again, so that the next dialog opens on two boxes that agree.
    fDoc->OnEditUndo();
    EXPECT_EQ(a->m_wrapMode, 0u);

    EXPECT_EQ(wrap(std::pair{0, 2}), "0;2");
    EXPECT_EQ(UndoItem(), "&Undo Text Wrap\tCtrl+Z") << "unchanged: nothing new";
    EXPECT_EQ(Records().size(), 2u);
    wrap(std::nullopt);
    EXPECT_EQ(a->m_wrapDistance, 2u) << "Cancel changes nothing";

    Select({Slab(CRect(7000, 1440, 9000, 3000), kindRect)->GetId()});
    EXPECT_FALSE(Enabled(ID_TEXT_AROUND_GRAPHIC)) << "only text boxes wrap their text";
}

TEST_F(PropertyCommandsTest, ObjectPositionMovesTheOneObjectToTheTypedRectangle)
{
    CBLayoutObject* a = Slab(CRect(1440, 1440, 3000, 3000), kindRect);
    CBLayoutObject* b = Slab(CRect(4000, 1440, 5000, 3000), kindBox);
    const CRect before = a->GetRect();
    Select({a->GetId(), b->GetId()});
    EXPECT_FALSE(Enabled(ID_OBJECT_POSITION)) << "one object only";
    Select({a->GetId()});
    ASSERT_TRUE(Enabled(ID_OBJECT_POSITION));
    // The dialog's Top, Left, Horizontal and Vertical fields typed (inches), then OK.
    const auto typed = [this](const char* top, const char* left, const char* width, const char* height) {
        std::string shown;
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#206"}).Do([&](const ModalQuestion& q) {
            HWND dialog = static_cast<HWND>(q.window);
            char text[32] = {};
            // The order is top, left, width, height, the same as the lambda's parameters, and not
            // the left-first order of CRect.
            for (int id : {1041, 1043, 1049, 1051}) {
                ::GetDlgItemText(dialog, id, text, sizeof text);
                shown += (shown.empty() ? "" : ";") + std::string(text);
            }
            const std::pair<int, const char*> fields[] = {{1041, top}, {1043, left}, {1049, width}, {1051, height}};
            for (const auto& [id, value] : fields) ::SetDlgItemText(dialog, id, value);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            return ModalAnswer{};
        });
        fView->SendMessage(WM_COMMAND, ID_OBJECT_POSITION, 0);
        EXPECT_EQ(script.Pending(), 0u);
        return shown;
    };
    // The object is 1560 units wide and high, and 1440 units make an inch: 1560 / 1440 shows as
    // 1.083.
    EXPECT_EQ(typed("2.000", "1.500", "2.000", "2.500"), "1.000;1.000;1.083;1.083");
    // Left is 1.5 x 1440 = 2160 and top is 2 x 1440 = 2880. Right is 2160 + 2880 = 5040 and bottom
    // is 2880 + 3600 = 6480.
    EXPECT_EQ(a->GetRect(), CRect(2160, 2880, 5040, 6480));
    EXPECT_EQ(Records(), std::vector<std::string>{"CBPositionAction"});
    EXPECT_EQ(UndoItem(), "&Undo Object Position\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), before);
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetRect(), CRect(2160, 2880, 5040, 6480));

    // Typing the present values again must survive the trip from inches to units exactly, or a
    // second action would be recorded.
    typed("2.000", "1.500", "2.000", "2.500");
    EXPECT_EQ(UndoItem(), "&Undo Object Position\tCtrl+Z") << "the same rectangle: as Cancel";
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(PropertyCommandsTest, ScaleKeepsToItsLimitsAndUndoPutsTheExactRectangleBack)
{
    CBLayoutObject* box = Slab(CRect(3000, 3000, 5880, 4440), kindBox);  // 2880 x 1440
    ASSERT_TRUE(box);
    const CBScaleLimits limits = ScaleLimitsOf(*box, Layout());
    EXPECT_EQ(limits.least, 35);
    const CSize most = Layout().GetObjectSizeLimit(kindBox);
    // Each extent counts one unit more than the rectangle's width or height, hence 2881 and 1441.
    // The division drops the remainder, and the tighter direction sets the limit.
    EXPECT_EQ(limits.most, std::min(most.cx * 100 / 2881, most.cy * 100 / 1441));
    EXPECT_EQ(limits.start, 100);
    // A level line, 4900 units long and with no height, so a limit based on the shorter extent
    // would have nothing to work with.
    auto* line = dynamic_cast<CBLayoutObject*>(Layout().CreateLine(CPoint(1000, 1000), CPoint(5900, 1000), 1));
    ASSERT_TRUE(line);
    EXPECT_EQ(ScaleLimitsOf(*line, Layout()).least, 10) << "a line by its longer extent";

    Select({box->GetId(), line->GetId()});
    EXPECT_FALSE(Enabled(ID_SCALE)) << "one object only";
    Select({box->GetId()});
    ASSERT_TRUE(Enabled(ID_SCALE));
    const CRect before = box->GetRect();
    {
        // 10 typed is refused with the limits and the field comes back; 200 is taken.
        DialogScript script;
        std::string shown, again;
        // Builds a handler that saves the field's text and then types `percent`. Its `before` is
        // the string passed in, not the rectangle declared above.
        const auto typed = [](const char* percent, std::string& before) {
            return [percent, &before](const ModalQuestion& q) {
                HWND dialog = static_cast<HWND>(q.window);
                char text[16] = {};
                ::GetDlgItemText(dialog, 1024, text, sizeof text);
                before = text;
                ::SetDlgItemText(dialog, 1024, percent);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
                return ModalAnswer{};
            };
        };
        script.Expect({.kind = "dialog", .name = "#157"}).Do(typed("10", shown));
        // The upper figure comes from the computed limits, so this text follows any change to the
        // size limit. The lower one is fixed at 35.
        script.ExpectMessage("Please enter a number between 35 and " + std::to_string(limits.most) + ".").Answer(IDOK);
        script.Expect({.kind = "dialog", .name = "#157"}).Do(typed("200", again));
        fView->SendMessage(WM_COMMAND, ID_SCALE, 0);
        // Zero here means that both showings of the dialog and the message between them took
        // place.
        EXPECT_EQ(script.Pending(), 0u);
        EXPECT_EQ(shown, "100");
        EXPECT_EQ(again, "10") << "the refused number stays in the field";
    }
    const CRect scaled = box->GetRect();
    // The width goes from 2880 to 5760 around the centre x of 4440, so the box now runs from 1560
    // to 7320.
    EXPECT_EQ(scaled.Width(), 2 * before.Width());
    EXPECT_EQ(scaled.CenterPoint(), before.CenterPoint()) << "about its centre";
    EXPECT_EQ(Records(), std::vector<std::string>{"CBScaleAction"});
    EXPECT_EQ(UndoItem(), "&Undo Scale\tCtrl+Z");
    fDoc->OnEditUndo();
    // Compares the whole rectangle, so even one unit lost to rounding on the way back would fail
    // here.
    EXPECT_EQ(box->GetRect(), before);
    fDoc->OnEditUndo();
    EXPECT_EQ(box->GetRect(), scaled) << "Redo scales by the same factor";
}

}  // namespace
