// One run of a report: walks the data levels and lays the bands out page by page into the prepared
// pages.
#include "platform/report/ReportEngine.h"

#include "platform/report/Expression.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>

namespace report {

namespace {
// Turns a report's bands and data into finished pages. Run builds the top data level, RunRows
// walks its rows and calls itself for each sub-detail, and bands go through PrintBand, which
// measures them, breaks the page if needed and places them. They share y_, where the next band
// goes, and bottom_, where the page body ends. StartPage sets both, so it must come before any
// band is printed; EndPage must follow the last one to print the footer and publish the page.
// placed_ remembers body bands of the current page that can still move to the next.
constexpr double kEpsilon = 1e-6;  // mm: bands that fit exactly still fit
}

// These bands are looked up once, before the report's BeforePrint handler runs; the detail band is
// looked up after it, in Run().
TReportEngine::TReportEngine(TQuickRep& report, TPreparedPages& pages) : report_(report), pages_(pages)
{
    title_ = report.Band(TQRBandType::rbTitle);
    pageHeader_ = report.Band(TQRBandType::rbPageHeader);
    pageFooter_ = report.Band(TQRBandType::rbPageFooter);
    columnHeader_ = report.Band(TQRBandType::rbColumnHeader);
    summary_ = report.Band(TQRBandType::rbSummary);
    moment_ = Now();
}

std::uint16_t TReportEngine::Font(const TReportFont& font)
{
    // Most controls of a band share a few fonts: look in the last ones used first.
    for (const auto& [known, index] : lastFonts_)
        if (known == font) return index;
    const std::uint16_t index = pages_.InternFont(font);
    lastFonts_.emplace_back(font, index);
    return index;
}

std::uint16_t TReportEngine::BandName(const TQRCustomBand& band)
{
    auto it = bandNames_.find(&band);
    if (it != bandNames_.end()) return it->second;
    const std::uint16_t index = pages_.InternBandName(band.Name);
    bandNames_.emplace(&band, index);
    return index;
}

// Collects the groups and sub-details that hang on a band, in the order they were added. A null
// Master counts as the top level, so those bands run even in a report without a detail band.
// Sub-detail levels are cached without their data source, which RunRows() fills into its own copy
// for each master row.
TReportEngine::Level TReportEngine::MakeLevel(TQRCustomBand* key, bool topLevel)
{
    if (!topLevel) {
        auto it = levels_.find(key);
        if (it != levels_.end()) return it->second;
    }
    Level level;
    level.key = key;
    level.detail = key;
    level.topLevel = topLevel;
    for (const auto& band : report_.bands_) {
        if (auto* group = dynamic_cast<TQRGroup*>(band.get())) {
            const bool mine = group->Master == key || (topLevel && group->Master == nullptr);
            if (mine) level.groups.push_back(group);
        } else if (auto* sub = dynamic_cast<TQRSubDetail*>(band.get())) {
            // A sub-detail that is its own master is left out, or RunRows() would recurse without
            // end.
            if (sub == key) continue;
            const bool mine = sub->Master == key || (topLevel && sub->Master == nullptr);
            if (mine) level.subDetails.push_back(sub);
        }
    }
    if (!topLevel) levels_.emplace(key, level);
    return level;
}

// Returns whether there is a row to print. A data set wins over the handler; with neither, the
// level may still count as a single row.
bool TReportEngine::FirstRow(Level& level)
{
    if (level.data) {
        level.data->First();
        return !level.data->Eof();
    }
    if (level.needData) return level.needData();
    return level.oneRowWithoutData;
}

bool TReportEngine::NextRow(Level& level, int& rowsSoFar)
{
    ++rowsSoFar;
    if (level.data) {
        level.data->Next();
        return !level.data->Eof();
    }
    if (level.needData) return level.needData();
    return false;
}

std::string TReportEngine::GroupKey(const TQRGroup& group, const Level& level) const
{
    if (group.KeyOf) return group.KeyOf();
    return EvaluateExpression(group.Expression, group.DataSet ? group.DataSet : level.data);
}

// Needs the first row already fetched, with more telling whether there is one. Groups are held
// outermost first: they close from the inside out and open from the outside in.
void TReportEngine::RunRows(Level& level, bool more)
{
    std::vector<std::string> keys(level.groups.size());
    bool first = true;
    int rows = 0;
    while (more) {
        // Which groups break before this row: the outermost whose key changed and all inside it.
        std::size_t changed = level.groups.size();
        // With keys (A, 1) followed by (B, 1), changed becomes 0, so the inner group restarts too
        // although its own key is the same. Keys are stored even after a change is found, for the
        // comparison with the next row.
        for (std::size_t i = 0; i < level.groups.size(); ++i) {
            std::string key = GroupKey(*level.groups[i], level);
            if ((first || key != keys[i]) && changed == level.groups.size()) changed = i;
            keys[i] = std::move(key);
        }
        if (first) changed = 0;
        if (!first)
            for (std::size_t i = level.groups.size(); i-- > changed;) CloseGroup(level.groups[i]);
        for (std::size_t i = changed; i < level.groups.size(); ++i) {
            PrintBand(level.groups[i], true);
            // Opened only after its header is printed: if the header itself causes a page break,
            // StartPage() must not print it as a repeated one as well.
            openGroups_.push_back(level.groups[i]);
        }
        first = false;

        if (level.topLevel) ++detailNumber_;
        PrintBand(level.detail, true);
        for (TQRSubDetail* sub : level.subDetails) {
            Level inner = MakeLevel(sub, false);
            inner.data = sub->DataSet;
            if (!inner.data && sub->OnNeedData)
                inner.needData = [sub] {
                    bool moreData = false;
                    sub->OnNeedData(*sub, moreData);
                    return moreData;
                };
            const bool any = FirstRow(inner);
            if (any || sub->PrintIfEmpty) PrintBand(sub->HeaderBand, true);
            RunRows(inner, any);
            if (any || sub->PrintIfEmpty) PrintBand(sub->FooterBand, true);
        }
        more = NextRow(level, rows);
    }
    if (!first)
        for (std::size_t i = level.groups.size(); i-- > 0;) CloseGroup(level.groups[i]);
}

void TReportEngine::CloseGroup(TQRGroup* group)
{
    // A footer that moves to a new page still belongs to its group: the
    // header is repeated above it.
    PrintBand(group->FooterBand, true);
    openGroups_.erase(std::remove(openGroups_.begin(), openGroups_.end(), group), openGroups_.end());
}

bool TReportEngine::Run()
{
    bool printReport = true;
    if (report_.BeforePrint) report_.BeforePrint(report_, printReport);
    // Read after BeforePrint, so the handler can still change paper, copies, title and zoom.
    pages_.PaperWidth = report_.Page.PaperWidth();
    pages_.PaperHeight = report_.Page.PaperLength();
    pages_.Copies = std::max(1, report_.PrinterSettings.Copies);
    pages_.Title = report_.ReportTitle;
    pages_.Zoom = report_.Zoom;
    if (!printReport) {
        pages_.Finish();
        return false;
    }

    TQRCustomBand* detail = report_.Band(TQRBandType::rbDetail);
    Level top = MakeLevel(detail, true);
    top.data = report_.DataSet;
    if (!top.data && report_.OnNeedData)
        top.needData = [this] {
            bool moreData = false;
            report_.OnNeedData(report_, moreData);
            return moreData;
        };
    // A report with neither a data set nor OnNeedData prints its detail band once.
    top.oneRowWithoutData = !top.data && !report_.OnNeedData;

    try {
        const bool any = FirstRow(top);
        if (!any && !report_.PrintIfEmpty) {
            pages_.Finish();
            if (report_.AfterPrint) report_.AfterPrint(report_);
            return true;
        }
        StartPage();
        RunRows(top, any);
        PrintBand(summary_, true);
        EndPage();
    } catch (...) {
        // The pages made so far stay readable; the run ends with the error.
        pages_.Finish();
        throw;
    }
    pages_.Finish();
    if (report_.AfterPrint) report_.AfterPrint(report_);
    return true;
}

// Adds up the enabled bands of the footer's child chain: a disabled footer of 12 mm with an
// enabled child of 5 mm reserves 5. A band whose BeforePrint declines still keeps its room, since
// the handler is not asked here.
double TReportEngine::FooterReserve() const
{
    double reserve = 0;
    for (TQRCustomBand* band = pageFooter_; band; band = band->ChildBand())
        if (band->Enabled) reserve += std::max(0.0, band->Height);
    return reserve;
}

void TReportEngine::StartPage()
{
    const bool firstPage = pages_.PageCount() == 0;
    page_ = &pages_.NewPage();
    ++report_.pageNumber_;
    if (report_.OnStartPage) report_.OnStartPage(report_);
    y_ = report_.Page.TopMargin;
    // Computed after OnStartPage, so the handler may still change the footer. A4 portrait with a
    // 10 mm bottom margin and a 15 mm footer gives 297 - 10 - 15 = 272.
    bottom_ = report_.Page.PaperLength() - report_.Page.BottomMargin - FooterReserve();
    // Headers and title print as non-body bands, which never break the page; a break here would
    // call StartPage() from inside itself.
    PrintBand(pageHeader_, false);
    if (firstPage) PrintBand(title_, false);
    PrintBand(columnHeader_, false);
    if (!firstPage)
        for (TQRGroup* group : openGroups_)
            if (group->ReprintOnNewPage) PrintBand(group, false);
    // The body begins below whatever the headers took up. Until bodyStarted_ is set, PrintBand()
    // does not break the page, so a band too high for it cannot cause a run of empty pages.
    bodyTop_ = y_;
    bodyStarted_ = false;
    placed_.clear();
    report_.newPageRequested_ = false;
}

void TReportEngine::EndPage()
{
    if (pageFooter_) {
        y_ = report_.Page.PaperLength() - report_.Page.BottomMargin - FooterReserve();
        PrintBand(pageFooter_, false);
    }
    if (report_.OnEndPage) report_.OnEndPage(report_);
    // Must come before Publish(), because PageMade() knows the first page by nothing being
    // published yet.
    report_.PageMade();
    pages_.Publish();
}

void TReportEngine::BreakPage()
{
    EndPage();
    StartPage();
}

std::size_t TReportEngine::FirstToTake() const
{
    // The band that must not begin the page takes the one before it along;
    // where that one is also kept with its predecessor, that goes too.
    if (placed_.empty()) return kNone;
    // With a row, a total and a note placed last, the total and note both kept with their
    // predecessor, this steps back to the row.
    std::size_t first = placed_.size() - 1;
    while (first > 0 && placed_[first].band->KeepWithPrevious) --first;
    if (placed_[first].top <= bodyTop_ + kEpsilon) return kNone;  // it began the page: all would move for nothing
    // A group header that is printed again on every page would print twice.
    const auto* group = dynamic_cast<const TQRGroup*>(placed_[first].band);
    if (group && group->ReprintOnNewPage) return kNone;
    return first;
}

// Moves the tail of the current page, from placed_[first] on, to the start of the next page's
// body. The band that caused the break is not placed yet; the caller puts it below the moved ones.
void TReportEngine::BreakPageTaking(std::size_t first)
{
    // Copied because StartPage() clears placed_.
    std::vector<Placed> moving(placed_.begin() + static_cast<std::ptrdiff_t>(first), placed_.end());
    const double top = moving.front().top;
    const double height = y_ - top;
    // The page is ended without the bands that move, their place left blank.
    TReportPage moved;
    page_->MoveTail(moving.front().mark, moved, 0);
    const TReportPage::Mark base = moving.front().mark;
    y_ = top;
    BreakPage();
    const TReportPage::Mark mark = page_->Size();
    // A tail that stood at 240 and now starts at 40 shifts by -200.
    const double dy = y_ - top;
    moved.MoveTail({}, *page_, static_cast<float>(dy));
    for (Placed& p : moving) {
        // Marks count from the start of a page, so they are rebased: with a base of 40 and 6 items
        // already on the new page, 45 becomes 11.
        p.mark.items = p.mark.items - base.items + mark.items;
        p.mark.bands = p.mark.bands - base.bands + mark.bands;
        p.top += dy;
        placed_.push_back(p);
    }
    y_ += height;
    bodyStarted_ = true;
}

// Handles a band and then its child chain, which is followed even when the band is disabled or
// declined. With body false the band is placed where y_ stands, without a fit test. AfterPrint is
// also called for a declined band, but not for a disabled one.
void TReportEngine::PrintBand(TQRCustomBand* band, bool body)
{
    if (!band) return;
    if (band->Enabled) {
        bool print = true;
        if (band->BeforePrint) band->BeforePrint(*band, print);
        if (print) {
            std::vector<Stretched> texts;
            const double height = Stretch(*band, std::max(0.0, band->Height), texts);
            // Splitting is for a band higher than the whole body of this page whose stretching
            // texts all allow it. Such a band starts in the room that is left, unless a new page
            // was asked for.
            const bool split =
                body && !texts.empty() && height > bottom_ - bodyTop_ + kEpsilon &&
                std::all_of(texts.begin(), texts.end(), [](const Stretched& s) { return s.control->Splittable(); });
            if (body) {
                // At the top of a page a request for a new page is already met, so it is dropped
                // without a break.
                bool breakPage = (report_.newPageRequested_ || band->ForceNewPage) && bodyStarted_;
                if (!breakPage && !split && bodyStarted_ && y_ + height > bottom_ + kEpsilon) breakPage = true;
                const bool forced = report_.newPageRequested_ || band->ForceNewPage;
                report_.newPageRequested_ = false;
                // Only a break for lack of room takes the previous bands along; one asked for by
                // NewPage() or ForceNewPage leaves them behind.
                const std::size_t take = breakPage && !forced && band->KeepWithPrevious ? FirstToTake() : kNone;
                if (take != kNone)
                    BreakPageTaking(take);
                else if (breakPage)
                    BreakPage();
            }
            if (split) {
                PlaceSplit(*band, std::move(texts));
                placed_.clear();  // what a split band left is not moved
            } else {
                // Taken before placing, so that mark and top tell where the band's output begins
                // if it has to move later.
                const TReportPage::Mark mark = page_->Size();
                const double top = y_;
                Place(*band, height, texts);
                if (body && height > 0) placed_.push_back(Placed{mark, top, band});
            }
            if (body && height > 0) bodyStarted_ = true;
        }
        if (band->AfterPrint) band->AfterPrint(*band, print);
    }
    PrintBand(band->ChildBand(), body);
}

// Grows the band as its texts grow and keeps the gap below them: in a 10 mm band, a text at 2 with
// height 5 that needs 17 gives 2 + 17 + 3 = 22. The texts are handed back, so what was measured is
// also what prints.
double TReportEngine::Stretch(TQRCustomBand& band, double height, std::vector<Stretched>& texts)
{
    for (const auto& control : band.Controls()) {
        auto* text = dynamic_cast<TQRCustomText*>(control.get());
        if (!text || !text->Enabled || !text->AutoStretch || !text->WordWrap) continue;
        Stretched s{text, text->TextToPrint(*this), text->Height};
        if (!s.text.empty()) s.height = std::max(text->Height, text->TextHeight(s.text));
        height = std::max(height, text->Top + s.height + (band.Height - text->Top - text->Height));
        texts.push_back(std::move(s));
    }
    return height;
}

// Each round prints what fits on the current page and carries the rest to the next. Texts are cut
// independently, so one may end pages before another.
void TReportEngine::PlaceSplit(TQRCustomBand& band, std::vector<Stretched> texts)
{
    // Spaces and line ends at the cut are dropped, or the next part could begin with a blank line.
    const auto trimmedFront = [](const std::string& s, std::size_t from) {
        while (from < s.size() && (s[from] == ' ' || s[from] == '\n' || s[from] == '\r')) ++from;
        return s.substr(from);
    };
    bool firstPart = true;
    for (;;) {
        const double room = bottom_ - y_;
        std::vector<Stretched> now = texts;
        std::vector<std::string> later(texts.size());
        bool more = false, anyFits = false;
        double height = firstPart ? std::max(0.0, band.Height) : 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TQRCustomText& c = *texts[i].control;
            const double below = std::max(0.0, band.Height - c.Top - c.Height);
            // With 60 mm left, a text at 2 and a gap of 3 below it, 55 mm remain for its lines.
            const double avail = room - c.Top - below;
            std::size_t fit = avail > 0 ? WrappedTextFit(c.Font, texts[i].text, c.Width, avail) : 0;
            // A line taller than a whole page is printed (and cut) rather than pushed on forever.
            if (fit == 0 && !bodyStarted_ && y_ <= bodyTop_ + kEpsilon) fit = texts[i].text.size();
            now[i].text = texts[i].text.substr(0, fit);
            later[i] = trimmedFront(texts[i].text, fit);
            if (fit > 0 || texts[i].text.empty()) anyFits = true;
            if (!later[i].empty()) more = true;
            now[i].height =
                now[i].text.empty() ? c.Height : std::max(c.Height, WrappedTextHeight(c.Font, now[i].text, c.Width));
            height = std::max(height, c.Top + now[i].height + below);
        }
        if (!anyFits) {  // not one line on what is left of this page
            // texts is still unchanged, so the same part is tried again on the new page. There the
            // rule for a line too tall for a page applies, which keeps this from repeating
            // forever.
            BreakPage();
            continue;
        }
        if (more) height = room;  // the band fills the page and goes on
        bandIndex_ = BandName(band);
        page_->AddBand(bandIndex_, static_cast<float>(y_), static_cast<float>(height));
        const double x = report_.Page.LeftMargin;
        std::size_t next = 0;
        for (const auto& control : band.Controls()) {
            if (!control->Enabled) continue;
            // Stretch() collected the texts in the order of the band's controls, so one index can
            // follow both lists.
            if (next < now.size() && now[next].control == control.get()) {
                const Stretched& s = now[next++];
                if (!s.text.empty()) s.control->PrintText(*this, x, y_, s.text, s.height);
            } else if (firstPart) {
                control->Print(*this, x, y_);  // fixed controls print with the band's first part only
            }
        }
        y_ += height;
        bodyStarted_ = true;
        if (!more) return;
        BreakPage();
        firstPart = false;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i].text = std::move(later[i]);
    }
}

// Places a band in one piece and moves y_ down by its height. Room is not tested here: PrintBand()
// has already made any page break.
void TReportEngine::Place(TQRCustomBand& band, double height, const std::vector<Stretched>& texts)
{
    bandIndex_ = BandName(band);
    page_->AddBand(bandIndex_, static_cast<float>(y_), static_cast<float>(height));
    const double x = report_.Page.LeftMargin;
    std::size_t next = 0;
    for (const auto& control : band.Controls()) {
        if (!control->Enabled) continue;
        if (next < texts.size() && texts[next].control == control.get()) {
            const Stretched& s = texts[next++];
            s.control->PrintText(*this, x, y_, s.text, s.height);
        } else {
            control->Print(*this, x, y_);
        }
    }
    y_ += height;
}

}  // namespace report
