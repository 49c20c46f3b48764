// Writes the seed corpus of the layout-record fuzz target into the folder
// given on the command line: the layout records of real documents (three
// pages of two linked columns with column rules, running headers and footers
// with the page number, a masthead, a box and a rectangle; a one-page
// document with a story of its own), whole and cut short, and the damaged
// records that once crashed the program, kept so that they are replayed.
// Run by the build.

#include "pagora/CT/SCAPI.h"
#include "pagora/text/fuzz/FuzzServices.h"
#include "pagora/text/testing/SampleLayouts.h"
#include "platform/testing/SeedFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// Replaces the first `from` in `bytes` at or after `start` by `to` (same size).
std::string Patched(std::string bytes, const std::string& from, const std::string& to, std::size_t start = 0)
{
    const std::size_t at = bytes.find(from, start);
    if (at == std::string::npos || from.size() != to.size())
        throw std::runtime_error("a seed's bytes are not where they were");
    bytes.replace(at, from.size(), to);
    return bytes;
}

std::string U32(std::uint32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

}  // namespace

int main(int argc, char** argv)
{
    CBFuzzServices services;
    SCSetAppServices(&services);
    if (argc != 2 || SCToolkitInit(nullptr) != 0) return 2;
    const fs::path dir(argv[1]);
    fs::create_directories(dir);
    const std::string three = text_testing::ThreePageLayoutRecord();
    const std::string one = text_testing::OnePageLayoutRecord();
    SaveSeed(dir / "three-pages.layout", three);
    SaveSeed(dir / "one-page.layout", one);
    for (std::size_t cut : {three.size() / 5, three.size() / 2, three.size() * 4 / 5, three.size() - 3})
        SaveSeed(dir / ("three-pages-cut-" + std::to_string(cut) + ".layout"), three.substr(0, cut));
    SaveSeed(dir / "one-page-cut.layout", one.substr(0, one.size() * 2 / 3));

    // Damage that once crashed: the default font name's bytes all zero (the
    // open succeeded and no save could be written)...
    SaveSeed(dir / "crash-empty-font-name.layout",
             Patched(one, U32(15) + "Times New Roman", U32(15) + std::string(15, '\0')));
    // ...a text box stored as linked without a story (its destructor
    // unlinked a column it never had), and a page whose child list names
    // one box twice (two owners deleted it).
    SaveSeed(dir / "crash-linked-without-story.layout",
             text_testing::OnePageLayoutRecord(text_testing::SampleDamage::linkedWithoutStory));
    SaveSeed(dir / "crash-child-twice.layout",
             text_testing::OnePageLayoutRecord(text_testing::SampleDamage::childTwice));
    return 0;
}
