// Text between UTF-8 and the encoding a dictionary file names ("UTF-8", "ISO8859-2",
// "microsoft-cp1250", ...), on the C library's iconv.
#include "platform/spell/DictionaryEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>

namespace {

// iconv_open reports failure with this value, not with null. The fields fTo and fFrom use null for
// "no converter", so this value must never be stored in them.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The names dictionary files use, in the spelling iconv knows.
std::string IconvName(std::string_view name)
{
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.rfind("MICROSOFT-CP", 0) == 0)
        upper.erase(0, 10);  // "MICROSOFT-CP1250" -> "CP1250"
    else if (upper == "TIS620-2533")
        upper = "TIS-620";
    return upper;
}

// The converter is an open iconv descriptor that the caller keeps. It carries state between calls,
// so two threads must not convert through the same one at once, even though FromUtf8 and ToUtf8
// are const.
std::optional<std::string> Convert(void* converter, std::string_view text)
{
    iconv_t cd = static_cast<iconv_t>(converter);
    // Puts the descriptor back in its initial state, since a conversion that failed earlier may
    // have left it part-way through.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Room for four bytes per input byte plus a few for a closing sequence: a 5-byte word gets 28.
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    // Input that is invalid, cut off in mid-character or too long for the buffer all ends here; no
    // partial text is returned.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    // With no input, iconv writes out whatever it still holds back, such as the closing shift
    // sequence of a stateful encoding. This has to come before the resize, which counts those
    // bytes.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

DictionaryEncoding::DictionaryEncoding(std::string_view name)
{
    const std::string iconvName = IconvName(name);
    if (iconvName == "UTF-8" || iconvName == "UTF8") {
        fKnown = fUtf8 = true;
        return;
    }
    iconv_t to = iconv_open(iconvName.c_str(), "UTF-8");
    iconv_t from = iconv_open("UTF-8", iconvName.c_str());
    // Both directions or neither: if one fails, the other is closed and both fields stay null,
    // which limits the object to ASCII.
    if (to == kNoConverter || from == kNoConverter) {
        if (to != kNoConverter) iconv_close(to);
        if (from != kNoConverter) iconv_close(from);
        return;
    }
    fKnown = true;
    fTo = to;
    fFrom = from;
}

DictionaryEncoding::~DictionaryEncoding()
{
    if (fTo) iconv_close(static_cast<iconv_t>(fTo));
    if (fFrom) iconv_close(static_cast<iconv_t>(fFrom));
}

std::optional<std::string> DictionaryEncoding::FromUtf8(std::string_view utf8) const
{
    if (fUtf8) return std::string(utf8);
    if (!fTo) return IsAscii(utf8) ? std::optional<std::string>(std::string(utf8)) : std::nullopt;
    return Convert(fTo, utf8);
}

std::optional<std::string> DictionaryEncoding::ToUtf8(std::string_view bytes) const
{
    if (fUtf8) return std::string(bytes);
    if (!fFrom) return IsAscii(bytes) ? std::optional<std::string>(std::string(bytes)) : std::nullopt;
    return Convert(fFrom, bytes);
}
