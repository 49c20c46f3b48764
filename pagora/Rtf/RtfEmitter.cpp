// The RTF emitter: control words spelled through the keyword table, groups,
// the tables' entries, and a record's paragraph, character and document
// properties.
#include <cstdio>
#include <cstring>
#include <string>

#include "pagora/Rtf/RtfWriter.h"
#include "pagora/Specmgr/SpecEntry.h"
#include "pagora/Specmgr/SpecRecordRules.h"
#include "platform/base/CodePage.h"

namespace {

// A UTF-8 name as RTF text: 1252 bytes, those above 127 and below 32 as "\'xx", the three
// RTF characters escaped, cut to the longest name a table holds.
std::string NameText(const char* utf8)
{
    std::string bytes;
    try {
        // Null is taken as an empty name. If the conversion throws, the UTF-8 bytes go on
        // unconverted, and those above 127 are escaped one by one below.
        bytes = ToCodePageReplacing(utf8 ? utf8 : "", CodePage::Cp1252);
    } catch (...) {
        bytes = utf8 ? utf8 : "";
    }
    // Cut before escaping, so the limit counts bytes of the name and cannot split an escape
    // sequence.
    if (bytes.size() > static_cast<size_t>(rtfMaxNameLength)) bytes.resize(rtfMaxNameLength);
    std::string out;
    char hex[8];
    // The unsigned type matters: 0xE9 must compare as above 127 and print as two hex digits, which
    // a negative char would not.
    for (unsigned char c : bytes) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c > 127 || c < 32) {
            // Control bytes too: a name of them alone must not go out empty.
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int32_t Nearest(double value)
{
    return RoundHalfAway(value);
}

}  // namespace

// Names are compared without regard to case over the shorter of the two lengths, so "USERSET Bold"
// is replaced too. Other names come back as the caller's own pointer, valid as long as that string
// lives; the result is not to be freed.
const char* rtfFontNameForExport(const char* name)
{
    static const char kSymbolSet[] = "UserSet";
    const char* n = name ? name : "";
    const size_t length = std::min(std::strlen(n), std::strlen(kSymbolSet));
    return strncasecmp(n, kSymbolSet, length) == 0 ? "Nesbrik Symbols" : n;
}

void rtfEmitter::Write(const char* text)
{
    if (text) Write(text, static_cast<int32_t>(std::strlen(text)));
}

void rtfEmitter::Write(const char* bytes, int32_t count)
{
    // A failure sticks: after one short write later calls do nothing, so the methods that build on
    // this one need not check each step. Empty input or no output function returns without marking
    // a failure.
    if (!bytes || count <= 0 || fFailed || !fOutput) return;
    if (fOutput(fContext, bytes, count) != count) fFailed = true;
}

// Throws the int -1 for a pair the table does not know, before a null name can reach the string
// building in the callers.
const char* rtfEmitter::KeywordName(int32_t klass, int32_t code) const
{
    const char* name = rtfKeywordTable::Name(klass, code);
    if (!name) throw -1;
    return name;
}

// Nothing ends the word here, so the next output must start with a backslash, a brace or another
// character that cannot belong to the word or its number.
void rtfEmitter::WriteControl(int32_t klass, int32_t code)
{
    std::string s = "\\";
    s += KeywordName(klass, code);
    Write(s.c_str());
}

// The space ends the word and is swallowed by RTF readers, so plain text can follow directly.
void rtfEmitter::WriteControlSpace(int32_t klass, int32_t code)
{
    std::string s = "\\";
    s += KeywordName(klass, code);
    s += ' ';
    Write(s.c_str());
}

void rtfEmitter::WriteControlValue(int32_t klass, int32_t code, int32_t value)
{
    char s[64];
    std::snprintf(s, sizeof s, "\\%s%d", KeywordName(klass, code), value);
    Write(s);
}

void rtfEmitter::WriteControlValueSpace(int32_t klass, int32_t code, int32_t value)
{
    char s[64];
    std::snprintf(s, sizeof s, "\\%s%d ", KeywordName(klass, code), value);
    Write(s);
}

void rtfEmitter::Charset(int32_t charset)
{
    // The caller's order differs from the keyword table's in the first two places: 0 gives code 1
    // and 1 gives code 0. Numbers outside 0 to 4 write nothing.
    static const int32_t kCodes[] = {1, 0, 2, 3, 4};  // mac, ansi, pc, pca, utf
    if (charset >= 0 && charset <= 4) WriteControl(rtfCharSet, kCodes[charset]);
}

// Leaves its group open for the Font entries; EndFontTable closes it.
void rtfEmitter::BeginFontTable()
{
    OpenGroup();
    WriteControl(rtfDestination, 16);
}

// Writes one entry as a group of its own: number, family, name, semicolon. The family is the same
// for all fonts. The export name is chosen before escaping, so the comparison sees the plain name.
void rtfEmitter::Font(const rtfFont& font)
{
    OpenGroup();
    char s[96];
    std::snprintf(s, sizeof s, "\\%s%i\\%s ", KeywordName(rtfCharAttr, 9), font.fNumber, KeywordName(rtfFontFamily, 0));
    Write(s);
    Write(NameText(rtfFontNameForExport(font.fName)).c_str());
    Write(";");
    CloseGroup();
    WriteNewline();
}

void rtfEmitter::EndFontTable()
{
    CloseGroup();
    WriteNewline();
}

void rtfEmitter::BeginColorTable()
{
    OpenGroup();
    WriteControl(rtfDestination, 17);
}

// An entry carries no number: RTF refers to colours by their position in the table, so the order
// of calls decides which index a colour gets.
void rtfEmitter::Color(const rtfColor& color)
{
    char s[128];
    std::snprintf(s,
                  sizeof s,
                  "\\%s%i\\%s%i\\%s%i;",
                  KeywordName(rtfColorName, 0),
                  color.fRed,
                  KeywordName(rtfColorName, 1),
                  color.fGreen,
                  KeywordName(rtfColorName, 2),
                  color.fBlue);
    Write(s);
    WriteNewline();
}

void rtfEmitter::BeginStylesheet()
{
    OpenGroup();
    WriteControl(rtfDestination, 15);
}

void rtfEmitter::Style(const rtfStyle& style)
{
    OpenGroup();
    WriteStyleKind(style);
    WriteStyleFormatting(style);
    char s[96];
    // Built here but written after the additive word, just ahead of the name.
    std::snprintf(s,
                  sizeof s,
                  "\\%s%i\\%s%i",
                  KeywordName(rtfStyleAttr, 0),
                  style.fBasedOn,
                  KeywordName(rtfStyleAttr, 1),
                  style.fNext);
    if (style.fAdditive) WriteControl(rtfStyleAttr, 4);
    Write(s);
    WriteStyleName(style);
    CloseGroup();
    WriteNewline();
}

// Writes the same kind and formatting as the stylesheet entry but opens no group, so the
// properties hold until the caller's group ends. The last space lets text follow.
void rtfEmitter::StyleProperties(const rtfStyle& style)
{
    WriteStyleKind(style);
    WriteStyleFormatting(style);
    Write(" ");
}

void rtfEmitter::WriteStyleKind(const rtfStyle& style)
{
    // Kinds 1, 2 and 3 are character, section and document styles, and other values are paragraph
    // styles. A document style has no number to write.
    switch (style.fKind) {
        case 1: WriteControlValueSpace(rtfStyleAttr, 2, style.fNumber); break;
        case 2: WriteControlValueSpace(rtfStyleAttr, 3, style.fNumber); break;
        case 3: break;
        default: WriteControlValueSpace(rtfStyleAttr, 10, style.fNumber); break;
    }
}

void rtfEmitter::WriteStyleName(const rtfStyle& style)
{
    char s[64];
    // The leading space ends the control word before the name, and the semicolon ends the name.
    // Without a name one is made from kind and number: kind 1, number 12 gives " Char Style 12;".
    if (style.fHasName) {
        Write(" ");
        Write(NameText(style.fName.c_str()).c_str());
        Write(";");
        return;
    }
    const char* format = style.fKind == 1   ? " Char Style %i;"
                         : style.fKind == 2 ? " Sect Style %i;"
                         : style.fKind == 3 ? " Doc Style %i;"
                                            : " Para Style %i;";
    std::snprintf(s, sizeof s, format, style.fNumber);
    Write(s);
}

void rtfEmitter::WriteStyleFormatting(const rtfStyle& style)
{
    // Starting from a default face and size, a style without fSpec still has a usable record to
    // write.
    scSpecRecord record("Times New Roman", DefaultPointSize * UnitsPerPoint);
    if (style.fSpec) style.fSpec.ptr()->GetSpecRecord(record, 0);
    // A section style writes no formatting. A paragraph style writes its paragraph properties
    // first and then its character ones.
    switch (style.fKind) {
        case 1: WriteCharacterProperties(record, style); break;
        case 2: break;
        case 3: WriteDocumentProperties(record); break;
        default:
            WriteParagraphProperties(record);
            WriteCharacterProperties(record, style);
            break;
    }
}

void rtfEmitter::WriteParagraphProperties(const scSpecRecord& r)
{
    switch (r.fAlignment) {
        case kAlignCentred: WriteControl(rtfParAttr, 5); break;
        case kAlignLeft: WriteControl(rtfParAttr, 2); break;
        case kAlignRight: WriteControl(rtfParAttr, 3); break;
        case kAlignJustified: WriteControl(rtfParAttr, 4); break;
        default: break;
    }
    // Relative leading is added to the point size: a leading of 40 on a size of 240 writes 280.
    // Absolute leading goes out as it is, and zero writes nothing.
    if (r.fLeading != 0) WriteControlValue(rtfParAttr, 11, r.fLeadingAbsolute ? r.fLeading : r.fLeading + r.fPointSize);
    if (r.fSpaceBefore != 0) WriteControlValue(rtfParAttr, 9, r.fSpaceBefore);
    if (r.fSpaceAfter != 0) WriteControlValue(rtfParAttr, 10, r.fSpaceAfter);
    if (r.fLeftIndent != 0) WriteControlValue(rtfParAttr, 7, r.fLeftIndent);
    if (r.fRightIndent != 0) WriteControlValue(rtfParAttr, 8, r.fRightIndent);
    // The indent needs a line count as well; with no lines to apply to, it is left out.
    if (r.fFirstIndentLines != 0 && r.fFirstIndent != 0) WriteControlValue(rtfParAttr, 6, r.fFirstIndent);
    if (r.fParaFlags & kParaKeepNext) WriteControl(rtfParAttr, 14);
    if (r.fParaFlags & kParaKeepTogether) WriteControl(rtfParAttr, 13);
    if (r.fLinesAtFoot == 0 && r.fLinesAtHead == 0) WriteControl(rtfParAttr, 45);
    // Written for both states, unlike the flags above, so that "off" is stated too.
    WriteControlValue(rtfParAttr, 43, r.fHyphenate != 0 ? 1 : 0);
    WriteTabs(r);
}

void rtfEmitter::WriteTabs(const scSpecRecord& r)
{
    // The index is tested before the entry is read, so a full list stops at the array's end.
    int count = 0;
    while (count < scSpecRecord::kTabStops && r.fTabs[count].fAlignment != 0) ++count;
    // Starts at 1 because slot 0 is not written as a tab here; WriteDocumentProperties writes its
    // position as a document value.
    for (int i = 1; i < count; ++i) {
        const scTabStop& t = r.fTabs[i];
        // Alignment and leader come before the position, as RTF applies them to the tab stop that
        // follows. Values without a case write no word and leave the reader's default.
        switch (t.fAlignment) {
            case 2: WriteControl(rtfParAttr, 19); break;
            case 3: WriteControl(rtfParAttr, 20); break;
            case 4: WriteControl(rtfParAttr, 21); break;
            default: break;
        }
        switch (t.fLeader) {
            case '-': WriteControl(rtfParAttr, 38); break;
            case '.': WriteControl(rtfParAttr, 37); break;
            case '=': WriteControl(rtfParAttr, 55); break;
            case '_': WriteControl(rtfParAttr, 39); break;
            default: break;
        }
        WriteControlValue(rtfParAttr, 18, t.fPosition);
    }
}

void rtfEmitter::WriteCharacterProperties(const scSpecRecord& r, const rtfStyle& style)
{
    // The size goes out in half points: 10.5 points gives 21.
    WriteControlValue(rtfCharAttr, 10, Nearest(r.fPointSize * 2.0 / UnitsPerPoint));
    // Font and colour are table numbers carried by the style, not values from the record, so they
    // must match the tables written to the same output.
    WriteControlValue(rtfCharAttr, 9, style.fFontNumber);
    WriteControlValue(rtfCharAttr, 20, style.fColorNumber);
    // The style bits are independent and may combine. A clear bit writes nothing, so it does not
    // turn off what is already on.
    if (r.fTextStyle & 2) WriteControl(rtfCharAttr, 1);
    if (r.fTextStyle & 1) WriteControl(rtfCharAttr, 2);
    if (r.fTextStyle & 8) WriteControl(rtfCharAttr, 3);
    if (r.fTextStyle & 4) WriteControl(rtfCharAttr, 12);
    if (r.fSmallCaps != 0) WriteControl(rtfCharAttr, 6);
    if (r.fAllCaps != 0) WriteControl(rtfCharAttr, 7);
    // Half points, as RTF readers take "up" and "dn".
    if (r.fBaselineShift > 0) WriteControlValue(rtfCharAttr, 17, Nearest(r.fBaselineShift * 2.0 / UnitsPerPoint));
    // The choice of control word carries the sign, so the value is negated to be positive: three
    // points down writes 6.
    if (r.fBaselineShift < 0) WriteControlValue(rtfCharAttr, 18, Nearest(-r.fBaselineShift * 2.0 / UnitsPerPoint));
    WriteControlValue(rtfCharAttr, 27, r.fKern != 0 ? 1 : 0);
    // Written twice, in quarter points, where one point gives 4, and then in the record's own
    // unit.
    if (r.fTracking != 0) {
        WriteControlValue(rtfCharAttr, 11, Nearest(r.fTracking * 4.0 / UnitsPerPoint));
        WriteControlValue(rtfCharAttr, 26, r.fTracking);
    }
    WriteControlValue(rtfCharAttr, 23, rtfLanguageId(r.fHyphForced));
}

void rtfEmitter::WriteDocumentProperties(const scSpecRecord& r)
{
    OpenGroup();
    // Needs both line counts to be set, whereas the paragraph word in WriteParagraphProperties
    // needs both to be zero.
    if (r.fLinesAtFoot != 0 && r.fLinesAtHead != 0) WriteControl(rtfDocAttr, 9);
    WriteControlValue(rtfDocAttr, 27, rtfLanguageId(r.fHyphForced));
    if (r.fHyphenate != 0) WriteControl(rtfDocAttr, 60);
    // Goes out just for the "no" case, with an explicit 0; otherwise the reader's default holds.
    if (r.fHyphCapitals == 0) WriteControlValue(rtfDocAttr, 61, 0);
    WriteControlValue(rtfDocAttr, 62, r.fMaxHyphLines);
    WriteControlValue(rtfDocAttr, 8, r.fTabs[0].fPosition);
    CloseGroup();
}

void rtfEmitter::SpecialChar(const int32_t* code)
{
    if (!code) return;
    const int32_t c = *code;
    // Other codes are dropped silently here, before the keyword lookup could throw for them.
    if (!((c >= 5 && c <= 15) || (c >= 35 && c <= 41) || c == 44 || c == 45)) return;
    // The break goes before the backslash, where RTF readers ignore it; it just splits the output
    // into lines.
    if (c == rtfPar) WriteNewline();
    WriteControlSpace(rtfSpecialChar, c);
}

// The caller owns the emitter and must delete it. The context is handed to the output function on
// each write, so it has to outlive the emitter's use.
rtfEmitter* CreateRTFEmitter(void* context, rtfOutputFunc output)
{
    return new rtfEmitter(context, output);
}
