// What the tests of a story's formatting, styles and text transfer share: a
// real text box of an offscreen document holding a story in the body style,
// a selection editing it, and small helpers to select, derive and read specs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/tests/LayoutFixture.h"

namespace text_testing {

constexpr int kBody = 6;  // 12-point Arial

class StoryEditTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        if (HasFatalFailure()) return;
    }
    void TearDown() override
    {
        fStory.SetEditor(nullptr);
        fSel.End();
        fBox.reset();  // while the engine runs
        LayoutTest::TearDown();
    }

    // The box (5 x 5 inches) holding the paragraphs in the body style, a caret at the start.
    void Make(const std::vector<std::u16string>& texts)
    {
        Fill(fSlab, CRect(0, 0, 7200, 7200), texts, fStory.GetId());
        fStory.InsertFrameAfter(0, fSlab.GetId());
        ASSERT_TRUE(fStory.AdoptColumnStream(fSlab));
        ASSERT_EQ(fSel.Start(fSlab.GetFrameColumn(), {30, 30}), 0);
        fStory.SetEditor(&fSel);
        ASSERT_EQ(fStory.GetEditor(), &fSel);
        Select(0, 0, 0, 0);
    }
    scTextLocation At(int32_t para, int32_t offset)
    {
        scTextLocation at;
        at.fStream = fStory.GetStream();
        at.fParaNumber = para;
        at.fOffset = offset;
        return at;
    }
    void Select(int32_t p0, int32_t o0, int32_t p1, int32_t o1)
    {
        fSel.Hilite(At(p0, o0), At(p1, o1));
        fStory.RefreshInsertionSpec();
    }
    void Caret(int32_t para, int32_t offset) { Select(para, offset, para, offset); }

    scContUnit* Para(int32_t n)
    {
        scContUnit* p = fStory.GetStream();
        while (p && n-- > 0) p = p->GetNext();
        return p;
    }
    // The spec of the character at the offset (the one after it).
    TypeSpec CharSpec(int32_t para, int32_t offset) { return Para(para)->SpecAtOffset(offset + 1); }
    scSpecRecord CharRecord(int32_t para, int32_t offset) { return CurrentSpecRecord(CharSpec(para, offset)); }
    TypeSpec ParaSpec(int32_t para) { return Para(para)->GetDefinedSpec(); }
    scSpecRecord ParaRecord(int32_t para) { return CurrentSpecRecord(ParaSpec(para)); }
    std::u16string Text(int32_t para)
    {
        std::u16string text;
        Para(para)->GetCharArray().GetChars(text, 0, Para(para)->GetCharArray().ContentSize());
        return text;
    }

    TypeSpec Style(int n) { return fSpecs.GetStyleSpec(n); }
    // A spec derived from the base with the entries.
    static TypeSpec Derive(const TypeSpec& base, const std::vector<scSpecEntry>& entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        list.Reset();
        return AsSpec(base)->Derive(list);
    }
    // The spec of a range of characters, or of a paragraph, set directly.
    void SetChars(int32_t para, int32_t start, int32_t end, const TypeSpec& spec)
    {
        scSpecList list;
        list.SetStream(fStory.GetStream());
        list.Append(scSpecSpan{para, start, spec});
        list.Append(scSpecSpan{para, end, TypeSpec()});
        ASSERT_EQ(SCStreamApplyCharSpecs(fStory.GetStream(), list, nullptr), 0);
    }
    void SetParaSpec(int32_t para, const TypeSpec& spec)
    {
        scSpecList list;
        ASSERT_EQ(SCStreamGetParaSpecs(fStory.GetStream(), list), 0);
        for (uint32_t i = 0; i < list.NumItems(); ++i)
            if (list[i].fStart == para) list[i].fSpec = spec;
        ASSERT_EQ(SCStreamApplyParaSpecs(fStory.GetStream(), list, nullptr), 0);
    }

    layout_testing::TestDocument fDocument;
    std::unique_ptr<CBTextSlab> fBox = std::make_unique<CBTextSlab>();
    CBTextSlab& fSlab = *fBox;
    CBStory fStory;
    CBTextSelection fSel;
};

inline scSpecEntry Entry(const char (&tag)[5], int32_t value)
{
    return scSpecEntry(SpecTag(tag), value);
}

}  // namespace text_testing
