// The format bar in the started program by hand: the size field shows the
// selection's size ("10.5", "12", a blank for mixed sizes), takes a size
// typed with Enter (13.27 points as 265 twentieths), refuses 3 with message
// 3000 keeping the focus, ignores 400.5, beeps at a letter and gives the old
// size back on Escape; a face the list lacks shows by name with no item
// selected; "Quotes" chosen in the style list applies style 8; Bold clicked
// on the bar turns the selection's bold over; and the toggles follow every idle update,
// all off and greyed once the select tool is back; a size chosen in the
// open list applies when it closes, and an arrow in the closed list opens it.

#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/HandSteps.h"

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/FormatBar.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/RealInput.h"

#include <string>

namespace {

namespace ri = realinput;

class FormatBarTest : public app_testing::AppByHandTest {
protected:
    void SetUp() override
    {
        AppByHandTest::SetUp();
        CBSizeCombo::ClosedUp() = false;  // one flag for the process
        Start();
        view = View();
        ASSERT_NE(view, nullptr);
        CBPage* page = Layout().FindPageByNumberPtr(1);
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete page->RemoveChild(ids[i]);
        auto* box = dynamic_cast<CBTextSlab*>(Layout().CreateSlab(CRect(1440, 1440, 8640, 4320), 1, kindText));
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        SCColumnAddStream(box->GetFrameColumn(),
                          ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), {u"Half and twelve"}),
                          nullptr);
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        view->SetMouseTool(&view->textTool);
        ASSERT_TRUE(view->textTool.ActivateAt(box, 0, 0));
    }
    void TearDown() override
    {
        if (Document()) Document()->SetModifiedFlag(FALSE);
        AppByHandTest::TearDown();
    }
    CBLayoutManager& Layout() { return Document()->m_layout; }
    CBFormatBar& Bar() { return Frame()->formatBar; }
    void Idle() { app->OnIdle(0); }
    void Select(int32_t from, int32_t to)
    {
        scTextLocation a, b;
        a.fStream = b.fStream = view->textTool.GetStory()->GetStream();
        a.fOffset = from, b.fOffset = to;
        view->textTool.GetSelection()->Hilite(a, b);
        view->textTool.GetSelection()->SetAnchor();
    }
    // A real click on the middle of a control of the bar.
    void ClickOn(const CWnd& control)
    {
        CRect r;
        control.GetWindowRect(&r);
        POINT client{0, 0};
        ::ClientToScreen(Frame()->m_hWnd, &client);
        const CPoint at = r.CenterPoint();
        ri::ClickAt(at.x - client.x, at.y - client.y + ::GetSystemMetrics(SM_CYMENU));
    }
    std::string SizeField()
    {
        CString text;
        Bar().sizeList.GetWindowText(text);
        return text.str();
    }
    bool FocusInSizeField() { return ::GetFocus() == Bar().sizeList.m_hWnd; }
    // The size field clicked, emptied and given a text.
    std::vector<std::function<void()>> TypeSize(const std::string& text)
    {
        return {[this] { ClickOn(Bar().sizeList); },
                [] { ri::Key("End Backspace Backspace Backspace Backspace Backspace"); },
                [text] { ri::Type(text); }};
    }

    CPubView* view = nullptr;
};

