// Tests of editing keystrokes: typing, splitting, joining and deleting, and what they redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCTEXTLI.h"
#include "pagora/CT/tests/EngineTestSupport.h"
#include "pagora/CT/tests/SelectStory.h"

using namespace ct_testing;

namespace {

class Edit : public SelectStory {
protected:
    static scSelKeyRec Key(uint16_t code)
    {
        // Just the key code is set; the spec, the location and the rest keep their defaults.
        scSelKeyRec rec;
        rec.fKey.fKeyCode = code;
        return rec;
    }
    // Sends the whole text as one key array in a single call, so info gathers what all the keys
    // changed together.
    status Type(const std::u16string& text, scColumnInfoList* info = nullptr)
    {
        std::vector<scSelKeyRec> keys;
        for (char16_t c : text) keys.push_back(Key(c));
        return SCSelectionInsertChar(&Sel(), static_cast<int16_t>(keys.size()), keys.data(), info);
    }
    // Follows the chain from the given paragraph to its end, so it serves for the composed story
    // and for copied chains alike. A null pointer gives an empty list.
    std::vector<std::u16string> Texts(const scContUnit* first) const
    {
        std::vector<std::u16string> out;
        for (; first; first = first->GetNext()) out.push_back(Text(first));
        return out;
    }
};

TEST_F(Edit, TypingRecomposesAndMovesTheCaret)
{
    Compose({u"aaaa bbbb cccc", u"dddd"});
    Select(0, 4, 0, 4);
    scColumnInfoList info;
    ASSERT_EQ(Type(u"xx yyyy", &info), eNoError);
    EXPECT_EQ(Text(0), u"aaaaxx yyyy bbbb cccc");
    EXPECT_TRUE(Sel().IsCaret());
    // Seven characters typed at offset 4 bring the caret to 11, the end of "yyyy".
    EXPECT_EQ(Sel().fMark.fOffset, 11);
    EXPECT_EQ(Sel().fMark.fCol, flow[0]);
    EXPECT_EQ(Sel().fMark.fLine->GetStartOffset(), 7);  // "yyyy" went to the second line
    ExpectLinesCoverText();
    // The entry is asserted to exist before info[0] is read.
    ASSERT_GE(info.Count(), 1u);
    EXPECT_EQ(info[0].fHiliteChanged, 1);
    EXPECT_EQ(info[0].fHilite.fKind, 1);   // from the first line
    EXPECT_EQ(info[0].fHilite.fFlags, 2);  // to the caret's line
}

TEST_F(Edit, AKeystrokeRedrawsOnlyTheLineItChanges)
{
    Compose({u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", u"iiii"});
    Select(0, 2, 0, 2);
    scColumnInfoList info;
    scSelKeyRec key = Key(scBackSpace);
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 1, &key, &info), eNoError);
    EXPECT_EQ(Text(0), u"aaa bbbb cccc dddd eeee ffff gggg hhhh");
    ASSERT_EQ(info.Count(), 1u);
    // Baselines are 240 apart, the first at 200 and the second at 440. A redraw that ends above
    // 340 therefore covers the first line without reaching the text of the second.
    ASSERT_TRUE(info[0].fRedraw.Valid());
    // the later lines of the paragraph moved by one character without changing
    EXPECT_LT(info[0].fRedraw.y2, 440 - 100);
    ExpectLinesCoverText();
}

TEST_F(Edit, TypingOverARangeTakesTheSpecOfItsFirstCharacter)
{
    Compose({u"aaaa bbbb cccc"});
    const TypeSpec bold = MakeSpec(240);
    Para(0)->ApplyCharSpec(bold, 5, 9, true);
    Select(0, 9, 0, 5);  // "bbbb", point first
    ASSERT_EQ(Type(u"z"), eNoError);
    EXPECT_EQ(Text(0), u"aaaa z cccc");
    // The "z" replaces "bbbb" at offset 5, so offset 6 is just after it and must still give the
    // spec that the deleted range began with.
    EXPECT_EQ(Para(0)->SpecAtOffset(6), bold);
    EXPECT_TRUE(Sel().IsCaret());
    EXPECT_EQ(Sel().fMark.fOffset, 6);
    ExpectLinesCoverText();
}

TEST_F(Edit, SplitJoinAndDeleteKeys)
{
    Compose({u"aaaa bbbb", u"cccc"});
    Select(0, 4, 0, 4);
    // The split makes "aaaa" and " bbbb", the "x" goes to the start of the second, the first
    // backspace removes it and the next one, now at the paragraph's start, joins the two again.
    // Text and caret end where they began.
    scSelKeyRec keys[] = {Key(scParaSplit), Key(u'x'), Key(scBackSpace), Key(scBackSpace)};
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 4, keys, nullptr), eNoError);
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"aaaa bbbb", u"cccc"}));
    EXPECT_EQ(Sel().fMark.fPara, Para(0));
    EXPECT_EQ(Sel().fMark.fOffset, 4);
    // a forward delete at a paragraph's end joins the next one and leaves the caret where it was
    Select(0, 9, 0, 9);
    scSelKeyRec del[] = {Key(scForwardDelete)};
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 1, del, nullptr), eNoError);
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"aaaa bbbbcccc"}));
    EXPECT_EQ(Sel().fMark.fOffset, 9);
    ExpectLinesCoverText();
}

