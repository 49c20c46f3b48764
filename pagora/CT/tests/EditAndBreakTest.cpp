// Long runs of random edits and breaks with a fixed seed: after every step
// the paragraph keeps its invariants and its lines cover its text exactly.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/LineDriver.h"

using namespace ct_testing;

namespace {

// Breaks the paragraph at the given measure and checks that each line starts where the one before
// it ended. The function returns void because gtest's ASSERT macros need that.
void CheckLinesCover(scContUnit& para, int32_t measure)
{
    auto lines = BreakParagraph(para, measure);
    int32_t covered = 0;
    for (const BrokenLine& line : lines) {
        ASSERT_EQ(line.fStart, covered);
        ASSERT_GE(line.fCount, 0);
        covered += line.fCount;
        // A line that stops short of the text's end must take at least one character, or breaking
        // would make no progress. At measure 0 this and the total below are not checked, just the
        // contiguity and the counts.
        if (measure > 0 && line.fStart + line.fCount < para.GetContentSize()) {
            ASSERT_GT(line.fCount, 0);  // every line but the last takes something
        }
    }
    // Both texts are built for the failure message. Control characters appear as a backslash and
    // their decimal code, a tab as \9, and characters from 128 up as a question mark.
    if (measure > 0) {
        std::string dump;
        for (const BrokenLine& line : lines) {
            dump += "[" + std::to_string(line.fStatus) + ":";
            for (char16_t c : line.fText)
                dump += c < 32 ? "\\" + std::to_string(int(c)) : c < 128 ? std::string(1, char(c)) : "?";
            dump += "]";
        }
        std::string all;
        for (int32_t i = 0; i < para.GetContentSize(); ++i) {
            char16_t c = para.GetCharArray().Record(i).character;
            all += c < 32 ? "\\" + std::to_string(int(c)) : c < 128 ? std::string(1, char(c)) : "?";
        }
        ASSERT_EQ(covered, para.GetContentSize()) << measure << " " << all << " -> " << dump;
    }
}

}  // namespace

TEST(EditAndBreak, RandomEditsKeepTheParagraphSound)
{
    EngineSession session;
    session.App().fHyphenator.Add(u"ab-ca-da-bra");
    session.App().fFont.fKerns[{u'a', u'b'}] = -100;
    // mt19937 yields the same numbers for a seed everywhere, but the standard leaves the mapping
    // of uniform_int_distribution to the library, so a failing round and step may differ between
    // standard libraries.
    std::mt19937 random(20261219);
    const uint32_t alignments[] = {kAlignLeft, kAlignCentred, kAlignRight, kAlignJustified};
    std::vector<TypeSpec> specs;
    // One spec for each alignment, with sizes 160, 240, 320 and 400. Hyphenation is on in the
    // second and fourth, tracking in the last alone, so edits that mix specs also mix these
    // settings within one paragraph.
    for (int i = 0; i < 4; ++i)
        specs.push_back(MakeSpec(160 + 80 * i, [&](scSpecRecord& r) {
            r.fAlignment = alignments[i];
            r.fHyphenate = i % 2;
            r.fKern = 1;
            r.fTracking = i == 3 ? 5 : 0;
            r.fMaxLetterSpace = 20;
            r.fMaxHyphLines = 1;
            r.fHyphForced = static_cast<int16_t>(i % 2);
        }));
    const char16_t keys[] = u"abcdr abracadabra  \t\n-.\x18\x17\x1b\x14\x19\u0107\u4e00";
    for (int round = 0; round < 40; ++round) {
        std::unique_ptr<scContUnit> para(MakePara(specs[0], u"abracadabra", specs[round % 4]));
        for (int step = 0; step < 150; ++step) {
            int32_t size = para->GetContentSize();
            // Both bounds are included, since the offset after the last character is a valid place
            // to type.
            std::uniform_int_distribution<int32_t> anywhere(0, size);
            int32_t offset = anywhere(random);
            // Six in ten steps type a character, two delete one and two apply a spec to a range.
            int action = static_cast<int>(random() % 10);
            scKeyRec key;
            if (action < 6) {
                // The - 1 leaves out the literal's closing zero. Letters that occur several times
                // in the pool are drawn more often.
                key.fKeyCode = keys[random() % (sizeof keys / sizeof keys[0] - 1)];
                // Codes 24 and 23 carry an amount from -100 to 99. The cast comes before the
                // subtraction because the generator's numbers are unsigned and would wrap below
                // zero.
                key.fAmount =
                    (key.fKeyCode == 24 || key.fKeyCode == 23) ? static_cast<int32_t>(random() % 200) - 100 : 0;
                key.fSpec = specs[random() % 4];
                key.fMode = random() % 5 == 0 ? 1 : 0;
            } else if (action < 8)
                key.fKeyCode = random() % 2 ? scBackSpace : scForwardDelete;
            else {
                // The two offsets are left unsorted and may be equal, so reversed and empty ranges
                // are tried as well. The step then goes on to the common keystroke with a movement
                // key.
                int32_t a = anywhere(random), b = anywhere(random);
                para->ApplyCharSpec(specs[random() % 4], a, b, random() % 2 == 0);
                key.fKeyCode = scMoveRight;
            }
            if (key.fKeyCode == scBackSpace && offset == 0) offset = size;  // a join would need a previous paragraph
            // The mirror case: a forward delete after the last character would need a next
            // paragraph, so it is moved to the start.
            if (key.fKeyCode == scForwardDelete && offset == size) offset = 0;
            ASSERT_EQ(SCGuard([&] { para->KeyStroke(key, offset); }), eNoError) << round << "/" << step;
            ASSERT_EQ(SCGuard([&] { para->GetSpecRun().Validate("random edits"); }), eNoError);
            ASSERT_EQ(SCGuard([&] { para->GetCharArray().CheckTerminator(); }), eNoError);
            // Steps 0, 10, 20 and so on break the paragraph, 15 times a round, at measures from 0
            // to 2999; the cheaper checks above run after each step.
            if (step % 10 == 0) {
                int32_t measure = static_cast<int32_t>(random() % 3000);
                ASSERT_EQ(SCGuard([&] { CheckLinesCover(*para, measure); }), eNoError)
                    << round << "/" << step << " at " << measure;
            }
        }
    }
}

