/*
 * Settles which folder a run works in, moves the process there, and later resolves names against
 * that choice. Facts about the machine are gathered first, the choice is then made from them
 * without creating or entering anything, and only entering the chosen folder makes directories and
 * changes the current one. Entering also fills one shared record, which the name lookups read and
 * leaving clears, so names resolve as plain work-folder names before entry and after leaving. A
 * choice that carries an error may still have its other fields filled, so the error has to be
 * looked at first.
 */
#include "platform/program/work_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/files.h"

#ifndef TUMBIX_SHIPPED_FROM_PROGRAM
#define TUMBIX_SHIPPED_FROM_PROGRAM "../share/games/tumbix"
#endif

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* DataHomeBelowHome = ".local/share";
// The XDG rule for folders a program makes for its user's data.
constexpr mode_t NewFolderMode = 0700;

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Works on the text alone, without looking at the disk: "/a/b/../c/" becomes "/a/c". The size test
// keeps the root "/" from being stripped to nothing.
std::string Normal(const std::string& path) {
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Compares device and inode after following links, so two spellings of one folder match where a
// comparison of text would not. An empty or missing folder matches nothing, not even itself.
bool SameFolder(const std::string& a, const std::string& b) {
    struct stat first, second;
    if (a.empty() || b.empty() || stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and falls through to the password database.
    if (home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The call returns 0 with a null result when the user has no entry, so both are tested. The
    // entry's strings lie in the buffer, and the returned string copies the home path before the
    // buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
}

// Every missing folder on the way, made for the user alone.
std::string MakeFolders(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b" tries "/a", then the whole path once no slash is
    // left, since substr with npos takes everything.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        // EEXIST is let through because another process may make the folder between the test and
        // mkdir. It also comes back when a plain file has the name, which the test after the loop
        // catches for the last part.
        if (!IsFolder(prefix) && mkdir(prefix.c_str(), NewFolderMode) != 0 && errno != EEXIST)
            return "cannot make the folder " + prefix + ": " + std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    if (!IsFolder(path)) return path + " is not a folder";
    return "";
}

// Why a folder that is the installed one, under whatever name, is refused.
std::string ShippedFolderRefusal(const std::string& folder, const std::string& shipped) {
    std::string refusal = folder + " holds the installed game's own files";
    if (Normal(folder) != shipped) refusal += " (those of " + shipped + ")";
    return refusal + ", which are never changed";
}

void ChoosePerUserFolder(const FolderInputs& inputs, const std::string& shipped,
                         FolderChoice& choice) {
    choice.reason = FolderReason::PerUser;
    std::string base;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    if (IsAbsolute(inputs.dataHome))
        base = inputs.dataHome;
    else if (IsAbsolute(inputs.home))
        base = inputs.home + "/" + DataHomeBelowHome;
    // With no base the path would start at the root, so the choice ends here with an error.
    if (base.empty()) {
        choice.error =
            "neither XDG_DATA_HOME nor HOME names a folder for the game's files; "
            "name one with --folder DIR";
        return;
    }
    choice.workFolder = Normal(base + "/" + inputs.product.folderName);
    struct stat info;
    // Any failure of stat counts as a folder still to be made; when the cause is something else,
    // making it on entry reports the reason.
    if (stat(choice.workFolder.c_str(), &info) != 0) {
        choice.create = true;
    } else if (!S_ISDIR(info.st_mode)) {
        choice.error = choice.workFolder + " is not a folder; name another with --folder DIR";
    } else if (SameFolder(choice.workFolder, shipped)) {
        // XDG_DATA_HOME naming the install's share/games, or a link put at the
        // per-user folder: writes there would change the shipped files.
        choice.error = ShippedFolderRefusal(choice.workFolder, shipped) +
                       "; name a folder of your own with --folder DIR";
    }
}

}  // namespace

FolderRecord& FolderState() {
    static FolderRecord record;
    return record;
}

FolderInputs MachineFolderInputs(const std::string& namedFolder, const ProductInfo& product) {
    FolderInputs inputs;
    inputs.namedFolder = namedFolder;
    inputs.product = product;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error) inputs.currentFolder = current.string();
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) inputs.programFile = program.string();
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) inputs.dataHome = dataHome;
    inputs.home = HomeFolder();
    return inputs;
}

std::string ShippedFolderOf(const std::string& programFile) {
    if (!IsAbsolute(programFile)) return "";
    // With the default path, a program at /usr/bin/x gives /usr/bin/../share/games/tumbix, which
    // becomes /usr/share/games/tumbix.
    return Normal(fs::path(programFile).parent_path().string() + "/" + TUMBIX_SHIPPED_FROM_PROGRAM);
}