TEST_F(Edit, MovementKeysInAKeyArray)
{
    Compose({u"aaaa bbbb cccc"});
    // codes 2 and 4 on a range first turn it into a caret at its end
    Select(0, 2, 0, 7);
    scSelKeyRec right[] = {Key(scMoveRight)};
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 1, right, nullptr), eNoError);
    EXPECT_EQ(Sel().fMark.fOffset, 7);
    EXPECT_TRUE(Sel().IsCaret());
    // without a location the key comes back with the caret's location and its result code
    EXPECT_EQ(right[0].fKey.fLocationPresent, 1u);
    EXPECT_EQ(right[0].fKey.fResultCode, 1);
    EXPECT_EQ(right[0].fLocation.fOffset, 7);
    // with a location the caret goes there
    scSelKeyRec there = Key(scMoveLeft);
    there.fKey.fLocationPresent = 1;
    // Copying a location the engine returned gives a valid paragraph, so just the offset needs
    // changing.
    there.fLocation = right[0].fLocation;
    there.fLocation.fOffset = 12;
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 1, &there, nullptr), eNoError);
    EXPECT_EQ(Sel().fMark.fOffset, 12);
    // a typing key that carries a location leaves the caret where it was
    scSelKeyRec typed = Key(u'q');
    // The key's location itself is left at its default. The "q" goes in at the caret, offset 12,
    // and the caret stays before it instead of moving on to 13.
    typed.fKey.fLocationPresent = 1;
    ASSERT_EQ(SCSelectionInsertChar(&Sel(), 1, &typed, nullptr), eNoError);
    EXPECT_EQ(Text(0), u"aaaa bbbb ccqcc");
    EXPECT_EQ(Sel().fMark.fOffset, 12);
}

TEST_F(Edit, DeleteAcrossParagraphs)
{
    struct Case {
        const char* name;
        int markPara, mark, pointPara, point;
        std::vector<std::u16string> after;
        int32_t caret;
    };
    // Each case deletes from mark to point in "abcd", "efgh", "ijkl". From offset 2 of the first
    // to offset 1 of the third, "ab" and "jkl" remain and are joined. When the range ends exactly
    // at a paragraph's content size, nothing remains of that paragraph and the one after it stays
    // separate: "ab", "ijkl".
    const std::vector<Case> cases = {
        {"within one paragraph", 0, 1, 0, 3, {u"ad", u"efgh", u"ijkl"}, 1},
        {"start of one to the middle of the next", 0, 0, 1, 2, {u"gh", u"ijkl"}, 0},
        {"middle to the content size of another: no join", 0, 2, 1, 4, {u"ab", u"ijkl"}, 2},
        {"over a whole paragraph between", 0, 2, 2, 1, {u"abjkl"}, 2},
        {"point before mark", 2, 2, 0, 3, {u"abckl"}, 3},
    };
    // The story is composed afresh for each case, so the cases do not depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compose({u"abcd", u"efgh", u"ijkl"});
        Select(c.markPara, c.mark, c.pointPara, c.point);
        ASSERT_EQ(SCSelectionClear(&Sel(), nullptr), eNoError);
        EXPECT_EQ(Texts(Para(0)), c.after);
        EXPECT_TRUE(Sel().IsCaret());
        // In all the cases the earlier end lies in the first paragraph, so the caret must land
        // there, also when the point came before the mark.
        EXPECT_EQ(Sel().fMark.fPara, Para(0));
        EXPECT_EQ(Sel().fMark.fOffset, c.caret);
        ExpectLinesCoverText();
    }
}

