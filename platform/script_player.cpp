// The input script: its lines are carried out as the program's time passes.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/core_state.h"
#include "platform/file_names.h"
#include "platform/headless/virtual_clock.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/signals.h"

namespace platform {

namespace {

std::string TrimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// The words of a line up to a comment (a word that starts with '#'; `type #`
// is how a script presses that key).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

void Report(size_t lineIndex, const std::string& what) {
    std::fprintf(stderr, "script line %zu: %s (skipped)\n", lineIndex + 1, what.c_str());
}

bool EndsWithIgnoringCase(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() &&
           SameIgnoringCase(std::string_view(s).substr(s.size() - tail.size()), tail);
}

void TakeShot(size_t index, const std::string& fileName) {
    bool ok;
    if (EndsWithIgnoringCase(fileName, ".png")) {
        ok = WriteScreenPng(fileName);
    } else if (EndsWithIgnoringCase(fileName, ".txt")) {
        ok = WriteScreenText(fileName);
    } else {
        Report(index, "a shot is a .png or a .txt file, not \"" + fileName + "\"");
        return;
    }
    if (!ok) Report(index, "cannot write the shot " + fileName);
}

// Carries out one line; a `wait` sets the time the next line is due.
void CarryOut(ScriptRecord& script, size_t index) {
    std::string line = TrimLeft(script.lines[index]);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (TrimRight(line).empty() || line[0] == '#') return;
    size_t space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    // Blanks at the end of a `type` line are typed too.
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (command == "type") {
        for (char key : KeysFromText(rest)) PushKey(std::string(1, key));
        return;
    }
    std::vector<std::string> words = Words(rest);
    if (command == "wait") {
        double seconds = -1;
        if (words.size() == 1) {
            char* end = nullptr;
            errno = 0;
            seconds = std::strtod(words[0].c_str(), &end);
            if (errno != 0 || *end != '\0' || !std::isfinite(seconds)) seconds = -1;
        }
        if (seconds < 0) {
            Report(index, "wait needs a number of seconds");
            return;
        }
        script.waiting = true;
        script.resumeAt = CurrentBackend().Elapsed() + seconds;
    } else if (command == "key") {
        if (words.empty()) Report(index, "key needs key names");
        for (const std::string& name : words) {
            std::string key = KeyFromName(name);
            if (key.empty())
                Report(index, "unknown key \"" + name + "\"");
            else
                PushKey(key);
        }
    } else if (command == "shot") {
        // The name is the rest of the line, so it may hold blanks.
        std::string name = TrimRight(TrimLeft(rest.substr(0, rest.find(" #"))));
        if (name.empty() || name[0] == '#')
            Report(index, "shot needs a file name");
        else
            TakeShot(index, name);
    } else if (command == "quit") {
        throw ProgramExit{3};
    } else {
        Report(index, "unknown command \"" + command + "\"");
    }
}

// The tests the script makes of the clock. Polls that skip the script while
// it is quiet work out when these turn, so they are written once, here.
bool WaitIsOver(const ScriptRecord& script, double elapsed) {
    // The clock counts whole microseconds: a target a hair above one must
    // count as reached there, or its waiter never ends.
    return !(elapsed < script.resumeAt - 1e-9);
}
double IdleEnd(const ScriptRecord& script) {
    return script.finishedAt + RunState().options.idleLimitSeconds;
}
bool IdleIsOver(const ScriptRecord& script, double elapsed) {
    return elapsed >= IdleEnd(script) - 1e-9;  // such a target too
}
// Where a wait must stop for the script (infinity: nowhere).
double NextStop(const ScriptRecord& script) {
    if (!script.active) return std::numeric_limits<double>::infinity();
    if (script.finished) return IdleEnd(script);
    if (script.waiting) return script.resumeAt;
    return std::numeric_limits<double>::infinity();
}

// The first clock value at which `reached` holds, for a test that once true
// stays true and turns near `seconds`.
template <class Reached>
int64_t FirstMicroReached(double seconds, Reached reached) {
    constexpr int64_t Never = std::numeric_limits<int64_t>::max();
    if (std::isnan(seconds)) return reached(0) ? 0 : Never;
    // Far beyond any clock a run can reach (waits stop at VirtualMaxSeconds).
    if (seconds > 9e12) return Never;
    int64_t micros = seconds > 0 ? CeilToInt64(seconds * 1e6) : 0;
    while (micros > 0 && reached(micros - 1)) --micros;
    while (!reached(micros)) ++micros;
    return micros;
}

// Notes in the poll record until when the script has nothing to do, by the
// very tests RunDueScriptLines and NextScriptDeadline make, so that polls and
// waits before then may skip them without changing what happens.
void NoteQuietScript() {
    PollRecord& poll = PollState();
    poll.quietUntil = 0;
    poll.deadline = std::numeric_limits<double>::infinity();
    if (!poll.virtualClock) return;
    const ScriptRecord& script = ScriptState();
    if (script.running) return;
    poll.deadline = NextStop(script);
    if (!script.active) {
        poll.quietUntil = std::numeric_limits<int64_t>::max();
    } else if (script.finished) {
        poll.quietUntil = FirstMicroReached(IdleEnd(script) - 1e-9, [&script](int64_t m) {
            return IdleIsOver(script, VirtualSeconds(m));
        });
    } else if (script.waiting) {
        poll.quietUntil = FirstMicroReached(script.resumeAt - 1e-9, [&script](int64_t m) {
            return WaitIsOver(script, VirtualSeconds(m));
        });
    }
}

}  // namespace

std::string LoadScript(const std::string& fileName) {
    std::string text;
    const std::string fault = ReadScriptFile(fileName, text);
    if (!fault.empty()) return "cannot read the input script " + fileName + ": " + fault;
    ScriptRecord& script = ScriptState();
    script = ScriptRecord{};
    script.active = true;
    WakePolls();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        script.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Editors on some systems begin UTF-8 text with a byte-order mark.
    if (!script.lines.empty() && script.lines[0].rfind("\xEF\xBB\xBF", 0) == 0)
        script.lines[0].erase(0, 3);
    return "";
}

void StartEmptyScript() {
    ScriptState() = ScriptRecord{};
    ScriptState().active = true;
    WakePolls();
}

void RunDueScriptLines() {
    ScriptRecord& script = ScriptState();
    if (!script.active || script.running) return;
    Backend& backend = CurrentBackend();
    script.running = true;
    try {
        while (!script.finished) {
            if (script.waiting) {
                if (!WaitIsOver(script, backend.Elapsed())) break;
                script.waiting = false;
            }
            if (script.next >= script.lines.size()) {
                script.finished = true;
                script.finishedAt = backend.Elapsed();
                break;
            }
            CarryOut(script, script.next++);
        }
    } catch (...) {
        script.running = false;
        throw;
    }
    script.running = false;
    if (script.finished && IdleIsOver(script, backend.Elapsed())) throw ProgramExit{3};
}

// The next moment at which the script has something to do, or t when none is
// before it.
static double NextScriptDeadline(double t) {
    const double stop = NextStop(ScriptState());
    return stop < t ? stop : t;
}

void AfterBackendStep() {
    // Anything thrown on the way leaves every later poll looking again.
    WakePolls();
    RunDueScriptLines();
    ActOnSignals();
    RunRecord& run = RunState();
    if (run.closeRequested && run.closeAction == CloseAction::EndProgram && !run.closeHandled) {
        run.closeHandled = true;
        SetScreenMode(0);
        ClearScreen();
        throw ProgramExit{0};
    }
    NoteQuietScript();
}

void AdvanceTo(double t) {
    PollRecord& poll = PollState();
    if (poll.virtualClock && poll.micros < poll.quietUntil && t <= poll.deadline) {
        // Nothing is due before the wait ends: the loop below would only move
        // the clock there and look once.
        VirtualWaitUntil(poll.micros, t);
        if (!(poll.micros < poll.quietUntil)) AfterBackendStep();
        return;
    }
    Backend& backend = CurrentBackend();
    AfterBackendStep();  // lines already due decide where the wait must stop
    for (;;) {
        double stop = NextScriptDeadline(t);
        backend.WaitUntil(stop);
        AfterBackendStep();
        if (stop >= t || backend.Elapsed() >= t) break;
    }
}

}  // namespace platform
