// A fresh temporary directory for one test, removed with everything in it when the object goes.
#include "platform/testing/ScratchDir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/base/Paths.h"

namespace fs = std::filesystem;

namespace {

// The running test's name, reduced to characters safe in a file name.
std::string TestLabel()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the label is plain "test".
    std::string label = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // The '/' in the name of a parameterized test becomes '_', so the label cannot add a folder
    // level to the path.
    for (char& c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
    // The cut at 80 characters leaves room for the prefix and the suffix within the usual 255-byte
    // limit on a file name.
    return label.substr(0, 80);
}

}  // namespace

ScratchDir::ScratchDir()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / ("desk-" + TestLabel() + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place and creates the directory, so pattern holds the real
    // path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a scratch directory under " + base.string());
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // The earlier settings come back first, so the program's paths no longer point into the
    // directory when it is removed.
    if (savedPaths_) SetPathSettings(*savedPaths_);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string ScratchDir::File(std::string_view relative) const
{
    return relative.empty() ? path_ : path_ + "/" + std::string(relative);
}

void ScratchDir::Write(std::string_view relative, std::string_view content) const
{
    const fs::path file = File(relative);
    std::error_code ec;
    // An error here is not checked by itself: without the parent folder the open below fails, and
    // the stream test at the end raises it.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("Cannot write " + file.string());
}

std::string ScratchDir::Read(std::string_view relative) const
{
    const std::string file = File(relative);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + file);
    std::ostringstream buffer;
    // An empty file inserts nothing and sets the fail bit of buffer, but str() still gives the
    // empty string.
    buffer << in.rdbuf();
    return buffer.str();
}

bool ScratchDir::Exists(std::string_view relative) const
{
    std::error_code ec;
    return fs::exists(File(relative), ec);
}

void ScratchDir::MakeDir(std::string_view relative) const
{
    std::error_code ec;
    fs::create_directories(File(relative), ec);
    if (ec) throw std::runtime_error("Cannot make " + File(relative));
}

std::vector<std::string> ScratchDir::List(std::string_view relative) const
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec and gives an empty list, not an
    // exception.
    for (fs::directory_iterator it(File(relative), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ScratchDir::UseAsRunFolder()
{
    // Only the first call saves the settings; a second one would otherwise save this directory's
    // own settings as the earlier ones.
    if (!savedPaths_) savedPaths_ = std::make_unique<PathSettings>(GetPathSettings());
    PathSettings settings;
    settings.runFolder = path_;
    settings.tempFolder = path_ + "/temp";
    // Each drive letter gets a lower-case folder: for 'C', 'C' - 'A' + 'a' is 'c', so the drive
    // maps to "drives/c". These folders are only named here, while "temp" is also made below.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        settings.driveFolders[letter] = path_ + "/drives/" + static_cast<char>(letter - 'A' + 'a');
    SetPathSettings(settings);
    MakeDir("temp");
}
