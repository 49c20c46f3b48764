// What the story tests share: the engine's test font and drawer with the
// program's references, fields and hyphenation, and a text box stand-in.
#pragma once

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"

namespace text_testing {

class StoryApp : public ct_testing::FakeApp {
public:
    TypeSpec ReadSpecRef(void* c, int32_t n) override { return fText.ReadSpecRef(c, n); }
    int32_t WriteSpecRef(void* c, const TypeSpec& s) override
    {
        if (fFailWrites) SCRaise(eFileError);
        return fText.WriteSpecRef(c, s);
    }
    scFieldObject* CreateFieldObject(void* o, uint8_t k) override { return fText.CreateFieldObject(o, k); }
    int32_t Hyphenate(const uint16_t* word, uint16_t* flags) override { return fText.Hyphenate(word, flags); }
    int32_t GetInitialSpec(const TypeSpec& p, const TypeSpec& c, scInitialDesc& d, uint16_t code) override
    {
        return fText.GetInitialSpec(p, c, d, code);
    }
    CBTextServices fText;
    bool fFailWrites = false;  // the engine's writer fails at the first spec
};

// A text box stand-in: an id and an engine column owned by it.
class TestFrame : public CBTextFrame {
public:
    explicit TestFrame(DWORD id, int32_t width = 20000, int32_t depth = 20000) : fId(id)
    {
        SCColumnNew(fColumn, this, width, depth);
    }
    DWORD GetFrameId() const override { return fId; }
    scColumn* GetFrameColumn() const override { return fColumn; }
    DWORD fId;
    scColumn* fColumn = nullptr;
};

}  // namespace text_testing
