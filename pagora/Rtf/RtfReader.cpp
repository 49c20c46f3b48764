// The RTF reader: routing tokens by kind and class, groups with their specs,
// text, special characters and characters by number, skipped destinations,
// and the font, colour and style tables.
#include "pagora/Rtf/RtfReader.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"
#include "platform/base/CodePage.h"

namespace {

// Destinations whose groups are skipped whole (bookmark names too: they are
// never text of the body).
bool IsSkippedDestination(int32_t code)
{
    // Codes 15, 16 and 17 are absent because RouteDestination reads those tables itself. For a
    // code not listed, only the word is dropped and the rest of its group is read as normal
    // content.
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 19:
        case 27:
        case 28:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
        case 48:
        case 49:
        case 50:
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
        case 58:
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
        case 68:
        case 69:
        case 71:
        case 72: return true;
        default: return false;
    }
}

std::string Utf8Of1252(const std::string& bytes)
{
    // ReadName collects names as 1252 bytes, so the length limit counts those bytes, and the
    // conversion comes just before a name is interned.
    return FromCodePage(bytes, CodePage::Cp1252);
}

}  // namespace

// The sink is called without a null test, so it must be given and must outlive the reader. The
// atom table, manager, base spec and read function may be null; each has a fallback where it is
// used.
rtfReader::rtfReader(scSpecManager* manager, const TypeSpec* baseSpec, scAtomTable* atoms, rtfSink* sink, void* context,
                     scIOFunc read)
    : fContext(context),
      fRead(read),
      fManager(manager),
      fAtoms(atoms),
      fSink(sink)
{
    if (baseSpec) fDefaultSpec = *baseSpec;
    // The order matters: MakeDefaultSpec derives from the base copied above, and the current spec
    // must start from the derived result, not from the base.
    MakeDefaultSpec();
    fCurrentSpec = fDefaultSpec;
}

// The entries belong to the table vectors and are never linked through their next pointers here,
// so the checks in their destructors find null.
rtfReader::~rtfReader() = default;

const rtfFont* rtfReader::FindFont(int32_t number) const
{
    // -1 asks for the latest entry, whatever its number.
    if (number == -1) return fFonts.empty() ? nullptr : fFonts.back().get();
    // The search runs from the newest entry back, so a font that reuses a number hides the earlier
    // one.
    for (auto it = fFonts.rbegin(); it != fFonts.rend(); ++it)
        if ((*it)->fNumber == number) return it->get();
    return nullptr;
}

const rtfColor* rtfReader::FindColor(int32_t number) const
{
    if (number == -1) return fColors.empty() ? nullptr : fColors.back().get();
    // Colour numbers restart at 0 with each table, so the newest table's colours are found first.
    for (auto it = fColors.rbegin(); it != fColors.rend(); ++it)
        if ((*it)->fNumber == number) return it->get();
    return nullptr;
}

const rtfStyle* rtfReader::FindStyle(int32_t number) const
{
    if (number == -1) return fStyles.empty() ? nullptr : fStyles.back().get();
    // An entry still being read is already in the table and can be returned, so callers test its
    // fSpec before using it.
    for (auto it = fStyles.rbegin(); it != fStyles.rend(); ++it)
        if ((*it)->fNumber == number) return it->get();
    return nullptr;
}

void rtfReader::NameSpec(const TypeSpec& spec, const std::string& name)
{
    scSpec* node = AsSpec(spec);
    // A spec that has a name keeps it. A style without formatting words ends up with the default
    // spec itself, which is normally named already and so is not renamed after the style.
    if (!node || !fAtoms || !fManager || name.empty() || !node->GetName().Empty()) return;
    const char* kept = fAtoms->InternBytes(name.c_str());
    const scSpecName specName{kept, static_cast<uint32_t>(std::strlen(kept))};
    // The name points at the interned bytes, not at the caller's string, which may go away. If
    // another spec has the name, this one simply stays unnamed.
    if (fManager->IsNameUnused(specName)) node->SetName(specName);
}

const char* rtfReader::InternFont(const char* name)
{
    return fAtoms ? fAtoms->InternBytes(name) : InternFontNameForRead(name);
}

