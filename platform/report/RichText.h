#pragma once
// Rich text in reports: RTF (or plain text, in the control's font) laid out
// and drawn by the rich edit of platform/vcl, with its fonts, sizes, styles,
// colours, alignment and indents. The control grows with its content like a
// stretching memo; the page keeps the RTF and draws it formatted on every
// device (preview, printer, PDF).

#include "platform/report/Controls.h"

#include <memory>
#include <string>

class TRichEdit;

namespace report {

// A rich edit holding `source`: RTF as it is, other text as plain text in `font`.
std::unique_ptr<TRichEdit> RichEditFor(const std::string& source, const TReportFont& font);
// The height in mm the content takes wrapped at `widthMm` (at least one line).
double RichTextHeight(const std::string& source, const TReportFont& font, double widthMm);
// The plain text of the content (paragraphs joined by line breaks).
std::string RichTextPlain(const std::string& source);

class TQRCustomRichText : public TQRCustomText {
public:
    TQRCustomRichText()
    {
        WordWrap = true;
        AutoSize = true;
        AutoStretch = true;
    }
    double TextHeight(const std::string& text) const override { return RichTextHeight(text, Font, Width); }
    bool Splittable() const override { return false; }  // RTF is not cut between lines

protected:
    std::uint8_t ExtraFlags() const override { return kTextRich; }
};

// Rich text typed into the report form.
class TQRRichText final : public TQRCustomRichText {
public:
    std::string Lines;  // RTF or plain text
    std::string Value(TPrintContext&) const override { return Lines; }
};

// Rich text from a memo field of the data.
class TQRDBRichText final : public TQRCustomRichText {
public:
    const TReportData* DataSet = nullptr;
    std::string DataField;
    std::string Value(TPrintContext& context) const override;
};

}  // namespace report
