#include "editor/high_score_aside.h"

#include "library/files/file_services.h"
#include "library/screen/dialog_box.h"
#include "platform/platform.h"

HighScoreAside::HighScoreAside() {
    bool scores = FileExists(HighScoreFile) == 1;
    const bool aside = FileExists(HighScoreAsideFile) == 1;
    if (scores && aside) {
        // Which of the two is the real table cannot be told; keep both for the user.
        MessageBox("Both " + HighScoreFile + " and " + HighScoreAsideFile +
                       " exist.  Neither file is moved; please keep the one you need and "
                       "remove the other.",
                   14);
        return;
    }
    if (aside) {
        // A start that was cut short left the high scores under the other name.
        const std::string failure = platform::RenameFile(HighScoreAsideFile, HighScoreFile);
        if (!failure.empty()) platform::FatalFileError(failure, HighScoreAsideFile);
        scores = true;
    }
    if (!scores) return;  // nothing to hide
    const std::string failure = platform::RenameFile(HighScoreFile, HighScoreAsideFile);
    if (!failure.empty()) platform::FatalFileError(failure, HighScoreFile);
    moved = true;
}

HighScoreAside::~HighScoreAside() {
    // Reached when the program ends inside the start-up options: nothing may
    // escape a destructor, so a failure here leaves TUMBIX.OHS for the next start.
    if (moved) platform::RenameFile(HighScoreAsideFile, HighScoreFile);
}

void HighScoreAside::Restore() {
    if (!moved) return;
    moved = false;
    const std::string failure = platform::RenameFile(HighScoreAsideFile, HighScoreFile);
    if (!failure.empty()) platform::FatalFileError(failure, HighScoreAsideFile);
}