void rtfReader::MakeDefaultSpec()
{
    scSpec* base = AsSpec(fDefaultSpec);
    // Without a base there is nothing to derive from, and the default spec stays empty; methods
    // that change it test for that.
    if (!base) return;
    auto list = base->GetEntries();
    // These values override those of the base, and the rest of the base carries over. The word
    // space is 6 points within a range of 3 to 12, and the first tab slot is set at 720 with
    // alignment 1.
    const std::pair<const char(&)[5], int32_t> entries[] = {{"pasp", 0},
                                                            {"pbsp", 0},
                                                            {"lled", 0},
                                                            {"gsiz", 12 * UnitsPerPoint},
                                                            {"gstw", 12 * UnitsPerPoint},
                                                            {"mwsx", 12 * UnitsPerPoint},
                                                            {"mwso", 6 * UnitsPerPoint},
                                                            {"mwsm", 3 * UnitsPerPoint},
                                                            {"hcap", 1},
                                                            {"pnum", 0},
                                                            {"t0po", 720},
                                                            {"t0al", 1}};
    for (const auto& [tag, value] : entries) list->Add(scSpecEntry(SpecTag(tag), value));
    list->Reset();
    fDefaultSpec = base->Derive(*list);
    NameSpec(fDefaultSpec, "RTF default spec");
}

void rtfReader::Read()
{
    // With no read function the sink hears nothing at all, not even the begin and end of a
    // document.
    if (!fRead) return;
    fSink->SetSpec(&fDefaultSpec);
    fSink->BeginDocument();
    // Errors thrown while routing leave this loop directly, so EndDocument is reached only when
    // the input was read to its end.
    while (GetToken() != rtfEOF) {
        if (fToken.fKind == rtfUnknownToken) ++fUnknown;
        RouteToken();
    }
    fSink->EndDocument();
    if (fUnknown > 0) std::printf("%i unknown tokens read.\n", fUnknown);
}

void rtfReader::RouteToken()
{
    // This range check covers tokens placed by SetToken as well as those from the lexer.
    if (fToken.fKind < rtfUnknownToken || fToken.fKind > rtfEOF) throw rtfBadTokenKind;
    // The bytes that stand for a character given by number are dropped; a
    // group's brace ends them.
    if (fSkipPending > 0) {
        if (fToken.fKind == rtfTextToken || fToken.fKind == rtfControlToken || fToken.fKind == rtfUnknownToken) {
            // A whole control word counts as one, just like a single text byte.
            --fSkipPending;
            return;
        }
        fSkipPending = 0;
    }
    // Destination words are kept apart because their handlers read on through many tokens, often
    // to the end of the group.
    if (fToken.fKind == rtfControlToken && fToken.fMajor == rtfDestination)
        RouteDestination();
    else
        RouteByKind();
}

void rtfReader::RouteByKind()
{
    switch (fToken.fKind) {
        case rtfGroupToken: OnGroup(); break;
        case rtfTextToken: OnText(); break;
        case rtfControlToken: OnControl(); break;
        // Unknown and end tokens need no action here; Read counts the unknown ones before routing.
        default: break;
    }
}

void rtfReader::RouteDestination()
{
    switch (fToken.fMinor) {
        case 15: ReadStylesheet(); break;
        case 16: ReadFontTable(); break;
        case 17: ReadColorTable(); break;
        default:
            if (IsSkippedDestination(fToken.fMinor)) SkipDestination();
            break;
    }
}

void rtfReader::SkipGroup()
{
    // The opening brace was consumed before the call, so the depth starts at 1. For the rest
    // "{a}b}" it goes to 2, back to 1 and then to 0, leaving the group's own closing brace in
    // fToken.
    int64_t depth = 1;
    while (depth >= 1) {
        // At the end of input fToken holds the end token, which callers can test to tell this from
        // a closed group.
        if (GetToken() == rtfEOF) return;
        if (fToken.fKind == rtfGroupToken) depth += fToken.fMajor == rtfBeginGroup ? 1 : -1;
    }
}

void rtfReader::SkipDestination()
{
    SkipGroup();
    // The closing brace must still be routed, or the state pushed at the opening brace would stay
    // on the stack. An end token is left alone, as the next read gives it again.
    if (fToken.fKind != rtfEOF) RouteToken();
}

