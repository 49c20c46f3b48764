#pragma once
// The paragraphs of a plain text file as the composition benchmarks and their
// peers read it: blank lines separate paragraphs, the lines of a paragraph
// are joined by one space, a line's carriage return is dropped. UTF-8 in and
// out; nothing else is changed.

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> TextParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) {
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
