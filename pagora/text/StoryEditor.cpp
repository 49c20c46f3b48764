// A story's editing selection and the spec for the next typed character.
#include <cstring>

#include "pagora/text/Story.h"
#include "pagora/text/TextSelection.h"

namespace {

// The name under which inserted symbol characters are stored.
bool IsSymbol(const scTextLocation& at)
{
    return at.fFontName && std::strcmp(at.fFontName, "UserSet") == 0;
}

bool AtStreamStart(const scTextLocation& at)
{
    return at.fParaNumber == 0 && at.fOffset == 0;
}

}  // namespace

void CBStory::SetEditor(CBTextSelection* editor)
{
    m_editor = nullptr;
    scContUnit* stream = nullptr;
    TypeSpec spec;
    if (editor && editor->GetHandle() && m_stream && SCSelectionGetStream(editor->GetHandle(), stream, spec) == 0 &&
        stream == m_stream)
        m_editor = editor;
    RefreshInsertionSpec();
}

void CBStory::RefreshInsertionSpec()
{
    m_insertionSpec = TypeSpec();
    if (!m_editor) return;
    scTextLocation start, end;
    m_editor->GetRange(start, end);
    if (IsSymbol(start)) m_insertionSpec = GetInsertionSpec();
}

TypeSpec CBStory::GetInsertionSpec()
{
    if (!m_editor) return TypeSpec();
    scTextLocation start, end;
    m_editor->GetRange(start, end);
    if (!IsSymbol(start)) return start.fCharSpec;
    // Back over the symbols, one character at a time, from the range's start.
    scTextLocation at = start;
    m_editor->Hilite(start, start);
    while (IsSymbol(at) && !AtStreamStart(at)) {
        const scTextLocation was = at;
        m_editor->MoveCharBack(FALSE);
        m_editor->GetMark(at);
        if (SameTextPlace(was, at)) break;
    }
    TypeSpec spec = IsSymbol(at) ? GetSpecStyle(at.fCharSpec) : at.fCharSpec;
    m_editor->Hilite(start, end);
    return spec;
}
