// The one test a key poll, a clock read or a wait makes before it may pass
// the script by: whether a line is due, a window close waits or a signal came.
#pragma once

#include "platform/core_state.h"
#include "platform/program/signals.h"

namespace platform {

inline bool LookIsDue() {
    const PollRecord& poll = PollState();
    return poll.now >= poll.lookAt || SignalArrived();
}

}  // namespace platform
