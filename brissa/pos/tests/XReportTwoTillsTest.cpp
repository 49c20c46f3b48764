// The X report at one till while another till (brissa_pos_till_helper, a
// real process with its own sale screen) sells: it counts the receipts paid
// so far, not the other till's current one.

#include "SaleTestSupport.h"

#include "brissa/pos/XReportForm.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

namespace brissa {

namespace {

class XReportTwoTillsTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        ImaDatum = false;
    }
    void TearDown() override
    {
        delete VelikiXForm;
        SaleTest::TearDown();
    }
    // (RN, Vrijednost) of the X totals after a preparation.
    std::pair<int, double> Priprema()
    {
        if (!VelikiXForm) VelikiXForm = CreateForm<TVelikiXForm>(Application);
        EXPECT_TRUE(OtvoriTabliceForme(VelikiXForm));
        VelikiXForm->FormShow(nullptr);
        VelikiXForm->ZakljuciClick(nullptr);
        TTable t;
        t.SetDatabaseName(PutanjaLokal);
        t.SetTableName("XRN4");
        t.Open();
        std::pair<int, double> r{static_cast<int>(t.FieldByName("RN")->AsInteger()),
                                 t.FieldByName("Vrijednost")->AsFloat()};
        ZatvoriTabliceForme(VelikiXForm);
        return r;
    }
};

TEST_F(XReportTwoTillsTest, AnXReportWhileTheOtherTillSellsShowsTheReceiptsPaidSoFar)
{
    auto druga = std::make_unique<ChildProcess>(std::vector<std::string>{TILL_HELPER, PutanjaLokal, PutanjaGlobal});
    ASSERT_TRUE(druga->Started());
    ASSERT_EQ(druga->Ask("open"), "ok");
    ASSERT_EQ(druga->Ask("sell 3 11 13"), "ok");  // 7 + 20 each; its next receipt stands open and empty
    EXPECT_EQ(Priprema(), (std::pair<int, double>{3, 81}));
    ASSERT_EQ(druga->Ask("sell 2 13"), "ok");
    EXPECT_EQ(Priprema(), (std::pair<int, double>{5, 121}));
    EXPECT_EQ(druga->Ask("close"), "ok");
}

}  // namespace

}  // namespace brissa
