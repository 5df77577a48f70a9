/*
 * Plays tones and music and checks them in two ways: by the time that has passed, and by the lines
 * of the sound log. A log line gives the start in seconds, the frequency, the length in units of
 * 1/18.2 second, and fg or bg. Elapsed time is checked before the log is read, as reading it
 * starts the platform anew.
 */
#include "platform/speaker/speaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend.h"
#include "support/test_support.h"

namespace platform {
namespace {

using testing_support::ReadLines;
using testing_support::TempDir;

class SpeakerTest : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = TempDir("sound");
        log_ = dir_ + "/sound.log";
        Options o;
        o.soundLog = log_;
        StartForTests(o);
    }
    // Starting without a log keeps later tests from writing to this one's.
    void TearDown() override { StartForTests(); }
    std::vector<std::string> Log() {
        StartForTests();  // closes the log
        return ReadLines(log_);
    }
    TempDir dir_;
    std::string log_;
};

// 18.2 units make one second. The third tone starts after 1.03 units, 1.03 / 18.2 = 0.057 s.
TEST_F(SpeakerTest, ForegroundTonesLetTheirTimePassAndAreLogged) {
    PlayTone(37, 0.03);
    PlayTone(90, 1);
    PlayTone(400, 18.2);
    EXPECT_NEAR(ElapsedSeconds(), 0.03 / 18.2 + 1 / 18.2 + 1.0, 1e-5);
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "0.000 37 0.03 fg");
    EXPECT_EQ(log[1], "0.002 90 1 fg");
    EXPECT_EQ(log[2], "0.057 400 18.2 fg");
}

// A 64th note lasts 0.03125 s, or 0.57 units. All start at 0.000 because the clock stands still in
// the background.
TEST_F(SpeakerTest, BackgroundPlayGoesOnAtOnce) {
    PlayMusic("MB L64 O1 A O2 A");
    EXPECT_EQ(ElapsedSeconds(), 0);
    PlayTone(800, 0.1);  // tones follow the queue's mode too
    EXPECT_EQ(ElapsedSeconds(), 0);
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "0.000 220 0.57 bg");
    EXPECT_EQ(log[1], "0.000 440 0.57 bg");
    EXPECT_EQ(log[2], "0.000 800 0.1 bg");
}

TEST_F(SpeakerTest, ForegroundToneWaitsForTheNotesQueuedBeforeIt) {
    PlayMusic("MB L4 A");  // half a second in the background
    PlayMusic("MF");
    PlayTone(100, 1.82);  // a tenth of a second more
    EXPECT_NEAR(ElapsedSeconds(), 0.6, 1e-6);
}

// Half a second is 0.5 * 18.2 = 9.1 units.
TEST_F(SpeakerTest, MusicNoteLoggedOnceWithWholeLengthAndRestsAsZero) {
    PlayMusic("O2 A N0");
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "0.000 440 9.1 fg");
    EXPECT_EQ(log[1], "0.500 0 9.1 fg");
}

TEST_F(SpeakerTest, BellIsAQuarterSecondAt800Hz) {
    Bell();
    EXPECT_NEAR(ElapsedSeconds(), 0.25, 1e-6);
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "0.000 800 4.55 fg");
}

TEST_F(SpeakerTest, NonsenseTonesAreIgnored) {
    PlayTone(-5, 1);
    PlayTone(100, -1);
    PlayTone(std::nan(""), 1);
    EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace platform
