// The fixture of tests that compose text: an offscreen application on a
// 1920 x 1080 screen, the font cache, the program's text services as the
// engine's application and the engine started; all undone after.
#pragma once

#include <gtest/gtest.h>

#include "pagora/CT/SCAPI.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/TextServices.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"

namespace text_testing {

class EngineTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        SetScreenSizeForTesting(1920, 1080);
        CBFontCache::Create();
        fPrevious = SCSetAppServices(&fServices);
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
    }
    void TearDown() override
    {
        SCToolkitFini();
        SCSetAppServices(fPrevious);
        CBFontCache::Destroy();
        SetScreenSizeForTesting(0, 0);
        OffscreenTest::TearDown();
    }
    CBTextServices fServices;
    scAppServices* fPrevious = nullptr;
};

}  // namespace text_testing
