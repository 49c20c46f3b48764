// The story's styles on a real text box: the selected paragraphs' style,
// applying a style with and without the text's own settings, removing local
// formatting, pasted text moved onto this document's styles, drop capitals in
// the look of their first character, and the style-set change.
#include <gtest/gtest.h>

#include <functional>

#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/tests/StoryEditFixture.h"
#include "pagora/text/tests/StoryFixture.h"

using namespace text_testing;

namespace {

// The tests set specs directly on paragraphs and characters, run one of the story's style
// operations, and compare the specs that result. Comparing a spec with Style(n) asks for the
// style's very spec, while GetSpecStyle gives the style beneath a spec that carries local
// settings. In fTextStyle and fInitialStyle, bit 1 is italic and bit 2 is bold.
class StoryStyles : public StoryEditTest {
protected:
    // Drop capitals of three lines on the paragraph, set directly.
    void DropCaps(int32_t para)
    {
        CBDropCapAttr attr(3, CharSpec(para, 0));
        scSpecEntryList values;
        attr.Apply(values, ParaSpec(para));
        values.Reset();
        SetParaSpec(para, AsSpec(ParaSpec(para))->Derive(values));
    }
};

TEST_F(StoryStyles, TheStyleOfTheSelectedParagraphs)
{
    Make({u"in two", u"in three", u"in two again"});
    SetParaSpec(0, Style(2));
    SetParaSpec(1, Style(3));
    // A style with a local indent on top still counts as that style, so paragraph 2 reports 2 when
    // it is selected alone.
    SetParaSpec(2, Derive(Style(2), {Entry("llbi", 360)}));
    struct Case {
        int32_t from, to;
        // A selection over different styles gives -1: paragraphs 1 and 2 have styles 3 and 2.
        // Without an editor the answer is 0 instead, as checked at the end.
        int expected;
    } cases[] = {{0, 1, -1}, {0, 0, 2}, {1, 1, 3}, {2, 2, 2}, {1, 2, -1}};
    for (const Case& c : cases) {
        Select(c.from, 1, c.to, 1);
        EXPECT_EQ(fStory.GetStyleIndex(), c.expected) << c.from << "-" << c.to;
    }
    Select(0, 0, 2, 0);
    EXPECT_EQ(fStory.GetStyleIndex(), -1);
    fStory.SetEditor(nullptr);
    EXPECT_EQ(fStory.GetStyleIndex(), 0) << "without an editor";
}

TEST_F(StoryStyles, ApplyingAStyleKeepsOrDropsTheTextsOwnFormatting)
{
    Make({u"a bold word here", u"second", u""});
    SetChars(0, 2, 6, Derive(Style(kBody), {Entry("gfns", 2)}));
    // The selection covers the 16 characters of the first paragraph, so the bold word gets the
    // custom leading as well. One word then carries two local settings, of which the next step
    // keeps one.
    Select(0, 0, 0, 16);
    fStory.SetLineSpacing(3, 150, nullptr, nullptr);
    ASSERT_EQ(CharRecord(0, 3).fLeading, 150);

    // the character switch on: the bold stays, the custom leading goes
    Caret(0, 3);
    // A caret is enough here, because a style goes to the whole paragraph the caret stands in. The
    // word's spec is then derived from style 2: the bold is local, while the size comes from the
    // new style.
    fStory.ApplyStyle(Style(2), 1, 0, 1, nullptr, nullptr);
    EXPECT_EQ(fStory.GetStyleIndex(), 2);
    EXPECT_EQ(CBStory::GetSpecStyle(CharSpec(0, 3)), Style(2));
    EXPECT_EQ(CharRecord(0, 3).fTextStyle & 2, 2u) << "the bold word stays bold";
    EXPECT_NE(CharRecord(0, 3).fLeading, 150) << "the custom leading does not stay";
    EXPECT_EQ(CharRecord(0, 3).fPointSize, CurrentSpecRecord(Style(2)).fPointSize);
    EXPECT_EQ(CBStory::GetSpecStyle(ParaSpec(1)), Style(kBody)) << "only the selected paragraph";

    // every switch 0: the style replaces the formatting outright
    Caret(0, 3);
    fStory.ApplyStyle(Style(4), 0, 0, 0, nullptr, nullptr);
    // Equal to the style's own spec, not just based on it: no local layer is left on the character
    // or the paragraph.
    EXPECT_EQ(CharSpec(0, 3), Style(4));
    EXPECT_EQ(ParaSpec(0), Style(4));
    EXPECT_EQ(CharRecord(0, 3).fTextStyle & 2, CurrentSpecRecord(Style(4)).fTextStyle & 2) << "the bold is gone";

    // at a caret in an empty paragraph the insertion spec takes the style
    Caret(2, 0);
    // An empty paragraph has no character to carry the style, so the spec for the next typed
    // character has to take it.
    fStory.ApplyStyle(Style(3), 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(fStory.InsertionSpec(), Style(3));
}

TEST_F(StoryStyles, RemovingLocalFormatting)
{
    Make({u"bold and big", u"indented", u"", u"left as it is"});
    // "bold" is 0 to 4 and "big" is 9 to 12, so the first paragraph has two separate runs of local
    // formatting for one call to remove.
    SetChars(0, 0, 4, Derive(Style(kBody), {Entry("gfns", 2)}));
    SetChars(0, 9, 12, Derive(Style(kBody), {Entry("gsiz", 400)}));
    SetParaSpec(1, Derive(Style(kBody), {Entry("llbi", 720)}));
    SetChars(3, 0, 4, Derive(Style(kBody), {Entry("gfns", 2)}));

    // in an empty paragraph only the next typed character changes
    Caret(2, 0);
    CBTextUndoRecord undo;
    fStory.RevertToStyle(&undo, nullptr, FALSE);
    EXPECT_EQ(fStory.InsertionSpec(), Style(kBody)) << "the next character has the plain style";
    // The undo record also holds the insertion spec, since that is what changed here and no
    // character shows it.
    EXPECT_EQ(undo.chars.insertionAfter, Style(kBody));
    EXPECT_EQ(CharRecord(0, 1).fTextStyle & 2, 2u);
    EXPECT_EQ(Text(0), u"bold and big") << "no text changes";

    // a caret in a paragraph stands for the whole paragraph
    Caret(0, 2);
    // Offsets 1 and 10 lie in the bold and in the large run. Both go back to the body style
    // although the caret at 2 touches just the first of them.
    fStory.RevertToStyle(nullptr, nullptr, FALSE);
    EXPECT_EQ(CharSpec(0, 1), Style(kBody));
    EXPECT_EQ(CharSpec(0, 10), Style(kBody));
    EXPECT_EQ(Text(0), u"bold and big");
    EXPECT_EQ(ParaRecord(1).fLeftIndent, 720) << "the next paragraph is not selected";
    scTextLocation start, end;
    fSel.GetRange(start, end);
    EXPECT_EQ(start.fOffset, 2) << "the caret is set back";
    EXPECT_EQ(end.fOffset, 2);

    Select(1, 1, 1, 2);
    // The last argument widens the call to the whole stream: the bold in paragraph 3 goes although
    // the selection lies within paragraph 1.
    fStory.RevertToStyle(nullptr, nullptr, TRUE);
    EXPECT_EQ(ParaSpec(1), Style(kBody)) << "the whole stream";
    EXPECT_EQ(CharSpec(3, 1), Style(kBody));
}

TEST_F(StoryStyles, DropCapitalsFollowTheirParagraphsFirstCharacter)
{
    Make({u"Once upon a time", u"There was", u"Nothing here"});
    DropCaps(0);
    DropCaps(1);
    ASSERT_EQ(ParaRecord(0).fInitialLines, 3);
    ASSERT_EQ(ParaRecord(0).fInitialStyle & 1, 0u);

    // italic on the first word makes the drop capital italic
    Select(0, 0, 0, 4);
    // The range includes the paragraph's first character, whose look the capital copies into the
    // paragraph spec. A character change that starts at the paragraph's beginning therefore has to
    // update that spec as well.
    fStory.SetItalic(1, nullptr, nullptr);
    EXPECT_EQ(ParaRecord(0).fInitialStyle & 1, 1u);
    EXPECT_EQ(ParaRecord(1).fInitialStyle & 1, 0u) << "the next paragraph's first character is not italic";
    Select(0, 0, 0, 4);
    CBCharFormat format;
    // The present format is read first and one field changed, so the other settings go back in as
    // they were.
    fStory.GetCharFormat(format);
    format.bold = 1;
    fStory.SetCharFormat(format, "", nullptr, nullptr);
    EXPECT_EQ(ParaRecord(0).fInitialStyle & 2, 2u) << "the record's change refreshes them too";

    // -1 leaves paragraphs without drop capitals as they are
    const TypeSpec plain = ParaSpec(2);
    Select(0, 0, 2, 3);
    // With -1 the call refreshes capitals that exist and adds none: paragraph 2 keeps the
    // identical spec, and paragraph 0 keeps its three lines.
    fStory.UpdateDropCaps(-1, nullptr, nullptr, FALSE);
    EXPECT_EQ(ParaSpec(2), plain);
    EXPECT_EQ(ParaRecord(0).fInitialLines, 3);

    // 0 removes the selected paragraphs' drop capitals
    Select(1, 2, 2, 3);
    CBParaUndoRecord undo;
    // The record is filled so that the removal can be taken back: writing back its "before" side
    // below returns the three lines to paragraph 1.
    fStory.UpdateDropCaps(0, &undo, nullptr, FALSE);
    EXPECT_EQ(ParaRecord(1).fParaFlags & kParaInitialCap, 0u);
    EXPECT_NE(ParaRecord(0).fParaFlags & kParaInitialCap, 0u) << "not selected";
    EXPECT_EQ(fStory.GetParagraphAttribute(paraDropLines), 0);
    fStory.WriteBack(undo, true, nullptr);
    EXPECT_EQ(ParaRecord(1).fInitialLines, 3);
}

TEST_F(StoryStyles, PastedTextMovesOntoThisDocumentsStyles)
{
    Make({u"here"});
    SetParaSpec(0, Style(2));
    // a stream of another document, its paragraphs in its own style "4"
    CBStyleSet otherStyles;
    otherStyles.SetDefaults();
    CBSpecManager other;
    // A second manager with the default set has its own spec for style 4, distinct from this
    // document's. The move between the documents therefore has to go by the style's number.
    other.ApplyStyleSet(otherStyles);
    const TypeSpec otherItalic = Derive(other.GetStyleSpec(4), {Entry("gfns", 1)});
    scContUnit* text = ct_testing::MakeStory(other.GetStyleSpec(4), {u"first pasted", u"second pasted"});
    text->GetNext()->ApplyCharSpec(otherItalic, 0, 6, true);
    CBStory pasted;  // the paste's own story, with no box and no editor
    // The story takes the stream without a text box, so the styles can be changed before the text
    // enters the document.
    pasted.HoldStream(text);

    // The first paragraph takes the spec passed in, that of the paragraph pasted into. The second
    // is matched by style number, with its local italic derived again on top of the new style.
    // This comes before PasteScrap, so that no spec of the other manager enters this story.
    pasted.RebaseStyles(fSpecs, ParaSpec(0));
    scContUnit* first = pasted.GetStream();
    scContUnit* second = first->GetNext();
    EXPECT_EQ(first->GetDefinedSpec(), Style(2)) << "the first paragraph takes the style pasted into";
    EXPECT_EQ(second->GetDefinedSpec(), Style(4)) << "this document's style 4";
    EXPECT_EQ(first->SpecAtOffset(1), Style(2));
    EXPECT_EQ(CBStory::GetSpecStyle(second->SpecAtOffset(1)), Style(4));
    EXPECT_EQ(CurrentSpecRecord(second->SpecAtOffset(1)).fTextStyle & 1, 1u) << "its own italic kept";
    EXPECT_EQ(second->SpecAtOffset(10), Style(4));

    Caret(0, 4);
    ASSERT_TRUE(fStory.PasteScrap(pasted.GetStream(), nullptr));
    // Pasted at the end of "here", the first pasted paragraph joins the one with the caret and the
    // second becomes paragraph 1.
    EXPECT_EQ(Text(0), u"herefirst pasted");
    EXPECT_EQ(Text(1), u"second pasted");
    EXPECT_EQ(ParaSpec(1), Style(4));
    EXPECT_EQ(CBStory::GetSpecStyle(CharSpec(1, 0)), Style(4));
    EXPECT_EQ(CharSpec(0, 6), Style(2));
}

TEST_F(StoryStyles, AStyleSetChangeRefreshesOrRevertsTheStories)
{
    Make({u"Drop capital paragraph", u"local bold"});
    DropCaps(0);
    SetChars(1, 0, 5, Derive(Style(kBody), {Entry("gfns", 2)}));
    CBObList stories;
    // RebuildSpecs works on the stories in this list. They have to be there because a drop
    // capital's font is stored in the paragraph's own spec and does not follow the style by
    // itself.
    stories.AddTail(&fStory);
    CBStyleSet serif;
    serif.SetDefaults();
    serif.GetStyle(kBody)->m_fontName = "Times New Roman";

    fSpecs.RebuildSpecs(serif, stories, TRUE);
    EXPECT_STREQ(CharRecord(0, 1).fFontName, "Times New Roman");
    EXPECT_STREQ(ParaRecord(0).fInitialFont, "Times New Roman") << "the drop capital follows the new face";
    EXPECT_EQ(CharRecord(1, 1).fTextStyle & 2, 2u) << "local formatting kept";

    fSpecs.RebuildSpecs(serif, stories, FALSE);
    EXPECT_EQ(CharSpec(1, 1), Style(kBody)) << "without keep-local the text reverts to its styles";
    // The drop capital is itself a local setting of the paragraph, so it goes too and the plain
    // body spec remains.
    EXPECT_EQ(ParaSpec(0), Style(kBody));
}

}  // namespace

namespace {

// Every style change fills its record: written back "before" it gives the
// old specs of every character and paragraph, "after" the new ones.
TEST_F(StoryStyles, StyleChangesWriteTheirRecordsBack)
{
    Make({u"Drop capital and bold", u"indented paragraph", u"plain"});
    DropCaps(0);
    SetChars(0, 17, 21, Derive(Style(kBody), {Entry("gfns", 2)}));
    SetParaSpec(1, Derive(Style(kBody), {Entry("llbi", 720)}));
    // Lists the spec pointers of each paragraph and each of its characters. Comparing pointers is
    // stricter than comparing values: writing a record back must return the same specs, not equal
    // ones.
    auto specs = [&] {
        std::vector<scAbstractSpec*> all;
        for (int32_t p = 0; p < 3; ++p) {
            all.push_back(ParaSpec(p).ptr());
            for (int32_t i = 0; i < Para(p)->GetContentSize(); ++i) all.push_back(CharSpec(p, i).ptr());
        }
        return all;
    };
    const auto before = specs();
    const struct Change {
        const char* what;
        std::function<void(CBTextUndoRecord&)> run;
    } changes[] = {
        {"style keeping the text's own",
         [&](CBTextUndoRecord& r) { fStory.ApplyStyle(Style(3), 1, 0, 1, &r, nullptr); }},
        {"style outright", [&](CBTextUndoRecord& r) { fStory.ApplyStyle(Style(5), 0, 0, 0, &r, nullptr); }},
        {"local formatting removed", [&](CBTextUndoRecord& r) { fStory.RevertToStyle(&r, nullptr, FALSE); }},
        {"paragraph settings",
         [&](CBTextUndoRecord& r) {
             CBParaFormat f;
             // Reading the present settings first means that just the spacing and the right indent
             // differ when the format is set.
             fStory.GetParagraphFormat(f);
             f.spacing = 2;
             f.rightIndent = 360;
             fStory.SetParagraphFormat(f, &r, nullptr);
         }},
    };
    for (const Change& change : changes) {
        Select(0, 3, 1, 4);
        CBTextUndoRecord record;
        change.run(record);
        const auto after = specs();
        // A change that did nothing would pass the two comparisons below without testing them, so
        // the specs must differ first.
        EXPECT_NE(after, before) << change.what;
        EXPECT_TRUE(fStory.WriteBack(record, true, nullptr));
        EXPECT_EQ(specs(), before) << change.what << ": before";
        EXPECT_TRUE(fStory.WriteBack(record, false, nullptr));
        EXPECT_EQ(specs(), after) << change.what << ": after";
        // Puts the old specs back, so that the next change in the table starts from the state held
        // in "before".
        fStory.WriteBack(record, true, nullptr);
    }
}

}  // namespace
