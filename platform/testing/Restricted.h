#pragma once
// Test code run under the limits of an ordinary process. Root reads and
// writes past file permissions, so a test of "cannot read" or "cannot write"
// runs its work as the user nobody (the folders on the way must let others
// pass); a file-size limit stops a write part of the way, as a full disk does.

#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <type_traits>

// While the object lives, a write past `bytes` into any file fails with EFBIG
// (SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

// Runs work in a child process as nobody when the test runs as root, else here;
// the bytes it returns come back through a pipe (empty when it could not run).
std::string AsOrdinaryUserBytes(const std::function<std::string()>& work);

// The same for a plain value (an error code, a small struct of them).
template <class Result>
Result AsOrdinaryUser(const std::function<Result()>& work)
{
    static_assert(std::is_trivially_copyable_v<Result>);
    const std::string bytes = AsOrdinaryUserBytes([&] {
        const Result result = work();
        return std::string(reinterpret_cast<const char*>(&result), sizeof result);
    });
    Result result{};
    if (bytes.size() == sizeof result) std::memcpy(&result, bytes.data(), sizeof result);
    return result;
}
