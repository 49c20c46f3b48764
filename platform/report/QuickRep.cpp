// A banded report: the report component every printed list and document is made with.
#include "platform/report/QuickRep.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"

namespace report {

// Builds a report from bands and runs it. The Add methods store bands in adding order, and that
// order later decides which band of a type is used and how groups nest. Prepare, Preview, Print
// and ExportToPdf all go through Run, which swaps in a page set and lets TReportEngine fill it.
// While it works, the engine calls back into PageMade, which is how a preview opens before the run
// has ended. Print and ExportToPdf then read the finished pages from pages_.
TQRCustomBand::TQRCustomBand(TQuickRep& report, TQRBandType type, std::string name, double height)
    : Name(std::move(name)),
      BandType(type),
      Height(height),
      Font(report.Font),
      report_(report)
{}

TQRLabel& TQRCustomBand::AddLabel(std::string name, double left, double top, std::string caption)
{
    TQRLabel& label = Add<TQRLabel>(std::move(name), left, top);
    label.Caption = std::move(caption);
    return label;
}

TQRPrintable* TQRCustomBand::FindControl(const std::string& name) const
{
    for (const auto& control : controls_)
        if (control->Name == name) return control.get();
    return nullptr;
}

void TQRCustomBand::Adopt(std::unique_ptr<TQRPrintable> control)
{
    control->parent_ = this;
    controls_.push_back(std::move(control));
}

// ParentBand() keeps the band given here even when the chain puts another in between: with B and
// then C added to A, A leads to B and B to C, yet C.ParentBand() is A.
TQRChildBand::TQRChildBand(TQuickRep& report, std::string name, double height, TQRCustomBand& parent)
    : TQRCustomBand(report, TQRBandType::rbChild, std::move(name), height),
      parent_(parent)
{
    // A band has one child; a second child chains to the end of the line.
    TQRCustomBand* last = &parent;
    while (last->child_) last = last->child_;
    last->child_ = this;
}

TQRSubDetail::TQRSubDetail(TQuickRep& report, std::string name, double height, TQRCustomBand* master)
    : TQRCustomBand(report, TQRBandType::rbSubDetail, std::move(name), height),
      Master(master)
{}

TQRGroup::TQRGroup(TQuickRep& report, std::string name, double height, TQRCustomBand* master)
    : TQRCustomBand(report, TQRBandType::rbGroupHeader, std::move(name), height),
      Master(master)
{}

// Width and Length count only for Custom; A4 and A5 override them in local copies. Landscape swaps
// the sides, so A4 gives 297 here and 210 from PaperLength().
double TQRPage::PaperWidth() const
{
    double w = Width, l = Length;
    if (PaperSize == TQRPaperSize::A4) w = 210, l = 297;
    if (PaperSize == TQRPaperSize::A5) w = 148, l = 210;
    return Orientation == TQROrientation::poPortrait ? w : l;
}

double TQRPage::PaperLength() const
{
    double w = Width, l = Length;
    if (PaperSize == TQRPaperSize::A4) w = 210, l = 297;
    if (PaperSize == TQRPaperSize::A5) w = 148, l = 210;
    return Orientation == TQROrientation::poPortrait ? l : w;
}

TQuickRep::TQuickRep(std::string name) : Name(std::move(name)), pages_(std::make_shared<TPreparedPages>()) {}

TQuickRep::~TQuickRep() = default;

// Each band is allocated on its own, so the references handed out stay valid while bands_ grows.
template <class Band, class... Args>
Band& TQuickRep::Own(Args&&... args)
{
    auto band = std::make_unique<Band>(*this, std::forward<Args>(args)...);
    Band& ref = *band;
    bands_.push_back(std::move(band));
    return ref;
}

// The engine recognises groups and sub-details by class, not by BandType, so a working group
// header has to come from AddGroup().
TQRBand& TQuickRep::AddBand(TQRBandType type, std::string name, double height)
{
    return Own<TQRBand>(type, std::move(name), height);
}

TQRChildBand& TQuickRep::AddChildBand(TQRCustomBand& parent, std::string name, double height)
{
    return Own<TQRChildBand>(std::move(name), height, parent);
}

// Among the groups of one master, the one added first is the outermost.
TQRGroup& TQuickRep::AddGroup(std::string name, double height, std::string expression, TQRCustomBand* master)
{
    TQRGroup& group = Own<TQRGroup>(std::move(name), height, master);
    group.Expression = std::move(expression);
    return group;
}

TQRSubDetail& TQuickRep::AddSubDetail(std::string name, double height, TQRCustomBand* master)
{
    return Own<TQRSubDetail>(std::move(name), height, master);
}

TQRCustomBand* TQuickRep::FindBand(const std::string& name) const
{
    for (const auto& band : bands_)
        if (band->Name == name) return band.get();
    return nullptr;
}

TQRCustomBand* TQuickRep::Band(TQRBandType type) const
{
    for (const auto& band : bands_)
        if (band->BandType == type) return band.get();
    return nullptr;
}

bool TQuickRep::Run(std::shared_ptr<TPreparedPages> pages)
{
    // Tested before pages_ is replaced, since the engine of the outer run still writes into the
    // current set.
    if (preparing_) return false;  // a handler asked for a second run inside this one
    pages_ = std::move(pages);
    pages_->Clear();
    // Reset by a destructor, so a handler that throws does not leave the report refusing further
    // runs.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(preparing_);
    pageNumber_ = 0;
    newPageRequested_ = false;
    TReportEngine engine(*this, *pages_);
    return engine.Run();
}

bool TQuickRep::Prepare()
{
    return Run(std::make_shared<TPreparedPages>());
}

bool TQuickRep::Preview()
{
    // Withdraws the request when the run makes no page or throws; otherwise a later Prepare()
    // would open a preview.
    struct Pending {
        bool& flag;
        explicit Pending(bool& f) : flag(f) { flag = true; }
        ~Pending() { flag = false; }
    } pending(previewPending_);
    return Run(std::make_shared<TPreparedPages>());
}

void TQuickRep::PageMade()
{
    if (!previewPending_ || pages_->PublishedCount() > 0) return;
    previewPending_ = false;
    if (OnPreview) OnPreview(*this, pages_);
}

bool TQuickRep::Print(std::string* error)
{
    PrinterChoice choice;
    choice.printerName = PrinterSettings.PrinterName;
    return Print(choice, error);
}

bool TQuickRep::Print(const PrinterChoice& choice, std::string* error)
{
    if (!Prepare()) {
        if (error) *error = "Izvještaj nije pripremljen.";
        return false;
    }
    // Prepare() also returns true for a run without rows when PrintIfEmpty is off, so the page
    // count is tested separately.
    if (pages_->PageCount() == 0) {
        if (error) *error = kPrazanIzvjestaj;
        return false;
    }
    PrinterChoice withCopies = choice;
    // Replaces the copies in the caller's choice; a setting of 0 or less prints one copy.
    withCopies.copies = std::max(1, PrinterSettings.Copies);
    return PrintPreparedPages(*pages_, withCopies, error);
}

bool TQuickRep::ExportToPdf(const std::string& path, std::string* error)
{
    if (!Prepare()) {
        if (error) *error = "Izvještaj nije pripremljen.";
        return false;
    }
    if (pages_->PageCount() == 0) {
        if (error) *error = kPrazanIzvjestaj;
        return false;
    }
    return SavePreparedPagesAsPdf(*pages_, path, error);
}

}  // namespace report