void rtfReader::OnGroup()
{
    if (fToken.fMajor == rtfBeginGroup) {
        // Only these three values are restored at the closing brace. The tab index, the default
        // font and the tables are shared by all groups.
        fGroups.push_back({fCurrentSpec, fHidden, fUnicodeSkip});
        return;
    }
    // A closing brace without an opening one throws a plain int, which a handler for rtfErrorCodes
    // does not catch.
    if (fGroups.empty()) throw -1;
    // The spec is moved out before the pop destroys its entry, and the sink is told afterwards
    // because the restored spec may differ from the one it has.
    fCurrentSpec = std::move(fGroups.back().spec);
    fHidden = fGroups.back().hidden;
    fUnicodeSkip = fGroups.back().unicodeSkip;
    fGroups.pop_back();
    fSink->SetSpec(&fCurrentSpec);
}

void rtfReader::OnText()
{
    char text[rtfMaxTokenText + 1];
    int32_t length = 0;
    // A zero byte is left out because the sink takes NUL-terminated text and would see the run end
    // there.
    if (fToken.fMajor != 0) text[length++] = static_cast<char>(fToken.fMajor);
    while (length < rtfMaxTokenText) {
        if (GetToken() != rtfTextToken) {
            // The token that ends the run is given back for Read to route. When the buffer fills
            // first, nothing is pushed back and the remaining text starts another run.
            UngetToken();
            break;
        }
        if (fToken.fMajor != 0) text[length++] = static_cast<char>(fToken.fMajor);
    }
    text[length] = '\0';
    // Hidden text is discarded only after the whole run was consumed.
    if (fHidden || length == 0) return;
    fSink->SetSpec(&fCurrentSpec);
    fSink->Text(text);
}

void rtfReader::OnControl()
{
    switch (fToken.fMajor) {
        case rtfVersion: fSink->Version(fToken.fParam); break;
        // Only the number is kept, as the font itself may not have been read yet; EndFontTable
        // looks it up.
        case rtfDefFont: fDefaultFont = fToken.fParam; break;
        case rtfCharSet: {
            // The table turns the keyword's code into the sink's numbering: code 0 becomes 1
            // (ANSI) and code 1 becomes 0 (mac). Codes outside it are reported as 5.
            static const int32_t kCharsets[] = {1, 0, 2, 3, 4};
            fSink->Charset(fToken.fMinor >= 0 && fToken.fMinor <= 4 ? kCharsets[fToken.fMinor] : 5);
            break;
        }
        case rtfSpecialChar: OnSpecialChar(); break;
        case rtfStyleAttr: {
            const rtfStyle* style = FindStyle(fToken.fParam);
            if (!style || !style->fSpec) break;
            // An ordinary style replaces the current spec completely. An additive one contributes
            // only its own entries on top of the current spec, so whatever it does not set is
            // kept.
            if (!style->fAdditive) {
                if (style->fKind == 3 || style->fKind == 10) ResetTabIndex();
                fCurrentSpec = style->fSpec;
            } else if (scSpec* node = AsSpec(fCurrentSpec); node && AsSpec(style->fSpec)) {
                scSpecEntryList list;
                for (const scSpecEntry& e : AsSpec(style->fSpec)->OwnEntries()) list.Add(e);
                list.Reset();
                fCurrentSpec = node->Derive(list);
            }
            fSink->SetSpec(&fCurrentSpec);
            break;
        }
        case rtfCharAttr:
            // Hidden text is a mark of the reader's own, kept per group.
            if (fToken.fMinor == 8) {
                fHidden = fToken.fParam != 0;
                break;
            }
            // Word 0 also ends hidden text, then goes on to ApplyControl, which resets the
            // character values through Plain.
            if (fToken.fMinor == 0) fHidden = false;
            [[fallthrough]];
        case rtfDocAttr:
        case rtfSectAttr:
        case rtfTblAttr:
        case rtfParAttr:
        case rtfPosAttr:
            // ApplyControl reads the word from fToken, so no other token may be fetched before
            // this call.
            fCurrentSpec = ApplyControl(fCurrentSpec);
            fSink->SetSpec(&fCurrentSpec);
            break;
        case rtfUnicode: OnUnicode(); break;
        default: break;
    }
}

