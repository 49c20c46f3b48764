#include "platform/dde/testing/PdfReading.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    std::size_t got;
    while (pipe && (got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), got);
    return out;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

}  // namespace

std::string PdfText(const std::string& pdfPath)
{
    return Output("pdftotext -layout " + Quoted(pdfPath) + " - 2>/dev/null");
}

double PdfWordWidth(const std::string& pdfPath, const std::string& word)
{
    const std::string boxes = Output("pdftotext -bbox " + Quoted(pdfPath) + " - 2>/dev/null");
    const std::size_t end = boxes.find(">" + word + "</word>");
    if (end == std::string::npos)
        return 0;
    const std::size_t start = boxes.rfind("<word", end);
    auto attribute = [&](const std::string& name) {
        const std::size_t at = boxes.find(name + "=\"", start);
        return at == std::string::npos || at > end ? 0.0 : std::stod(boxes.substr(at + name.size() + 2));
    };
    return attribute("xMax") - attribute("xMin");
}

int PdfPageCount(const std::string& pdfPath)
{
    const std::string info = Output("pdfinfo " + Quoted(pdfPath) + " 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}
