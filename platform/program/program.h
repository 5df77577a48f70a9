// Program start and end: the options, the backend, the body and its exit
// status; closing, signals and the check of the program file.
#pragma once

#include <span>
#include <string>

namespace platform {

// The product a program belongs to, as the platform needs to know it: given
// by each program's main, never written into the platform.
struct ProductInfo {
    // The per-user folder's name: $XDG_DATA_HOME/NAME.
    const char* folderName = "";
    // Files every complete copy of the product holds and no program ever
    // writes: a folder with any of them is the product's folder.
    std::span<const char* const> dataFiles;
};

struct ProgramInfo {
    const char* name;     // "tumbix" or "tileforg": window title, --help, --version
    const char* title;    // one line saying what the program is, for --help
    const char* version;  // "2.1"
    // Whether a gamepad in the window plays as the keys do.
    bool gamepads = false;
    ProductInfo product;
};

// Parses the platform options (removing them from the command line the program
// sees), starts the chosen backend, runs `body` and returns the exit status.
// --help and --version print and return 0 without running `body`.
int RunProgram(int argc, char** argv, const ProgramInfo& info, void (*body)());

// Thrown by EndProgram and caught by RunProgram; never catch it elsewhere.
struct ProgramExit {
    int status;
};

// Ends the program with the given status (0 normal end, 1 error).
[[noreturn]] void EndProgram(int status);

// Shows the message with the built-in font at the current text position
// (followed by a line break) and on standard error, then ends with status 1.
[[noreturn]] void FatalError(const std::string& message);

// The DOS-style file error ("File not found", "Input past end of file", ...)
// followed by the file's name, shown as FatalError does.
[[noreturn]] void FatalFileError(const std::string& dosMessage, const std::string& fileName);

// The program's command line with the platform options removed, arguments
// joined by single blanks (empty when there were none).
const std::string& CommandLine();

// What closing the window does: end the program at once (as "Exit To Dos"
// answered yes), or only report it through CloseRequested().
enum class CloseAction { EndProgram, Report };
void SetCloseAction(CloseAction action);
bool CloseRequested();
// How many closes were asked for so far, so that a program that answered one
// can tell a new one.
int CloseRequests();

// Whether the program holds work that ending it now would lose (the editor's
// unsaved rack): the browser asks before its page goes only then.
void SetUnsavedWorkCheck(bool (*check)());
bool HasUnsavedWork();

// SIGINT asks to close, as the window's close box does. SIGTERM, SIGHUP, and
// SIGINT once a close was asked for, tell the program to end: at the next key
// poll, clock read or wait `routine` runs (it must not wait for keys) and the
// program ends with status 128 + the signal's number. Without a routine these
// first ask to close, and end the program only when a close was asked already.
void SetEndingRoutine(void (*routine)(int signal));

// Stops with a clear message when the executable's bytes no longer match the
// checksum the build stamped into it. Does nothing in unstamped test builds.
void CheckProgramIntegrity();

}  // namespace platform
