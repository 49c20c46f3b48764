// A story's formatting of the selected text: the format readers and records,
// the character and paragraph setters, and writing an undo record back.
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/text/Story.h"
#include "pagora/text/StoryRuns.h"
#include "pagora/text/Tab.h"
#include "pagora/text/TextSelection.h"

using namespace story_runs;

namespace story_runs {

// Splits a spec into its style and the values set locally above it, so that a change can be
// derived straight from the style. The nodes from the spec down to the style are flattened into
// one list.
LocalValues ValuesOverStyle(const TypeSpec& spec)
{
    LocalValues local;
    const TypeSpec style = CBStory::GetSpecStyle(spec);
    // With no style, or when the spec is itself the style, there is nothing local to lift off: the
    // spec becomes the base and the value list stays empty.
    if (!style || style == spec) {
        local.base = spec;
        return local;
    }
    local.base = style;
    std::vector<const scSpec*> chain;
    // The walk stops before the style, whose own values must not turn into local ones. It also
    // ends at the root if the style is not met on the way.
    for (const scSpec* node = AsSpec(spec); node && node != AsSpec(style); node = node->Parent()) chain.push_back(node);
    // The chain was gathered from the spec outwards, so it is replayed backwards: entries nearest
    // the style go in first and the spec's own go in last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const scSpecEntry& entry : (*it)->OwnEntries()) local.values.Add(entry);
    return local;
}

namespace {

// The value already holds where the base stands: the nearest node from the
// base up to (not including) its style that sets the tag sets it so.
bool Inherited(const scSpec* base, const scSpec* style, const scSpecEntry& entry)
{
    // A tag that is not recognised never counts as inherited, so its entry is kept among the
    // changes.
    if (!IsRecognisedTag(entry.fTag)) return false;
    // The first node that sets the tag decides, even if one further up agrees with the entry. If
    // the base sets 12 over a parent's 10, an entry of 10 is a real change, because the base's 12
    // hides the parent's value.
    for (const scSpec* node = base; node && node != style; node = node->Parent())
        for (const scSpecEntry& own : node->OwnEntries())
            if (own.fTag == entry.fTag) return own.fOperation == entry.fOperation && own.fValue == entry.fValue;
    return false;
}

}  // namespace

// Gives a child of the base holding only the values that differ from it, or the base itself when
// nothing would change. Callers can therefore get back the very spec they passed in.
TypeSpec Derived(const TypeSpec& base, scSpecEntryList& values)
{
    scSpec* node = AsSpec(base);
    if (!node || values.Count() == 0) return base;
    // Values the base already has below its style add nothing, so deriving
    // the same change twice gives the same spec.
    const scSpec* style = AsSpec(CBStory::GetSpecStyle(base));
    scSpecEntryList changes;
    for (const scSpecEntry& entry : values.Entries())
        if (!Inherited(node, style, entry)) changes.Add(entry);
    if (changes.Count() == 0) return base;
    changes.Reset();
    TypeSpec made = node->Derive(changes);
    // A child with no entries of its own would read like the base yet be a different spec, so the
    // base is handed back instead.
    if (AsSpec(made) && AsSpec(made)->OwnEntries().empty()) return base;  // the empty child goes with `made`
    return made;
}

// The attributes write into one shared list in the order given. What they see as current stays the
// spec from before the change, so an earlier attribute's effect shows only in the list.
void ApplyAll(const std::vector<CBSpecAttr*>& attrs, scSpecEntryList& values, const TypeSpec& current)
{
    for (CBSpecAttr* attr : attrs) attr->Apply(values, current);
}

// Drops everything up to and including the first closing brace: "{x}Arial" gives "Arial". A name
// without a brace comes back whole.
std::string FaceOf(const std::string& face)
{
    const size_t brace = face.find('}');
    return brace == std::string::npos ? face : face.substr(brace + 1);
}

}  // namespace story_runs

