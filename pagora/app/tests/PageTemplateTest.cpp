// The Add Page commands' page template, the untitled path, and Change Style
// Set: a blank page in the margins between header and footer, a copied page
// whose masthead becomes a text box, a template page inserted with the
// running headers' text continued.

#include <gtest/gtest.h>

#include <algorithm>

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/DocumentDialogs.h"
#include "pagora/app/tests/DocumentFixture.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/text/Style.h"
#include "pagora/text/StyleSet.h"
#include "platform/base/Paths.h"
#include "platform/testing/DialogScript.h"

using namespace app_testing;

namespace {

// Drives a document's page template from both sources, a blank page and a copy of an existing one,
// and then its untitled path and its style set. A template is made first and read through
// GetPageTemplate; inserting it is a separate step that changes the layout. The helpers look at a
// page through its child ids, resolving each id to an object. Dialogs and outside paths are
// replaced through program-wide hooks, which a test that sets them also puts back.
std::vector<DWORD> Kinds(CBPage& page)
{
    CBIdArray ids;
    page.GetChildIds(ids);
    std::vector<DWORD> kinds;
    for (int i = 0; i < ids.GetSize(); ++i) kinds.push_back(static_cast<CBObject*>(page.FindChild(ids[i]))->GetKind());
    return kinds;
}

// Takes the first match in the order of the child ids and skips children that are not layout
// objects. The result is null when the kind is absent, so a caller may only dereference it once
// the kind is known to be there.
CBLayoutObject* FirstOfKind(CBPage& page, DWORD kind)
{
    CBIdArray ids;
    page.GetChildIds(ids);
    for (int i = 0; i < ids.GetSize(); ++i)
        if (auto* object = dynamic_cast<CBLayoutObject*>(page.FindChild(ids[i])); object && object->GetKind() == kind)
            return object;
    return nullptr;
}

class PageTemplate : public DocumentTest {};

TEST_F(PageTemplate, ABlankTemplateFillsTheMarginsBetweenHeaderAndFooter)
{
    CBPubDoc doc;
    Build(doc);
    // Must come before a template is made: it shows that inserting without one is refused instead
    // of adding an empty page.
    EXPECT_FALSE(doc.InsertTemplatePage(2)) << "no template yet";
    ASSERT_TRUE(doc.MakeBlankPageTemplate(3));
    CBPage* page = doc.GetPageTemplate();
    ASSERT_NE(page, nullptr);
    std::vector<DWORD> kinds = Kinds(*page);
    // The order of the children doesn't matter here, so the kinds are sorted; the expected list
    // has to stand in ascending order of the constants.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<DWORD>{kindText, kindTextHeader, kindTextFooter}));
    const CRect body = FirstOfKind(*page, kindText)->GetRect();
    CRect margins;
    // Page 3 is the one the template was made for, so its margins give the body's left and right
    // edges.
    ASSERT_TRUE(doc.m_layout.FindPageByNumberPtr(3)->GetMargins(margins));
    // 360 twips, a quarter of an inch, separate the body from the header and, below, from the
    // footer.
    EXPECT_EQ(body.top, doc.m_layout.m_headerRect.bottom + 360);
    EXPECT_EQ(body.bottom, doc.m_layout.m_footerRect.top - 360);
    EXPECT_EQ(body.left, margins.left);
    EXPECT_EQ(body.right, margins.right);

    ASSERT_TRUE(doc.InsertTemplatePage(2));
    EXPECT_EQ(doc.m_layout.GetPageCount(), 4);
    CBPage* inserted = doc.m_layout.FindPageByNumberPtr(2);
    CBTextSlab* header = inserted->GetHeaderSlab();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->HasText()) << "the header's text continues on the new page";
    EXPECT_TRUE(inserted->HasFooter());
    // The header is looked up as a text frame and must report the page it was inserted as, not
    // page 3, which the template was made from.
    EXPECT_EQ(doc.m_layout.GetPageNumberOfFrame(static_cast<CBTextFrame*>(header)), 2);
    doc.DeleteContents();
}

