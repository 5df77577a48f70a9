// The window backend itself, as the window module and the window's own tests
// open it.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::sdl {

// nullptr with a message on standard error when no window can be opened.
std::unique_ptr<Backend> OpenWindowBackend(const Options& options, const char* programName);

}  // namespace platform::sdl
