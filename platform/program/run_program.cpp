// Program start and end: the options, the backend, the body and its exit status.
#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/options.h"
#include "platform/program/program.h"
#include "platform/program/signals.h"
#include "platform/program/work_folder.h"
#include "platform/random/random.h"
#include "platform/recording/recorder.h"
#include "platform/text/text.h"

namespace platform {

namespace {

// A usage mistake on the command line, told apart from the programs' own 0 and 1.
constexpr int UsageStatus = 2;
constexpr double FatalMessageSeconds = 15;

std::string UsageLine(const ProgramInfo& info) {
    return std::string("Usage: ") + info.name + " [platform options] [--] [arguments]";
}

void PrintHelp(const ProgramInfo& info, const FolderChoice& folder) {
    std::printf(
        "%s\n"
        "%s\n"
        "Any argument left after the platform options brings back the start-up menus.\n"
        "\n"
        "Platform options:\n"
        "  --headless         no window and no sound device; virtual clock; keys only from --keys\n"
        "  --keys FILE        play the input script FILE (wait, key, type, shot, pointer,\n"
        "                     click, press, release, wheel, polls, close, quit)\n"
        "  --seed N           seed the random numbers with N instead of the clock\n"
        "  --clock S          headless: the time of day at start, seconds after midnight\n"
        "  --sound-log FILE   write a line for every tone handed to the speaker\n"
        "  --trace FILE       write a line for every tick of the game\n"
        "  --record FILE      write the run down as an input script that replays it\n"
        "  --scale N          window size as a whole multiple of the screen\n"
        "  --fullscreen       fill the whole screen\n"
        "  --folder DIR       read and write the game's files in DIR\n"
        "  --help, --version  print this text or the version and end\n"
        "  --                 end of the platform options\n"
        "\n"
        "Without --folder the files are those of the current folder when it holds the\n"
        "game's files; an installed copy started elsewhere works in $XDG_DATA_HOME/%s\n"
        "(~/.local/share/%s) and reads the shipped files that folder lacks from its\n"
        "installed share/games/%s.\n"
        "%s\n",
        info.title, UsageLine(info).c_str(), info.product.folderName, info.product.folderName,
        info.product.folderName, DescribeFolder(folder).c_str());
}

// Names given on the command line mean the folder the program was started in.
void KeepStartFolderNames(Options& options) {
    for (std::string* name :
         {&options.keysFile, &options.soundLog, &options.traceFile, &options.recordFile})
        *name = StartFolderName(*name);
}

std::unique_ptr<Backend> MakeBackend(const Options& options, const char* name) {
    if (options.headless) return MakeHeadlessBackend(options);
    return MakeWindowBackend(options, name);
}

// The hot paths reach the backend and the time of day at start inline.
void NoteBackend(const RunRecord& run) {
    PollRecord& poll = PollState();
    poll.backend = run.backend.get();
    poll.timeOfDayAtStart = run.backend->TimeOfDayAtStart();
    poll.now = run.backend->ElapsedMicros();
    WakePolls();
}

// Sets up every record for a run; "" or the reason the run cannot start.
std::string StartRun(const Options& options, std::unique_ptr<Backend> backend,
                     const std::string& scriptText) {
    RunRecord& run = RunState();
    run.options = options;
    run.commandLine = JoinArguments(options.arguments);
    run.backend = std::move(backend);
    NoteBackend(run);
    ScriptState() = ScriptRecord{};
    if (options.haveSeed) Randomize(options.seed);
    std::string error;
    if (!options.keysFile.empty()) {
        error = LoadScript(scriptText);
        if (!error.empty()) return error;
    } else if (options.headless) {
        StartEmptyScript();
    }
    if (!OpenLogs(error)) return error;
    return "";
}

}  // namespace

Backend& StartDefaultBackend() {
    // Outside a run a wait for keys still ends in time.
    RunRecord& run = RunState();
    run.options = Options{};
    run.options.headless = true;
    run.options.idleLimitSeconds = 600;
    run.backend = MakeHeadlessBackend(run.options);
    NoteBackend(run);
    StartEmptyScript();
    return *run.backend;
}

int RunProgram(int argc, char** argv, const ProgramInfo& info, void (*body)()) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", info.name, parsed.error.c_str(),
                     info.name);
        if (parsed.unknownOption)
            std::fprintf(stderr, "%s; an argument that begins with - goes after --\n",
                         UsageLine(info).c_str());
        return UsageStatus;
    }
    if (parsed.help) {
        PrintHelp(info, ChooseFolder(MachineFolderInputs(parsed.options.folder, info.product)));
        return 0;
    }
    if (parsed.version) {
        std::printf("%s %s\n", info.name, info.version);
        return 0;
    }
    ResetPlatformRecords();
    const FolderChoice folder =
        ChooseFolder(MachineFolderInputs(parsed.options.folder, info.product));
    const std::string folderError = EnterFolder(folder);
    if (!folderError.empty()) {
        std::fprintf(stderr, "%s: %s\n", info.name, folderError.c_str());
        return folder.reason == FolderReason::Named ? UsageStatus : 1;
    }
    KeepStartFolderNames(parsed.options);
    parsed.options.gamepads = info.gamepads;
    // Before the window backend starts, which then leaves these signals to us;
    // a wait for a script on a pipe answers them too.
    CatchSignals();
    // A recording's seed, clock and arguments are options of the run, and the
    // backend starts with them.
    std::string scriptText;
    if (!parsed.options.keysFile.empty()) {
        std::string error = ReadInputScript(parsed.options.keysFile, scriptText);
        if (error.empty())
            error =
                ReadRecordingLines(parsed.options.keysFile, scriptText, parsed.options, info.name);
        if (!error.empty()) {
            const int signalled = PendingSignalStatus();
            if (signalled == 0) std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
            ResetPlatformRecords();
            ReleaseSignals();
            return signalled != 0 ? signalled : UsageStatus;
        }
    }
    std::unique_ptr<Backend> backend = MakeBackend(parsed.options, info.name);
    if (!backend) {
        ReleaseSignals();
        LeaveFolder();
        return 1;
    }
    RunState().programName = info.name;
    const double timeOfDay = backend->TimeOfDayAtStart();
    ChooseRecordedSeed(parsed.options, timeOfDay);
    std::string error = StartRun(parsed.options, std::move(backend), scriptText);
    if (error.empty()) error = StartRecording(parsed.options, info, timeOfDay);
    if (!error.empty()) {
        // A wait for a pipe that a signal ended ends the program as the signal would.
        const int signalled = PendingSignalStatus();
        if (signalled == 0) std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
        ResetPlatformRecords();
        ReleaseSignals();
        return signalled != 0 ? signalled : UsageStatus;
    }
    if (RecordingWantsTrace()) PollState().tracing = true;
    // Writes killed half-way in an earlier run left their temporaries here.
    RemoveStaleTemporaries("");
    int status = 0;
    try {
        body();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal error: %s\n", info.name, e.what());
        status = 1;
    }
    FinishRecording(status);
    TellUntoldScriptFaults();
    std::fflush(stdout);
    ResetPlatformRecords();
    ReleaseSignals();
    return status;
}