TEST_F(Edit, CopyCutAndPaste)
{
    Compose({u"abcd", u"efgh", u"ijkl"});
    scContUnit* copy = nullptr;
    Select(0, 1, 0, 3);
    ASSERT_EQ(SCSelectionCopy(&Sel(), copy), eNoError);
    EXPECT_EQ(Texts(copy), (std::vector<std::u16string>{u"bc"}));
    // The first copy is freed here because the next SCSelectionCopy puts a new chain into the same
    // pointer.
    copy->DeleteChain();
    Select(0, 2, 2, 1);
    ASSERT_EQ(SCSelectionCopy(&Sel(), copy), eNoError);
    // The outer paragraphs are copied in part, "cd" from offset 2 and "i" up to offset 1, and the
    // middle one whole.
    EXPECT_EQ(Texts(copy), (std::vector<std::u16string>{u"cd", u"efgh", u"i"}));

    // three paragraphs pasted at a caret: the pasted text is selected
    Select(1, 2, 1, 2);
    ASSERT_EQ(SCSelectionPaste(&Sel(), copy, nullptr), eNoError);
    // The caret splits "efgh" into "ef" and "gh". The first pasted paragraph goes on after "ef"
    // and the last one ahead of "gh", giving "efcd" and "igh" with "efgh" between them.
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"abcd", u"efcd", u"efgh", u"igh", u"ijkl"}));
    // Ordering is done on a copy, so the live selection keeps its own mark and point for the cut
    // below.
    scSelection s = Sel();
    s.Order();
    EXPECT_EQ(s.fMark.fPara, Para(1));
    EXPECT_EQ(s.fMark.fOffset, 2);
    EXPECT_EQ(s.fPoint.fPara, Para(3));
    EXPECT_EQ(s.fPoint.fOffset, 1);
    EXPECT_EQ(s.fPoint.fParaNumber, 3);
    ExpectLinesCoverText();

    scContUnit* cut = nullptr;
    // The pasted text is still selected, so the cut takes out exactly that and must bring back the
    // three original paragraphs.
    ASSERT_EQ(SCSelectionCut(&Sel(), cut, nullptr), eNoError);
    EXPECT_EQ(Texts(cut), (std::vector<std::u16string>{u"cd", u"efgh", u"i"}));
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"abcd", u"efgh", u"ijkl"}));
    cut->DeleteChain();
    // one paragraph pasted over a range replaces it
    Select(2, 1, 2, 3);
    // The same copy is used a second time: SCSelectionPaste leaves the chain with its caller, who
    // frees it below. Here "jk" is replaced, so "i" is followed by "cd" and the copy's last "i" by
    // "l".
    ASSERT_EQ(SCSelectionPaste(&Sel(), copy, nullptr), eNoError);
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"abcd", u"efgh", u"icd", u"efgh", u"il"}));
    copy->DeleteChain();
    ExpectLinesCoverText();
}

