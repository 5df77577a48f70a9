// Waiting for the folder's update lock before the high-score file is
// written, with the box that tells the player and lets them give up.
#pragma once

#include <string>

#include "platform/files/files.h"

namespace library {

enum class HighScoreLockOutcome { Held, GaveUp, NoLock };

// Waits for `lock` as long as another program holds it. After a second a box
// says so; its G key asks whether to give up saving the entry. A close of the
// window (SIGINT, SIGTERM, SIGHUP) while it waits ends the wait and the
// program, as it ends every wait, with a line on standard error that the
// entry was not saved.
HighScoreLockOutcome WaitForHighScoreLock(platform::FileUpdateLock& lock);

// What a save reports when the folder gives no lock at all.
inline constexpr const char* NoLockMessage = "No lock in the folder of";

}  // namespace library
