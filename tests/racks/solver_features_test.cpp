// The solver's campaign features on small racks of the shipped blocks: a
// search that may not use a ground code, block or stock; the perturbed copies
// of a line; the nearest approach to a danger; the plan read back from a
// script; and the band rules and the table built from a campaign's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/settings/settings.h"
#include "support/test_support.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/campaign_table.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/line_choice.h"
#include "tools/solver/line_reach.h"
#include "tools/solver/solution_script.h"
#include "tools/solver/solver_world.h"

namespace {

using namespace testing_support;
using library::KeyIns;
using library::KeyPgDn;
using library::KeyUp;
namespace fs = std::filesystem;

// Builds small racks in a temporary folder, lets the solver search them and checks which ways it
// finds, then checks the solver's plain-data helpers without a rack. In the fixture tests Play
// must come first: it writes the rack file and starts the solver's world on that folder. Search
// then begins the rack afresh and returns a plan, whose keys are replayed or measured. The later
// tests fill campaigns, figures and records by hand, and mostly write them out as text and read
// them back.
constexpr int16_t Floor = 13, PadLeft = 11, PadRight = 1, Exit = 8, JumpRing = 40, Mud = 12;
constexpr int16_t Bumper = 10;

// One change to the default rack, in zero-based grid columns and rows. A block of 0 takes the
// floor away, which is how the tests cut their gaps.
struct Cell {
    int col, row;
    int16_t block;
};

// Floor over columns 3..20 of rows 3..8 unless a cell says otherwise, the pad
// at (4, 3), the exit at (18, 6).
class SmallRack : public ::testing::Test {
   protected:
    // Returns void because ASSERT_EQ leaves the function with a plain return, which a function
    // with a result could not compile.
    void Play(const std::vector<Cell>& cells, bool floor = true) {
        std::vector<int16_t> grid(45 * 28, 0);
        auto set = [&grid](int col, int row, int16_t v) {
            // The grid is stored row by row, 45 cells to a row, so the pad at (4, 3) lands at
            // index 4 + 45 * 3 = 139.
            grid[static_cast<size_t>(col + 45 * row)] = v;
        };
        if (floor)
            for (int row = 3; row <= 8; ++row)
                for (int col = 3; col <= 20; ++col) set(col, row, Floor);
        set(4, 3, PadLeft);
        set(5, 3, PadRight);
        set(18, 6, Exit);
        // The cells are set last so that they win over the floor, the pad and the exit. Where two
        // cells name the same place, the later one counts.
        for (const Cell& c : cells) set(c.col, c.row, c.block);
        dir = TempDir("solver-features");
        for (const char* file : {"ground.dat", "TUMBIX.EGL", "TUMBIXH.EGL"})
            fs::copy_file(std::string(PlayDir()) + "/" + file, dir + "/" + file);
        // The rack file must be in the folder before BeginRack(1) below, and its name carries the
        // same number 1 that each BeginRack here asks for.
        WriteFile(dir + "/rack1.rbl", RackFile(grid));
        solver::StartWorld(dir, 1);
        ASSERT_EQ(solver::BeginRack(1), "");
    }
    solver::Plan Search(const solver::Forbidden& forbidden = {}, int maxTicks = 300,
                        int finishWindow = 0) {
        solver::SearchOptions options;
        options.beamWidth = 100;
        options.maxTicks = maxTicks;
        options.forbidden = forbidden;
        options.finishWindow = finishWindow;
        // Each search begins the rack again, so one test can search several times under different
        // bans without one search starting where another ended. It is EXPECT_EQ because the
        // function returns a value and ASSERT_EQ would not compile.
        EXPECT_EQ(solver::BeginRack(1), "");
        return solver::SearchRack(options);
    }
    TempDir dir;
};

// A wall of mud from top to bottom of the floor (column 11), or a gap that
// only a jump ring crosses: the search finds a way, and none when it may not
// enter what the way needs.
TEST_F(SmallRack, ASearchWithoutTheWaysOnlyGroundFindsNothing) {
    // The wall must fill all six floor rows. The pad is at column 4 and the exit at column 18, so
    // a single row left open would give a way round and the forbidden searches would succeed.
    std::vector<Cell> mudWall;
    for (int row = 3; row <= 8; ++row) mudWall.push_back({11, row, Mud});
    Play(mudWall);
    EXPECT_TRUE(Search().solved);
    solver::Forbidden noMud;
    // The same wall is barred in two ways: here by its ground code 7, below by its block number
    // 12. These are separate numberings, so a value from one must not be passed to the other.
    noMud.ForbidCode(7);
    EXPECT_FALSE(Search(noMud).solved);
    solver::Forbidden noMudBlock;
    noMudBlock.ForbidBlock(Mud);
    EXPECT_FALSE(Search(noMudBlock).solved);
    // The control case: a ban on something this rack lacks must not cost the solution, which shows
    // that the failures above come from the mud and not from having a ban at all.
    solver::Forbidden noBumpers;
    noBumpers.ForbidCode(5);
    EXPECT_TRUE(Search(noBumpers).solved) << "the rack holds no bumper";
}

TEST_F(SmallRack, ASearchWithoutTheJumpRingStopsAtTheGap) {
    std::vector<Cell> gap;
    for (int row = 3; row <= 8; ++row)
        for (int col = 12; col <= 13; ++col) gap.push_back({col, row, 0});
    // The rings fill column 11 on every floor row, directly before the gap at columns 12 and 13,
    // so the ball cannot reach the gap from the floor without meeting one.
    for (int row = 3; row <= 8; ++row) gap.push_back({11, row, JumpRing});
    Play(gap);
    EXPECT_TRUE(Search().solved);
    solver::Forbidden noJump;
    noJump.ForbidBlock(JumpRing);
    EXPECT_FALSE(Search(noJump, 120).solved);
}

// A gap wider than any push carries the ball over: only a springboard made of
// the pad beside it (Space) crosses it.
TEST_F(SmallRack, ASearchWithoutTheSpringboardKeyFindsNothing) {
    std::vector<Cell> gap;
    for (int row = 3; row <= 8; ++row)
        for (int col = 10; col <= 13; ++col) gap.push_back({col, row, 0});
    gap.push_back({8, 6, PadLeft});
    gap.push_back({9, 6, PadRight});
    Play(gap);
    solver::Forbidden noSpringboard;
    // This bars a stock instead of a kind of ground, so it acts on the keys a search may press:
    // Space and Ins are both withheld, while a key such as x is still offered.
    noSpringboard.stockA = true;
    EXPECT_FALSE(noSpringboard.Offers(" "));
    EXPECT_FALSE(noSpringboard.Offers(KeyIns));
    EXPECT_TRUE(noSpringboard.Offers("x"));
    EXPECT_FALSE(Search(noSpringboard, 160).solved);
}

TEST_F(SmallRack, TheNearestApproachToADanger) {
    // The bumper sits in the lowest floor row, below both the pad in row 3 and the exit in row 6,
    // so the rack stays solvable while holding a danger to measure against.
    Play({{11, 8, Bumper}});
    const solver::Plan plan = Search();
    ASSERT_TRUE(plan.solved);
    solver::Forbidden bumpers;
    bumpers.ForbidCode(5);
    // The search has moved the world on, and the plan's keys only make sense from the rack's
    // start, so the rack is begun again before each replay.
    ASSERT_EQ(solver::BeginRack(1), "");
    const int approach = solver::NearestApproach(plan.keys, bumpers);
    EXPECT_GE(approach, 0);
    EXPECT_LE(approach, 7 * 3);
    solver::Forbidden pickups;
    pickups.ForbidCode(10);
    ASSERT_EQ(solver::BeginRack(1), "");
    // -1 means that nothing forbidden lies on the rack. It is no distance, so the check for at
    // least 0 above also proves that the bumper was found.
    EXPECT_EQ(solver::NearestApproach(plan.keys, pickups), -1) << "the rack holds no gem";
}

// The quickest way to a small exit grazes its rim, so a key a tick late
// misses it; of the ways found a little later the steadiest aims at the
// exit's middle, and an open floor then forgives every perturbed copy. The
// share of the bar is the time the line takes.
TEST_F(SmallRack, TheSteadiestWayToleratesEveryPerturbedLine) {
    Play({});
    const solver::Plan first = Search();
    ASSERT_TRUE(first.solved);
    EXPECT_TRUE(first.finishes.empty()) << "without a window the search stops at the first way";
    // MeasureDifficulty is given the rack number and needs no BeginRack from the test, unlike
    // NearestApproach.
    const solver::Difficulty grazing =
        solver::MeasureDifficulty(1, first.keys, solver::Outcome::Completed);
    EXPECT_LT(grazing.finished, grazing.runs);

    // With a window the search goes on after its first way and collects the others in finishes,
    // from which SteadiestLine makes its choice.
    const solver::Plan plan = Search({}, 300, solver::ChoiceWindowTicks);
    ASSERT_TRUE(plan.solved);
    EXPECT_GT(plan.finishes.size(), 1u);
    const std::vector<std::string> line =
        solver::SteadiestLine(1, plan, solver::Outcome::Completed);
    const solver::Difficulty d = solver::MeasureDifficulty(1, line, solver::Outcome::Completed);
    EXPECT_EQ(d.runs, solver::PerturbedRuns);
    EXPECT_EQ(d.finished, d.runs);
    // A line of 100 ticks would use 100 * 0.4 / 311, about 0.129 of the bar. The margin of 0.002
    // equals about 1.6 ticks, so a count that is one tick off passes and one that is two off
    // fails.
    EXPECT_NEAR(d.barShare, static_cast<double>(line.size()) * 0.4 / 311.0, 0.002);
}

TEST(Perturbation, MovesThreePressedKeysByOneTick) {
    // Each letter occurs once, so its place can be found again after the move. An empty string is
    // a tick without a key.
    const std::vector<std::string> keys = {"", "a", "", "", "b", "c", "", "d", "", "e"};
    // One generator serves all 50 runs, so each run goes on from where the last one left it
    // instead of repeating the same moves.
    solver::PerturbationRandom random;
    for (int run = 0; run < 50; ++run) {
        const std::vector<std::string> line = solver::Perturbed(keys, random);
        ASSERT_GE(line.size(), keys.size());
        ASSERT_LE(line.size(), keys.size() + 1);
        std::vector<std::string> before = keys, after = line;
        // The perturbed line may be one tick longer. Padding the original with an empty tick makes
        // the two lengths equal, which the sorted comparison below needs.
        before.resize(line.size());
        int moved = 0;
        for (const char* key : {"a", "b", "c", "d", "e"}) {
            const auto from = std::find(before.begin(), before.end(), key) - before.begin();
            const auto to = std::find(after.begin(), after.end(), key) - after.begin();
            ASSERT_LE(std::abs(from - to), 3) << key;
            moved += from != to ? 1 : 0;
        }
        EXPECT_GE(moved, 1);
        EXPECT_LE(moved, 5);
        // Sorting drops the order and leaves only what the lines contain. The distance check
        // cannot replace this: if e, at index 9 of 10, were lost, find would return the end, 10,
        // which looks like a move of one tick.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after) << "no key is lost or added";
    }
    solver::PerturbationRandom first, second;
    const std::vector<std::string> once = solver::Perturbed(keys, first);
    EXPECT_EQ(solver::Perturbed(keys, second), once) << "the same seed moves the same keys";
}

TEST(SolutionScripts, TellTheirPlanSeedAndBeam) {
    solver::SolutionRequest request;
    request.rackNumber = 7;
    request.seed = 3;
    request.beam = 200;
    // The keys mix idle ticks, one of them at the start, with a space, a letter and two named
    // keys, since each has to survive being written into a script and read back.
    request.keys = {"", KeyUp, " ", "x", "", KeyPgDn};
    for (size_t i = 0; i < request.keys.size(); ++i) {
        request.quietStarts.push_back(0.04 * static_cast<double>(i));
        request.soundStarts.push_back(0.041 * static_cast<double>(i));
    }
    const solver::ScriptPlan plan = solver::ReadSolutionScript(solver::SolutionScript(request));
    ASSERT_TRUE(plan.valid);
    EXPECT_EQ(plan.seed, 3);
    EXPECT_EQ(plan.beam, 200);
    EXPECT_EQ(plan.keys, request.keys);
    // A script may be playable and still carry no plan; the reader reports that through valid.
    EXPECT_FALSE(solver::ReadSolutionScript("key Enter\nwait 1\n").valid);
}

// A campaign of three chapters on paper: the figures decide which bands hold.
TEST(CampaignBands, NameEveryRackOutsideItsBand) {
    solver::Campaign campaign;
    for (int n = 1; n <= 42; ++n) {
        solver::CampaignRack rack;
        rack.source.number = n;
        rack.source.title = "Rack " + std::to_string(n);
        campaign.racks.push_back(rack);
    }
    // Chapters state their bands in whole percent, while the figures hold the share as a fraction
    // and the tolerance as finished runs out of all runs: 0.45 is 45%, and 55 of 100 is 55%.
    auto chapter = [](int first, int last, int shareLow, int shareHigh, int tolLow, int tolHigh) {
        assets::Chapter c;
        c.first = first;
        c.last = last;
        c.title = "C" + std::to_string(first);
        c.share = {shareLow, shareHigh};
        c.tolerance = {tolLow, tolHigh};
        return c;
    };
    // The middle chapter allows everything from 0 to 100, so faults can only come from the first
    // and last chapters or from the rules for the whole campaign.
    campaign.chapters = {chapter(1, 5, 0, 40, 80, 100), chapter(6, 28, 0, 100, 0, 100),
                         chapter(29, 42, 50, 100, 0, 40)};
    std::vector<solver::RackFigures> figures;
    for (int n = 1; n <= 42; ++n) {
        solver::RackFigures f;
        f.rack = n;
        f.difficulty.runs = 100;
        const bool late = n >= solver::LastThirdBegins(42);
        f.difficulty.barShare = late ? 0.8 : 0.3;
        f.difficulty.finished = late ? 30 : 90;
        figures.push_back(f);
    }
    // A third of 42 racks is 14, so the last third runs from rack 29 to rack 42, the same racks as
    // the third chapter.
    EXPECT_EQ(solver::LastThirdBegins(42), 29);
    EXPECT_TRUE(solver::BandFaults(campaign, figures).empty());

    figures[2].difficulty.barShare = 0.45;  // rack 3: too slow for the first chapter
    figures[40].difficulty.finished = 55;   // rack 41: too forgiving for the last third
    // 55% still lies inside the chapter's own 50-100% band, so this change trips only the rules
    // for the last third as a whole: its average and its number of racks at 75%.
    for (int n = 29; n <= 42; ++n) figures[static_cast<size_t>(n - 1)].difficulty.barShare = 0.55;
    const std::vector<std::string> faults = solver::BandFaults(campaign, figures);
    auto mentions = [&faults](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("rack 3 uses 45% of the bar, outside 0-40%"));
    EXPECT_TRUE(mentions("rack 3 opens the campaign but uses 45%"));
    EXPECT_TRUE(mentions("rack 41 has a tolerance of 55%, outside 0-40%"));
    EXPECT_TRUE(mentions("rack 41 lies in the last third but has a tolerance of 55%"));
    EXPECT_TRUE(mentions("the last third uses 55% of the bar on average"));
    EXPECT_TRUE(mentions("the last third has 0 racks at 75%"));
}

TEST(CampaignTable, ReplacesOnlyWhatLiesBetweenItsMarkers) {
    solver::Campaign campaign;
    solver::CampaignRack rack;
    rack.source.number = 1;
    rack.source.title = "First roll";
    assets::RackIdea idea;
    idea.avoid = true;
    idea.codes = {0};
    idea.label = "the void";
    rack.source.ideas = {idea};
    campaign.racks = {rack};
    assets::Chapter chapter;
    chapter.first = chapter.last = 1;
    chapter.title = "First steps";
    chapter.about = "Rolling.";
    campaign.chapters = {chapter};
    solver::RackFigures f;
    f.rack = 1;
    f.difficulty = {0.13, 97, 100};
    solver::IdeaCheck check;
    check.passed = true;
    check.approach = 2;
    f.ideas = {check};
    solver::ParRecord par;
    par.rack = 1;
    par.ticks = 311;
    par.seconds = 12.25;
    // The row shows 0.13 as 13%, 97 of 100 runs as 97%, and 12.25 seconds as 12.2 s. The 40%
    // agrees with the formula used for the steadiest line: 311 * 0.4 / 311.
    const std::string table = solver::CampaignTable(campaign, {f}, {par});
    EXPECT_NE(
        table.find("| 1 | First roll | avoid: the void (ground 0) | 12.2 s | 40% | 13% | 97% | "
                   "line passes 2 px from it |"),
        std::string::npos)
        << table;
    const std::string empty = solver::WithCampaignTable("# Racks\n\ntext\n", "");
    EXPECT_EQ(empty, "") << "no markers, no table";
    // The table brings its own markers, so a text built around it can be updated again. Putting in
    // the same table must leave every byte around it unchanged.
    const std::string readme = "# Racks\n\n" + table + "\nAfter.\n";
    const std::string again = solver::WithCampaignTable(readme, table);
    EXPECT_EQ(again, readme);

    solver::RackFigures back;
    ASSERT_TRUE(solver::ParseFigures(solver::FiguresText(f), back));
    EXPECT_EQ(back.rack, 1);
    // An exact comparison of doubles: the text must hold enough digits to give back the very same
    // value.
    EXPECT_EQ(back.difficulty.barShare, 0.13);
    EXPECT_EQ(back.difficulty.finished, 97);
    ASSERT_EQ(back.ideas.size(), 1u);
    EXPECT_EQ(back.ideas[0].approach, 2);
    EXPECT_FALSE(back.searched);
    EXPECT_FALSE(solver::ParseFigures("rack x\n", back));

    // The searches' figures, and a par line whose keys are any bytes.
    f.searched = true;
    f.searches.routeWidths = {1600, 25600};
    f.searches.routeTicks = 300;
    f.searches.probeTicks = 280;
    f.searches.handTicks = 320;
    // Empty keys at both ends, an escape byte and a lone space would be lost by a reader that
    // trims or splits on blanks.
    f.searches.par = {"", "\x1b[A", " ", ""};
    f.searches.parSeconds = 9.5;
    f.searches.checkpoint = -2;
    f.searches.springboardFault = "the checkpoint at (3, 4) made a springboard";
    ASSERT_TRUE(solver::ParseFigures(solver::FiguresText(f), back));
    EXPECT_TRUE(back.searched);
    EXPECT_EQ(back.searches.routeWidths, f.searches.routeWidths);
    EXPECT_EQ(back.searches.par, f.searches.par);
    EXPECT_EQ(back.searches.probeTicks, 280u);
    EXPECT_EQ(back.searches.checkpoint, -2);
    EXPECT_EQ(back.searches.springboardFault, f.searches.springboardFault);

    // par.txt: what is written is read back.
    par.routeWidths = {400, 6400};
    // The indices are deliberately out of order, because the vector comparison below also fails if
    // they come back sorted.
    par.neededIdeas = {1, 0};
    const std::vector<solver::ParRecord> records =
        solver::ReadParRecords(solver::ParRecordsText({par}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ticks, 311u);
    EXPECT_EQ(records[0].seconds, 12.25);
    EXPECT_EQ(records[0].routeWidths, par.routeWidths);
    EXPECT_EQ(records[0].neededIdeas, par.neededIdeas);
}

}  // namespace
