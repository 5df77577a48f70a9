// Where a run keeps its files: the work folder that every write goes to and
// every name is looked up in first, and the shipped files of an installed copy
// that a read of a file missing from the work folder falls back to.
#pragma once

#include <string>

#include "platform/program/program.h"

namespace platform {

enum class FolderReason {
    Named,    // --folder DIR
    Current,  // the current folder holds the game's files, or the copy is not installed
    PerUser,  // an installed copy started elsewhere: $XDG_DATA_HOME/<product folder>
};

struct FolderChoice {
    FolderReason reason = FolderReason::Current;
    std::string workFolder;     // absolute where it could be told
    std::string shippedFolder;  // the installed shipped files; "" when not installed
    std::string startFolder;    // the current folder at the start
    bool create = false;        // the per-user folder does not exist yet
    std::string error;          // "" or why the run cannot use any folder
};

// What the choice is made from, so that tests can describe any machine.
struct FolderInputs {
    std::string namedFolder;    // --folder, "" when not given
    std::string currentFolder;  // absolute; "" when it cannot be told
    std::string programFile;    // the running program's own file, absolute
    std::string dataHome;       // $XDG_DATA_HOME
    std::string home;           // $HOME, else the password database's home
    ProductInfo product;
};
FolderInputs MachineFolderInputs(const std::string& namedFolder, const ProductInfo& product);

// The shipped files of an installed copy lie at this path from the folder of
// the program's file.
std::string ShippedFolderOf(const std::string& programFile);
// Whether the folder holds any of the product's data files, under any
// spelling of their names.
bool HoldsGameFiles(const std::string& folder, const ProductInfo& product);

FolderChoice ChooseFolder(const FolderInputs& inputs);

// One or two lines for --help: the folder a start would use and why.
std::string DescribeFolder(const FolderChoice& choice);

// Creates the per-user folder when it is new and makes the work folder the
// current one. "" or the reason it cannot be used.
std::string EnterFolder(const FolderChoice& choice);
// Back to the folder the run started in (for runs inside a test process).
void LeaveFolder();

// The name to open for reading: the work folder's file, or the shipped copy
// when the work folder has none (plain names only; a path is taken as given).
std::string ReadingName(const std::string& name);
// The installed shipped files, "" when the run reads none.
const std::string& ShippedFolder();
// A file named on the command line or in the input script: relative names mean
// the folder the program was started in, wherever the run works.
std::string StartFolderName(const std::string& name);

struct FolderRecord {
    std::string startFolder;  // absolute; "" when the run did not move
    std::string shippedFolder;
};
FolderRecord& FolderState();

}  // namespace platform
