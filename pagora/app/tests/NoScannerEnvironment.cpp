// The program's tests run without the machine's scanners: the scanner library
// is missing for every frame they make, unless a test installs its own.

#include "platform/scan/SaneLibrary.h"

namespace {

const bool installed = [] {
    SetSaneLibraryMaker([] { return std::make_unique<SharedSaneLibrary>("libsane-hidden-in-tests.so.1"); });
    return true;
}();

}  // namespace
