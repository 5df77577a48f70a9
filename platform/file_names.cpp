/*
 * Finds files whose names are spelt in another case, and replaces file contents in one step.
 * ReplaceFile first resolves its name against what the folders hold, then writes a temporary file
 * beside the target and renames it into place. Failures come back as message text, with an empty
 * string for success. The backend is told of a write only after the rename has succeeded.
 */
#include "platform/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/core_state.h"
#include "platform/platform.h"

namespace platform {

namespace {

// The cast matters because tolower is undefined for negative values, which a plain char may hold
// for bytes above 127.
int Lower(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

// The entry of `folder` whose name equals `name` without regard to case; the
// exact spelling wins, else the first in sorted order so the choice is stable.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be opened gives the name back unchanged, just as when nothing matches.
    if (!dir) return name;
    std::string best;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        if (candidate == name) {
            best = candidate;
            break;
        }
        // readdir promises no order, so the smallest match in byte order is kept: for "readme",
        // "README" wins over "Readme".
        if (SameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    closedir(dir);
    return best.empty() ? name : best;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool MatchesWildcards(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch, the latest star takes one more character and matching resumes just
            // after it. With "*b" and "abb", the star first takes "a", then "ab", so that the
            // final "b" meets the end of the name.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        // The slash stays with the folder, so folder + name gives the path back: "saves/a.dat"
        // splits into "saves/" and "a.dat".
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

std::string ResolveFileName(const std::string& name) {
    if (name.empty()) return name;
    struct stat info;
    // lstat does not follow links, so a symbolic link counts as found even when its target is
    // missing.
    if (lstat(name.c_str(), &info) == 0) return name;
    // Resolve component by component so that a folder spelt in another case is found too.
    std::string resolved;
    size_t start = 0;
    if (name[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Each part is looked up in the folder resolved so far. A part with no match keeps the
        // caller's spelling, which lets a new file be named.
        if (!part.empty() && part != "." && part != "..") part = FindInFolder(resolved, part);
        resolved += part;
        if (slash == std::string::npos) break;
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

std::string DosMessage(int error) {
    switch (error) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
            return "Path not found";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Disk full";
        case EACCES:
        case EPERM:
        case EROFS:
            return "Permission denied";
        case EEXIST:
        case ENOTEMPTY:
            return "File already exists";
        default:
            return "Path/File access error";
    }
}

std::string ReplaceFile(const std::string& name, std::string_view bytes) {
    std::string target = ResolveFileName(name);
    std::string folder, base;
    SplitPath(target, folder, base);
    if (base.empty()) return "Path/File access error";
    struct stat old;
    bool existed = stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return "Path/File access error";
    // A read-only file stays read-only, although its folder would let us replace it.
    if (existed && ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
        return "Permission denied";

    // The temporary file shares the target's folder because rename cannot move a file between file
    // systems.
    std::string temporary = folder + "." + base + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    // mkstemp needs a writable, null-terminated buffer, since it puts the chosen name over the X
    // characters.
    pattern.push_back('\0');
    int fd = mkstemp(pattern.data());
    if (fd < 0) return errno == ENOENT ? "Path not found" : DosMessage(errno);
    temporary = pattern.data();

    mode_t mode;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file mode 0644.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int error = 0;
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
        // write may take fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is simply tried again.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR) error = errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    // The bytes are flushed before the rename, so that the target's name does not come to stand
    // for contents still unwritten.
    if (error == 0 && fsync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, but the first error is the one reported.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return DosMessage(error);
    }
    CurrentBackend().FileWritten(target);
    return "";
}

}  // namespace platform
