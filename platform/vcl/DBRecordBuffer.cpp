#include "platform/vcl/DBRecordBuffer.h"

#include <utility>

namespace {

// The data set's record buffers, reached as a derived class may reach them.
// Only the copies below use them, and always put back what they changed.
struct Buffers : TDataSet {
    static DbRow TDataSet::*Current() { return &Buffers::curRow_; }
    static DbRow TDataSet::*Calc() { return &Buffers::calcRow_; }
    static const DbRow* TDataSet::*Shown() { return &Buffers::filterRow_; }
};

}  // namespace

bool TRecordCopy::Is(const TBookmarkData* other) const {
    return bookmark && other && bookmark->owner == other->owner && bookmark->rid == other->rid;
}

std::shared_ptr<TBookmarkData> CurrentBookmark(TDataSet& dataSet) {
    if (!dataSet.Active() || dataSet.IsEmpty())
        return nullptr;
    return std::shared_ptr<TBookmarkData>(dataSet.GetBookmark());
}

TCursorWalk::TCursorWalk(TDataSet& dataSet) : dataSet_(dataSet) {
    dataSet_.DisableControls();
    beforeScroll_ = std::exchange(dataSet_.BeforeScroll, nullptr);
    afterScroll_ = std::exchange(dataSet_.AfterScroll, nullptr);
    if (!dataSet_.IsEmpty())
        start_ = dataSet_.GetBookmark();
}

TCursorWalk::~TCursorWalk() {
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

TRecordCopy TCursorWalk::Copy() const {
    TRecordCopy copy;
    copy.data = dataSet_.*Buffers::Current();
    copy.calc = dataSet_.*Buffers::Calc();
    copy.bookmark = CurrentBookmark(dataSet_);
    return copy;
}

TShowRecord::TShowRecord(TDataSet& dataSet, const TRecordCopy& record)
    : dataSet_(dataSet), oldRow_(dataSet.*Buffers::Shown()), oldCalc_(dataSet.*Buffers::Calc()) {
    dataSet_.*Buffers::Shown() = &record.data;
    DbRow& calc = dataSet_.*Buffers::Calc();
    // A copy made before a calculated field was added is shorter: the rest stays null.
    for (std::size_t i = 0; i < calc.size(); ++i)
        calc[i] = i < record.calc.size() ? record.calc[i] : DbValue{};
}

TShowRecord::~TShowRecord() {
    dataSet_.*Buffers::Shown() = oldRow_;
    dataSet_.*Buffers::Calc() = std::move(oldCalc_);
}
