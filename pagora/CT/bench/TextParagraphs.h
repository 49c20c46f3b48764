#pragma once
// The paragraphs of a plain text file as the composition benchmarks and their
// peers read it: blank lines separate paragraphs, the lines of a paragraph
// are joined by one space, a line's carriage return is dropped. UTF-8 in and
// out; nothing else is changed.

#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> TextParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    const std::string_view all(text);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
            continue;
        }
        if (!paragraphs.back().empty())
            paragraphs.back() += ' ';
        paragraphs.back() += line;
    }
    if (paragraphs.back().empty())
        paragraphs.pop_back();
    return paragraphs;
}
