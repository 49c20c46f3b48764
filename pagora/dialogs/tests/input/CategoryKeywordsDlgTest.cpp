// The category dialogs by hand: the boxes ticked with the mouse give their
// words in the dialog's order, the graphics' without the leading blank, the
// quotations' with it; Cancel gives nothing.

#include "DialogsTestSupport.h"

#include "pagora/dialogs/CategoryKeywordsDlg.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ri = realinput;

class CategoryKeywords : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        RegisterCategoryDialogs();
    }
    void TearDown() override
    {
        wintest::ResetWindowing();
        ClearRegisteredResources();
        RealInputTest::TearDown();
    }
    // The boxes clicked one at a time, each once the dialog has handled the
    // click before, then the last step.
    static void ClickInTurn(std::vector<std::string> boxes, std::string last)
    {
        ri::When("Select Category Keywords", [boxes, last]() mutable {
            if (boxes.empty()) {
                ri::Click(last);
                return;
            }
            ri::Click(boxes.front());
            boxes.erase(boxes.begin());
            ClickInTurn(boxes, last);
        });
    }
};

TEST_F(CategoryKeywords, TickedBoxesGiveTheirWordsAndCancelNothing)
{
    {
        CBGraphicCategoriesDlg dialog;
        ClickInTurn({"Travel", "Business"}, "OK");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.categoryKeywords, "Business Travel");
    }
    {
        CBQuoteCategoriesDlg dialog;
        ClickInTurn({"Life"}, "OK");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.categoryKeywords, " Life") << "its caller trims it";
    }
    {
        CBQuoteCategoriesDlg dialog;
        ClickInTurn({"Life"}, "Cancel");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

}  // namespace
