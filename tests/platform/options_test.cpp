/*
 * Checks how ParseOptions splits a command line into platform settings and the words left for the
 * program. Recognised options are taken out along with their values, and the remaining words keep
 * their order in options.arguments. Problems are reported in the error text of the result, empty
 * when the line is sound, and unknownOption tells an unrecognised option from a bad value.
 */
#include "platform/program/options.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One line mixes options with plain words. The -- is dropped and ends the options, so the second
// --seed and its y reach the program and the seed stays 5.
TEST(Options, PlatformOptionsAreRemoved) {
    ParsedOptions p = ParseOptions({"--headless", "menu", "--keys", "s.keys", "--seed", "5",
                                    "--clock", "100.5", "--sound-log", "s.log", "--trace", "t.txt",
                                    "--scale", "3", "--fullscreen", "x", "--", "--seed", "y"});
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.keysFile, "s.keys");
    EXPECT_TRUE(p.options.haveSeed);
    EXPECT_EQ(p.options.seed, 5);
    EXPECT_EQ(p.options.clockStart, 100.5);
    EXPECT_EQ(p.options.soundLog, "s.log");
    EXPECT_EQ(p.options.traceFile, "t.txt");
    EXPECT_EQ(p.options.scale, 3);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(ParseOptions({"--folder", "my racks"}).options.folder, "my racks");
    EXPECT_EQ(ParseOptions({"--record", "game.keys"}).options.recordFile, "game.keys");
    EXPECT_EQ(ParseOptions({"--record=game.keys"}).options.recordFile, "game.keys");
    // The flag tells a clock that was given from the default start value, which is set either way.
    EXPECT_TRUE(p.options.haveClock);
    EXPECT_FALSE(ParseOptions({}).options.haveClock);
    EXPECT_EQ(JoinArguments(p.options.arguments), "menu x --seed y");
}

TEST(Options, ValuesMayFollowAnEqualsSign) {
    // The bad --trace= comes last, and the options before it are still filled in.
    ParsedOptions p = ParseOptions({"--keys=a.keys", "--seed=3", "--trace="});
    EXPECT_EQ(p.options.keysFile, "a.keys");
    EXPECT_EQ(p.options.seed, 3);
    EXPECT_NE(p.error, "");  // an empty trace file name
    // The option is known and only its value is bad, so the flag stays clear.
    EXPECT_FALSE(p.unknownOption);
}

// Anything that looks like an option and is none stops the start; the
// program's own words, and everything after --, are its arguments.
TEST(Options, UnknownOptionsAreRefusedAndPlainWordsPassOn) {
    struct Case {
        std::vector<std::string> line;
        std::string error;                   // "" when the line is sound
        std::vector<std::string> arguments;  // what the program is given
    };
    // Names are case-sensitive, so --Headless is unknown. A lone - is a plain word, and an option
    // that needs a value takes the next word even if that starts with a dash.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus", {}},
        {{"-h"}, "unknown option -h", {}},
        {{"--other=1"}, "unknown option --other=1", {}},
        {{"--headless", "x", "--Headless"}, "unknown option --Headless", {}},
        {{"--", "--bogus", "-h", "--headless"}, "", {"--bogus", "-h", "--headless"}},
        {{"x"}, "", {"x"}},
        {{"menu", "-"}, "", {"menu", "-"}},
        {{"--keys", "-h"}, "", {}},  // a value, not an option
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line[0] + " ... (" + std::to_string(c.line.size()) + " words)");
        const ParsedOptions p = ParseOptions(c.line);
        EXPECT_EQ(p.error, c.error);
        // In this table the only errors are unknown options, so the flag must agree with the error
        // text.
        EXPECT_EQ(p.unknownOption, !c.error.empty());
        // The arguments are compared only for sound lines; what they hold after an error is left
        // open.
        if (c.error.empty()) {
            EXPECT_EQ(p.options.arguments, c.arguments);
        }
    }
}

TEST(Options, HelpVersionAndNoArguments) {
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_TRUE(ParseOptions({"--version"}).version);
    ParsedOptions none = ParseOptions({});
    EXPECT_EQ(JoinArguments(none.options.arguments), "");
    // Without --clock the start is 43200, while haveSeed stays false so that a missing seed can be
    // told from a given one.
    EXPECT_EQ(none.options.clockStart, 43200);
    EXPECT_FALSE(none.options.haveSeed);
}

TEST(Options, BadValuesAreErrors) {
    // Covers values that are missing, empty, not numeric or out of range. The clock must stay
    // below 86400, and the scale must be a whole number, although the clock takes fractions such
    // as 100.5.
    const std::vector<std::vector<std::string>> cases = {
        {"--keys"},       {"--seed", "abc"},  {"--clock", "-1"}, {"--clock", "86400"},
        {"--scale", "0"}, {"--scale", "2.5"}, {"--trace", ""},   {"--seed"},
        {"--folder"},     {"--folder", ""},   {"--folder="},     {"--record"},
        {"--record", ""},
    };
    // Only the presence of an error is checked, so its wording may change.
    for (const auto& c : cases) EXPECT_NE(ParseOptions(c).error, "") << c[0];
}

}  // namespace
}  // namespace platform
