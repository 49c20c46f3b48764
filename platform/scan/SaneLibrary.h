#pragma once
// SaneLibrary: the seam under the scanner object that loads a SANE library
// at run time and hands over its entry points.
//
// Contract:
// - Load() answers Loaded with every entry point of SaneEntryPoints set,
//   Missing when the library cannot be loaded (not installed), or
//   NoEntryPoints when it loaded but lacks one of them (then it is unloaded
//   again and the entry points are left unset).
// - Unload() lets go of a loaded library; it is harmless when none is loaded.
// - MakeSaneLibrary() gives the library the scanner object uses: libsane.so.1
//   unless a test installed a maker with SetSaneLibraryMaker (a fake table of
//   entry points, a missing file, a library without SANE's entry points).

#include "platform/scan/SaneApi.h"

#include <functional>
#include <memory>
#include <string>

class SaneLibrary {
public:
    enum class LoadResult { Loaded, Missing, NoEntryPoints };
    virtual ~SaneLibrary() = default;
    virtual LoadResult Load(SaneEntryPoints& entries) = 0;
    virtual void Unload() = 0;
};

// A shared library opened by file name (searched as the dynamic loader does).
class SharedSaneLibrary : public SaneLibrary {
public:
    explicit SharedSaneLibrary(std::string file = "libsane.so.1");
    ~SharedSaneLibrary() override;
    LoadResult Load(SaneEntryPoints& entries) override;
    void Unload() override;

private:
    std::string file;
    void* module = nullptr;
};

using SaneLibraryMaker = std::function<std::unique_ptr<SaneLibrary>()>;
std::unique_ptr<SaneLibrary> MakeSaneLibrary();
// Installs the maker MakeSaneLibrary uses; an empty one restores libsane.so.1.
void SetSaneLibraryMaker(SaneLibraryMaker maker);
