// Fuzz entry for the text half of the base layer: arbitrary bytes as a settings
// file, as code-page text and as UTF-8 to case and compare. Any crash, or a
// broken invariant (abort), is a finding. Replayed over its seeds, it checks
// that a settings file with keys, valid UTF-8 with letters past ASCII and
// invalid UTF-8 were all met.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/Croatian.h"
#include "platform/base/Errors.h"
#include "platform/base/IniFile.h"
#include "platform/base/Text.h"

namespace {

// Runs each input through settings-file, code-page and collation checks in turn; Check aborts the
// process at the first broken rule. These counters add up over the inputs of one process.
// DeskFuzzReplayCheck reads them after a replay and returns 1 unless all three are above zero, so
// a seed set that misses a branch is noticed.
int keysRead = 0, validNonAscii = 0, invalidUtf8 = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Comparisons promise a sign, not a size, so results are reduced to -1, 0 or 1 before they are
// compared or negated.
int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

const std::string& ScratchFile()
{
    // The process id keeps fuzzers running side by side off each other's file; the name is built
    // once and reused for every input.
    static const std::string path = [] {
        std::string p = "/tmp/desk-textfuzz-" + std::to_string(::getpid()) + ".ini";
        return p;
    }();
    return path;
}

void FuzzIniFile(std::string_view bytes)
{
    {
        // The inner block closes the stream, so the bytes are on file before IniFile opens it.
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    IniFile ini(ScratchFile());
    for (const std::string& section : ini.ReadSections())
        for (const std::string& key : ini.ReadSection(section)) {
            Check(ini.ValueExists(section, key), "listed key exists");
            // The value may be no number at all; the call just has to come back without a crash.
            ini.ReadInteger(section, key, 0);
            ++keysRead;
        }
    ini.WriteString("Fuzz", "Key", "Value");
    // Read back under other capitals, so the lookup must ignore case whatever the input held
    // before.
    Check(ini.ReadString("fuzz", "key", "") == "Value", "written value reads back");
    ::unlink(ScratchFile().c_str());
}

void FuzzCodePages(std::string_view bytes)
{
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp852, CodePage::Cp1252}) {
        const std::string utf8 = FromCodePage(bytes, cp);
        Check(IsValidUtf8(utf8), "decoded text is UTF-8");
        // Holds for arbitrary bytes, so every byte value needs a reversible mapping, even one the
        // code page leaves undefined.
        Check(ToCodePage(utf8, cp) == bytes, "code page round trip");
    }
    if (IsValidUtf8(bytes)) {
        for (unsigned char c : bytes)
            if (c >= 0x80) {
                ++validNonAscii;
                // Counts inputs, not letters.
                break;
            }
        for (CodePage cp : {CodePage::Cp1250, CodePage::Cp852, CodePage::Cp1252}) ToCodePageReplacing(bytes, cp);
    } else {
        try {
            ++invalidUtf8;
            ToCodePage(bytes, CodePage::Cp1250);
            // Reached only when nothing was raised. Check aborts rather than throws, so the catch
            // below cannot hide it.
            Check(false, "invalid UTF-8 raises");
        } catch (const EConvertError&) {}
    }
}

void FuzzCollation(std::string_view bytes)
{
    // The cut is by bytes and may split a letter: "Ža" becomes C5 and BD 61, so the collation also
    // meets invalid UTF-8.
    const std::string_view a = bytes.substr(0, bytes.size() / 2);
    const std::string_view b = bytes.substr(bytes.size() / 2);
    const int order = Sign(CroatianCompareText(a, b));
    Check(Sign(CroatianSortKey(a).compare(CroatianSortKey(b))) == order, "sort key order equals comparison");
    Check(Sign(CroatianCompareText(b, a)) == -order, "comparison is antisymmetric");
    Check(CroatianCompareText(CroatianUpper(a), CroatianLower(a)) == 0, "casing keeps the letters");
    Check(CroatianCompareText(a, std::string(a) + "ž") <= 0, "bound followed by ž is above the bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzIniFile(bytes);
    FuzzCodePages(bytes);
    FuzzCollation(bytes);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (keysRead > 0 && validNonAscii > 0 && invalidUtf8 > 0) return 0;
    std::fprintf(stderr,
                 "settings keys read %d, UTF-8 inputs past ASCII %d, invalid UTF-8 inputs %d\n",
                 keysRead,
                 validNonAscii,
                 invalidUtf8);
    return 1;
}