void EndProgram(int status) {
    throw ProgramExit{status};
}

void FatalError(const std::string& message) {
    PrintText(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // A window would vanish with the message; keep it up until a key or a while.
    if (!RunState().options.headless && !ScriptState().active) {
        try {
            Backend& backend = CurrentBackend();
            const Micros until =
                AddMicros(backend.ElapsedMicros(), MicrosFromSeconds(FatalMessageSeconds));
            while (backend.ElapsedMicros() < until && InKey().empty()) {
            }
        } catch (const ProgramExit&) {
            // closing the window only ends the wait
        }
    }
    EndProgram(1);
}

void FatalFileError(const std::string& dosMessage, const std::string& fileName) {
    // The spelling on disk: the file the program used, not the one asked for.
    FatalError(dosMessage + " " + ResolveFileName(fileName));
}

const std::string& CommandLine() {
    return RunState().commandLine;
}

void StartForTests(Options options) {
    std::unique_ptr<Backend> backend = MakeHeadlessBackend(options);
    StartForTests(std::move(options), std::move(backend));
}

void StartForTests(Options options, std::unique_ptr<Backend> backend) {
    ResetPlatformRecords();
    options.headless = true;
    if (options.keysFile.empty() && options.idleLimitSeconds == 0) options.idleLimitSeconds = 600;
    std::string scriptText;
    std::string error;
    if (!options.keysFile.empty()) error = ReadInputScript(options.keysFile, scriptText);
    if (error.empty()) error = StartRun(options, std::move(backend), scriptText);
    if (!error.empty()) std::fprintf(stderr, "StartForTests: %s\n", error.c_str());
}

double ElapsedSeconds() {
    return SecondsFromMicros(CurrentBackend().ElapsedMicros());
}

void SetCloseAction(CloseAction action) {
    RunState().closeAction = action;
    WakePolls();
}

bool CloseRequested() {
    return RunState().closeRequested;
}

void SetUnsavedWorkCheck(bool (*check)()) {
    RunState().unsavedWorkCheck = check;
}

bool HasUnsavedWork() {
    return RunState().unsavedWorkCheck && RunState().unsavedWorkCheck();
}

int CloseRequests() {
    return RunState().closeRequests;
}

void RequestClose() {
    if (RecordingState().out) RecordClose();
    RunState().closeRequested = true;
    ++RunState().closeRequests;
    WakePolls();
}

}  // namespace platform
