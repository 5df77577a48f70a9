// The `polls` line of input scripts: keys that land on the key poll they
// name, whatever the clock does between polls, as recordings rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "support/test_support.h"

namespace platform {
namespace {

using testing_support::TempDir;
using testing_support::WriteText;

[[nodiscard]] TempDir StartWithScript(const std::string& script) {
    TempDir dir("polls");
    WriteText(dir + "/s.keys", script);
    Options o;
    o.keysFile = dir + "/s.keys";
    // A while after the last line, so that its keys are still read.
    o.idleLimitSeconds = 1;
    StartForTests(o);
    return dir;
}

// The poll (from 1) at which each key came, polling until the run ends;
// `clockReads` clock reads and a wait of `waitSeconds` come between polls.
std::vector<std::pair<int, std::string>> KeysByPoll(int clockReads, double waitSeconds,
                                                    int& status) {
    std::vector<std::pair<int, std::string>> keys;
    status = -1;
    try {
        for (int poll = 1; poll < 100000; ++poll) {
            const std::string key = InKey();
            if (!key.empty()) keys.emplace_back(poll, key);
            for (int i = 0; i < clockReads; ++i) Timer();
            if (waitSeconds > 0) Sleep(waitSeconds);
        }
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    return keys;
}

TEST(PollLines, KeysLandOnTheirPollsWhateverTimePassesBetween) {
    using Keys = std::vector<std::pair<int, std::string>>;
    struct Case {
        const char* script;
        Keys keys;
    } cases[] = {
        {"polls 1\nkey a\n", {{1, "a"}}},
        {"polls 3\nkey a\npolls 1\nkey b\npolls 4\nkey c\n", {{3, "a"}, {4, "b"}, {8, "c"}}},
        // Keys of one line are read one a poll; the mark moves from the last.
        {"polls 2\nkey a b\npolls 2\nkey c\n", {{2, "a"}, {3, "b"}, {4, "c"}}},
        {"key a\npolls 5\nkey b\n", {{1, "a"}, {5, "b"}}},
    };
    for (const Case& c : cases) {
        for (const auto& [reads, wait] : {std::pair{0, 0.0}, {50, 0.0}, {3, 0.04}}) {
            const TempDir dir = StartWithScript(c.script);
            int status = 0;
            EXPECT_EQ(KeysByPoll(reads, wait, status), c.keys) << c.script << " reads " << reads;
            EXPECT_EQ(status, 3);
        }
    }
}

TEST(PollLines, AfterAWaitTheCountStartsWhereTheWaitIsSeenToEnd) {
    // Each poll and each pause take 1 ms: the wait's end passes in poll 6 and
    // is seen by the pause after it, so polls 7 and 8 are the two.
    const TempDir dir = StartWithScript("wait 0.0105\npolls 2\nkey a\n");
    int status = 0;
    const auto keys = KeysByPoll(0, 0.001, status);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].second, "a");
    EXPECT_EQ(keys[0].first, 8);
}

TEST(PollLines, BadCountsAreReportedAndSkipped) {
    const TempDir dir =
        StartWithScript("polls 0\npolls -2\npolls 1.5\npolls x\npolls\npolls 2 3\nkey a\n");
    testing::internal::CaptureStderr();
    int status = 0;
    const auto keys = KeysByPoll(0, 0, status);
    std::string expected;
    for (int line = 1; line <= 6; ++line)
        expected += "script line " + std::to_string(line) +
                    ": polls needs a whole number of key polls from 1 on (skipped)\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    EXPECT_EQ(keys, (std::vector<std::pair<int, std::string>>{{1, "a"}}));
}

}  // namespace
}  // namespace platform
