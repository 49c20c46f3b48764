// Stories and flows of columns for tests and benchmarks: a stream built
// from texts, a flow of linked columns holding it, and the composed lines
// read back as plain records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/testing/LineDriver.h"

namespace ct_testing {

// A stream of one measured paragraph per text, in one spec; the caller owns it
// (or hands it to a flow).
scContUnit* MakeStory(const TypeSpec& spec, const std::vector<std::u16string>& texts);

// The same stream built a paragraph at a time (the text need not be kept).
class StoryBuilder {
public:
    explicit StoryBuilder(const TypeSpec& spec) : fSpec(spec) {}
    scContUnit& Add(const std::u16string& text) { return Append(MakePara(fSpec, text)); }
    // the characters fill(scNewChars&) puts, at most `room` of them (see MakePara)
    template <typename Fill>
    scContUnit& Add(int32_t room, Fill&& fill)
    {
        return Append(MakePara(fSpec, room, fill));
    }
    scContUnit* Finish() const { return fFirst; }  // the first paragraph (numbered as added), or none

private:
    scContUnit& Append(scContUnit* para);
    TypeSpec fSpec;
    scContUnit* fFirst = nullptr;
    scContUnit* fLast = nullptr;
    int32_t fIndex = 0;
};

// A flow of count linked columns of one size, ready for composition (not
// composed); the first column holds the stream when one is given.
std::vector<scColumn*> MakeFlow(int count, int32_t width, int32_t depth, scContUnit* stream = nullptr);

// A composed line as tests compare it.
struct FlowLine {
    int32_t fColumn = 0;  // flow number
    int32_t fPara = 0;    // paragraph index
    int32_t fStart = 0, fEnd = 0;
    int32_t fX = 0, fY = 0;
    bool fLast = false;
    bool operator==(const FlowLine&) const = default;
};
std::vector<FlowLine> FlowLines(const scColumn* first);

// Types one key into a paragraph at an offset (a character, or one of the
// engine's key codes) and marks what it touched.
void TypeKey(scContUnit* para, int32_t offset, uint16_t code);

}  // namespace ct_testing
