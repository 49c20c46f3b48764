// A SANE library of the tests' own: entry points that answer as the test
// sets them and note what they were asked. Its read can hold a scan until
// the scan is cancelled, as a slow scanner does, from the UI thread while
// the reading thread waits.
#pragma once

#include "platform/scan/SaneLibrary.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace scan_testing {

// What the fake library answers, and what it was asked.
struct FakeSane {
    SANE_Status init = SANE_STATUS_GOOD;
    SANE_Status devices = SANE_STATUS_GOOD;
    SANE_Status open = SANE_STATUS_GOOD;
    SANE_Status parameters = SANE_STATUS_GOOD;
    bool readHolds = false;  // read waits until cancelled, then answers SANE_STATUS_CANCELLED
    bool cancelled = false;
    std::vector<SANE_Device> list;
    std::vector<const SANE_Device*> pointers;
    std::vector<std::string> calls;
    std::string opened;
    std::function<void()> started;  // at each start, on the caller's thread
    std::mutex lock;                // calls and cancelled: cancel comes from another thread than read
    std::condition_variable wake;

    void Note(const char* call)
    {
        std::lock_guard<std::mutex> held(lock);
        calls.push_back(call);
    }
    void Reset()
    {
        std::lock_guard<std::mutex> held(lock);
        init = devices = open = parameters = SANE_STATUS_GOOD;
        readHolds = cancelled = false;
        list.clear();
        pointers.clear();
        calls.clear();
        opened.clear();
        started = nullptr;
    }
};
inline FakeSane fake;

inline SANE_Status FakeInit(SANE_Int*, SANE_Auth_Callback)
{
    fake.Note("init");
    return fake.init;
}
inline void FakeExit()
{
    fake.Note("exit");
}
inline SANE_Status FakeGetDevices(const SANE_Device*** list, SANE_Bool)
{
    fake.pointers.clear();
    for (const SANE_Device& device : fake.list) fake.pointers.push_back(&device);
    fake.pointers.push_back(nullptr);
    *list = fake.pointers.data();
    return fake.devices;
}
inline SANE_Status FakeOpen(SANE_String_Const name, SANE_Handle* handle)
{
    fake.Note("open");
    fake.opened = name;
    *handle = &fake;
    return fake.open;
}
inline void FakeClose(SANE_Handle)
{
    fake.Note("close");
}
inline SANE_Status FakeStart(SANE_Handle)
{
    fake.Note("start");
    if (fake.started) fake.started();
    return SANE_STATUS_GOOD;
}
// One grey pixel.
inline SANE_Status FakeGetParameters(SANE_Handle, SANE_Parameters* parameters)
{
    if (parameters) *parameters = SANE_Parameters{SANE_FRAME_GRAY, 1, 1, 1, 1, 8};
    return fake.parameters;
}
inline SANE_Status FakeRead(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int* length)
{
    *length = 0;
    std::unique_lock<std::mutex> held(fake.lock);
    fake.calls.push_back("read");
    if (!fake.readHolds) return SANE_STATUS_EOF;
    fake.wake.wait(held, [] { return fake.cancelled; });
    return SANE_STATUS_CANCELLED;
}
inline void FakeCancel(SANE_Handle)
{
    {
        std::lock_guard<std::mutex> held(fake.lock);
        fake.calls.push_back("cancel");
        fake.cancelled = true;
    }
    fake.wake.notify_all();
}

class FakeLibrary : public SaneLibrary {
public:
    LoadResult Load(SaneEntryPoints& entries) override
    {
        entries.init = FakeInit;
        entries.exit = FakeExit;
        entries.getDevices = FakeGetDevices;
        entries.open = FakeOpen;
        entries.close = FakeClose;
        entries.cancel = FakeCancel;
        entries.start = FakeStart;
        entries.getParameters = FakeGetParameters;
        entries.read = FakeRead;
        return LoadResult::Loaded;
    }
    void Unload() override { fake.Note("unload"); }
};

// The fake with the test backend's two devices, made by every scanner from now on.
inline void UseFakeSane()
{
    fake.Reset();
    fake.list = {{"test:0", "Noname", "frontend-tester", "virtual device"},
                 {"test:1", "Noname", "frontend-tester", "virtual device"}};
    SetSaneLibraryMaker([] { return std::make_unique<FakeLibrary>(); });
}

}  // namespace scan_testing
