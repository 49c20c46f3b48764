// Seeded random editing through the selection: key arrays, deletes, cuts,
// pastes, moves and hits. After every step the composed lines cover the
// text exactly, every column's line count is its chain's, and both ends of the selection name a live paragraph of the
// stream, its number and an offset within it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pagora/CT/tests/EngineTestSupport.h"
#include "pagora/CT/tests/SelectStory.h"

namespace {

class EditRandom : public SelectStory {
protected:
    // Called after each random step. A failed ASSERT leaves just this function, so the caller's
    // loop looks at HasFailure to stop.
    void ExpectSoundEnds()
    {
        for (const CBTextLocation* at : {&Sel().fMark, &Sel().fPoint}) {
            ASSERT_NE(at->fPara, nullptr);
            bool live = false;
            // The stream is searched by comparing pointers before fPara is followed below. If an
            // edit had freed that paragraph, reading its number or size first would touch dead
            // memory.
            for (scContUnit* p = Para(0); p; p = p->GetNext()) live = live || p == at->fPara;
            ASSERT_TRUE(live);
            EXPECT_EQ(at->fParaNumber, at->fPara->GetParaIndex());
            EXPECT_GE(at->fOffset, 0);
            EXPECT_LE(at->fOffset, at->fPara->GetContentSize());
        }
    }
};

TEST_F(EditRandom, EditsKeepLinesAndEndsSound)
{
    DebugCapture capture;  // code 9 at a paragraph's end fails its assertion on purpose
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        Compose({u"aaaa bbbb cccc dddd", u"eeee ffff", u"gggg hhhh iiii", u"jj"}, 3, 1500);
        Select(0, 0, 0, 0);
        // The test owns this chain. It lives from step to step, so a paste can use text copied
        // many edits earlier.
        scContUnit* clip = nullptr;
        // The first failure ends the steps, and because HasFailure covers the whole test, the
        // seeds after it run no steps either.
        for (int step = 0; step < 400 && !HasFailure(); ++step) {
            // Values 6 and 7 go to the last branch, and so does 3 while nothing has been copied
            // yet.
            const int what = static_cast<int>(rng() % 8);
            scSelection& s = Sel();
            if (what == 0) {
                // Splits, joins and plain letters are mixed in one array of one to four keys, so
                // later keys act on the positions that earlier ones left.
                const uint16_t pool[] = {u'x', u' ', u'y', scParaSplit, scBackSpace, scForwardDelete, scMoveRight};
                std::vector<scSelKeyRec> keys(1 + rng() % 4);
                for (scSelKeyRec& k : keys) k.fKey.fKeyCode = pool[rng() % 7];
                ASSERT_EQ(SCSelectionInsertChar(&s, static_cast<int16_t>(keys.size()), keys.data(), nullptr), eNoError);
            } else if (what == 1) {
                ASSERT_EQ(SCSelectionClear(&s, nullptr), eNoError);
            } else if (what == 2) {
                // The old chain is freed before clip receives a new one, and set to null so that
                // it is not freed twice.
                if (clip) clip->DeleteChain();
                clip = nullptr;
                ASSERT_EQ(rng() % 2 ? SCSelectionCut(&s, clip, nullptr) : SCSelectionCopy(&s, clip), eNoError);
            } else if (what == 3 && clip) {
                // The paste leaves the chain with the test, so the same clip can be pasted again
                // in a later step.
                ASSERT_EQ(SCSelectionPaste(&s, clip, nullptr), eNoError);
            } else if (what == 4) {
                const int code = static_cast<int>(rng() % 28);
                const status st = SCSelectionMove(&s, code);
                ASSERT_TRUE(st == eNoError || (code == 9 && st == eAssertFailed)) << code;
            } else if (what == 5) {
                scSelection* sel = nullptr;
                const scMuPoint at{static_cast<int32_t>(rng() % 1100), static_cast<int32_t>(rng() % 1500)};
                const int col = static_cast<int>(rng() % 3);
                const status st = rng() % 2 ? SCColumnStartSelection(flow[col], at, sel)
                                            : SCColumnExtendSelection(flow[col], at, sel);
                // A hit may find nothing under the point, and eNotFound is then a valid answer;
                // the ends are still checked below.
                ASSERT_TRUE(st == eNoError || st == eNotFound);
            } else {
                const int code = static_cast<int>(rng() % 28);
                // Typing right after a random move shows that the selection can still be edited,
                // also when the move failed its assertion.
                const status st = SCSelectionMove(&s, code);
                ASSERT_TRUE(st == eNoError || st == eAssertFailed);
                scSelKeyRec key;
                key.fKey.fKeyCode = static_cast<uint16_t>(u'a' + rng() % 3);
                ASSERT_EQ(SCSelectionInsertChar(&s, 1, &key, nullptr), eNoError);
            }
            ExpectSoundEnds();
            ExpectLinesCoverText();
        }
        // The clip left from the last copy or cut is freed before the next seed starts with none.
        if (clip) clip->DeleteChain();
    }
}

}  // namespace
