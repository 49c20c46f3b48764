// Pieces the tests of documents build them from and read them back with: the
// text of a story, the text boxes of a page, the boxes of a story linked
// page after page, and running headers and footers with the page number.
#pragma once

#include <string>

class CBLayoutManager;
class CBStory;
class CBTextSlab;

namespace text_testing {

// The story's paragraphs, each ended by "\n".
std::u16string StoryText(const CBStory& story);

// The `column`-th text box (from 0) of page `page`.
CBTextSlab* TextColumn(CBLayoutManager& layout, int page, int column);

// Links the first `columns` text boxes of pages 1 to `lastPage` after
// `first`, page by page and column by column; false when a link is refused.
bool LinkColumns(CBLayoutManager& layout, CBTextSlab* first, int lastPage, int columns);

// `text` and a page-number field as the header (or footer) of every page,
// in the header and footer style.
void AddRunningText(CBLayoutManager& layout, CBTextSlab& slab, const std::u16string& text, bool header);

}  // namespace text_testing
