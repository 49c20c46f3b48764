// Settings files with Windows private-profile semantics.
#include "platform/base/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/base/AtomicFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/Croatian.h"
#include "platform/base/Errors.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace {

// Load strips these bytes before the lines are split, so a first line such as "[Main]" begins with
// '[' and is recognised; Save puts them back when doc.bom is set and no code page is given.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class Kind { Other, Section, Key };

// text plus eol reproduces the line in the file; kind, name and value are a parsed view of text. A
// changed line has to be rebuilt through MakeLine so that the two agree.
struct Line {
    std::string text;  // as in the file, without its line ending
    std::string eol;   // "\r\n", "\n" or "" for a last line without one
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed and unquoted
};

// A file held in memory between Load and Save. Joining the lines in order gives back the content,
// so a write disturbs nothing but the lines it changes.
struct Document {
    bool unreadable = false;  // the file is there but could not be read: never replaced
    bool bom = false;
    std::string eol = "\n";  // for new lines
    std::vector<Line> lines;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Strips spaces and tabs alone; a stray '\r' stays part of the text. The result is a copy,
// independent of s.
std::string TrimBlanks(std::string_view s)
{
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// Fills kind, name and value from text. It expects a fresh line: the early returns leave kind at
// Other, which lookups pass over and Save still writes.
void Classify(Line& line)
{
    const std::string t = TrimBlanks(line.text);
    if (t.empty() || t[0] == ';' || t[0] == '#') return;
    // Text after the first ']' is ignored, so "[Main] x" names the section Main. A line with '['
    // but no ']' stays Other, even if it holds '='.
    if (t[0] == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string::npos) {
            line.kind = Kind::Section;
            line.name = TrimBlanks(std::string_view(t).substr(1, close - 1));
        }
        return;
    }
    // The first '=' divides the line, so "a=b=c" is key a with value "b=c".
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) return;
    std::string key = TrimBlanks(std::string_view(t).substr(0, eq));
    if (key.empty()) return;
    std::string value = TrimBlanks(std::string_view(t).substr(eq + 1));
    // The size test keeps a value that is one lone quote character. One pair is removed, after
    // trimming, so blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.kind = Kind::Key;
    line.name = std::move(key);
    line.value = std::move(value);
}

