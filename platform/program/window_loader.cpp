// Opening the window: from the window module, which the program loads only
// now, so that a headless run never maps the window's and the sound device's
// libraries. A build without the window points to --headless instead.
#ifndef TUMBIX_HAVE_WINDOW
#include <cstdio>

#include "platform/backend.h"

#ifdef TUMBIX_WINDOW_MODULE
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/program/self_check.h"
#include "platform/sdl/window_backend.h"
#include "platform/window_module.h"

namespace platform::sdl {
// Present where the window's parts are linked into the program itself (the
// window's own tests); the programs load them as the module instead.
[[gnu::weak]] std::unique_ptr<Backend> OpenWindowBackend(const Options& options,
                                                         const char* programName);
}  // namespace platform::sdl

#ifndef TUMBIX_WINDOW_FROM_PROGRAM
#error "the build names the window module's folder, as seen from the program's"
#endif
#endif

namespace platform {

#ifdef TUMBIX_WINDOW_MODULE
namespace {

std::string ModuleFile() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return (program.parent_path() / TUMBIX_WINDOW_FROM_PROGRAM / WindowModuleName)
        .lexically_normal()
        .string();
}

bool ReadAll(int fd, std::vector<unsigned char>& bytes) {
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

// The module must carry the checksum the build stamped into it; an unstamped
// or changed module is refused as a changed program is.
bool StampHolds(const std::vector<unsigned char>& file) {
    const size_t at = FindStampInFile(file);
    if (at == static_cast<size_t>(-1)) return false;
    uint64_t stampedSum = 0;
    for (size_t i = 0; i < StampSize; ++i)
        stampedSum |= static_cast<uint64_t>(file[at + i]) << (8 * i);
    return stampedSum != 0 && stampedSum == FileChecksum(file, at);
}

void NoModule(const char* programName, const std::string& file, const std::string& reason) {
    std::fprintf(stderr,
                 "%s: cannot open a window: the window module %s %s.\n"
                 "Run with --headless to play a script without one.\n",
                 programName, file.c_str(), reason.c_str());
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName) {
    if (sdl::OpenWindowBackend) return sdl::OpenWindowBackend(options, programName);
    const std::string file = ModuleFile();
    // The bytes checked and the bytes loaded are those of one open file, so
    // the file cannot be swapped between the check and the load.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        NoModule(programName, file, std::string("cannot be read (") + std::strerror(errno) + ")");
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!ReadAll(fd, bytes)) {
        NoModule(programName, file, std::string("cannot be read (") + std::strerror(errno) + ")");
        close(fd);
        return nullptr;
    }
    if (!StampHolds(bytes)) {
        NoModule(programName, file, "has been changed since it was built and will not be loaded");
        close(fd);
        return nullptr;
    }
    // Kept loaded for the rest of the run: the sound device's thread runs in it.
    void* module = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
    close(fd);
    if (!module) {
        NoModule(programName, file, std::string("cannot be loaded (") + dlerror() + ")");
        return nullptr;
    }
    const auto openWindow = reinterpret_cast<WindowModuleOpen>(dlsym(module, WindowModuleEntry));
    if (!openWindow) {
        NoModule(programName, file, "has no entry to open a window with");
        return nullptr;
    }
    return std::unique_ptr<Backend>(openWindow(options, programName));
}
#else
std::unique_ptr<Backend> MakeWindowBackend(const Options&, const char* programName) {
    std::fprintf(stderr,
                 "%s: this build has no window backend; run it with --headless "
                 "(and --keys FILE for input)\n",
                 programName);
    return nullptr;
}
#endif

}  // namespace platform
#endif
