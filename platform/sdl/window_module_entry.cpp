// What the window module offers the program that loads it.
#include <type_traits>

#include "platform/program/self_check.h"
#include "platform/sdl/window_backend.h"
#include "platform/window_module.h"

namespace {

// The slot the build stamps with the checksum of the module's own bytes,
// which the program checks before it loads the module. Spelt out so that the
// module's file holds the marker once, in this slot.
[[gnu::used]] volatile unsigned char
    ModuleStampSlot[sizeof platform::StampMarker + platform::StampSize] = {
        'T', 'U', 'M', 'B', 'I', 'X', '-', 'S', 'T', 'A', 'M', 'P', '-', 'v', '1', 0x7f};

}  // namespace

extern "C" [[gnu::visibility("default")]] platform::Backend* TumbixOpenWindow(
    const platform::Options& options, const char* programName) {
    static_assert(std::is_same_v<decltype(&TumbixOpenWindow), platform::WindowModuleOpen>);
    return platform::sdl::OpenWindowBackend(options, programName).release();
}
