// The colour commands on the selected objects: Color Object, Color Behind
// Object and Color Object Frame through the Color Palette, one undo step of a
// record per object whose colour changed, nothing for a colour an object
// already has, when each command may be chosen, the tools palette's swatches,
// and Color Text while the text tool edits.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/app/ColorSwatches.h"
#include "pagora/app/PropertyActions.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryFormat.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/DialogScript.h"


namespace {

using app_testing::ObjectViewTest;

// Drives the colour commands through the view as window messages and checks what they leave
// behind. Choose sends a command while a script answers the palette dialog, and hands back what
// the dialog was opened with. The tests then read the objects' colours, the undo records, the Undo
// menu text and the tools palette's swatches. A swatch follows the selection when the command's
// update handler runs, so several checks call Enabled before reading it. Records are read before
// the next command, which starts a new list.
constexpr UINT ID_COLOR_FRAME = 32922, ID_COLOR_BEHIND = 32923, ID_COLOR_OBJECT = 32924;
// kRelative is the bit PALETTERGB puts in the high byte, so a common colour comes back from the
// palette as kGreen | kRelative, 0x0200FF00, and not as plain kGreen, 0x0000FF00.
constexpr COLORREF kRelative = 0x2000000, kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);

// What the palette was opened with, and the colour it answers (or Cancel).
struct PaletteSeen {
    std::string title;
    // COLORREF(-1) here means the selected objects differ. Zero is a real value too, black, so a
    // test that cares also checks the title.
    COLORREF current = 0;
    BOOL showClear = FALSE;
};

class ColorCommandsTest : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        RegisterColorPalette();
        // The swatches are reached through a function and not owned by the fixture, so they are
        // set back to their defaults here. Otherwise a colour chosen in one test could show up in
        // the next.
        ToolSwatches() = CBColorSwatches();
    }
    // A 1440-unit square moved right by the offset. Offsets 0, 2000 and 4000 leave gaps of 560:
    // the first ends at 2880 and the second starts at 3440. The result is null if the slab made is
    // not a CBRectSlab, so callers with several check them first.
    CBRectSlab* Rect(int offset)
    {
        return dynamic_cast<CBRectSlab*>(
            Layout().CreateSlab(CRect(1440 + offset, 1440, 2880 + offset, 2880), 1, kindRect));
    }
    // The command with the palette answering `colour` (nothing: Cancel).
    PaletteSeen Choose(UINT command, std::optional<COLORREF> colour)
    {
        PaletteSeen seen;
        DialogScript script;
        // The answer runs inside the SendMessage below, while `seen` and `colour` are still alive,
        // which is why capturing by reference works.
        script.Expect({.kind = "dialog", .name = "#270"}).Do([&](const ModalQuestion& q) {
            // FromHandlePermanent finds an existing C++ object and never makes a temporary
            // wrapper, so the cast reaches the dialog the command itself created, with its members
            // already filled in.
            auto* dialog = dynamic_cast<CBColorPaletteDlg*>(CWnd::FromHandlePermanent(static_cast<HWND>(q.window)));
            // Some other kind of dialog is cancelled and `seen` keeps its defaults, so the empty
            // title fails the caller's check.
            if (!dialog) return ModalAnswer{.result = IDCANCEL, .text = {}, .cancelled = true};
            seen = {dialog->title, dialog->currentColor, dialog->showClear};
            if (!colour) return ModalAnswer{.result = IDCANCEL, .text = {}, .cancelled = true};
            // The colour is put straight into the member the command reads after OK; no swatch is
            // clicked.
            dialog->chosenColor = *colour;
            return ModalAnswer{.result = IDOK};
        });
        // SendMessage returns after the command has finished, dialog included. A command that
        // opened no palette would leave the expectation pending, which the next line reports.
        fView->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(script.Pending(), 0u) << "the palette opened";
        return seen;
    }
};

