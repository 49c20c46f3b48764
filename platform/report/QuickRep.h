#pragma once
// A banded report: the report component every printed list and document is
// made with. A report owns its bands, a band owns its controls; the report's
// data drives the detail band, group bands break on expressions, sub-detail
// bands print the rows of a second (or third) data level under each master
// row, child bands follow the band they are chained to. Prepare() lays the
// bands out page by page into TPreparedPages; Print() and ExportToPdf() send
// the prepared pages to a printer or a PDF file through platform/gdi.
//
// Sizes are millimetres. Handlers are std::function members named as the
// events of the report forms (BeforePrint, OnNeedData, OnStartPage, ...).

#include "platform/base/DateTime.h"
#include "platform/gdi/Printing.h"
#include "platform/report/Controls.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportData.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace report {

class TQuickRep;
class TQRChildBand;

enum class TQRBandType {
    rbTitle,
    rbPageHeader,
    rbPageFooter,
    rbColumnHeader,
    rbDetail,
    rbGroupHeader,
    rbGroupFooter,
    rbSubDetail,
    rbChild,
    rbSummary
};

class TQRCustomBand {
public:
    TQRCustomBand(TQuickRep& report, TQRBandType type, std::string name, double height);
    virtual ~TQRCustomBand() = default;
    TQRCustomBand(const TQRCustomBand&) = delete;
    TQRCustomBand& operator=(const TQRCustomBand&) = delete;

    std::string Name;
    TQRBandType BandType;
    double Height;  // mm; a BeforePrint handler may change it for the occurrence
    // A disabled band does not print (its child bands are still asked).
    bool Enabled = true;
    // The band begins a new page, unless it would be the first band of a page.
    bool ForceNewPage = false;
    // The band never begins a page alone: when it does not fit, the band
    // printed just before it (a row it closes) goes to the next page with it,
    // unless that one began its page.
    bool KeepWithPrevious = false;
    TReportFont Font;  // the font new controls start with

    // Before every occurrence: set PrintBand to false to leave this one out.
    std::function<void(TQRCustomBand& sender, bool& PrintBand)> BeforePrint;
    std::function<void(TQRCustomBand& sender, bool BandPrinted)> AfterPrint;

    TQuickRep& Report() const { return report_; }
    TQRChildBand* ChildBand() const { return child_; }

    template <class Control>
    Control& Add(std::string name, double left, double top, double width = 20, double height = 5)
    {
        auto control = std::make_unique<Control>();
        control->Name = std::move(name);
        control->Left = left;
        control->Top = top;
        control->Width = width;
        control->Height = height;
        if constexpr (std::is_base_of_v<TQRCustomText, Control>) control->Font = Font;
        Control& ref = *control;
        Adopt(std::move(control));
        return ref;
    }
    TQRLabel& AddLabel(std::string name, double left, double top, std::string caption);
    const std::vector<std::unique_ptr<TQRPrintable>>& Controls() const { return controls_; }
    TQRPrintable* FindControl(const std::string& name) const;

private:
    friend class TQRChildBand;
    void Adopt(std::unique_ptr<TQRPrintable> control);
    TQuickRep& report_;
    TQRChildBand* child_ = nullptr;
    std::vector<std::unique_ptr<TQRPrintable>> controls_;
};

class TQRBand : public TQRCustomBand {
public:
    using TQRCustomBand::TQRCustomBand;
};

// Prints right after its parent band, whether or not the parent printed.
class TQRChildBand final : public TQRCustomBand {
public:
    TQRChildBand(TQuickRep& report, std::string name, double height, TQRCustomBand& parent);
    TQRCustomBand& ParentBand() const { return parent_; }

private:
    TQRCustomBand& parent_;
};

// The rows of a data level under each row of its master (the report's
// detail band or another sub-detail): from a data set (First/Next until its
// end) or, without one, from OnNeedData, asked before every row until it
// answers MoreData = false.
class TQRSubDetail final : public TQRCustomBand {
public:
    TQRSubDetail(TQuickRep& report, std::string name, double height, TQRCustomBand* master);
    TReportData* DataSet = nullptr;
    std::function<void(TQRSubDetail& sender, bool& MoreData)> OnNeedData;
    TQRCustomBand* Master;                // null: the report's detail band
    TQRCustomBand* HeaderBand = nullptr;  // printed before the first row of each run
    TQRCustomBand* FooterBand = nullptr;  // after the last
    bool PrintIfEmpty = false;            // header and footer also when there are no rows
};

