// Replays a fuzz target's corpus: every file named on the command line, or every
// file inside a named directory, goes once through LLVMFuzzerTestOneInput.
// A crash or a sanitizer report fails the run; so does an empty corpus. A
// target that defines DeskFuzzReplayCheck is asked after the replay whether
// the corpus reached what it must (say, every kind of record); an answer
// other than 0 fails the run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int DeskFuzzReplayCheck() __attribute__((weak));

namespace {
bool replayFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file() && replayFile(entry.path())) ++replayed;
        } else if (replayFile(arg)) {
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    if (replayed == 0) return 1;
    return DeskFuzzReplayCheck && DeskFuzzReplayCheck() != 0 ? 1 : 0;
}
