#include "library/files/file_services.h"

#include "platform/files/files.h"
#include "platform/program/program.h"

namespace library {

namespace {
// Ordinary files only: read-only and archive; never directories, hidden or
// system entries.
constexpr int OrdinaryFileMask = 33;
}  // namespace

int16_t FileExists(const std::string& name) {
    std::string drive = ".";
    if (name.size() >= 2 && name[1] == ':') drive = name.substr(0, 1);
    // Only the floppy drives and the current drive are woken up first; the
    // comparison is exact, so a small "a" is searched without it.
    if (drive == "A" || drive == "B" || drive == ".") TouchDrive(drive);
    return FindFile(name, OrdinaryFileMask) == 0 ? 1 : 0;
}

int FindFile(const std::string& name, int attributeMask) {
    if (name.empty()) return 2;
    return platform::FindFirstFile(name, attributeMask);
}

void TouchDrive(const std::string& drive) {
    const std::string path = drive == "." ? "." : drive + ":.";
    if (platform::ChangeDirectory(path) != 0) platform::FatalFileError("Path not found", path);
}

}  // namespace library