TEST_F(ColorCommandsTest, ColorObjectRecordsOnlyTheObjectsWhoseColourChangesAndUndoesAsOneStep)
{
    CBRectSlab* a = Rect(0);
    CBRectSlab* b = Rect(2000);
    CBRectSlab* c = Rect(4000);
    ASSERT_TRUE(a && b && c);
    // Set directly on the object, so it makes no undo record. The selection now holds two black
    // rectangles and a green one.
    c->SetColor(kGreen);
    Select({a->GetId(), b->GetId(), c->GetId()});
    ASSERT_TRUE(Enabled(ID_COLOR_OBJECT));
    const PaletteSeen mixed = Choose(ID_COLOR_OBJECT, kGreen);
    EXPECT_EQ(mixed.title, "Color Object");
    EXPECT_EQ(mixed.current, COLORREF(-1)) << "the colours differ: none marked";
    EXPECT_FALSE(mixed.showClear);
    EXPECT_EQ(a->GetColor(), kGreen);
    EXPECT_EQ(a->GetFrameColor(), kGreen) << "a rectangle's one colour";
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBColorAction", "CBColorAction"}))
        << "c was green already: nothing recorded for it";
    EXPECT_EQ(UndoItem(), "&Undo Color\tCtrl+Z");

    // The undo list is one step that toggles: the first call takes both records back, the second
    // applies them again. Hence the menu reads Redo in between.
    fDoc->OnEditUndo();
    EXPECT_EQ(a->GetColor(), 0u);
    EXPECT_EQ(b->GetColor(), 0u);
    EXPECT_EQ(c->GetColor(), kGreen);
    EXPECT_EQ(UndoItem(), "&Redo Color\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(b->GetColor(), kGreen);

    // After the redo the three rectangles are green, so the palette can mark one colour.
    const PaletteSeen same = Choose(ID_COLOR_OBJECT, kGreen);
    EXPECT_EQ(same.current, kGreen | kRelative) << "the common colour, palette-relative";
    // The two records of the first choice are gone as well: the command starts a new list even
    // when it then finds nothing to change.
    EXPECT_TRUE(Records().empty()) << "a colour they all have records nothing";
    EXPECT_EQ(UndoItem(), "&Undo");

    Choose(ID_COLOR_OBJECT, std::nullopt);
    EXPECT_EQ(a->GetColor(), kGreen) << "Cancel changes nothing";
}

TEST_F(ColorCommandsTest, ColorBehindWithClearMakesTheObjectsTransparentAndTheSwatchWhite)
{
    CBRectSlab* a = Rect(0);
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(a && box);
    a->SetFillColor(kRed);
    box->SetFillColor(kGreen);
    Select({a->GetId(), box->GetId()});
    ASSERT_TRUE(Enabled(ID_COLOR_BEHIND));
    // Enabled has just run the update handler, which set this swatch from the selection. Red and
    // green have no common colour, so it holds COLORREF(-1).
    EXPECT_EQ(ToolSwatches().Get(swatchBehind), COLORREF(-1)) << "mixed: no fill";

    // COLORREF(-1) as the palette's answer stands for Clear, the same value that elsewhere marks a
    // mixed selection.
    const PaletteSeen seen = Choose(ID_COLOR_BEHIND, COLORREF(-1));
    EXPECT_EQ(seen.title, "Color Background");
    EXPECT_TRUE(seen.showClear) << "Clear is offered";
    EXPECT_TRUE(a->IsTransparent());
    EXPECT_TRUE(box->IsTransparent());
    EXPECT_EQ(ToolSwatches().Get(swatchBehind), RGB(255, 255, 255));
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBBehindColorAction", "CBBehindColorAction"}));

    // Undo must restore both the opaque state and each object's own colour, red and green, though
    // one choice changed them together.
    fDoc->OnEditUndo();
    EXPECT_FALSE(a->IsTransparent());
    EXPECT_EQ(a->GetFillColor(), kRed);
    EXPECT_EQ(box->GetFillColor(), kGreen);
    fDoc->OnEditUndo();
    EXPECT_TRUE(a->IsTransparent() && box->IsTransparent()) << "Redo clears them again";

    // PALETTERGB keeps its high byte through the command: the fill colour and the swatch are
    // compared with 0x0200FFFF, not with plain RGB yellow.
    const COLORREF yellow = PALETTERGB(255, 255, 0);
    Choose(ID_COLOR_BEHIND, yellow);
    EXPECT_EQ(a->GetFillColor(), yellow);
    // Choosing a colour ends the transparency that the redone Clear had left.
    EXPECT_FALSE(a->IsTransparent());
    EXPECT_EQ(ToolSwatches().Get(swatchBehind), yellow);
    Enabled(ID_COLOR_BEHIND);
    EXPECT_EQ(ToolSwatches().Get(swatchBehind), yellow) << "the update handler follows the common colour";
    Select({a->GetId()});
    Choose(ID_COLOR_BEHIND, yellow);
    EXPECT_TRUE(Records().empty()) << "the colour it already has";
}

TEST_F(ColorCommandsTest, ColorObjectFrameNeedsAFramedObjectAmongTheSelection)
{
    CBTextSlab* framed = TextBox(1, CRect(1440, 5000, 6000, 9000), false);
    CBBMPSlab* picture = Picture(9000);
    CBTextSlab* frameless = TextBox(1, CRect(6500, 5000, 9000, 9000), false);
    ASSERT_TRUE(framed && picture && frameless);
    // The flag is set directly, so the frame exists without a command or a record. The other two
    // objects stay frameless.
    framed->m_frameOn = TRUE;
    ASSERT_FALSE(picture->m_frameOn);
    // The picture allows the frame colour bit, so when the command is greyed for it below, the
    // missing frame is the reason and not the object's kind.
    ASSERT_TRUE(picture->Can(0x400));

    // One framed object is enough to enable the command, whatever else is selected; the two rows
    // without one must be greyed.
    struct Case {
        std::initializer_list<DWORD> selected;
        bool enabled;
    } cases[] = {{{framed->GetId(), picture->GetId()}, true},
                 {{picture->GetId(), frameless->GetId()}, false},
                 {{picture->GetId()}, false},
                 {{framed->GetId()}, true}};
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_EQ(Enabled(ID_COLOR_FRAME), c.enabled) << c.selected.size() << " objects";
    }

    Select({framed->GetId(), picture->GetId()});
    const PaletteSeen seen = Choose(ID_COLOR_FRAME, kRed);
    EXPECT_EQ(seen.title, "Color Frame");
    // Black with the palette bit, 0x2000000. It differs from COLORREF(-1), which would mean that
    // the two frame colours disagree.
    EXPECT_EQ(seen.current, 0u | kRelative) << "both frames black";
    EXPECT_EQ(framed->GetFrameColor(), kRed);
    EXPECT_EQ(picture->GetFrameColor(), kRed) << "the frameless picture takes it for its frame to come";
    EXPECT_EQ(Records(), (std::vector<std::string>{"CBFrameColorAction", "CBFrameColorAction"}));
    // This check also runs the update handler, so the swatch read next comes from the selection's
    // common frame colour.
    EXPECT_TRUE(Enabled(ID_COLOR_FRAME));
    EXPECT_EQ(ToolSwatches().Get(swatchFrame), kRed);
    fDoc->OnEditUndo();
    EXPECT_EQ(framed->GetFrameColor(), 0u);
    EXPECT_EQ(picture->GetFrameColor(), 0u);
}

