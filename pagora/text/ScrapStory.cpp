// The scrap story: a box of its own, a new stream in it, a caret at its start.

#include "pagora/text/ScrapStory.h"

CBScrapStory::CBScrapStory(const TypeSpec& spec)
{
    m_slab.SetRect(CRect(0, 0, 14400, 14400));
    if (!m_slab.SetStory(m_story.GetId())) return;
    m_slab.FitColumnToBox();
    m_story.InsertFrameAfter(0, m_slab.GetId());
    if (!m_story.NewStream(m_slab, spec)) return;
    m_story.TextShown();
    if (m_selection.Start(m_slab.GetFrameColumn(), scMuPoint(0, 0)) != 0) return;
    m_story.SetEditor(&m_selection);
    m_ready = m_story.GetEditor() == &m_selection;
}

CBScrapStory::~CBScrapStory()
{
    m_story.SetEditor(nullptr);
    m_selection.End();
    m_story.ClearStream(nullptr);
}
