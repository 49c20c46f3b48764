// A story that takes most of the composition paths (justified, ragged,
// centred and right lines, hyphenation, kerning, letter spacing, spec
// changes inside paragraphs, tabs, line breaks, dashes, initial capitals,
// keep rules) composed at four widths, then edited and composed again. The
// digests of every line and character record are pinned: speed-ups of the
// engine must leave every one of them as it is.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/testing/CompositionDigest.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

// Words and lengths come from a fixed seed, so each call returns the same 120 paragraphs and their
// digests can be pinned. Adding, dropping or moving an entry of the word list changes which words
// are drawn, and with them the digests.
std::vector<std::u16string> StoryTexts()
{
    static const char16_t* const words[] = {u"the",
                                            u"goddess",
                                            u"of",
                                            u"wisdom",
                                            u"spoke",
                                            u"and",
                                            u"sailed",
                                            u"across",
                                            u"wine-dark",
                                            u"sea",
                                            u"to",
                                            u"Ithaca,",
                                            u"where",
                                            u"suitors",
                                            u"feasted.",
                                            u"hyphenation",
                                            u"Odysseus",
                                            u"\u2014",
                                            u"\u010de\u0161\u0107e",
                                            u"AVA",
                                            u"\u2019twas",
                                            u"extraordinarily",
                                            u"a\tb",
                                            u"line\nbreak",
                                            u"Telemachus",
                                            u"wa",
                                            u"To",
                                            u"counterbalancing"};
    const size_t count = sizeof words / sizeof words[0];
    std::vector<std::u16string> texts;
    unsigned seed = 11;
    for (int p = 0; p < 120; ++p) {
        std::u16string text;
        // The remainder is taken first: lengths run 5, 17, 29, 41, 53, 65, 77 words and start
        // again with the eighth paragraph.
        const int length = 5 + p % 7 * 12;
        for (int w = 0; w < length; ++w) {
            // Unsigned arithmetic wraps, so the overflow is well defined. With 32 bits, 11 becomes
            // 3548745448; shifted right by 16 that is 54149, whose remainder by the 28 words is
            // 25, so the story opens with "wa". The seed runs on from paragraph to paragraph:
            // changing one length shifts the words of all later ones.
            seed = seed * 1103515245u + 12345u;
            if (w > 0) text += u' ';
            text += words[(seed >> 16) % count];
        }
        texts.push_back(text);
    }
    return texts;
}

// The position in the returned list matters: MakeVariedStory picks a spec by paragraph index
// modulo the list's size, so inserting or moving one restyles the story.
std::vector<TypeSpec> ParagraphSpecs()
{
    const auto para = [](uint32_t alignment, const std::function<void(scSpecRecord&)>& more) {
        return MakeSpec(240, [&](scSpecRecord& r) {
            r.fAlignment = alignment;
            // The first spec passes {} and so an empty std::function, which would throw if called.
            if (more) more(r);
        });
    };
    return {
        para(kAlignJustified, {}),
        para(kAlignLeft,
             [](scSpecRecord& r) {
                 r.fHyphenate = 1;
                 r.fHyphZone = 300;
                 r.fRagTolerance = 50;
             }),
        para(kAlignCentred, [](scSpecRecord& r) { r.fSpaceAfter = 60; }),
        para(kAlignRight | kAlignHangEnd, [](scSpecRecord& r) { r.fRightHang = 5000; }),
        para(kAlignJustified | kAlignHangStart,
             [](scSpecRecord& r) {
                 r.fHyphenate = 1;
                 r.fMaxHyphLines = 1;
                 r.fFirstIndent = 360;
                 r.fFirstIndentLines = 1;
                 r.fLeftHang = 5000;
                 r.fMinLetterSpace = -10;
                 r.fMaxLetterSpace = 30;
                 r.fParaFlags = kParaKeepTogether;
             }),
        para(kAlignJustified | kAlignJustifyLast,
             [](scSpecRecord& r) {
                 r.fParaFlags = kParaInitialCap | kParaKeepNext;
                 // Three times the 240 the spec itself is made with.
                 r.fInitialSize = 720;
                 r.fInitialVGap = 40;
                 r.fLinesAtFoot = 2;
                 r.fLinesAtHead = 2;
             }),
    };
}

// Every paragraph in its paragraph spec, with a run in a larger, kerned,
// hyphenating spec in every third one.
scContUnit* MakeVariedStory(const std::vector<TypeSpec>& paraSpecs, const TypeSpec& text, const TypeSpec& emphasis)
{
    scContUnit* story = MakeStory(text, StoryTexts());
    int i = 0;
    for (scContUnit* p = story; p; p = p->GetNext(), ++i) {
        // Specs repeat every 6 paragraphs and lengths every 7, so the first 42 paragraphs already
        // pair each spec with each length.
        p->SetDefinedSpec(paraSpecs[static_cast<size_t>(i) % paraSpecs.size()]);
        // An index with remainder 1 by 3 has remainder 1 or 4 by 6, so these runs fall only in the
        // ragged left spec and in the justified one with a first indent. The size test passes over
        // paragraphs too short to hold the run with text after it.
        if (i % 3 == 1 && p->GetContentSize() > 40) p->ApplyCharSpec(emphasis, 12, 30, true);
    }
    return story;
}