bool HoldsGameFiles(const std::string& folder, const ProductInfo& product) {
    if (folder.empty()) return false;
    for (const char* marker : product.dataFiles) {
        struct stat info;
        const std::string name = ResolveFileName(folder + "/" + marker);
        // One regular file is enough; a directory with a marker's name does not count.
        if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

// The order decides: a named folder wins outright, even when it is unusable, then the current
// folder, and the per-user folder comes last, reached only by an installed copy.
FolderChoice ChooseFolder(const FolderInputs& inputs) {
    FolderChoice choice;
    choice.startFolder = inputs.currentFolder;
    const std::string shipped = ShippedFolderOf(inputs.programFile);
    const bool installed = HoldsGameFiles(shipped, inputs.product);
    if (installed) choice.shippedFolder = shipped;

    if (!inputs.namedFolder.empty()) {
        choice.reason = FolderReason::Named;
        std::string named = inputs.namedFolder;
        if (!IsAbsolute(named) && !inputs.currentFolder.empty())
            named = inputs.currentFolder + "/" + named;
        choice.workFolder = Normal(named);
        struct stat info;
        if (stat(choice.workFolder.c_str(), &info) != 0)
            choice.error = "the folder " + inputs.namedFolder + " does not exist";
        else if (!S_ISDIR(info.st_mode))
            choice.error = inputs.namedFolder + " is not a folder";
        else if (installed && SameFolder(choice.workFolder, shipped))
            choice.error =
                ShippedFolderRefusal(inputs.namedFolder, shipped) + "; name another folder";
        return choice;
    }

    // The DOS way: a folder that holds the game works as it stands, without
    // the installed files. The installed folder itself is never one of them.
    const bool currentHoldsGame = HoldsGameFiles(inputs.currentFolder, inputs.product) &&
                                  !(installed && SameFolder(inputs.currentFolder, shipped));
    if (!installed || currentHoldsGame) {
        choice.reason = FolderReason::Current;
        choice.workFolder = inputs.currentFolder.empty() ? "." : inputs.currentFolder;
        // Clearing this turns off the fallback in ReadingName, so an installed copy started among
        // another set of game files does not mix the two.
        choice.shippedFolder.clear();
        return choice;
    }
    ChoosePerUserFolder(inputs, shipped, choice);
    return choice;
}

std::string DescribeFolder(const FolderChoice& choice) {
    if (!choice.error.empty()) return "A start now would not run: " + choice.error + ".";
    std::string text;
    switch (choice.reason) {
        case FolderReason::Named:
            text = "A start with this --folder works in\n  " + choice.workFolder;
            break;
        case FolderReason::Current:
            text = "A start here works in the current folder\n  " + choice.workFolder;
            break;
        case FolderReason::PerUser:
            text = "A start here works in the per-user folder\n  " + choice.workFolder;
            if (choice.create) text += " (made on the first start)";
            break;
    }
    if (!choice.shippedFolder.empty())
        text += ",\nreading the shipped files it lacks from\n  " + choice.shippedFolder;
    return text + ".";
}

std::string EnterFolder(const FolderChoice& choice) {
    if (!choice.error.empty()) return choice.error;
    if (choice.create) {
        const std::string failure = MakeFolders(choice.workFolder);
        if (!failure.empty()) return failure + "; name another folder with --folder DIR";
    }
    FolderRecord& record = FolderState();
    // Cleared before the move, so a failed chdir leaves no stale folders behind for the lookups.
    record = FolderRecord{};
    if (!SameFolder(choice.workFolder, choice.startFolder)) {
        if (chdir(choice.workFolder.c_str()) != 0)
            return "cannot work in the folder " + choice.workFolder + ": " + std::strerror(errno);
        // Recorded only after a real move; left empty, it makes LeaveFolder stay put and
        // StartFolderName return names unchanged.
        record.startFolder = choice.startFolder;
    }
    record.shippedFolder = choice.shippedFolder;
    return "";
}

void LeaveFolder() {
    FolderRecord& record = FolderState();
    if (!record.startFolder.empty() && chdir(record.startFolder.c_str()) != 0) {
        // A folder that went away meanwhile leaves the run where it is.
    }
    record = FolderRecord{};
}

const std::string& ShippedFolder() {
    return FolderState().shippedFolder;
}

std::string ReadingName(const std::string& name) {
    std::string here = ResolveFileName(name);
    const std::string& shipped = FolderState().shippedFolder;
    if (shipped.empty() || name.empty() || name.find('/') != std::string::npos) return here;
    struct stat info;
    // Only a file that is not there at all lets the shipped one show through.
    if (lstat(here.c_str(), &info) == 0 || errno != ENOENT) return here;
    std::string installed = ResolveFileName(shipped + "/" + name);
    // When neither folder has the file, the work folder's name is returned, so a failed open
    // concerns the place where the file would be written.
    return lstat(installed.c_str(), &info) == 0 ? installed : here;
}

std::string StartFolderName(const std::string& name) {
    const std::string& start = FolderState().startFolder;
    // After a move from /home/u, "keys.txt" becomes "/home/u/keys.txt", while an absolute name
    // passes unchanged. An empty name stays empty instead of turning into the folder itself.
    if (start.empty() || name.empty() || IsAbsolute(name)) return name;
    return start + "/" + name;
}

}  // namespace platform
