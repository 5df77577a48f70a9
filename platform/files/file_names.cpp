#include "platform/files/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core_state.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"

namespace platform {

namespace {

// The programs' own mark: the sweep at start-up removes only what these
// programs made, never another program's hidden ".NAME.saving-..." files.
constexpr std::string_view TemporaryMark = ".tumbix-saving-";
constexpr size_t TemporaryLetters = 6;
// As the kernel does, a chain of links this long is taken for a loop.
constexpr int LongestLinkChain = 40;

// A symbolic link whose chain ends nowhere: the name rule passes over it
// while the folder holds a spelling that names a file.
bool IsDanglingLink(const std::string& path, const struct stat& entry) {
    struct stat target;
    return S_ISLNK(entry.st_mode) && stat(path.c_str(), &target) != 0 && errno == ENOENT;
}

// A link in a folder that other users may write, made by neither this user
// nor the folder's owner: anyone could have planted it there, so it is not
// followed, as the kernel's guard for sticky folders would not follow it.
bool IsUntrustedLink(const std::string& path, const struct stat& entry) {
    if (!S_ISLNK(entry.st_mode) || entry.st_uid == geteuid()) return false;
    std::string folder, base;
    SplitPath(path, folder, base);
    struct stat holder;
    if (stat(folder.empty() ? "." : folder.c_str(), &holder) != 0) return false;
    return (holder.st_mode & S_IWOTH) != 0 && entry.st_uid != holder.st_uid;
}

// Whether `name` itself is what the name rule finds, told without reading the
// folder: it has no small letters, so no other spelling of it comes first in
// byte order, the folder holds an entry of exactly that name, and that entry
// is no dangling link. A look at the name says it is there; where the name
// with its letters made small is not there, or is another file, the file
// system tells capitals from small letters and the entry is spelt as asked.
// (Where both looks find one file, the folder is read.)
bool FirstSpellingIsThere(const std::string& folder, const std::string& name) {
    std::string small = name;
    bool letters = false;
    for (char& c : small) {
        if (c >= 'a' && c <= 'z') return false;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
            letters = true;
        }
    }
    struct stat exact;
    if (lstat((folder + name).c_str(), &exact) != 0) return false;
    if (IsDanglingLink(folder + name, exact)) return false;
    if (!letters) return true;
    struct stat other;
    if (lstat((folder + small).c_str(), &other) != 0) return errno == ENOENT;
    return other.st_dev != exact.st_dev || other.st_ino != exact.st_ino;
}

// The names in the folder, in byte order; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The name rule: among the entries of `folder` whose names equal `name`
// without regard to case, the first in byte order, passing over dangling links
// while another spelling names a file; "" when there is none. It does not
// depend on the spelling asked for, so every reader and writer of both
// programs arrives at the same file.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
    if (FirstSpellingIsThere(folder, name)) return name;
    FolderListingRecord& listings = FolderListingState();
    if (listings.keep) {
        auto [it, added] = listings.names.try_emplace(folder);
        if (added) it->second = FolderNames(folder);
        for (const std::string& candidate : it->second)
            if (SameIgnoringCase(candidate, name)) return candidate;
        return "";
    }
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        std::string_view candidate = entry->d_name;
        if (SameIgnoringCase(candidate, name)) matches.emplace_back(candidate);
    }
    closedir(dir);
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches) {
        struct stat info;
        if (lstat((folder + match).c_str(), &info) == 0 && !IsDanglingLink(folder + match, info))
            return match;
    }
    // Only dangling links: the first of them, whose file a write makes.
    return matches.empty() ? "" : matches.front();
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Letters and digits for a temporary's name; the names only need to differ
// between writers, so the process, the clock and a count are enough.
std::string RandomLetters() {
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint64_t count = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (static_cast<uint64_t>(getpid()) << 40) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 20) ^ (++count * 0x9E3779B97F4A7C15ull);
    std::string letters;
    for (size_t i = 0; i < TemporaryLetters; ++i) {
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        letters += Alphabet[x % (sizeof Alphabet - 1)];
    }
    return letters;
}

std::string TemporaryPrefix(const std::string& folder, const std::string& base) {
    return folder + "." + base + std::string(TemporaryMark);
}

