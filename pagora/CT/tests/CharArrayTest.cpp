// Tests of character classes, case conversion and the engine's character arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FakeApp.h"

using namespace ct_testing;

// Checks the character class table and case conversion, then the array that holds a paragraph's
// characters with their flags and advances. The fixture pairs an array with a run of specs: text
// goes into the array, the run is sized to match, and measuring writes an advance into each
// record. Keystrokes go through one helper that keeps the returned key record, where the engine
// leaves what is needed to undo the key. The later tests cover kerning, searching, plain text
// input and output, and edits that must either succeed whole or change nothing.
TEST(CharClasses, TableAndCaseConversion)
{
    struct Case {
        uint16_t code;
        uint16_t cls;
    };
    for (Case c : {Case{0, 0},
                   Case{9, 3},
                   Case{18, 1},
                   Case{32, 3},
                   Case{45, 5},
                   Case{48, 9},
                   Case{65, 0x111},
                   Case{97, 0x91},
                   Case{96, 0x21},
                   Case{127, 0},
                   Case{150, 0},
                   Case{160, 2},
                   Case{169, 0x40},
                   Case{192, 0x110},
                   Case{215, 0x40},
                   Case{223, 0x90},
                   Case{255, 0x90}})
        EXPECT_EQ(scCharClass[c.code], c.cls) << c.code;
    EXPECT_EQ(CHToUpper('a'), 'A');
    EXPECT_EQ(CHToUpper(0xe9), 0xc9);
    // The upper-case form of 255 lies outside the first 256 codes, so the code stays as it is.
    EXPECT_EQ(CHToUpper(255), 255);
    EXPECT_EQ(CHToLower(223), 223);
    EXPECT_EQ(CHToLower('Q'), 'q');
    EXPECT_EQ(CHToLower(0x010c), 0x010c);  // from 256 up never converted
    EXPECT_TRUE(CTIsVisible(0x4e00));
    EXPECT_FALSE(CTIsVisible(32));
    // Codes above 255 are beyond the class table, yet letters among them still count as word
    // characters.
    EXPECT_TRUE(CTIsWordChar(0x0161));
}

namespace {
class CharArray : public ::testing::Test {
protected:
    // Declared first, so it is set up before the spec, the array and the run, and torn down after
    // them.
    EngineSession session;
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) { r.fKern = 1; });
    scCharArray chars;
    scSpecRun run{spec};

    void Fill(const std::u16string& text)
    {
        chars.Insert(text, 0, chars.ContentSize());
        // The run must cover as many characters as the array before measuring, since SetWidths
        // takes each character's spec from it.
        run.SetContentSize(chars.ContentSize());
        // The lock gives access to the raw records and is held only for the measuring.
        scCharLock lock(chars);
        scCharArray::SetWidths(lock.Records(), run, 0, chars.ContentSize());
    }
    // The offset goes in and out: typing moves it past the new character. The result is the change
    // in the number of characters, and the key record is kept in `last` with the code and amount
    // the engine wrote back.
    int32_t Key(uint16_t code, int32_t& offset, uint32_t mode = 0, int32_t amount = 0)
    {
        scKeyRec key;
        key.fKeyCode = code;
        key.fMode = mode;
        key.fAmount = amount;
        key.fSpec = spec;
        int32_t change = chars.DoKey(key, run, offset, spec);
        last = key;
        return change;
    }
    std::u16string Text() const
    {
        std::u16string t;
        // Stops before the terminator, which ContentSize does not count.
        for (int32_t i = 0; i < chars.ContentSize(); ++i) t += static_cast<char16_t>(chars.Record(i).character);
        return t;
    }
    scKeyRec last;
};
}  // namespace

TEST_F(CharArray, NewArrayHoldsTheTerminatorOnly)
{
    // GetNumItems counts the terminator and ContentSize does not, so the two differ by one.
    EXPECT_EQ(chars.GetNumItems(), 1);
    EXPECT_EQ(chars.ContentSize(), 0);
    EXPECT_EQ(chars.Record(0).StoredWord(), 0u);
}

