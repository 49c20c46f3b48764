// The Quotarium as the Text menu opens it: a quotation of the program
// folder's LIBS chosen with real clicks comes back with its lines ended by
// line feeds; Cancel, and OK with nothing to choose, give nothing.

#include "pagora/app/Quotarium.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

class QuotariumEntryTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        AfxSetAppName("Pagora");
        dir_.UseAsRunFolder();
        SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
    }
    void TearDown() override
    {
        SetRegistryFiles("", "");
        RealInputTest::TearDown();
    }
    // The step once the pass has ended with `count` ("2 Verses Found").
    static void WhenListed(const std::string& count, std::function<void()> step, int tries = 2000)
    {
        realinput::When("Quotarium", [count, step, tries] {
            const std::vector<std::string> shown = realinput::VisibleTexts();
            const bool counted = std::find(shown.begin(), shown.end(), count) != shown.end();
            if ((counted && realinput::IsEnabled("OK")) || tries == 0)
                step();
            else
                WhenListed(count, step, tries - 1);
        });
    }

    ScratchDir dir_;
};

TEST_F(QuotariumEntryTest, TheChosenQuotationComesBackAndCancelGivesNothing)
{
    dir_.Write("LIBS/CLASSICS.QNV",
               "Quotes and Verses, Quotarium Classics\r\n%Patience\r\nwait\r\nAll things come\r\nto those who wait.\r\n"
               "%Haste\r\nhurry\r\nMore haste, less speed.");
    WhenListed("2 Verses Found", [] {
        realinput::Click("Patience");
        realinput::When("Quotarium", [] { realinput::Click("OK"); });
    });
    EXPECT_EQ(RunQuotariumDialog(nullptr), std::optional<std::string>("All things come\nto those who wait."));

    WhenListed("2 Verses Found", [] { realinput::Click("Cancel"); });
    EXPECT_EQ(RunQuotariumDialog(nullptr), std::nullopt);
}

TEST_F(QuotariumEntryTest, OkWithNoQuotationGivesNothing)
{
    realinput::When("Pagora", [] { realinput::Key("Return"); });  // "No verse files found."
    realinput::When("Pagora", [] { realinput::Key("Return"); });  // "No verses found."
    WhenListed("0 Verses Found", [] { realinput::Click("OK"); });
    EXPECT_EQ(RunQuotariumDialog(nullptr), std::nullopt);
}

}  // namespace
