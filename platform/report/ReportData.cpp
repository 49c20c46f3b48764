// How bands read their data.
#include "platform/report/ReportData.h"

#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace report {

// Reads fields for the bands from a database data set or from rows in memory. Both sources look a
// field up by the part of its name after the last dot, so "a.b.total" finds total. A data set that
// is null or closed behaves like one at its end: First and Next do nothing, Eof is true and fields
// read as empty. Numbers come from the typed field where there is one, otherwise from parsing the
// text.
std::string WithoutTablePrefix(const std::string& field)
{
    const auto dot = field.rfind('.');
    return dot == std::string::npos ? field : field.substr(dot + 1);
}

// Tries the text as it stands, then with points turned into commas, so 12.5 is also read where the
// decimal sign is a comma.
bool TReportData::FieldNumber(const std::string& field, double& value) const
{
    const std::string text = FieldText(field);
    if (text.empty()) return false;
    if (TryStrToFloat(text, value)) return true;
    std::string swapped = text;
    std::replace(swapped.begin(), swapped.end(), '.', ',');
    return TryStrToFloat(swapped, value);
}

void TDataSetReportData::First()
{
    if (dataSet_ && dataSet_->Active()) dataSet_->First();
}

void TDataSetReportData::Next()
{
    if (dataSet_ && dataSet_->Active()) dataSet_->Next();
}

bool TDataSetReportData::Eof() const
{
    return !dataSet_ || !dataSet_->Active() || dataSet_->Eof();
}

std::string TDataSetReportData::FieldText(const std::string& field) const
{
    // Also covers a null data set, so dataSet_ can be used below.
    if (Eof()) return {};
    TField* f = dataSet_->FindField(WithoutTablePrefix(field));
    return f ? f->DisplayText() : std::string();
}

bool TDataSetReportData::FieldNumber(const std::string& field, double& value) const
{
    if (Eof()) return false;
    TField* f = dataSet_->FindField(WithoutTablePrefix(field));
    if (!f || f->IsNull()) return false;
    switch (f->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftAutoInc: value = f->AsFloat(); return true;
        // The qualified call runs the base version, which parses FieldText(); an unqualified one
        // would call this method again without end.
        case ftString: return TReportData::FieldNumber(field, value);
        default: return false;  // dates, memos, blobs print as their text
    }
}

// Goes by the field's type and not by a row, so it does not test Eof().
bool TDataSetReportData::NumericField(const std::string& field) const
{
    TField* f = dataSet_ ? dataSet_->FindField(WithoutTablePrefix(field)) : nullptr;
    if (!f) return false;
    switch (f->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftAutoInc: return true;
        default: return false;
    }
}

bool TDataSetReportData::HasField(const std::string& field) const
{
    return dataSet_ && dataSet_->FindField(WithoutTablePrefix(field)) != nullptr;
}

int TRowsReportData::Column(const std::string& field) const
{
    const std::string name = WithoutTablePrefix(field);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (SameText(columns_[i], name)) return static_cast<int>(i);
    return -1;
}

std::string TRowsReportData::FieldText(const std::string& field) const
{
    const int column = Column(field);
    if (column < 0 || Eof()) return {};
    const auto& row = rows_[row_];
    // A row may be shorter than the column list: with three columns and two texts, the third reads
    // as empty.
    return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : std::string();
}

}  // namespace report