// Reads and splits the file for the methods below, which each work on their own fresh Document.
Document Load(const std::string& fileName)
{
    Document doc;
    std::string bytes;
    if (const int error = ReadFileWhole(fileName, bytes); error != 0) {
        // A missing file yields an empty document that may be saved, which is how a new file comes
        // about. Other errors set the flag that makes Save refuse.
        doc.unreadable = error != ENOENT && error != ENOTDIR;
        return doc;
    }
    if (bytes.compare(0, kBom.size(), kBom) == 0) {
        doc.bom = true;
        bytes.erase(0, kBom.size());
    }
    // The choice is made for the file as a whole: one invalid sequence has every byte read as
    // Windows 1250. The code page given to the constructor plays no part in reading.
    if (!IsValidUtf8(bytes)) bytes = FromCodePage(bytes, CodePage::Cp1250);
    bool eolSeen = false;
    std::size_t start = 0;
    // Text ending in a line break yields no extra empty line; "a\nb" gives two lines, the second
    // with an empty eol.
    while (start < bytes.size()) {
        const std::size_t nl = bytes.find('\n', start);
        Line line;
        if (nl == std::string::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            std::size_t end = nl;
            line.eol = "\n";
            // The test against start keeps an empty line from looking at the byte before it, which
            // belongs to the previous line or lies outside the text.
            if (end > start && bytes[end - 1] == '\r') {
                --end;
                line.eol = "\r\n";
            }
            line.text = bytes.substr(start, end - start);
            start = nl + 1;
            // In a file with mixed endings the first one found serves for new lines, while
            // existing lines keep their own.
            if (!eolSeen) {
                doc.eol = line.eol;
                eolSeen = true;
            }
        }
        Classify(line);
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

// Writes text and eol of the lines as they stand; kind, name and value are not consulted.
void Save(const std::string& fileName, const Document& doc, std::optional<CodePage> codePage)
{
    std::string bytes = doc.bom && !codePage ? std::string(kBom) : std::string();
    for (const Line& line : doc.lines) bytes += line.text + line.eol;
    if (codePage) bytes = ToCodePageReplacing(bytes, *codePage);

    // An unreadable file was loaded as an empty document, so going on would replace its content
    // with just the new lines.
    if (doc.unreadable) throw EInOutError("Unable to write to " + fileName);
    // Through a symbolic link the file it points to is replaced; a new file is the owner's only.
    ReplaceOptions options;
    options.mode = 0600;
    options.keepMode = true;
    options.followLink = true;
    if (!ReplaceFileWhole(fileName, bytes, options)) throw EInOutError("Unable to write to " + fileName);
}

// The one rule for comparing names; lookups, duplicate filtering and deletion go through it so
// that they agree on what the same name is.
bool SameName(std::string_view a, std::string_view b)
{
    return CroatianCompareText(a, b) == 0;
}

// Index of the first header of section, or npos.
std::size_t FindSection(const Document& doc, std::string_view section)
{
    for (std::size_t i = 0; i < doc.lines.size(); ++i)
        if (doc.lines[i].kind == Kind::Section && SameName(doc.lines[i].name, section)) return i;
    return std::string::npos;
}

// One past the last line of the section whose header is at index header.
std::size_t SectionEnd(const Document& doc, std::size_t header)
{
    // Starts after the header because the header is itself a Section line and would end the scan
    // at once. A section without lines gives header + 1.
    std::size_t i = header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != Kind::Section) ++i;
    return i;
}

// Searches just the first section of that name; a key in a later duplicate is not found. The
// pointer goes into doc.lines, so it is valid while doc lives and its lines are not changed.
const Line* FindKey(const Document& doc, std::string_view section, std::string_view key)
{
    const std::size_t header = FindSection(doc, section);
    if (header == std::string::npos) return nullptr;
    const std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (doc.lines[i].kind == Kind::Key && SameName(doc.lines[i].name, key)) return &doc.lines[i];
    return nullptr;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

void CheckSectionName(std::string_view section)
{
    // A ']' inside the name would end the header early when Classify reads it back.
    if (TrimBlanks(section).empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos)
        throw EConvertError("Invalid settings section name \"" + std::string(section) + "\"");
}

void CheckKeyName(std::string_view key)
{
    const std::string t = TrimBlanks(key);
    // Classify would read such a line back as a comment, a header or a shorter key, so the value
    // could not be found again.
    if (t.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos || t[0] == '[' || t[0] == ';' ||
        t[0] == '#')
        throw EConvertError("Invalid settings key name \"" + std::string(key) + "\"");
}

// Runs the new text through Classify, so the line has the same kind and name that the next Load
// would give it.
Line MakeLine(std::string text, const Document& doc)
{
    Line line;
    line.text = std::move(text);
    line.eol = doc.eol;
    Classify(line);
    return line;
}

// Gives the last line a line ending before lines are added after it.
void EndLastLine(Document& doc)
{
    // Without this, "a=1" followed by a new "b=2" would be joined into "a=1b=2".
    if (!doc.lines.empty() && doc.lines.back().eol.empty()) doc.lines.back().eol = doc.eol;
}

// Accepts a sign, then decimal digits or hexadecimal after "$" or "0x": "$10" is 16 and "-0x10" is
// -16. value is set on success alone.
bool ParseInteger(std::string_view text, int& value)
{
    const std::string t = Trim(text);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects a sign or a hexadecimal prefix with no digits after it.
    if (i >= t.size()) return false;
    long long result = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) return false;
        result = result * base + digit;
        // One more than INT_MAX is let through because "-2147483648" needs that magnitude; the
        // check after the sign is applied refuses it when positive. Stopping here also keeps a
        // long digit string from overflowing result.
        if (result > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) result = -result;
    if (result < INT_MIN || result > INT_MAX) return false;
    value = static_cast<int>(result);
    return true;
}

}  // namespace

IniFile::IniFile(std::string_view fileName) : fileName_(ProfilePath(fileName)) {}

