// Every shipped rack can be finished: its solution script, played headless
// with a fixed seed from the start of the game, reaches the rack's exit (the
// last rack's final goal) and the game says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "tools/assets/racks.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::vector<int> ShippedRackNumbers() {
    std::vector<int> numbers;
    size_t count = assets::RackSources(std::string(TUMBIX_DATA_DIR) + "/racks").size();
    for (size_t n = 1; n <= count; ++n) numbers.push_back(static_cast<int>(n));
    return numbers;
}

// The play folder's shipped files without the programs, in a folder of its own.
TempDir PlayFolderCopy(int rack) {
    TempDir dir("solution" + std::to_string(rack));
    for (const fs::directory_entry& entry : fs::directory_iterator(PlayDir())) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "tumbix" && name != "tileforg")
            fs::copy_file(entry.path(), dir + "/" + name);
    }
    WriteText(dir + "/TUMBIX.CFG", "VGA SPEAKER\r\n");
    return dir;
}

class RackSolution : public ::testing::TestWithParam<int> {};

TEST_P(RackSolution, ReachesTheExit) {
    int rack = GetParam();
    std::string solution =
        std::string(TUMBIX_DATA_DIR) + "/racks/rack" + std::to_string(rack) + ".keys";
    ASSERT_TRUE(FileExistsAt(solution)) << "rack " << rack << " has no solution";
    const TempDir dir = PlayFolderCopy(rack);
    RunResult run = RunHeadless(
        TumbixBinary(), dir, ReadText(solution) + "\nwait 1\nshot result.txt\n", {"--seed", "1"});
    EXPECT_EQ(run.status, 3) << run.output;
    std::string screen = ReadText(dir + "/result.txt");
    bool last = rack == static_cast<int>(ShippedRackNumbers().size());
    std::string expected = last ? "You made it!" : "Rack " + std::to_string(rack) + " COMPLETED";
    EXPECT_NE(screen.find(expected), std::string::npos) << "the screen at the end:\n" << screen;
    if (!last) {
        EXPECT_EQ(screen.find("TIME BONUS: -"), std::string::npos) << "time ran out";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedRacks, RackSolution, ::testing::ValuesIn(ShippedRackNumbers()),
                         [](const auto& info) { return "rack" + std::to_string(info.param); });

}  // namespace
