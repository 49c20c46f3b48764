#pragma once
// The records a multi-row control (the grid, the lookup lists) keeps of a
// data set. The data set holds one current record, so such a control reads
// the others by walking its cursor (TCursorWalk) and keeps a copy of each
// (TRecordCopy). While a copy is shown (TShowRecord) the data set's fields
// read it, so display texts, calculated fields and a program's drawing
// handlers see that row without the cursor moving and without any event.

#include <memory>

#include "platform/db/DataSet.h"

// One record as the data set held it: stored values, calculated and lookup
// values, and a bookmark to come back to it.
struct TRecordCopy {
    DbRow data;
    DbRow calc;
    std::shared_ptr<TBookmarkData> bookmark;
    bool Is(const TBookmarkData* other) const;
};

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
    // A copy of the current record.
    TRecordCopy Copy() const;

private:
    TDataSet& dataSet_;
    TBookmark start_ = nullptr;
    TDataSetNotifyEvent beforeScroll_, afterScroll_;
};

// While alive, the data set's fields read `record` instead of the current one.
class TShowRecord {
public:
    TShowRecord(TDataSet& dataSet, const TRecordCopy& record);
    ~TShowRecord();
    TShowRecord(const TShowRecord&) = delete;
    TShowRecord& operator=(const TShowRecord&) = delete;

private:
    TDataSet& dataSet_;
    const DbRow* oldRow_;
    DbRow oldCalc_;
};

// A bookmark of the current record (null for an empty data set), freed with the pointer.
std::shared_ptr<TBookmarkData> CurrentBookmark(TDataSet& dataSet);
