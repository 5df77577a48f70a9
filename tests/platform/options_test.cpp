#include "platform/program/options.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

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
    EXPECT_EQ(JoinArguments(p.options.arguments), "menu x --seed y");
}

TEST(Options, ValuesMayFollowAnEqualsSign) {
    ParsedOptions p = ParseOptions({"--keys=a.keys", "--seed=3", "--other=1", "--trace="});
    EXPECT_EQ(p.options.keysFile, "a.keys");
    EXPECT_EQ(p.options.seed, 3);
    EXPECT_NE(p.error, "");  // an empty trace file name
    EXPECT_EQ(ParseOptions({"--other=1"}).options.arguments, std::vector<std::string>{"--other=1"});
}

TEST(Options, HelpVersionAndNoArguments) {
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_TRUE(ParseOptions({"--version"}).version);
    ParsedOptions none = ParseOptions({});
    EXPECT_EQ(JoinArguments(none.options.arguments), "");
    EXPECT_EQ(none.options.clockStart, 43200);
    EXPECT_FALSE(none.options.haveSeed);
}

TEST(Options, BadValuesAreErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--keys"},       {"--seed", "abc"},  {"--clock", "-1"}, {"--clock", "86400"},
        {"--scale", "0"}, {"--scale", "2.5"}, {"--trace", ""},   {"--seed"},
        {"--folder"},     {"--folder", ""},   {"--folder="},
    };
    for (const auto& c : cases) EXPECT_NE(ParseOptions(c).error, "") << c[0];
}

}  // namespace
}  // namespace platform
