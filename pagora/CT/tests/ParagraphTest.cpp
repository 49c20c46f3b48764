// Tests of paragraphs: new, split and joined by keystrokes, the stream's edges, typed specs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/LineDriver.h"

using namespace ct_testing;

namespace {
// Drives paragraph chains through their editing calls and checks the text, specs, marks and
// numbers that result. A test builds its chain with MakePara and InsertAfter, changes it by
// keystroke, paste or range call, and reads it back as one string through the helpers here.
// Offsets go into the editing calls by reference and come back changed, so an expected offset
// belongs to the paragraph the call returned. The two specs give different character widths, which
// lets a measured value show which spec was applied. Chains made on the heap are deleted by the
// test itself.
class Paragraph : public ::testing::Test {
protected:
    // Stands before the specs because members are built in the order of declaration and destroyed
    // in reverse: the session exists before MakeSpec runs and outlasts both specs.
    EngineSession session;
    // A character measures 100 in A and 120 in B, so the widths below tell the two apart.
    TypeSpec A = MakeSpec(200), B = MakeSpec(240);

    static std::u16string Text(const scContUnit& p)
    {
        std::u16string t;
        for (int32_t i = 0; i < p.GetContentSize(); ++i)
            t += static_cast<char16_t>(p.GetCharArray().Record(i).character);
        return t;
    }
    // The bar stands between paragraphs and not after the last, so u"|hello world" means an empty
    // paragraph followed by a full one.
    static std::u16string Stream(scContUnit* first)
    {
        std::u16string t;
        for (scContUnit* p = first; p; p = p->GetNext()) t += Text(*p) + (p->GetNext() ? u"|" : u"");
        return t;
    }
    // Sets the code and leaves the other fields as scKeyRec builds them. KeyStroke writes its
    // answers into the same record, so the tests keep a named record for a keystroke whose answers
    // they read.
    static scKeyRec Key(uint16_t code)
    {
        scKeyRec key;
        key.fKeyCode = code;
        return key;
    }
};
}  // namespace

TEST_F(Paragraph, NewParagraphIsEmptyAndInvalid)
{
    scContUnit para(A, nullptr, 0);
    EXPECT_EQ(para.GetContentSize(), 0);
    EXPECT_EQ(para.GetFirstline(), nullptr);
    // A paragraph starts out marked for measuring, without any call to Mark.
    EXPECT_TRUE(para.Marked(scINVALID));
    EXPECT_TRUE(para.GetDefinedSpec() == A);
    // With no character to take a spec from, the start still answers with the spec given at
    // construction.
    EXPECT_TRUE(para.SpecAtStart() == A);
}

TEST_F(Paragraph, SplitAndJoinByKeystrokes)
{
    scContUnit* first = MakePara(A, u"hello world");
    // Both input and output: 5 is the place of the split in "hello world", and the call changes it
    // to 0, the same place seen from the new paragraph.
    int32_t offset = 5;
    scKeyRec split = Key(scParaSplit);
    auto result = first->KeyStroke(split, offset);
    EXPECT_EQ(Stream(first), u"hello| world");
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(result.current, first->GetNext());
    EXPECT_EQ(result.current->GetParaIndex(), 1);
    // The result code is the keystroke that would undo this one: a split answers with backspace,
    // and the backspace that joins answers with a split.
    EXPECT_EQ(split.fResultCode, scBackSpace);

    scKeyRec back = Key(scBackSpace);
    result = result.current->KeyStroke(back, offset);  // at offset 0: join with the previous
    EXPECT_EQ(result.current, first);
    // The join leaves the offset at the seam, after the five characters of "hello".
    EXPECT_EQ(offset, 5);
    EXPECT_TRUE(result.joined);
    EXPECT_EQ(back.fResultCode, scParaSplit);
    EXPECT_EQ(Stream(first), u"hello world");

    offset = 0;
    scKeyRec atStart = Key(scParaSplit);
    first->KeyStroke(atStart, offset);  // splitting at 0 leaves an empty paragraph before
    EXPECT_EQ(Stream(first), u"|hello world");
    scContUnit* second = first->GetNext();
    // The first paragraph is empty here, so offset 0 is its end as well as its start, and a
    // forward delete there reaches the next paragraph.
    offset = 0;
    scKeyRec del = Key(scForwardDelete);
    first->KeyStroke(del, offset);  // delete at the end joins the next one in
    EXPECT_EQ(Stream(first), u"hello world");
    EXPECT_EQ(del.fLocationPresent, 1u);
    (void)second;
    first->DeleteChain();
}

