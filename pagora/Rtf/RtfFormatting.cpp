// The RTF reader's formatting words: each document, paragraph and character
// word becomes one or two spec entries, and the current spec a spec derived
// with them; document words change the default spec in place.
#include <cstdint>
#include <cstdlib>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Rtf/RtfReader.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"

namespace {

// Each formatting word in fToken is turned into spec entries, and the spec that results is handed
// back to the caller to store. ApplyControl picks one of three word methods by class; these build
// entries and pass them down to ApplyEntries, which derives a new spec. Document words take
// another path: they edit the node of fDefaultSpec and return the incoming spec as it was. Tab
// words also share fTabIndex, the slot being filled, so their order in the input matters.
scSpecEntry Entry(const char (&tag)[5], int32_t value, uint32_t op = specSet)
{
    return scSpecEntry(SpecTag(tag), value, op);
}

scSpecRecord RecordOf(const TypeSpec& spec)
{
    scSpecRecord record;
    // An empty spec leaves the record as constructed, so callers can read its fields without a
    // test of their own.
    if (spec) spec.ptr()->GetSpecRecord(record, 0);
    return record;
}

// param x num / den in 64 bits, truncated toward zero and held to 32 bits.
int32_t Scaled(int32_t param, int32_t num, int32_t den)
{
    // A product of two 32-bit values fits in 64 bits, so the limits below see the true quotient.
    // Scaled(25, 20, 2) is 250, and Scaled(-5, 1, 2) is -2.
    int64_t v = int64_t(param) * num / den;
    if (v > INT32_MAX) v = INT32_MAX;
    // The lower limit is -INT32_MAX and not INT32_MIN, so that a caller may negate the result
    // without overflow, as the "dn" case does.
    if (v < -INT32_MAX) v = -INT32_MAX;
    return static_cast<int32_t>(v);
}

// The tag of tab slot k from the slot-0 tag ("t0po" -> "t3po").
uint32_t SlotTag(uint32_t slot0Tag, int32_t k)
{
    // The slot digit is the tag's second character, held in bits 16 to 23. Adding k there stays a
    // digit only for k from 0 to 9.
    return slot0Tag + (static_cast<uint32_t>(k) << 16);
}

}  // namespace

TypeSpec rtfReader::ApplyControl(const TypeSpec& spec)
{
    // The reader also sends section, table and position words here; they take the default case and
    // leave the spec unchanged.
    switch (fToken.fMajor) {
        case rtfDocAttr: return ApplyDocumentWord(spec);
        case rtfParAttr: return ApplyParagraphWord(spec);
        case rtfCharAttr: return ApplyCharacterWord(spec);
        default: return spec;
    }
}

TypeSpec rtfReader::ApplyEntries(const std::vector<scSpecEntry>& entries, const TypeSpec& spec)
{
    scSpec* node = AsSpec(spec);
    if (!node) return spec;
    // The new entries are added to those the node already has, so whatever they don't set carries
    // over. Reset comes after the last Add and before the list is handed on, an order that each
    // user of such a list keeps.
    auto list = node->GetEntries();
    for (const scSpecEntry& e : entries) list->Add(e);
    list->Reset();
    return node->Derive(*list);
}

TypeSpec rtfReader::ApplyAttribute(uint32_t tag, uint32_t op, int32_t value, const TypeSpec& spec)
{
    return ApplyEntries({scSpecEntry(tag, value, op)}, spec);
}

TypeSpec rtfReader::SetTabAttribute(uint32_t slot0Tag, uint32_t op, int32_t value, const TypeSpec& spec)
{
    // There are ten slots, as the tag has one digit for them. Tab words beyond the tenth stop have
    // no effect.
    if (fTabIndex >= 10 || fTabIndex < 0) return spec;
    return ApplyAttribute(SlotTag(slot0Tag, fTabIndex), op, value, spec);
}

void rtfReader::ApplyDocumentAttribute(uint32_t tag, uint32_t op, int32_t value)
{
    scSpec* node = AsSpec(fDefaultSpec);
    if (!node) return;
    auto list = node->GetEntries();
    list->Add(scSpecEntry(tag, value, op));
    list->Reset();
    // Setting the entries on the node itself, not deriving, means fDefaultSpec need not be
    // reassigned; ApplyEntries, by contrast, returns a spec the caller has to store.
    node->SetEntries(*list);
}

