#pragma once
// One run of a report: walks the data levels and lays the bands out page by
// page into the prepared pages. Used by TQuickRep only.

#include "platform/report/QuickRep.h"

#include <unordered_map>

namespace report {

class TReportEngine final : public TPrintContext {
public:
    TReportEngine(TQuickRep& report, TPreparedPages& pages);
    bool Run();

    // TPrintContext
    TReportPage& Page() override { return *page_; }
    std::uint16_t Font(const TReportFont& font) override;
    std::uint16_t BandIndex() const override { return bandIndex_; }
    int PageNumber() const override { return report_.pageNumber_; }
    int DetailNumber() const override { return detailNumber_; }
    TDateTime PrintMoment() const override { return moment_; }
    const std::string& ReportTitle() const override { return report_.ReportTitle; }
    const TReportData* ReportData() const override { return report_.DataSet; }

private:
    // A data level: the report's rows under its detail band, or a sub-detail's.
    struct Level {
        TQRCustomBand* key = nullptr;  // the band groups and sub-details name as master
        TQRCustomBand* detail = nullptr;
        TReportData* data = nullptr;
        std::function<bool()> needData;  // without data: asked before every row
        bool oneRowWithoutData = false;  // the report without data prints its detail once
        std::vector<TQRGroup*> groups;   // outer to inner
        std::vector<TQRSubDetail*> subDetails;
        bool topLevel = false;
    };

    // The groups and sub-details of a level, found once per run.
    Level MakeLevel(TQRCustomBand* key, bool topLevel);
    bool FirstRow(Level& level);
    bool NextRow(Level& level, int& rowsSoFar);
    void RunRows(Level& level, bool more);
    std::string GroupKey(const TQRGroup& group, const Level& level) const;
    void CloseGroup(TQRGroup* group);

    void StartPage();
    void EndPage();
    void BreakPage();
    // A break before a KeepWithPrevious band that does not fit: the body
    // bands from placed_[first] on move to the next page with it.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t FirstToTake() const;
    void BreakPageTaking(std::size_t first);
    void PrintBand(TQRCustomBand* band, bool body);
    // Texts of stretching controls, made before the band is placed.
    struct Stretched {
        TQRCustomText* control;
        std::string text;
        double height;
    };
    double Stretch(TQRCustomBand& band, double height, std::vector<Stretched>& texts);
    void Place(TQRCustomBand& band, double height, const std::vector<Stretched>& texts = {});
    // A band taller than a page: its stretching texts continue on the next pages.
    void PlaceSplit(TQRCustomBand& band, std::vector<Stretched> texts);
    double FooterReserve() const;
    std::uint16_t BandName(const TQRCustomBand& band);

    TQuickRep& report_;
    TPreparedPages& pages_;
    TReportPage* page_ = nullptr;
    TQRCustomBand* title_ = nullptr;
    TQRCustomBand* pageHeader_ = nullptr;
    TQRCustomBand* pageFooter_ = nullptr;
    TQRCustomBand* columnHeader_ = nullptr;
    TQRCustomBand* summary_ = nullptr;
    double y_ = 0;
    double bottom_ = 0;
    double bodyTop_ = 0;  // where the body of the current page begins
    bool bodyStarted_ = false;
    // The body bands placed on this page: where each one's part of the page begins.
    struct Placed {
        TReportPage::Mark mark;
        double top = 0;
        const TQRCustomBand* band = nullptr;
    };
    std::vector<Placed> placed_;
    std::uint16_t bandIndex_ = 0;
    int detailNumber_ = 0;
    TDateTime moment_;
    std::unordered_map<const TQRCustomBand*, std::uint16_t> bandNames_;
    std::unordered_map<const TQRCustomBand*, Level> levels_;
    std::vector<TQRGroup*> openGroups_;  // headers printed, footers not yet, outer to inner
    std::vector<std::pair<TReportFont, std::uint16_t>> lastFonts_;
};

}  // namespace report
