#pragma once
// CBScrapStory: a story in a text box of its own (14400 twips square, on no
// page) with a caret at its start, for text on its way in or out of a
// story: pasted RTF is built here and formatted before it is pasted at the
// edited story's selection. Its text goes with it.

#include "pagora/text/Story.h"
#include "pagora/text/TextSelection.h"
#include "pagora/text/TextSlab.h"

class CBScrapStory {
public:
    // An empty stream in the spec; IsReady says whether the engine made it.
    explicit CBScrapStory(const TypeSpec& spec);
    ~CBScrapStory();
    CBScrapStory(const CBScrapStory&) = delete;
    CBScrapStory& operator=(const CBScrapStory&) = delete;

    BOOL IsReady() const { return m_ready; }
    CBStory& Story() { return m_story; }
    CBTextSelection& Selection() { return m_selection; }
    void SelectAll() { m_selection.SelectAll(m_slab.GetFrameColumn()); }

private:
    CBTextSlab m_slab;
    CBStory m_story;
    CBTextSelection m_selection;
    BOOL m_ready = FALSE;
};
