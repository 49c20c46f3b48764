// The RTF writer: the tables collected from the application text (fonts and
// colours, then styles, each spec offered once per change of handle), the
// header, the info group, the document properties and the body of
// paragraphs and runs.
#include "pagora/Rtf/RtfWriter.h"

#include <cstdio>
#include <cstring>

#include "pagora/CT/SCAPPTEX.h"
#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecEntry.h"
#include "platform/base/CodePage.h"

namespace {

// A null spec leaves the defaults set here, so fonts, colours and styles can still be derived for
// text that carries no spec.
scSpecRecord RecordOf(const TypeSpec& spec)
{
    scSpecRecord record("Times New Roman", DefaultPointSize * UnitsPerPoint);
    if (spec) spec.ptr()->GetSpecRecord(record, 0);
    return record;
}

// Red sits in the lowest byte: 0x336699 gives red 153, green 102, blue 51. A colour of -1 counts
// as black, so it shares black's table entry.
void ColorParts(const scSpecRecord& record, int32_t& red, int32_t& green, int32_t& blue)
{
    const uint32_t c = record.fColor == -1 ? 0u : static_cast<uint32_t>(record.fColor);
    red = static_cast<int32_t>(c & 0xff);
    green = static_cast<int32_t>((c >> 8) & 0xff);
    blue = static_cast<int32_t>((c >> 16) & 0xff);
}

// Maps a missing name to the empty string, because FindFont passes the result straight to strcmp.
const char* FontNameOf(const scSpecRecord& record)
{
    return record.fFontName ? record.fFontName : "";
}

}  // namespace

// The pointers are borrowed: the destructor frees none of them, so emitter, atoms and text must
// outlive the writer.
rtfWriter::rtfWriter(scSpecManager* manager, scAtomTable* atoms, rtfEmitter* emitter, stAppText* text)
    : fEmitter(emitter),
      fManager(manager),
      fAtoms(atoms),
      fText(text)
{}

rtfWriter::~rtfWriter() = default;

// The header must come before the body, since it fills fStyles, where WriteBody looks up each
// style reference. The text is walked several times on the way, so it must not change during the
// run.
void rtfWriter::Run()
{
    fEmitter->BeginDocument();
    WriteHeader();
    WriteInfo();
    WriteDocumentProperties();
    WriteBody();
    fEmitter->EndDocument();
}

void rtfWriter::WriteHeader()
{
    fEmitter->Version(1);
    fEmitter->Charset(1);
    WriteTables();
    CollectStyles();
}

void rtfWriter::WriteInfo()
{
    char s[128];
    // The info text goes out without passing through AppendChar, so it must hold no brace or
    // backslash.
    std::snprintf(s,
                  sizeof s,
                  "{\\%s{\\%s %s}}",
                  fEmitter->KeywordName(rtfDestination, 14),
                  fEmitter->KeywordName(rtfDestination, 29),
                  "RTF Export");
    fEmitter->Write(s);
}

template <class Offer>
void rtfWriter::WalkSpecs(Offer offer)
{
    // One "last" serves paragraphs and characters alike, so characters that simply carry their
    // paragraph's spec are not offered as kind 1. With paragraph spec A and runs A, B, A, the
    // offers are A as 0, B as 1, A as 1. A spec can therefore come up repeatedly, and the
    // collectors drop the duplicates.
    TypeSpec last;
    // Makes sure the first paragraph is offered even when its spec is null and so equals the
    // initial "last".
    bool any = false;
    fText->Rewind();
    TypeSpec paraSpec;
    while (fText->NextParagraph(paraSpec) >= 0) {
        if (!any || paraSpec != last) offer(paraSpec, 0), last = paraSpec, any = true;
        fText->RewindChars();
        uint16_t ch;
        TypeSpec spec;
        while (fText->NextChar(ch, spec) > 0)
            if (spec != last) offer(spec, 1), last = spec;
    }
}

void rtfWriter::WriteTables()
{
    // Must precede CollectStyles: AddStyle copies font and colour numbers out of these lists, and
    // colours get their final numbers only at the end of this call.
    CollectFontsAndColors();
    fEmitter->BeginFontTable();
    for (auto it = fFonts.rbegin(); it != fFonts.rend(); ++it) fEmitter->Font(**it);
    fEmitter->EndFontTable();
    fEmitter->BeginColorTable();
    for (auto it = fColors.rbegin(); it != fColors.rend(); ++it) fEmitter->Color(**it);
    fEmitter->EndColorTable();
    CollectStyles();
    fEmitter->BeginStylesheet();
    for (auto it = fStyles.rbegin(); it != fStyles.rend(); ++it) fEmitter->Style(**it);
    fEmitter->EndStylesheet();
}

