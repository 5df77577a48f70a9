// How many presses a line asks of a player within a second: a key held down
// repeats itself, so the same key again within two ticks is not a press.
#include "editor/flow/route_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PressCase {
    const char* name;
    std::vector<std::string> keys;  // a tick each, "" for none
    int presses;
};

std::vector<std::string> Repeated(const std::vector<std::string>& part, int times) {
    std::vector<std::string> keys;
    for (int i = 0; i < times; ++i) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

TEST(RouteCheck, CountsThePressesOfTheBusiestSecond) {
    const PressCase cases[] = {
        {"no keys", {"", "", ""}, 0},
        {"one key held", Repeated({"a"}, 40), 1},
        {"one key every other tick is held", Repeated({"a", ""}, 20), 1},
        {"one key every third tick", Repeated({"a", "", ""}, 9), 9},
        {"two keys in turn", Repeated({"a", "b"}, 10), 2},
        {"two keys each twice", Repeated({"a", "a", "b", "b"}, 3), 6},
        // 25 ticks a second: presses every third tick, 9 of them within any second.
        {"a longer line", Repeated({"a", "", ""}, 30), 9},
    };
    for (const PressCase& c : cases)
        EXPECT_EQ(editor::MostPressesInASecond(c.keys), c.presses) << c.name;
}

}  // namespace
