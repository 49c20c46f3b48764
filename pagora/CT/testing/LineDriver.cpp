// Breaks a whole paragraph into lines against one measure, the way the paragraph reformat drives
// the line breaker, for tests and benchmarks.
#include "pagora/CT/testing/LineDriver.h"

#include "pagora/CT/SCSTCACH.h"

namespace ct_testing {

// Calls BRKLineBreak once per line and copies each composed line into a BrokenLine. The start
// offset, the vertical position and the previous line's width pass from one turn to the next, and
// the loop ends at the paragraph's end, at an empty line or at fMaxLines. MakePara builds a
// paragraph to feed it, using MeasureText to fit the spec run to the text and measure it.
std::vector<BrokenLine> BreakParagraph(scContUnit& para, const DriverOptions& options)
{
    std::vector<BrokenLine> lines;
    lines.reserve(static_cast<size_t>(para.GetContentSize() / 16 + 4));
    const TypeSpec paraSpec = para.GetDefinedSpec() ? para.GetDefinedSpec() : para.SpecAtStart();
    scStyleCache::SetPara(&para, paraSpec);
    if (para.Marked(scINVALID)) para.Remeasure();
    scCharLock lock(para.GetCharArray());
    // The first line has no line before it, so its previous width is the lowest 32-bit integer.
    int32_t offset = 0, runIndex = 0, y = 0, previousWidth = static_cast<int32_t>(0x80000000u);
    int16_t hyphens = 0;
    for (int16_t number = 0; static_cast<int32_t>(lines.size()) < options.fMaxLines; ++number) {
        scComposedLine line;
        line.fCharRecs = lock.Records();
        line.fRecordCount = para.GetCharArray().GetNumItems();
        line.fStartOffset = offset;
        line.fOrgY = y;
        line.fMeasure = options.fMeasure;
        line.fPrevWidth = previousWidth;
        line.fFlags = options.fFlags;
        line.fColumn = options.fColumn;
        const TypeSpec startSpec = para.GetSpecRun().SpecAt(offset);
        line.fMaxLeadSpec = startSpec;
        line.fInkExtents = scStyleCache::Select(startSpec).InkExtents();
        int32_t count = 0, letter = 0;
        int32_t status =
            BRKLineBreak(lock.Records(), para.GetSpecRun(), offset, count, line, number, hyphens, runIndex, letter);
        BrokenLine out;
        out.fStatus = status;
        out.fStart = offset;
        out.fCount = count;
        out.fX = line.fOrgX;
        out.fY = line.fOrgY;
        out.fWidth = line.fWidth;
        out.fLetterSpace = letter;
        out.fAlignment = line.fAlignment;
        out.fMaxLead = line.fMaxLead;
        out.fInk = line.fInkExtents;
        out.fEndsAtHyphenMark = count > 0 && lock[offset + count - 1].HasHyphenMark();
        if (options.fCollectText)
            for (int32_t i = offset; i < offset + count; ++i) out.fText += static_cast<char16_t>(lock[i].character);
        lines.push_back(out);
        // A line of no characters would leave the offset where it is and repeat until fMaxLines.
        // The test follows push_back, so this last line is in the result too.
        if (count == 0 || status == eBreakParaEnd) break;
        offset += count;
        // Leads add up from 0: after lines of 12 and 14, the third starts at 26.
        y += line.fMaxLead.Sum();
        previousWidth = line.fWidth;
    }
    return lines;
}

scContUnit* MakePara(const TypeSpec& spec, const std::u16string& text, const TypeSpec& paraSpec)
{
    auto* para = new scContUnit(paraSpec ? paraSpec : spec, nullptr, 0);
    // The paragraph was created with paraSpec, so the text's own spec is laid over the run when
    // the two differ.
    if (paraSpec && paraSpec != spec) para->GetSpecRun().ApplySpec(spec, 0, kEndOffset);
    para->GetCharArray().Insert(text, 0, 0);
    MeasureText(*para);
    return para;
}

void MeasureText(scContUnit& para)
{
    // The run's length comes from the content size at this moment, so the text must be in before
    // the call.
    para.GetSpecRun().SetContentSize(para.GetContentSize());
    para.Remeasure();
}

}  // namespace ct_testing
