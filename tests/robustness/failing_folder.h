// Folders in which writing really fails, for root too: each way of making a
// save fail, set up and taken down around one call run in a child process.
#pragma once

#include <functional>
#include <string>

namespace robustness {

enum class FailureKind {
    FileSizeLimit,    // RLIMIT_FSIZE 0 in the child: every write fails (EFBIG)
    FullFileSystem,   // a small tmpfs filled to the last block (ENOSPC)
    ImmutableFolder,  // chattr +i on the folder: nothing can be made in it
    ReadOnlyFolder,   // mode 0555: holds only for users other than root
};

const char* FailureName(FailureKind kind);

// A fresh folder in which `kind` can be applied, or "" with the reason in
// `why` when this machine or user cannot make it fail that way.
std::string MakeFailingFolder(FailureKind kind, std::string& why);

// Runs `call` in a child process inside `folder` with the failure in force,
// then lifts the failure (so the parent can read and clean up). Returns the
// child's exit status; `call`'s own return value becomes it.
int RunWithFailure(FailureKind kind, const std::string& folder, const std::function<int()>& call);

// Lifts what MakeFailingFolder set up (unmounts, clears flags) and removes it.
void RemoveFailingFolder(FailureKind kind, const std::string& folder);

}  // namespace robustness
