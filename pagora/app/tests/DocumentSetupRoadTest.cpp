// The road from a kind to a fresh layout: the kind's record laid out, the
// style set the preference names (or the default set when it is missing),
// and the document left untitled and unmodified.
#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/DocumentSetupRoad.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/Page.h"
#include "pagora/text/StyleSet.h"

#include <map>

namespace {

using app_testing::AppTest;

// These tests run File New with a road for a chosen kind standing in for the picker, then read the
// finished layout back through Document(). A test calls New with a kind number and checks page
// size, page count, object kinds or the style set's name. Style set files and the preference in
// app->styleSet have to be in place before New, because the road reads them while New runs.
class DocumentSetupRoadTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
    }
    static void SaveStyleSet(const char* name)
    {
        CBStyleSet styles;
        styles.SetDefaults();
        // A failed assertion returns from this helper alone, so the calling test would go on
        // without the file.
        ASSERT_TRUE(styles.SaveAs(name));
    }
    // The kinds of page `number`'s objects, counted.
    std::map<DWORD, int> KindsOnPage(int number)
    {
        std::map<DWORD, int> kinds;
        CBPage* page = Document()->m_layout.FindPageByNumberPtr(number);
        // A missing page gives an empty map, so the comparison in the test fails instead of a null
        // page being used.
        if (!page) return kinds;
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (CBObject* object = Document()->m_layout.FindObjectById(ids[i])) ++kinds[object->GetKind()];
        return kinds;
    }
    // New, with the road for `kind` in place of the picker.
    void New(int kind)
    {
        // The road runs later, inside OnFileNew, and the function stays in the app after New
        // returns, so the kind is captured by value.
        app->projectPicker = [kind](CBPubDoc& document) { return RunDocumentSetupRoad(document, kind); };
        DialogScript script;
        // The answer to dialog #138 is scripted before OnFileNew, which brings the dialog up and
        // waits for it.
        script.Expect({.kind = "dialog", .name = "#138"}).Answer(IDOK);
        app->OnFileNew();
        ASSERT_NE(Document(), nullptr);
    }
    std::string StyleSetName() { return Document()->m_layout.GetStyleSet()->m_name; }
};

TEST_F(DocumentSetupRoadTest, ABrochureIsLaidOutInLetterLandscapeWithThreeColumnsOnTwoPages)
{
    New(1);
    CBLayoutManager& layout = Document()->m_layout;
    // At 1440 units to the inch, 15840 by 12240 is 11 by 8.5 inches.
    EXPECT_EQ(layout.m_pageWidth, 15840);
    EXPECT_EQ(layout.m_pageHeight, 12240);
    EXPECT_EQ(layout.GetPageCount(), 2);
    EXPECT_EQ(KindsOnPage(1), (std::map<DWORD, int>{{kindText, 3}}));
    EXPECT_EQ(KindsOnPage(2), (std::map<DWORD, int>{{kindText, 3}}));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(Document()->GetPathName().str(), dir.File("User Documents/Untitled")) << "untitled as every New";
}

TEST_F(DocumentSetupRoadTest, ANewsletterHasItsMastheadOnPageOne)
{
    New(0);
    EXPECT_EQ(Document()->m_layout.m_pageWidth, 12240);
    EXPECT_EQ(KindsOnPage(1), (std::map<DWORD, int>{{kindText, 3}, {kindTextMasthead, 1}}));
    EXPECT_EQ(KindsOnPage(2), (std::map<DWORD, int>{{kindText, 3}}));
}

TEST_F(DocumentSetupRoadTest, ThePreferredStyleSetLoadsAndAMissingOneFallsBackToTheDefaultSet)
{
    SaveStyleSet("Daily News");
    SaveStyleSet("Modern Times");
    struct Case {
        const char* preference;
        const char* loaded;
    } const cases[] = {
        {"Modern Times", "Modern Times"},
        {"", "Daily News"},
        {"Gone Away", "Daily News"},
    };
    // New runs once for each case, so every preference is tried on a fresh document while both
    // saved files stay in place.
    for (const Case& c : cases) {
        app->styleSet = c.preference;
        New(6);
        EXPECT_EQ(StyleSetName(), c.loaded) << "preference '" << c.preference << "'";
    }
}

TEST_F(DocumentSetupRoadTest, WithoutAnyStyleSetFileTheLayoutKeepsTheBuiltInStyles)
{
    app->styleSet = "Gone Away";
    EXPECT_EQ(LoadDefaultStyleSet("Gone Away"), nullptr);
    // "Daily News" is the set the previous test falls back to; no file of that name is saved here,
    // so the fallback finds nothing either.
    EXPECT_EQ(LoadDefaultStyleSet("Daily News"), nullptr);
    New(6);
    ASSERT_NE(Document()->m_layout.GetStyleSet(), nullptr);
    EXPECT_EQ(StyleSetName(), "") << "the built-in styles have no name";
}

}  // namespace
