// Overflowing text in the layout view: the marker's square below the last
// box of a story that does not fit, as drawn, and the undo of a disconnection.

#include "pagora/app/tests/ViewFixture.h"

#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

namespace {

using app_testing::ViewTest;

// Lays out more text than a box can show and checks what the view paints for it and what the undo
// list does with a broken link. FullBox builds the box and its story by hand, so a test knows that
// the text overflows before it starts. The marker is read from the view's list after a paint and
// compared with the pixels on the screen and with the hit test.
class OverflowTest : public ViewTest {
protected:
    // An empty undo list gives an empty string, because front() may not be called on it.
    std::string UndoText() const
    {
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
    // A box holding more paragraphs than it shows.
    CBTextSlab* FullBox(const CRect& rect)
    {
        auto* box = TextBox(1, rect, false);
        CBStory* story = Layout().CreateStory();
        box->SetStory(story->GetId());
        std::vector<std::u16string> texts;
        // Six paragraphs are far more than the boxes here hold, which are 720 units high; the
        // tests assert the overflow.
        for (int n = 1; n <= 6; ++n) texts.push_back(app_testing::Paragraph(n));
        SCColumnAddStream(
            box->GetFrameColumn(), ct_testing::MakeStory(Layout().GetStyleSpec(kBodyTextStyle), texts), nullptr);
        // The story is new and has no box yet, so 0 stands for no box before this one.
        story->InsertFrameAfter(0, box->GetId());
        story->AdoptColumnStream(*box);
        SCColumnRecompose(box->GetFrameColumn(), nullptr);
        return box;
    }
};

TEST_F(OverflowTest, TheMarkerIsTheSquareBelowTheBoxsCornerInBlackMagentaAndAWhiteCross)
{
    // The square is 11 wide and ends at the box's right edge, starting at its bottom: left is 200
    // - 11 = 189, and the bottom is 100 + 11 = 111.
    CBTabMarker marker(100, 50, 200, 100, nullptr);
    EXPECT_EQ(marker.GetRect(), CRect(189, 100, 200, 111));
    EXPECT_EQ(marker.marker, CRect(189, 100, 200, 111)) << "kept";

    Show(800, 600, 5);
    CBTextSlab* box = FullBox(CRect(1440, 1440, 4320, 2160));
    ASSERT_TRUE(box->HasOverflow());
    Paint();
    ASSERT_EQ(fView->overflowMarkers.size(), 1u);
    const CBTabMarker& shown = fView->overflowMarkers[0];
    EXPECT_EQ(shown.boxId, box->GetId());
    const CPoint corner = Device(box->GetRect().BottomRight());
    const CRect square = shown.Square();
    EXPECT_EQ(square.right, corner.x);
    EXPECT_EQ(square.top, corner.y);
    EXPECT_EQ(square.Width(), 11);
    // The middle pixel: with a width of 11 the sum halves to left + 5, which leaves five pixels on
    // either side.
    const int cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
    EXPECT_EQ(Pixel(square.left, square.top), RGB(0, 0, 0));
    // The right and bottom edges lie outside a CRect, so the last pixel inside is one less.
    EXPECT_EQ(Pixel(square.right - 1, square.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(square.left + 1, square.top + 1), RGB(255, 0, 255));
    for (const CPoint p :
         {CPoint(cx, cy), CPoint(cx, cy - 3), CPoint(cx, cy + 3), CPoint(cx - 3, cy), CPoint(cx + 3, cy)})
        EXPECT_EQ(Pixel(p.x, p.y), RGB(255, 255, 255)) << p.x - cx << "," << p.y - cy;
    EXPECT_EQ(Pixel(cx + 1, cy + 1), RGB(255, 0, 255)) << "a cross, not a square";
    EXPECT_EQ(fView->OverflowMarkerAtPoint(cx, cy), box->GetId());
    // One pixel left of the square no longer hits, and 0 means no box.
    EXPECT_EQ(fView->OverflowMarkerAtPoint(square.left - 1, cy), 0u);
}

TEST_F(OverflowTest, UndoOfADisconnectionReconnectsAndRedoDisconnectsAgain)
{
    Show(800, 600, 5);
    CBTextSlab* first = FullBox(CRect(1440, 1440, 4320, 2160));
    CBTextSlab* second = TextBox(1, CRect(1440, 4320, 4320, 7200), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(first, second));
    ASSERT_TRUE(Layout().UnlinkTextSlabs(first, second));
    fDoc->ClearUndoList();
    // The link was made and broken directly on the layout and the list cleared, so this record is
    // the only one and describes the state the boxes are in.
    fDoc->AddUndoRecord(new CBDisconnectAction(first->GetId(), second->GetId()));
    EXPECT_EQ(UndoText(), "&Undo Disconnect Text Boxes");
    fDoc->OnEditUndo();
    EXPECT_EQ(Chain(first), (std::vector<DWORD>{first->GetId(), second->GetId()}));
    EXPECT_EQ(UndoText(), "&Redo Disconnect Text Boxes");
    // The same call now redoes, and the entry's text turns back from Redo to Undo.
    fDoc->OnEditUndo();
    EXPECT_EQ(Chain(first), std::vector<DWORD>{first->GetId()});
    EXPECT_TRUE(first->HasOverflow());
    EXPECT_EQ(UndoText(), "&Undo Disconnect Text Boxes");
}

}  // namespace
