#pragma once
// Small helpers for building reports over rows in memory.

#include "platform/report/QuickRep.h"

#include <string>
#include <vector>

namespace report::testing {

// Rows with one column per name; each row is a list of texts.
inline TRowsReportData Rows(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows)
{
    TRowsReportData data(std::move(columns));
    for (auto& row : rows) data.AddRow(std::move(row));
    return data;
}

inline TQRDBText& AddField(TQRCustomBand& band, const TReportData& data, const std::string& field, double left,
                           double width = 30)
{
    TQRDBText& text = band.Add<TQRDBText>("qr" + field, left, 0.5, width, 4);
    text.DataSet = &data;
    text.DataField = field;
    return text;
}

// The band names of every page, pages joined by " | ", bands by " ".
inline std::string Layout(const TPreparedPages& pages)
{
    std::string out;
    for (int p = 0; p < pages.PageCount(); ++p) {
        if (p) out += " | ";
        bool first = true;
        for (const auto& name : pages.BandNames(p)) {
            if (!first) out += ' ';
            out += name;
            first = false;
        }
    }
    return out;
}

// The texts of a page joined by " ".
inline std::string TextsOf(const TPreparedPages& pages, int page)
{
    std::string out;
    for (const auto& text : pages.Texts(page)) {
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

}  // namespace report::testing
