// The watcher on the CD-ROM drives: polls their mapped folders and sends
// WM_DEVICECHANGE to the top-level windows when a medium comes or goes.

#include "platform/base/Paths.h"
#include "platform/win/WinCore.h"
#include "platform/win/WinDrives.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinWindows.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <map>
#include <system_error>

namespace win {

namespace {

// Compares the media now in the drives with a remembered map and broadcasts the differences.
// Starting the watch records a baseline, then a timer repeats the comparison; a test entry point
// can run it on demand. All of them share one static record.
constexpr int kPollMilliseconds = 1000;

struct Watch {
    // Becomes null when the application deletes the timer, so a later start can create another.
    QPointer<QTimer> timer;
    std::map<char, bool> media;  // CD-ROM drive letter -> a medium is in it
    bool started = false;
};

Watch& W()
{
    static Watch watch;
    return watch;
}

bool MediumIn(char letter)
{
    // With an error code these calls do not throw: a folder that cannot be opened counts as no
    // medium, just like an empty one.
    std::error_code error;
    const std::filesystem::path folder = DriveFolder(letter);
    if (!std::filesystem::is_directory(folder, error)) return false;
    return std::filesystem::directory_iterator(folder, error) != std::filesystem::directory_iterator();
}

std::map<char, bool> MediaNow()
{
    std::map<char, bool> media;
    for (char letter : DriveLetters())
        if (IsCdromDrive(letter)) media[letter] = MediumIn(letter);
    return media;
}

void Broadcast(WPARAM event, char letter)
{
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    // The mask has one bit per letter, A being bit 0: 'D' gives bit 3, mask 8. Anything outside A
    // to Z gives 0.
    const int bit = letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
    volume.dbcv_unitmask = bit >= 0 ? DWORD(1) << bit : 0;
    volume.dbcv_flags = DBTF_MEDIA;
    for (HWND window : AllWindows()) {
        // Looked up again for each handle, because a handler run earlier in the loop may have
        // destroyed this window.
        const Window* w = Live(window);
        if (w && !w->IsChild()) SendMessage(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
    }
}

int Poll()
{
    Watch& watch = W();
    const std::map<char, bool> now = MediaNow();
    const std::map<char, bool> before = watch.media;
    // Stored before broadcasting: a handler that runs an event loop can let the timer poll again,
    // and the same change must not be announced twice.
    watch.media = now;
    int changes = 0;
    for (const auto& [letter, in] : now) {
        const auto was = before.find(letter);
        // A letter not seen before counts as empty, so a new drive is announced only if it holds a
        // medium.
        const bool wasIn = was != before.end() && was->second;
        if (in == wasIn) continue;
        ++changes;
        Broadcast(in ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, letter);
    }
    // Catches drives that vanished with their medium, which the loop above cannot see.
    for (const auto& [letter, wasIn] : before)
        if (wasIn && !now.count(letter)) {
            ++changes;
            Broadcast(DBT_DEVICEREMOVECOMPLETE, letter);
        }
    return changes;
}

}  // namespace

void StartDeviceWatch()
{
    Watch& watch = W();
    // The baseline is taken once, even before an application exists, so media already present are
    // not announced as arrivals.
    if (!watch.started) {
        watch.media = MediaNow();
        watch.started = true;
    }
    if (watch.timer || !QCoreApplication::instance()) return;
    watch.timer = new QTimer(QCoreApplication::instance());
    QObject::connect(watch.timer, &QTimer::timeout, [] { Poll(); });
    watch.timer->start(kPollMilliseconds);
}

// Takes the present state as the new baseline, so changes up to now are not announced.
void ForgetMedia()
{
    W().media = MediaNow();
}

}  // namespace win

namespace wintest {

int CheckMedia()
{
    win::StartDeviceWatch();
    return win::Poll();
}

}  // namespace wintest
