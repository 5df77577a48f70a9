// Text files read line by line, memory-image files, rename and change of folder.
#include "platform/files/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/pipe_waits.h"
#include "platform/program/program.h"
#include "platform/program/work_folder.h"
#include "platform/recording/recorder.h"

namespace platform {

namespace {

// Images up to this size (racks, palettes, the ground table, image sets) are
// read with their header in one go.
constexpr size_t SmallImageBytes = 16384;
// The longest input script read: over ten times a ten-minute game with a key
// at every tick. A script is held whole, so a device that never ends
// (/dev/zero) or a huge file must stop somewhere short of the machine's memory.
constexpr size_t LongestScriptBytes = size_t{4} << 20;

}  // namespace

// What OpenTextFile keeps between lines: the open file, a buffer of what was
// read and not yet used, and the next line, read ahead so that AtEndOfFile can
// tell whether there is one.
struct TextReader {
    int fd = -1;
    std::array<char, 65536> buffer;
    size_t start = 0, end = 0;
    bool endOfData = false;
    std::string ahead;
    bool haveAhead = false;
    ~TextReader() {
        if (fd >= 0) close(fd);
    }
};

TextFile::TextFile() = default;
TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;
TextFile::~TextFile() = default;

namespace {

// An ordinary file opened for reading; devices and pipes could block or never
// end, so only ordinary files are opened, and opening never waits.
int OpenOrdinaryFile(const std::string& name, std::string& fault) {
    if (LeadsThroughUntrustedLink(name)) {
        fault = UntrustedLinkMessage;
        return -1;
    }
    struct stat info;
    if (stat(name.c_str(), &info) != 0) {
        fault = ReadFault(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        fault = "Path/File access error";
        return -1;
    }
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = ReadFault(errno);
        return -1;
    }
    // The name may have changed to something else since the look above.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fault = "Path/File access error";
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Refills the buffer once it is used up; false on a read error.
bool Refill(TextReader& r) {
    if (r.start < r.end || r.endOfData) return true;
    r.start = r.end = 0;
    for (;;) {
        ssize_t n = read(r.fd, r.buffer.data(), r.buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        r.end = static_cast<size_t>(n);
        r.endOfData = n == 0;
        return true;
    }
}

// Moves past a hole of a sparse file: a hole reads as zero bytes, which hold
// no line end, so the search for the end of a cut line need not read it.
void SkipHole(TextReader& r) {
#ifdef SEEK_DATA
    const off_t here = lseek(r.fd, 0, SEEK_CUR);
    if (here < 0) return;
    if (lseek(r.fd, here, SEEK_DATA) < 0 && errno == ENXIO) r.endOfData = true;
#else
    (void)r;
#endif
}

void ReadAhead(TextReader& r, const std::string& name) {
    r.ahead.clear();
    r.haveAhead = false;
    bool cut = false;
    for (;;) {
        if (r.start == r.end) {
            if (cut) SkipHole(r);
            if (!Refill(r)) FatalFileError("Path/File access error", name);
            if (r.endOfData) break;
        }
        r.haveAhead = true;  // the file holds a line here, if only a last one without its end
        const char* from = r.buffer.data() + r.start;
        const size_t size = r.end - r.start;
        const char* lineEnd = static_cast<const char*>(std::memchr(from, '\n', size));
        const size_t take = lineEnd ? static_cast<size_t>(lineEnd - from) : size;
        if (!cut) {
            const size_t room = LongestTextLine - r.ahead.size();
            cut = take > room;
            r.ahead.append(from, cut ? room : take);
        }
        r.start += take;
        if (lineEnd) {
            ++r.start;
            break;
        }
    }
    if (!cut && !r.ahead.empty() && r.ahead.back() == '\r') r.ahead.pop_back();
}

}  // namespace

TextFile OpenTextFile(const std::string& name) {
    TextFile file;
    file.name = ReadingName(name);
    std::string fault;
    int fd = OpenOrdinaryFile(file.name, fault);
    if (fd < 0) {
        NoteFileRead(name, file.name);
        FatalFileError(fault, name);
    }
    NoteFileRead(name, file.name);
    // Left unfilled: the reads fill the buffer before anything looks at it.
    file.reader = std::unique_ptr<TextReader>(new TextReader);
    file.reader->fd = fd;
    ReadAhead(*file.reader, file.name);
    return file;
}

std::string ReadTextLine(TextFile& file) {
    if (!file.reader || !file.reader->haveAhead)
        FatalFileError("Input past end of file", file.name);
    std::string line = std::move(file.reader->ahead);
    ReadAhead(*file.reader, file.name);
    return line;
}

bool AtEndOfFile(const TextFile& file) {
    return !file.reader || !file.reader->haveAhead;
}

std::string ReadScriptFile(const std::string& name, std::string& text) {
    if (LeadsThroughUntrustedLink(name)) return std::string(UntrustedLinkMessage);
    // Opened without waiting: a named pipe is waited on below, answering signals.
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ReadFault(errno);
    struct stat info;
    // A folder opens, and reads as an empty script on some systems.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return "Path/File access error";
    }
    const bool mayWait = !S_ISREG(info.st_mode);
    PipeWait wait("a program to write the input script " + name);
    text.clear();
    std::array<char, 65536> buffer;
    for (;;) {
        if (mayWait && !WaitUntilReady(fd, POLLIN, wait)) {
            close(fd);
            text.clear();
            return "Interrupted";
        }
        ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            close(fd);
            return n < 0 ? "Path/File access error" : "";
        }
        if (static_cast<size_t>(n) > LongestScriptBytes - text.size()) {
            close(fd);
            text.clear();
            text.shrink_to_fit();
            return "File too large";
        }
        text.append(buffer.data(), static_cast<size_t>(n));
    }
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
    const std::string reading = ReadingName(name);
    if (LeadsThroughUntrustedLink(reading)) {
        result.status = ImageStatus::UntrustedLink;
        return result;
    }
    NoteFileRead(name, reading);
    // Opened without waiting, so that a pipe with no writer cannot hold the
    // program; what it is gets checked on the open file itself.
    const int fd = open(reading.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    if (destination.size() <= SmallImageBytes) {
        // Header and data in one read: as much as the header and the
        // destination could take, of which only the length field's part is used.
        std::array<uint8_t, MemoryImageHeader + SmallImageBytes> whole;
        const ssize_t got = ReadUpTo(fd, whole.data(), MemoryImageHeader + destination.size());
        close(fd);
        if (got < 0) {
            result.status = ImageStatus::AccessError;
            return result;
        }
        if (static_cast<size_t>(got) < MemoryImageHeader) {
            result.status = ImageStatus::Short;
            return result;
        }
        if (checkMarker && whole[0] != MemoryImageMarker) {
            result.status = ImageStatus::BadMarker;
            return result;
        }
        result.declaredLength = static_cast<uint16_t>(whole[5] | whole[6] << 8);
        const size_t wanted = std::min<size_t>(result.declaredLength, destination.size());
        result.copied = std::min(wanted, static_cast<size_t>(got) - MemoryImageHeader);
        std::memcpy(destination.data(), whole.data() + MemoryImageHeader, result.copied);
        result.status = result.copied < wanted ? ImageStatus::Short : ImageStatus::Ok;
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

std::vector<uint8_t> MemoryImageBytes(std::span<const uint8_t> data) {
    std::vector<uint8_t> bytes(MemoryImageHeader + data.size(), 0);
    bytes[0] = MemoryImageMarker;
    bytes[5] = static_cast<uint8_t>(data.size() & 0xFF);
    bytes[6] = static_cast<uint8_t>((data.size() >> 8) & 0xFF);
    std::copy(data.begin(), data.end(), bytes.begin() + MemoryImageHeader);
    return bytes;
}

namespace {

std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string WriteMemoryImage(const std::string& name, std::span<const uint8_t> data) {
    // The length field has 16 bits; a longer image could not be read back.
    if (data.size() > 0xFFFF) return "Overflow";
    return ReplaceFile(name, AsText(MemoryImageBytes(data)));
}

std::string CreateMemoryImage(const std::string& name, std::span<const uint8_t> data) {
    if (data.size() > 0xFFFF) return "Overflow";
    return CreateNewFile(name, AsText(MemoryImageBytes(data)));
}

std::string RenameFile(const std::string& from, const std::string& to) {
    const FolderChange change;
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
    CurrentBackend().FileRenamed(source, target);
    return "";
}

int ChangeDirectory(const std::string& path) {
    const FolderChange change;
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
