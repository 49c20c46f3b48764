// The line, box and chaining tools: the 490-twip rule, boxes inside their
// page, Ctrl keeping the box tool, one undo step per creation or chaining,
// picks the link and unlink tools refuse, the new chain put between a box and
// its follower; the flow links of a story with a box on a page not shown.

#include "pagora/app/tests/ViewFixture.h"

namespace {

using app_testing::ViewTest;

// Works the mouse tools by calling their button handlers directly, then checks the page's objects,
// the story's chain, the selection and the undo list's front entry. Drawing tools get a finished
// drag through Release, in twips of page 1; the link and unlink tools get presses at a box's
// centre through PickAt, in pixels. A tool has to be chosen on the shown view before it is used.
// The last two tests build the flow markers themselves, then choose the link tool so that the same
// links are painted and can be read as pixels.
class ViewToolsTest : public ViewTest {
protected:
    size_t ObjectsOn(int page)
    {
        CBIdArray ids;
        Layout().FindPageByNumberPtr(page)->GetChildIds(ids);
        return size_t(ids.GetSize());
    }
    // A drag the tool has tracked from `from` to `to` (page twips), then released.
    template <class Tool>
    void Release(Tool& tool, CPoint from, CPoint to)
    {
        CPoint origin;
        ASSERT_TRUE(fView->GetPageOriginByNumber(1, origin));
        // The state a press and a move would have left is set by hand. OnLButtonUp is then given
        // 0, 0, so the shape has to come from these stored points, which are the page's origin
        // plus the page twips.
        tool.dragging = TRUE;
        tool.startPage = 1;
        tool.startPoint = CPoint(origin.x + from.x, origin.y + from.y);
        tool.endPoint = CPoint(origin.x + to.x, origin.y + to.y);
        tool.OnLButtonUp(0, 0, 0);
    }
    void PickAt(CBMouseTool& tool, CBLayoutObject* box)
    {
        const CRect r = box->GetRect();
        const CPoint p = Device(r.CenterPoint(), box->GetPageId());
        tool.OnLButtonDown(MK_LBUTTON, p.x, p.y);
    }
    void HoldControl(bool down)
    {
        ::PostMessage(fView->m_hWnd, down ? WM_KEYDOWN : WM_KEYUP, VK_CONTROL, 0);
        wintest::PumpMessages();
    }
    std::string UndoText() const
    {
        return fDoc->GetUndoList().empty() ? std::string() : fDoc->GetUndoList().front()->GetMenuText();
    }
};

TEST_F(ViewToolsTest, ALineOf489TwipsBothWaysIsNotMade490EitherWayIs)
{
    Show(800, 600, 5);
    // Each direction is judged by itself: 489 both ways is about 691 along the diagonal and still
    // too short, while 490 in one direction is enough. The sign does not count, so -490 makes a
    // line too.
    struct Case {
        CPoint end;
        bool made;
    } cases[] = {{{489, 0}, false},
                 {{0, 489}, false},
                 {{489, 489}, false},
                 {{490, 0}, true},
                 {{0, 490}, true},
                 {{-490, 0}, true}};
    for (const Case& c : cases) {
        const size_t before = ObjectsOn(1);
        fView->UseLineTool();
        Release(fView->lineTool, CPoint(3000, 3000), CPoint(3000 + c.end.x, 3000 + c.end.y));
        EXPECT_EQ(ObjectsOn(1), before + (c.made ? 1 : 0)) << c.end.x << ", " << c.end.y;
    }
    EXPECT_EQ(UndoCount(), 1u) << "each line cleared the list before its step";
    EXPECT_EQ(UndoText(), "&Undo Line");
}

TEST_F(ViewToolsTest, ABoxReachingLeftOfOrAboveItsPageIsNotMade)
{
    Show(800, 600, 5);
    // The third box is 489 wide and 2000 high: a line of that extent would be made, but a box must
    // be large enough both ways. The last drag runs up and to the left and still makes a box.
    struct Case {
        CPoint from, to;
        bool made;
    } cases[] = {{{1000, 1000}, {-200, 3000}, false},
                 {{1000, 1000}, {3000, -1}, false},
                 {{1000, 1000}, {1489, 3000}, false},
                 {{1000, 1000}, {3000, 3000}, true},
                 {{3000, 3000}, {1000, 1000}, true}};
    for (const Case& c : cases) {
        const size_t before = ObjectsOn(1);
        fView->UseBoxTool(0x381);
        Release(fView->boxTool, c.from, c.to);
        EXPECT_EQ(ObjectsOn(1), before + (c.made ? 1 : 0)) << c.to.x << ", " << c.to.y;
    }
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool) << "the tool hands over after each box";
}

