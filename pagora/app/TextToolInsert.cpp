// The text tool's insertions: the date, a page-number field, a symbol, a
// separator line and a quotation, each one undoable action; and showing a
// found range for the Find/Replace and spelling dialogs, and the words of
// the selection counted.

#include "pagora/app/TextTool.h"

#include "pagora/app/PubApp.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/TextActions.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

#include <ctime>

namespace {

// Builds the text for insertions, runs them as undoable actions and shows found ranges. The insert
// commands pass a function to Insert, which saves and removes the selected range, calls the
// function, and then either closes with EndInsert or puts the old text back. The function must
// report whether it inserted something, since that decides between the two. ShowFoundRange works
// apart from this: it opens the right box if needed, selects the range and scrolls to it.
const char* const kMonths[] = {"January",
                               "February",
                               "March",
                               "April",
                               "May",
                               "June",
                               "July",
                               "August",
                               "September",
                               "October",
                               "November",
                               "December"};
// Indexed by tm_wday, which counts from Sunday as 0, so the order must stay; kMonths is likewise
// indexed by tm_mon, with January as 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Gives the last two decimal digits with a leading zero: 7 gives "07" and 123 gives "23".
std::string Two(int n)
{
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

}  // namespace

// Uses local time. For month 3, day 7 of 2005, format 1 gives 03/07/05, format 2 gives 07/03/05,
// and an unlisted number gives 3/7/2005. The result has a space on both sides, so it does not run
// into the words around it.
std::string FormatInsertedDate(std::time_t when, int format)
{
    std::tm t{};
    localtime_r(&when, &t);
    // The tm fields count years from 1900 and months from 0, hence the two additions; the name
    // tables are indexed with the raw tm_mon.
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    std::string text;
    switch (format) {
        case 1: text = Two(month) + "/" + Two(day) + "/" + Two(year % 100); break;
        case 2: text = Two(day) + "/" + Two(month) + "/" + Two(year % 100); break;
        case 3: text = std::string(kMonths[t.tm_mon]) + " " + std::to_string(day) + ", " + std::to_string(year); break;
        case 4: text = std::to_string(day) + " " + kMonths[t.tm_mon] + " " + std::to_string(year); break;
        case 5: text = std::to_string(year); break;
        case 6: text = kMonths[t.tm_mon]; break;
        case 7: text = kDays[t.tm_wday]; break;
        default:  // the English settings' short date
            text = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
    }
    return " " + text + " ";
}

// Differs from Paste in that the selected range is cut before the insertion, so the function
// always starts at the place where the range was. The copy from BeginInsert serves both the undo
// action and the way back after a failure.
BOOL CBTextTool::Insert(UINT undoId, UINT redoId, const std::function<BOOL(scColumnInfoList&)>& insert)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return FALSE;
    scTextLocation start, replacedEnd;
    scContUnit* replaced = BeginInsert(start, replacedEnd);
    scColumnInfoList redisplay;
    if (replaced) {  // the selected range goes first
        scContUnit* cut = nullptr;
        // The cut stream is a second copy of what replaced already holds, so it is freed at once.
        if (m_story->CutSelection(cut, &redisplay) && cut) SCStreamDelete(cut, nullptr);
    }
    if (!insert(redisplay)) {
        // Applied before the old text returns, and once more after it, as the second paste adds
        // damage of its own.
        ApplyDamage(redisplay);
        if (replaced) {  // put back what went
            // The caret goes back to the start of the range, so that the old text returns to its
            // former place. PasteScrap leaves the stream with the caller, which is why it is
            // deleted next.
            m_selection->Hilite(start, start);
            m_story->PasteScrap(replaced, &redisplay);
            SCStreamDelete(replaced, nullptr);
            ApplyDamage(redisplay);
        }
        UpdateHighlight();
        return FALSE;
    }
    EndInsert(start, replaced, replacedEnd, redisplay, undoId, redoId);
    return TRUE;
}

BOOL CBTextTool::InsertDate()
{
    auto* app = dynamic_cast<CBPubApp*>(AfxGetApp());
    // The application's clock and date format are used when there is an application object of this
    // type; otherwise the system time and format 0, which is the default case.
    const std::time_t now = app ? app->clock() : std::time(nullptr);
    const std::string date = FormatInsertedDate(now, app ? app->dateTimeFormat : 0);
    return Insert(IDS_UNDO_DATE, IDS_REDO_DATE, [&](scColumnInfoList& redisplay) {
        return m_story->InsertText(date, &redisplay);
    });
}

