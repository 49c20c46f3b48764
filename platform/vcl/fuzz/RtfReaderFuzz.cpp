// Feeds arbitrary bytes to the RTF reader, then writes what it read and reads
// that again: neither may crash, and the second reading must give the text
// of the first. Replayed over its seeds, it checks that a document of several
// paragraphs with text in more than one character format was read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/vcl/RtfReader.h"
#include "platform/vcl/RtfWriter.h"

namespace {
bool severalParagraphs = false, severalFormats = false;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vcl::rtf::Document first = vcl::rtf::ReadRtf(bytes);
    for (const auto& p : first.paragraphs) {
        if (p.chars.size() != p.text.size()) std::abort();
        for (std::size_t i = 1; i < p.chars.size(); ++i)
            if (!(p.chars[i] == p.chars[0])) severalFormats = true;
    }
    if (first.paragraphs.size() > 1 && !first.paragraphs[0].text.empty()) severalParagraphs = true;
    const vcl::rtf::Document second = vcl::rtf::ReadRtf(vcl::rtf::WriteRtf(first, CodePage::Cp1250));
    if (second.paragraphs.size() != first.paragraphs.size()) std::abort();
    for (std::size_t i = 0; i < first.paragraphs.size(); ++i)
        if (second.paragraphs[i].text != first.paragraphs[i].text) std::abort();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (severalParagraphs && severalFormats) return 0;
    std::fprintf(stderr,
                 "the seeds gave %s and %s\n",
                 severalParagraphs ? "several paragraphs with text" : "no document of several paragraphs with text",
                 severalFormats ? "several character formats" : "no paragraph of more than one character format");
    return 1;
}
