// Removing a file, keeping a file's bytes in memory so that a change of
// several files can be taken back as a whole, and telling a file's states apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/files.h"

namespace platform {

std::string RemoveFile(const std::string& name) {
    const FolderChange change;
    if (unlink(ResolveFileName(name).c_str()) == 0 || errno == ENOENT) return "";
    return DosMessage(errno);
}

bool IsOrdinaryFileEntry(const std::string& name) {
    struct stat info;
    return lstat(ResolveFileName(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string KeepFileCopy(const std::string& name, size_t maxBytes, FileCopy& copy) {
    copy = FileCopy{};
    copy.name = name;
    if (LeadsThroughUntrustedLink(name)) return std::string(UntrustedLinkMessage);
    const int fd =
        open(ResolveFileName(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return "";
        return DosMessage(errno);
    }
    struct stat info;
    std::string failure;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = "Path/File access error";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        failure = "File too large";
    } else {
        char buffer[4096];
        for (;;) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = "Path/File access error";
                break;
            }
            if (n == 0) break;
            copy.bytes.append(buffer, static_cast<size_t>(n));
            // A file that grows while it is read is no more kept than a long one.
            if (copy.bytes.size() > maxBytes) {
                failure = "File too large";
                break;
            }
        }
    }
    close(fd);
    if (!failure.empty()) {
        copy.bytes.clear();
        return failure;
    }
    copy.existed = true;
    return "";
}

std::string RestoreFileCopy(const FileCopy& copy) {
    const FolderChange change;
    if (!copy.existed) return RemoveFile(copy.name);
    return ReplaceFile(copy.name, copy.bytes);
}

FileState StateOfFile(const std::string& name, size_t maxBytes) {
    FileState state;
    const std::string path = ResolveFileName(name);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return state;
    state.exists = true;
    state.ordinary = S_ISREG(info.st_mode);
    state.device = static_cast<uint64_t>(info.st_dev);
    state.inode = static_cast<uint64_t>(info.st_ino);
    state.size = static_cast<int64_t>(info.st_size);
    state.changedNanos =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    FileCopy copy;
    // A file too long to keep is told apart by the rest of its state.
    if (KeepFileCopy(name, maxBytes, copy).empty()) state.bytes = std::move(copy.bytes);
    return state;
}

}  // namespace platform
