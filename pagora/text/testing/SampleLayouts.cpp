// Layout records of real documents, for seed corpora and tests.
#include "pagora/text/testing/SampleLayouts.h"

#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/DocumentParts.h"

namespace text_testing {

namespace {

std::string Stored(CBLayoutManager& layout)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    layout.Serialize(ar);
    // Closing flushes the archive's buffer into the file; without it the bytes read below could be
    // short.
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

// Numbers each paragraph with one digit, n % 10, so paragraph 10 starts "Odlomak 0" and paragraph
// 24 "Odlomak 4". The letters with carons and the dash lie above U+00FF, so the record holds
// characters that do not fit in one byte.
std::vector<std::u16string> Paragraphs(int count)
{
    std::vector<std::u16string> texts;
    for (int n = 1; n <= count; ++n)
        texts.push_back(u"Odlomak " + std::u16string(1, char16_t(u'0' + n % 10)) +
                        u": \u010Cakovec, \u0161uma, \u017Eito, \u0111ak i \u0107up \u2014 tell me, O Muse, of that "
                        u"ingenious hero.");
    return texts;
}

// A story over the given first box, filled with paragraphs.
CBStory* Fill(CBLayoutManager& layout, CBTextSlab& first, int paragraphs)
{
    CBStory* story = layout.CreateStory();
    first.SetStory(story->GetId());
    SCColumnAddStream(first.GetFrameColumn(),
                      ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), Paragraphs(paragraphs)),
                      nullptr);
    // Composed while the text hangs on this one column, before the story takes over the frame and
    // its stream.
    SCColumnRecompose(first.GetFrameColumn(), nullptr);
    story->InsertFrameAfter(0, first.GetId());
    story->AdoptColumnStream(first);
    return story;
}

}  // namespace

// Three Letter pages of two columns, the story over the first four columns,
// headers, footers, a masthead, column rules, a box and a rectangle.
std::string ThreePageLayoutRecord()
{
    CBLayoutManager layout;
    layout.m_specManager = new CBSpecManager;
    layout.GetOrCreateStyleSet();
    CBSetupRecord s;
    // Edges in twips, not widths: on a Letter page of 12240 x 15840, 1080 in from each side gives
    // 11160 and 14760, a margin of three quarters of an inch.
    s.margins = CRect(1080, 1080, 11160, 14760);
    s.columns = 2;
    s.gutter = 360;
    s.pages = 3;
    s.headersOn = s.footersOn = s.mastheadOn = s.columnRulesOn = TRUE;
    s.headerHeight = s.footerHeight = 400;
    s.mastheadHeight = 1200;
    s.spacing = 200;
    layout.BuildInitialLayout(s);
    CBTextSlab* first = TextColumn(layout, 1, 0);
    Fill(layout, *first, 24);
    // Adds the second column of page 1 and both columns of page 2 to the story; the columns of
    // page 3 stay out of it.
    LinkColumns(layout, first, 2, 2);
    AddRunningText(layout, *layout.GetHeaderTemplateSlab(), u"Pagora \u2014 stranica ", true);
    AddRunningText(layout, *layout.GetFooterTemplateSlab(), u"\u017Dupanija, list ", false);
    layout.CreateSlab(CRect(1500, 9000, 5000, 12000), 3, kindBox);
    auto* rect = layout.CreateSlab(CRect(6000, 9000, 9000, 12000), 3, kindRect);
    rect->SetTransparent(FALSE);
    // The record is taken before the teardown below, which empties the layout and then deletes the
    // spec manager allocated above.
    const std::string bytes = Stored(layout);
    layout.DeleteAll();
    delete layout.m_specManager;
    return bytes;
}

// The damage is done to the live objects just before storing and undone before they are deleted,
// so that the record carries it but the teardown here does not suffer from it.
std::string OnePageLayoutRecord(SampleDamage damage)
{
    CBLayoutManager layout;
    layout.m_specManager = new CBSpecManager;
    layout.GetOrCreateStyleSet();
    CBSetupRecord s;
    s.margins = CRect(720, 720, 11520, 15120);
    s.columns = 1;
    s.pages = 1;
    layout.BuildInitialLayout(s);
    Fill(layout, *TextColumn(layout, 1, 0), 2);
    // Created after the column was looked up and filled, because this box is of kindText as well
    // and would count as a column in TextColumn.
    auto* empty = static_cast<CBTextSlab*>(layout.CreateSlab(CRect(2000, 2000, 4000, 3000), 1, kindText));
    CBObList& children = layout.FindPageByNumberPtr(1)->Children();
    if (damage == SampleDamage::linkedWithoutStory) empty->SetLinked(TRUE);
    // CreateSlab has already put the box in the page's list, so this second entry names the same
    // object.
    if (damage == SampleDamage::childTwice) children.AddTail(empty);
    const std::string bytes = Stored(layout);
    // A box still marked as linked would have its destructor unlink a column it does not have. For
    // the other variants this changes nothing.
    empty->SetLinked(FALSE);
    // Takes off the second entry, so that DeleteAll meets the box once.
    if (damage == SampleDamage::childTwice) children.RemoveTail();
    layout.DeleteAll();
    delete layout.m_specManager;
    return bytes;
}

}  // namespace text_testing