namespace {

// Turns one field of a paragraph's record into the reader's code. An unknown code or alignment
// gives -1, which GetParagraphAttribute also uses for "no single value".
intptr_t ParaValue(const scSpecRecord& r, int code)
{
    switch (code) {
        case paraAlignment: {
            static constexpr intptr_t kCode[] = {1, 0, 2, 3};  // engine value -> the reader's code
            // Only the masked bits are the alignment. Engine 0 reads as 1 and engine 1 as 0, while
            // 2 and 3 keep their numbers; the range test keeps larger values from indexing past
            // the table.
            const uint32_t engine = r.fAlignment & kAlignMask;
            return engine <= 3 ? kCode[engine] : -1;
        }
        case paraLeftIndent: return r.fLeftIndent;
        case paraRightIndent: return r.fRightIndent;
        case paraFirstIndent: return r.fFirstIndent;
        // The flag decides, not the character: a bullet character left in the record while the
        // flag is off still reads as 0. Drop lines work the same way with their own flag.
        case paraBullet: return (r.fParaFlags & kParaBullet) ? r.fBulletChar : 0;
        case paraDropLines: return (r.fParaFlags & kParaInitialCap) ? static_cast<int16_t>(r.fInitialLines) : 0;
        default: return -1;
    }
}

// Turns one field of a character record into the reader's code. The style is used only by the line
// spacing and style size codes, so callers may pass an empty one for the others.
intptr_t CharValue(const scSpecRecord& r, int code, const TypeSpec& style)
{
    switch (code) {
        // The font travels as a pointer inside the integer, so two results must be compared with
        // SameValue rather than with ==.
        case charFont: return reinterpret_cast<intptr_t>(r.fFontName);
        case charPoints: return r.fPointSize / UnitsPerPoint;
        // A stored colour of -1 is reported as 0, which keeps -1 free to mean that the selection
        // has mixed colours.
        case charColour: return r.fColor == -1 ? 0 : r.fColor;
        case charSpacing: return r.fTracking > 0 ? 2 : (r.fTracking == 0 ? 1 : 0);
        // Bold, italic and underline come back as their style bits, 2, 1 and 4, not as 1. Flag
        // reduces them for the format record.
        case charBold: return (r.fTextStyle & 2) ? 2 : 0;
        case charItalic: return (r.fTextStyle & 1) ? 1 : 0;
        case charUnderline: return (r.fTextStyle & 4) ? 4 : 0;
        case charSubscript: return r.fBaselineShift < 0 ? 1 : 0;
        case charSuperscript: return r.fBaselineShift > 0 ? 1 : 0;
        case charSmallCaps: return r.fSmallCaps;
        case charAllCaps: return r.fAllCaps;
        case charLineSpacing: {
            // Leading is judged against the point size of the style, not of the run, so a run with
            // its own size does not change the spacing mode.
            const int32_t leading = r.fLeading, size = CurrentSpecRecord(style).fPointSize;
            if (leading == 0) return 0;
            if (leading == size / 2) return 1;
            if (leading == size) return 2;
            // Any other leading is mode 3 in the low 16 bits with the leading itself above it: 100
            // gives 6553603. Two runs with different custom leading thus compare as different, and
            // masking with 0xffff gets the mode back.
            return static_cast<int32_t>((static_cast<uint32_t>(leading) << 16) | 3u);
        }
        case charExtraLeading: return r.fLeadingAbsolute ? r.fLeading - r.fPointSize : r.fLeading;
        // Raised or lowered text reports five thirds of its stored size, so a stored 120 reads as
        // 200. The integer division drops any remainder.
        case charSize: return r.fBaselineShift != 0 ? r.fPointSize * 5 / 3 : r.fPointSize;
        case charStyleSize: return CurrentSpecRecord(style).fPointSize;
        default: return -1;
    }
}

// Fonts match by name, since equal names may sit at different addresses. A null name matches only
// another null.
bool SameValue(int code, intptr_t a, intptr_t b)
{
    if (code != charFont || a == b) return a == b;
    const auto* x = reinterpret_cast<const char*>(a);
    const auto* y = reinterpret_cast<const char*>(b);
    return x && y && std::strcmp(x, y) == 0;
}

// Keeps 0 and the mixed mark -1 and makes everything else 1, so that bold's 2 and underline's 4
// both read as on.
int32_t Flag(intptr_t value)
{
    return value == 0 ? 0 : (value == -1 ? -1 : 1);
}

// Swaps the name symbols are stored under for the one callers are shown. Other names, and null,
// pass through unchanged.
const char* ReportedFont(const char* name)
{
    return name && std::strcmp(name, "UserSet") == 0 ? "Nesbrik Symbols" : name;
}

}  // namespace

