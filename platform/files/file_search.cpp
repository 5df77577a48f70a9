// Directory search with wildcards and the DOS attribute mask.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/program/work_folder.h"

namespace platform {

namespace {

constexpr int ReadOnly = 1, Hidden = 2, System = 4, Directory = 16;

constexpr int FileNotFound = 2, PathNotFound = 3, NoMoreFiles = 18;

// The attributes a DOS search would see: names with a leading dot are hidden,
// and whatever is neither a file nor a folder counts as a system entry.
int AttributesOf(const std::string& name, const struct stat& info) {
    int attributes = 0;
    if (name[0] == '.') attributes |= Hidden;
    if (S_ISDIR(info.st_mode)) {
        attributes |= Directory;
    } else if (S_ISREG(info.st_mode)) {
        if ((info.st_mode & 0222) == 0) attributes |= ReadOnly;
    } else {
        attributes |= System;
    }
    return attributes;
}

// The search in one folder: 0 when it holds an entry that matches `name` and
// the mask, else the DOS error code.
int SearchFolder(const std::string& where, const std::string& name, int attributeMask) {
    DIR* dir = opendir(where.c_str());
    if (!dir) return PathNotFound;
    // Ordinary and read-only files are always found; the others only when asked for.
    int special = Hidden | System | Directory;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (!MatchesWildcards(name, candidate)) continue;
        struct stat info;
        if (stat((where + "/" + candidate).c_str(), &info) != 0) continue;
        int attributes = AttributesOf(candidate, info);
        if ((attributes & special & ~attributeMask) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    if (found) return 0;
    return name.find_first_of("*?") == std::string::npos ? FileNotFound : NoMoreFiles;
}

}  // namespace

int FindFirstFile(const std::string& pattern, int attributeMask) {
    std::string p = pattern;
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0])))
        p = p.substr(2);
    std::string folder, name;
    SplitPath(p, folder, name);
    if (name.empty()) return FileNotFound;
    const int result =
        SearchFolder(folder.empty() ? "." : ResolveFileName(folder), name, attributeMask);
    // A plain name finds the shipped files too, as reading it would.
    if (result != 0 && result != PathNotFound && folder.empty() && !ShippedFolder().empty() &&
        SearchFolder(ShippedFolder(), name, attributeMask) == 0)
        return 0;
    return result;
}

}  // namespace platform
