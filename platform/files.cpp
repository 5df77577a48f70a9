// Text files and memory-image files, rename and change of folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/file_names.h"
#include "platform/platform.h"
#include "platform/work_folder.h"

namespace platform {

namespace {

constexpr uint8_t MemoryImageMarker = 0xFD;
constexpr size_t MemoryImageHeader = 7;

// The whole file, or the DOS message of why it cannot be read.
std::string ReadWholeFile(const std::string& name, std::string& bytes) {
    struct stat info;
    if (stat(name.c_str(), &info) != 0)
        return errno == ENOTDIR ? "Path not found" : "File not found";
    // Devices and pipes could block or never end; only ordinary files hold data.
    if (!S_ISREG(info.st_mode)) return "Path/File access error";
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) return DosMessage(errno);
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return failed ? "Path/File access error" : "";
}

}  // namespace

TextFile OpenTextFile(const std::string& name) {
    TextFile file;
    file.name = ReadingName(name);
    std::string bytes;
    std::string error = ReadWholeFile(file.name, bytes);
    if (!error.empty()) FatalFileError(error, name);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line =
            bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        file.lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return file;
}

std::string ReadTextLine(TextFile& file) {
    if (file.next >= file.lines.size()) FatalFileError("Input past end of file", file.name);
    return file.lines[file.next++];
}

bool AtEndOfFile(const TextFile& file) {
    return file.next >= file.lines.size();
}

std::string WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return ReplaceFile(name, bytes);
}

namespace {

// Reads up to `size` bytes at the file's current position; the count read, or
// -1 when the read failed.
ssize_t ReadUpTo(int fd, uint8_t* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, into + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

ImageRead ReadMemoryImage(const std::string& name, std::span<uint8_t> destination,
                          bool checkMarker) {
    ImageRead result;
    // Opened without waiting, so that a pipe with no writer cannot hold the
    // program; what it is gets checked on the open file itself.
    const int fd = open(ReadingName(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status =
            errno == ENOENT || errno == ENOTDIR ? ImageStatus::NotFound : ImageStatus::AccessError;
        return result;
    }
    struct stat info;
    // Folders, devices and pipes hold no image; /dev/zero would never end.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        result.status = ImageStatus::AccessError;
        return result;
    }
    std::array<uint8_t, MemoryImageHeader> header{};
    const ssize_t headerRead = ReadUpTo(fd, header.data(), header.size());
    if (headerRead < 0) {
        close(fd);
        result.status = ImageStatus::AccessError;
        return result;
    }
    if (static_cast<size_t>(headerRead) < header.size()) {
        close(fd);
        result.status = ImageStatus::Short;
        return result;
    }
    if (checkMarker && header[0] != MemoryImageMarker) {
        close(fd);
        result.status = ImageStatus::BadMarker;
        return result;
    }
    result.declaredLength = static_cast<uint16_t>(header[5] | header[6] << 8);
    const size_t wanted = std::min<size_t>(result.declaredLength, destination.size());
    const ssize_t dataRead = ReadUpTo(fd, destination.data(), wanted);
    close(fd);
    if (dataRead < 0) {
        result.status = ImageStatus::AccessError;
        return result;
    }
    result.copied = static_cast<size_t>(dataRead);
    result.status = result.copied < wanted ? ImageStatus::Short : ImageStatus::Ok;
    return result;
}

std::string WriteMemoryImage(const std::string& name, std::span<const uint8_t> data) {
    // The length field has 16 bits; a longer image could not be read back.
    if (data.size() > 0xFFFF) return "Overflow";
    std::string bytes = {static_cast<char>(MemoryImageMarker),
                         0,
                         0,
                         0,
                         0,
                         static_cast<char>(data.size() & 0xFF),
                         static_cast<char>((data.size() >> 8) & 0xFF)};
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    return ReplaceFile(name, bytes);
}

std::string RenameFile(const std::string& from, const std::string& to) {
    std::string source = ResolveFileName(from);
    struct stat sourceInfo;
    if (lstat(source.c_str(), &sourceInfo) != 0) return "File not found";
    std::string target = ResolveFileName(to);
    struct stat targetInfo;
    if (lstat(target.c_str(), &targetInfo) == 0) {
        // The same file under a name that differs only in case is a change of spelling.
        bool same =
            sourceInfo.st_dev == targetInfo.st_dev && sourceInfo.st_ino == targetInfo.st_ino;
        if (!same) return "File already exists";
        std::string folder, base;
        SplitPath(target, folder, base);
        std::string wantedFolder, wantedBase;
        SplitPath(to, wantedFolder, wantedBase);
        target = folder + wantedBase;
    }
    if (std::rename(source.c_str(), target.c_str()) != 0) return DosMessage(errno);
    return "";
}

int ChangeDirectory(const std::string& path) {
    std::string p = path;
    // A drive letter has no meaning here: its current folder is ours.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        p = p.substr(2);
        if (p.empty() || p == ".") return 0;
    }
    if (p.empty()) return 3;
    return chdir(ResolveFileName(p).c_str()) == 0 ? 0 : 3;
}

}  // namespace platform
