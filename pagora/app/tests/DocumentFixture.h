// What the document tests share: the engine on the program's text callbacks,
// the document's texts and error messages, and a several-page document with
// a story over linked boxes, a box, a line, running headers and footers and
// a description.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/DocumentStrings.h"
#include "pagora/app/ErrorMessages.h"
#include "pagora/app/PubDoc.h"
#include "pagora/layout/Line.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/DocumentParts.h"
#include "pagora/text/testing/EngineTest.h"
#include "platform/base/Text.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

namespace app_testing {

using text_testing::StoryText;

inline std::u16string Paragraph(int n)
{
    std::u16string words = u"Paragraph " + Utf8ToUtf16(std::to_string(n)) + u": ";
    static const char16_t* kWords[] = {u"Sing",    u"to",           u"me",     u"of",  u"the",    u"man,",
                                       u"Muse,",   u"the",          u"man",    u"of",  u"twists", u"and",
                                       u"turns",   u"driven",       u"time",   u"and", u"again",  u"off",
                                       u"course.", u"\u010Cakovec", u"\u2014", u"ž"};
    for (int i = 0; i < 40; ++i) words += std::u16string(kWords[(i + n) % 22]) + u" ";
    return words;
}

// The bytes of one stream of a compound file.
inline std::string StreamBytes(const std::string& path, const std::string& name)
{
    std::unique_ptr<CompoundFile> file = CompoundFile::Load(path);
    CompoundStream* stream = file->Root().OpenStream(name);
    return stream ? stream->Data() : std::string("<missing>");
}

// Three Letter pages of two columns: a story of 30 paragraphs over the
// four columns of pages 1 and 2 (its id into storyId), a box and a line on
// page 3, headers and footers on every page, and a description.
inline void BuildNewsletter(CBPubDoc& doc, DWORD& storyId, int pages = 3, int paragraphs = 30)
{
    ASSERT_TRUE(doc.OnNewDocument());
    CBLayoutManager& layout = doc.m_layout;
    CBSetupRecord s;
    s.margins = CRect(1080, 1080, 11160, 14760);
    s.columns = 2;
    s.gutter = 360;
    s.pages = pages;
    s.headersOn = s.footersOn = TRUE;
    s.headerHeight = s.footerHeight = 400;
    s.spacing = 200;
    ASSERT_TRUE(layout.BuildInitialLayout(s));
    std::vector<std::u16string> texts;
    for (int n = 1; n <= paragraphs; ++n) texts.push_back(Paragraph(n));
    CBTextSlab* first = text_testing::TextColumn(layout, 1, 0);
    CBStory* story = layout.CreateStory();
    ASSERT_TRUE(first->SetStory(story->GetId()));
    SCColumnAddStream(
        first->GetFrameColumn(), ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), texts), nullptr);
    story->InsertFrameAfter(0, first->GetId());
    story->AdoptColumnStream(*first);
    ASSERT_TRUE(text_testing::LinkColumns(layout, first, std::min(pages, 2), 2));
    ASSERT_EQ(SCColumnRecompose(first->GetFrameColumn(), nullptr), 0);
    storyId = story->GetId();
    text_testing::AddRunningText(layout, *layout.GetHeaderTemplateSlab(), u"Spring news \u2014 page ", true);
    text_testing::AddRunningText(layout, *layout.GetFooterTemplateSlab(), u"Pagora \u010Cakovec, folio ", false);
    if (pages >= 3) {
        ASSERT_NE(layout.CreateSlab(CRect(1440, 2000, 5000, 5000), 3, kindBox), nullptr);
        ASSERT_NE(layout.CreateLine(CPoint(1440, 6000), CPoint(9000, 6000), 3), nullptr);
    }
    doc.m_description = "Spring newsletter, \u010Dakovec edition";
    doc.SetModifiedFlag(TRUE);
}

class DocumentTest : public text_testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterDocumentStrings();
        InstallErrorMessages();
    }

    // BuildNewsletter's document.
    void Build(CBPubDoc& doc, int pages = 3, int paragraphs = 30) { BuildNewsletter(doc, fStoryId, pages, paragraphs); }

    DWORD fStoryId = 0;
};

}  // namespace app_testing
