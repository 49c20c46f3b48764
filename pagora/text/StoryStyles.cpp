// A story's styles as a whole: the selected paragraphs' style, applying a
// style with or without the text's own settings, removing local formatting,
// moving pasted text onto this document's styles, and drop capitals kept in
// the look of their paragraph's first character.
#include <map>
#include <unordered_map>
#include <utility>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/RecordAttr.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryRuns.h"
#include "pagora/text/TextSelection.h"

using namespace story_runs;

namespace {

// The number of a style named "0" to "9", else -1.
int StyleNumber(const TypeSpec& style)
{
    const scSpec* node = AsSpec(style);
    if (!node) return -1;
    const scSpecName name = node->GetName();
    // Only one-character names are looked up. A name such as "12" gives -1 here.
    if (name.fLength != 1 || !name.fText) return -1;
    return AppNameCode(name);
}

// The selection widened to whole paragraphs while it lives, then set back.
class WholeParagraphs {
public:
    // With widen false, or without a selection, m_editor is null and both the constructor and the
    // destructor leave the selection alone.
    explicit WholeParagraphs(CBTextSelection* editor, bool widen = true) : m_editor(widen ? editor : nullptr)
    {
        if (!HasSelection(m_editor)) {
            m_editor = nullptr;
            return;
        }
        // The range must be saved before it is widened. It is put back as saved, so code running
        // under this guard may change formatting but must not insert or delete text.
        m_editor->GetRange(m_start, m_end);
        m_editor->ExtendToParagraphs();
    }
    ~WholeParagraphs()
    {
        if (m_editor) m_editor->Hilite(m_start, m_end);
    }
    WholeParagraphs(const WholeParagraphs&) = delete;
    WholeParagraphs& operator=(const WholeParagraphs&) = delete;

private:
    CBTextSelection* m_editor;
    scTextLocation m_start, m_end;
};

// The spec derived from the style's style with the style's values and the attribute.
TypeSpec CarriedOnto(const TypeSpec& style, CBSpecAttr& carry, const TypeSpec& current)
{
    // The style's own values come first and the carried ones are added to them. For a style with
    // no style beneath it the base is the style itself and the list starts empty, so a carry that
    // adds nothing returns the style unchanged.
    LocalValues local = ValuesOverStyle(style);
    carry.Apply(local.values, current);
    return Derived(local.base, local.values);
}

// Objects other than stories are ignored. Both branches pass TRUE for the whole stream, so the
// result does not depend on what is selected in an editor. Keeping local settings still needs the
// drop capitals refreshed, since the look of the first characters may have changed with the style.
void StoryRestyle(CBObject* object, BOOL keepLocal)
{
    auto* story = dynamic_cast<CBStory*>(object);
    if (!story) return;
    if (keepLocal)
        story->UpdateDropCaps(-1, nullptr, nullptr, TRUE);
    else
        story->RevertToStyle(nullptr, nullptr, TRUE);
}

}  // namespace

void InstallStoryRestyler()
{
    SetStoryRestyler(&StoryRestyle);
}

// Gives the one style number shared by the selected paragraphs, or -1 when they differ or none has
// a number. Runs without a numbered style are passed over: 2, none, 2 gives 2, while 2, 5 gives
// -1. Without a selection, or when the engine cannot read it, the result is 0.
int CBStory::GetStyleIndex()
{
    if (!HasSelection(m_editor)) return 0;
    scSpecList runs;
    if (SCSelectionGetParaSpecs(m_editor->GetHandle(), runs) != 0) return 0;
    int index = -1;
    bool have = false;
    for (const scSpecSpan& run : runs) {
        if (!run.fSpec) continue;
        const int number = StyleNumber(GetSpecStyle(run.fSpec));
        if (number < 0) continue;
        if (!have)
            index = number, have = true;
        else if (number != index)
            return -1;
    }
    return index;
}

void CBStory::ApplyStyle(const TypeSpec& style, int keepChars, int keepLeading, int keepParas, CBTextUndoRecord* undo,
                         scColumnInfoList* redisplay)
{
    // The selection is widened first, so the characters of a partly selected paragraph are
    // restyled along with the paragraph itself. Drop capitals come last because they copy the look
    // of the first character, which ApplyCharStyle may just have changed.
    WholeParagraphs whole(m_editor);
    ApplyCharStyle(style, keepChars, keepLeading, undo ? &undo->chars : nullptr, redisplay);
    ApplyParaStyle(style, keepLeading, keepParas, undo ? &undo->para : nullptr, redisplay);
    UpdateDropCaps(-1, nullptr, redisplay, FALSE);
}