void rtfReader::OnUnicode()
{
    if (fToken.fMinor == 1) {  // "uc"
        // A missing parameter is negative and so gives 1. The upper limit of 16 bounds how much a
        // single character can make the reader drop.
        fUnicodeSkip = fToken.fParam < 0 ? 1 : (fToken.fParam > 16 ? 16 : fToken.fParam);
        return;
    }
    if (fToken.fParam == rtfNoParam) return;
    // Numbers above 32767 may be written as negative 16-bit values: -4064 becomes 61472.
    const uint16_t ch = static_cast<uint16_t>(fToken.fParam < 0 ? fToken.fParam + 65536 : fToken.fParam);
    // The count is set before the hidden test, so the substitute bytes are dropped even when the
    // character is not shown. With a count of 1, 8364 followed by "?" sends the one character and
    // drops the "?".
    fSkipPending = fUnicodeSkip;
    if (fHidden || ch == 0) return;
    fSink->SetSpec(&fCurrentSpec);
    fSink->WideChar(ch);
}

void rtfReader::OnSpecialChar()
{
    // The code is copied because PeekToken below overwrites fToken.
    const int32_t code = fToken.fMinor;
    if (code == rtfPage || code == rtfPar || code == rtfSect) ResetTabIndex();
    // Page, paragraph and section breaks reach the sink even in hidden text, so the structure of
    // the document is kept.
    if (fHidden && code != rtfPage && code != rtfPar && code != rtfSect) return;
    fSink->SpecialChar(&code);
    // A group marked "*" whose word this reader does not know is left out
    // whole, as RTF asks of its readers.
    if (code == rtfOptDest && PeekToken() == rtfUnknownToken) {
        // The peeked word is taken for good and counted here, since Read never sees it. A known
        // word stays pushed back and is routed by the main loop as usual.
        GetToken();
        ++fUnknown;
        SkipDestination();
    }
}

// --- the tables

std::string rtfReader::ReadName(bool raw, bool& endedByAlt)
{
    // The name ends at a ";", which is consumed, at the font word that introduces an alternative
    // name, or, outside raw mode, at a brace, which is given back. The end of input is an error.
    std::string name;
    endedByAlt = false;
    for (;;) {
        const int32_t kind = raw ? GetTokenRaw() : GetToken();
        if (kind == rtfEOF) throw rtfInputEnded;
        if (kind == rtfTextToken) {
            if (fToken.fMajor == ';') break;
            // A group inside a font name ("panose", "falt" and the like) is left out.
            if (raw && fToken.fMajor == '{') {
                SkipGroup();
                continue;
            }
            // Bytes over the limit are still read up to the end of the name, so an overlong name
            // is shortened without upsetting what follows.
            if (fToken.fMajor != 0 && static_cast<int32_t>(name.size()) < rtfMaxNameLength)
                name += static_cast<char>(fToken.fMajor);
            continue;
        }
        if (kind == rtfControlToken && fToken.fMajor == rtfFontAttr && fToken.fMinor == 2) {
            endedByAlt = true;
            break;
        }
        if (kind == rtfControlToken && fToken.fMajor == rtfUnicode && fToken.fMinor == 0 &&
            fToken.fParam != rtfNoParam) {
            // A character by number inside a name: its 1252 byte when it has one.
            unsigned char byte;
            const char32_t ch = static_cast<char32_t>(fToken.fParam < 0 ? fToken.fParam + 65536 : fToken.fParam);
            if (CodePageByte(ch, CodePage::Cp1252, byte) && static_cast<int32_t>(name.size()) < rtfMaxNameLength)
                name += static_cast<char>(byte);
            fSkipPending = fUnicodeSkip;
            continue;
        }
        if (kind == rtfGroupToken || kind == rtfUnknownToken || kind == rtfControlToken) {
            if (fSkipPending > 0) {
                --fSkipPending;
                continue;
            }
            if (kind == rtfGroupToken) {
                UngetToken();
                break;
            }
        }
    }
    // A count left over from the name must not make RouteToken drop tokens after it.
    fSkipPending = 0;
    return name;
}

void rtfReader::ReadFontTable()
{
    fSink->BeginFontTable();
    GetToken();
    bool braced = false;
    // An empty table is accepted. Its closing brace is routed, as at the end of a full table, to
    // restore the state saved at the opening one.
    if (IsToken(rtfGroupToken, rtfEndGroup)) {
        EndFontTable();
        RouteToken();
        return;
    }
    // The first token decides the form of the whole table: entries follow each other directly, or
    // each one has its own braces.
    if (IsControlWord(rtfCharAttr, 9))
        braced = false;
    else if (IsToken(rtfGroupToken, rtfBeginGroup))
        braced = true;
    else
        throw rtfBadFontTable;
    // At the top of the loop fToken is the first token of an entry or the table's closing brace.
    // The end of input is neither, so the entry checks throw and the loop cannot run on.
    while (!IsToken(rtfGroupToken, rtfEndGroup)) {
        if (braced) {
            if (!IsToken(rtfGroupToken, rtfBeginGroup)) throw rtfNoEntryBrace;
            GetToken();
        }
        ReadFontEntry();
        if (braced) {
            GetToken();
            if (!IsToken(rtfGroupToken, rtfEndGroup)) throw rtfNoEntryEnd;
        }
        GetToken();
        // Blanks between entries are no entry.
        while (fToken.fKind == rtfTextToken && fToken.fMajor == ' ') GetToken();
    }
    EndFontTable();
    RouteToken();
}

