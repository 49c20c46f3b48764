#pragma once
// How bands read their data: a small cursor interface (first, next, end,
// the text of a field by name), implemented for the database layer's data
// sets and for rows held in memory, so that reports can be tested without a
// database.

#include <map>
#include <string>
#include <vector>

class TDataSet;

namespace report {

class TReportData {
public:
    virtual ~TReportData() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The field's display text on the current row; empty at the end or for a
    // field the data does not have.
    virtual std::string FieldText(const std::string& field) const = 0;
    virtual bool HasField(const std::string& field) const = 0;
    // The field as a number, for masks; false when it is empty, missing or no number.
    // By default the text is read with the regional decimal comma or a point.
    // True when the field holds numbers (expressions then add it rather than join it as text).
    virtual bool NumericField(const std::string& field) const
    {
        (void)field;
        return false;
    }
    virtual bool FieldNumber(const std::string& field, double& value) const;
};

// A data set of the database layer (not owned). Fields are found by name,
// with or without a "table." prefix; the text is the field's display text.
class TDataSetReportData final : public TReportData {
public:
    explicit TDataSetReportData(TDataSet* dataSet) : dataSet_(dataSet) {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    std::string FieldText(const std::string& field) const override;
    bool HasField(const std::string& field) const override;
    bool NumericField(const std::string& field) const override;
    bool FieldNumber(const std::string& field, double& value) const override;
    TDataSet* DataSet() const { return dataSet_; }

private:
    TDataSet* dataSet_;
};

// Rows in memory: column names and one text per column and row.
class TRowsReportData final : public TReportData {
public:
    TRowsReportData() = default;
    explicit TRowsReportData(std::vector<std::string> columns) : columns_(std::move(columns)) {}
    void AddRow(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    std::size_t RowCount() const { return rows_.size(); }

    void First() override { row_ = 0; }
    void Next() override
    {
        if (row_ < rows_.size()) ++row_;
    }
    bool Eof() const override { return row_ >= rows_.size(); }
    std::string FieldText(const std::string& field) const override;
    bool HasField(const std::string& field) const override { return Column(field) >= 0; }

private:
    int Column(const std::string& field) const;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::size_t row_ = 0;
};

// "table.field" -> "field".
std::string WithoutTablePrefix(const std::string& field);

}  // namespace report