TEST_F(Edit, APastedChainsParagraphsMoveInAndLookUpsByNumberFollowEveryEdit)
{
    Compose({u"abcd", u"efgh", u"ijkl", u"mnop"}, 12, 500);  // a line a column
    // Every paragraph found at its number, none past the last; the selection's stream the first paragraph.
    auto expectNumbered = [&](const char* after) {
        SCOPED_TRACE(after);
        // The first paragraph is fetched anew on each call, as the edits below delete, split and
        // join at the very start of the stream.
        scContUnit* first = flow[0]->GetStream();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetPrev(), nullptr);
        int32_t n = 0;
        for (scContUnit* p = first; p; p = p->GetNext(), ++n) {
            EXPECT_EQ(p->GetParaIndex(), n);
            EXPECT_EQ(scContUnit::Numbered(first, n), p) << n;
        }
        // After the loop n is the number of paragraphs, one past the last valid number.
        EXPECT_EQ(scContUnit::Numbered(first, n), nullptr);
        EXPECT_EQ(scContUnit::Numbered(first, -1), nullptr);
        EXPECT_EQ(Sel().GetStream(), first);
        scTextLocation mark, point;
        // Both ends must name the first paragraph as their stream, whichever column the selection
        // is in.
        Sel().GetRange(mark, point);
        EXPECT_EQ(mark.fStream, first);
        EXPECT_EQ(point.fStream, first);
    };
    ASSERT_NE(Para(3)->GetFirstline(), nullptr);
    // Makes sure that the edits below really start outside the first column; otherwise the test
    // would not cover a stream reached from a later one.
    ASSERT_NE(Para(3)->GetFirstline()->GetColumn(), flow[0]) << "the last paragraph in a later column";

    // a chain of three pasted in a later column: its middle paragraph itself moves into the stream
    scContUnit* chain = MakeStory(spec, {u"xx", u"yy", u"zz"});
    // Remembered before the paste, to show by address that this paragraph itself joined the stream
    // and not a copy of it.
    scContUnit* middle = chain->GetNext();
    Select(3, 2, 3, 2);
    // From here the chain belongs to the stream, so the test does not free it and uses middle just
    // for comparison.
    ASSERT_EQ(SCSelectionPasteTaking(&Sel(), chain, nullptr), eNoError);
    // "mnop" is divided at the caret: "xx" is added to "mn" and "zz" goes before "op".
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"abcd", u"efgh", u"ijkl", u"mnxx", u"yy", u"zzop"}));
    EXPECT_EQ(Para(4), middle);
    scSelection s = Sel();
    s.Order();
    EXPECT_EQ(s.fMark.fPara, Para(3));
    EXPECT_EQ(s.fPoint.fPara, Para(5));
    EXPECT_EQ(s.fPoint.fOffset, 2);
    ExpectLinesCoverText();
    expectNumbered("the paste");

    // The steps build on one another, so their order matters. The first leaves "gh" at the front,
    // the split puts an empty paragraph before it, the backspace at the very start has nothing to
    // join, and the next backspace joins "gh" to the empty paragraph.
    struct Step {
        const char* name;
        int markPara, markOffset, pointPara, pointOffset;
        std::vector<uint16_t> keys;
    } steps[] = {
        {"a range from the very start deleted", 0, 0, 1, 2, {scBackSpace}},
        {"a paragraph split at the start", 0, 0, 0, 0, {scParaSplit}},
        {"the first paragraph joined to nothing", 0, 0, 0, 0, {scBackSpace}},
        {"the second joined to the first", 1, 0, 1, 0, {scBackSpace}},
        {"the last paragraph taken out whole", 3, 4, 4, 4, {scBackSpace}},
        {"typing in a later column", 3, 1, 3, 1, {u'q', scParaSplit, u'r'}},
    };
    for (const Step& step : steps) {
        Select(step.markPara, step.markOffset, step.pointPara, step.pointOffset);
        std::vector<scSelKeyRec> keys;
        for (uint16_t k : step.keys) keys.push_back(Key(k));
        ASSERT_EQ(SCSelectionInsertChar(&Sel(), static_cast<int16_t>(keys.size()), keys.data(), nullptr), eNoError)
            << step.name;
        ExpectLinesCoverText();
        expectNumbered(step.name);
    }

    // a copy pasted at the very start, then cut again
    Select(0, 1, 2, 1);
    scContUnit* copy = nullptr;
    ASSERT_EQ(SCSelectionCopy(&Sel(), copy), eNoError);
    Select(0, 0, 0, 0);
    // The copy is handed over to the stream, so no DeleteChain follows for it.
    ASSERT_EQ(SCSelectionPasteTaking(&Sel(), copy, nullptr), eNoError);
    expectNumbered("a copy pasted at the start");
    scContUnit* cut = nullptr;
    // The paste left its text selected, so the cut removes just that text. What it returns is a
    // chain of the test's own, freed below.
    ASSERT_EQ(SCSelectionCut(&Sel(), cut, nullptr), eNoError);
    cut->DeleteChain();
    expectNumbered("the copy cut again");

    // what the engine does not take: the stream a column shows, a chain from its second paragraph
    const std::vector<std::u16string> before = Texts(Para(0));
    Select(0, 1, 0, 1);
    // The chain offered here is the very stream the selection lies in, which cannot be put into
    // itself.
    EXPECT_EQ(SCSelectionPasteTaking(&Sel(), flow[0]->GetStream(), nullptr), eBadArgument);
    scContUnit* loose = MakeStory(spec, {u"one", u"two"});
    // The paragraph offered has one before it, so taking it would tear the chain apart.
    EXPECT_EQ(SCSelectionPasteTaking(&Sel(), loose->GetNext(), nullptr), eBadArgument);
    EXPECT_EQ(Texts(Para(0)), before);
    // A refused chain must come back whole and still belongs to the test, which frees it below.
    EXPECT_EQ(Texts(loose), (std::vector<std::u16string>{u"one", u"two"}));

    // a chain numbered and then freed is not found in the chain made after it
    loose->Renumber();
    loose->DeleteChain();
    scContUnit* again = MakeStory(spec, {u"three"});
    EXPECT_EQ(scContUnit::Numbered(again, 0), again);
    // The freed chain had a paragraph number 1 and the new one does not, so an answer other than
    // null would come from the old chain.
    EXPECT_EQ(scContUnit::Numbered(again, 1), nullptr);
    again->DeleteChain();
}

