// Folders in which writing really fails, for root too: each way of making a
// save fail, set up and taken down around one call run in a child process.
#pragma once

#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace robustness {

enum class FailureKind {
    FileSizeLimit,    // RLIMIT_FSIZE 0 in the child: every write fails (EFBIG)
    FullFileSystem,   // a small tmpfs filled to the last block (ENOSPC)
    ImmutableFolder,  // chattr +i on the folder: nothing can be made in it
    ReadOnlyFolder,   // mode 0555: holds only for users other than root
};

const char* FailureName(FailureKind kind);

// A fresh folder in which `kind` can be applied. When it goes, what was set
// up is lifted (unmounted, flags cleared) and the folder removed.
class FailingFolder {
   public:
    // Unusable, with the reason in `why`, when this machine or user cannot
    // make a folder fail that way.
    FailingFolder(FailureKind kind, std::string& why);
    ~FailingFolder();
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    bool Usable() const { return usable_; }
    const std::string& Path() const { return folder_.Path(); }

   private:
    FailureKind kind_;
    testing_support::TempDir folder_;
    bool mounted_ = false;
    bool usable_ = false;
};

// Runs `call` in a child process inside `folder` with the failure in force,
// then lifts the failure (so the parent can read and clean up). Returns the
// child's exit status; `call`'s own return value becomes it.
int RunWithFailure(FailureKind kind, const std::string& folder, const std::function<int()>& call);

}  // namespace robustness
