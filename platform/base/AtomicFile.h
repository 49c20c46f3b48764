#pragma once
// Replacing a file whole: the new content is written to a temporary file in
// the target's folder, synced, and renamed over the target; then the folder
// is synced, so that the rename itself survives a power cut.
//
// Contract:
// - Until Commit succeeds the target is untouched: readers see the old file,
//   a crash leaves the old file (and at worst a stray temporary file).
// - The temporary file lies beside the target (one file system, so the rename
//   is atomic) under a random name, the target's name + ".XXXXXX" (mkstemp:
//   created exclusively, owner-only until its mode is set, so a file or link
//   someone planted beside the target is never opened or followed).
// - Any failure (creating, writing, syncing or closing the temporary file,
//   the rename) removes the temporary file, leaves the target as it was and
//   keeps the errno of the failing call with the step it failed in. After a
//   failure every further Write or Commit fails with the same error.
// - A writer destroyed without a successful Commit (an exception thrown while
//   the content was being produced) removes its temporary file.
// - Permissions: with `keepMode` a target that is a regular file passes its
//   mode on; otherwise the new file gets `mode` less the umask.
// - With `followLink` a target that is a symbolic link has the file it points
//   to replaced; otherwise the rename replaces the link itself.
// - The folder's sync after the rename is best effort: the new content is in
//   place either way, and some file systems refuse to sync a folder.
// - No folder is made; the target's folder must exist.

#include <string>
#include <string_view>

enum class ReplaceStep { None, Create, Write, Sync, Rename };

struct ReplaceOptions {
    unsigned mode = 0666;     // for a new file, less the umask
    bool keepMode = false;    // an existing file keeps its mode
    bool followLink = false;  // replace what a symbolic link points to
};

// The outcome of a replacement: error is 0 or the errno of the failing step.
struct ReplaceResult {
    int error = 0;
    ReplaceStep step = ReplaceStep::None;
    explicit operator bool() const { return error == 0; }
};

class AtomicFileWriter {
public:
    // Creates the temporary file at once; Result() tells whether it could.
    explicit AtomicFileWriter(const std::string& target, ReplaceOptions options = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends bytes to the temporary file (short writes and EINTR retried).
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Syncs, closes and renames the temporary file over the target, then syncs the folder.
    bool Commit();

    const ReplaceResult& Result() const { return result_; }
    // The file replaced: the target, or with followLink what it points to.
    const std::string& Target() const { return target_; }

private:
    bool Fail(ReplaceStep step, int error);
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
    ReplaceResult result_;
};

// The whole job in one call: content replaces the file target.
ReplaceResult ReplaceFileWhole(const std::string& target, std::string_view content, const ReplaceOptions& options = {});

// A copy of source (a regular file, read whole) replaces target as above: a
// link or stale file at target is replaced, never written through. A
// failure to read source reports ReplaceStep::Create with its errno.
ReplaceResult CopyFileWhole(const std::string& source, const std::string& target, const ReplaceOptions& options = {});

// The counterpart for a file that is read whole before it is replaced: 0, or
// the errno of the failing open or read (ENOENT: there is no such file). A
// caller that replaces what it read must not treat an unreadable file as an
// empty one, or the replacement loses what the file held.
int ReadFileWhole(const std::string& path, std::string& bytes);