// Holds the lock that tells RemoveStaleTemporaries the temporary is alive.
// A file system without locks gets no lock; the temporary is then never taken
// for a stale one.
void LockTemporary(int fd) {
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// A temporary file with a name from the start, locked. -1 and errno on failure.
int OpenNamedTemporary(const std::string& folder, const std::string& base, std::string& temporary) {
    for (;;) {
        std::string pattern = TemporaryPrefix(folder, base) + "XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        int fd = mkstemp(buffer.data());
        if (fd < 0) return -1;
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        LockTemporary(fd);
        // A start of the other program may have taken it for a stale one in the
        // moment before the lock; then it is gone and another is made.
        struct stat info;
        if (fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temporary = buffer.data();
            return fd;
        }
        close(fd);
    }
}

// An unnamed temporary file in `folder`, locked; -1 where the file system or
// the system has none.
int OpenUnnamedTemporary(const std::string& folder) {
#ifdef O_TMPFILE
    int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) LockTemporary(fd);
    return fd;
#else
    (void)folder;
    return -1;
#endif
}

// Gives the unnamed temporary a hidden name beside its target, for the rename.
// 0 or errno.
int NameUnnamedTemporary(int fd, const std::string& folder, const std::string& base,
                         std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        std::string name = TemporaryPrefix(folder, base) + RandomLetters();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
}

int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR) return errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    return 0;
}

// The permissions the new file gets: the old file's, or those a new file gets.
mode_t NewFileMode(bool existed, const struct stat& old) {
    if (existed) return old.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether the process may make a file of `size` bytes. A write past the size
// limit would raise SIGXFSZ, which ends a process that does not ignore it: a
// file that cannot be whole is not begun.
bool WithinFileSizeLimit(size_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    return size <= limit.rlim_cur;
}

struct WriteOutcome {
    int error = 0;
    bool unsupported = false;  // no unnamed temporary here: try a named one
};

// How the new contents take their name: over whatever file is there, or
// only under a name nothing holds yet (not even a link), so that no other
// file is replaced or written through.
enum class Placing { Replace, Create };

WriteOutcome WriteAndPlace(const std::string& target, const std::string& folder,
                           const std::string& base, std::string_view bytes, mode_t mode,
                           bool unnamed, Placing placing) {
    WriteOutcome outcome;
    std::string temporary;
    int fd = unnamed ? OpenUnnamedTemporary(folder) : OpenNamedTemporary(folder, base, temporary);
    if (fd < 0) {
        outcome.error = errno;
        outcome.unsupported = unnamed;
        return outcome;
    }
    int error = WriteAll(fd, bytes);
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0 && unnamed && placing == Placing::Create) {
        // A link to a taken name fails whatever holds it; it never follows one.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            error = errno;
            if (error != EEXIST && error != ENOSPC && error != EDQUOT) outcome.unsupported = true;
        }
    } else if (error == 0 && unnamed) {
        error = NameUnnamedTemporary(fd, folder, base, temporary);
        // Without /proc an unnamed file cannot be named: write it again named.
        if (error != 0 && error != ENOSPC && error != EDQUOT) outcome.unsupported = true;
    }
    if (error == 0 && !temporary.empty()) {
        if (placing == Placing::Create) {
            if (link(temporary.c_str(), target.c_str()) != 0) error = errno;
            unlink(temporary.c_str());
            temporary.clear();
        } else if (rename(temporary.c_str(), target.c_str()) != 0) {
            error = errno;
        }
    }
    if (error != 0 && !temporary.empty()) unlink(temporary.c_str());
    // Closing last keeps the temporary locked until it has its final name.
    if (close(fd) != 0 && error == 0) error = errno;
    outcome.error = error;
    return outcome;
}

// Writes through the unnamed temporary where the system has one, else a named one.
WriteOutcome WriteSomeWay(const std::string& target, const std::string& folder,
                          const std::string& base, std::string_view bytes, mode_t mode,
                          TemporaryKind kind, Placing placing) {
    WriteOutcome outcome;
    if (kind == TemporaryKind::UnnamedWherePossible)
        outcome = WriteAndPlace(target, folder, base, bytes, mode, true, placing);
    if (kind == TemporaryKind::Named || outcome.unsupported)
        outcome = WriteAndPlace(target, folder, base, bytes, mode, false, placing);
    return outcome;
}

std::string WriteFailure(int error, const std::string& folder) {
    if (error == ENOENT && !Exists(folder.empty() ? "." : folder)) return "Path not found";
    return DosMessage(error);
}

}  // namespace

bool MatchesWildcards(std::string_view pattern, std::string_view name) {
    auto same = [&](size_t p, size_t n) {
        return SameIgnoringCase(pattern.substr(p, 1), name.substr(n, 1));
    };
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(p, n))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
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
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

