// File names matched without regard to case (the one name rule), and the one
// writer: every file is replaced whole, through symbolic links, only once the
// new contents are safely on disk, and a killed write leaves nothing behind.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Wildcards * (any run of characters) and ? (any one), without regard to case.
bool MatchesWildcards(std::string_view pattern, std::string_view name);

// The folder part ("" for the current folder) and the last component.
void SplitPath(const std::string& path, std::string& folder, std::string& name);

// The DOS-style message for a failed call's errno.
std::string DosMessage(int error);
// The message of a reader for a file it cannot open: "File not found", "Path
// not found", or "Path/File access error" for one that is there but cannot be
// read (no permission, a loop of links, ...).
std::string ReadFault(int error);

// The whole of an input script (read once, when the run starts): a folder is
// refused, a pipe is read to its end, and more than 4 MiB is refused as "File
// too large". "" or the reader's message.
std::string ReadScriptFile(const std::string& name, std::string& text);

// The file a write to `name` replaces: the name resolved by the name rule,
// then a chain of symbolic links followed to its end (a dangling link gives
// the file it names, which the write creates). "" or the DOS-style message.
std::string WriteTarget(const std::string& name, std::string& target);

// Whether the chain of links at `path` (already resolved by the name rule, or
// not: the rule is applied) passes a link that is not to be trusted: one in a
// folder others may write, owned by neither this user nor the folder's owner.
// Such a link is neither followed nor replaced by any read or write.
bool LeadsThroughUntrustedLink(const std::string& path);

// How ReplaceFile makes its temporary file: unnamed where the file system
// allows it (linked under a name only for the final rename), or named from the
// start. Tests choose the second to try the path that other file systems take.
enum class TemporaryKind { UnnamedWherePossible, Named };
std::string ReplaceFile(const std::string& name, std::string_view bytes, TemporaryKind kind);
std::string CreateNewFile(const std::string& name, std::string_view bytes, TemporaryKind kind);

// The hidden name under which a write of `base` holds its new contents just
// before they replace the file: "." + base + ".tumbix-saving-" + six letters
// or digits, a mark of these programs alone.
bool IsWriteTemporaryName(std::string_view name);

// Removes from `folder` the temporaries of writes that were killed. A writer
// holds a lock on its temporary for as long as it lives, so the temporary of
// a program running beside this one is left alone.
void RemoveStaleTemporaries(const std::string& folder);

// Forgets the folder listings KeepFolderListings kept.
void ForgetFolderListings();
// Held by every write, rename, removal and change of folder: forgets the kept
// listings when the change is over (the change itself reads folders on its
// way, before the new name is there).
struct FolderChange {
    FolderChange() = default;
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;
    ~FolderChange() { ForgetFolderListings(); }
};

}  // namespace platform