// A pending insertion spec comes before what the engine reports at the selection, so formatting
// chosen at a caret is seen by the next read and built upon by the next change.
TypeSpec CBStory::CurrentCharSpec()
{
    if (m_insertionSpec) return m_insertionSpec;
    if (!HasSelection(m_editor)) return TypeSpec();
    scContUnit* stream = nullptr;
    TypeSpec spec;
    SCSelectionGetStream(m_editor->GetHandle(), stream, spec);
    return spec;
}

// Without a selection this falls back to the whole stream, even when whole is false. The character
// setters rely on that to format a story nobody is editing. A room of 0 reserves nothing.
scSpecList CBStory::SelectedCharRuns(bool whole, uint32_t room)
{
    scSpecList runs;
    if (room) {
        runs.SetKeepMemory(true);
        runs.Reserve(room);
    }
    if (!whole && HasSelection(m_editor))
        SCSelectionGetCharSpecs(m_editor->GetHandle(), runs);
    else if (m_stream)
        SCStreamGetCharSpecs(m_stream, runs);
    return runs;
}

scSpecList CBStory::SelectedParaRuns(bool whole)
{
    scSpecList runs;
    // Room for one run a paragraph first: the engine's appends would regrow the list at every paragraph.
    const bool selected = !whole && HasSelection(m_editor);
    uint32_t room = selected ? RoomForSelection() : 16;
    // Counts one run per paragraph on top of 16 spare. The limit bounds only the reservation, not
    // what is read.
    if (!selected)
        for (const scContUnit* p = m_stream; p && room < (1u << 24); p = p->GetNext()) ++room;
    runs.SetKeepMemory(true);
    runs.Reserve(room);
    if (selected)
        SCSelectionGetParaSpecs(m_editor->GetHandle(), runs);
    else if (m_stream)
        SCStreamGetParaSpecs(m_stream, runs);
    return runs;
}

// Gives the value all selected paragraphs share, or -1 if they differ, nothing is selected or the
// engine call fails. Left indents of 720, 720 and 0 give -1 at the third. If no run carries a spec
// the answer is 0.
intptr_t CBStory::GetParagraphAttribute(int code)
{
    if (!HasSelection(m_editor)) return -1;
    scSpecList runs;
    if (SCSelectionGetParaSpecs(m_editor->GetHandle(), runs) != 0) return -1;
    bool have = false;
    intptr_t value = 0;
    std::unordered_set<const scAbstractSpec*> read;  // a spec read once reads the same again
    for (const scSpecSpan& run : runs) {
        if (!run.fSpec || !read.insert(run.fSpec.ptr()).second) continue;
        const intptr_t v = ParaValue(CurrentSpecRecord(run.fSpec), code);
        if (!have) {
            // A first value of -1 is already the answer for "no single value", so later runs
            // cannot change it.
            if (v == -1) return -1;
            value = v, have = true;
        } else if (v != value) {
            return -1;
        }
    }
    return value;
}

// The one-code form of ReadCharAttributes. Mixed values give -1, except for charFont, where they
// give 0.
intptr_t CBStory::GetCharAttribute(int code)
{
    intptr_t value = -1;
    ReadCharAttributes(&code, 1, &value);
    return value;
}