TypeSpec rtfReader::Plain(const TypeSpec& spec)
{
    // The character values are read from the default spec and laid over the given one, so
    // paragraph settings such as indents and tab stops stay as they are.
    const scSpecRecord d = RecordOf(fDefaultSpec);
    std::vector<scSpecEntry> entries = {
        Entry("gsiz", d.fPointSize),      Entry("gfns", static_cast<int32_t>(d.fTextStyle)),
        Entry("gcol", d.fColor),          Entry("gbsh", d.fBaselineShift),
        Entry("gsca", d.fSmallCaps),      Entry("gaca", d.fAllCaps),
        Entry("mkrn", d.fKern),           Entry("mlso", d.fTracking),
        Entry("mlsm", d.fMinLetterSpace), Entry("mlsx", d.fMaxLetterSpace),
        Entry("mwso", d.fWordSpace),      Entry("mwsm", d.fMinWordSpace),
        Entry("mwsx", d.fMaxWordSpace),   Entry("hyph", d.fHyphenate),
        Entry("hlan", d.fHyphForced),     Entry("hpre", d.fMinBefore),
        Entry("hpos", d.fMinAfter),       Entry("hmin", d.fMinWord),
        Entry("hmxl", d.fMaxHyphLines),   Entry("hacr", d.fHyphNoLower),
        Entry("hcap", d.fHyphCapitals),   Entry("hchr", d.fHyphenChar)};
    // Without a font name in the default spec, the text keeps the font it has.
    if (d.fFontName) entries.push_back(scSpecEntry::Font(SpecTag("gfon"), d.fFontName));
    return ApplyEntries(entries, spec);
}

TypeSpec rtfReader::ApplyDocumentWord(const TypeSpec& spec)
{
    const int32_t param = fToken.fParam;
    const bool none = param == rtfNoParam;
    switch (fToken.fMinor) {
        case 8:  // "deftab": a width of none or less keeps the half inch
            if (!none && param > 0) {
                ApplyDocumentAttribute(SpecTag("t0po"), specSet, param);
                ApplyDocumentAttribute(SpecTag("t0al"), specSet, 1);
            }
            break;
        case 9:  // "widowctrl"
            ApplyDocumentAttribute(SpecTag("plbb"), specSet, 2);
            ApplyDocumentAttribute(SpecTag("plab"), specSet, 2);
            break;
        // A missing parameter is not special here: rtfNoParam matches no language and gives 18.
        case 27: ApplyDocumentAttribute(SpecTag("hlan"), specSet, rtfLanguageNumber(param)); break;
        // The bare word means on; a written number is stored as it is, so 0 turns the setting off.
        case 60: ApplyDocumentAttribute(SpecTag("hyph"), specSet, none ? 1 : param); break;
        case 61: ApplyDocumentAttribute(SpecTag("hcap"), specSet, none ? 1 : param); break;
        case 62:
            if (!none) ApplyDocumentAttribute(SpecTag("hmxl"), specSet, param);
            break;
        default: break;
    }
    return spec;
}

TypeSpec rtfReader::ApplyParagraphWord(const TypeSpec& spec)
{
    const int32_t param = fToken.fParam;
    const bool none = param == rtfNoParam;
    const uint32_t tabAlign = SpecTag("t0al"), tabLeader = SpecTag("t0le"), tabPos = SpecTag("t0po");
    switch (fToken.fMinor) {
        case 0: {  // "pard"
            // Tab words that follow fill the slots from 0 again. The spec returned below replaces
            // the incoming one as a whole, with nothing merged from it.
            ResetTabIndex();
            // A style still being read (its own entry) has no spec yet.
            if (const rtfStyle* normal = FindStyle(0); normal && normal->fSpec) return normal->fSpec;
            return fDefaultSpec;
        }
        case 2: return ApplyAttribute(SpecTag("llef"), specSet, 1, spec);
        case 3: return ApplyAttribute(SpecTag("lrig"), specSet, 1, spec);
        case 4: return ApplyAttribute(SpecTag("ljus"), specSet, 1, spec);
        case 5: return ApplyAttribute(SpecTag("lcen"), specSet, 1, spec);
        case 6:  // "fi"
            if (none) return spec;
            return ApplyEntries({Entry("lnmi", 1), Entry("lind", param)}, spec);
        case 7: return none ? spec : ApplyAttribute(SpecTag("llbi"), specSet, param, spec);
        case 8: return none ? spec : ApplyAttribute(SpecTag("lrbi"), specSet, param, spec);
        case 9: return none ? spec : ApplyAttribute(SpecTag("pasp"), specSet, param, spec);
        case 10: return none ? spec : ApplyAttribute(SpecTag("pbsp"), specSet, param, spec);
        case 11:  // "sl": 0 or none is single spacing, not a leading of nothing
            if (none || param == 0) return ApplyEntries({Entry("labs", 0), Entry("lled", 0)}, spec);
            // The sign is dropped, so -240 and 240 both store 240. The lexer's lowest number is
            // -2147483647, which can be negated without overflow.
            return ApplyEntries({Entry("labs", 1), Entry("lled", param < 0 ? -param : param)}, spec);
        case 13: return ApplyAttribute(SpecTag("pnob"), specSet, 1, spec);
        case 14: return ApplyAttribute(SpecTag("pkwn"), specSet, 1, spec);
        case 43: return ApplyAttribute(SpecTag("hyph"), specSet, none ? 1 : param, spec);
        case 45: return ApplyEntries({Entry("plbb", 0), Entry("plab", 0)}, spec);
        case 48: return ApplyEntries({Entry("plbb", 2), Entry("plab", 2)}, spec);
        // Alignment and leader words act on the slot that the next position word will complete;
        // they don't advance fTabIndex themselves.
        case 19: return SetTabAttribute(tabAlign, specSet, 2, spec);
        case 20: return SetTabAttribute(tabAlign, specSet, 3, spec);
        case 21: return SetTabAttribute(tabAlign, specSet, 4, spec);
        case 37: return SetTabAttribute(tabLeader, specSet, '.', spec);
        case 38:
        case 40: return SetTabAttribute(tabLeader, specSet, '-', spec);
        case 39: return SetTabAttribute(tabLeader, specSet, '_', spec);
        case 55: return SetTabAttribute(tabLeader, specSet, '=', spec);
        case 18:
        case 22: {  // "tx", "tb"
            if (fTabIndex >= 10 || fTabIndex < 0) return spec;
            // The record is taken from the incoming spec, where an earlier alignment word has
            // already left its value for this slot. A slot still at 0 gets alignment 1. With an
            // alignment of 2 set first, a position of 1440 keeps the 2, and a second position of
            // 2880 fills the next slot with 1 if that slot was still 0.
            const scSpecRecord record = RecordOf(spec);
            TypeSpec out = SetTabAttribute(tabPos, specSet, none ? 0 : param, spec);
            if (record.fTabs[fTabIndex].fAlignment == 0) out = SetTabAttribute(tabAlign, specSet, 1, out);
            // The index moves on only after position and alignment are written, since both address
            // the slot through it.
            ++fTabIndex;
            return out;
        }
        default: return spec;
    }
}