std::string ResolveFileName(const std::string& name) {
    if (name.empty()) return name;
    std::string resolved;
    size_t start = 0;
    if (name[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        bool last = slash == std::string::npos;
        std::string part = name.substr(start, last ? std::string::npos : slash - start);
        // A folder on the way is taken as spelt when it is there (a path the
        // user typed); the file itself, and a folder that is not there as
        // spelt, go by the name rule.
        if (!part.empty() && part != "." && part != ".." && (last || !Exists(resolved + part))) {
            std::string match = MatchInFolder(resolved, part);
            if (!match.empty()) part = match;
        }
        resolved += part;
        if (last) break;
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

void KeepFolderListings(bool keep) {
    FolderListingState() = FolderListingRecord{};
    FolderListingState().keep = keep;
}

void ForgetFolderListings() {
    FolderListingState().names.clear();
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

std::string ReadFault(int error) {
    if (error == ENOENT) return "File not found";
    if (error == ENOTDIR) return "Path not found";
    return "Path/File access error";
}

std::string WriteTarget(const std::string& name, std::string& target) {
    target = ResolveFileName(name);
    for (int links = 0;; ++links) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return "";
        if (IsUntrustedLink(target, info)) return std::string(UntrustedLinkMessage);
        if (links == LongestLinkChain) return "Path/File access error";
        std::vector<char> text(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        ssize_t length = readlink(target.c_str(), text.data(), text.size());
        if (length < 0) return DosMessage(errno);
        if (length == 0 || static_cast<size_t>(length) >= text.size())
            return "Path/File access error";
        std::string linked(text.data(), static_cast<size_t>(length));
        // A relative link names its target from the link's own folder.
        if (linked[0] != '/') {
            std::string folder, base;
            SplitPath(target, folder, base);
            linked = folder + linked;
        }
        target = linked;
    }
}

bool LeadsThroughUntrustedLink(const std::string& path) {
    std::string target;
    return WriteTarget(path, target) == UntrustedLinkMessage;
}

std::string ReplaceFile(const std::string& name, std::string_view bytes) {
    return ReplaceFile(name, bytes, TemporaryKind::UnnamedWherePossible);
}

std::string ReplaceFile(const std::string& name, std::string_view bytes, TemporaryKind kind) {
    const FolderChange change;
    std::string target;
    std::string fault = WriteTarget(name, target);
    if (!fault.empty()) return fault;
    std::string folder, base;
    SplitPath(target, folder, base);
    if (base.empty()) return "Path/File access error";
    struct stat old;
    bool existed = stat(target.c_str(), &old) == 0;
    // A folder, a device or a pipe is not a file to replace (a link to
    // /dev/null must not put a plain file in its place).
    if (existed && !S_ISREG(old.st_mode)) return "Path/File access error";
    // A read-only file stays read-only, although its folder would let us replace it.
    if (existed && ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0))
        return "Permission denied";
    const mode_t mode = NewFileMode(existed, old);
    if (!WithinFileSizeLimit(bytes.size())) return DosMessage(EFBIG);
    const WriteOutcome outcome =
        WriteSomeWay(target, folder, base, bytes, mode, kind, Placing::Replace);
    if (outcome.error != 0) return WriteFailure(outcome.error, folder);
    CurrentBackend().FileWritten(target);
    return "";
}

std::string CreateNewFile(const std::string& name, std::string_view bytes, TemporaryKind kind) {
    // Any entry of the name in any spelling, a dangling link too, takes it.
    const std::string target = ResolveFileName(name);
    std::string folder, base;
    SplitPath(target, folder, base);
    if (base.empty()) return "Path/File access error";
    if (!WithinFileSizeLimit(bytes.size())) return DosMessage(EFBIG);
    struct stat none {};
    const mode_t mode = NewFileMode(false, none);
    const WriteOutcome outcome =
        WriteSomeWay(target, folder, base, bytes, mode, kind, Placing::Create);
    if (outcome.error != 0) return WriteFailure(outcome.error, folder);
    CurrentBackend().FileWritten(target);
    return "";
}

std::string CreateNewFile(const std::string& name, std::string_view bytes) {
    return CreateNewFile(name, bytes, TemporaryKind::UnnamedWherePossible);
}

bool IsWriteTemporaryName(std::string_view name) {
    const size_t tail = TemporaryMark.size() + TemporaryLetters;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    if (name.substr(name.size() - tail, TemporaryMark.size()) != TemporaryMark) return false;
    for (char c : name.substr(name.size() - TemporaryLetters))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& folder) {
    std::vector<std::string> found;
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (IsWriteTemporaryName(entry->d_name)) found.emplace_back(entry->d_name);
        closedir(dir);
    }
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : found) {
        const std::string path = prefix + name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        // The lock is free only when no writer holds the file any more, and the
        // name must still be the file that was locked.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            unlink(path.c_str());
        close(fd);
    }
}

}  // namespace platform
