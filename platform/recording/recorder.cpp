/*
 * Writes a run out as a key script whose "#!" lines hold what the run depended on, and compares a
 * replayed run with those lines. Recording and replaying share the record behind RecordingState
 * and may both be on. ReadRecordingLines fills the options and the queue of checks before the run;
 * StartRecording then sets the first checksum and, if asked, opens the output and writes its head.
 * During the run, file reads and trace lines are summed once, and the sums are written, compared
 * or both. FinishRecording closes the last stretch and must come after the last tick.
 */
#include "platform/recording/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/files/pipe_waits.h"
#include "platform/keyboard/key_names.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/program/self_check.h"
#include "platform/recording/recording.h"
#include "platform/speaker/music.h"

namespace platform {

namespace {

// What the "#!" lines begin with; a script player that knows nothing of them
// takes them for comments.
constexpr std::string_view Marker = "#!";
// A file longer than this is summed over its first bytes only.
constexpr size_t LongestSummedFile = 64u << 20;

// The start value and the multiplier are part of the recording format: change either and the sums
// in existing recordings no longer match.
constexpr uint64_t SumStart = 1469598103934665603ull;
// Sums chain: adding "ab" and then "c" gives the sum of "abc", which lets a trace be summed line
// by line. The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
uint64_t AddToSum(uint64_t sum, std::string_view bytes) {
    for (char c : bytes) sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return sum;
}
// Sixteen digits with leading zeros, so 255 gives 00000000000000ff. The fixed width lets sums be
// compared as text, and no sum can equal the word "missing".
std::string SumText(uint64_t sum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return text;
}

// Seventeen significant digits bring the same double back through strtod; 0.1 becomes
// 0.10000000000000001.
std::string NumberWord(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The whole word must be one finite number; otherwise false comes back and value is left alone.
// The copy supplies the terminating zero that strtod needs and a view lacks. errno is cleared
// first because strtod sets it on a range error but does not clear it on success.
bool ReadReal(std::string_view word, double& value) {
    const std::string text(word);
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Up to 1e15 a double holds whole numbers exactly and the cast cannot overflow. The test is on the
// value, not the spelling, so "1e3" reads as 1000.
bool ReadWhole(std::string_view word, long long& value) {
    double v = 0;
    if (!ReadReal(word, v) || v != std::floor(v) || std::fabs(v) > 1e15) return false;
    value = static_cast<long long>(v);
    return true;
}

// The words are views into text, not copies: they must not outlive it, and ReadLine works out
// positions in the line from their addresses.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
        // Blanks at the end of the text leave start at its end, and no empty word is added.
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Does nothing when no recording is open, so RecordKey and RecordClose can call it without asking.
void Write(const std::string& line) {
    RecordingRecord& r = RecordingState();
    if (!r.out) return;
    std::fputs(line.c_str(), r.out);
    std::fputc('\n', r.out);
    // A run that dies still leaves every key up to its end.
    std::fflush(r.out);
}

// Where the replay stands, for its messages.
std::string Where() {
    const RecordingRecord& r = RecordingState();
    return r.ticks == 0 ? "before the first tick" : "after tick " + std::to_string(r.ticks);
}

// Reports the first departure only, since later differences mostly follow from it. The run itself
// goes on; the flag set here also silences Compare and the checks in FinishRecording.
void Depart(const std::string& what) {
    RecordingRecord& r = RecordingState();
    if (r.departed) return;
    r.departed = true;
    std::fprintf(stderr, "%s: the replay departs from its recording %s: %s\n",
                 r.programName.c_str(), Where().c_str(), what.c_str());
    std::fflush(stderr);
}

// The replay saw this; compared with what the recording saw at the same place.
void Compare(const ReplayCheck& seen) {
    RecordingRecord& r = RecordingState();
    if (!r.replaying || r.departed) return;
    // The recorded checks are used up. An event beyond them is a departure in itself, with nothing
    // left to compare it with.
    if (r.nextCheck >= r.checks.size()) {
        if (seen.event == ReplayEvent::File)
            Depart("it reads " + seen.name + ", and the recording had ended its reads");
        else
            Depart("it plays on past the recorded ticks");
        return;
    }
    // Checks are taken strictly in recorded order, so a file read must fall between the same trace
    // checks as it did in the recorded run.
    const ReplayCheck& was = r.checks[r.nextCheck++];
    if (seen.event == ReplayEvent::File) {
        if (was.event != ReplayEvent::File || !SameIgnoringCase(was.name, seen.name))
            Depart("it reads " + seen.name + " where the recorded run " +
                   (was.event == ReplayEvent::File
                        ? "read " + was.name
                        : "went on to tick " + std::to_string(was.tick)));
        else if (was.sum != seen.sum)
            Depart(seen.name + (seen.sum == "missing"  ? " is missing; the recording read it"
                                : was.sum == "missing" ? " is there; the recorded run found none"
                                                       : " is not the file the recorded run read"));
        return;
    }
    if (was.event != ReplayEvent::Trace)
        Depart("the recorded run read " + was.name + " here");
    else if (was.tick != seen.tick || was.sum != seen.sum)
        Depart("the ticks from " + std::to_string(r.stretchStart) + " to " +
               std::to_string(seen.tick) + " differ");
}

// Closes the stretch that ends with the current tick. The comparison comes before the two resets
// because its message names stretchStart. Afterwards stretchStart is ticks + 1, which is how
// FinishRecording recognises an empty stretch.
void EndStretch() {
    RecordingRecord& r = RecordingState();
    const std::string sum = SumText(r.traceSum);
    if (r.out) Write("#! trace " + std::to_string(r.ticks) + " " + sum);
    if (r.replaying) Compare({ReplayEvent::Trace, "", r.ticks, sum});
    r.traceSum = SumStart;
    r.stretchStart = r.ticks + 1;
}

// The bytes of a file for its checksum; false when it cannot be read.
bool ReadForSum(const std::string& name, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The kind of file is
    // then asked of the open descriptor, so the answer is about the very file that will be read.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    std::array<char, 65536> buffer;
    bytes.clear();
    while (bytes.size() < LongestSummedFile) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        // A read broken off by a signal has failed without reaching the end, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

// One "#!" line of a recording into the options and the replay's record.
void ReadLine(std::string_view text, Options& options, bool haveArguments) {
    // The caller has checked that text begins with Marker. A line that fits no branch is dropped
    // without a message. A known word with the wrong number of values falls through to the later
    // branches.
    RecordingRecord& r = RecordingState();
    std::string_view rest = text.substr(Marker.size());
    const std::vector<std::string_view> words = Words(rest);
    if (words.empty()) return;
    const std::string_view what = words[0];
    double real = 0;
    long long whole = 0;
    if (what == "seed" && words.size() == 2 && ReadReal(words[1], real)) {
        if (!options.haveSeed) {
            options.haveSeed = true;
            options.seed = real;
        }
    } else if (what == "clock" && words.size() == 2 && ReadReal(words[1], real)) {
        // The clock is in seconds since midnight, below 86400. It is marked by recordedClock,
        // while haveClock stays as it was, so a time given on the command line wins.
        if (!options.haveClock && real >= 0 && real < 86400) {
            options.clockStart = real;
            options.recordedClock = true;
        }
    } else if (what == "arguments") {
        if (!haveArguments)
            for (size_t i = 1; i < words.size(); ++i) options.arguments.emplace_back(words[i]);
    } else if (what == "file" && words.size() >= 3) {
        // The name may hold blanks: it runs up to the checksum at the end.
        const size_t nameStart = static_cast<size_t>(words[1].data() - rest.data());
        // The words point into rest, so address differences are offsets. In " file MY MAP.DAT
        // 00ff" the name starts at 6 and the sum at 17; the 11 characters between them lose their
        // last blank and leave "MY MAP.DAT".
        const size_t sumStart = static_cast<size_t>(words.back().data() - rest.data());
        std::string_view name = rest.substr(nameStart, sumStart - nameStart);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        r.checks.push_back({ReplayEvent::File, std::string(name), 0, std::string(words.back())});
    } else if (what == "trace" && words.size() == 3 && ReadWhole(words[1], whole) && whole >= 0) {
        r.checks.push_back(
            {ReplayEvent::Trace, "", static_cast<uint64_t>(whole), std::string(words[2])});
    } else if (what == "end" && words.size() >= 2 && ReadWhole(words[1], whole) && whole >= 0) {
        // Only the tick is kept; the status that follows it is not compared.
        r.haveEnd = true;
        r.endTick = static_cast<uint64_t>(whole);
    } else if (what == "program" && words.size() >= 2) {
        // Just the name is taken; the version after it plays no part in the comparison.
        r.recordedProgram = words[1];
    } else if (what == "build" && words.size() == 2) {
        r.recordedBuild = words[1];
    } else if (words.size() == 2 && ReadWhole(words[1], whole) && whole >= INT16_MIN &&
               whole <= INT16_MAX) {
        // Any other name with one whole number is a value for KeptForReplay. The range test makes
        // its later cast to int16_t exact.
        r.kept.emplace_back(std::string(what), static_cast<int>(whole));
    }
}

}  // namespace

RecordingRecord& RecordingState() {
    static RecordingRecord record;
    return record;
}

// The record holds a bare FILE pointer, so the file must be closed before the assignment
// overwrites the pointer.
void ResetRecording() {
    RecordingRecord& r = RecordingState();
    if (r.out) std::fclose(r.out);
    r = RecordingRecord{};
}

std::string BuildStampText() {
    const uint64_t stamp = StampedChecksum();
    return stamp == 0 ? "unstamped" : SumText(stamp);
}

// A line is returned only if reading it back gives the same key: first as a key name, then as
// typed text.
std::string RecordedKeyLine(const std::string& key) {
    const std::string name = KeyName(key);
    // "-" names no key, except the key "-" itself.
    if (name == "-" && key != "-") return "";
    if (name[0] != '#' && KeyFromName(name) == key) return "key " + name;
    // '#' would begin a comment on a key line; a character that is no key
    // name of its own is typed.
    if (key.size() == 1 && KeysFromText(name) == key) return "type " + name;
    return "";
}

std::string ReadRecordingLines(const std::string& keysFile, const std::string& text,
                               Options& options, const std::string& programName) {
    RecordingRecord& r = RecordingState();
    r.programName = programName;
    // Taken before any line is read: the recorded arguments are appended to the same list, which
    // would then no longer show whether the command line gave some.
    const bool haveArguments = !options.arguments.empty();
    std::string_view all(text);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.substr(0, Marker.size()) == Marker) {
            // One "#!" line is enough to make the script a replay, even if ReadLine finds no use
            // for it.
            r.replaying = true;
            ReadLine(line, options, haveArguments);
        }
        start = end + 1;
    }
    if (!r.replaying) return "";
    // One flag for each kept value, so this has to wait until the last line has been read.
    r.keptUsed.assign(r.kept.size(), false);
    // Another program's recording, or another build's, is played all the
    // same: the checks tell where it departs.
    if (!r.recordedProgram.empty() && r.recordedProgram != programName)
        std::fprintf(stderr, "%s: %s is a recording of %s\n", programName.c_str(), keysFile.c_str(),
                     r.recordedProgram.c_str());
    else if (!r.recordedBuild.empty() && r.recordedBuild != BuildStampText())
        std::fprintf(stderr,
                     "%s: %s was recorded with another build of the program (%s); its replay "
                     "may depart\n",
                     programName.c_str(), keysFile.c_str(), r.recordedBuild.c_str());
    return "";
}

// Acts only when a recording is asked for and no seed is given. It must run before StartRecording,
// which writes options.seed into the head. With haveSeed set, Randomize uses that number instead
// of the one passed to it.
void ChooseRecordedSeed(Options& options, double timeOfDayAtStart) {
    if (options.recordFile.empty() || options.haveSeed) return;
    // The clock's reading at the start, as a seeding from the clock would take it.
    options.haveSeed = true;
    options.seed = std::floor(timeOfDayAtStart * TicksPerSecond) / TicksPerSecond;
}

std::string StartRecording(const Options& options, const ProgramInfo& info,
                           double timeOfDayAtStart) {
    RecordingRecord& r = RecordingState();
    // These two are set even when nothing is recorded, because a replay needs them too: its first
    // stretch must start from the same sum as the recorded one.
    r.programName = info.name;
    r.traceSum = SumStart;
    if (options.recordFile.empty()) return "";
    // Opened as the logs are: not through a link another user could have
    // put on the way, and a pipe is waited on.
    const std::string& name = options.recordFile;
    if (LeadsThroughUntrustedLink(name))
        return "cannot write the recording " + name + ": " + std::string(UntrustedLinkMessage);
    const int fd = OpenLogForWriting(name, "the recording " + name);
    // Once fdopen succeeds the stream owns the descriptor and fclose ends both. If it fails, the
    // descriptor is still open and is closed below.
    if (fd >= 0) r.out = fdopen(fd, "w");
    if (!r.out) {
        if (fd >= 0) close(fd);
        return "cannot write the recording " + name;
    }
    r.outName = options.recordFile;
    const std::string program = info.name;
    Write("# A recorded run of " + program + " " + info.version + ". Play it again with");
    Write("#   " + program + " --keys FILE            (in the window, as it was played)");
    Write("#   " + program + " --headless --keys FILE (at once, without a window)");
    Write("# The #! lines hold what the run depended on; the replay compares them.");
    // From here the head is in the form ReadLine takes apart, one fact to a line; the lines above
    // it are plain script comments.
    Write("#! program " + program + " " + info.version);
    Write("#! build " + BuildStampText());
    Write("#! seed " + NumberWord(options.seed));
    Write("#! clock " + NumberWord(timeOfDayAtStart));
    std::string arguments = "#! arguments";
    for (const std::string& a : options.arguments) arguments += " " + a;
    Write(arguments);
    return "";
}

namespace {

// The `polls` line that takes a replay on to this poll; none when it is there.
void MoveMarkTo(uint64_t poll) {
    // Distances are counted from the last mark: with the mark at 10, a key at poll 14 gets "polls
    // 4". A second key in poll 14 gets no line, and the early return also keeps the unsigned
    // difference from wrapping.
    RecordingRecord& r = RecordingState();
    if (poll <= r.lastMark) return;
    Write("polls " + std::to_string(poll - r.lastMark));
    r.lastMark = poll;
}

}  // namespace

void RecordKey(uint64_t poll, const std::string& key) {
    const std::string line = RecordedKeyLine(key);
    MoveMarkTo(poll);
    // The mark has already moved, so the keys after this one keep their timing. Only the length of
    // the key is written.
    if (line.empty()) {
        Write("# a key no script line can press (" + std::to_string(key.size()) + " bytes)");
        return;
    }
    Write(line);
}

void RecordClose() {
    const PollRecord& poll = PollState();
    // With 7 polls made and none under way the close is marked at poll 8; during the seventh it is
    // marked at 7. The mark can therefore lie one beyond the polls made, which FinishRecording
    // allows for.
    MoveMarkTo(poll.pollUnderWay ? poll.polls : poll.polls + 1);
    Write("close");
}

void NoteFileRead(const std::string& name, const std::string& readingName) {
    RecordingRecord& r = RecordingState();
    if (!r.out && !r.replaying) return;
    // Skipped for recording and replay alike, or the two sequences of checks would no longer line
    // up.
    for (const std::string& skipped : r.unchecked)
        if (SameIgnoringCase(skipped, name)) return;
    std::string bytes;
    // The bytes come from readingName, while the line and the comparison carry the program's own
    // name for the file.
    const std::string sum =
        ReadForSum(readingName, bytes) ? SumText(AddToSum(SumStart, bytes)) : "missing";
    if (r.out) Write("#! file " + name + " " + sum);
    if (r.replaying) Compare({ReplayEvent::File, name, 0, sum});
}

bool RecordingWantsTrace() {
    const RecordingRecord& r = RecordingState();
    return r.out || r.replaying;
}

// Each call counts as one tick. The newline is summed too, so the lines "ab" and "c" differ from
// "a" and "bc". With 25 ticks to a check, tick 25 closes 1 to 25 and the next stretch starts at
// 26.
void NoteTraceLine(const std::string& line) {
    RecordingRecord& r = RecordingState();
    ++r.ticks;
    r.traceSum = AddToSum(AddToSum(r.traceSum, line), "\n");
    if (r.ticks % TicksPerTraceCheck == 0) EndStretch();
}

void FinishRecording(int status) {
    RecordingRecord& r = RecordingState();
    // A stretch is open only if ticks came after the last check: after 50 ticks stretchStart is 51
    // and nothing is left, after 60 the ticks 51 to 60 are closed here. A run without ticks writes
    // no trace line.
    if (r.ticks + 1 != r.stretchStart) EndStretch();
    if (r.out) {
        // One poll beyond the last: a replay whose program ends by itself
        // never reaches it, one that was ended from outside ends there.
        const uint64_t polls = PollState().polls;
        // The smaller value keeps the unsigned difference from wrapping when a close was marked
        // beyond the last poll: 40 polls with the mark at 35 give 6, with the mark at 41 they give
        // 1.
        Write("polls " + std::to_string(polls + 1 - std::min(r.lastMark, polls)));
        Write("#! end " + std::to_string(r.ticks) + " " + std::to_string(status));
        std::fclose(r.out);
        // Cleared so that ResetRecording does not close the stream again and later calls to Write
        // do nothing.
        r.out = nullptr;
    }
    // A recording without an end line, as one cut short leaves, has no end tick to compare; then
    // only a file read that is next in the queue is reported.
    if (r.replaying && !r.departed) {
        if (r.haveEnd && r.endTick != r.ticks)
            Depart("it ended after tick " + std::to_string(r.ticks) + ", the recorded run after " +
                   std::to_string(r.endTick));
        else if (r.nextCheck < r.checks.size() && r.checks[r.nextCheck].event == ReplayEvent::File)
            Depart("it ended before reading " + r.checks[r.nextCheck].name);
    }
    r.replaying = false;
}

int16_t KeptForReplay(const char* name, int16_t measured) {
    RecordingRecord& r = RecordingState();
    if (r.out) Write("#! " + std::string(name) + " " + std::to_string(measured));
    if (!r.replaying) return measured;
    for (size_t i = 0; i < r.kept.size(); ++i) {
        // A name may be recorded several times, and its values come back in that order, each once.
        // If 5 and then 7 were kept, the first call gets 5, the second 7 and a third its own
        // measured value.
        if (r.keptUsed[i] || r.kept[i].first != name) continue;
        r.keptUsed[i] = true;
        return static_cast<int16_t>(r.kept[i].second);
    }
    return measured;
}

// Works only on reads that come later, so it must be called before the file is read. A name that
// differs only in case is not added twice.
void KeptByRecording(const std::string& fileName) {
    RecordingRecord& r = RecordingState();
    if (!r.out && !r.replaying) return;
    for (const std::string& name : r.unchecked)
        if (SameIgnoringCase(name, fileName)) return;
    r.unchecked.push_back(fileName);
}

}  // namespace platform
