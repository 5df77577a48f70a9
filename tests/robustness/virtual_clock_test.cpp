// Waits on the headless clock always end: a run whose script has ended
// stops after its idle time, whatever that time, while the program waits in
// long pauses. (Idle ends a hair above a whole microsecond were once never
// reached; the alarm turns such a hang into a failure.)
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"

namespace {

TEST(HeadlessWaits, EveryIdleEndIsReached) {
    int unended = 0;
    for (int k = 1; k <= 2000; ++k) {
        platform::Options options;
        options.headless = true;
        options.idleLimitSeconds = 0.0133 * k - 0.0001 * (k % 7);
        platform::StartForTests(options);
        alarm(60);
        try {
            platform::InKey();  // the idle time counts from a clock that has moved
            for (int pause = 0; pause < 1000; ++pause) platform::Sleep(1.0);
            ++unended;
        } catch (const platform::ProgramExit& exit) {
            if (exit.status != 3) ++unended;
        }
        alarm(0);
    }
    EXPECT_EQ(unended, 0);
}

}  // namespace