void CBStory::ApplyParaStyle(const TypeSpec& style, int keepIndents, int keepRest, CBParaUndoRecord* undo,
                             scColumnInfoList* redisplay)
{
    RederiveParaRuns(
        m_stream,
        [&](const TypeSpec& current) {
            // With nothing to keep, the paragraph gets the style itself and no derived spec.
            // Otherwise the settings to keep are taken from the current spec and laid over the
            // style.
            if (!keepIndents && !keepRest) return style;
            CBStyleGroupsAttr carry(style, keepIndents, keepRest, keepRest, keepRest);
            scSpecEntryList values;  // the style's own values: derived from it
            carry.Apply(values, current);
            return Derived(style, values);
        },
        undo,
        redisplay);
    // Kept settings can include a drop capital made for the old characters, so it is refreshed
    // here. That can change the paragraph specs again, which is why the runs after the change are
    // read once more for the undo record.
    if (keepRest) {
        UpdateDropCaps(-1, nullptr, redisplay, FALSE);
        if (undo) CopyRuns(undo->runsAfter, SelectedParaRuns());
    }
}

void CBStory::ApplyCharStyle(const TypeSpec& style, int keepChars, int keepLeading, CBCharUndoRecord* undo,
                             scColumnInfoList* redisplay)
{
    if (!m_stream) return;
    auto derive = [&](const TypeSpec& current) {
        // Without keepChars the style is used as it is and keepLeading has no effect.
        if (!keepChars) return style;
        CBCharCarryOverAttr carry(style, keepChars, keepLeading);
        return CarriedOnto(style, carry, current);
    };
    // At a caret there are no characters to change. Only the insertion spec moves, and the undo
    // record gets its insertion specs but no runs.
    if (HasSelection(m_editor) && m_editor->IsCaret()) {
        if (undo) undo->insertionBefore = m_insertionSpec;
        m_insertionSpec = keepChars ? derive(CurrentCharSpec()) : GetSpecStyle(style);
        if (undo) undo->insertionAfter = m_insertionSpec;
        return;
    }
    RederiveCharRuns(derive, undo, redisplay);
}

void CBStory::RevertToStyle(CBTextUndoRecord* undo, scColumnInfoList* redisplay, BOOL wholeStream)
{
    if (!m_stream) return;
    const bool selected = HasSelection(m_editor) && !wholeStream;
    WholeParagraphs whole(m_editor, selected);
    // Both lists are read once, edited in place and applied. The undo copies must therefore be
    // taken before toStyle overwrites the specs.
    scSpecList paras = SelectedParaRuns(!selected);
    scSpecList chars = SelectedCharRuns(!selected);
    if (undo) {
        undo->para.streamBefore = undo->chars.streamBefore = m_stream;
        CopyRuns(undo->para.runsBefore, paras);
        CopyRuns(undo->chars.runsBefore, chars);
    }
    // Runs without a spec, or whose spec has no style, stay as they are.
    auto toStyle = [](scSpecList& runs) {
        for (uint32_t i = 0; i < runs.NumItems(); ++i)
            if (runs[i].fSpec)
                if (TypeSpec style = GetSpecStyle(runs[i].fSpec)) runs[i].fSpec = style;
    };
    // Tested after the widening, so only a selection that is still a caret comes here. Its
    // insertion spec goes back to its style and no character runs are applied.
    if (selected && m_editor->IsCaret()) {
        if (undo) undo->chars.insertionBefore = m_insertionSpec;
        m_insertionSpec = GetSpecStyle(CurrentCharSpec());
        if (undo) undo->chars.insertionAfter = m_insertionSpec;
    } else {
        toStyle(chars);
        SCStreamApplyCharSpecs(m_stream, chars, redisplay);
    }
    toStyle(paras);
    SCStreamApplyParaSpecs(m_stream, paras, redisplay);
    if (undo) {
        undo->para.streamAfter = undo->chars.streamAfter = m_stream;
        CopyRuns(undo->para.runsAfter, paras);
        // The paragraph runs are copied from the applied list, but the character runs are read
        // again from the text. The widened selection is still in place here, so they cover the
        // same range as the runs before.
        CopyRuns(undo->chars.runsAfter, SelectedCharRuns(!selected));
    }
}