// Reads several attributes in one pass over the runs, each settling on its own. Runs of bold 2,
// size 240 and bold 0, size 240 give -1 for bold and 240 for size.
void CBStory::ReadCharAttributes(const int* codes, int count, intptr_t* values)
{
    for (int i = 0; i < count; ++i) values[i] = -1;
    if (!HasSelection(m_editor)) return;
    bool styled = false;
    // The style is looked up only if a requested code needs it, which spares that work for each
    // run.
    for (int i = 0; i < count; ++i) styled = styled || codes[i] == charLineSpacing || codes[i] == charStyleSize;
    // A caret covers no characters, so the values come from the spec the next typed character
    // would take.
    if (m_editor->IsCaret()) {
        TypeSpec style;
        if (styled) {
            if (m_insertionSpec) {
                style = GetSpecStyle(m_insertionSpec);
            } else {
                // With no pending spec, the style is taken from the first paragraph run that has
                // one.
                const scSpecList paras = SelectedParaRuns();
                for (const scSpecSpan& run : paras)
                    if (run.fSpec) {
                        style = GetSpecStyle(run.fSpec);
                        break;
                    }
            }
        }
        const scSpecRecord record = CurrentSpecRecord(CurrentCharSpec());
        for (int i = 0; i < count; ++i) values[i] = CharValue(record, codes[i], style);
        return;
    }
    const scSpecList runs = SelectedCharRuns(false, RoomForSelection());
    std::vector<bool> mixed(size_t(count), false);
    bool have = false;
    std::unordered_set<const scAbstractSpec*> read;  // a spec read once reads the same again
    for (const scSpecSpan& run : runs) {
        if (!run.fSpec || !read.insert(run.fSpec.ptr()).second) continue;
        const scSpecRecord record = CurrentSpecRecord(run.fSpec);
        const TypeSpec style = styled ? GetSpecStyle(run.fSpec) : TypeSpec();
        for (int i = 0; i < count; ++i) {
            if (mixed[size_t(i)]) continue;
            const intptr_t v = CharValue(record, codes[i], style);
            // The first run with a spec fills every slot, and later runs are compared with it. The
            // have flag is set only after the inner loop, so that all codes get their first value.
            if (!have)
                values[i] = v;
            else if (!SameValue(codes[i], v, values[i]))
                mixed[size_t(i)] = true, values[i] = codes[i] == charFont ? 0 : -1;
        }
        have = true;
    }
    // With a selection but no spec in any run, the values are 0 rather than the -1 they started
    // with.
    if (!have)
        for (int i = 0; i < count; ++i) values[i] = 0;
}

// Estimates how many runs to reserve: four per paragraph plus 16, so paragraphs 3 to 5 give 28. A
// reversed or huge range gives 0, meaning no estimate.
uint32_t CBStory::RoomForSelection()
{
    if (!HasSelection(m_editor)) return 0;
    scTextLocation start, end;
    m_editor->GetRange(start, end);
    // Widened to 64 bits so that the subtraction cannot overflow before the range is tested.
    const int64_t paragraphs = int64_t(end.fParaNumber) - start.fParaNumber + 1;
    return paragraphs > 0 && paragraphs < (1 << 24) ? uint32_t(4 * paragraphs + 16) : 0;
}

void CBStory::GetParagraphFormat(CBParaFormat& format)
{
    if (!HasSelection(m_editor)) return;
    format.alignment = static_cast<int32_t>(GetParagraphAttribute(paraAlignment));
    format.firstIndent = static_cast<int32_t>(GetParagraphAttribute(paraFirstIndent));
    format.leftIndent = static_cast<int32_t>(GetParagraphAttribute(paraLeftIndent));
    format.rightIndent = static_cast<int32_t>(GetParagraphAttribute(paraRightIndent));
    scTextLocation start, end;
    // Line spacing is stored on characters but belongs to whole paragraphs, so the selection is
    // widened for these reads. The range must be saved first, as Hilite puts it back at the end.
    m_editor->GetRange(start, end);
    m_editor->ExtendToParagraphs();
    // Keeps the mode and drops the leading that CharValue packs above it: 6553603 becomes 3.
    format.spacing = static_cast<int32_t>(GetCharAttribute(charLineSpacing) & 0xffff);
    format.extraLeading = format.spacing == 3 ? static_cast<int32_t>(GetCharAttribute(charExtraLeading)) : 0;
    format.styleSize = static_cast<int32_t>(GetCharAttribute(charStyleSize));
    m_editor->Hilite(start, end);
}