std::string Hex(uint64_t value)
{
    char text[20];
    // Padding to 16 digits keeps leading zeros, so the text can be compared with the pinned
    // literals; with the closing zero it takes 17 of the 20 bytes.
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

}  // namespace

// Each width leaves two digests, one of a flow composed from nothing and one after ReformatStream
// has worked on that composed flow, so both ways of composing are pinned.
TEST(CompositionDigest, ComposedLinesAndRecordsStayAsTheyAre)
{
    EngineSession session;
    FakeApp& app = session.App();
    // For 'a', 97 * 37 is 3589, which leaves 89 and a width of 789. As 37 and 500 share no factor,
    // the 26 letters all get different widths, from 700 to 1199, and a mix-up of characters shows
    // in the line breaks.
    for (char16_t c = u'a'; c <= u'z'; ++c) app.fFont.fWidths[c] = 700 + (c * 37) % 500;
    app.fFont.fWidths[u'A'] = 1400;
    app.fFont.fWidths[u'V'] = 1350;
    app.fFont.fWidths[u'T'] = 1200;
    app.fFont.fWidths[u' '] = 512;
    app.fFont.fKerns[{u'A', u'V'}] = -160;
    app.fFont.fKerns[{u'V', u'A'}] = -160;
    app.fFont.fKerns[{u'T', u'o'}] = -120;
    app.fFont.fKerns[{u'w', u'a'}] = -60;
    app.fHyphenator.Add(u"hy-phen-ation");
    app.fHyphenator.Add(u"ex-tra-or-di-nar-i-ly");
    app.fHyphenator.Add(u"coun-ter-bal-anc-ing");
    app.fHyphenator.Add(u"te-lem-a-chus");

    const std::vector<TypeSpec> paraSpecs = ParagraphSpecs();
    const TypeSpec text = MakeSpec(240, [](scSpecRecord& r) {
        r.fHyphenate = 1;
        r.fMaxLetterSpace = 20;
    });
    const TypeSpec emphasis = MakeSpec(300, [](scSpecRecord& r) {
        r.fKern = 1;
        r.fHyphenate = 1;
        r.fTracking = 4;
        r.fLeading = 80;
    });

    const int32_t widths[] = {400 * 20, 150 * 20, 60 * 20, 25 * 20};
    std::vector<std::string> digests;
    for (const int32_t width : widths) {
        // The story is built anew for each width, since the edits below change its text.
        std::vector<scColumn*> flow = MakeFlow(400, width, 720 * 20, MakeVariedStory(paraSpecs, text, emphasis));
        ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        bool overflow = true;
        SCColumnHasOverflow(flow.back(), overflow);
        // With overflow, the digest would cover only the part of the story that found a column.
        EXPECT_FALSE(overflow) << width;
        digests.push_back(Hex(CompositionDigest(flow[0])));

        // a word typed near the start and a paragraph's first characters deleted
        scContUnit* second = flow[0]->GetStream()->GetNext();
        // The offset stays 3 for all four keys instead of moving on with the typing, and the
        // second digest depends on that. It lies ahead of offset 12, where an emphasised run
        // starts.
        for (const char16_t c : std::u16string(u"new ")) TypeKey(second, 3, c);
        scColumnInfoList info;
        ReformatStream(flow[0], second, kTicksUnlimited, &info);
        scContUnit* tenth = second;
        // From index 1, eight steps lead to index 9, the tenth paragraph.
        for (int i = 0; i < 8; ++i) tenth = tenth->GetNext();
        // A backspace takes the character before its offset, so 1 is the lowest offset that
        // removes one inside the paragraph; repeated, it eats the text from the front.
        for (int i = 0; i < 5; ++i) TypeKey(tenth, 1, scBackSpace);
        ReformatStream(flow[0], tenth, kTicksUnlimited, &info);
        digests.push_back(Hex(CompositionDigest(flow[0])));

        // Last column first, so that each one has no successor when it is deleted.
        for (auto it = flow.rbegin(); it != flow.rend(); ++it) SCColumnDelete(*it);
    }
    // each width: as composed, then after the two edits (a paragraph marked
    // for measuring or breaking marks its first line's column invalid, which a
    // column finished earlier in the walk keeps until its next recomposition)
    const std::vector<std::string> expected = {
        "e170e6e615cf8dd3",
        "c05d7a85c17ee8b5",  // 400 points
        "c2146f261a6dc9dd",
        "9bce63609a52ec9e",  // 150
        "fab4e02799167d4d",
        "8a198f2946afc2da",  // 60
        "beebded67ab86cd1",
        "22eb540431dd3ab5",  // 25
    };
    // Compared once after the loop, so a failure shows the digests of all widths together.
    EXPECT_EQ(digests, expected);
}