void rtfWriter::CollectFontsAndColors()
{
    WalkSpecs([this](const TypeSpec& spec, int) {
        const scSpecRecord record = RecordOf(spec);
        AddFont(record);
        AddColor(record);
    });
    // Numbered from the list's head: the colour found last is 0.
    int32_t number = 0;
    // RTF refers to a colour by its position in the table, so the numbers follow the reversed
    // order in which WriteTables writes them. Found as black, red, blue, they become blue 0, red
    // 1, black 2. AddColor cannot number them, as each later find shifts the earlier ones.
    for (auto it = fColors.rbegin(); it != fColors.rend(); ++it) (*it)->fNumber = number++;
}

void rtfWriter::CollectStyles()
{
    WalkSpecs([this](const TypeSpec& spec, int kind) { AddStyle(spec, kind); });
}

const rtfFont* rtfWriter::FindFont(const char* name) const
{
    for (const auto& f : fFonts)
        if (std::strcmp(f->fName, name) == 0) return f.get();
    return nullptr;
}

void rtfWriter::AddFont(const scSpecRecord& record)
{
    const char* name = FontNameOf(record);
    if (FindFont(name)) return;
    auto font = std::make_unique<rtfFont>();
    // The entry keeps a pointer, not a copy. Without an atom table, the record's own name must
    // stay valid as long as the font list is used.
    font->fName = fAtoms ? fAtoms->InternBytes(name) : name;
    font->fNumber = fFontCounter++;
    fFonts.push_back(std::move(font));
}

const rtfColor* rtfWriter::FindColor(int32_t red, int32_t green, int32_t blue) const
{
    for (const auto& c : fColors)
        if (c->fRed == red && c->fGreen == green && c->fBlue == blue) return c.get();
    return nullptr;
}

void rtfWriter::AddColor(const scSpecRecord& record)
{
    int32_t red, green, blue;
    ColorParts(record, red, green, blue);
    if (FindColor(red, green, blue)) return;
    auto color = std::make_unique<rtfColor>();
    color->fRed = red, color->fGreen = green, color->fBlue = blue;
    fColors.push_back(std::move(color));
}

// Compares handles together with the kind, so one spec used for both a paragraph and a run has two
// entries with separate numbers.
const rtfStyle* rtfWriter::FindStyle(const TypeSpec& spec, int32_t kind) const
{
    for (const auto& s : fStyles)
        if (s->fSpec == spec && s->fKind == kind) return s.get();
    return nullptr;
}

void rtfWriter::AddStyle(const TypeSpec& spec, int32_t kind)
{
    if (FindStyle(spec, kind)) return;
    const scSpecRecord record = RecordOf(spec);
    auto style = std::make_unique<rtfStyle>();
    style->fNumber = fStyleCounter++;
    style->fBasedOn = 222;
    // The style names itself as its successor.
    style->fNext = style->fNumber;
    style->fKind = kind;
    if (const scSpec* node = AsSpec(spec)) {
        const scSpecName name = node->GetName();
        if (!name.Empty()) {
            // Copied by explicit length, so the name needs no terminator. Unnamed specs still get
            // an entry, with fHasName left unset.
            style->fName.assign(name.fText, name.fLength);
            style->fHasName = true;
        }
    }
    if (const rtfFont* font = FindFont(FontNameOf(record))) style->fFontNumber = font->fNumber;
    int32_t red, green, blue;
    ColorParts(record, red, green, blue);
    if (const rtfColor* color = FindColor(red, green, blue)) style->fColorNumber = color->fNumber;
    style->fSpec = spec;
    fStyles.push_back(std::move(style));
}

void rtfWriter::WriteStyleReference(const TypeSpec& spec, int32_t kind)
{
    // A spec with no collected entry of this kind writes nothing.
    if (const rtfStyle* style = FindStyle(spec, kind)) fEmitter->StyleProperties(*style);
}

// The first paragraph's spec stands for the whole document; a text without paragraphs writes
// nothing. The temporary style never enters fStyles, so it takes no number.
void rtfWriter::WriteDocumentProperties()
{
    fText->Rewind();
    TypeSpec first;
    if (fText->NextParagraph(first) < 0) return;
    rtfStyle document;
    document.fKind = 3;
    document.fSpec = first;
    fEmitter->WriteStyleFormatting(document);  // no blank follows
}

void rtfWriter::AppendBytes(const char* bytes)
{
    const size_t n = std::strlen(bytes);
    // A piece is taken whole or not at all, and ">=" keeps one byte free for the terminator
    // FlushBuffer stores.
    if (fBufferLength + n >= sizeof fBuffer) return;  // cannot happen: the buffer is flushed at 896
    std::memcpy(fBuffer + fBufferLength, bytes, n);
    fBufferLength += static_cast<int32_t>(n);
}

// The braces end the control word. Written bare, "\tab" followed by the text "le" would be read as
// the word "\table".
void rtfWriter::AppendSpecialGroup(const char* name)
{
    char s[32];
    std::snprintf(s, sizeof s, "{\\%s}", name);
    AppendBytes(s);
}