void CBStory::GetCharFormat(CBCharFormat& format)
{
    if (!HasSelection(m_editor)) return;
    // The order here fixes the meaning of v[0] to v[10] below, so a code added or moved must be
    // matched there.
    static constexpr int kCodes[] = {charBold,
                                     charItalic,
                                     charUnderline,
                                     charSubscript,
                                     charSuperscript,
                                     charSmallCaps,
                                     charAllCaps,
                                     charColour,
                                     charSize,
                                     charSpacing,
                                     charFont};
    intptr_t v[std::size(kCodes)];
    ReadCharAttributes(kCodes, int(std::size(kCodes)), v);
    format.bold = Flag(v[0]);
    format.italic = Flag(v[1]);
    format.underline = Flag(v[2]);
    format.subscript = Flag(v[3]);
    format.superscript = Flag(v[4]);
    format.smallCaps = Flag(v[5]);
    format.allCaps = Flag(v[6]);
    format.colour = static_cast<int32_t>(v[7]);
    format.size = static_cast<int32_t>(v[8]);
    format.spacing = static_cast<int32_t>(v[9]);
    // A mixed or absent font arrives as null and leaves the caller's fontName as it was.
    if (const char* name = ReportedFont(reinterpret_cast<const char*>(v[10]))) {
        std::strncpy(format.fontName, name, sizeof format.fontName - 1);
        // strncpy adds no terminator when the name fills the space, so the last byte is set by
        // hand.
        format.fontName[sizeof format.fontName - 1] = 0;
    }
}

std::string CBStory::GetFontName()
{
    if (!HasSelection(m_editor)) return std::string();
    const intptr_t value = GetCharAttribute(charFont);
    // This test has to come before the cast, since -1 is a mark and not an address.
    if (value == -1) return std::string();
    const char* name = ReportedFont(reinterpret_cast<const char*>(value));
    return name ? name : "";
}

// Reports tabs only if all selected paragraphs agree on them. Otherwise the interval is -1 and the
// list is left untouched; with no selection neither is touched.
void CBStory::GetTabs(int32_t& interval, CBTabList& tabs)
{
    if (!HasSelection(m_editor)) return;
    interval = -1;
    scSpecList runs;
    if (SCSelectionGetParaSpecs(m_editor->GetHandle(), runs) != 0) return;
    bool have = false;
    scSpecRecord first;
    for (const scSpecSpan& run : runs) {
        if (!run.fSpec) continue;
        const scSpecRecord r = CurrentSpecRecord(run.fSpec);
        if (!have) {
            first = r, have = true;
            continue;
        }
        // Comparing the counts first lets the loop below index both records with one bound.
        if (UsedTabSlots(r) != UsedTabSlots(first)) return;
        for (int i = 0; i < UsedTabSlots(r); ++i) {
            const scTabStop &x = r.fTabs[i], &y = first.fTabs[i];
            if (x.fPosition != y.fPosition || x.fLeader != y.fLeader || x.fAlignment != y.fAlignment ||
                x.fFillMode != y.fFillMode)
                return;
        }
    }
    if (!have) return;
    interval = first.fTabs[0].fPosition;
    TabsFromRecord(first, tabs);
}

// At a caret only the insertion spec changes and the text stays as it is. Otherwise, including
// when there is no selection, the stream's runs are rederived.
void CBStory::ApplyCharAttrs(const std::vector<CBSpecAttr*>& attrs, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    // Each spec is split into style and local values, changed, and derived again from the style,
    // so repeated formatting does not pile up a longer chain of parents.
    auto derive = [&attrs](const TypeSpec& current) {
        LocalValues local = ValuesOverStyle(current);
        ApplyAll(attrs, local.values, current);
        return Derived(local.base, local.values);
    };
    if (HasSelection(m_editor) && m_editor->IsCaret()) {
        if (undo) undo->insertionBefore = m_insertionSpec;
        m_insertionSpec = derive(CurrentCharSpec());
        if (undo) undo->insertionAfter = m_insertionSpec;
        return;
    }
    RederiveCharRuns(derive, undo, redisplay);
}

