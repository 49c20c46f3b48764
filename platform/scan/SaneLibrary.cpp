// SaneLibrary: libsane loaded with dlopen and its entry points resolved by
// name, and the maker tests replace.

#include "platform/scan/SaneLibrary.h"

#include <dlfcn.h>

#include <utility>

// Only keeps the name; nothing is opened before Load().
SharedSaneLibrary::SharedSaneLibrary(std::string file) : file(std::move(file)) {}

SharedSaneLibrary::~SharedSaneLibrary()
{
    Unload();
}

namespace {

// Takes the function type from the member it fills, so the signature is stated only in
// SaneEntryPoints. A missing name leaves a null pointer and answers false.
template <typename Pointer>
bool Resolve(void* module, const char* name, Pointer& pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(module, name));
    return pointer != nullptr;
}

// Empty until a maker is installed. Being local to the function, it is constructed on first use,
// whatever the order of static initialization.
SaneLibraryMaker& InstalledMaker()
{
    static SaneLibraryMaker maker;
    return maker;
}

}  // namespace

SaneLibrary::LoadResult SharedSaneLibrary::Load(SaneEntryPoints& entries)
{
    // Drops an earlier library first, so loading twice does not leak its handle; entry points
    // handed out before become invalid.
    Unload();
    // RTLD_NOW makes unresolved symbols fail here, not at a later call, and RTLD_LOCAL keeps the
    // library's symbols out of the global scope.
    module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return LoadResult::Missing;
    // Collected apart, so the caller's table is written only when the whole set was found; the
    // chain stops at the first missing name.
    SaneEntryPoints found;
    const bool all = Resolve(module, "sane_init", found.init) && Resolve(module, "sane_exit", found.exit) &&
                     Resolve(module, "sane_get_devices", found.getDevices) &&
                     Resolve(module, "sane_open", found.open) && Resolve(module, "sane_close", found.close) &&
                     Resolve(module, "sane_get_option_descriptor", found.getOptionDescriptor) &&
                     Resolve(module, "sane_control_option", found.controlOption) &&
                     Resolve(module, "sane_get_parameters", found.getParameters) &&
                     Resolve(module, "sane_start", found.start) && Resolve(module, "sane_read", found.read) &&
                     Resolve(module, "sane_cancel", found.cancel);
    if (!all) {
        Unload();
        return LoadResult::NoEntryPoints;
    }
    entries = found;
    return LoadResult::Loaded;
}

void SharedSaneLibrary::Unload()
{
    if (module) dlclose(module);
    // Cleared so that a second call, such as the one from the destructor, does not close the
    // handle again.
    module = nullptr;
}

std::unique_ptr<SaneLibrary> MakeSaneLibrary()
{
    if (InstalledMaker()) return InstalledMaker()();
    return std::make_unique<SharedSaneLibrary>();
}

void SetSaneLibraryMaker(SaneLibraryMaker maker)
{
    InstalledMaker() = std::move(maker);
}