TEST(EditAndBreak, RandomSplitsAndJoinsKeepTheStreamSound)
{
    EngineSession session;
    std::mt19937 random(77);
    TypeSpec a = MakeSpec(200), b = MakeSpec(300);
    scContUnit* first = MakePara(a, u"one two three four five six seven");
    for (int step = 0; step < 2000; ++step) {
        // Renumber returns the number of paragraphs, which bounds the walk below to 0 through
        // count - 1 steps, so para does not become null.
        int32_t count = first->Renumber();
        scContUnit* para = first;
        for (int32_t n = static_cast<int32_t>(random() % static_cast<uint32_t>(count)); n > 0; --n)
            para = para->GetNext();
        int32_t offset = static_cast<int32_t>(random() % static_cast<uint32_t>(para->GetContentSize() + 1));
        scKeyRec key;
        const uint16_t codes[] = {scParaSplit, scBackSpace, scForwardDelete, 'x', ' '};
        key.fKeyCode = codes[random() % 5];
        key.fSpec = random() % 2 ? a : b;
        // There is nothing before the first paragraph to join to. A forward delete at the end of
        // the last paragraph is not skipped and must succeed.
        if (key.fKeyCode == scBackSpace && offset == 0 && para == first) continue;
        ASSERT_EQ(SCGuard([&] { para->KeyStroke(key, offset); }), eNoError) << step;
        int32_t index = 0;
        for (scContUnit* p = first; p; p = p->GetNext(), ++index) {
            // No Renumber is called between the keystroke and this check, so splits and joins must
            // themselves leave the numbers right.
            ASSERT_EQ(p->GetParaIndex(), index) << step;
            ASSERT_EQ(SCGuard([&] { p->GetSpecRun().Validate("stream"); }), eNoError) << step;
            // The last entry of a spec run closes it and must stay at kEndOffset through splits
            // and joins.
            ASSERT_EQ(p->GetSpecRun()[p->GetSpecRun().Count() - 1].offset(), kEndOffset);
            if (step % 50 == 0) {
                ASSERT_EQ(SCGuard([&] { BreakParagraph(*p, 1500); }), eNoError);
            }
        }
        // The test holds first across all steps, so a join must keep the earlier paragraph and a
        // split must not put a new one before it.
        ASSERT_EQ(first->GetPrev(), nullptr);
    }
    // The test owns the chain through a bare pointer, so it frees all the paragraphs here.
    first->DeleteChain();
}
