// The setup records of the seven kinds and the page sizes they are read back from.
#include "pagora/app/SetupRecords.h"

#include "platform/mfc/Printing.h"

#include <utility>

namespace {

// One kind's values on one paper (the margin serves all four sides).
struct KindEntry {
    // Lengths are in twips, 1440 to the inch; columns and pages are counts. The tables fill these
    // by position, so reordering the fields would silently shift the values. A height of 0 means
    // the kind has no such part.
    LONG margin, masthead, header, footer, spacing, gutter, columns, pages;
    BOOL mastheadOn;
};

// U.S. Letter and Legal, both orientations.
constexpr KindEntry kLetterEntries[kSetupKinds] = {
    {1080, 1944, 540, 540, 360, 360, 3, 2, TRUE},    // Newsletters
    {965, 0, 0, 0, 0, 1440, 3, 2, FALSE},            // Brochures
    {1440, 1944, 360, 360, 2160, 540, 1, 2, FALSE},  // Reports
    {1080, 0, 0, 0, 0, 2160, 2, 2, FALSE},           // Booklets
    {2160, 0, 0, 0, 0, 540, 1, 2, FALSE},            // Letters & Resumes
    {1440, 5760, 0, 0, 1080, 540, 1, 1, FALSE},      // Flyers
    {1440, 1620, 540, 540, 360, 360, 1, 1, FALSE},   // Custom
};

// A4, both orientations.
constexpr KindEntry kA4Entries[kSetupKinds] = {
    {1077, 1928, 567, 567, 340, 340, 3, 2, TRUE},
    {965, 0, 0, 0, 0, 1417, 3, 2, FALSE},
    {1814, 1928, 340, 340, 1417, 567, 1, 2, FALSE},
    {1077, 0, 0, 0, 0, 2154, 2, 2, FALSE},
    {2154, 0, 0, 0, 0, 567, 1, 2, FALSE},
    {1417, 227, 0, 0, 1077, 737, 1, 1, FALSE},
    {1417, 1644, 567, 567, 340, 340, 1, 1, FALSE},
};

}  // namespace

SIZE PaperSize(int paper, int orientation)
{
    // A paper index that is neither Legal nor A4 gives Letter. Sizes are held upright, so A4
    // landscape is 16838 by 11906.
    SIZE size = paper == kLegalPaperIndex ? kLegalPaper : paper == kA4PaperIndex ? kA4Paper : kLetterPaper;
    if (orientation == kLandscape) std::swap(size.cx, size.cy);
    return size;
}

CBSetupRecord DefaultSetupRecord(int kind, int paper, int orientation)
{
    const bool known = kind >= 0 && kind < kSetupKinds;
    const int index = known ? kind : 0;
    // Legal shares Letter's entries; only its page size differs.
    const KindEntry& e = paper == kA4PaperIndex ? kA4Entries[index] : kLetterEntries[index];
    const SIZE size = PaperSize(paper, orientation);
    CBSetupRecord s;
    s.layoutId = DWORD(index);
    s.pageWidth = size.cx;
    s.pageHeight = size.cy;
    // The margins are a rectangle on the page, not four widths. A4 Newsletters upright, with a
    // margin of 1077, gives 1077, 1077, 10829, 15761.
    s.margins = CRect(e.margin, e.margin, size.cx - e.margin, size.cy - e.margin);
    s.mastheadHeight = e.masthead;
    s.headerHeight = e.header;
    s.footerHeight = e.footer;
    s.spacing = e.spacing;
    s.gutter = e.gutter;
    s.columns = e.columns;
    s.pages = e.pages;
    s.headerFirstPage = e.header > 0 ? 1 : 0;
    s.footerFirstPage = e.footer > 0 ? 1 : 0;
    s.headersOn = s.footersOn = s.columnRulesOn = FALSE;
    s.mastheadOn = e.mastheadOn;
    return s;
}

CBSetupRecord InitialSetupRecord(int kind)
{
    const bool landscape = kind == 1 || kind == 3;
    return DefaultSetupRecord(kind, kLetterPaperIndex, landscape ? kLandscape : kPortrait);
}

int PaperOfSize(LONG width, LONG height)
{
    // Letter and Legal share the 12240 side, so the other side tells them apart. A landscape page
    // of 15840 by 12240 fails the first test and is found as Letter by the second. Matching is
    // exact: one twip off on the shared side reads as A4.
    if (width == kLetterPaper.cx) return height == kLetterPaper.cy ? kLetterPaperIndex : kLegalPaperIndex;
    if (height == kLetterPaper.cx) return width == kLetterPaper.cy ? kLetterPaperIndex : kLegalPaperIndex;
    return kA4PaperIndex;
}

int OrientationOfSize(LONG width, LONG height)
{
    // A square page counts as portrait.
    return height < width ? kLandscape : kPortrait;
}

short PrinterPaperCode(int paper)
{
    return paper == kLegalPaperIndex ? DMPAPER_LEGAL : paper == kA4PaperIndex ? DMPAPER_A4 : DMPAPER_LETTER;
}

short PrinterOrientationCode(int orientation)
{
    return orientation == kLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}
