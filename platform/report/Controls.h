#pragma once
// The printable controls of a band. Positions and sizes are millimetres
// from the band's top-left corner. A control prints into the page the
// report engine hands it; an OnPrint handler may change the text just before
// it goes onto the page.

#include "platform/base/DateTime.h"
#include "platform/report/PageModel.h"

#include <functional>
#include <memory>
#include <string>

namespace report {

class TQRCustomBand;
class TReportData;

// What a control needs from the run that prints it.
class TPrintContext {
public:
    virtual ~TPrintContext() = default;
    virtual TReportPage& Page() = 0;
    virtual std::uint16_t Font(const TReportFont& font) = 0;
    virtual std::uint16_t BandIndex() const = 0;
    virtual int PageNumber() const = 0;
    virtual int DetailNumber() const = 0;  // records printed so far by the report's detail band
    virtual TDateTime PrintMoment() const = 0;
    virtual const std::string& ReportTitle() const = 0;
    virtual const TReportData* ReportData() const = 0;
};

class TQRPrintable {
public:
    virtual ~TQRPrintable() = default;
    std::string Name;
    double Left = 0, Top = 0, Width = 20, Height = 5;  // mm
    bool Enabled = true;

    TQRCustomBand* Parent() const { return parent_; }
    // x, y: the band's top-left corner on the paper, mm.
    virtual void Print(TPrintContext& context, double x, double y) = 0;

private:
    friend class TQRCustomBand;
    TQRCustomBand* parent_ = nullptr;
};

// Text in a box: labels, data texts, expressions, system data.
class TQRCustomText : public TQRPrintable {
public:
    TReportFont Font;
    TAlignment Alignment = TAlignment::taLeftJustify;
    // AutoSize: the text runs past the box as far as it needs (no clipping);
    // otherwise it is cut off at the box's edges.
    bool AutoSize = true;
    bool WordWrap = false;
    // With WordWrap: the box grows downwards to hold all its lines, and the
    // band with it (notes, descriptions, memo texts).
    bool AutoStretch = false;
    // Called with the text about to print; may change it.
    std::function<void(TQRCustomText& sender, std::string& value)> OnPrint;

    void Print(TPrintContext& context, double x, double y) override;
    // The text this control prints now (before OnPrint).
    virtual std::string Value(TPrintContext& context) const = 0;
    // The text after OnPrint, and printing a text made so, in a box `height` high.
    std::string TextToPrint(TPrintContext& context);
    void PrintText(TPrintContext& context, double x, double y, const std::string& text, double height);
    // How tall the text is wrapped in the box's width (mm), and whether a
    // band taller than a page may break it between lines.
    virtual double TextHeight(const std::string& text) const;
    virtual bool Splittable() const { return true; }

protected:
    virtual std::uint8_t ExtraFlags() const { return 0; }

public:
};

class TQRLabel final : public TQRCustomText {
public:
    std::string Caption;
    std::string Value(TPrintContext&) const override { return Caption; }
};

// A field of a data set. With a Mask, a numeric value is formatted by it
// (FormatFloat patterns: ",0.00;;-" prints 1234.56 as "1.234,56").
class TQRDBText final : public TQRCustomText {
public:
    const TReportData* DataSet = nullptr;
    std::string DataField;
    std::string Mask;
    std::string Value(TPrintContext& context) const override;
};

// An expression over a data set (the report's when none is given), or a
// value computed by a handler of the form.
class TQRExpr final : public TQRCustomText {
public:
    const TReportData* DataSet = nullptr;
    std::string Expression;
    std::function<std::string()> OnEvaluate;
    std::string Value(TPrintContext& context) const override;
};

enum class TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailNo };

// System data after an optional text: "Stranica: " + page number.
class TQRSysData final : public TQRCustomText {
public:
    TQRSysDataType Data = TQRSysDataType::qrsDate;
    std::string Text;
    std::string Value(TPrintContext& context) const override;
};

class TQRShape final : public TQRPrintable {
public:
    TShapeType Shape = TShapeType::qrsRectangle;
    double PenWidth = 0;  // mm; 0: the thinnest line the device draws
    std::uint32_t PenColor = 0;
    std::uint32_t BrushColor = 0xFFFFFFFF;  // none
    void Print(TPrintContext& context, double x, double y) override;
};

class TQRImage final : public TQRPrintable {
public:
    std::shared_ptr<const TReportImage> Picture;
    void Print(TPrintContext& context, double x, double y) override;
};

}  // namespace report