TEST_F(FormatBarTest, TheSizeFieldShowsTheSelectionsSizeAndTakesATypedOneUnderItsRules)
{
    Select(0, 4);
    view->SetTextSize(210);
    Select(5, 15);
    view->SetTextSize(240);
    std::string half, twelve, mixed, afterLetter, afterEscape;
    int sized = 0, afterBadSize = 0, afterHuge = 0, twenty = 0;
    bool listOpened = true;
    bool focusKept = false, focusBack = false;
    size_t beeps = 0;
    DialogScript script;
    std::vector<std::function<void()>> steps = {
        [&] {
            Select(0, 4);
            Idle();
            half = SizeField();
            Select(5, 15);
            Idle();
            twelve = SizeField();
            Select(0, 15);
            Idle();
            mixed = SizeField();
            Select(0, 4);
            Idle();
        },
    };
    auto add = [&](std::vector<std::function<void()>> more) {
        for (auto& s : more) steps.push_back(std::move(s));
    };
    add(TypeSize("20"));  // a size the list holds: applied, the list left closed
    add({[] { ri::Key("Return"); },
         [&] {
             twenty = view->GetTextSize();
             listOpened = ::SendMessage(Bar().sizeList.m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
             Idle();
         }});
    add(TypeSize("13.27"));
    add({[] { ri::Key("Return"); },
         [&] {
             sized = view->GetTextSize();
             focusBack = ::GetFocus() == view->m_hWnd;
             Idle();
             script.ExpectMessage("Please enter a number between 4 and 400.").Answer(IDOK);
         }});
    add(TypeSize("3"));
    add({[] { ri::Key("Return"); },
         [&] {
             afterBadSize = view->GetTextSize();
             focusKept = FocusInSizeField();
             Idle();
         }});
    add(TypeSize("400.5"));
    add({[] { ri::Key("Return"); },
         [&] {
             afterHuge = view->GetTextSize();
             Idle();
             beeps = wintest::Beeps().size();
         }});
    add({[this] { ClickOn(Bar().sizeList); },
         [] { ri::Type("x"); },
         [&] {
             afterLetter = SizeField();
             beeps = wintest::Beeps().size() - beeps;
         },
         [] { ri::Key("End Backspace Backspace 7"); },
         [] { ri::Key("Escape"); },
         [&] {
             afterEscape = SizeField();
             Idle();
         }});
    app_testing::HandSteps().Run(steps);
    EXPECT_EQ(half, "10.5");
    EXPECT_EQ(twelve, "12");
    EXPECT_EQ(mixed, " ");
    EXPECT_EQ(twenty, 400);
    EXPECT_FALSE(listOpened) << "leaving the field chooses no item of the list";
    EXPECT_EQ(sized, 265) << "13.27 points, in twentieths, to the half point below";
    EXPECT_TRUE(focusBack) << "Enter gives the view the focus";
    EXPECT_EQ(script.Pending(), 0u) << "3 is refused with message 3000";
    EXPECT_TRUE(focusKept) << "the focus stays in the field after the refusal";
    EXPECT_EQ(afterBadSize, 265);
    EXPECT_EQ(afterHuge, 265) << "400.5 passes the check and is ignored";
    EXPECT_EQ(afterLetter, "13.2") << "a letter inserts nothing";
    EXPECT_EQ(beeps, 1u) << "and beeps";
    EXPECT_EQ(afterEscape, "13.2") << "Escape gives back the text the field had when it got the focus";
    EXPECT_EQ(view->GetTextSize(), 265);
}

TEST_F(FormatBarTest, FacesStylesAndTogglesFollowTheSelectionAndTheBarSendsItsChoices)
{
    Select(0, 4);
    view->SetFaceName("Quill Unknown Face");
    int unknownItem = 0, styleAfterQuotes = -1, boldState = -1, boldEnabledAfter = 1, anyOnAfter = 1;
    std::string cue;
    bool boldBefore = false, boldApplied = false, listsOff = false;
    app_testing::HandSteps().Run({
        [&] {
            Idle();
            unknownItem = int(::SendMessage(Bar().fontList.m_hWnd, CB_GETCURSEL, 0, 0));
            char text[64] = {};
            ::SendMessage(Bar().fontList.m_hWnd, CB_GETCUEBANNER, WPARAM(text), sizeof text);
            cue = text;
            // "Quotes" chosen in the style list.
            ::SendMessage(Bar().styleList.m_hWnd, CB_SETCURSEL, 8, 0);
            ::SendMessage(Bar().m_hWnd,
                          WM_COMMAND,
                          MAKEWPARAM(CBFormatBar::IDC_STYLE_LIST, CBN_SELENDOK),
                          reinterpret_cast<LPARAM>(Bar().styleList.m_hWnd));
        },
        [&] {
            styleAfterQuotes = view->GetStyleIndex();
            boldBefore = view->IsBold() != FALSE;
            Idle();
            ClickOn(Bar().toggles[0]);
        },
        [&] {
            boldApplied = (view->IsBold() != FALSE) != boldBefore;
            Idle();
            boldState = Bar().toggles[0].state;
            view->textTool.ExitToSelectTool();
            Idle();
            boldEnabledAfter = Bar().toggles[0].IsWindowEnabled();
            anyOnAfter = 0;
            for (const CBToggleButton& t : Bar().toggles) anyOnAfter += t.state;
            listsOff = !Bar().styleList.IsWindowEnabled() && !Bar().fontList.IsWindowEnabled() &&
                       !Bar().sizeList.IsWindowEnabled();
        },
    });
    EXPECT_EQ(unknownItem, -1) << "no item selected for a face the list lacks";
    EXPECT_EQ(cue, "Quill Unknown Face") << "its name shown in the closed list";
    EXPECT_EQ(styleAfterQuotes, 8) << "Quotes posts 33000";
    EXPECT_TRUE(boldApplied);
    EXPECT_EQ(boldState, boldBefore ? 0 : 1) << "the toggle shows the new state at the next idle update";
    EXPECT_FALSE(boldEnabledAfter);
    EXPECT_EQ(anyOnAfter, 0);
    EXPECT_TRUE(listsOff);
}

// The size list's notifications as the list sends them: a size chosen in
// the open list applies when it closes (close-up, then the selection);
// a selection change in the closed list (an arrow key) opens it at its
// first item instead of stepping through the sizes.
TEST_F(FormatBarTest, ASizeChosenFromTheOpenListAppliesWhenItClosesAndArrowsOpenTheClosedList)
{
    Select(0, 4);
    int applied = 0, afterArrow = 0;
    bool openedAfterCloseUp = true, openedByArrow = false;
    std::string first;
    auto notify = [this](WORD code) {
        ::SendMessage(Bar().m_hWnd,
                      WM_COMMAND,
                      MAKEWPARAM(CBFormatBar::IDC_SIZE_LIST, code),
                      reinterpret_cast<LPARAM>(Bar().sizeList.m_hWnd));
    };
    app_testing::HandSteps().Run({
        [&] {
            Idle();
            ClickOn(Bar().sizeList);
        },
        [&] {
            ::SendMessage(Bar().sizeList.m_hWnd, CB_SETCURSEL, 10, 0);  // "24"
            notify(CBN_CLOSEUP);
            notify(CBN_SELCHANGE);
        },
        [&] {
            applied = view->GetTextSize();
            openedAfterCloseUp = ::SendMessage(Bar().sizeList.m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
            Idle();
            ClickOn(Bar().sizeList);
        },
        [&] {
            notify(CBN_SELCHANGE);  // an arrow key in the closed list
            afterArrow = view->GetTextSize();
            first = SizeField();
            openedByArrow = ::SendMessage(Bar().sizeList.m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
            ::SendMessage(Bar().sizeList.m_hWnd, CB_SHOWDROPDOWN, FALSE, 0);
        },
    });
    EXPECT_EQ(applied, 480) << "24 points, applied when the list closed";
    EXPECT_FALSE(openedAfterCloseUp);
    EXPECT_TRUE(openedByArrow) << "an arrow in the closed list opens it";
    EXPECT_EQ(afterArrow, 480) << "the arrow applied nothing";
    EXPECT_EQ(first, "8") << "the list opened at its first item";
}

}  // namespace