TEST_F(Paragraph, EdgesOfTheStream)
{
    scContUnit* para = MakePara(A, u"ab");
    // Cleared first, so that the mark found below must come from the keystroke.
    para->Unmark(scREBREAK);
    int32_t offset = 0;
    scKeyRec back = Key(scBackSpace);
    auto result = para->KeyStroke(back, offset);
    EXPECT_EQ(Text(*para), u"ab");
    // With no previous paragraph the text stays as it is, yet the paragraph is marked for
    // rebreaking and the result code is the same as for a real join.
    EXPECT_TRUE(para->Marked(scREBREAK));
    EXPECT_EQ(back.fResultCode, scParaSplit);
    EXPECT_EQ(result.current, para);
    offset = 2;
    scKeyRec del = Key(scForwardDelete);
    para->KeyStroke(del, offset);
    EXPECT_EQ(del.fAtEnd, 1u);
    EXPECT_EQ(Text(*para), u"ab");
    // Starting from offset 1, codes 1, 3 and 4 give back values outside the text's range of 0 to
    // 2, so a caller can't use them as an index; code 2 leaves the 1. The result codes pair 1 with
    // 2 and 3 with 4.
    struct Move {
        uint16_t code;
        int32_t offset;
        uint16_t result;
    };
    for (Move m :
         {Move{1, -1, 2}, Move{2, 1, 1}, Move{3, static_cast<int32_t>(0x80000000u), 4}, Move{4, 0x7fffffff, 3}}) {
        scKeyRec key = Key(m.code);
        // Set again for each move, since the keystroke before has overwritten it.
        offset = 1;
        para->KeyStroke(key, offset);
        EXPECT_EQ(offset, m.offset);
        EXPECT_EQ(key.fResultCode, m.result);
    }
    delete para;
}

TEST_F(Paragraph, TypingTakesTheSpecOfTheKey)
{
    scContUnit* para = MakePara(A, u"ab");
    int32_t offset = 1;
    scKeyRec key = Key('x');
    // The spec in the key record wins over that of the neighbouring characters: the x gets B while
    // a and b keep A.
    key.fSpec = B;
    para->KeyStroke(key, offset);
    EXPECT_EQ(Text(*para), u"axb");
    EXPECT_EQ(offset, 2);
    EXPECT_TRUE(para->GetSpecRun().SpecAt(1) == B);
    EXPECT_TRUE(para->GetSpecRun().SpecAt(2) == A);
    EXPECT_EQ(para->GetCharArray().Record(1).value, 120);  // measured in B at once
    delete para;
}

TEST_F(Paragraph, DeleteCopyAndApplySpec)
{
    scContUnit* para = MakePara(A, u"abcdef");
    para->ApplyCharSpec(B, 2, 4, true);
    // Three spans, A from 0, B from 2 and A from 4, take four entries: the run holds one more
    // entry than it has spans.
    EXPECT_EQ(para->GetSpecRun().Count(), 4);
    EXPECT_EQ(para->GetCharArray().Record(2).value, 120);
    // Covers offsets 1 up to but not including 3: the b in A and the c in B. The copy is a
    // paragraph of its own, which the test deletes.
    scContUnit* copy = para->CopyRange(3, 1);  // ends in either order
    EXPECT_EQ(Text(*copy), u"bc");
    EXPECT_TRUE(copy->GetSpecRun().SpecAt(0) == A);
    EXPECT_TRUE(copy->GetSpecRun().SpecAt(1) == B);
    delete copy;
    // False because text remains. What was d moves from 3 to 1 and keeps B; e moves from 4 to 2
    // and keeps A.
    EXPECT_FALSE(para->DeleteRange(1, 3));  // the specs on both sides stay
    EXPECT_EQ(Text(*para), u"adef");
    EXPECT_TRUE(para->GetSpecRun().SpecAt(1) == B);
    EXPECT_TRUE(para->GetSpecRun().SpecAt(2) == A);
    para->Unmark(scINVALID | scREBREAK);
    para->ApplyCharSpec(B, 2, 2, false);  // an empty range changes nothing
    EXPECT_FALSE(para->Marked(scINVALID | scREBREAK));
    // The range is cut to the text there is, and true reports that the paragraph is now empty. It
    // still holds a span in A, so the run counts two entries.
    EXPECT_TRUE(para->DeleteRange(-5, 100));
    EXPECT_EQ(para->GetContentSize(), 0);
    EXPECT_EQ(para->GetSpecRun().Count(), 2);
    EXPECT_TRUE(para->UsesSpec(A));
    delete para;
}

