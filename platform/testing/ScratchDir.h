#pragma once
// A fresh temporary directory for one test, removed with everything in it when
// the object goes. Its name carries the running test's name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PathSettings;

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }   // local, no trailing '/'
    std::string File(std::string_view relative) const;  // Path() + "/" + relative

    // Writes bytes to a file (parent folders made); raises std::runtime_error on failure.
    void Write(std::string_view relative, std::string_view content) const;
    // The file's bytes; raises std::runtime_error when it cannot be read.
    std::string Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    void MakeDir(std::string_view relative) const;
    // Names directly in a folder of the scratch dir, sorted.
    std::vector<std::string> List(std::string_view relative = "") const;

    // Makes this directory the program's run folder (and its "temp" and
    // "drives/x" subfolders the temporary folder and drive folders) until
    // destruction, when the earlier path settings come back.
    void UseAsRunFolder();

private:
    std::string path_;
    std::unique_ptr<PathSettings> savedPaths_;
};
