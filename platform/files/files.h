// Files: names found without regard to case, whole-file replacement, text
// and memory-image files, copies kept for taking back, folders, searches and
// the lock that guards read-merge-replace updates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Names are matched without regard to case by one rule: among the names in the
// folder that equal the one asked for without regard to case, the first in
// byte order ("RACK7.rbl" before "rack7.rbl"), whichever spelling is asked for.
// Every write goes to a temporary file in the target's folder that is renamed
// over the old one; a write to a symbolic link replaces the file it links to.

// The name as the name rule finds it on disk, else the name unchanged (a file
// to be created gets the spelling asked for).
std::string ResolveFileName(const std::string& name);

// Replaces the file (or creates it) with exactly these bytes: written to an
// unnamed or hidden temporary file beside the target, flushed to disk and
// renamed over it, so that a reader, a crash or a kill never finds half a
// file. "" on success, else the DOS-style message; the old file is then kept.
std::string ReplaceFile(const std::string& name, std::string_view bytes);
// The message of a read or write refused because the name is a symbolic link
// that another user may have planted (see LeadsThroughUntrustedLink).
inline constexpr std::string_view UntrustedLinkMessage =
    "Permission denied (another user's link in a shared folder)";
// Makes a new file of exactly these bytes under a name that nothing holds:
// when any entry has the name (in any spelling, a link too, dangling or not)
// the answer is "File already exists" and nothing is touched. The file shows
// whole or not at all, so two programs can never both take one name.
std::string CreateNewFile(const std::string& name, std::string_view bytes);

// A text file read line by line: only the lines asked for are read, and a
// line is cut after LongestTextLine characters (the rest of it is skipped), so
// a huge file costs no more memory than a small one.
constexpr size_t LongestTextLine = 32767;
struct TextReader;
struct TextFile {
    std::string name;
    std::unique_ptr<TextReader> reader;  // closed when the TextFile goes
    TextFile();
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;
    ~TextFile();
};
// Opens a text file for reading; a missing one ends the program ("File not
// found"), and so does one that is not an ordinary readable file (a folder, a
// device, a pipe: "Path/File access error").
TextFile OpenTextFile(const std::string& name);
// The next line without its CR LF; past the last one ends the program ("Input
// past end of file").
std::string ReadTextLine(TextFile& file);
bool AtEndOfFile(const TextFile& file);

// Writes the lines, each ended by CR LF. Returns "" on success or the DOS-style
// message of the failure; the old file is then left as it was.
std::string WriteTextFile(const std::string& name, const std::vector<std::string>& lines);

// NotFound: no such file; AccessError: a folder, device or pipe, or a file that
// cannot be read; Short: the header, or the data the destination needs, is cut off.
enum class ImageStatus { Ok, NotFound, AccessError, BadMarker, Short, UntrustedLink };
struct ImageRead {
    ImageStatus status = ImageStatus::NotFound;
    uint16_t declaredLength = 0;  // the header's length field
    size_t copied = 0;            // bytes stored into the destination
};
// Reads a memory-image file's data into `destination`: the length field's
// bytes, or as many as the destination holds when it says more. Only the
// header and those bytes are read, however long the file. A file that holds
// all the destination takes is whole, whatever its length field says beyond.
// With `checkMarker` false the first header byte is not looked at.
ImageRead ReadMemoryImage(const std::string& name, std::span<uint8_t> destination,
                          bool checkMarker = true);
// Writes a memory-image file (marker, segment 0, offset 0, length, data).
std::string WriteMemoryImage(const std::string& name, std::span<const uint8_t> data);
// The same file made under a new name only, as CreateNewFile makes it.
std::string CreateMemoryImage(const std::string& name, std::span<const uint8_t> data);

// The memory-image file's layout: the marker byte, a 16-bit segment and offset
// (both 0), the 16-bit length of the data, little-endian, then the data.
inline constexpr uint8_t MemoryImageMarker = 0xFD;
inline constexpr size_t MemoryImageHeader = 7;
// The bytes of a memory-image file that holds `data`, at most 0xFFFF bytes
// (the length field keeps the low 16 bits of a longer one).
std::vector<uint8_t> MemoryImageBytes(std::span<const uint8_t> data);

// Returns "" or "File not found" / "File already exists" / another DOS message.
std::string RenameFile(const std::string& from, const std::string& to);
// Returns "" (also when there was no such file) or the DOS message.
std::string RemoveFile(const std::string& name);
// Whether the entry the name rule finds is an ordinary file itself: not a
// link (to a file or not), a folder or a device.
bool IsOrdinaryFileEntry(const std::string& name);

// A file's bytes kept in memory, so that a change of several files can be
// taken back exactly: the file comes back as it was, or goes when there was none.
struct FileCopy {
    std::string name;
    bool existed = false;
    std::string bytes;
};
// "" or why no copy could be taken: not an ordinary file, unreadable, or
// longer than maxBytes ("File too large").
std::string KeepFileCopy(const std::string& name, size_t maxBytes, FileCopy& copy);
std::string RestoreFileCopy(const FileCopy& copy);

// What tells one state of a file on disk from another, so that a program can
// see that another replaced or changed the file since it read it: the file
// (device and inode), its size, its time of last change and its first
// maxBytes bytes. A missing file is one state; so is one that cannot be read.
struct FileState {
    bool exists = false;
    bool ordinary = false;  // not a folder, device or pipe
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t changedNanos = 0;
    std::string bytes;
    bool operator==(const FileState&) const = default;
};
FileState StateOfFile(const std::string& name, size_t maxBytes);

// Returns 0 or a DOS error code (3 path not found).
int ChangeDirectory(const std::string& path);
// Directory search with wildcards * and ? and a DOS attribute mask (1 read-only,
// 2 hidden, 4 system, 16 directory, 32 archive): 0 when a matching entry exists,
// else 2 (file not found), 3 (path not found) or 18 (no more files).
int FindFirstFile(const std::string& pattern, int attributeMask);

// Held while a file is read, merged with and written back, so that programs
// updating one file side by side never lose each other's changes. It locks the
// folder that holds the file (for a link, the target's folder), which no write
// replaces, as every write replaces the file itself. Taken without waiting:
// Held() tells whether it was got, Busy() whether another program holds it;
// neither means the folder or its file system gives no lock (the file must
// not be written on the strength of one). Given back when it goes.
class FileUpdateLock {
   public:
    explicit FileUpdateLock(const std::string& name);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;
    bool Held() const { return held_; }
    bool Busy() const { return busy_; }
    // While Busy(), waits up to `seconds` for the holder to let go, as every
    // wait does (the window kept alive, signals answered; headless, the
    // virtual clock moves with the real time waited). True once held.
    bool WaitFor(double seconds);

   private:
    void TryOnce();
    int folder_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

}  // namespace platform
