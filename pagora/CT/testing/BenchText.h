// The text the engine's benchmarks compose: the file named by
// PAGORA_BENCH_TEXT (plain text, paragraphs separated by blank lines), else
// a generated text of the same shape.
#pragma once

#include <string>
#include <vector>

namespace ct_testing {

std::string SourceText();
// Paragraphs of the text: lines joined by spaces, blank lines separate them.
std::vector<std::u16string> Paragraphs(const std::string& text);

}  // namespace ct_testing