TEST_F(Edit, PlainTextImportAndExport)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool doubleByte;
        std::vector<std::u16string> paragraphs;
    };
    // The bytes go in between "ab" and "cd". A carriage return with a line feed makes one break,
    // and the one after "two" makes no paragraph of its own beyond the split: "cd" follows "two".
    // With doubleByte set, 0x81 takes the next byte along, so 0x81 0x40 becomes the single
    // character 0x8140.
    const std::vector<Case> cases = {
        {"lines become paragraphs", "one\r\ntwo\n", false, {u"abone", u"twocd"}},
        {"code page 1252 in single bytes", "\x80 \x9a", false, {u"ab\u20ac \u0161cd"}},
        {"lead and trail bytes", "x\x81\x40y", true, {u"abx\x8140ycd"}},
        {"a lead byte at the end is dropped", "x\x81", true, {u"abxcd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compose({u"abcd"});
        Select(0, 2, 0, 2);
        size_t at = 0;
        ASSERT_EQ(SCSelectionImportText(
                      &Sel(),
                      [&](uint8_t& byte) {
                          // The reader returns 1 with a byte and 0 when the input is used up.
                          if (at >= c.bytes.size()) return 0;
                          byte = static_cast<uint8_t>(c.bytes[at++]);
                          return 1;
                      },
                      c.doubleByte,
                      nullptr),
                  eNoError);
        EXPECT_EQ(Texts(Para(0)), c.paragraphs);
        ExpectLinesCoverText();
    }

    // The selection runs from the "b" to the end of the second paragraph. In single bytes,
    // characters that code page 1252 lacks come out as question marks. In two-byte form, codes
    // above 255 are written high byte first, so the euro sign 0x20AC becomes 0x20 0xAC, while "b"
    // and the space stay one byte. The line feed stands between the paragraphs and not after the
    // last.
    Compose({u"ab\x8140", u"\u20ac\u0161 \u010d"});
    Select(0, 1, 1, 4);
    std::string single, twoByte;
    ASSERT_EQ(SCSelectionExportText(
                  &Sel(), [&](uint8_t b) { return single += static_cast<char>(b), 1; }, false),
              eNoError);
    ASSERT_EQ(SCSelectionExportText(
                  &Sel(), [&](uint8_t b) { return twoByte += static_cast<char>(b), 1; }, true),
              eNoError);
    EXPECT_EQ(single, std::string("b?\n\x80\x9a ?"));
    EXPECT_EQ(twoByte, std::string("b\x81\x40\n\x20\xac\x01\x61 \x01\x0d"));
    // A sink that returns 0 refuses the byte, and the export must report that as a file error.
    EXPECT_EQ(SCSelectionExportText(
                  &Sel(), [](uint8_t) { return 0; }, false),
              eFileError);
}

// Stands in for the application on both sides: an export writes into fOut, with a bar at each
// paragraph's spec, and an import takes its paragraphs from fIn.
class RecordingText : public scAppText {
public:
    std::vector<std::u16string> fIn;
    std::u16string fOut;
    int fResets = 0;
    TypeSpec fSpec;
    void Reset() override { ++fResets; }
    void ParaSpec(const TypeSpec&) override { fOut += u'|'; }
    void Char(uint16_t code, const TypeSpec&) override { fOut += static_cast<char16_t>(code); }
    int32_t NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec) override
    {
        // -1 ends the import; otherwise the front paragraph is handed over and removed, so an
        // import uses up fIn.
        if (fIn.empty()) return -1;
        text = fIn.front();
        fIn.erase(fIn.begin());
        paraSpec = charSpec = fSpec;
        return 1;
    }
};