TEST_F(CharArray, TypingDeletingAndOverwriting)
{
    int32_t at = 0;
    for (char16_t c : std::u16string(u"abc")) Key(c, at);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(at, 3);
    // The returned code is the key that undoes the one just handled: a backspace after typing, or
    // the lost character after an overwrite or a deletion.
    EXPECT_EQ(last.fResultCode, scBackSpace);
    at = 1;
    Key('X', at, 1);  // overwrite
    EXPECT_EQ(Text(), u"aXc");
    EXPECT_EQ(last.fResultCode, 'b');
    at = 3;
    Key('Y', at, 1);  // overwrite at the terminator inserts
    EXPECT_EQ(Text(), u"aXcY");
    EXPECT_EQ(Key(scBackSpace, at), -1);
    EXPECT_EQ(last.fResultCode, 'Y');
    EXPECT_EQ(Text(), u"aXc");
    at = 0;
    EXPECT_EQ(Key(scForwardDelete, at), -1);
    EXPECT_EQ(last.fAtEnd, 1u);
    EXPECT_EQ(Text(), u"Xc");
    at = 2;
    EXPECT_EQ(Key(scForwardDelete, at), 0);  // nothing after the last character
    at = 0;
    // A backspace at offset 0 has nothing before it, so it changes nothing and reports 0.
    EXPECT_EQ(Key(scBackSpace, at), 0);
    EXPECT_EQ(Text(), u"Xc");
    EXPECT_EQ(run.Count(), 2);  // the run follows the characters
}

TEST_F(CharArray, KernKeystrokesAddUpAndCancel)
{
    Fill(u"AV");
    int32_t at = 1;
    // The kern becomes a character of its own, code 0x18, between the two letters, and the offset
    // moves behind it to 2.
    Key(scRulePS, at, 0, 100);
    EXPECT_EQ(Text(), u"A\x18V");
    EXPECT_EQ(last.fAmount, -100);  // the same keystroke undoes it
    Key(scRulePS, at, 0, 50);       // the kern before the offset grows
    // A second kern next to the first adds to its amount, 100 + 50 = 150, rather than inserting
    // another record.
    EXPECT_EQ(chars.Record(1).value, 150);
    // 150 - 150 leaves 0, and a kern of nothing is taken out of the text.
    Key(scRulePS, at, 0, -150);
    EXPECT_EQ(Text(), u"AV");
}

TEST_F(CharArray, FixedSpaceKeystrokesHoldTheirAmount)
{
    Fill(u"ab");
    int32_t at = 1;
    Key(scFixAbsSpace, at, 0, 300);
    // The literal is split because 'b' is a hex digit and would be read as part of the escape.
    EXPECT_EQ(Text(),
              u"a\x17"
              u"b");
    EXPECT_EQ(chars.Record(1).value, 300);  // measuring keeps the amount
    EXPECT_EQ(last.fResultCode, scBackSpace);
    EXPECT_EQ(Key(scBackSpace, at), -1);
    EXPECT_EQ(last.fAmount, 300);  // handed back for undo
    EXPECT_EQ(Text(), u"ab");
    at = 0;
    Key(scNoBreakSpace, at);  // a fixed space at offset 0 gets its width at once
    // 100 is the word space of this spec; no separate measuring is needed after the key.
    EXPECT_EQ(chars.Record(0).value, 100);
}

TEST_F(CharArray, DiscretionaryHyphenMarksThePreviousCharacter)
{
    Fill(u"abcd");
    int32_t at = 2;
    // Returns 0 because no character is added: the hyphen is a flag on the character before the
    // offset, here 'b' at index 1.
    EXPECT_EQ(Key(scDiscHyphen, at), 0);
    EXPECT_TRUE(chars.Record(1).Has(scCharRec::kDiscHyphen));
    EXPECT_EQ(Text(), u"abcd");
    // a line ended at the hyphen: backspace removes the mark, not the character
    scCharRec b = chars.Record(1);
    // Nothing is composed in this test, so the line end is set by hand. Records are read as copies
    // and have to be written back.
    b.Set(scCharRec::kLineEnd);
    chars.SetRecord(1, b);
    Key(scBackSpace, at);
    EXPECT_EQ(last.fResultCode, scDiscHyphen);
    EXPECT_EQ(Text(), u"abcd");
    EXPECT_FALSE(chars.Record(1).Has(scCharRec::kDiscHyphen));
}

