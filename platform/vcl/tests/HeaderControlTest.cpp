// Tests of the header control: a row of column captions (sections) above a list or grid.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Errors.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HeaderControl.h"

namespace {

// Checks where THeaderControl puts its sections, how it tells a click from a divider drag, and
// where it paints captions. Widths 60, 150 and 80 put the section edges at 60, 210 and 290 in a
// header 300 wide, and the tests' coordinates rest on these numbers. The fixture's handlers append
// section indexes to clicked and resized, so a test can compare both which events came and their
// order.
class HeaderControlTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        header = new THeaderControl(&form);
        header->SetParent(&form);
        header->SetBounds(0, 0, 300, 18);
        for (auto [text, width] : {std::pair{"Šifra", 60}, {"Naziv", 150}, {"Iznos", 80}}) {
            THeaderSection* s = header->Sections().Add();
            s->SetText(text);
            s->SetWidth(width);
        }
        header->Sections()[2]->SetAlignment(taRightJustify);
        header->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { clicked.push_back(s->Index()); };
        header->OnSectionResize = [this](THeaderControl*, THeaderSection* s) { resized.push_back(s->Index()); };
    }
    void Drag(int from, int to)
    {
        // No mouse move is sent between press and release, so the outcome must follow from the two
        // positions alone.
        header->MouseDown(mbLeft, {}, from, 5);
        header->MouseUp(mbLeft, {}, to, 5);
    }
    TForm form{nullptr};
    THeaderControl* header = nullptr;
    std::vector<int> clicked, resized;
};

TEST_F(HeaderControlTest, SectionsLieSideBySide)
{
    EXPECT_EQ(header->Sections().Count(), 3);
    EXPECT_EQ(header->Sections()[1]->Left(), 60);
    EXPECT_EQ(header->Sections()[2]->Right(), 290);
    EXPECT_EQ(header->SectionAt(100), header->Sections()[1]);
    // 295 is inside the control but past the last section's edge at 290.
    EXPECT_EQ(header->SectionAt(295), nullptr);
    EXPECT_THROW(header->Sections().Items(3), ERangeError);
    header->Sections().Delete(0);
    EXPECT_EQ(header->Sections()[0]->Text(), "Naziv");
    EXPECT_EQ(header->Sections()[0]->Left(), 0);
}

TEST_F(HeaderControlTest, AClickOnASectionFiresItsEvent)
{
    Drag(100, 120);  // pressed and released on the same section: a click
    Drag(20, 150);   // released on another section: no click
    header->Sections()[2]->AllowClick = false;
    Drag(250, 250);
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_TRUE(resized.empty());
}

TEST_F(HeaderControlTest, DraggingADividerResizesWithinTheLimits)
{
    // The press is one pixel off the edge at 60 and still takes the divider. The width is the
    // release position less the section's left, 100 - 0 = 100; adding the 39 pixels moved would
    // give 99.
    Drag(61, 100);  // the divider after "Šifra"
    EXPECT_EQ(header->Sections()[0]->Width(), 100);
    EXPECT_EQ(header->Sections()[1]->Left(), 100);
    header->Sections()[1]->MinWidth = 40;
    header->Sections()[1]->MaxWidth = 200;
    // Section 1 now spans 100 to 250. The drag asks for 110 - 100 = 10, which MinWidth raises to
    // 40, so the divider ends at 140, where the next drag takes it.
    Drag(250, 110);  // narrower than its least
    EXPECT_EQ(header->Sections()[1]->Width(), 40);
    Drag(140, 900);
    EXPECT_EQ(header->Sections()[1]->Width(), 200);
    EXPECT_EQ(resized, (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(clicked.empty());
    // MaxWidth left section 1 at 100 to 300, so this press is on its divider.
    Drag(300, 300);  // the divider did not move: no event
    EXPECT_EQ(resized.size(), 3u);
}

TEST_F(HeaderControlTest, PaintsTheCaptionsInTheirSections)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(300, 18, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    header->Paint(canvas);
    auto inkIn = [&](int left, int right) {
        int first = -1, last = -1;
        // The background is sampled at row 16, below the scanned rows 3 to 14. Two pixels at each
        // side are left out to keep section borders from counting as ink.
        const COLORREF face = GetPixel(dc, left + 2, 16);
        for (int x = left + 2; x < right - 2; ++x)
            for (int y = 3; y < 15; ++y)
                if (GetPixel(dc, x, y) != face) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    const auto [nameFirst, nameLast] = inkIn(60, 210);
    // With no ink found first stays -1, so this also proves that a caption was drawn.
    EXPECT_GT(nameFirst, 60);
    EXPECT_LT(nameLast, 130);  // left aligned
    const auto [sumFirst, sumLast] = inkIn(210, 290);
    EXPECT_GT(sumFirst, 230);  // right aligned
    EXPECT_GT(sumLast, 280);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