TypeSpec rtfReader::ApplyCharacterWord(const TypeSpec& spec)
{
    const int32_t param = fToken.fParam;
    const bool none = param == rtfNoParam;
    auto face = [&](int32_t bit) {
        // rtfNoParam is not 0, so the bare word adds the bit and only an explicit 0 takes it away.
        // The other bits of "gfns" are left alone, which lets faces combine.
        return ApplyAttribute(SpecTag("gfns"), param != 0 ? specAdd : specSubtract, bit, spec);
    };
    switch (fToken.fMinor) {
        case 0: return Plain(spec);
        case 1: return face(2);
        case 2: return face(1);
        case 3: return face(8);
        case 12:
        case 13:
        case 14:
        case 15: return face(4);
        // This removes the bit that the four words above share, whatever the parameter.
        case 16: return ApplyAttribute(SpecTag("gfns"), specSubtract, 4, spec);
        case 6: return ApplyAttribute(SpecTag("gsca"), specSet, param != 0 ? 1 : 0, spec);
        case 7: return ApplyAttribute(SpecTag("gaca"), specSet, param != 0 ? 1 : 0, spec);
        case 9: {  // "f"
            // A word without a number asks for the default font, and an unknown number falls back
            // to it. If that is missing too, the spec stays as it is.
            const rtfFont* font = FindFont(none ? fDefaultFont : param);
            if (!font) font = FindFont(fDefaultFont);
            if (!font || !font->fName) return spec;
            return ApplyEntries({scSpecEntry::Font(SpecTag("gfon"), InternFontNameForRead(font->fName))}, spec);
        }
        case 10:
            if (none || param <= 0) return spec;
            // The parameter counts half points: 24 gives 12 * UnitsPerPoint. Zero and negative
            // sizes were turned away above.
            return ApplyAttribute(SpecTag("gsiz"), specSet, Scaled(param, UnitsPerPoint, 2), spec);
        // Here the unit is a quarter point, so 4 gives one point of tracking; the next case takes
        // its number unscaled.
        case 11: return none ? spec : ApplyAttribute(SpecTag("mlso"), specSet, Scaled(param, UnitsPerPoint, 4), spec);
        case 26: return none ? spec : ApplyAttribute(SpecTag("mlso"), specSet, param, spec);
        // "up" and "dn" count half points, as RTF writers mean them (6 when none is given).
        case 17: return ApplyAttribute(SpecTag("gbsh"), specSet, Scaled(none ? 6 : param, UnitsPerPoint, 2), spec);
        case 18: return ApplyAttribute(SpecTag("gbsh"), specSet, -Scaled(none ? 6 : param, UnitsPerPoint, 2), spec);
        case 20: {  // "cf"
            const rtfColor* color = none ? nullptr : FindColor(param);
            if (!color) return spec;
            // The value may be -1, the automatic colour, which is stored like any other.
            return ApplyAttribute(SpecTag("gcol"), specSet, color->ColorRef(), spec);
        }
        case 23: return ApplyAttribute(SpecTag("hlan"), specSet, rtfLanguageNumber(param), spec);
        case 27: return ApplyAttribute(SpecTag("mkrn"), specSet, param != 0 ? 1 : 0, spec);
        case 29: return ApplyAttribute(SpecTag("gbsh"), specSet, 0, spec);
        case 33:
        case 34: {  // "sub", "super"
            // Both values come from the size before the change: 240 gives a size of 144 and a
            // shift of 80 up or down. A second such word starts from the reduced size, so 144
            // becomes 86.
            const int32_t size = RecordOf(spec).fPointSize;
            const int32_t shift = fToken.fMinor == 34 ? size / 3 : size / -3;
            return ApplyEntries({Entry("gsiz", size * 3 / 5), Entry("gbsh", shift)}, spec);
        }
        default: return spec;
    }
}