TEST_F(ViewToolsTest, CtrlHeldWhenTheBoxToolIsChosenDrawsSeveralBoxesEachSelected)
{
    Show(800, 600, 5);
    // Ctrl is down only while the tool is chosen and up again before the first drag, so the tool
    // must remember it from that moment rather than ask for the key at each release.
    HoldControl(true);
    fView->UseBoxTool(0x381);
    HoldControl(false);
    std::vector<DWORD> made;
    for (int i = 0; i < 3; ++i) {
        Release(fView->boxTool, CPoint(1000 + 2000 * i, 1000), CPoint(2500 + 2000 * i, 2500));
        ASSERT_EQ(fView->GetMouseTool(), &fView->boxTool) << "Ctrl keeps the tool";
        ASSERT_EQ(fView->selectionTool.Selected().size(), 1u);
        made.push_back(fView->selectionTool.Selected().front());
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Box");
}

TEST_F(ViewToolsTest, ATextBoxIsOneUndoStepThatTakesItOffThePageAndPutsItBack)
{
    Show(800, 600, 5);
    const size_t before = ObjectsOn(1);
    fView->UseBoxTool(0x390);
    Release(fView->boxTool, CPoint(2000, 2000), CPoint(6000, 5000));
    ASSERT_EQ(ObjectsOn(1), before + 1);
    EXPECT_EQ(UndoText(), "&Undo Text Box");
    fDoc->OnCmdMsg(57643, 0, nullptr);  // Edit Undo
    EXPECT_EQ(ObjectsOn(1), before);
    // One entry serves both directions: undoing turns it into its own redo, and the same command
    // run again puts the box back.
    EXPECT_EQ(UndoText(), "&Redo Text Box");
    fDoc->OnCmdMsg(57643, 0, nullptr);
    EXPECT_EQ(ObjectsOn(1), before + 1);
}

TEST_F(ViewToolsTest, TheLinkToolCountsABoxOnceAndLinksTheNextPick)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 5000, 4000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 6000, 5000, 9000), false);
    Show(800, 600, 5);
    fView->UseLinkTool();
    PickAt(fView->linkTool, a);
    PickAt(fView->linkTool, a);
    // The repeated pick must not count as the second one, or the box would be linked to itself;
    // the tool goes on waiting for another box.
    EXPECT_EQ(fView->linkTool.clicks, 1) << "the same box twice";
    PickAt(fView->linkTool, b);
    EXPECT_EQ(Chain(a), (std::vector<DWORD>{a->GetId(), b->GetId()}));
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Connect Text Boxes");
    // The chain was already joined by the press, as checked above; the release hands over to the
    // selection tool with the second box selected.
    fView->linkTool.OnLButtonUp(0, 0, 0);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{b->GetId()});
}

TEST_F(ViewToolsTest, LinkingAfterABoxWithAFollowerPutsTheNewChainBetweenThem)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 5000, 4000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 6000, 5000, 9000), false);
    CBTextSlab* c = TextBox(1, CRect(6000, 1440, 10000, 4000), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(a, b));
    Show(800, 600, 5);
    fView->UseLinkTool();
    PickAt(fView->linkTool, a);
    PickAt(fView->linkTool, c);
    // The picked box goes in directly after a, and the old follower b is joined on behind it, so
    // no box drops out of the story.
    EXPECT_EQ(Chain(a), (std::vector<DWORD>{a->GetId(), c->GetId(), b->GetId()}));
    fDoc->OnCmdMsg(57643, 0, nullptr);  // Undo Connect Text Boxes
    EXPECT_EQ(Chain(a), (std::vector<DWORD>{a->GetId(), b->GetId()}));
    fDoc->OnCmdMsg(57643, 0, nullptr);  // and Redo
    EXPECT_EQ(Chain(a), (std::vector<DWORD>{a->GetId(), c->GetId(), b->GetId()}));
}