void CBStory::RederiveCharRuns(const SpecDeriver& derive, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    if (!m_stream) return;
    scSpecList runs = SelectedCharRuns(false, RoomForSelection());
    if (undo) {
        // The insertion spec does not change here, but WriteBack assigns it from the record every
        // time, so both sides must hold the present one.
        undo->insertionBefore = undo->insertionAfter = m_insertionSpec;
        undo->streamBefore = m_stream;
        // The copy must be taken before the loop below replaces the specs in place.
        CopyRuns(undo->runsBefore, runs);
    }
    Memo memo;
    for (uint32_t i = 0; i < runs.NumItems(); ++i)
        if (runs[i].fSpec) runs[i].fSpec = memo.Get(runs[i].fSpec, derive);
    SCStreamApplyCharSpecs(m_stream, runs, redisplay);
    if (undo) {
        undo->streamAfter = m_stream;
        CopyRuns(undo->runsAfter, runs);
    }
}

// The paragraph counterpart of RederiveCharRuns. The caller names the stream to write to, while
// the runs come from the selection.
void CBStory::RederiveParaRuns(scContUnit* stream, const SpecDeriver& derive, CBParaUndoRecord* undo,
                               scColumnInfoList* redisplay)
{
    if (!stream) return;
    scSpecList runs = SelectedParaRuns();
    if (undo) {
        undo->streamBefore = stream;
        CopyRuns(undo->runsBefore, runs);
    }
    Memo memo;
    for (uint32_t i = 0; i < runs.NumItems(); ++i)
        if (runs[i].fSpec) runs[i].fSpec = memo.Get(runs[i].fSpec, derive);
    SCStreamApplyParaSpecs(stream, runs, redisplay);
    if (undo) {
        undo->streamAfter = stream;
        CopyRuns(undo->runsAfter, runs);
    }
}

// Unlike ApplyCharAttrs, this does nothing without a selection, and it writes to the stream the
// engine reports for that selection.
void CBStory::ApplyParaAttrs(const std::vector<CBSpecAttr*>& attrs, CBParaUndoRecord* undo, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return;
    scContUnit* stream = nullptr;
    TypeSpec atStart;
    if (SCSelectionGetStream(m_editor->GetHandle(), stream, atStart) != 0 || !stream) return;
    RederiveParaRuns(
        stream,
        [&attrs](const TypeSpec& current) {
            scSpecEntryList values;  // the paragraph's own values are its spec's: derived from it
            ApplyAll(attrs, values, current);
            return Derived(current, values);
        },
        undo,
        redisplay);
}

// Reads the present format and applies only what differs, so a format passed back unedited leaves
// the text alone. Returns 1 whenever there is a selection, even if nothing changed.
BOOL CBStory::SetParagraphFormat(const CBParaFormat& n, CBTextUndoRecord* undo, scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return 0;
    CBParaFormat c{5760, 720, 0, 720, 0, 0, 0, 240};
    GetParagraphFormat(c);
    CBAlignAttr align(n.alignment);
    CBIndentFirstAttr first(n.firstIndent);
    CBIndentLeftAttr left(n.leftIndent);
    CBIndentRightAttr right(n.rightIndent);
    std::vector<CBSpecAttr*> attrs;
    if (n.alignment != -1 && n.alignment != c.alignment) attrs.push_back(&align);
    // Indents have no separate test for -1. A mixed indent reads as -1 both in the caller's copy
    // and here, so the two compare equal and the indent is kept.
    if (n.firstIndent != c.firstIndent) attrs.push_back(&first);
    if (n.leftIndent != c.leftIndent) attrs.push_back(&left);
    if (n.rightIndent != c.rightIndent) attrs.push_back(&right);
    // Mode 3 also compares the extra leading, because the mode can stay the same while the amount
    // changes.
    if ((n.spacing != -1 && n.spacing != c.spacing) || (n.spacing == 3 && n.extraLeading != c.extraLeading)) {
        scTextLocation start, end;
        m_editor->GetRange(start, end);
        m_editor->ExtendToParagraphs();
        CBLeadingAttr leading(0, n.spacing, n.extraLeading);
        ApplyCharAttrs({&leading}, undo ? &undo->chars : nullptr, redisplay);
        // The user's range is restored before the paragraph attributes are applied, as those read
        // the selection again.
        m_editor->Hilite(start, end);
    }
    if (!attrs.empty()) ApplyParaAttrs(attrs, undo ? &undo->para : nullptr, redisplay);
    return 1;
}