TEST_F(Paragraph, PasteAStreamOfThreeParagraphs)
{
    scContUnit* target = MakePara(A, u"[]");
    scContUnit* pasted = MakePara(B, u"one");
    MakePara(B, u"two")->InsertAfter(pasted);
    MakePara(B, u"three")->InsertAfter(pasted->GetNext());
    int32_t offset = 1;
    // The target splits between the brackets: "one" joins the "[" and "three" goes before the "]".
    // The paragraph returned is the one holding the end of the paste, and offset 5 stands after
    // "three".
    scContUnit* last = target->PasteStream(*pasted, offset);
    EXPECT_EQ(Stream(target), u"[one|two|three]");
    EXPECT_EQ(last->GetParaIndex(), 2);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(Stream(pasted), u"one|two|three");  // the pasted stream stays the caller's
    pasted->DeleteChain();
    target->DeleteChain();
    scStyleCache::ClearAll();  // the cache holds references of its own
    EXPECT_EQ(A.ptr()->RefCount(), 1);
    EXPECT_EQ(B.ptr()->RefCount(), 1);
}

// A paste into a middle paragraph splits it without numbering the chain and
// numbers it once at the end: every paragraph of the story, those before the
// paste, the pasted ones and those after, then stands at its number, and the
// look-up by number finds it.
TEST_F(Paragraph, APasteIntoAMiddleParagraphNumbersTheWholeStory)
{
    for (const bool taking : {false, true}) {
        SCOPED_TRACE(taking ? "PasteChainTaking" : "PasteStream");
        scContUnit* story = MakePara(A, u"head");
        MakePara(A, u"[]")->InsertAfter(story);
        MakePara(A, u"foot")->InsertAfter(story->GetNext());
        // Gives the three paragraphs the numbers 0 to 2 before the paste, so the check below tests
        // numbers that the paste had to change.
        story->Renumber();
        scContUnit* pasted = MakePara(B, u"one");
        MakePara(B, u"two")->InsertAfter(pasted);
        MakePara(B, u"three")->InsertAfter(pasted->GetNext());
        MakePara(B, u"four")->InsertAfter(pasted->GetNext()->GetNext());
        int32_t offset = 1;
        scContUnit* target = story->GetNext();
        scContUnit* last = taking ? target->PasteChainTaking(*pasted, offset) : target->PasteStream(*pasted, offset);
        EXPECT_EQ(Stream(story), u"head|[one|two|three|four]|foot");
        // The paste begins in paragraph 1 and brings four paragraphs, so its last text stands in
        // paragraph 4 and "foot" moves from 2 to 5.
        EXPECT_EQ(last->GetParaIndex(), 4);
        EXPECT_EQ(offset, 4);
        int32_t number = 0;
        for (scContUnit* p = story; p; p = p->GetNext(), ++number) {
            EXPECT_EQ(p->GetParaIndex(), number);
            EXPECT_EQ(scContUnit::Numbered(story, number), p);
        }
        EXPECT_EQ(number, 6);
        // The pasted chain is the caller's to delete after either kind of paste.
        pasted->DeleteChain();
        story->DeleteChain();
    }
    scStyleCache::ClearAll();
    EXPECT_EQ(A.ptr()->RefCount(), 1);
    EXPECT_EQ(B.ptr()->RefCount(), 1);
}

TEST_F(Paragraph, PlainTextInAndOut)
{
    scContUnit para(A, nullptr, 0);
    std::string bytes = "line one\nline two";
    size_t i = 0;
    // The callback hands over one byte and returns 1, or returns 0 when none is left. Reading ends
    // the paragraph at the newline, so "line two" does not get in.
    para.ReadText(
        [&](uint8_t& b) {
            if (i >= bytes.size()) return 0;
            b = static_cast<uint8_t>(bytes[i++]);
            return 1;
        },
        false);
    EXPECT_EQ(Text(para), u"line one");
    EXPECT_TRUE(para.Marked(scINVALID));
    std::u16string out;
    // The newline in the output is added by the call; the paragraph's own text does not hold it.
    para.WriteText([&](uint16_t c) { out += static_cast<char16_t>(c); }, true);
    EXPECT_EQ(out, u"line one\n");
}

TEST_F(Paragraph, OffsetsOutOfRangeGiveTheAssertionStatus)
{
    DebugCapture capture;
    scContUnit* para = MakePara(A, u"abc");
    const std::function<void()> calls[] = {
        [&] {
            // Three characters allow the offsets 0 to 3, the last being the end, so 4 is the first
            // one refused.
            int32_t o = 4;
            scKeyRec k = Key('x');
            para->KeyStroke(k, o);
        },
        [&] {
            int32_t o = -1;
            scKeyRec k = Key(scBackSpace);
            para->KeyStroke(k, o);
        },
        [&] {
            int32_t o = 9;
            para->Split(o);
        },
        [&] { para->GetCharArray().Record(7); },
        [&] { para->GetCharArray().RemoveRange(2, 9); },
        [&] {
            std::u16string t;
            para->GetCharArray().GetChars(t, 0, 9);
        },
        [&] {
            // The content to insert is empty, yet the offset is still checked.
            int32_t o = 10;
            scContUnit other(A, nullptr, 0);
            para->InsertContent(other, o);
        },
        [&] {
            // The records are locked and the style cache is set to this paragraph, so the 5, past
            // the three characters, is what the line breaker refuses.
            scComposedLine line;
            line.fRecordCount = para->GetCharArray().GetNumItems();
            scCharLock lock(para->GetCharArray());
            int32_t count = 0, run = 0, letter = 0;
            int16_t hyphens = 0;
            scStyleCache::SetPara(para, A);
            BRKLineBreak(lock.Records(), para->GetSpecRun(), 5, count, line, 0, hyphens, run, letter);
        },
    };
    for (const auto& call : calls) EXPECT_EQ(SCGuard(call), eAssertFailed);
    EXPECT_EQ(Text(*para), u"abc");  // nothing was changed on the way
    delete para;
}

