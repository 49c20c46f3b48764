#pragma once
// The paragraphs of a plain text file as the composition benchmarks and their
// peers read it: blank lines separate paragraphs, the lines of a paragraph
// are joined by one space, a line's carriage return is dropped. UTF-8 in and
// out; nothing else is changed.

#include <string>
#include <string_view>
#include <vector>

// Walks the text's paragraphs: line(view) for each line of a paragraph (its
// carriage return dropped), paragraphEnd() after the last line of each.
template <typename Line, typename ParagraphEnd>
void WalkTextParagraphs(std::string_view all, Line line, ParagraphEnd paragraphEnd)
{
    bool open = false;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view text = all.substr(start, end - start);
        start = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            if (open) paragraphEnd();
            open = false;
            continue;
        }
        line(text);
        open = true;
    }
    if (open) paragraphEnd();
}

inline std::vector<std::string> TextParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    WalkTextParagraphs(
        text,
        [&](std::string_view line) {
            if (!paragraphs.back().empty()) paragraphs.back() += ' ';
            paragraphs.back() += line;
        },
        [&] { paragraphs.emplace_back(); });
    paragraphs.pop_back();
    return paragraphs;
}