TEST_F(CharArray, MeasurementWithKerningAndFixedCodes)
{
    // Kerning is given in 1/2048 of the set size: -205 * 200 / 2048 is about -20. It is taken off
    // the left character, so 'A' drops from 100 to 80 and is flagged, while 'V' keeps its 100.
    session.App().fFont.fKerns[{u'A', u'V'}] = -205;
    Fill(u"AV a\t\n\x17\x18\x19\x14");
    struct Case {
        int32_t index;
        int32_t advance;
        bool adjusted;
    };
    // Tab, line feed and the four control codes after them start with an advance of 0.
    for (Case c : {Case{0, 80, true},
                   Case{1, 100, false},
                   Case{2, 100, false},
                   Case{3, 100, false},
                   Case{4, 0, false},
                   Case{5, 0, false},
                   Case{6, 0, false},
                   Case{7, 0, false},
                   Case{8, 0, false},
                   Case{9, 0, false}}) {
        EXPECT_EQ(chars.Record(c.index).value, c.advance) << c.index;
        EXPECT_EQ(chars.Record(c.index).Has(scCharRec::kWidthAdjusted), c.adjusted) << c.index;
    }
    scCharRec fixed = chars.Record(6);
    fixed.value = 333;  // fixed advances keep their amount
    chars.SetRecord(6, fixed);
    {
        // Measuring a second time must not reset the amount just stored in the fixed code at index
        // 6.
        scCharLock lock(chars);
        scCharArray::SetWidths(lock.Records(), run, 0, chars.ContentSize());
    }
    EXPECT_EQ(chars.Record(6).value, 333);
    const uint16_t codes[] = {'A', 'V', 'x'};
    int32_t advances[3];
    // Strings outside an array are kerned too: 80 + 100 + 100 = 280.
    EXPECT_EQ(scCharArray::MeasureString(codes, 3, advances, spec), 280);
    EXPECT_EQ(advances[0], 80);
}