// Applies only the attributes that differ from the selection's present ones, as a single change
// with one undo record. When nothing differs it returns 1 without touching the text or the drop
// capitals.
BOOL CBStory::SetCharFormat(const CBCharFormat& n, const std::string& face, CBCharUndoRecord* undo,
                            scColumnInfoList* redisplay)
{
    if (!HasSelection(m_editor)) return 0;
    CBCharFormat c;
    c.size = 12;
    c.colour = c.spacing = c.bold = c.italic = c.underline = -1;
    c.subscript = c.superscript = c.allCaps = c.smallCaps = -1;
    GetCharFormat(c);
    CBFontStyleAttr faceMember(n.bold, n.italic, n.underline);
    CBSmallCapsAttr smallCaps(n.smallCaps);
    CBAllCapsAttr allCaps(n.allCaps);
    CBSizeAttr size(n.size, n.superscript, n.subscript, n.spacing);
    CBSuperscriptAttr raised(n.superscript == 1 ? 1 : 0, n.size, -1);
    CBSubscriptAttr lowered(n.subscript == 1 ? 1 : 0, n.size, -1);
    CBSpacingAttr spacing(n.spacing, n.size);
    CBColourAttr colour(n.colour);
    CBFontFaceAttr font(FaceOf(face));
    std::vector<CBSpecAttr*> attrs;
    // One attribute carries bold, italic and underline together, so a difference in any of them
    // sends all three.
    if (n.bold != c.bold || n.italic != c.italic || n.underline != c.underline) attrs.push_back(&faceMember);
    if (n.smallCaps != -1 && n.smallCaps != c.smallCaps) attrs.push_back(&smallCaps);
    if (n.allCaps != -1 && n.allCaps != c.allCaps) attrs.push_back(&allCaps);
    if (n.size > 0 && n.size != c.size) attrs.push_back(&size);
    if ((n.superscript != -1 && n.superscript != c.superscript) || (n.subscript != -1 && n.subscript != c.subscript)) {
        // Superscript and subscript share one baseline shift, so only one attribute is sent.
        // Turning one on comes before turning the other off, and superscript wins if both are on.
        if (n.superscript == 1)
            attrs.push_back(&raised);
        else if (n.subscript == 1)
            attrs.push_back(&lowered);
        else if (n.superscript == 0)
            attrs.push_back(&raised);  // off
        else if (n.subscript == 0)
            attrs.push_back(&lowered);  // off
    }
    if (n.spacing != -1 && n.spacing != c.spacing) attrs.push_back(&spacing);
    if (n.colour != c.colour) attrs.push_back(&colour);
    // The format's fontName decides whether the font changes, while the name applied comes from
    // face.
    if (std::strncmp(n.fontName, c.fontName, sizeof n.fontName) != 0) attrs.push_back(&font);
    if (attrs.empty()) return 1;
    ApplyCharAttrs(attrs, undo, redisplay);
    UpdateDropCaps(-1, nullptr, redisplay, FALSE);
    return 1;
}

void CBStory::SetAlignment(int32_t alignment, CBParaUndoRecord* undo, scColumnInfoList* redisplay)
{
    // -1 is what GetParagraphAttribute gives for mixed alignment, so passing that reading back
    // changes nothing.
    if (alignment == -1) return;
    CBAlignAttr align(alignment);
    ApplyParaAttrs({&align}, undo, redisplay);
}

void CBStory::SetTabs(int32_t interval, const CBTabList& tabs, CBParaUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBTabSpecAttr attr(interval, tabs);
    ApplyParaAttrs({&attr}, undo, redisplay);
}

void CBStory::SetBullet(uint8_t character, CBParaUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBBulletAttr bullet(character, "Nesbrik Symbols");
    ApplyParaAttrs({&bullet}, undo, redisplay);
}

