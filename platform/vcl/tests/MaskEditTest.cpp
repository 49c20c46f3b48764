// Tests of the masked edit: separators, incomplete fields, Esc.
#include <gtest/gtest.h>

#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Checks how TMaskEdit displays a mask, fills it from typed keys and decides whether the focus may
// leave. FormatSettings is shared by the whole program, so SetUp saves it before switching to the
// Croatian separators and TearDown puts it back, also after the test that goes on to the English
// ones. The form holds the masked date and then a plain edit, so Tab from a complete date lands on
// next.
class MaskEditTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        saved_ = FormatSettings;
        UseCroatianFormatSettings();
        datum = new TMaskEdit(&form);
        datum->SetName("deDatum");
        datum->SetParent(&form);
        // AutoSelect would select the whole text on entry, and the next key would then act on all
        // of it instead of one place.
        datum->AutoSelect = false;
        datum->SetEditMask("00/00/0000;1;_");
        next = new TEdit(&form);
        next->SetName("deVeza");
        next->SetParent(&form);
        form.Show();
    }
    void TearDown() override
    {
        FormatSettings = saved_;
        OffscreenTest::TearDown();
    }
    TFormatSettings saved_;
    TForm form{nullptr};
    TMaskEdit* datum = nullptr;
    TEdit* next = nullptr;
};

TEST_F(MaskEditTest, DateAndTimeSeparatorsComeFromTheFormatSettings)
{
    EXPECT_EQ(datum->EditText(), "__.__.____");
    // Only digits are typed; the field steps over the separators, and Text returns them with the
    // digits.
    vcltest::TypeText(datum, "31122026");
    EXPECT_EQ(datum->Text(), "31.12.2026");

    auto* time = new TMaskEdit(&form);
    time->SetParent(&form);
    time->SetEditMask("!90:00;1;_");
    EXPECT_EQ(time->EditText(), "__:__");
    auto* escaped = new TMaskEdit(&form);
    escaped->SetParent(&form);
    escaped->SetEditMask("00\\/00;1;_");  // an escaped slash stays a slash
    EXPECT_EQ(escaped->EditText(), "__/__");

    UseEnglishFormatSettings();
    auto* english = new TMaskEdit(&form);
    english->SetParent(&form);
    english->SetEditMask("00/00/0000;1;_");
    EXPECT_EQ(english->EditText(), "__/__/____");
}

TEST_F(MaskEditTest, LeavingAnIncompleteFieldRaisesAndKeepsTheFocus)
{
    int exits = 0, nextEntered = 0;
    datum->OnExit = [&](TObject*) { ++exits; };
    next->OnEnter = [&](TObject*) { ++nextEntered; };
    // Day and month are filled, but the four year places are required and still blank.
    vcltest::TypeText(datum, "3112");
    try {
        vcltest::PressKey(VK_TAB);
        FAIL() << "an incomplete date was left";
    } catch (const EMaskError& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid input value"), std::string::npos);
    }
    EXPECT_EQ(form.ActiveControl(), datum);
    // Neither handler has run, so the field is validated before any exit or enter event fires.
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(nextEntered, 0);
    EXPECT_EQ(datum->EditText(), "31.12.____");  // what was typed stays

    // Typing goes on at the first year place, because the failed Tab moved neither the focus nor
    // the caret.
    vcltest::TypeText("2026");
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), next);
    EXPECT_EQ(exits, 1);
}

TEST_F(MaskEditTest, UntouchedFieldsOptionalPlacesAndNoMaskMayBeLeft)
{
    auto* optional = new TMaskEdit(&form);
    optional->SetParent(&form);
    // A 9 in the mask is an optional digit where 0 is a required one, so a blank field passes.
    optional->SetEditMask("99/99/9999;1;_");
    optional->SetFocus();
    vcltest::PressKey(VK_TAB);
    EXPECT_NE(form.ActiveControl(), optional);

    auto* plain = new TMaskEdit(&form);
    plain->SetParent(&form);
    plain->SetFocus();
    vcltest::PressKey(VK_TAB);
    EXPECT_NE(form.ActiveControl(), plain);
}

TEST_F(MaskEditTest, EscTakesBackWhatWasTypedAndThenTheFieldMayBeLeft)
{
    datum->SetText("01.02.2026");
    datum->SetFocus();
    datum->SetSelStart(0);
    vcltest::TypeText("\b");  // nothing before the first place
    vcltest::PressKey(VK_DELETE);
    // Delete blanks the first place and does not pull the following digits to the left.
    EXPECT_EQ(datum->EditText(), "_1.02.2026");
    EXPECT_THROW(vcltest::PressKey(VK_TAB), EMaskError);
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(datum->EditText(), "01.02.2026");
    EXPECT_FALSE(datum->Modified);
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), next);
}

}  // namespace