TEST_F(Edit, StyledTextImportAndExport)
{
    Compose({u"abcd", u"efgh"});
    RecordingText text;
    Select(0, 1, 1, 2);
    ASSERT_EQ(SCSelectionExport(&Sel(), &text), eNoError);
    EXPECT_EQ(text.fResets, 1);
    // The range covers "bcd" of the first paragraph and "ef" of the second, and each paragraph's
    // spec comes ahead of its characters.
    EXPECT_EQ(text.fOut, u"|bcd|ef");
    text.fIn = {u"XY", u"Z"};
    // Must be set before the import, because NextPara gives it out as both the paragraph's and the
    // characters' spec.
    text.fSpec = spec;
    Select(0, 2, 0, 2);
    ASSERT_EQ(SCSelectionImport(&Sel(), &text, nullptr), eNoError);
    EXPECT_EQ(Texts(Para(0)), (std::vector<std::u16string>{u"abXY", u"Zcd", u"efgh"}));
    ExpectLinesCoverText();
}

class KindField : public scFieldObject {
public:
    // The kind is what the text keeps for the field: the test below reads it back from the
    // character's attribute byte.
    uint8_t Kind() const override { return 3; }
    void GetText(std::u16string& text, void*, const TypeSpec&) const override { text = u"12"; }
};

TEST_F(Edit, FieldGoesInAtTheCaretAndTheCaretAfterIt)
{
    Compose({u"abcd"});
    Select(0, 2, 0, 2);
    KindField field;
    ASSERT_EQ(SCSelectionInsertField(&Sel(), &field, spec, nullptr), eNoError);
    // The field takes a single place in the text, although the text it shows, "12", has two
    // characters.
    ASSERT_EQ(Para(0)->GetContentSize(), 5);
    const scCharRec rec = Para(0)->GetCharArray().Record(2);
    EXPECT_EQ(rec.character, scField);
    EXPECT_EQ(rec.AttrByte(), 3);
    EXPECT_EQ(Sel().fMark.fOffset, 3);
    EXPECT_EQ(SCSelectionInsertField(&Sel(), nullptr, spec, nullptr), eBadArgument);
}

TEST_F(Edit, SpecQueries)
{
    Compose({u"abcd", u"efgh"});
    const TypeSpec big = MakeSpec(240);
    Para(1)->ApplyCharSpec(big, 2, 4, true);
    // The mark is in the later paragraph on purpose, so the queries must put the ends in order
    // themselves.
    Select(1, 3, 0, 1);
    scSpecList paras, chars;
    ASSERT_EQ(SCSelectionGetParaSpecs(&Sel(), paras), eNoError);
    ASSERT_EQ(paras.NumItems(), 2u);
    EXPECT_EQ(paras[1].fStart, 1);
    EXPECT_EQ(paras[1].fEnd, -1);
    ASSERT_EQ(SCSelectionGetCharSpecs(&Sel(), chars), eNoError);
    // The big spec covers offsets 2 to 4 of the second paragraph and the selection reaches offset
    // 3, so they share one character. The whole list is searched, as the test does not rely on the
    // span's position.
    bool sawBig = false;
    for (const scSpecSpan& span : chars) sawBig = sawBig || span.fSpec == big;
    EXPECT_TRUE(sawBig);
    scContUnit* stream = nullptr;
    TypeSpec at;
    ASSERT_EQ(SCSelectionGetStream(&Sel(), stream, at), eNoError);
    EXPECT_EQ(stream, Para(0));
    EXPECT_EQ(at, spec);  // the earlier end's paragraph comes first
}

TEST_F(Edit, PasteOntoARangeThatStaysFailsTheAssertion)
{
    Compose({u"abcd"});
    Select(0, 0, 0, 0);
    scContUnit* none = nullptr;
    EXPECT_EQ(SCSelectionPaste(&Sel(), none, nullptr), eBadArgument);
    // Holds the text of the failed assertion so that it can be examined below.
    DebugCapture capture;
    Sel().fPoint.fPara = nullptr;  // an end that cannot be deleted up to
    scContUnit* copy = Para(0)->CopyWhole();
    EXPECT_EQ(SCSelectionPaste(&Sel(), copy, nullptr), eAssertFailed);
    EXPECT_NE(capture.text.find("fMark == fPoint"), std::string::npos);
    // The failed paste did not take the copy, so the test still has to free it.
    copy->DeleteChain();
}

}  // namespace