namespace {

// The pattern of the one-attribute setters: the change with its record,
// then the drop capitals brought into line.
void SetOne(CBStory& story, CBSpecAttr& attr, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    story.ApplyCharAttrs({&attr}, undo, redisplay);
    story.UpdateDropCaps(-1, nullptr, redisplay, FALSE);
}

}  // namespace

void CBStory::SetLineSpacing(int32_t mode, int32_t extraLeading, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    if (mode == -1) return;
    scTextLocation start, end;
    // Remembers whether there was a range to widen and restore. Without one, the spacing goes to
    // the whole stream.
    const bool edited = HasSelection(m_editor);
    if (edited) {
        m_editor->GetRange(start, end);
        m_editor->ExtendToParagraphs();
    }
    CBLeadingAttr leading(0, mode, mode == 3 ? extraLeading : 0);
    SetOne(*this, leading, undo, redisplay);
    if (edited) m_editor->Hilite(start, end);
}

void CBStory::SetBold(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    // Any nonzero value counts as on, so the 2 that the bold reader returns can be passed straight
    // in.
    CBFontStyleAttr attr(on ? 1 : 0, -1, -1);
    SetOne(*this, attr, undo, redisplay);
}

void CBStory::SetItalic(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBFontStyleAttr attr(-1, on ? 1 : 0, -1);
    SetOne(*this, attr, undo, redisplay);
}

void CBStory::SetUnderline(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBFontStyleAttr attr(-1, -1, on ? 1 : 0);
    SetOne(*this, attr, undo, redisplay);
}

void CBStory::SetColour(int32_t colour, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBColourAttr attr(colour);
    SetOne(*this, attr, undo, redisplay);
}

void CBStory::SetFont(const std::string& face, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBFontFaceAttr attr(FaceOf(face));
    SetOne(*this, attr, undo, redisplay);
}

void CBStory::SetSize(int32_t size, CBCharUndoRecord* undo, scColumnInfoList* redisplay)
{
    CBSizeAttr attr(size, -1, -1, -1);
    SetOne(*this, attr, undo, redisplay);
}

// Makes a spec of the given size without touching text or selection. It derives from the spec
// itself, not its style, and returns that same spec if it already holds the values locally.
TypeSpec CBStory::DeriveSizedSpec(const TypeSpec& spec, int32_t size)
{
    CBSizeAttr attr(size, -1, -1, -1);
    scSpecEntryList values;
    attr.Apply(values, spec);
    return Derived(spec, values);
}

BOOL CBStory::WriteBack(const CBCharUndoRecord& record, bool before, scColumnInfoList* redisplay)
{
    // The insertion spec is restored before the runs are checked, since a change made at a caret
    // has nothing else to undo.
    m_insertionSpec = before ? record.insertionBefore : record.insertionAfter;
    scContUnit* stream = before ? record.streamBefore : record.streamAfter;
    const scSpecList& runs = before ? record.runsBefore : record.runsAfter;
    // Having nothing to write counts as success, which lets WriteBack for a whole text record pass
    // over an empty half.
    if (!stream || runs.NumItems() == 0) return TRUE;
    return SCStreamApplyCharSpecs(stream, runs, redisplay) == 0;
}

BOOL CBStory::WriteBack(const CBParaUndoRecord& record, bool before, scColumnInfoList* redisplay)
{
    scContUnit* stream = before ? record.streamBefore : record.streamAfter;
    const scSpecList& runs = before ? record.runsBefore : record.runsAfter;
    if (!stream || runs.NumItems() == 0) return TRUE;
    return SCStreamApplyParaSpecs(stream, runs, redisplay) == 0;
}

BOOL CBStory::WriteBack(const CBTextUndoRecord& record, bool before, scColumnInfoList* redisplay)
{
    // The result is stored first so that the paragraph half is still written when the character
    // half fails; both must succeed for TRUE.
    const BOOL chars = WriteBack(record.chars, before, redisplay);
    return WriteBack(record.para, before, redisplay) && chars;
}
