// Feeds arbitrary bytes to the RTF reader, then writes what it read and reads
// that again: neither may crash, and the second reading must give the text
// of the first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/vcl/RtfReader.h"
#include "platform/vcl/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vcl::rtf::Document first = vcl::rtf::ReadRtf(bytes);
    for (const auto& p : first.paragraphs)
        if (p.chars.size() != p.text.size()) std::abort();
    const vcl::rtf::Document second = vcl::rtf::ReadRtf(vcl::rtf::WriteRtf(first, CodePage::Cp1250));
    if (second.paragraphs.size() != first.paragraphs.size()) std::abort();
    for (std::size_t i = 0; i < first.paragraphs.size(); ++i)
        if (second.paragraphs[i].text != first.paragraphs[i].text) std::abort();
    return 0;
}