void CBStory::RebaseStyles(CBSpecManager& manager, const TypeSpec& firstStyle)
{
    if (!m_stream) return;
    // Room for the runs first: a long pasted story would otherwise regrow the lists at every run.
    uint32_t paragraphs = 0;
    // The count is only used to reserve room and stops at 16,777,216 paragraphs.
    for (const scContUnit* p = m_stream; p && paragraphs < (1u << 24); p = p->GetNext()) ++paragraphs;
    // Room is asked for four character runs a paragraph and 16 more, so 100 paragraphs ask for
    // 416.
    scSpecList chars = SelectedCharRuns(true, 4 * paragraphs + 16);
    scSpecList paras = SelectedParaRuns(true);
    // The style a run moves onto, and its spec there.
    auto rebase = [&](const scSpecSpan& run, bool paragraph) -> TypeSpec {
        const TypeSpec old = GetSpecStyle(run.fSpec);
        // A run's fStart is its paragraph number. Runs of the first paragraph move onto firstStyle
        // when one is given; all others move onto the manager's style with the same number as
        // their old one.
        TypeSpec target = firstStyle && run.fStart == 0 ? firstStyle : manager.GetStyleSpec(StyleNumber(old));
        if (!target) return run.fSpec;
        // A run that was purely its old style becomes purely the new one. Only runs with settings
        // of their own need those carried across.
        if (run.fSpec == old) return target;
        if (paragraph) {
            CBStyleGroupsAttr carry(target, 1, 1, 1, 1);
            return CarriedOnto(target, carry, run.fSpec);
        }
        CBCharCarryOverAttr carry(target, 1, 1);
        return CarriedOnto(target, carry, run.fSpec);
    };
    // The same source spec can go to firstStyle in the first paragraph and to another style
    // further on. One shared memo would hand the first answer to both places, so the first
    // paragraph has its own.
    Memo inFirst, elsewhere, paraMemo;
    for (uint32_t i = 0; i < chars.NumItems(); ++i)
        if (chars[i].fSpec) {
            Memo& memo = chars[i].fStart == 0 ? inFirst : elsewhere;
            const scSpecSpan run = chars[i];
            chars[i].fSpec = memo.Get(run.fSpec, [&](const TypeSpec&) { return rebase(run, false); });
        }
    for (uint32_t i = 0; i < paras.NumItems(); ++i)
        if (paras[i].fSpec) {
            const scSpecSpan run = paras[i];
            // The first paragraph bypasses the memo for the same reason: its result may rest on
            // firstStyle and must not be reused below.
            paras[i].fSpec = run.fStart == 0
                                 ? rebase(run, true)
                                 : paraMemo.Get(run.fSpec, [&](const TypeSpec&) { return rebase(run, true); });
        }
    SCStreamApplyCharSpecs(m_stream, chars, nullptr);
    SCStreamApplyParaSpecs(m_stream, paras, nullptr);
    // The runs just applied are the paragraphs' specs: where none of them has
    // drop capitals a refresh changes nothing, and its walk is spared.
    std::unordered_map<const scAbstractSpec*, bool> dropCaps;
    bool anyDropCap = false;
    for (uint32_t i = 0; i < paras.NumItems() && !anyDropCap; ++i) {
        const TypeSpec& spec = paras[i].fSpec;
        if (!spec) continue;
        // The specs are looked up by address, and paras keeps each of them alive while the loop
        // runs.
        auto found = dropCaps.find(spec.ptr());
        if (found == dropCaps.end())
            found = dropCaps.emplace(spec.ptr(), (CurrentSpecRecord(spec).fParaFlags & kParaInitialCap) != 0).first;
        anyDropCap = found->second;
    }
    if (anyDropCap) UpdateDropCaps(-1, nullptr, nullptr, FALSE);
}

