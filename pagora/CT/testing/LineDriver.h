// Breaks a whole paragraph into lines against one measure, the way the
// paragraph reformat drives the line breaker, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"

namespace ct_testing {

struct BrokenLine {
    int32_t fStatus = 0;
    int32_t fStart = 0, fCount = 0;
    int32_t fX = 0, fY = 0;
    int32_t fWidth = 0;
    int32_t fLetterSpace = 0;
    uint32_t fAlignment = 0;
    scLeadRec fMaxLead;
    scXRect fInk;
    bool fEndsAtHyphenMark = false;  // the last record carries a hyphen mark
    std::u16string fText;
};

struct DriverOptions {
    int32_t fMeasure = 1000;
    uint32_t fFlags = 0;  // flush-left bits of the composed line
    int32_t fMaxLines = 100000;
    const void* fColumn = nullptr;
    bool fCollectText = true;  // fill BrokenLine::fText
};

std::vector<BrokenLine> BreakParagraph(scContUnit& para, const DriverOptions& options);
inline std::vector<BrokenLine> BreakParagraph(scContUnit& para, int32_t measure)
{
    DriverOptions options;
    options.fMeasure = measure;
    return BreakParagraph(para, options);
}

// A paragraph holding text in one spec (measured); the caller deletes it.
scContUnit* MakePara(const TypeSpec& spec, const std::u16string& text, const TypeSpec& paraSpec = TypeSpec());

// After a paragraph's text went in: its spec run covers the text, whose advances are measured.
void MeasureText(scContUnit& para);

// The same as MakePara for the characters fill(scNewChars&) puts straight into the
// paragraph's records, at most `room` of them.
template <typename Fill>
scContUnit* MakePara(const TypeSpec& spec, int32_t room, Fill&& fill)
{
    std::unique_ptr<scContUnit> para(new scContUnit(spec, nullptr, 0));
    para->GetCharArray().InsertChars(0, 0, room, fill);
    MeasureText(*para);
    return para.release();
}

}  // namespace ct_testing