void rtfReader::ReadFontEntry()
{
    // The entry joins the table before it is filled. Each one is allocated separately, so its
    // address stays valid when the vector grows.
    fFonts.push_back(std::make_unique<rtfFont>());
    rtfFont& font = *fFonts.back();
    if (!IsControlWord(rtfCharAttr, 9)) throw rtfNoFontNumber;
    font.fNumber = fToken.fParam == rtfNoParam ? 0 : fToken.fParam;
    GetToken();
    if (fToken.fKind != rtfControlToken || fToken.fMajor != rtfFontFamily) throw rtfNoFontFamily;
    font.fFamily = fToken.fMinor;
    for (;;) {
        GetToken();
        if (fToken.fKind == rtfTextToken) break;
        if (fToken.fKind == rtfEOF) throw rtfNoEntryEnd;
        if (IsToken(rtfGroupToken, rtfEndGroup)) throw rtfEmptyFontName;
        if (IsToken(rtfGroupToken, rtfBeginGroup)) {  // "panose", "fontemb" and the like
            SkipGroup();
            continue;
        }
        if (fToken.fKind == rtfControlToken && fToken.fMajor == rtfFontAttr) {
            switch (fToken.fMinor) {
                case 0: font.fCharset = fToken.fParam; break;
                case 1: font.fPitch = fToken.fParam; break;
                case 5: font.fCodePage = fToken.fParam; break;
                case 3:
                case 4: SkipGroup(); break;
                default: break;
            }
        }
    }
    // The first text byte already belongs to the name, so it is given back for ReadName to start
    // with.
    UngetToken();
    bool alt = false;
    std::string name = ReadName(true, alt);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) throw rtfEmptyFontName;
    // The entry holds bare pointers, which is why the converted text is interned and not pointed
    // at directly.
    font.fName = InternFont(Utf8Of1252(name).c_str());
    if (alt) {
        bool again = false;
        // The first name ended at the word for an alternative, so a second call reads on to the
        // ";". An empty alternative leaves fAltName null.
        std::string altName = ReadName(true, again);
        if (!altName.empty()) font.fAltName = InternFont(Utf8Of1252(altName).c_str());
    }
    fSink->Font(font);
}

void rtfReader::EndFontTable()
{
    // The default font can be resolved only now that the table is complete. It is set on the
    // default spec in place; a number the table lacks changes nothing.
    if (const rtfFont* font = FindFont(fDefaultFont); font && fToken.fKind != rtfEOF) {
        scSpecEntry entry = scSpecEntry::Font(SpecTag("gfon"), InternFontNameForRead(font->fName));
        if (scSpec* node = AsSpec(fDefaultSpec)) {
            auto list = node->GetEntries();
            list->Add(entry);
            list->Reset();
            node->SetEntries(*list);
        }
    }
    fSink->EndFontTable();
}

void rtfReader::ReadColorTable()
{
    fSink->BeginColorTable();
    int32_t counter = 0;
    for (;;) {
        GetToken();
        if (IsToken(rtfGroupToken, rtfEndGroup)) {
            fSink->EndColorTable();
            RouteToken();
            return;
        }
        if (fToken.fKind == rtfEOF) throw rtfInputEnded;
        fColors.push_back(std::make_unique<rtfColor>());
        rtfColor& color = *fColors.back();
        // Colours carry no number in the input and are counted by position. A table that starts
        // with ";" thus has the automatic colour as 0 and its first written colour as 1.
        color.fNumber = counter++;
        while (!(fToken.fKind == rtfTextToken && fToken.fMajor == ';')) {
            if (fToken.fKind == rtfEOF) throw rtfInputEnded;
            // A closing brace ends the table only between entries, so a last colour without its
            // ";" is an error.
            if (fToken.fKind == rtfGroupToken && fToken.fMajor == rtfEndGroup) throw rtfNoColorEnd;
            if (fToken.fKind == rtfControlToken && fToken.fMajor == rtfColorName) {
                // A component word without a number counts as 0, which differs from the -1 of a
                // component never mentioned.
                const int32_t value = fToken.fParam == rtfNoParam ? 0 : fToken.fParam;
                if (fToken.fMinor == 0) color.fRed = value;
                if (fToken.fMinor == 1) color.fGreen = value;
                if (fToken.fMinor == 2) color.fBlue = value;
            }
            GetToken();
        }
        fSink->Color(color);
    }
}