IniFile::IniFile(std::string_view fileName, CodePage codePage) : fileName_(ProfilePath(fileName)), codePage_(codePage)
{}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const Document doc = Load(fileName_);
    const Line* line = FindKey(doc, section, key);
    // A key that is present with nothing after '=' gives "", not the default.
    return line ? line->value : std::string(defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const Document doc = Load(fileName_);
    const Line* line = FindKey(doc, section, key);
    int value = 0;
    return line && ParseInteger(line->value, value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any nonzero number counts as true. Words such as "true" do not parse as a number and give
    // the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // The checks come before the file is loaded, so a rejected name or value leaves it untouched.
    CheckSectionName(section);
    CheckKeyName(key);
    if (HasLineBreak(value))
        throw EConvertError("A settings value cannot hold a line break (key \"" + std::string(key) + "\")");
    Document doc = Load(fileName_);
    const std::size_t header = FindSection(doc, section);
    if (header == std::string::npos) {
        EndLastLine(doc);
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!doc.lines.empty() && !TrimBlanks(doc.lines.back().text).empty()) doc.lines.push_back(MakeLine("", doc));
        doc.lines.push_back(MakeLine("[" + TrimBlanks(section) + "]", doc));
        doc.lines.push_back(MakeLine(TrimBlanks(key) + "=" + std::string(value), doc));
    } else {
        const std::size_t end = SectionEnd(doc, header);
        // Ends up just past the last nonblank line of the section. With "[A]", "x=1", "" and "[B]"
        // it becomes 2, so a new key lands before the blank line that separates the sections.
        std::size_t insertAt = header + 1;
        bool replaced = false;
        for (std::size_t i = header + 1; i < end && !replaced; ++i) {
            Line& line = doc.lines[i];
            if (line.kind == Kind::Key && SameName(line.name, key)) {
                const std::string eol = line.eol;
                line = MakeLine(line.name + "=" + std::string(value), doc);
                // The line keeps its own ending in place of the doc.eol set by MakeLine; a last
                // line without one stays that way.
                line.eol = eol.empty() ? std::string() : eol;
                replaced = true;
            }
            if (!TrimBlanks(line.text).empty()) insertAt = i + 1;
        }
        if (!replaced) {
            if (insertAt == doc.lines.size()) EndLastLine(doc);
            Line added = MakeLine(TrimBlanks(key) + "=" + std::string(value), doc);
            doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(added));
        }
    }
    Save(fileName_, doc, codePage_);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(Load(fileName_), section) != std::string::npos;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    // The loaded document is a temporary that lasts until the end of this statement, long enough
    // for the comparison with nullptr.
    return FindKey(Load(fileName_), section, key) != nullptr;
}

// Lists the keys of the first section of that name. A repeated key appears once, in its first
// spelling, matching the one FindKey returns.
std::vector<std::string> IniFile::ReadSection(std::string_view section) const
{
    const Document doc = Load(fileName_);
    std::vector<std::string> keys;
    const std::size_t header = FindSection(doc, section);
    if (header == std::string::npos) return keys;
    const std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line& line = doc.lines[i];
        if (line.kind != Kind::Key) continue;
        bool seen = false;
        for (const std::string& k : keys) seen = seen || SameName(k, line.name);
        if (!seen) keys.push_back(line.name);
    }
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const
{
    const Document doc = Load(fileName_);
    std::vector<std::string> sections;
    for (const Line& line : doc.lines) {
        if (line.kind != Kind::Section) continue;
        bool seen = false;
        for (const std::string& s : sections) seen = seen || SameName(s, line.name);
        if (!seen) sections.push_back(line.name);
    }
    return sections;
}

void IniFile::EraseSection(std::string_view section)
{
    Document doc = Load(fileName_);
    bool changed = false;
    // Erasing shifts the later lines, so the search starts over after each removal until no header
    // of that name is left.
    for (std::size_t header = FindSection(doc, section); header != std::string::npos;
         header = FindSection(doc, section)) {
        const std::size_t end = SectionEnd(doc, header);
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header),
                        doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
        changed = true;
    }
    // Without a match nothing is written, so a missing file is not created.
    if (changed) Save(fileName_, doc, codePage_);
}

void IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Document doc = Load(fileName_);
    const std::size_t header = FindSection(doc, section);
    if (header == std::string::npos) return;
    bool changed = false;
    std::size_t end = SectionEnd(doc, header);
    // After an erase the next line has moved to index i, so i stays and end shrinks by one. Going
    // on to the end removes duplicates of the key in this section too.
    for (std::size_t i = header + 1; i < end;) {
        if (doc.lines[i].kind == Kind::Key && SameName(doc.lines[i].name, key)) {
            doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            changed = true;
        } else {
            ++i;
        }
    }
    if (changed) Save(fileName_, doc, codePage_);
}