BOOL CBTextTool::InsertPageNumber()
{
    return Insert(IDS_UNDO_PAGE_NUMBER, IDS_REDO_PAGE_NUMBER, [&](scColumnInfoList& redisplay) {
        // Read inside the function, after the selected range has gone, so the comparisons below
        // measure from the place where the field goes in.
        const scTextLocation before = m_selection->GetPointLocation();
        m_story->InsertPageNumber(&redisplay);
        // The caret past the field (where the engine left it before the field).
        if (SameTextPlace(m_selection->GetPointLocation(), before)) m_selection->MoveCharForward(FALSE);
        return !SameTextPlace(m_selection->GetPointLocation(), before);
    });
}

BOOL CBTextTool::InsertSymbol(uint16_t character)
{
    return Insert(IDS_UNDO_SYMBOL, IDS_REDO_SYMBOL, [&](scColumnInfoList& redisplay) {
        return m_story->InsertSymbol(character, &redisplay);
    });
}

BOOL CBTextTool::InsertRule(int32_t weight)
{
    return Insert(IDS_UNDO_RULE, IDS_REDO_RULE, [&](scColumnInfoList& redisplay) {
        m_story->InsertRule(weight, &redisplay);
        m_story->TypeChar(10, nullptr);
        // Reports success whatever the two calls did, so Insert does not take its way back for a
        // rule.
        return TRUE;
    });
}

BOOL CBTextTool::InsertQuote(const std::string& text)
{
    return Insert(IDS_UNDO_PASTE, IDS_REDO_PASTE, [&](scColumnInfoList& redisplay) {
        return m_story->InsertText(text, &redisplay);
    });
}

// Gives 0 when there is no story or no live selection.
int CBTextTool::CountSelectedWords() const
{
    return m_story && m_selection && m_selection->GetHandle() ? m_story->CountWords(m_selection->GetHandle()) : 0;
}

// FALSE means that the story, its box or the editing could not be had. keepUndo matters when
// editing has to be opened; if this story is already being edited it is not used.
BOOL CBTextTool::ShowFoundRange(const CBFoundRange& range, BOOL keepUndo)
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    CBStory* story = layout ? layout->FindStory(range.storyId) : nullptr;
    if (!story || !story->GetStream()) return FALSE;
    // A box id of 0 stands for the story's first box. The box found must also belong to this
    // story, as the next line checks.
    auto* box = dynamic_cast<CBTextSlab*>(layout->FindObjectById(range.boxId ? range.boxId : story->GetFirstFrame()));
    if (!box || box->GetStoryId() != story->GetId()) return FALSE;
    if ((m_story != story || !m_slab || !m_selection || !m_selection->GetHandle()) &&
        !BeginEditInSlab(box, 0, 0, keepUndo))
        return FALSE;
    ClearHighlight();
    scTextLocation start, end;
    // Stream, paragraph and offset are enough to name a place. The column and coordinates are not
    // set here, so they are read back from the selection after Hilite.
    start.fStream = end.fStream = story->GetStream();
    start.fParaNumber = range.startPara;
    start.fOffset = range.startOffset;
    end.fParaNumber = range.endPara;
    end.fOffset = range.endOffset;
    m_selection->Hilite(start, end);
    m_selection->SetAnchor();
    // The box that holds the range's start is the one edited.
    const scTextLocation shownStart = m_selection->GetMarkLocation();
    auto* frame = static_cast<CBTextFrame*>(shownStart.fAppColumn);
    if (auto* holder = dynamic_cast<CBTextSlab*>(frame); holder && holder != m_slab) SwitchToSlab(holder);
    // The caret has moved, so the next typed character must start a new undo action.
    if (m_typing) m_typing->newRun = TRUE;
    // Done before the highlight and the scrolling, so that a range in the overflow of the last box
    // can have lines to be shown on.
    if (m_slab && story->GetLastFrame() == m_slab->GetId() && m_slab->HasOverflow()) GrowLastFrame();
    UpdateHighlight();
    ScrollIntoView(shownStart, m_selection->GetPointLocation(), TRUE);
    return TRUE;
}
