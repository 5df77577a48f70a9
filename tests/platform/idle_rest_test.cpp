// The idle-rest policy the window and the page share: how long a run of
// empty polls goes before each kind of rest, the busy wait on the clock, and
// a deep rest cut short by the script's next line.
#include "platform/clock/idle_rest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::IdleRest;
using platform::PollRest;

TEST(IdleRest, EmptyPollsInARowRestLongerAndAKeyOrAWaitStartsAfresh) {
    IdleRest idle;
    const struct {
        int emptyPolls;  // in a row, this one included
        PollRest rest;
    } steps[] = {{1, PollRest::None},       {3, PollRest::None},      {4, PollRest::Rest},
                 {49, PollRest::Rest},      {50, PollRest::LongRest}, {99, PollRest::LongRest},
                 {100, PollRest::DeepRest}, {500, PollRest::DeepRest}};
    int polls = 0;
    for (const auto& step : steps) {
        PollRest rest = PollRest::None;
        while (polls < step.emptyPolls) {
            rest = idle.OnPoll(false);
            ++polls;
        }
        EXPECT_EQ(rest, step.rest) << step.emptyPolls << " empty polls";
    }
    EXPECT_EQ(idle.OnPoll(true), PollRest::None);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(idle.OnPoll(false), PollRest::None);
    EXPECT_EQ(idle.OnPoll(false), PollRest::Rest);
    idle.OnWait();
    EXPECT_EQ(idle.OnPoll(false), PollRest::None);
}

TEST(IdleRest, ABusyWaitOnTheClockRestsNowAndThenUntilAPollOrAWait) {
    IdleRest idle;
    std::vector<long> rests;
    for (long read = 1; read <= 3100; ++read)
        if (idle.OnClockRead()) rests.push_back(read);
    EXPECT_EQ(rests, (std::vector<long>{2000, 2500, 3000}));
    EXPECT_EQ(idle.ClockReads(), 3100);
    idle.OnPoll(false);
    EXPECT_EQ(idle.ClockReads(), 0);
    for (long read = 1; read < 2000; ++read) EXPECT_FALSE(idle.OnClockRead());
    idle.OnWait();
    EXPECT_FALSE(idle.OnClockRead());
}

TEST(IdleRest, ADeepRestEndsWhenTheScriptsNextLineIsDue) {
    const struct {
        platform::Micros nextLineDue, now;
        int milliseconds;
    } cases[] = {
        {platform::NoDeadline, 5'000'000, 100},  // nothing waits
        {5'300'000, 5'000'000, 100},             // due later than a whole rest
        {5'100'000, 5'000'000, 100},             // due just as a rest ends
        {5'040'500, 5'000'000, 40},              // due sooner: the whole milliseconds left
        {5'000'200, 5'000'000, 1},               // under a millisecond: still one
        {4'000'000, 5'000'000, 1},               // overdue: one
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DeepRestFor(100, c.nextLineDue, c.now), c.milliseconds)
            << c.nextLineDue << " at " << c.now;
}

}  // namespace
