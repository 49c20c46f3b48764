// Tests of the data-aware rich edit.
#include "platform/vcl/tests/DBTestFixture.h"

#include "platform/vcl/DBRichEdit.h"
#include "platform/vcl/RtfDocument.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Binds a rich edit to the memo field of a table with two records, so that a test can drive the
// record through the control and the control through the record. The first record holds RTF, while
// the second keeps a null memo. Edits flow from the keyboard into the control, then into the field
// on leaving or posting; Cancel and Esc bring the field's text back.
class RichEditDB : public DBFixture {
protected:
    void SetUp() override
    {
        DBFixture::SetUp();
        OpenNumberedPartners(2);
        table.Edit();
        // Byte 9e is ž in code page 1250. The space after \b ends the control word and is not
        // text, so the bold covers characters 0 to 4 of "Važan kupac" and the k at index 6 is
        // plain.
        table.FieldByName("Biljeska")->SetAsString("{\\rtf1\\ansi\\ansicpg1250 {\\b Va\\'9ean} kupac\\par}");
        table.Post();
        rich = new TDBRichEdit(&form);
        rich->SetName("deBiljeska");
        rich->SetParent(&form);
        rich->SetDataSource(&source);
        rich->SetDataField("Biljeska");
        other = new TEdit(&form);
        other->SetParent(&form);
        form.Show();
    }
    TDBRichEdit* rich = nullptr;
    TEdit* other = nullptr;
};

TEST_F(RichEditDB, ShowsTheFieldsRichTextAndFollowsTheCursor)
{
    EXPECT_EQ(rich->Text(), "Važan kupac");
    EXPECT_EQ(rich->Content().paragraphs[0].chars[0].style, unsigned(fsBold));
    EXPECT_EQ(rich->Content().paragraphs[0].chars[6].style, 0u);
    table.Next();
    EXPECT_EQ(rich->Text(), "");  // a null memo
    table.Edit();
    table.FieldByName("Biljeska")->SetAsString("obični tekst");  // plain text made elsewhere
    table.Post();
    EXPECT_EQ(rich->Text(), "obični tekst");
}

TEST_F(RichEditDB, TypingEditsTheRecordAndPostWritesRtf)
{
    rich->SetFocus();
    rich->SetSelStart(rich->TextLength());
    vcltest::TypeText(rich, "!");
    EXPECT_EQ(table.State(), dsEdit);
    table.Post();
    const std::string stored = Field("Biljeska");
    EXPECT_EQ(stored.rfind("{\\rtf1", 0), 0u) << stored;
    EXPECT_NE(stored.find("\\b Va\\'9ean"), std::string::npos) << stored;
    // Moving away and back makes the control load the stored RTF, so the last check does not just
    // see the typed text.
    table.Next();
    table.First();
    EXPECT_EQ(rich->Text(), "Važan kupac!");
}

TEST_F(RichEditDB, LeavingWritesAndEscTakesBack)
{
    rich->SetFocus();
    rich->SelectAll();
    vcltest::TypeText(rich, "Novo");
    // Moving the focus writes the text to the field but does not post, which is why Cancel can
    // still undo it.
    other->SetFocus();
    EXPECT_NE(table.FieldByName("Biljeska")->AsString().find("Novo"), std::string::npos);
    table.Cancel();
    EXPECT_EQ(rich->Text(), "Važan kupac");

    rich->SetFocus();
    rich->SelectAll();
    vcltest::TypeText(rich, "Krivo");
    vcltest::PressKey(VK_ESCAPE);
    EXPECT_EQ(rich->Text(), "Važan kupac");
}

TEST_F(RichEditDB, NothingIsTypedWhenTheSourceCannotEdit)
{
    source.AutoEdit = false;
    rich->SetFocus();
    vcltest::TypeText(rich, "x");
    EXPECT_EQ(rich->Text(), "Važan kupac");
    EXPECT_EQ(table.State(), dsBrowse);
}

}  // namespace
