// Every window of the program on the form base ends where its controls end:
// no empty strip below the lowest control, none cut off.

#include "PosTestSupport.h"

#include "brissa/pos/ArticlesForm.h"
#include "brissa/pos/ClosingReviewForm.h"
#include "brissa/pos/ConfigForm.h"
#include "brissa/pos/ImportForm.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/MainWindow.h"
#include "brissa/pos/Naplata.h"
#include "brissa/pos/PaymentKindsForm.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/UsersForm.h"
#include "brissa/pos/XReportForm.h"
#include "brissa/pos/XReviewForm.h"
#include "brissa/pos/ZClosingForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace brissa {

namespace {

class FormSizesTest : public PosFormsTest {};

// The lowest bottom edge among the form's visible controls.
int LowestControl(const TWinControl& form)
{
    int lowest = 0;
    for (int i = 0; i < form.ControlCount(); ++i) {
        const TControl* c = form.Controls(i);
        if (c->Visible()) lowest = std::max(lowest, c->Top() + c->Height());
    }
    return lowest;
}

template <class T>
std::function<std::unique_ptr<TMyForm>()> Make()
{
    return [] { return std::unique_ptr<TMyForm>(CreateForm<T>(nullptr)); };
}

TEST_F(FormSizesTest, TheClientAreaEndsJustBelowTheLowestControl)
{
    // Below the lowest control the same margin as beside the first ones.
    constexpr int margin = 8;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TMyForm>()> make;
    } cases[] = {
        {"Main_Dude", Make<TMain_Dude>()},
        {"ConfigForm", Make<TConfigForm>()},
        {"PrijavaKorisnika", Make<TPrijavaKorisnika>()},
        {"UN_Artikala", Make<TUN_Artikala>()},
        {"fUser", Make<TfUser>()},
        {"UN_Placanje", Make<TUN_Placanje>()},
        {"PrArt", Make<TPrArt>()},
        {"DudeForm", Make<TDudeForm>()},
        {"Naplata", Make<TNaplata>()},
        {"BrojKartice", Make<TBrojKartice>()},
        {"VelikiXForm", Make<TVelikiXForm>()},
        {"PregledXForm", Make<TPregledXForm>()},
        {"ZakljucakForm", Make<TZakljucakForm>()},
        {"PregledForm", Make<TPregledForm>()},
        {"Pregled2Form", Make<TPregled2Form>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMyForm> form = c.make();
        ASSERT_TRUE(form);
        // The payment form is measured opened out to its other kinds.
        if (auto* naplata = dynamic_cast<TNaplata*>(form.get())) naplata->Prosiri(true);
        const int lowest = LowestControl(*form);
        ASSERT_GT(lowest, 0);
        EXPECT_EQ(form->ClientHeight(), form->Height());
        EXPECT_GE(form->ClientHeight(), lowest) << "a control is cut off";
        EXPECT_LE(form->ClientHeight() - lowest, margin) << "an empty strip of " << form->ClientHeight() - lowest;
    }
}

}  // namespace

}  // namespace brissa
