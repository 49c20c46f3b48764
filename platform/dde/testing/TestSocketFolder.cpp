// A fresh, short socket folder (mode 0700) for one test.
#include "platform/dde/testing/TestSocketFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// Points the whole process at a folder of its own, so objects that overlap must be destroyed in
// the reverse order of their making.
TestSocketFolder::TestSocketFolder()
{
    std::string pattern = "/tmp/dde-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a socket folder for the test");
    path_ = pattern;
    // Copied, since the setenv below may invalidate what getenv returned.
    if (const char* old = std::getenv("DDE_SOCKET_DIR")) previous_ = old;
    setenv("DDE_SOCKET_DIR", path_.c_str(), 1);
}

TestSocketFolder::~TestSocketFolder()
{
    if (previous_)
        setenv("DDE_SOCKET_DIR", previous_->c_str(), 1);
    else
        unsetenv("DDE_SOCKET_DIR");
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}
