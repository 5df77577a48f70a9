/*
 * Keeps a program's files across visits as differences from the shipped ones. New and changed
 * files are stored whole in the stored folder's "files", and the names of deleted shipped files
 * are listed in its gone.txt. LayOutWorkFolder builds the work folder from the shipped files and
 * these differences; StoreWorkFile goes the other way and records how one work file now stands.
 * Names are matched without regard to case. Nothing is remembered between calls: each reads the
 * folders afresh.
 */
#include "platform/web/stored_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/numbers/numbers.h"

namespace platform::web {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::string StoredFiles(const FolderSet& folders) {
    return Join(folders.stored, "files");
}
std::string GoneList(const FolderSet& folders) {
    return Join(folders.stored, "gone.txt");
}

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The ordinary files of a folder, sorted so that every layout is the same.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A folder that does not exist yet counts as empty, as on a first visit.
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != ".." && IsFile(Join(folder, name))) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadBytes(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    // A read that breaks off gives nothing rather than half a file. An empty file gives an empty
    // string, which is not the same as a missing one.
    if (failed) return std::nullopt;
    return bytes;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it can itself fail
    // when it flushes the last bytes.
    return std::fclose(out) == 0 && ok;
}

void MakeFolder(const std::string& path) {
    // The result is ignored, since the folder usually exists already. Parent folders are not made.
    mkdir(path.c_str(), 0777);
}

// The entry of `names` that equals `name` without regard to case.
const std::string* FindName(const std::vector<std::string>& names, const std::string& name) {
    // The result points into `names`, so the caller's list must outlive it.
    for (const std::string& candidate : names)
        if (SameIgnoringCase(candidate, name)) return &candidate;
    return nullptr;
}

// Removes every spelling of `name` from the folder.
void RemoveAllSpellings(const std::string& folder, const std::string& name) {
    for (const std::string& present : FilesIn(folder))
        if (SameIgnoringCase(present, name)) unlink(Join(folder, present).c_str());
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) return lines;
    size_t start = 0;
    // Empty lines are skipped and a last line without a line break counts: "a\n\nb" gives a and b.
    while (start < bytes->size()) {
        size_t end = bytes->find('\n', start);
        if (end == std::string::npos) end = bytes->size();
        if (end > start) lines.push_back(bytes->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    // No file stands for an empty list, and ReadLines reads it back as one.
    if (lines.empty()) {
        unlink(path.c_str());
        return;
    }
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    WriteBytes(path, bytes);
}

// A name with a slash, "." or ".." could lead out of the folders it is joined to.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

void LayOutWorkFolder(const FolderSet& folders) {
    MakeFolder(folders.work);
    // Emptied first, or files left from an earlier layout would stay among the new ones.
    for (const std::string& name : FilesIn(folders.work)) unlink(Join(folders.work, name).c_str());
    const std::vector<std::string> gone = ReadLines(GoneList(folders));
    const std::vector<std::string> stored = FilesIn(StoredFiles(folders));
    for (const std::string& name : FilesIn(folders.shipped)) {
        // A stored file takes the place of the shipped one in whatever spelling; copying both
        // could leave "A.DAT" beside "a.dat".
        if (FindName(gone, name) || FindName(stored, name)) continue;
        if (std::optional<std::string> bytes = ReadBytes(Join(folders.shipped, name)))
            WriteBytes(Join(folders.work, name), *bytes);
    }
    for (const std::string& name : stored) {
        if (std::optional<std::string> bytes = ReadBytes(Join(StoredFiles(folders), name)))
            WriteBytes(Join(folders.work, name), *bytes);
    }
}

void StoreWorkFile(const FolderSet& folders, const std::string& name) {
    if (!IsPlainName(name)) return;
    MakeFolder(folders.stored);
    MakeFolder(StoredFiles(folders));
    // Whatever was recorded for the name is forgotten first, then its present state is recorded
    // anew, so a file is not both stored and listed as gone.
    RemoveAllSpellings(StoredFiles(folders), name);
    std::vector<std::string> gone = ReadLines(GoneList(folders));
    std::erase_if(gone, [&](const std::string& g) { return SameIgnoringCase(g, name); });

    const std::vector<std::string> shipped = FilesIn(folders.shipped);
    const std::string* shippedName = FindName(shipped, name);
    std::optional<std::string> now = ReadBytes(Join(folders.work, name));
    if (now) {
        std::optional<std::string> original;
        if (shippedName) original = ReadBytes(Join(folders.shipped, *shippedName));
        // A file changed back to its shipped bytes is not stored, so the shipped one serves again.
        if (!original || *original != *now) WriteBytes(Join(StoredFiles(folders), name), *now);
    } else if (shippedName) {
        // Only a shipped file needs a note that it is gone; for any other, removing the stored
        // copy above is enough.
        gone.push_back(*shippedName);
    }
    WriteLines(GoneList(folders), gone);
}

}  // namespace platform::web
