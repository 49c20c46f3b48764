// Stories and flows of columns for tests and benchmarks: a stream built from texts, a flow of
// linked columns holding it, and the composed lines read back as plain records.
#include "pagora/CT/testing/FlowDriver.h"

#include "pagora/CT/testing/LineDriver.h"

namespace ct_testing {

scContUnit& StoryBuilder::Append(scContUnit* para)
{
    para->SetParaIndex(fIndex++);
    if (fLast)
        static_cast<scTBObj*>(fLast)->AppendChain(para);  // at the end: nothing after it to renumber
    else
        fFirst = para;
    fLast = para;
    return *para;
}

scContUnit* MakeStory(const TypeSpec& spec, const std::vector<std::u16string>& texts)
{
    StoryBuilder builder(spec);
    for (const std::u16string& text : texts) builder.Add(text);
    return builder.Finish();
}

std::vector<scColumn*> MakeFlow(int count, int32_t width, int32_t depth, scContUnit* stream)
{
    std::vector<scColumn*> columns;
    for (int i = 0; i < count; ++i) {
        scColumn* col = nullptr;
        SCColumnNew(col, nullptr, width, depth);
        if (!columns.empty()) SCColumnLink(columns.back(), col, false, nullptr);
        columns.push_back(col);
    }
    if (stream && !columns.empty()) SCColumnAddStream(columns.front(), stream, nullptr);
    return columns;
}

std::vector<FlowLine> FlowLines(const scColumn* first)
{
    std::vector<FlowLine> lines;
    for (const scColumn* col = first; col; col = col->GetNext())
        for (const scTextline* line = col->GetFirstline(); line; line = line->Next()) {
            FlowLine out;
            out.fColumn = col->GetFlowNumber();
            out.fPara = line->GetPara() ? line->GetPara()->GetParaIndex() : -1;
            out.fStart = line->GetStartOffset();
            out.fEnd = line->GetEndOffset();
            out.fX = line->GetOrigin().x;
            out.fY = line->GetOrigin().y;
            out.fLast = line->Marked(scLASTLINE);
            lines.push_back(out);
        }
    return lines;
}

void TypeKey(scContUnit* para, int32_t offset, uint16_t code)
{
    scKeyRec key;
    key.fKeyCode = code;
    key.fSpec = para->SpecAtOffset(offset);
    para->KeyStroke(key, offset);
}

}  // namespace ct_testing