// A group header: printed before the first row of each run of rows with the
// same key; its FooterBand after the last. The key is Expression evaluated on
// DataSet (by default the data of the level it groups), or KeyOf.
class TQRGroup final : public TQRCustomBand {
public:
    TQRGroup(TQuickRep& report, std::string name, double height, TQRCustomBand* master);
    std::string Expression;
    const TReportData* DataSet = nullptr;
    std::function<std::string()> KeyOf;
    TQRCustomBand* FooterBand = nullptr;
    // Printed again at the top of every page the group continues on (below
    // the page and column headers).
    bool ReprintOnNewPage = false;
    TQRCustomBand* Master;  // null: the report's detail band; or a TQRSubDetail
};

// What Print and ExportToPdf say of a run that made no page.
inline constexpr const char* kPrazanIzvjestaj = "Izvještaj je prazan: nema podataka za ispis.";

enum class TQRPaperSize { A4, A5, Custom };
enum class TQROrientation { poPortrait, poLandscape };

struct TQRPage {
    TQRPaperSize PaperSize = TQRPaperSize::A4;
    TQROrientation Orientation = TQROrientation::poPortrait;
    double Width = 210, Length = 297;  // mm; set for Custom, filled in for A4 and A5
    double TopMargin = 10, BottomMargin = 10, LeftMargin = 10, RightMargin = 10;
    // The paper as printed (orientation applied).
    double PaperWidth() const;
    double PaperLength() const;
};

struct TQRPrinterSettings {
    int Copies = 1;
    std::string PrinterName;  // empty: the default printer
};

class TQuickRep {
public:
    explicit TQuickRep(std::string name = "qrReport");
    ~TQuickRep();
    TQuickRep(const TQuickRep&) = delete;
    TQuickRep& operator=(const TQuickRep&) = delete;

    std::string Name;
    std::string ReportTitle;
    TQRPage Page;
    TQRPrinterSettings PrinterSettings;
    TReportFont Font;  // the font new bands start with
    TReportData* DataSet = nullptr;
    // Title, headers and summary print even when the report has no rows;
    // without it an empty report makes no pages at all.
    bool PrintIfEmpty = true;
    // Per cent: the zoom the report's preview opens at.
    int Zoom = 100;

    // --- events ---
    std::function<void(TQuickRep& sender, bool& PrintReport)> BeforePrint;  // once per run
    std::function<void(TQuickRep& sender, bool& MoreData)> OnNeedData;      // rows without a data set
    std::function<void(TQuickRep& sender)> OnStartPage;                     // before the page header
    std::function<void(TQuickRep& sender)> OnEndPage;                       // after the page footer
    std::function<void(TQuickRep& sender)> AfterPrint;
    // Preview(): the form hands the pages to its preview window here, once the
    // first page is made; later pages appear there while the report is
    // prepared. A run that makes no page opens no preview.
    std::function<void(TQuickRep& sender, std::shared_ptr<TPreparedPages> pages)> OnPreview;

    // --- bands ---
    TQRBand& AddBand(TQRBandType type, std::string name, double height);
    TQRChildBand& AddChildBand(TQRCustomBand& parent, std::string name, double height);
    TQRGroup& AddGroup(std::string name, double height, std::string expression, TQRCustomBand* master = nullptr);
    TQRSubDetail& AddSubDetail(std::string name, double height, TQRCustomBand* master = nullptr);
    TQRCustomBand* FindBand(const std::string& name) const;
    TQRCustomBand* Band(TQRBandType type) const;  // the first band of that type

    // --- running ---
    // Prepares the pages afresh (false when BeforePrint cancelled the run).
    bool Prepare();
    // Prepares, handing the pages to OnPreview with the first page; pages
    // appear as they are made. QRPrinter()->PageCount() tells an empty run.
    bool Preview();
    // Prepares afresh and prints on the printer of PrinterSettings (or the
    // choice) with its copies; false with a message on failure. A preview
    // prints the pages it shows with PrintPreparedPages (ReportOutput.h).
    // A run without pages prints nothing and fails with kPrazanIzvjestaj.
    bool Print(std::string* error = nullptr);
    bool Print(const PrinterChoice& choice, std::string* error = nullptr);
    bool ExportToPdf(const std::string& path, std::string* error = nullptr);

    // During a run: the page being made (1-based), a break before the next band.
    int PageNumber() const { return pageNumber_; }
    void NewPage() { newPageRequested_ = true; }
    bool Preparing() const { return preparing_; }

    // The pages of the last run.
    std::shared_ptr<TPreparedPages> QRPrinter() const { return pages_; }

private:
    friend class TReportEngine;
    template <class Band, class... Args>
    Band& Own(Args&&... args);
    bool Run(std::shared_ptr<TPreparedPages> pages);
    // The engine, just before a page is announced: the preview opens with the first.
    void PageMade();

    std::vector<std::unique_ptr<TQRCustomBand>> bands_;
    std::shared_ptr<TPreparedPages> pages_;
    int pageNumber_ = 0;
    bool newPageRequested_ = false;
    bool preparing_ = false;
    bool previewPending_ = false;
};

}  // namespace report
