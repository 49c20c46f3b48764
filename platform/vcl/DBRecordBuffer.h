#pragma once
// The records a multi-row control (the grid, the lookup lists) keeps of a
// data set. The data set holds one current record, so such a control reads
// the others by walking its cursor (TCursorWalk) and keeps a copy of each
// (TDataSet::CopyRecord). While a copy is shown (TDataSet::ShowRecordCopy)
// the data set's fields read it, so display texts, calculated fields and a
// program's drawing handlers see that row without the cursor moving and
// without any event.

#include "platform/db/DataSet.h"

// Moves the cursor from the current record and puts it back at the end.
// Meanwhile the controls are disabled (they hear one data-set change when it
// ends) and the program's BeforeScroll and AfterScroll handlers are held
// back, since no person moved. Only in browse state.
class TCursorWalk {
public:
    explicit TCursorWalk(TDataSet& dataSet);
    ~TCursorWalk();
    TCursorWalk(const TCursorWalk&) = delete;
    TCursorWalk& operator=(const TCursorWalk&) = delete;

private:
    TDataSet& dataSet_;
    TBookmark start_ = nullptr;
    TDataSetNotifyEvent beforeScroll_, afterScroll_;
};
