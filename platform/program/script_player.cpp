// The input script: its lines are carried out as the program's time passes.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/keyboard/key_names.h"
#include "platform/look_due.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/program/signals.h"
#include "platform/program/work_folder.h"
#include "platform/recording/recorder.h"
#include "platform/screen/screen.h"

namespace platform {

namespace {

// The blanks of the C library's own locale, without a call for each byte.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// The next word of a line from `at` on, split at blanks as a stream reads
// words; "" at the line's end or at a comment (a word that starts with '#';
// `type #` is how a script presses that key).
std::string_view NextWord(std::string_view text, size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size() || text[at] == '#') return {};
    const size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    return text.substr(start, at - start);
}

void Report(size_t lineIndex, const std::string& what) {
    std::fprintf(stderr, "script line %zu: %s (skipped)\n", lineIndex + 1, what.c_str());
}

// Enough to show a few mistakes of a kind; a script of millions of bad lines
// then costs a count, not a line of output and a text each.
constexpr uint32_t ToldFaultsOfAKind = 10;

// The kinds of fault as the closing count names them, in ScriptFault's order.
constexpr std::array<const char*, ScriptFaultKinds> FaultKindNames = {
    "unknown key names",
    "waits without a number of seconds",
    "key lines without key names",
    "shots without a name",
    "unknown commands",
    "shots neither .png nor .txt",
    "polls lines without a whole number of polls",
};

size_t KindIndex(ScriptFault kind) {
    return static_cast<size_t>(kind);
}

// A fault found as the script is read: its text is kept only while the kind
// has been told fewer times than the bound.
void AddFault(ScriptRecord& script, ScriptFault kind, std::string text) {
    const size_t k = KindIndex(kind);
    if (script.toldAtLoad[k] < ToldFaultsOfAKind) {
        ++script.toldAtLoad[k];
        script.texts.push_back(std::move(text));
        script.faults.push_back(static_cast<uint8_t>(k | ScriptFaultTold));
    } else {
        script.faults.push_back(static_cast<uint8_t>(k));
    }
}

// A fault found as a line runs.
void TellFault(size_t lineIndex, ScriptFault kind, const std::string& text) {
    ScriptRecord& script = ScriptState();
    const size_t k = KindIndex(kind);
    if (script.told[k] < ToldFaultsOfAKind) {
        ++script.told[k];
        Report(lineIndex, text);
    } else {
        ++script.untold[k];
    }
}

// Whether the step does nothing but count faults: the last step read, which
// the next such step may join, whatever lines lie between.
bool OnlyCountsFaults(const ScriptRecord& script, const ScriptStep& step) {
    const bool acts = step.command != ScriptCommand::Nothing &&
                      !(step.command == ScriptCommand::Keys && step.keyCount == 0);
    return !acts && step.faultCount > 0 && step.firstText == script.texts.size();
}

bool EndsWithIgnoringCase(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() &&
           SameIgnoringCase(std::string_view(s).substr(s.size() - tail.size()), tail);
}

void TakeShot(size_t index, const std::string& shotName) {
    const std::string fileName = StartFolderName(shotName);
    bool ok;
    bool known = EndsWithIgnoringCase(fileName, ".png") || EndsWithIgnoringCase(fileName, ".txt");
    if (known && CurrentBackend().KeepShot(fileName)) return;
    if (EndsWithIgnoringCase(fileName, ".png")) {
        ok = WriteScreenPng(fileName);
    } else if (EndsWithIgnoringCase(fileName, ".txt")) {
        ok = WriteScreenText(fileName);
    } else {
        TellFault(index, ScriptFault::ShotOfUnknownKind,
                  "a shot is a .png or a .txt file, not \"" + shotName + "\"");
        return;
    }
    if (ok) return;
    const bool untrusted = LeadsThroughUntrustedLink(fileName);
    Report(index, "cannot write the shot " + fileName +
                      (untrusted ? ": " + std::string(UntrustedLinkMessage) : ""));
}

// The seconds a `wait` names; -1 for anything but a number. Whole numbers of
// a few digits (most waits) are exact without the C library's reading.
double SecondsOf(std::string_view word) {
    if (word.size() <= 15 &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int64_t whole = 0;
        for (char c : word) whole = whole * 10 + (c - '0');
        return static_cast<double>(whole);
    }
    const std::string number(word);
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(number.c_str(), &end);
    return errno != 0 || *end != '\0' || !std::isfinite(seconds) ? -1 : seconds;
}

void AddKey(ScriptRecord& script, std::string_view key) {
    script.keyBytes.append(key);
    script.keyEnds.push_back(static_cast<uint32_t>(script.keyBytes.size()));
}

std::string KeyAt(const ScriptRecord& script, size_t k) {
    const size_t start = k == 0 ? 0 : script.keyEnds[k - 1];
    return script.keyBytes.substr(start, script.keyEnds[k] - start);
}

// Reads one line into its step, its keys and texts onto the script's; false
// for a blank line or a comment.
bool ReadStep(std::string_view text, size_t index, ScriptStep& step, ScriptRecord& script) {
    std::string_view line = TrimLeft(text);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (TrimRight(line).empty() || line[0] == '#') return false;
    step.lineIndex = static_cast<uint32_t>(index);
    size_t space = line.find_first_of(" \t");
    // Commands are matched with A-Z folded, as the C library folds them in the
    // locale the programs run in.
    const std::string_view command = line.substr(0, space);
    const auto is = [command](std::string_view name) { return SameIgnoringCase(command, name); };
    // Blanks at the end of a `type` line are typed too.
    std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    step.firstKey = static_cast<uint32_t>(script.keyEnds.size());
    step.firstText = static_cast<uint32_t>(script.texts.size());
    const size_t firstFault = script.faults.size();
    std::string_view shot;
    if (is("type")) {
        step.command = ScriptCommand::Keys;
        for (char key : KeysFromText(rest)) AddKey(script, std::string_view(&key, 1));
    } else {
        size_t at = 0;
        const std::string_view first = NextWord(rest, at);
        if (is("wait")) {
            double seconds = -1;
            if (!first.empty() && NextWord(rest, at).empty()) seconds = SecondsOf(first);
            if (seconds < 0) {
                AddFault(script, ScriptFault::WaitWithoutSeconds, "wait needs a number of seconds");
            } else {
                step.command = ScriptCommand::Wait;
                step.wait = MicrosFromSeconds(seconds);
            }
        } else if (is("key")) {
            step.command = ScriptCommand::Keys;
            if (first.empty())
                AddFault(script, ScriptFault::KeyWithoutNames, "key needs key names");
            for (std::string_view name = first; !name.empty(); name = NextWord(rest, at)) {
                const std::string key = KeyFromName(name);
                if (key.empty())
                    AddFault(script, ScriptFault::UnknownKey,
                             "unknown key \"" + std::string(name) + "\"");
                else
                    AddKey(script, key);
            }
        } else if (is("polls")) {
            const double count =
                first.empty() || !NextWord(rest, at).empty() ? -1 : SecondsOf(first);
            if (count < 1 || count != std::floor(count) || count > 1e15) {
                AddFault(script, ScriptFault::PollsWithoutCount,
                         "polls needs a whole number of key polls from 1 on");
            } else {
                step.command = ScriptCommand::Polls;
                step.polls = static_cast<uint64_t>(count);
            }
        } else if (is("shot")) {
            // The name is the rest of the line, so it may hold blanks.
            std::string_view name = TrimRight(TrimLeft(rest.substr(0, rest.find(" #"))));
            if (name.empty() || name[0] == '#') {
                AddFault(script, ScriptFault::ShotWithoutName, "shot needs a file name");
            } else {
                step.command = ScriptCommand::Shot;
                shot = name;
            }
        } else if (is("close")) {
            step.command = ScriptCommand::Close;
        } else if (is("quit")) {
            step.command = ScriptCommand::Quit;
        } else {
            std::string folded(command);
            for (char& c : folded)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            AddFault(script, ScriptFault::UnknownCommand, "unknown command \"" + folded + "\"");
        }
    }
    step.keyCount = static_cast<uint32_t>(script.keyEnds.size()) - step.firstKey;
    step.faultCount = static_cast<uint32_t>(script.faults.size() - firstFault);
    if (step.command == ScriptCommand::Shot) script.texts.emplace_back(shot);
    return true;
}

// Carries out one line; a `wait` sets the time the next line is due.
void CarryOut(ScriptRecord& script, const ScriptStep& step) {
    for (uint32_t i = 0, told = 0; i < step.faultCount; ++i) {
        const uint8_t fault = script.faults[script.nextFault++];
        if (fault & ScriptFaultTold)
            Report(step.lineIndex, script.texts[step.firstText + told++]);
        else
            ++script.untold[fault];
    }
    switch (step.command) {
        case ScriptCommand::Keys:
            for (uint32_t k = 0; k < step.keyCount; ++k) PushKey(KeyAt(script, step.firstKey + k));
            break;
        case ScriptCommand::Wait:
            script.waiting = true;
            script.resumeAt = AddMicros(CurrentBackend().ElapsedMicros(), step.wait);
            break;
        case ScriptCommand::Polls: {
            // The poll under way counts as the first, so that a line that
            // follows `polls 1` reaches the poll that is looking now.
            const PollRecord& poll = PollState();
            const uint64_t done = poll.pollUnderWay && poll.polls > 0 ? poll.polls - 1 : poll.polls;
            script.pollWaiting = true;
            script.pollMark = std::max(script.pollMark, done) + step.polls;
            break;
        }
        case ScriptCommand::Shot:
            TakeShot(step.lineIndex, script.texts[step.firstText]);
            break;
        case ScriptCommand::Close:
            RequestClose();
            break;
        case ScriptCommand::Quit:
            TellUntoldScriptFaults();
            throw ProgramExit{3};
        case ScriptCommand::Nothing:
            break;
    }
}

// Where a wait must stop for the script (NoDeadline: nowhere). Lines due now
// are run by the look that comes before every wait.
Micros NextStop(const ScriptRecord& script) {
    if (!script.active) return NoDeadline;
    if (script.finished) return script.idleEnd;
    if (script.waiting) return script.resumeAt;
    return NoDeadline;
}

// Notes in the poll record until when the script has nothing to do, so that
// polls and waits before then may pass it by without changing what happens.
void NoteQuietScript() {
    PollRecord& poll = PollState();
    const ScriptRecord& script = ScriptState();
    if (script.running) {
        poll.lookAt = 0;
        poll.nextStop = poll.nextLine = NoDeadline;
        poll.pollLook = 0;
        return;
    }
    poll.nextStop = NextStop(script);
    poll.lookAt = poll.nextStop;
    poll.pollLook = script.active && script.pollWaiting && !script.finished
                        ? script.pollMark
                        : std::numeric_limits<uint64_t>::max();
    poll.nextLine = script.active && script.waiting ? script.resumeAt : NoDeadline;
}

}  // namespace