// The switch runs first because its codes need special treatment: 160 would otherwise go out as a
// code page byte. Some codes become a plain space and others produce no output.
void rtfWriter::AppendChar(uint16_t ch)
{
    char s[16];
    switch (ch) {
        case '\\':
        case '{':
        case '}':
            s[0] = '\\', s[1] = static_cast<char>(ch), s[2] = '\0';
            AppendBytes(s);
            return;
        case 9: AppendSpecialGroup("tab"); return;
        case 10: AppendSpecialGroup("line"); return;
        case 11: AppendSpecialGroup("column"); return;
        case 26: AppendSpecialGroup("_"); return;
        case 27: AppendSpecialGroup("-"); return;
        case 30: AppendSpecialGroup("enspace"); return;
        case 31: AppendSpecialGroup("emspace"); return;
        case 160: AppendSpecialGroup("~"); return;
        case 23:
        case 24:
        case 25:
        case 28:
        case 29:
        case ' ': AppendBytes(" "); return;
        case 0:
        case 8:
        case 12:
        case 15:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22: return;
        default: break;
    }
    if (ch < 128) {
        s[0] = static_cast<char>(ch), s[1] = '\0';
        AppendBytes(s);
        return;
    }
    unsigned char byte;
    if (CodePageByte(ch, CodePage::Cp1252, byte))
        std::snprintf(s, sizeof s, "\\'%x", byte);
    else
        // The "?" for readers without "\u" as an escape: a bare "?" before an
        // escaped byte makes some readers drop that byte.
        std::snprintf(s, sizeof s, "\\u%d\\'3f", ch > 32767 ? int(ch) - 65536 : int(ch));
    AppendBytes(s);
}

void rtfWriter::WriteRun(const TypeSpec& spec)
{
    // The group confines the run's formatting, so the paragraph's own formatting is back in force
    // after the closing brace.
    fEmitter->OpenGroup();
    WriteStyleReference(spec, 1);
    fEmitter->Write(fBuffer, fBufferLength);
    fEmitter->CloseGroup();
}

// "cur" is the spec of the buffered characters, "shown" the one last written out. inGroup is true
// when the run is complete and false when a long run is flushed midway.
void rtfWriter::FlushBuffer(const TypeSpec& cur, TypeSpec& shown, bool inGroup)
{
    if (fBufferLength == 0) return;
    fBuffer[fBufferLength] = '\0';
    if (shown == cur) {
        fEmitter->Write(fBuffer, fBufferLength);
    } else if (inGroup) {
        WriteRun(cur);
        shown = cur;
    } else {
        // The run goes on after this piece, so its formatting is set without a group of its own; a
        // closing brace would end it too early. The next piece then finds "shown" equal to "cur"
        // and goes out as bare bytes.
        WriteStyleReference(cur, 1);
        shown = cur;
        fEmitter->Write(fBuffer, fBufferLength);
    }
    fBufferLength = 0;
}

void rtfWriter::WriteBody()
{
    fText->Rewind();
    TypeSpec para;
    while (fText->NextParagraph(para) >= 0) {
        fEmitter->OpenGroup();
        fText->RewindChars();
        WriteStyleReference(para, 0);
        fBufferLength = 0;
        TypeSpec cur = para, shown = para;
        // The bullet comes from the paragraph's flags, not from its characters, and its group
        // keeps it apart from the text that follows.
        if (RecordOf(para).fParaFlags & kParaBullet) {
            fEmitter->OpenGroup();
            fEmitter->WriteControlSpace(rtfSpecialChar, rtfBullet);
            fEmitter->WriteControlSpace(rtfSpecialChar, rtfEmSpace);
            fEmitter->CloseGroup();
        }
        uint16_t ch;
        TypeSpec spec;
        while (fText->NextChar(ch, spec) > 0) {
            if (spec == cur) {
                AppendChar(ch);
                if (fBufferLength >= 896) FlushBuffer(cur, shown, false);
            } else {
                // The buffer holds characters of one spec only, so the old run must go out under
                // "cur" before the new character is added. With paragraph spec A, "ab" in A and
                // "cd" in B, "ab" is written bare and "cd" in its own group.
                FlushBuffer(cur, shown, true);
                AppendChar(ch);
                cur = spec;
            }
        }
        // Writes the last run, which no change of spec has flushed.
        FlushBuffer(cur, shown, true);
        const int32_t par = rtfPar;
        // The paragraph mark goes inside the group, while the paragraph's formatting is still in
        // force; after the brace it would take the outer formatting.
        fEmitter->SpecialChar(&par);
        fEmitter->CloseGroup();
    }
}

// The caller owns the returned writer and must delete it.
rtfWriter* CreateRTFWriter(scSpecManager* manager, scAtomTable* atoms, rtfEmitter* emitter, stAppText* text)
{
    return new rtfWriter(manager, atoms, emitter, text);
}
