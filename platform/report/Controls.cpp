// The printable controls of a band.
#include "platform/report/Controls.h"
#include "platform/report/TextMeasure.h"

#include "platform/base/DateFormat.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormat.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportData.h"


namespace report {

namespace {

// Turns the controls of a band into page items: each Print shifts the control's box by the band's
// corner and adds a text, line, shape or image to the page of the context. A text is made by
// Value, may be changed by OnPrint and is placed by PrintText. Making and placing are separate
// steps, so a caller can measure the final text with TextHeight in between and pass another
// height.
TMmRect BoxAt(const TQRPrintable& control, double x, double y)
{
    return {static_cast<float>(x + control.Left),
            static_cast<float>(y + control.Top),
            static_cast<float>(control.Width),
            static_cast<float>(control.Height)};
}

}  // namespace

std::string TQRCustomText::TextToPrint(TPrintContext& context)
{
    std::string value = Value(context);
    // The handler runs on every call, so a caller that measures first should keep the returned
    // string and print that.
    if (OnPrint) OnPrint(*this, value);
    return value;
}

void TQRCustomText::PrintText(TPrintContext& context, double x, double y, const std::string& text, double height)
{
    // An empty text leaves no item on the page and asks the context for no font.
    if (text.empty()) return;
    std::uint8_t flags = 0;
    if (WordWrap) flags |= kTextWordWrap;
    if (!AutoSize) flags |= kTextClip;
    flags |= ExtraFlags();
    TMmRect box = BoxAt(*this, x, y);
    // Only the printed box takes the given height; the control's own Height stays as designed for
    // its next printing.
    box.Height = static_cast<float>(height);
    context.Page().AddText(box, text, context.Font(Font), Alignment, flags, context.BandIndex());
}

double TQRCustomText::TextHeight(const std::string& text) const
{
    return WrappedTextHeight(Font, text, Width);
}

void TQRCustomText::Print(TPrintContext& context, double x, double y)
{
    PrintText(context, x, y, TextToPrint(context), Height);
}

std::string TQRDBText::Value(TPrintContext&) const
{
    if (!DataSet) return {};
    if (!Mask.empty()) {
        double number = 0;
        // The mask applies only if the field reads as a number; otherwise its plain text prints.
        if (DataSet->FieldNumber(DataField, number)) return FormatFloat(Mask, number);
    }
    return DataSet->FieldText(DataField);
}

std::string TQRExpr::Value(TPrintContext& context) const
{
    // A handler takes precedence, and Expression is then not evaluated at all.
    if (OnEvaluate) return OnEvaluate();
    return EvaluateExpression(Expression, DataSet ? DataSet : context.ReportData());
}

std::string TQRSysData::Value(TPrintContext& context) const
{
    switch (Data) {
        case TQRSysDataType::qrsDate: return Text + FormatDateTime("ddddd", context.PrintMoment());
        case TQRSysDataType::qrsTime: return Text + FormatDateTime("t", context.PrintMoment());
        case TQRSysDataType::qrsDateTime: return Text + FormatDateTime("ddddd t", context.PrintMoment());
        case TQRSysDataType::qrsPageNumber: return Text + std::to_string(context.PageNumber());
        case TQRSysDataType::qrsReportTitle: return Text + context.ReportTitle();
        case TQRSysDataType::qrsDetailNo: return Text + std::to_string(context.DetailNumber());
    }
    return Text;
}

void TQRShape::Print(TPrintContext& context, double x, double y)
{
    const TMmRect box = BoxAt(*this, x, y);
    const auto pen = static_cast<float>(PenWidth);
    switch (Shape) {
        case TShapeType::qrsHorLine: {
            // The line runs through the middle of the box: Top 10 and Height 5 put it at 12.5.
            const float mid = box.Top + box.Height / 2;
            context.Page().AddLine(box.Left, mid, box.Right(), mid, pen, PenColor, context.BandIndex());
            break;
        }
        case TShapeType::qrsVertLine: {
            const float mid = box.Left + box.Width / 2;
            context.Page().AddLine(mid, box.Top, mid, box.Bottom(), pen, PenColor, context.BandIndex());
            break;
        }
        default: context.Page().AddShape(box, Shape, pen, PenColor, BrushColor, context.BandIndex()); break;
    }
}

void TQRImage::Print(TPrintContext& context, double x, double y)
{
    if (Picture) context.Page().AddImage(BoxAt(*this, x, y), Picture, context.BandIndex());
}

}  // namespace report