std::string ReadInputScript(const std::string& fileName, std::string& text) {
    const std::string fault = ReadScriptFile(fileName, text);
    if (!fault.empty()) return "cannot read the input script " + fileName + ": " + fault;
    return "";
}

std::string LoadScript(const std::string& text) {
    ScriptRecord& script = ScriptState();
    script = ScriptRecord{};
    script.active = true;
    WakePolls();
    const std::string_view all(text);
    // One step a line at most: room for all of them at once.
    script.steps.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    for (size_t start = 0, index = 0; start < all.size(); ++index) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        // Editors on some systems begin UTF-8 text with a byte-order mark.
        if (index == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        ScriptStep step;
        if (ReadStep(line, index, step, script)) {
            if (OnlyCountsFaults(script, step) && !script.steps.empty() &&
                OnlyCountsFaults(script, script.steps.back()))
                script.steps.back().faultCount += step.faultCount;
            else
                script.steps.push_back(step);
        }
        start = end + 1;
    }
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
                if (backend.ElapsedMicros() < script.resumeAt) break;
                script.waiting = false;
            }
            if (script.pollWaiting) {
                if (PollState().polls < script.pollMark) break;
                script.pollWaiting = false;
            }
            if (script.next >= script.steps.size()) {
                script.finished = true;
                TellUntoldScriptFaults();
                script.idleEnd = AddMicros(backend.ElapsedMicros(),
                                           MicrosFromSeconds(RunState().options.idleLimitSeconds));
                break;
            }
            CarryOut(script, script.steps[script.next++]);
        }
    } catch (...) {
        script.running = false;
        throw;
    }
    script.running = false;
    if (script.finished && backend.ElapsedMicros() >= script.idleEnd) throw ProgramExit{3};
}

void TellUntoldScriptFaults() {
    ScriptRecord& script = ScriptState();
    for (size_t k = 0; k < ScriptFaultKinds; ++k) {
        if (script.untold[k] == 0) continue;
        std::fprintf(stderr, "script: %llu more %s (skipped; the first %u of a kind are told)\n",
                     static_cast<unsigned long long>(script.untold[k]), FaultKindNames[k],
                     ToldFaultsOfAKind);
        script.untold[k] = 0;
    }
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

void AdvanceTo(Micros t) {
    Backend& backend = CurrentBackend();
    PollRecord& poll = PollState();
    // Lines already due decide where the wait must stop.
    if (LookIsDue()) AfterBackendStep();
    for (;;) {
        const Micros stop = std::min(t, poll.nextStop);
        poll.now = backend.WaitUntil(stop);
        if (LookIsDue()) AfterBackendStep();
        if (stop >= t || poll.now >= t) break;
    }
}

}  // namespace platform