// A negative count refreshes only the paragraphs that already have drop capitals, each with its
// own number of lines. A count of 0 or more is applied to every paragraph in range.
void CBStory::UpdateDropCaps(int32_t lines, CBParaUndoRecord* undo, scColumnInfoList* redisplay, BOOL wholeStream)
{
    if (!m_stream) return;
    const bool selected = HasSelection(m_editor) && !wholeStream;
    scSpecList paras = SelectedParaRuns(!selected);
    std::unordered_map<const scAbstractSpec*, int32_t> dropLines;  // -1: none
    std::vector<TypeSpec> keep;
    // A paragraph's drop-capital lines, -1 when it has none.
    auto linesOf = [&](const TypeSpec& spec) {
        auto found = dropLines.find(spec.ptr());
        if (found == dropLines.end()) {
            const scSpecRecord r = CurrentSpecRecord(spec);
            const int32_t n = (r.fParaFlags & kParaInitialCap) ? static_cast<int16_t>(r.fInitialLines) : -1;
            found = dropLines.emplace(spec.ptr(), n).first;
            // Holding the spec keeps its address from being reused by another one while it is a
            // key. The runs alone do not ensure this, since their specs are replaced below.
            keep.push_back(spec);
        }
        return found->second;
    };
    // A refresh of paragraphs none of which has drop capitals changes nothing:
    // their characters need not be read.
    bool anyDropCap = lines >= 0;
    for (uint32_t i = 0; i < paras.NumItems() && !anyDropCap; ++i)
        anyDropCap = paras[i].fSpec && linesOf(paras[i].fSpec) >= 0;
    const scSpecList chars = [&] {
        // A paragraph's first character may lie before the selection, so the characters are read
        // from whole paragraphs. The guard ends with the lambda, and the selection is back in
        // place before anything is applied.
        WholeParagraphs whole(m_editor, selected);
        return anyDropCap ? SelectedCharRuns(!selected, 4 * paras.NumItems() + 16) : scSpecList();
    }();
    if (undo) {
        undo->streamBefore = m_stream;
        CopyRuns(undo->runsBefore, paras);
    }
    std::map<std::pair<const scAbstractSpec*, const scAbstractSpec*>, TypeSpec> made;
    bool changed = false;
    // Never goes back: both lists run in paragraph order, so one pass over the character runs
    // serves all the paragraphs.
    uint32_t c = 0;
    TypeSpec candidate;
    for (uint32_t i = 0; i < paras.NumItems() && anyDropCap; ++i) {
        scSpecSpan& run = paras[i];
        if (!run.fSpec) continue;
        const int32_t p = run.fStart;
        // the spec of the paragraph's first character: its run at offset 0,
        // else the run that reaches into it from before, else its own spec
        TypeSpec before = candidate, first;
        // With character runs A at paragraph 0 offset 0, B at paragraph 0 offset 5 and C at
        // paragraph 2 offset 0, paragraph 0 takes A. Paragraph 1 has no run of its own and takes
        // B, which reaches into it, and paragraph 2 takes C.
        for (; c < chars.NumItems() && chars[c].fStart <= p; ++c) {
            const scSpecSpan& at = chars[c];
            if (!at.fSpec) continue;
            if (at.fStart < p)
                before = at.fSpec;
            else if (!first && at.fEnd == 0)
                first = at.fSpec;
            candidate = at.fSpec;
        }
        if (!first) first = before ? before : run.fSpec;
        int32_t k = lines;
        if (k < 0) {
            k = linesOf(run.fSpec);
            if (k < 0) continue;
        }
        // The result depends only on this pair, because the line count is either fixed for the
        // call or read from the paragraph's spec. Paragraphs with the same pair share one derived
        // spec.
        const auto key = std::make_pair(run.fSpec.ptr(), first.ptr());
        auto done = made.find(key);
        if (done == made.end()) {
            CBDropCapAttr dropCap(k, first);
            scSpecEntryList values;  // the paragraph's own values: derived from it
            dropCap.Apply(values, run.fSpec);
            keep.push_back(run.fSpec);
            keep.push_back(first);
            done = made.emplace(key, Derived(run.fSpec, values)).first;
        }
        // Derived returns the same spec when nothing is added, so a refresh that alters nothing
        // leaves changed false and the stream is not touched.
        if (done->second != run.fSpec) {
            run.fSpec = done->second;
            changed = true;
        }
    }
    if (changed) SCStreamApplyParaSpecs(m_stream, paras, redisplay);
    // The record is filled even when nothing changed; its two lists are then equal.
    if (undo) {
        undo->streamAfter = m_stream;
        CopyRuns(undo->runsAfter, paras);
    }
}
