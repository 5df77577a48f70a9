#include "solver/solver_world.h"

#include <array>
#include <map>

#include "game/flow/game_flow.h"
#include "game/play/physics.h"
#include "game/play/scoring.h"
#include "game/rules/game_assets.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/random/random.h"

using game::BeginLife;
using game::DrawingState;
using game::ForgetCheckpoint;
using game::GameState;
using game::HoldRack;
using game::LoadGameAssets;
using game::RackGrid;
using game::RackGridRecord;
using game::ReadRack;
using game::ResetGameState;
using game::StartingCount;
using game::Tick;
using game::TickAfterKeyRead;

namespace solver {

namespace {
constexpr int16_t SolverMode = 7;  // the physics is the same in every mode
// A script reads the go-to-rack key a few seconds into rack 1, with about
// this much time left, and the completion box of rack n - 1 adds its bonus.
// The score only decides when a gem's points cross a thousand (an extra ball
// and stock), so a point or two either way does not matter.
constexpr float TimeLeftAtGoTo = 301.0f;
// Enter answers a message box and means nothing to a tick.
const std::string DismissKey = "\r";
// The pause of a real run's ticks at the start-up's usual calibration, so
// that the virtual clock tells how long a plan takes to play.
constexpr int16_t RunDelayCount = 12;

struct WorldRecord {
    // How a real run plays, with sound or without: each rack begins with it.
    int16_t soundSetting = 0;
    // The copy the rack grid was last restored from or saved into: while the
    // grid's write count still matches it, the grid holds the same cells.
    std::shared_ptr<const RackGridRecord> gridSource;
    // Each rack's cells as its first read found them: nothing changes the
    // play folder's racks while the solver runs, and every replay begins one.
    std::map<int16_t, std::array<int16_t, library::RackCells>> racksRead;
};
WorldRecord& World() {
    static WorldRecord world;
    return world;
}
}  // namespace

void StartWorld(const std::string& playDir, double seed) {
    platform::Options options;
    options.headless = true;
    options.haveSeed = true;
    options.seed = seed;
    // A search runs far longer than any game; the run must not end by itself.
    options.idleLimitSeconds = 1e15;
    platform::StartForTests(options);
    if (platform::ChangeDirectory(playDir) != 0)
        platform::FatalError("cannot enter the play folder " + playDir);
    // Every replay reads its rack again; nothing else changes the play folder
    // while the solver runs, so its names are read once.
    platform::KeepFolderListings(true);
    ResetGameState();
    World() = WorldRecord{};
    LoadGameAssets(SolverMode);
    SetSound(false);
}

void JoinRunningWorld() {
    World() = WorldRecord{};
    SetSound(false);
}

namespace {

void SetUpRun(int16_t rackNumber) {
    auto& g = GameState();
    g.StockA = StartingCount;
    g.StockB = StartingCount;
    g.Lives = StartingCount;
    g.GameWon = 0;
    g.Score = rackNumber > 1 ? static_cast<int32_t>(platform::RoundHalfEven(
                                   2.0 * (static_cast<float>(rackNumber - 1) + TimeLeftAtGoTo)))
                             : 0;
    g.RackNumber = rackNumber;
    g.TickCount = 0;
    g.SoundSetting = World().soundSetting;
    g.DelayCount = RunDelayCount;
    DrawingState().Output = 1;
    World().gridSource = nullptr;
    // The answer a search leaves waiting for a message box must not become
    // the first key of a real run.
    platform::KeyboardState().keys.clear();
    platform::Randomize(0);  // --seed stands in, as at the game's start
}

}  // namespace

std::string BeginRack(int16_t rackNumber) {
    SetUpRun(rackNumber);
    WorldRecord& world = World();
    const auto read = world.racksRead.find(rackNumber);
    if (read != world.racksRead.end()) {
        HoldRack(rackNumber, read->second);
    } else {
        const std::string fault = ReadRack(rackNumber);
        if (!fault.empty()) return fault;
        world.racksRead.emplace(rackNumber, RackGrid().Cells);
    }
    ForgetCheckpoint();
    BeginLife();
    return "";
}

void BeginHeldRack(int16_t rackNumber) {
    SetUpRun(rackNumber);
    GameState().LoadedRack = rackNumber;
    GameState().RackCompleted = 0;
    ForgetCheckpoint();
    BeginLife();
}

void Save(Snapshot& snapshot) {
    snapshot.game = GameState();
    snapshot.random = platform::RandomState().state;
    WorldRecord& world = World();
    if (!world.gridSource || world.gridSource->Writes != RackGrid().Writes)
        world.gridSource = std::make_shared<const RackGridRecord>(RackGrid());
    snapshot.grid = world.gridSource;
}

void Restore(const Snapshot& snapshot) {
    GameState() = snapshot.game;
    platform::RandomState().state = snapshot.random;
    WorldRecord& world = World();
    if (world.gridSource != snapshot.grid || RackGrid().Writes != snapshot.grid->Writes) {
        RackGrid() = *snapshot.grid;
        world.gridSource = snapshot.grid;
    }
}

void StepTick(const std::string& key) {
    // Only the rules: the screen, the speaker and the clock change nothing
    // that a tick decides, and the key goes straight to the tick. A message
    // box the tick opens finds its answer waiting.
    DrawingState().Output = 0;
    if (platform::KeyboardState().keys.empty()) platform::PushKey(DismissKey);
    TickAfterKeyRead(key);
}

void PlainTick(const std::string& key) {
    platform::PushKey(key.empty() ? FillerKey : key);
    Tick();
}

Outcome CurrentOutcome() {
    const auto& g = GameState();
    if (g.GameWon != 0) return Outcome::Won;
    if (g.Alive == 0) return Outcome::Lost;
    if (g.RackCompleted != 0) return Outcome::Completed;
    return Outcome::Playing;
}

double Now() {
    return platform::ElapsedSeconds();
}

void SetSound(bool on) {
    World().soundSetting = on ? 1 : 0;
    GameState().SoundSetting = World().soundSetting;
    platform::SpeakerState() = platform::SpeakerRecord{};
}

}  // namespace solver
