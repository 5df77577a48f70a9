// The one entry of the window module, a shared library that the programs load
// only when a window is asked for, so that a headless run never maps the
// window's and the sound device's libraries.
#pragma once

namespace platform {

class Backend;
struct Options;

// The module's file, found from the program's own place.
constexpr const char* WindowModuleName = "tumbix-window.so";
// Its entry: a backend the caller owns, or nullptr with a message on
// standard error.
constexpr const char* WindowModuleEntry = "TumbixOpenWindow";
using WindowModuleOpen = Backend* (*)(const Options& options, const char* programName);

}  // namespace platform
