#pragma once
// A fresh, short socket folder (mode 0700) for one test: DDE_SOCKET_DIR points
// at it while the object lives; afterwards the folder goes and the variable
// comes back as it was. Short, since a socket path has about 100 bytes.

#include <optional>
#include <string>

class TestSocketFolder {
public:
    TestSocketFolder();
    ~TestSocketFolder();
    TestSocketFolder(const TestSocketFolder&) = delete;
    TestSocketFolder& operator=(const TestSocketFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> previous_;
};
