// The story's format readers and setters on a real text box: attribute codes
// and records read over mixed selections, changes at a caret and over runs,
// the dialogs' records, and undo records written back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "pagora/text/Tab.h"
#include "pagora/text/tests/StoryEditFixture.h"

using namespace text_testing;

namespace {

// Drives the story's readers and setters through a real selection and checks the specs they leave
// in the text. Each test calls Make first, gives runs or paragraphs their starting specs directly
// through the engine, selects a range, and then calls the story. Readers answer with one value if
// the selection agrees and with -1 or an empty name if it is mixed. Setters change the selected
// runs, the insertion spec at a caret, or the whole stream when the story has no editor. Undo
// records filled by the setters are written back at the end.
class StoryFormat : public StoryEditTest {};

// Paragraph 0 keeps the style, 1 has an indent of 360, and 2 has that indent and alignment 2, so
// neighbouring pairs agree on one attribute and differ on another.
TEST_F(StoryFormat, ParagraphReadersOverMixedSelections)
{
    Make({u"Left at zero", u"Left at a quarter inch", u"Right aligned"});
    SetParaSpec(1, Derive(Style(kBody), {Entry("llbi", 360)}));
    SetParaSpec(2, Derive(Style(kBody), {Entry("llbi", 360), Entry("paln", 2)}));
    struct Case {
        const char* what;
        int32_t fromPara, toPara;
        int code;
        intptr_t expected;
    } cases[] = {
        {"indents 0 and 360", 0, 1, paraLeftIndent, -1},
        {"one paragraph at 360", 1, 1, paraLeftIndent, 360},
        {"both at 360", 1, 2, paraLeftIndent, 360},
        {"right and the style's", 1, 2, paraAlignment, -1},
        {"right", 2, 2, paraAlignment, 2},
        {"no bullets", 0, 2, paraBullet, 0},
        {"no drop capitals", 0, 2, paraDropLines, 0},
        {"a code outside the table", 0, 0, 9, -1},
    };
    for (const Case& c : cases) {
        // The offsets lie inside the paragraphs; touching a paragraph is enough for its whole spec
        // to count.
        Select(c.fromPara, 1, c.toPara, 2);
        EXPECT_EQ(fStory.GetParagraphAttribute(c.code), c.expected) << c.what;
    }
    // Both ends are inside a paragraph, so a reader that widened the range and left it so would be
    // caught by the offset checks below.
    Select(0, 3, 1, 2);
    CBParaFormat format;
    fStory.GetParagraphFormat(format);
    EXPECT_EQ(format.leftIndent, -1);
    EXPECT_EQ(format.rightIndent, 0);
    EXPECT_EQ(format.spacing, 0) << "single";
    // The style's 12 points at 20 twips each.
    EXPECT_EQ(format.styleSize, 240);
    scTextLocation start, end;
    fSel.GetRange(start, end);
    EXPECT_EQ(start.fOffset, 3) << "the range is set back";
    EXPECT_EQ(end.fOffset, 2);

    fStory.SetEditor(nullptr);
    EXPECT_EQ(fStory.GetParagraphAttribute(paraLeftIndent), -1) << "without an editor";
}

// The runs are "ten" at 0 to 3 in 210 twips, "bold" at 22 to 26, and "symbols" at 27 to 34 in
// another font. The text between them keeps the body style.
TEST_F(StoryFormat, CharacterReadersAndTheSymbolFont)
{
    Make({u"ten and a half points bold symbols"});
    SetChars(0, 0, 3, Derive(Style(kBody), {Entry("gsiz", 210)}));
    SetChars(0, 22, 26, Derive(Style(kBody), {Entry("gfns", 2)}));
    // The run is set under one font name and read back under another: the readers translate the
    // engine's name of the symbol font.
    SetChars(0, 27, 34, Derive(Style(kBody), {scSpecEntry::Font(SpecTag("gfon"), FindFontByName("UserSet"))}));
    struct Case {
        const char* what;
        int32_t from, to;
        int code;
        intptr_t expected;
    } cases[] = {
        {"210 twips in points", 0, 3, charPoints, 10},
        {"210 twips", 0, 3, charSize, 210},
        {"12 points", 4, 10, charPoints, 12},
        {"sizes differ", 0, 10, charPoints, -1},
        {"bold", 22, 26, charBold, 2},
        {"bold and not", 18, 26, charBold, -1},
        {"not italic", 0, 26, charItalic, 0},
        {"normal spacing", 0, 26, charSpacing, 1},
        {"single spacing", 0, 26, charLineSpacing, 0},
        {"the style's size", 0, 26, charStyleSize, 240},
        {"a code outside the table", 4, 6, 15, -1},
    };
    for (const Case& c : cases) {
        Select(0, c.from, 0, c.to);
        EXPECT_EQ(fStory.GetCharAttribute(c.code), c.expected) << c.what;
    }
    Select(0, 28, 0, 30);
    EXPECT_EQ(fStory.GetFontName(), "Nesbrik Symbols");
    CBCharFormat format;
    fStory.GetCharFormat(format);
    EXPECT_STREQ(format.fontName, "Nesbrik Symbols");
    Select(0, 4, 0, 10);
    EXPECT_EQ(fStory.GetFontName(), "Arial");
    // This range runs from the end of "points" into "symbols" and so covers both fonts.
    Select(0, 20, 0, 30);
    EXPECT_EQ(fStory.GetFontName(), "") << "mixed";
    format = CBCharFormat();
    // A name placed in the record beforehand tells a field left alone apart from one that was
    // cleared.
    std::strcpy(format.fontName, "kept");
    fStory.GetCharFormat(format);
    EXPECT_STREQ(format.fontName, "kept") << "a mixed font leaves the name";
    EXPECT_EQ(format.bold, -1);
    EXPECT_EQ(format.size, 240);
}

TEST_F(StoryFormat, TabStopsThatDifferGiveNoTabs)
{
    Make({u"a\tb", u"c\td", u"e\tf"});
    // Builds a paragraph spec from the style with an interval of 720 and one stop, going through
    // the attribute so that its entries have the form the story reads.
    auto withTab = [&](int32_t position, DWORD alignment) {
        CBTabList tabs;
        tabs.AddTail(CBTab(alignment, '.', DWORD(position)));
        CBTabSpecAttr attr(720, tabs);
        scSpecEntryList values;
        attr.Apply(values, Style(kBody));
        values.Reset();
        return AsSpec(Style(kBody))->Derive(values);
    };
    SetParaSpec(0, withTab(1440, tabRight));
    SetParaSpec(1, withTab(1440, tabRight));
    SetParaSpec(2, withTab(2880, tabRight));
    int32_t interval = 0;
    CBTabList tabs;
    // Paragraphs 0 and 1 have equal stops, so the interval and the whole list come back.
    Select(0, 0, 1, 1);
    fStory.GetTabs(interval, tabs);
    EXPECT_EQ(interval, 720);
    ASSERT_EQ(tabs.GetCount(), 1);
    EXPECT_EQ(tabs.Begin()->m_position, 1440u);
    EXPECT_EQ(tabs.Begin()->m_alignment, DWORD(tabRight));
    EXPECT_EQ(tabs.Begin()->m_leader, '.');

    CBTabList none;
    // Both paragraphs have the interval 720 and differ only in the stop, 1440 against 2880. Even
    // so the interval is given as -1 and no stops are added.
    Select(1, 0, 2, 1);
    fStory.GetTabs(interval, none);
    EXPECT_EQ(interval, -1);
    EXPECT_EQ(none.GetCount(), 0);
}

// With nothing selected there is no run to change, so the format waits in the insertion spec until
// a character is typed.
TEST_F(StoryFormat, BoldAtACaretServesTheNextTypedCharacter)
{
    Make({u"plain text"});
    Caret(0, 5);
    fStory.SetBold(1, nullptr, nullptr);
    EXPECT_EQ(Text(0), u"plain text") << "no text changes";
    // Offset 4 is the "n" just before the caret, which must not take the bold.
    EXPECT_EQ(CharRecord(0, 4).fTextStyle & 2, 0u);
    EXPECT_EQ(fStory.GetCharAttribute(charBold), 2) << "read at the caret from the insertion spec";
    EXPECT_TRUE(fStory.TypeChar('X', nullptr));
    EXPECT_EQ(Text(0), u"plainX text");
    EXPECT_EQ(CharRecord(0, 5).fTextStyle & 2, 2u) << "the typed character is bold";
    EXPECT_FALSE(fStory.InsertionSpec()) << "the insertion spec served one character";
    EXPECT_TRUE(fStory.TypeChar('y', nullptr));
    // By now the insertion spec is gone, so "y" gets its bold from the "X" before it.
    EXPECT_EQ(CharRecord(0, 6).fTextStyle & 2, 2u) << "the engine carries the bold on";

    // a paragraph break typed first leaves the insertion spec for the next character
    Caret(0, 0);
    // The break splits at the start, which moves the old text to paragraph 1. It uses up no
    // insertion spec, since a break is not a character that could show the italic.
    fStory.SetItalic(1, nullptr, nullptr);
    ASSERT_TRUE(fStory.InsertionSpec());
    EXPECT_TRUE(fStory.TypeChar(13, nullptr));
    EXPECT_EQ(Text(1), u"plainXy text") << "the paragraph broke";
    EXPECT_TRUE(fStory.InsertionSpec());
    EXPECT_TRUE(fStory.TypeChar('I', nullptr));
    scTextLocation start, end;
    fSel.GetRange(start, end);
    // The caret stands after the typed "I", so the character itself is one offset back.
    EXPECT_EQ(CharRecord(start.fParaNumber, start.fOffset - 1).fTextStyle & 1, 1u);
}

// A setter derives a new spec for each run from the one the run already has, so only the changed
// attribute becomes the same across the selection.
TEST_F(StoryFormat, ChangesOverRunsKeepTheRestOfEachRun)
{
    Make({u"one two three"});
    // Only "two" gets 360 twips, which makes three runs of the thirteen characters.
    SetChars(0, 4, 7, Derive(Style(kBody), {Entry("gsiz", 360)}));
    Select(0, 0, 0, 13);
    fStory.SetItalic(1, nullptr, nullptr);
    EXPECT_EQ(CharRecord(0, 5).fPointSize, 360) << "the run keeps its size";
    EXPECT_EQ(CharRecord(0, 5).fTextStyle & 1, 1u);
    EXPECT_EQ(CharRecord(0, 0).fTextStyle & 1, 1u);
    EXPECT_EQ(CBStory::GetSpecStyle(CharSpec(0, 5)), Style(kBody)) << "derived from the style";
    fStory.SetColour(0x0000ff, nullptr, nullptr);
    // The size replaces both the 240 and the 360, after which the whole selection reads as one
    // size.
    fStory.SetSize(300, nullptr, nullptr);
    EXPECT_EQ(fStory.GetCharAttribute(charColour), 0x0000ff);
    EXPECT_EQ(fStory.GetCharAttribute(charSize), 300);
    EXPECT_EQ(fStory.GetCharAttribute(charItalic), 1) << "italic stays";
    // The part of the name up to and including the brace is cut off before the font is set.
    fStory.SetFont("prefix}Times New Roman", nullptr, nullptr);
    EXPECT_STREQ(CharRecord(0, 1).fFontName, "Times New Roman");

    // a story without an editor changes its whole stream
    fStory.SetEditor(nullptr);
    fStory.SetUnderline(1, nullptr, nullptr);
    // Offset 12 is the last character, so the change reached the end of the stream without a
    // selection.
    EXPECT_EQ(CharRecord(0, 12).fTextStyle & 4, 4u);
    // Returns a different spec with the new size, and the style itself is left as it was.
    EXPECT_EQ(CBStory::DeriveSizedSpec(Style(kBody), 500) != Style(kBody), true);
    EXPECT_EQ(CurrentSpecRecord(CBStory::DeriveSizedSpec(Style(kBody), 500)).fPointSize, 500);
}

// SetCharFormat takes a whole record along with a separate face name, and answers 1 when it has an
// editor to work on and 0 when it has none.
TEST_F(StoryFormat, TheTextSettingsRecord)
{
    Make({u"some words here"});
    Select(0, 0, 0, 4);
    CBCharFormat format;
    fStory.GetCharFormat(format);
    EXPECT_STREQ(format.fontName, "Arial");
    EXPECT_EQ(format.size, 240);
    EXPECT_EQ(format.bold, 0);

    CBCharFormat both = format;
    // Both switches are set at once, which a character cannot have; the setter has to settle on
    // one.
    both.superscript = 1;
    both.subscript = 1;
    EXPECT_EQ(fStory.SetCharFormat(both, "Arial", nullptr, nullptr), 1);
    EXPECT_EQ(fStory.GetCharAttribute(charSuperscript), 1) << "superscript wins";
    EXPECT_EQ(fStory.GetCharAttribute(charSubscript), 0);
    // The reader undoes the shrinking of a script, so a record that is read and set again does not
    // make the text smaller each time.
    EXPECT_EQ(fStory.GetCharAttribute(charSize), 240) << "read back at its full size";

    struct FaceCase {
        // Only the first brace ends the prefix: "x}Se}rif" gives "Se}rif". A name without a brace
        // is taken whole.
        const char* face;
        const char* expected;
    } faces[] = {{"x}Serif", "Serif"}, {"x}Se}rif", "Se}rif"}, {"Courier New", "Courier New"}};
    for (const FaceCase& c : faces) {
        Select(0, 5, 0, 10);
        CBCharFormat changed;
        fStory.GetCharFormat(changed);
        // The record's name differs from both the current font and the face argument. The result
        // shows that the argument names the new font.
        std::strcpy(changed.fontName, "another");
        changed.bold = 1;
        EXPECT_EQ(fStory.SetCharFormat(changed, c.face, nullptr, nullptr), 1);
        EXPECT_EQ(fStory.GetFontName(), c.expected) << c.face;
        EXPECT_EQ(fStory.GetCharAttribute(charBold), 2);
    }
    fStory.SetEditor(nullptr);
    EXPECT_EQ(fStory.SetCharFormat(format, "Arial", nullptr, nullptr), 0) << "without an editor";
}

TEST_F(StoryFormat, TheParagraphSettingsRecord)
{
    Make({u"first paragraph", u"second paragraph"});
    Select(0, 2, 1, 3);
    CBParaFormat current;
    fStory.GetParagraphFormat(current);
    const TypeSpec before0 = ParaSpec(0), before1 = ParaSpec(1);
    CBTextUndoRecord undo;
    // A setter that wrote equal values would still derive new specs, and undo would then hold a
    // step with no visible effect. The call answers 1 all the same.
    EXPECT_EQ(fStory.SetParagraphFormat(current, &undo, nullptr), 1);
    EXPECT_EQ(ParaSpec(0), before0) << "an equal record changes nothing";
    EXPECT_EQ(ParaSpec(1), before1);
    EXPECT_EQ(undo.para.runsBefore.NumItems(), 0u) << "and records nothing";

    CBParaFormat custom = current;
    // Spacing 3 is the custom mode, in which extraLeading gives the leading itself; the other
    // modes work it out from the size.
    custom.spacing = 3;
    custom.extraLeading = 100;
    custom.leftIndent = 720;
    custom.alignment = 1;
    fStory.SetParagraphFormat(custom, nullptr, nullptr);
    CBParaFormat read;
    fStory.GetParagraphFormat(read);
    EXPECT_EQ(read.leftIndent, 720);
    EXPECT_EQ(read.alignment, 1);
    EXPECT_EQ(read.spacing, 3);
    EXPECT_EQ(read.extraLeading, 100);

    // Comparing only the spacing mode would miss this change, because it is 3 before and after.
    custom.extraLeading = 200;  // the mode unchanged
    fStory.SetParagraphFormat(custom, nullptr, nullptr);
    fStory.GetParagraphFormat(read);
    EXPECT_EQ(read.spacing, 3);
    EXPECT_EQ(read.extraLeading, 200) << "the new extra leading applies";
    // Offset 10 of paragraph 1 is beyond the selection, which ends at 3. Leading is stored with
    // the characters but is set for the paragraphs as a whole.
    EXPECT_EQ(CharRecord(1, 10).fLeading, 200) << "over whole paragraphs";

    fStory.SetLineSpacing(2, 0, nullptr, nullptr);
    fStory.GetParagraphFormat(read);
    EXPECT_EQ(read.spacing, 2) << "double";
}

// Covers the three kinds of undo content in turn: specs of runs, the insertion spec at a caret,
// and specs of paragraphs.
TEST_F(StoryFormat, UndoRecordsWriteBackExactlyTheOldSpecs)
{
    Make({u"alpha beta gamma", u"delta epsilon"});
    SetChars(0, 6, 10, Derive(Style(kBody), {Entry("gsiz", 300)}));
    SetChars(1, 0, 5, Derive(Style(kBody), {Entry("gcol", 0xff)}));
    // Collects the address of each character's spec, so equal lists mean the very same specs and
    // not just equal values.
    auto specs = [&] {
        std::vector<scAbstractSpec*> all;
        for (int32_t p = 0; p < 2; ++p)
            for (int32_t i = 0; i < Para(p)->GetContentSize(); ++i) all.push_back(CharSpec(p, i).ptr());
        return all;
    };
    const auto before = specs();
    // The lambdas use the story by reference and run later, inside the loop, so the record change
    // reads the format of the selection made there.
    const struct Change {
        const char* what;
        std::function<void(CBCharUndoRecord&)> run;
    } changes[] = {
        {"bold", [&](CBCharUndoRecord& r) { fStory.SetBold(1, &r, nullptr); }},
        {"size", [&](CBCharUndoRecord& r) { fStory.SetSize(400, &r, nullptr); }},
        {"record",
         [&](CBCharUndoRecord& r) {
             CBCharFormat f;
             fStory.GetCharFormat(f);
             f.italic = 1;
             f.colour = 0xff00;
             fStory.SetCharFormat(f, "", &r, nullptr);
         }},
    };
    for (const Change& change : changes) {
        // The range starts before the resized "beta" and ends after the coloured "delta".
        // Restoring needs a separate spec for each run; one old spec for the whole range would not
        // pass.
        Select(0, 3, 1, 8);
        CBCharUndoRecord record;
        change.run(record);
        const auto after = specs();
        EXPECT_NE(after, before) << change.what;
        // True writes the specs from before the change and false those from after it, so one
        // record serves both undo and redo.
        EXPECT_TRUE(fStory.WriteBack(record, true, nullptr));
        EXPECT_EQ(specs(), before) << change.what << ": before, record by record";
        EXPECT_TRUE(fStory.WriteBack(record, false, nullptr));
        EXPECT_EQ(specs(), after) << change.what << ": after";
        // Returns the text to its first state, because the next change is compared with the same
        // list.
        fStory.WriteBack(record, true, nullptr);
    }

    // at a caret the record holds the insertion spec
    Caret(0, 2);
    CBCharUndoRecord caret;
    fStory.SetBold(1, &caret, nullptr);
    // There was no insertion spec before the change, and writing back that empty state must remove
    // the new one rather than leave it.
    EXPECT_FALSE(caret.insertionBefore);
    EXPECT_TRUE(caret.insertionAfter);
    fStory.WriteBack(caret, true, nullptr);
    EXPECT_FALSE(fStory.InsertionSpec());
    EXPECT_EQ(specs(), before);

    // line spacing records the characters of whole paragraphs
    Select(0, 3, 0, 4);
    CBCharUndoRecord spacing;
    fStory.SetLineSpacing(2, 0, &spacing, nullptr);
    EXPECT_NE(specs(), before);
    fStory.WriteBack(spacing, true, nullptr);
    EXPECT_EQ(specs(), before) << "line spacing";

    // paragraph changes record the paragraph specs
    const TypeSpec p0 = ParaSpec(0), p1 = ParaSpec(1);
    // The tabs change refers to this list, so it has to stay in place until the loop is done.
    CBTabList tabs;
    tabs.AddTail(CBTab(tabCentred, ' ', 1800));
    const struct ParaChange {
        const char* what;
        std::function<void(CBParaUndoRecord&)> run;
    } paraChanges[] = {
        {"alignment", [&](CBParaUndoRecord& r) { fStory.SetAlignment(2, &r, nullptr); }},
        {"tabs", [&](CBParaUndoRecord& r) { fStory.SetTabs(360, tabs, &r, nullptr); }},
        {"bullet", [&](CBParaUndoRecord& r) { fStory.SetBullet(149, &r, nullptr); }},
    };
    for (const ParaChange& change : paraChanges) {
        Select(0, 1, 1, 1);
        CBParaUndoRecord paras;
        change.run(paras);
        EXPECT_NE(ParaSpec(0), p0) << change.what;
        const TypeSpec after = ParaSpec(1);
        fStory.WriteBack(paras, true, nullptr);
        EXPECT_EQ(ParaSpec(0), p0) << change.what;
        EXPECT_EQ(ParaSpec(1), p1) << change.what;
        // Redo is checked on paragraph 1, where the selection ends, so the record must cover the
        // last paragraph as well as the first.
        fStory.WriteBack(paras, false, nullptr);
        EXPECT_EQ(ParaSpec(1), after) << change.what;
        // Puts the old paragraph specs back, so that the next change starts from p0 and p1 again.
        fStory.WriteBack(paras, true, nullptr);
    }
}

}  // namespace
