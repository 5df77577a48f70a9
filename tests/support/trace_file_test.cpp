// The trace reader takes the game's lines exactly and refuses anything else.
#include "support/trace_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_support.h"

namespace {

using testing_support::TraceLine;

TEST(TraceFile, ReadsEveryFieldWithItsExactValue) {
    const testing_support::TempDir dir("trace");
    // The literals break in another place than the file does: the first line ends after "1234 3",
    // and the second starts with tick 13.
    testing_support::WriteText(dir + "/t.txt",
                               "12 2 Right 41.4000015 27 0.400000006 -0.100000001 11 309.799988 "
                               "1234 3\n13 2 - 41.8000031 27 0.400000006 0 11 309.399994 1234 3\n");
    const auto lines = testing_support::ReadTrace(dir + "/t.txt");
    ASSERT_EQ(lines.size(), 2u);
    const TraceLine& t = lines[0];
    EXPECT_EQ(t.tick, 12);
    EXPECT_EQ(t.rack, 2);
    EXPECT_EQ(t.key, "Right");
    // Exact comparison works because nine significant digits are enough to give back the same
    // float: 41.4000015 reads as 41.4f.
    EXPECT_EQ(t.x, 41.4f);
    EXPECT_EQ(t.y, 27.0f);
    EXPECT_EQ(t.vx, 0.4f);
    EXPECT_EQ(t.vy, -0.1f);
    EXPECT_EQ(t.ground, 11);
    EXPECT_EQ(t.timeLeft, 309.8f);
    EXPECT_EQ(t.score, 1234);
    EXPECT_EQ(t.lives, 3);
    // The dash for no key is read as an ordinary word, so the fields after it keep their places.
    EXPECT_EQ(lines[1].key, "-");
    EXPECT_EQ(lines[1].tick, 13);
}

TEST(TraceFile, ALineOfAnotherShapeIsNamed) {
    // The word "fast" stops the reading at vx, and the stream stays failed for the fields after
    // it; the empty line fails at the very first field.
    const char* const lines[] = {
        "12 2 Right 41 27 0 0 11 309 1234",          // a field short
        "12 2 Right 41 27 0 0 11 309 1234 3 extra",  // a field over
        "12 2 Right 41 27 fast 0 11 309 1234 3",     // a word for a number
        "",                                          // an empty line
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        TraceLine t;
        EXPECT_FALSE(testing_support::ParseTraceLine(line, t));
        const testing_support::TempDir dir("trace");
        testing_support::WriteText(dir + "/t.txt",
                                   std::string("1 1 - 0 0 0 0 0 0 0 4\n") + line + "\n");
        try {
            testing_support::ReadTrace(dir + "/t.txt");
            // Reached only when nothing was thrown; without it a reader that took the bad line
            // would pass unnoticed.
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(TraceFile, NoFileIsNoTick) {
    // ReadLines gives no lines for a file it cannot open, so there is nothing to parse and nothing
    // is thrown.
    EXPECT_TRUE(testing_support::ReadTrace("/nonexistent/trace.txt").empty());
}

}  // namespace