TEST(CharArrayKerning, EveryPairAsTheSpecOfItsRightCharacterKernsIt)
{
    // Each record's advance is its own plus the kerning of it with the next
    // one when the next one's spec kerns (scaled by that spec) and its code is
    // below 256; caps mapping kerns the mapped codes.
    EngineSession session;
    FakeFont& font = session.App().fFont;
    // Design widths in 1/2048 em: at size 200, 'W' takes 186 and 'i' 50.
    font.fWidths = {{u'i', 512}, {u'W', 1900}};
    for (auto [pair, amount] : std::vector<std::pair<std::pair<uint16_t, uint16_t>, int32_t>>{{{u'A', u'V'}, -205},
                                                                                              {{u'V', u'A'}, -150},
                                                                                              {{u'V', u' '}, -60},
                                                                                              {{u' ', u'T'}, -70},
                                                                                              {{u'T', u'o'}, -99},
                                                                                              {{0x0106, u'V'}, -301},
                                                                                              {{u'V', 0x0106}, -77},
                                                                                              {{u'W', u'i'}, 33},
                                                                                              {{u'A', 0xA0}, -11}})
        font.fKerns[pair] = amount;
    const TypeSpec small = MakeSpec(200, [](scSpecRecord& r) { r.fKern = 1; });
    // Twice the size doubles the kerning as well: the pair "AV" loses 40 here against 20 in the
    // small spec.
    const TypeSpec large = MakeSpec(400, [](scSpecRecord& r) { r.fKern = 1; });
    const TypeSpec plain = MakeSpec(200);
    const TypeSpec caps = MakeSpec(200, [](scSpecRecord& r) {
        r.fKern = 1;
        r.fAllCaps = 1;
    });
    const TypeSpec tracked = MakeSpec(300, [](scSpecRecord& r) {
        r.fKern = 1;
        r.fTracking = 7;
    });
    struct Run {
        int32_t from;
        const TypeSpec* spec;
    };
    struct Case {
        std::u16string text;
        std::vector<Run> runs;
    } cases[] = {
        {u"AVA V To", {{0, &small}}},
        {u"AVA V To", {{0, &small}, {2, &large}}},
        {u"AVA V To", {{0, &large}, {1, &plain}, {5, &small}}},
        {u"\u0106VAV\u0106V To", {{0, &small}}},
        {u"avAv to Wi", {{0, &caps}}},
        {u"avAv to Wi", {{0, &small}, {3, &caps}, {7, &tracked}}},
        {u"WiWi A\u00A0AV", {{0, &tracked}}},
        {u"AV", {{0, &plain}, {1, &small}}},
        {u"AV", {{0, &small}, {1, &plain}}},
    };
    // Each value is rounded on its own, so an advance and its kerning must be scaled separately
    // and then added; scaling their sum could differ by one.
    auto scaled = [](int32_t design, const scSpecRecord& r) {
        return static_cast<int32_t>(std::lround(design * r.fSetSize / 2048.0));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        scCharArray chars;
        chars.Insert(c.text, 0, 0);
        scSpecRun run(*c.runs[0].spec);
        run.SetContentSize(chars.ContentSize());
        // The first spec already covers the whole text. Every later run replaces it from its own
        // start up to the start of the next, or to the end of the text.
        for (size_t k = 1; k < c.runs.size(); ++k)
            run.ApplySpec(
                *c.runs[k].spec, c.runs[k].from, k + 1 < c.runs.size() ? c.runs[k + 1].from : chars.ContentSize());
        {
            scCharLock lock(chars);
            scCharArray::SetWidths(lock.Records(), run, 0, chars.ContentSize());
        }
        std::vector<int32_t> expected;
        std::vector<bool> adjusted;
        uint16_t previous = 0;
        // Goes one step past the text so that the terminator is handled as the right-hand
        // neighbour of the last character.
        for (size_t i = 0; i <= c.text.size(); ++i) {
            const TypeSpec* spec = c.runs[0].spec;
            // The starts are in ascending order, so the last one not beyond i decides the spec.
            for (const Run& r : c.runs)
                if (r.from <= static_cast<int32_t>(i)) spec = r.spec;
            scSpecRecord record;
            spec->ptr()->GetSpecRecord(record, 0);
            uint16_t code = i < c.text.size() ? c.text[i] : 0;
            // Capitals are mapped before the width and the kerning are looked up, so "av" under
            // the caps spec gets the advances of "AV".
            if (record.fAllCaps) code = CHToUpper(code);
            // A plain space takes the word space without tracking, a no-break space adds tracking
            // to it, and other characters use the font's width plus tracking.
            const int32_t own = code == u' '   ? record.fWordSpace
                                : code == 0xA0 ? record.fWordSpace + record.fTracking
                                               : scaled(font.Width(code), record) + record.fTracking;
            // The limit applies to the right character only: the pair of 0x0106 and 'V' is kerned
            // by -301, about -29 at size 200, while 'V' before 0x0106 is not, although the font
            // has -77 for it.
            if (i > 0 && record.fKern && code < 256) {
                const int32_t k = scaled(font.Kern(previous, code), record);
                expected.back() += k;
                // A kerning that rounds to 0 does not set the flag.
                adjusted.back() = adjusted.back() || k != 0;
            }
            expected.push_back(code == 0 ? 0 : own);
            adjusted.push_back(false);
            previous = code;
        }
        for (size_t i = 0; i < c.text.size(); ++i) {
            EXPECT_EQ(chars.Record(static_cast<int32_t>(i)).value, expected[i]) << i;
            EXPECT_EQ(chars.Record(static_cast<int32_t>(i)).Has(scCharRec::kWidthAdjusted), adjusted[i]) << i;
        }
    }
}