TEST_F(PageTemplate, ACopiedPageTurnsItsMastheadIntoATextBox)
{
    CBPubDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CBSetupRecord s;
    s.margins = CRect(1080, 1080, 11160, 14760);
    s.pages = 2;
    s.mastheadOn = TRUE;
    s.mastheadHeight = 2000;
    s.spacing = 200;
    ASSERT_TRUE(doc.m_layout.BuildInitialLayout(s));
    CBLayoutObject* masthead = FirstOfKind(*doc.m_layout.FindPageByNumberPtr(1), kindTextMasthead);
    ASSERT_NE(masthead, nullptr);
    // A copy taken before the template is made, so that the comparison below doesn't depend on the
    // masthead itself.
    const CRect rect = masthead->GetRect();
    ASSERT_TRUE(doc.CopyPageAsTemplate(1));
    CBPage* page = doc.GetPageTemplate();
    EXPECT_EQ(FirstOfKind(*page, kindTextMasthead), nullptr);
    int atMasthead = 0;
    // Counts instead of stopping at the first match: exactly one plain text box must lie where the
    // masthead was, so both a lost and a doubled one fail.
    for (CBTextSlab* slab : page->TextSlabs()) atMasthead += slab->GetKind() == kindText && slab->GetRect() == rect;
    EXPECT_EQ(atMasthead, 1);
    doc.DeleteContents();
}

TEST_F(PageTemplate, TheUntitledPathLiesInTheRecentFilesFolderOrUserDocuments)
{
    CBPubDoc doc;
    SetProgramFileSource([] { return std::string("C:\\PAGORA\\PAGORA.EXE"); });
    doc.SetUntitledPath();
    const std::string untitled = MapPath("C:\\PAGORA\\User Documents\\Untitled");
    // The suffix is 24 characters long. Checking it on its own pins the mapped path's forward
    // slashes, which a comparison with MapPath's own result would not.
    EXPECT_EQ(untitled.substr(untitled.size() - 24), "/User Documents/Untitled");
    EXPECT_EQ(doc.GetPathName().str(), untitled);
    EXPECT_EQ(GetCurrentDocumentPath(), untitled);
    // With a recent file its folder wins over the program's: spring.nbk is dropped and Untitled
    // put in its place.
    CBPubDoc::SetFirstRecentFileSource([] { return std::string("/home/ana/news/spring.nbk"); });
    doc.SetUntitledPath();
    EXPECT_EQ(doc.GetPathName().str(), "/home/ana/news/Untitled");
    // Both sources are kept outside the document and would otherwise carry over into later tests.
    CBPubDoc::SetFirstRecentFileSource(nullptr);
    SetProgramFileSource(ProgramFolderDefault);
    // a Save As that is cancelled puts the path back to the current one
    doc.SetPathName("/home/ana/elsewhere.nbk", FALSE);
    DialogScript script;
    // The save dialog is expected once and answered with Cancel, so no file is written under
    // either name.
    script.Expect({.kind = "save-file"}).Cancel();
    EXPECT_FALSE(doc.SaveDocumentAs());
    EXPECT_EQ(doc.GetPathName().str(), "/home/ana/news/Untitled");
}

TEST_F(PageTemplate, ChangeStyleSetAppliesTheChosenSetAndMarksTheDocument)
{
    CBPubDoc doc;
    Build(doc, 2, 4);
    // Cleared after the build so that the flag checked below can only come from the command.
    doc.SetModifiedFlag(FALSE);
    SetChangeStyleSetDialog([](const CBStyleSet& current) {
        CBStyleSetChoice choice;
        // The current set arrives as const and the choice owns its styles, so the change is made
        // on a copy.
        choice.styles = std::make_unique<CBStyleSet>(current);
        choice.styles->GetStyle(kBodyTextStyle)->m_pointSize = 15.0f;
        return choice;
    });
    // Sent as a command, so the document's command routing is tested along with the handler.
    doc.OnCmdMsg(ID_CHANGE_STYLE_SET, CN_COMMAND, nullptr);
    EXPECT_EQ(doc.m_layout.GetStyleSet()->GetStyle(kBodyTextStyle)->m_pointSize, 15.0f);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(FALSE);
    // A choice without styles stands for Cancel. The flag was cleared again just before, so any
    // change made in spite of it would show.
    SetChangeStyleSetDialog([](const CBStyleSet&) { return CBStyleSetChoice{}; });
    doc.OnCmdMsg(ID_CHANGE_STYLE_SET, CN_COMMAND, nullptr);
    EXPECT_FALSE(doc.IsModified()) << "cancelled: as it was";
    // The hook outlives the document and must not answer for a later test.
    SetChangeStyleSetDialog(nullptr);
    doc.DeleteContents();
}

}  // namespace
