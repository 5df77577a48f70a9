// Removing a file, and keeping a file's bytes in memory so that a change of
// several files can be taken back as a whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/files.h"

namespace platform {

std::string RemoveFile(const std::string& name) {
    if (unlink(ResolveFileName(name).c_str()) == 0 || errno == ENOENT) return "";
    return DosMessage(errno);
}

std::string KeepFileCopy(const std::string& name, size_t maxBytes, FileCopy& copy) {
    copy = FileCopy{};
    copy.name = name;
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
    if (!copy.existed) return RemoveFile(copy.name);
    return ReplaceFile(copy.name, copy.bytes);
}

}  // namespace platform
