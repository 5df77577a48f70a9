/*
 * Makes a folder refuse new files, first as a trial and then for real around a forked call. The
 * constructor mounts a tmpfs if the kind needs one, applies the failure, probes it and lifts it
 * again, so a usable folder is writable between runs. RunWithFailure applies it once more, runs
 * the call in a child and lifts it in the parent. Run it only on a usable folder of the same kind.
 */
#include "robustness/failing_folder.h"

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace robustness {

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// True when a new file can be made in the folder right now.
bool CanCreateIn(const std::string& folder) {
    std::string probe = folder + "/.probe";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return false;
    // Creating a file can succeed where storing data fails, so one byte is written too. It may sit
    // in the stdio buffer until fclose, whose result therefore counts as well.
    bool written = std::fputc('x', f) != EOF;
    written = (std::fclose(f) == 0) && written;
    std::remove(probe.c_str());
    return written;
}

// The folder must be on the small tmpfs: elsewhere this would fill the disk that holds it.
void Fill(const std::string& folder) {
    std::FILE* f = std::fopen((folder + "/.filler").c_str(), "wb");
    if (!f) return;
    char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    // Whole blocks stop at the first short write; single bytes then take what space is left. Each
    // is flushed, since fputc alone would only reach the buffer.
    while (std::fputc(0, f) != EOF && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

void Apply(FailureKind kind, const std::string& folder) {
    switch (kind) {
        case FailureKind::FileSizeLimit:
            break;  // in the child only
        case FailureKind::FullFileSystem:
            Fill(folder);
            break;
        case FailureKind::ImmutableFolder:
            Run("chattr +i '" + folder + "'");
            break;
        case FailureKind::ReadOnlyFolder:
            chmod(folder.c_str(), 0555);
            break;
    }
}

void Lift(FailureKind kind, const std::string& folder) {
    switch (kind) {
        case FailureKind::FileSizeLimit:
            break;
        case FailureKind::FullFileSystem:
            std::remove((folder + "/.filler").c_str());
            break;
        case FailureKind::ImmutableFolder:
            Run("chattr -i '" + folder + "'");
            break;
        case FailureKind::ReadOnlyFolder:
            chmod(folder.c_str(), 0755);
            break;
    }
}

}  // namespace

const char* FailureName(FailureKind kind) {
    switch (kind) {
        case FailureKind::FileSizeLimit:
            return "FileSizeLimit";
        case FailureKind::FullFileSystem:
            return "FullFileSystem";
        case FailureKind::ImmutableFolder:
            return "ImmutableFolder";
        case FailureKind::ReadOnlyFolder:
            return "ReadOnlyFolder";
    }
    return "?";
}

FailingFolder::FailingFolder(FailureKind kind, std::string& why)
    : kind_(kind), folder_(std::string("save-") + FailureName(kind)) {
    const std::string& folder = folder_.Path();
    bool works = true;
    if (kind == FailureKind::FullFileSystem) {
        mounted_ = mount("tumbix-full", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_) {
            why = "cannot mount a small tmpfs here";
            works = false;
        }
    }
    // The size limit is skipped here because it exists only in the child, so that kind is always
    // usable.
    if (works && kind != FailureKind::FileSizeLimit) {
        // Whatever the method, it must truly stop a new file from being made.
        Apply(kind, folder);
        works = !CanCreateIn(folder);
        Lift(kind, folder);
        if (!works)
            why = kind == FailureKind::ImmutableFolder
                      ? "chattr +i is not available or does not hold here"
                      : "the folder's mode does not stop this user (root)";
    }
    usable_ = works;
}

FailingFolder::~FailingFolder() {
    // The body runs before folder_ is destroyed, so flags, mode and mount are gone when the
    // folder's own cleanup starts.
    Lift(kind_, folder_.Path());
    if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
}

int RunWithFailure(FailureKind kind, const std::string& folder, const std::function<int()>& call) {
    Apply(kind, folder);
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(100);
        if (kind == FailureKind::FileSizeLimit) {
            // SIGXFSZ keeps its default action: a save that let it through
            // would end the child, and the test would see that.
            rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
        }
        int status = call();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent, and also
        // stdio flushing, hence the fflush before it. Only the low 8 bits survive: 256 reads as 0.
        _exit(status);
    }
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    Lift(kind, folder);
    // A child killed by signal 9 gives 128 + 9 = 137, as a shell reports it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace robustness
