// Pieces the tests of documents build them from and read them back with.
#include "pagora/text/testing/DocumentParts.h"

#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"

namespace text_testing {

// Follows the engine's chain from GetStream() through GetNext(), so a story without a stream gives
// an empty string. The last paragraph gets its "\n" too: two paragraphs "a" and "b" give "a\nb\n".
std::u16string StoryText(const CBStory& story)
{
    std::u16string text;
    for (scContUnit* p = story.GetStream(); p; p = p->GetNext()) {
        std::u16string para;
        p->GetCharArray().GetChars(para, 0, p->GetCharArray().ContentSize());
        text += para + u"\n";
    }
    return text;
}

// The page must exist, as the result of the lookup is used at once. The exact kind is compared so
// that headers, footers and mastheads do not shift the column index.
CBTextSlab* TextColumn(CBLayoutManager& layout, int page, int column)
{
    std::vector<CBTextSlab*> slabs;
    for (CBTextSlab* slab : layout.FindPageByNumberPtr(page)->TextSlabs())
        if (slab->GetKind() == kindText) slabs.push_back(slab);
    // at() throws std::out_of_range for a column the page lacks; a negative one becomes a huge
    // index and throws too.
    return slabs.at(size_t(column));
}

// With `first` as column 0 of page 1, lastPage 2 and columns 2, the links run 1/0 to 1/1, to 2/0,
// to 2/1. Links made before a refusal stay in place.
bool LinkColumns(CBLayoutManager& layout, CBTextSlab* first, int lastPage, int columns)
{
    CBTextSlab* previous = first;
    for (int page = 1; page <= lastPage; ++page)
        for (int column = 0; column < columns; ++column)
            if (CBTextSlab* slab = TextColumn(layout, page, column); slab != first) {
                if (!layout.LinkTextSlabs(previous, slab)) return false;
                previous = slab;
            }
    return true;
}

// `header` selects just the propagation at the end, so it must agree with the template slab passed
// in.
void AddRunningText(CBLayoutManager& layout, CBTextSlab& slab, const std::u16string& text, bool header)
{
    CBStory* story = layout.CreateStory();
    slab.SetStory(story->GetId());
    scContUnit* stream = ct_testing::MakeStory(layout.GetStyleSpec(kHeaderFooterStyle), {text});
    scKeyRec field;
    field.fKeyCode = scField;
    field.fAttr = kPageNumberField;
    field.fSpec = layout.GetStyleSpec(kHeaderFooterStyle);
    // The offset just past the last character, so that the page number follows the text.
    int32_t offset = int32_t(text.size());
    stream->KeyStroke(field, offset);
    SCColumnAddStream(slab.GetFrameColumn(), stream, nullptr);
    story->InsertFrameAfter(0, slab.GetId());
    story->AdoptColumnStream(slab);
    header ? layout.PropagateHeaderText(*story) : layout.PropagateFooterText(*story);
}

}  // namespace text_testing
