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
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

namespace text_testing {

class LayoutTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetScreenSizeForTesting(1920, 1080);
        CBFontCache::Create();
        fPrevious = SCSetAppServices(&fServices);
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
        fStyles.SetDefaults();
        fSpecs.ApplyStyleSet(fStyles);
    }
    void TearDown() override
    {
        SCToolkitFini();
        SCSetAppServices(fPrevious);
        CBFontCache::Destroy();
        SetScreenSizeForTesting(0, 0);
        OffscreenTest::TearDown();
    }
    // The slab at the rectangle holding the texts in style 6, composed.
    void Fill(CBTextSlab& slab, const CRect& rect, const std::vector<std::u16string>& texts, DWORD storyId = 7)
    {
        slab.SetRect(rect);
        ASSERT_TRUE(slab.SetStory(storyId));
        SCColumnAddStream(slab.GetFrameColumn(), ct_testing::MakeStory(fSpecs.GetStyleSpec(6), texts), nullptr);
        ASSERT_EQ(SCColumnRecompose(slab.GetFrameColumn(), nullptr), 0);
    }
    CBTextServices fServices;
    scAppServices* fPrevious = nullptr;
    CBStyleSet fStyles;
    CBSpecManager fSpecs;
};

}  // namespace text_testing
