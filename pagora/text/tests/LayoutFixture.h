// What the page and layout tests share: the engine on the program's text
// callbacks, a document's styles and spec manager, and a text box filled
// with a story in the body style.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/testing/EngineTest.h"
#include "platform/gdi/GdiRecording.h"

namespace text_testing {

class LayoutTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        fStyles.SetDefaults();
        fSpecs.ApplyStyleSet(fStyles);
    }
    // The slab at the rectangle holding the texts in style 6, composed.
    void Fill(CBTextSlab& slab, const CRect& rect, const std::vector<std::u16string>& texts, DWORD storyId = 7)
    {
        slab.SetRect(rect);
        ASSERT_TRUE(slab.SetStory(storyId));
        SCColumnAddStream(slab.GetFrameColumn(), ct_testing::MakeStory(fSpecs.GetStyleSpec(6), texts), nullptr);
        ASSERT_EQ(SCColumnRecompose(slab.GetFrameColumn(), nullptr), 0);
    }
    CBStyleSet fStyles;
    CBSpecManager fSpecs;
};

}  // namespace text_testing