TEST_F(Paragraph, CollectedSpecsAndCharacterInformation)
{
    scContUnit* para = MakePara(A, u"abc def");
    para->ApplyCharSpec(B, 2, 5, true);
    // The number reappears as fStart in the collected list.
    para->SetParaIndex(3);
    scSpecList list;
    // The extreme values stand for the whole paragraph. An entry's fEnd holds the offset where its
    // spec begins: 0, 2 and 5, then a closing entry without a spec at 7, the length of the text.
    para->CollectCharSpecs(list, static_cast<int32_t>(0x80000000u), 0x7fffffff);
    ASSERT_EQ(list.NumItems(), 4u);
    EXPECT_EQ(list[0].fStart, 3);
    EXPECT_EQ(list[0].fEnd, 0);
    EXPECT_TRUE(list[0].fSpec == A);
    EXPECT_EQ(list[1].fEnd, 2);
    EXPECT_TRUE(list[1].fSpec == B);
    EXPECT_EQ(list[2].fEnd, 5);
    EXPECT_EQ(list[3].fEnd, 7);
    EXPECT_FALSE(list[3].fSpec);

    struct Case {
        int32_t offset;
        uint16_t code;
        int32_t width;
    };
    // The offset names the character before it: 1 gives the a, 3 the c in B. Offset 0 and offset
    // 8, one past the seven characters, give codes of their own with no width, and 12, further
    // out, gives 0.
    for (Case c : {Case{0, 0x11, 0}, Case{1, 'a', 100}, Case{3, 'c', 120}, Case{8, 0x12, 0}, Case{12, 0, 0}}) {
        auto info = para->CharInfoAt(c.offset);
        EXPECT_EQ(info.fCode, c.code) << c.offset;
        EXPECT_EQ(info.fWidth, c.width) << c.offset;
    }
    EXPECT_EQ(para->CharInfoAt(0).fFirstSpace, 120);  // the space lies in B
    delete para;
}

TEST_F(Paragraph, MarkedParagraphsAreCountedEngineWide)
{
    // Taken before the paragraph is made, because the counts cover the whole engine and the test
    // can rely only on differences.
    const int32_t toReformat = scContUnit::MarkedForReformat(), keepNext = scContUnit::MarkedKeepNext();
    auto* para = new scContUnit(MakeSpec(200), nullptr, 0);  // new: scINVALID
    EXPECT_EQ(scContUnit::MarkedForReformat(), toReformat + 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t toReformat, keepNext;  // counts after it, beyond those before
    };
    // The steps build on one another, so their order matters. A paragraph with both scINVALID and
    // scREBREAK counts once, and goes on counting until both are gone. SetFlags replaces the
    // marks, so setting scINVALID alone also takes the paragraph out of the keep-next count. The
    // last step leaves both kinds set for the deletion below.
    const Step steps[] = {
        {"marked for rebreak too", [&] { para->Mark(scREBREAK); }, 1, 0},
        {"measured", [&] { para->Unmark(scINVALID); }, 1, 0},
        {"kept with the next", [&] { para->Mark(scKEEPNEXT); }, 1, 1},
        {"composed", [&] { para->Unmark(scREBREAK); }, 0, 1},
        {"marks set anew", [&] { para->SetFlags(scINVALID); }, 1, 0},
        {"marks cleared", [&] { para->SetFlags(0); }, 0, 0},
        {"marked again", [&] { para->Mark(scREBREAK | scKEEPNEXT); }, 1, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(scContUnit::MarkedForReformat(), toReformat + step.toReformat) << step.what;
        EXPECT_EQ(scContUnit::MarkedKeepNext(), keepNext + step.keepNext) << step.what;
    }
    delete para;  // a marked paragraph that goes no longer counts
    EXPECT_EQ(scContUnit::MarkedForReformat(), toReformat);
    EXPECT_EQ(scContUnit::MarkedKeepNext(), keepNext);
}
