// The records a multi-row control (the grid, the lookup lists) keeps of a data set.
#include "platform/vcl/DBRecordBuffer.h"

#include <utility>

TCursorWalk::TCursorWalk(TDataSet& dataSet) : dataSet_(dataSet)
{
    dataSet_.DisableControls();
    beforeScroll_ = std::exchange(dataSet_.BeforeScroll, nullptr);
    afterScroll_ = std::exchange(dataSet_.AfterScroll, nullptr);
    if (!dataSet_.IsEmpty()) start_ = dataSet_.GetBookmark();
}

TCursorWalk::~TCursorWalk()
{
    if (start_) {
        try {
            dataSet_.GotoBookmark(start_);
        } catch (...) {
            // The record went away meanwhile (another cursor deleted it): the
            // cursor stays where the walk ended, and the controls hear of it below.
        }
        dataSet_.FreeBookmark(start_);
    }
    dataSet_.BeforeScroll = std::move(beforeScroll_);
    dataSet_.AfterScroll = std::move(afterScroll_);
    dataSet_.EnableControls();
}