TEST_F(ColorCommandsTest, ColourActionsOfADeletedObjectAnswerFalseAndKeepTheirFlag)
{
    CBRectSlab* a = Rect(0);
    const DWORD id = a->GetId();
    Select({id});
    Choose(ID_COLOR_OBJECT, kRed);
    ASSERT_EQ(Records().size(), 1u);
    // A borrowed pointer to the head record. The undo list goes on owning it, so it is valid until
    // the next command replaces the list.
    CBUndoAction* colour = fDoc->GetUndoList().begin()->get();
    // Detaching hands the rectangle over to `gone`; until it is attached again the layout cannot
    // find it by its id, which is the case the record has to survive.
    std::unique_ptr<CBObject> gone(Layout().DetachObject(id, Page1().GetId()));
    // Toggle answers FALSE and the record still counts as not undone, so its text stays Undo and
    // does not flip to Redo.
    EXPECT_FALSE(colour->Toggle(fDoc.get()));
    EXPECT_EQ(colour->GetMenuText(), "&Undo Color");

    // release gives the ownership back to the layout; without it the rectangle would be deleted
    // twice.
    Layout().AttachObject(gone.release(), Page1().GetId());
    Select({id});
    Choose(ID_COLOR_OBJECT, kGreen);
    fView->SendMessage(WM_COMMAND, 32779, 0);  // Delete: the colour's record goes with the new command
    // The first call brings the rectangle back and the second deletes it again, so it must be
    // missing at the end.
    fDoc->OnEditUndo();
    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(id), nullptr);
}

TEST_F(ColorCommandsTest, ColorObjectWhileEditingTextColoursTheSelectedText)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(box);
    // The text tool has to be current before it is activated in the box. From then on the colour
    // command works on the story's text and not on the selected object.
    fView->SetMouseTool(&fView->textTool);
    fView->textTool.ActivateAt(box, 0, 0);
    fView->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL_TEXT, 0);
    ASSERT_TRUE(Enabled(ID_COLOR_OBJECT));
    const PaletteSeen seen = Choose(ID_COLOR_OBJECT, PALETTERGB(0, 0, 255));
    EXPECT_EQ(seen.title, "Color Text");
    EXPECT_EQ(box->GetColor(), 0u) << "not the box";
    CBStory* story = Layout().FindStory(box->GetStoryId());
    ASSERT_NE(story, nullptr);
    // The colour belongs to the characters of the story, not to the box. The mask drops the
    // palette bit: 0x02FF0000 becomes 0x00FF0000, which is RGB(0, 0, 255).
    EXPECT_EQ(COLORREF(story->GetCharAttribute(charColour)) & 0xFFFFFF, RGB(0, 0, 255));
    EXPECT_EQ(UndoItem(), "&Undo Color\tCtrl+Z");
}

}  // namespace
