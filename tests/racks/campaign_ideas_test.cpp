// Every rack's idea is what the rack is about: a danger to avoid lies within
// reach of the solution's line (a needed idea's searches are the campaign
// checks' own test).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/state/game_state.h"
#include "racks/campaign_fixture.h"
#include "support/test_support.h"
#include "tools/solver/campaign_checks.h"

namespace {

using namespace testing_support;
using game::GameState;
using game::RackGrid;

// Cells of the rack grid that still hold a gem (either half).
int PickupCells() {
    int cells = 0;
    for (int16_t block : RackGrid().Cells) cells += block == 34 || block == 35 ? 1 : 0;
    return cells;
}

bool InDraft(int rack) {
    const assets::Chapter* chapter = assets::ChapterOf(TheCampaign().chapters, rack);
    return chapter == nullptr || chapter->draft;
}

// (rack, idea index) for every danger of the campaign's finished chapters.
std::vector<std::pair<int, int>> IdeaCases() {
    std::vector<std::pair<int, int>> cases;
    for (const solver::CampaignRack& rack : TheCampaign().racks)
        for (size_t i = 0; i < rack.source.ideas.size() && !InDraft(rack.source.number); ++i)
            if (rack.source.ideas[i].avoid)
                cases.push_back({rack.source.number, static_cast<int>(i)});
    return cases;
}

class RackIdea : public ::testing::TestWithParam<std::pair<int, int>> {};
// While every chapter is a draft there is no idea to check.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RackIdea);

TEST_P(RackIdea, IsPassedClose) {
    const auto [number, index] = GetParam();
    const solver::CampaignRack& rack = TheCampaign().racks[static_cast<size_t>(number - 1)];
    const assets::RackIdea& idea = rack.source.ideas[static_cast<size_t>(index)];
    ASSERT_TRUE(rack.solution.valid) << "rack " << number << " has no solution with a plan";
    solver::StartWorld(PlayDir(), rack.solution.seed);
    const solver::IdeaCheck check = solver::CheckIdea(rack, idea);
    EXPECT_TRUE(check.passed) << "rack " << number << ": the line keeps " << check.approach
                              << " pixels from \"" << idea.label << "\" (at most "
                              << solver::ReachPixels << " wanted)";
}

INSTANTIATE_TEST_SUITE_P(Campaign, RackIdea, ::testing::ValuesIn(IdeaCases()),
                         [](const auto& info) {
                             return "Rack" + std::to_string(info.param.first) + "_Idea" +
                                    std::to_string(info.param.second + 1);
                         });

TEST(RackIdeas, EveryRackNamesOne) {
    for (const solver::CampaignRack& rack : TheCampaign().racks) {
        if (InDraft(rack.source.number)) continue;
        EXPECT_FALSE(rack.source.ideas.empty()) << "rack " << rack.source.number;
    }
}

// The start search takes the first block 1..43 other than floor, so a pit or
// an exit early in a rack's rows would be where the ball begins: every rack
// begins on a pad or on a platform. (A hard rack begins on a platform, so that
// Space cannot make a springboard of its start.)
bool IsStartBlock(int block) {
    return block == 1 || block == 11 || (block >= 4 && block <= 7) || (block >= 15 && block <= 22);
}

TEST(RackIdeas, EveryRackBeginsOnAPadOrAPlatform) {
    for (const solver::CampaignRack& rack : TheCampaign().racks) {
        int col = 0, row = 0;
        ASSERT_TRUE(assets::FindStartBlock(rack.source, col, row)) << "rack " << rack.source.number;
        const int block = rack.source.At(col, row);
        EXPECT_TRUE(IsStartBlock(block)) << "rack " << rack.source.number << " begins on block "
                                         << block << " at column " << col << ", row " << row;
    }
}

// The catalogue has no dead weight: every block 1..141 (142 and 143 are the
// blank and the lost ball) stands in some rack.
TEST(RackIdeas, EveryBlockOfTheCatalogueLiesInSomeRack) {
    if (assets::AnyDraft(TheCampaign().chapters)) GTEST_SKIP() << "a chapter is still a draft";
    std::set<int> used;
    for (const solver::CampaignRack& rack : TheCampaign().racks)
        used.insert(rack.source.grid.begin(), rack.source.grid.end());
    std::string missing;
    for (int block = 1; block <= 141; ++block)
        if (!used.count(block)) {
            missing += ' ';
            missing += std::to_string(block);
        }
    EXPECT_EQ(missing, "") << "blocks that no rack holds";
}

// The instructions promise the springboard, the booster and the gems: some
// rack's solution spends a springboard (Space) and collects a gem, and the
// booster stands in racks. (No rack needs x: keys bring the ball to its top
// speed within six pixels, so a booster made of a pad only ever saves a
// moment, and a solution has no reason to spend one.)
TEST(RackIdeas, TheSpringboardTheBoosterAndTheGemsAppear) {
    if (assets::AnyDraft(TheCampaign().chapters)) GTEST_SKIP() << "a chapter is still a draft";
    bool springboard = false, gem = false, booster = false;
    for (const solver::CampaignRack& rack : TheCampaign().racks) {
        for (int16_t block : rack.source.grid) booster = booster || block == 27 || block == 28;
        if (!rack.solution.valid) continue;
        solver::StartWorld(PlayDir(), rack.solution.seed);
        ASSERT_EQ(solver::BeginRack(static_cast<int16_t>(rack.source.number)), "");
        for (const std::string& key : rack.solution.keys) {
            const int16_t stockBefore = GameState().StockA;
            const int pickupsBefore = PickupCells();
            solver::StepTick(key);
            springboard = springboard || GameState().StockA < stockBefore;
            gem = gem || PickupCells() < pickupsBefore;
            if (solver::CurrentOutcome() != solver::Outcome::Playing) break;
        }
    }
    EXPECT_TRUE(springboard) << "no solution spends a springboard (Space)";
    EXPECT_TRUE(gem) << "no solution collects a gem";
    EXPECT_TRUE(booster) << "no rack holds the booster (blocks 27 and 28)";
}

}  // namespace
