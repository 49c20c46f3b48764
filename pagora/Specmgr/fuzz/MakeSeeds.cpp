// Writes the seed corpus of the spec-manager stream fuzz target: streams of
// small trees with names, font entries and the value-less tags, and default
// records in the current and the three older layouts, and damaged streams
// that once crashed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pagora/Specmgr/ByteStream.h"
#include "pagora/Specmgr/SpecManager.h"

namespace {

std::vector<uint8_t> Stream(scSpecManager& manager)
{
    scByteStream out;
    int32_t counter = 0;
    manager.Number(counter);
    manager.BeginStream(op_write, 0);
    SCSpecManagerWrite(manager, &out, scByteStream::Write);
    return out.fBytes;
}

void Save(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    scSpecManager empty;
    const std::vector<uint8_t> plain = Stream(empty);
    Save(folder, "root-only", plain);

    scSpecManager tree;
    std::vector<TypeSpec> held;
    for (int style = 0; style < 3; ++style) {
        scSpecEntryList changes;
        changes.Add(scSpecEntry(SpecTag("gsiz"), 200 + 40 * style));
        changes.Add(scSpecEntry::Font(SpecTag("gfon"), "Serif"));
        changes.Add(scSpecEntry(SpecTag("pbfr"), 0));
        changes.Add(scSpecEntry::Float(SpecTag("gstw"), 1.5f, specMultiply));
        changes.Add(scSpecEntry(SpecTag("uniq"), style - 10));
        TypeSpec spec = static_cast<scSpec*>(tree.GetRoot().ptr())->Derive(changes);
        static_cast<scSpec*>(spec.ptr())->SetName(StyleSpecName(style));
        scSpecEntryList bold;
        bold.Add(scSpecEntry(SpecTag("gfns"), 2, specAdd));
        held.push_back(static_cast<scSpec*>(spec.ptr())->Derive(bold));
    }
    const std::vector<uint8_t> styled = Stream(tree);
    Save(folder, "styles", styled);

    // The same tree with its default record in each older layout: the image
    // is cut to the layout's size and its size word set.
    const size_t image = styled.size() - 432;
    for (uint32_t size : {404u, 416u, 420u}) {
        std::vector<uint8_t> old(styled.begin(), styled.begin() + static_cast<std::ptrdiff_t>(image) + size);
        for (int i = 0; i < 4; ++i) old[image + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
        Save(folder, "layout-" + std::to_string(size), old);
    }
    // The default font name's bytes all zero: once read as an empty name that
    // no stream could be written with again; kept so that it is replayed.
    {
        const std::string name = "Times New Roman";
        std::vector<uint8_t> blank = styled;
        const auto at = std::search(blank.begin(), blank.end(), name.begin(), name.end());
        if (at == blank.end()) {
            std::fprintf(stderr, "the default font name is not in the stream\n");
            return 1;
        }
        std::fill(at, at + static_cast<std::ptrdiff_t>(name.size()), uint8_t(0));
        Save(folder, "crash-empty-default-font", blank);
    }
    // Cut short, so the corpus holds failing reads too.
    Save(folder,
         "truncated",
         std::vector<uint8_t>(styled.begin(), styled.begin() + static_cast<std::ptrdiff_t>(styled.size() / 2)));
    return 0;
}
