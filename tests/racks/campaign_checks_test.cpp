// The checks a sharp player's play makes of every rack: no shortcut by the
// stocks or by a wider search, par as the checks find it, a fair checkpoint
// on a long rack, a line at a hand's pace, shipped lines that finish whatever
// the seed and use only what has been taught, every needed idea needed at
// every width where the rack can be done; and the curve and the freshness of
// the whole campaign. A check that a rack still being rebuilt does not pass
// yet is listed in campaign_pending.txt; a listed check that passes fails, so
// that the list only shrinks.
#include "tools/solver/campaign_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "racks/campaign_fixture.h"
#include "support/test_support.h"
#include "tools/solver/rack_likeness.h"

namespace {

using namespace testing_support;

// check -> the racks (0 for the whole campaign) where it is still expected to fail.
const std::map<std::string, std::set<int>>& Pending() {
    static const std::map<std::string, std::set<int>> pending = [] {
        std::map<std::string, std::set<int>> list;
        std::istringstream in(
            ReadText(std::string(TUMBIX_SOURCE_DIR) + "/tests/racks/campaign_pending.txt"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string check;
            words >> check;
            if (!check.empty() && check.back() == ':') check.pop_back();
            std::set<int>& racks = list[check];
            std::string word;
            while (words >> word) racks.insert(word == "campaign" ? 0 : std::stoi(word));
        }
        return list;
    }();
    return pending;
}

bool IsPending(const std::string& check, int rack) {
    const auto it = Pending().find(check);
    return it != Pending().end() && it->second.count(rack) > 0;
}

// Every fault of the named checks fails the test unless it is pending; a
// pending check that holds fails too.
void Judge(int rack, const std::vector<std::string>& checks,
           const std::vector<solver::RackFault>& faults) {
    for (const std::string& check : checks) {
        bool failed = false;
        for (const solver::RackFault& fault : faults) {
            if (fault.check != check) continue;
            failed = true;
            if (IsPending(check, rack))
                std::printf("pending: %s\n", fault.text.c_str());
            else
                ADD_FAILURE() << fault.text;
        }
        if (!failed && IsPending(check, rack))
            ADD_FAILURE() << "rack " << rack << " holds the check \"" << check
                          << "\" now: take it off campaign_pending.txt";
    }
}

std::vector<solver::ParRecord> ParRecords() {
    return solver::ReadParRecords(
        ReadText(std::string(TUMBIX_SOURCE_DIR) + "/data/racks/" + solver::ParFileName));
}

solver::ParRecord ParOf(int rack) {
    for (const solver::ParRecord& r : ParRecords())
        if (r.rack == rack) return r;
    return {};
}

std::vector<int> RackNumbers() {
    std::vector<int> numbers;
    for (const solver::CampaignRack& rack : TheCampaign().racks)
        numbers.push_back(rack.source.number);
    return numbers;
}

const solver::CampaignRack& RackOf(int number) {
    return TheCampaign().racks[static_cast<size_t>(number - 1)];
}

std::string RackName(const ::testing::TestParamInfo<int>& info) {
    return "Rack" + std::to_string(info.param);
}

class RackSearches : public ::testing::TestWithParam<int> {};

TEST_P(RackSearches, FindNoShortcutAFairCheckpointAndAHandsLine) {
    const solver::CampaignRack& rack = RackOf(GetParam());
    ASSERT_TRUE(rack.solution.valid) << "rack " << GetParam() << " has no solution with a plan";
    solver::StartWorld(PlayDir(), rack.solution.seed);
    const solver::RackSearches searches = solver::SearchRackWays(rack);
    Judge(GetParam(), {"shortcut", "par", "checkpoint", "springboard", "hands"},
          solver::SearchFaults(rack, searches, ParOf(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Campaign, RackSearches, ::testing::ValuesIn(RackNumbers()), RackName);

class ShippedLine : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLine, FinishesWithMostSeedsAndOnlyWhatIsTaught) {
    const solver::CampaignRack& rack = RackOf(GetParam());
    ASSERT_TRUE(rack.solution.valid) << "rack " << GetParam() << " has no solution with a plan";
    solver::StartWorld(PlayDir(), rack.solution.seed);
    solver::RackFigures figures;
    figures.seedsFinished = solver::SeedsFinishing(
        static_cast<int16_t>(GetParam()), rack.solution.keys, rack.Wanted(), rack.solution.seed);
    Judge(GetParam(), {"seeds", "taught"},
          solver::LineFaults(rack, figures, solver::TaughtStocks(TheCampaign())));
}

INSTANTIATE_TEST_SUITE_P(Campaign, ShippedLine, ::testing::ValuesIn(RackNumbers()), RackName);

// (rack, idea index) for every needed idea.
std::vector<std::pair<int, int>> NeededIdeas() {
    std::vector<std::pair<int, int>> cases;
    for (const solver::CampaignRack& rack : TheCampaign().racks)
        for (size_t i = 0; i < rack.source.ideas.size(); ++i)
            if (!rack.source.ideas[i].avoid)
                cases.push_back({rack.source.number, static_cast<int>(i)});
    return cases;
}

class NeededIdea : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(NeededIdea, LeavesNoWayAtAnyWidthThatFindsOne) {
    const auto [number, index] = GetParam();
    const solver::CampaignRack& rack = RackOf(number);
    const assets::RackIdea& idea = rack.source.ideas[static_cast<size_t>(index)];
    ASSERT_TRUE(rack.solution.valid) << "rack " << number << " has no solution with a plan";
    solver::StartWorld(PlayDir(), rack.solution.seed);
    const std::vector<int> widths = ParOf(number).routeWidths;
    const solver::IdeaCheck check = solver::CheckNeededIdea(rack, idea, widths);
    // Pending by the idea's place among the rack's idea lines: "idea2: 34".
    const std::string name = "idea" + std::to_string(index + 1);
    std::vector<solver::RackFault> faults;
    if (widths.empty())
        faults.push_back({name, "rack " + std::to_string(number) +
                                    ": par.txt names no width at which the rack can be done"});
    else if (!check.passed)
        faults.push_back({name, "rack " + std::to_string(number) + " can be finished without \"" +
                                    idea.label + "\": a way of " +
                                    std::to_string(check.solvedTicks) + " ticks"});
    // par.txt records the check for the README's table.
    int needed = 0;
    for (int i = 0; i < index; ++i)
        needed += rack.source.ideas[static_cast<size_t>(i)].avoid ? 0 : 1;
    const std::vector<int>& recorded = ParOf(number).neededIdeas;
    EXPECT_TRUE(static_cast<size_t>(needed) < recorded.size() &&
                recorded[static_cast<size_t>(needed)] == (check.passed ? 1 : 0))
        << "par.txt records another result of this check (cmake --build build --target "
           "campaign_table)";
    Judge(number, {name}, faults);
}

INSTANTIATE_TEST_SUITE_P(Campaign, NeededIdea, ::testing::ValuesIn(NeededIdeas()),
                         [](const auto& info) {
                             return "Rack" + std::to_string(info.param.first) + "_Idea" +
                                    std::to_string(info.param.second + 1);
                         });

std::vector<solver::RackFault> CampaignFaults(const std::string& check,
                                              const std::vector<std::string>& texts) {
    std::vector<solver::RackFault> faults;
    for (const std::string& text : texts) faults.push_back({check, text});
    return faults;
}

TEST(CampaignOnPar, RisesInASawToothAndLastsLongEnough) {
    Judge(0, {"curve"}, CampaignFaults("curve", solver::CurveFaults(TheCampaign(), ParRecords())));
}

TEST(CampaignOnPar, EveryRackIsAPlaceOfItsOwn) {
    Judge(0, {"freshness"}, CampaignFaults("freshness", solver::FreshnessFaults(TheCampaign())));
}

// Over each other at the best offset, a rack and itself share every used
// cell, a rack and its copy moved by many cells too, and a line across and a
// line down meet in one of the cells either uses.
TEST(CampaignOnPar, LikenessCountsTheCellsInCommonAtTheBestOffset) {
    assets::Rack a, moved, apart;
    for (int col = 5; col <= 15; ++col) {
        a.grid[static_cast<size_t>(col + library::RackColumns * 3)] = 13;
        moved.grid[static_cast<size_t>(col + 20 + library::RackColumns * 9)] = 13;
    }
    for (int row = 1; row <= 25; ++row) apart.grid[static_cast<size_t>(40 + 45 * row)] = 13;
    EXPECT_DOUBLE_EQ(solver::SharedCells(a, a), 1.0);
    EXPECT_DOUBLE_EQ(solver::SharedCells(a, moved), 1.0);
    EXPECT_NEAR(solver::SharedCells(a, apart), 1.0 / 35.0, 1e-9);
}

}  // namespace
