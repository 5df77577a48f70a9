// The campaign's difficulty, measured on the solutions: every rack inside the
// band of its chapter, a gentle first chapter and a hard last third; and the
// table in data/racks/README.md says what the racks measure now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "racks/campaign_fixture.h"
#include "support/test_support.h"
#include "tools/solver/campaign_table.h"

namespace {

using namespace testing_support;

// Every rack measured once, the needed ideas taken as passed (their own test
// searches them).
const std::vector<solver::RackFigures>& Figures() {
    static const std::vector<solver::RackFigures> figures = [] {
        std::vector<solver::RackFigures> all;
        for (const solver::CampaignRack& rack : TheCampaign().racks) {
            solver::StartWorld(PlayDir(), rack.solution.seed);
            all.push_back(solver::MeasureRack(rack, false));
        }
        return all;
    }();
    return figures;
}

std::vector<solver::ParRecord> Par() {
    return solver::ReadParRecords(
        ReadText(std::string(TUMBIX_SOURCE_DIR) + "/data/racks/" + solver::ParFileName));
}

TEST(CampaignCurve, EveryRackKeepsTheBandOfItsChapter) {
    for (const solver::CampaignRack& rack : TheCampaign().racks)
        ASSERT_TRUE(rack.solution.valid) << "rack " << rack.source.number << " has no plan";
    for (const std::string& fault : solver::BandFaults(TheCampaign(), Figures()))
        ADD_FAILURE() << fault;
}

TEST(CampaignCurve, TheReadmeTableIsCurrent) {
    const std::string path = std::string(TUMBIX_SOURCE_DIR) + "/data/racks/README.md";
    const std::string readme = ReadText(path);
    const std::string current =
        solver::WithCampaignTable(readme, solver::CampaignTable(TheCampaign(), Figures(), Par()));
    ASSERT_FALSE(current.empty()) << path << " has lost the marker lines of the table";
    EXPECT_EQ(readme, current) << "the table is out of date: cmake --build build --target "
                                  "campaign_table";
}

}  // namespace

namespace {

TEST(CampaignCurve, TheManualPageGivesEveryRacksPar) {
    const std::string path = solver::ManualPagePath(std::string(TUMBIX_SOURCE_DIR) + "/data");
    const std::string page = ReadText(path);
    const std::string current =
        solver::WithCampaignTable(page, solver::ManualRackTable(TheCampaign(), Par()));
    ASSERT_FALSE(current.empty()) << path << " has lost the marker lines of the rack table";
    EXPECT_EQ(page, current) << "the rack table is out of date: cmake --build build --target "
                                "campaign_table";
}

}  // namespace