TEST_F(ViewToolsTest, UnlinkingBoxesThatAreNotNeighboursIsRefusedAtTheSecondPick)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 5000, 4000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 6000, 5000, 9000), false);
    CBTextSlab* c = TextBox(1, CRect(6000, 1440, 10000, 4000), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(a, b));
    ASSERT_TRUE(Layout().LinkTextSlabs(b, c));
    Show(800, 600, 5);
    fView->UseUnlinkTool();
    PickAt(fView->unlinkTool, a);
    PickAt(fView->unlinkTool, c);
    // The refused pick leaves a as the first one, so the next pick, its neighbour b, completes the
    // pair and cuts the chain between them.
    EXPECT_EQ(fView->unlinkTool.clicks, 1);
    EXPECT_EQ(Chain(a).size(), 3u);
    PickAt(fView->unlinkTool, b);
    EXPECT_EQ(Chain(a), std::vector<DWORD>{a->GetId()});
    EXPECT_EQ(Chain(b), (std::vector<DWORD>{b->GetId(), c->GetId()}));
    EXPECT_EQ(UndoText(), "&Undo Disconnect Text Boxes");
    fDoc->OnCmdMsg(57643, 0, nullptr);
    EXPECT_EQ(Chain(a).size(), 3u);
}

TEST_F(ViewToolsTest, AStoryWithABoxOnAPageNotShownGivesOneMarkerWithAFlagAndNoArrow)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 7200, 6000), true);
    CBTextSlab* far = TextBox(3, CRect(1440, 1440, 7200, 6000), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(a, far));
    Show(800, 600, 3);
    std::vector<CBFlowLink> markers;
    ASSERT_TRUE(fView->BuildFlowLinks(a->GetStoryId(), markers));
    ASSERT_EQ(markers.size(), 1u);
    const CBFlowLink& m = markers[0];
    EXPECT_TRUE(m.nextRect.IsRectEmpty()) << "no arrow";
    EXPECT_TRUE(m.GetBounds().IsRectEmpty());
    EXPECT_TRUE(m.nextOffPage);
    EXPECT_FALSE(m.previousOffPage);
    EXPECT_EQ(std::string(m.nextPageText), "3");
    // The flag is centred at seven eighths of the box's width and hangs from its bottom edge: for
    // a box 80 pixels wide it spans 60 to 80 from the left.
    const LONG x = m.boxRect.left + 7 * m.boxRect.Width() / 8;
    EXPECT_EQ(m.nextFlagRect, CRect(x - 10, m.boxRect.bottom, x + 10, m.boxRect.bottom + 20));

    fView->UseLinkTool();  // shows the links
    const CRect& flag = m.nextFlagRect;
    const int cx = (flag.left + flag.right) / 2;
    EXPECT_EQ(Pixel(flag.left, flag.top), RGB(0, 0, 0)) << "the black triangle's base";
    EXPECT_EQ(Pixel(cx - 6, flag.top + 3), RGB(255, 0, 255)) << "the magenta triangle";
    // The triangle points down, so two pixels above its tip it has narrowed to the centre, and a
    // point nine pixels to the side shows the page.
    EXPECT_EQ(Pixel(flag.left + 1, flag.bottom - 2), RGB(255, 255, 255)) << "beside the tip";
}

TEST_F(ViewToolsTest, ABoxStraightBelowGetsAVerticalArrowAtTheQuarterPoint)
{
    CBTextSlab* a = TextBox(1, CRect(1440, 1440, 7200, 4000), true);
    CBTextSlab* b = TextBox(1, CRect(1440, 8000, 7200, 11000), false);
    ASSERT_TRUE(Layout().LinkTextSlabs(a, b));
    Show(800, 600, 5);
    std::vector<CBFlowLink> markers;
    ASSERT_TRUE(fView->BuildFlowLinks(a->GetStoryId(), markers));
    ASSERT_EQ(markers.size(), 2u);
    CPoint p, corner, q;
    ASSERT_TRUE(markers[0].GetRoute(p, corner, q));
    const CRect& box = markers[0].boxRect;
    // At 100 % the box is 5760 / 15 = 384 pixels wide, so the arrow starts 96 pixels from its left
    // edge. A corner equal to the start means the route has no bend.
    EXPECT_EQ(p, CPoint(box.left + box.Width() / 4, box.bottom + 2));
    EXPECT_EQ(q, CPoint(p.x, markers[0].nextRect.top - 1));
    EXPECT_EQ(corner, p);
    fView->UseLinkTool();
    // Halfway down, the samples cross the shaft well away from the arrowhead.
    const int mid = (p.y + q.y) / 2;
    EXPECT_EQ(Pixel(p.x, mid), RGB(255, 0, 255)) << "magenta core";
    EXPECT_EQ(Pixel(p.x + 2, mid), RGB(0, 0, 0)) << "black edge";
    EXPECT_EQ(Pixel(p.x + 4, mid), RGB(255, 255, 255)) << "nothing beyond the shaft";
    EXPECT_EQ(Pixel(p.x, q.y), RGB(0, 0, 0)) << "the black tip";
}

}  // namespace
