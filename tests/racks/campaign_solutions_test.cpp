// Each rack's solution script, played from the game's first screen with the
// real game, must finish the rack: the trace reaches the next rack, and the
// last rack ends on the winning message.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const char* EndShot = "end.txt";

// A solution ends while its rack's box shows; the test keeps that in a shot,
// then answers the completion box so that the next rack begins.
std::string Ending(bool finalRack) {
    std::string ending = std::string("\nshot ") + EndShot + "\n";
    if (!finalRack) ending += "key Enter\nwait 1.5\n";
    return ending;
}

// The rack numbers of the sources rackN.txt, in order.
std::vector<int> RackNumbers() {
    std::vector<int> numbers;
    const std::regex name("rack([0-9]+)\\.txt");
    for (const auto& entry : fs::directory_iterator(TUMBIX_RACKS_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) numbers.push_back(std::stoi(m[1]));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string SolutionPath(int rack) {
    return std::string(TUMBIX_RACKS_DIR) + "/rack" + std::to_string(rack) + ".keys";
}

// The seed the script was made with: its "# seed N" line.
std::string SeedOf(const std::string& script) {
    std::smatch m;
    if (std::regex_search(script, m, std::regex("(^|\n)# seed ([0-9]+)"))) return m[2];
    return "";
}

// A copy of the play folder's data files with the configuration to play in.
TempDir PlayFolderCopy(int rack, const std::string& configuration) {
    TempDir dir("rack" + std::to_string(rack));
    for (const auto& entry : fs::directory_iterator(PlayDir())) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file == "tumbix" || file == "tileforg") continue;
        fs::copy_file(entry.path(), dir + "/" + file, fs::copy_options::overwrite_existing);
    }
    WriteText(dir + "/TUMBIX.CFG", configuration + "\r\n");
    return dir;
}

// The scripts play alike in every mode, with sound and without (sound holds
// the game up at every pixel the ball enters).
const char* const Configurations[] = {"CGA NONE",    "CGA SPEAKER", "EGA NONE",
                                      "EGA SPEAKER", "VGA NONE",    "VGA SPEAKER"};

class RackSolution : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(RackSolution, FinishesTheRack) {
    const int rack = std::get<0>(GetParam());
    const std::string configuration = std::get<1>(GetParam());
    const std::vector<int> racks = RackNumbers();
    const bool finalRack = rack == racks.back();
    ASSERT_TRUE(FileExistsAt(SolutionPath(rack))) << "rack " << rack << " has no solution";
    const std::string script = ReadText(SolutionPath(rack));
    const std::string seed = SeedOf(script);
    ASSERT_FALSE(seed.empty()) << "the solution of rack " << rack << " names no seed";

    const TempDir dir = PlayFolderCopy(rack, configuration);
    const RunResult run = RunHeadless(TumbixBinary(), dir, script + Ending(finalRack),
                                      {"--seed", seed, "--trace", "trace.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(run.output.find("script line"), std::string::npos) << run.output;

    const std::vector<TraceLine> ticks = ReadTrace(dir + "/trace.txt");
    ASSERT_FALSE(ticks.empty()) << "the game played no tick";
    bool played = false, reachedNext = false;
    int lives = -1;
    for (const TraceLine& t : ticks) {
        if (t.rack == rack) {
            // Solutions play each rack in one life; a gem may add a ball.
            if (played) {
                EXPECT_GE(t.lives, lives) << "rack " << rack << " lost a ball";
            }
            played = true;
            lives = t.lives;
        }
        if (t.rack == rack + 1) reachedNext = true;
    }
    EXPECT_TRUE(played) << "rack " << rack << " was never played";
    ASSERT_TRUE(FileExistsAt(dir + "/" + EndShot)) << "no shot at the script's end";
    const std::string box =
        finalRack ? "You made it!" : "Rack " + std::to_string(rack) + " COMPLETED";
    EXPECT_NE(ReadText(dir + "/" + EndShot).find(box), std::string::npos)
        << "the screen at the script's end:\n"
        << ReadText(dir + "/" + EndShot);
    if (!finalRack) {
        EXPECT_TRUE(reachedNext) << "rack " << rack << " was not finished";
        EXPECT_EQ(ReadText(dir + "/" + EndShot).find("TIME BONUS: -"), std::string::npos)
            << "rack " << rack << " finished after its time ran out";
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, RackSolution,
                         ::testing::Combine(::testing::ValuesIn(RackNumbers()),
                                            ::testing::ValuesIn(Configurations)),
                         [](const ::testing::TestParamInfo<RackSolution::ParamType>& info) {
                             std::string name =
                                 "Rack" + std::to_string(std::get<0>(info.param)) + "_";
                             for (const char* c = std::get<1>(info.param); *c != '\0'; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

// The campaign has a solution for every rack and no script without its rack.
TEST(RackSolutions, EveryRackHasOneAndOnlyRacksHaveThem) {
    const std::vector<int> racks = RackNumbers();
    ASSERT_FALSE(racks.empty());
    for (int rack : racks) EXPECT_TRUE(FileExistsAt(SolutionPath(rack))) << "rack " << rack;
    const std::regex name("rack([0-9]+)\\.keys");
    for (const auto& entry : fs::directory_iterator(TUMBIX_RACKS_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        EXPECT_NE(std::find(racks.begin(), racks.end(), std::stoi(m[1])), racks.end())
            << file << " has no rack";
    }
}

}  // namespace