TEST_F(CharArray, OnlyTheWordsAroundAnEditAreMeasuredAgain)
{
    Fill(u"aaa bbb ccc");
    for (int32_t i = 0; i < chars.ContentSize(); ++i) {
        scCharRec r = chars.Record(i);
        // An advance of 1 never comes out of measuring here, so records that still hold it were
        // not measured again.
        r.value = 1;
        chars.SetRecord(i, r);
    }
    int32_t at = 6;  // "bb|b"
    Key('x', at);
    EXPECT_EQ(Text(), u"aaa bbxb ccc");
    EXPECT_EQ(chars.Record(2).value, 1);  // the word before is untouched
    EXPECT_EQ(chars.Record(3).value, 1);
    // The edited word "bbxb" now takes up 4 to 7, and all of it is measured, not just the new
    // character.
    EXPECT_EQ(chars.Record(4).value, 100);
    EXPECT_EQ(chars.Record(7).value, 100);
    EXPECT_EQ(chars.Record(8).value, 100);  // the space that bounds the word
    EXPECT_EQ(chars.Record(9).value, 1);    // the next word is untouched
}

TEST_F(CharArray, ScansFindReplaceAndText)
{
    Fill(u"one two, three");
    int32_t start = 0, end = 0;
    chars.WordBounds(5, start, end);
    // The start is inclusive and the end exclusive, and the comma does not belong to the word.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
    int32_t index = -1;
    // Mode 0 ignores case. The range may reach beyond the text, as 100 does here.
    EXPECT_EQ(chars.Find(u"TWO", 0, 0, 100, index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(chars.Find(u"TWO", 1, 0, 100, index), 0);  // exact
    EXPECT_EQ(chars.Find(u"e", 2, 0, 100, index), 1);    // backward
    // Searching backward finds the last match, the final 'e' of "three", though there are others
    // at 2 and 12.
    EXPECT_EQ(index, 13);
    EXPECT_EQ(chars.Find(u"three", 0, 0, 3, index), 0);  // longer than the range
    // Replacing works in place and only with text as long as the range: three codes fit 4 to 7,
    // two are refused with 0.
    EXPECT_EQ(chars.ReplaceChars(u"TWO", 4, 7), 1);
    EXPECT_EQ(chars.ReplaceChars(u"TW", 4, 7), 0);
    std::u16string got;
    chars.GetChars(got, 4, 7);
    EXPECT_EQ(got, u"TWO");
    DebugCapture capture;
    // An empty range is a caller's error here, not an empty result.
    EXPECT_EQ(SCGuard([&] { chars.GetChars(got, 4, 4); }), eAssertFailed);
    EXPECT_EQ(chars.FirstSpaceWidth(0), 100);
    std::u16string written;
    // The closing flag adds a line feed after the last character.
    chars.WriteText([&](uint16_t c) { written += static_cast<char16_t>(c); }, true);
    EXPECT_EQ(written, u"one TWO, three\n");
}

TEST_F(CharArray, PlainTextReading)
{
    struct Case {
        std::string bytes;
        bool doubleByte;
        std::u16string text;
    };
    // The first literal is split after \x01, as the 'c' that follows would be taken for a hex
    // digit. In double-byte mode 0x81 and 0x40 join into one code, while the plain 'x' stays
    // single.
    const Case cases[] = {
        {"ab\x01"
         "c\nzz",
         false,
         u"abc"},  // control codes skipped, a line feed ends
        {"\nabc", false, u""},
        {std::string("\x81\x40x", 3), true, u"\x8140x"},
    };
    for (const Case& c : cases) {
        scCharArray fresh;
        size_t i = 0;
        fresh.ReadText(
            [&](uint8_t& byte) {
                // 0 tells the reader that the input has ended, 1 that a byte was delivered.
                if (i >= c.bytes.size()) return 0;
                byte = static_cast<uint8_t>(c.bytes[i++]);
                return 1;
            },
            c.doubleByte);
        std::u16string t;
        for (int32_t k = 0; k < fresh.ContentSize(); ++k) t += static_cast<char16_t>(fresh.Record(k).character);
        EXPECT_EQ(t, c.text);
    }
    std::vector<uint8_t> out;
    auto put = [&](uint8_t b) {
        out.push_back(b);
        return 1;
    };
    scCharRec wide;
    wide.character = 0x8140;
    EXPECT_TRUE(chars.PutChar(put, wide));
    // A wide code is written as two bytes, high byte first, the order in which ReadText joins
    // them.
    EXPECT_EQ(out, (std::vector<uint8_t>{0x81, 0x40}));
}

TEST_F(CharArray, ComparesCodesOnlyAndGuardsTheTerminator)
{
    Fill(u"abc");
    scCharArray other;
    other.Insert(u"abc", 0, 0);
    EXPECT_TRUE(chars.IsEqual(other));  // flags and advances differ
    DebugCapture capture;
    // The range ends at 7 but the text has only three characters; the terminator may not be
    // overwritten.
    EXPECT_EQ(SCGuard([&] { chars.Insert(u"x", 0, 7); }), eAssertFailed);
    // Code 0 marks the end of the array, so it is refused as text and, below, as a key. The string
    // is built with a length because a literal holding just a zero would count as empty.
    EXPECT_EQ(SCGuard([&] { chars.Insert(std::u16string(1, u'\0'), 0, 0); }), eBadArgument);
    int32_t at = 1;
    EXPECT_EQ(SCGuard([&] { Key(0, at); }), eBadArgument);
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(CharArray, NewCharactersReplaceARangeAndTheRoomLeftOverCloses)
{
    Fill(u"one two");
    const scCharRec kept = chars.Record(6);  // measured, kept as it was
    // Replaces characters 1 and 2, "ne", with whatever the callback puts, and offers room for ten.
    // Four are put, so the other six places have to close up.
    chars.InsertChars(1, 3, 10, [](scNewChars& out) {
        const unsigned char run[] = {'N', 'C', 'E'};
        out.Put(run, 3);
        out.Put(u'\u0161');
    });
    EXPECT_EQ(Text(), u"oNCE\u0161 two");
    EXPECT_EQ(chars.GetNumItems(), 10);  // nine characters and the terminator
    // New characters come without flags or advances, so the caller has to measure them afterwards.
    for (int32_t i = 1; i < 5; ++i) {
        EXPECT_EQ(chars.Record(i).flags, 0) << i;
        EXPECT_EQ(chars.Record(i).value, 0) << i;
    }
    // The last 'o' moved from 6 to 8, two removed and four added, and kept its measured advance.
    EXPECT_EQ(chars.Record(8).value, kept.value);
    EXPECT_EQ(chars.Record(9).character, 0);
}

TEST_F(CharArray, RefusedNewCharactersLeaveTheArrayAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(scNewChars&)> fill;
        status expected;
    };
    // Three codes fit the room of four, so the zero in the middle is the only reason for refusal.
    const char16_t zeroRun[] = {u'x', 0, u'y'};
    for (const Case& c : {
             Case{"code 0 alone", [](scNewChars& out) { out.Put(u'x'), out.Put(0); }, eBadArgument},
             Case{"code 0 in a run", [&](scNewChars& out) { out.Put(zeroRun, 3); }, eBadArgument},
             Case{"past the room",
                  [](scNewChars& out) {
                      for (int i = 0; i < 5; ++i) out.Put(u'x');
                  },
                  eBadArgument},
             Case{"a run past the room", [](scNewChars& out) { out.Put(u"abcde", 5); }, eBadArgument},
             Case{"the fill fails", [](scNewChars& out) { out.Put(u'x'), SCRaise(eMemoryError); }, eMemoryError},
         }) {
        Fill(u"abc def");
        // Copies every record, terminator included, so that flags and advances can be compared as
        // well as codes.
        const std::vector<scCharRec> before = [&] {
            std::vector<scCharRec> records;
            for (int32_t i = 0; i < chars.GetNumItems(); ++i) records.push_back(chars.Record(i));
            return records;
        }();
        // By the time a fill fails it may already have put characters, as in the case that raises
        // after one 'x'. Neither these nor the room made for them may remain in the array.
        EXPECT_EQ(SCGuard([&] { chars.InsertChars(2, 5, 4, c.fill); }), c.expected) << c.what;
        ASSERT_EQ(chars.GetNumItems(), static_cast<int32_t>(before.size())) << c.what;
        for (int32_t i = 0; i < chars.GetNumItems(); ++i) {
            EXPECT_EQ(chars.Record(i).StoredWord(), before[static_cast<size_t>(i)].StoredWord()) << c.what << ' ' << i;
            EXPECT_EQ(chars.Record(i).value, before[static_cast<size_t>(i)].value) << c.what << ' ' << i;
        }
    }
}
