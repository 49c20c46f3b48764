// The fixture of the selection, editing, cursor, word and search tests: a
// story of paragraphs in one spec (100-twip characters, 100-twip word
// spaces, lead 240, first baseline 200) composed into a flow of columns
// 1000 twips wide, so "aaaa bbbb cccc dddd" sets two words a line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

class SelectStory : public ::testing::Test {
protected:
    ct_testing::EngineSession session;
    TypeSpec spec = ct_testing::MakeSpec(200);
    std::vector<scColumn*> flow;

    scContUnit* Compose(const std::vector<std::u16string>& texts, int columns = 1, int32_t depth = 20000)
    {
        flow = ct_testing::MakeFlow(columns, 1000, depth, ct_testing::MakeStory(spec, texts));
        EXPECT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        return flow[0]->GetStream();
    }
    scContUnit* Para(int index) const
    {
        scContUnit* p = flow[0]->GetStream();
        while (p && index-- > 0) p = p->GetNext();
        return p;
    }
    int ParaCount() const
    {
        int n = 0;
        for (scContUnit* p = flow[0]->GetStream(); p; p = p->GetNext()) ++n;
        return n;
    }
    static std::u16string Text(const scContUnit* p)
    {
        std::u16string text;
        for (int32_t i = 0; i < p->GetContentSize(); ++i)
            text += static_cast<char16_t>(p->GetCharArray().Record(i).character);
        return text;
    }
    std::u16string Text(int index) const { return Text(Para(index)); }
    scSelection& Sel() { return *SCFlowSelection(flow[0]); }
    // A range in one paragraph, or across two.
    scSelection& Select(int para, int32_t start, int32_t end) { return Select(para, start, para, end); }
    scSelection& Select(int markPara, int32_t markOffset, int pointPara, int32_t pointOffset)
    {
        scSelection& s = Sel();
        s.fMark.SetPara(Para(markPara), markOffset);
        s.fPoint.SetPara(Para(pointPara), pointOffset);
        s.fMark.fAtLineEnd = s.fPoint.fAtLineEnd = 0;
        s.fMark.Refresh(true);
        s.fPoint.Refresh(true);
        return s;
    }
    // Every line of the flow covers its paragraph's text exactly, in order.
    void ExpectLinesCoverText() const
    {
        const std::vector<ct_testing::FlowLine> lines = ct_testing::FlowLines(flow[0]);
        int para = 0;
        int32_t next = 0;
        for (const ct_testing::FlowLine& l : lines) {
            if (l.fPara != para) {
                EXPECT_EQ(next, Para(para)->GetContentSize()) << "paragraph " << para;
                EXPECT_EQ(l.fPara, para + 1);
                para = l.fPara, next = 0;
            }
            EXPECT_EQ(l.fStart, next) << "paragraph " << para;
            next = l.fEnd;
        }
        EXPECT_EQ(para, ParaCount() - 1);
        EXPECT_EQ(next, Para(para)->GetContentSize());
        for (const scColumn* col = flow[0]; col; col = col->GetNext()) {  // the count each column keeps
            int32_t chain = 0;
            for (const scTextline* line = col->GetFirstline(); line; line = line->Next()) ++chain;
            EXPECT_EQ(col->LineCount(), chain) << "column " << col->GetFlowNumber();
        }
    }
};
