#pragma once
// The format dialogs' samples stood in for: each keeps the records it was given.

#include "pagora/dialogs/FormatRecords.h"

#include <vector>

template <class Sample, class Record>
class RecordingSampleOf : public Sample {
public:
    void SetFormat(const Record& format) override { formats.push_back(format); }
    std::vector<Record> formats;
};

using RecordingCharSample = RecordingSampleOf<CBCharFormatSample, CBCharFormat>;
using RecordingParaSample = RecordingSampleOf<CBParaFormatSample, CBParaFormat>;