void rtfReader::ReadStylesheet()
{
    fSink->BeginStylesheet();
    for (;;) {
        GetToken();
        if (IsToken(rtfGroupToken, rtfEndGroup)) {
            fSink->EndStylesheet();
            RouteToken();
            return;
        }
        if (fToken.fKind == rtfEOF) throw rtfNoEntryBrace;
        // Blanks and line ends between entries are no entry.
        if (fToken.fKind == rtfTextToken && (fToken.fMajor == ' ' || fToken.fMajor == '\t')) continue;
        ReadStyleEntry();
    }
}

void rtfReader::ReadStyleEntry()
{
    // Formatting starts from the default spec; the style an entry is based on is only recorded by
    // number and adds nothing to the spec.
    TypeSpec spec = fDefaultSpec;
    fStyles.push_back(std::make_unique<rtfStyle>());
    rtfStyle& style = *fStyles.back();
    if (!IsToken(rtfGroupToken, rtfBeginGroup)) throw rtfNoEntryBrace;
    for (;;) {
        GetToken();
        if (fToken.fKind == rtfTextToken) break;
        if (fToken.fKind == rtfEOF) throw rtfInputEnded;
        if (IsToken(rtfGroupToken, rtfEndGroup)) throw rtfNoStyleName;
        if (IsToken(rtfGroupToken, rtfBeginGroup)) {  // "keycode" and the like
            SkipGroup();
            continue;
        }
        if (fToken.fKind != rtfControlToken) continue;
        const int32_t klass = fToken.fMajor, code = fToken.fMinor, param = fToken.fParam;
        if (klass == rtfStyleAttr) {
            switch (code) {
                case 0: style.fBasedOn = param; break;
                case 1: style.fNext = param; break;
                case 2:
                case 3:
                case 10:
                    style.fNumber = param;
                    style.fKind = code;
                    break;
                case 4: style.fAdditive = 1; break;
                case 5: SkipGroup(); break;
                default: break;
            }
        } else if (klass == rtfDestination) {
            SkipGroup();
        } else if (klass >= rtfDocAttr && klass <= rtfCharAttr) {
            spec = ApplyControl(spec);
        }
    }
    // A style that names no successor is followed by itself.
    if (style.fNext == -1) style.fNext = style.fNumber;
    UngetToken();
    bool alt = false;
    std::string name = ReadName(false, alt);
    if (style.fNumber < 0) {
        // A negative number means that the numbering word came without one. Only a name beginning
        // with "Normal" may do that, and its style becomes number 0.
        if (name.compare(0, 6, "Normal") != 0) throw rtfBadNormalStyle;
        style.fNumber = 0;
    }
    style.fName = name;
    style.fHasName = true;
    GetToken();
    // "Name;}" and "Name}" both arrive here with the closing brace: in the second form ReadName
    // gave it back.
    if (!IsToken(rtfGroupToken, rtfEndGroup)) throw rtfNoEntryEnd;
    NameSpec(spec, Utf8Of1252(name));
    // The spec is stored last, so while the entry was being read its fSpec was empty and lookups
    // could tell that it was unfinished.
    style.fSpec = spec;
    fSink->Style(style);
    // Tab words of this entry moved the index, and the next entry must start at slot 0.
    ResetTabIndex();
}

rtfImporter* CreateRTFImporter(scSpecManager* manager, const TypeSpec* baseSpec, scAtomTable* atoms, rtfSink* sink,
                               void* context, scIOFunc read)
{
    auto reader = std::make_unique<rtfReader>(manager, baseSpec, atoms, sink, context, read);
    // The importer takes over the reader, and the caller owns the importer returned here.
    return new rtfImporter(std::move(reader));
}
