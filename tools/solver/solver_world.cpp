#include "tools/solver/solver_world.h"

#include "game/game_assets.h"
#include "game/game_flow.h"
#include "game/physics.h"
#include "game/rack_grid.h"
#include "game/scoring.h"
#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/platform.h"

namespace solver {

namespace {
constexpr int16_t SolverMode = 7;  // the physics is the same in every mode
constexpr int16_t StartingCount = 4;
// A script reads the go-to-rack key a few seconds into rack 1, with about
// this much time left, and the completion box of rack n - 1 adds its bonus.
// The score only decides when a gem's points cross a thousand (an extra ball
// and stock), so a point or two either way does not matter.
constexpr float TimeLeftAtGoTo = 301.0f;
// Enter answers a message box and means nothing to a tick.
const std::string DismissKey = "\r";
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
    ResetGameState();
    LoadGameAssets(SolverMode);
    SetSound(false);
    // Ticks pause as in a real run, so the virtual clock tells how long a plan
    // takes to play.
    GameState().DelayCount = 12;
}

std::string BeginRack(int16_t rackNumber) {
    auto& g = GameState();
    g.StockA = StartingCount;
    g.StockB = StartingCount;
    g.Lives = StartingCount;
    g.GameWon = 0;
    g.Score = rackNumber > 1 ? static_cast<int32_t>(platform::RoundHalfEven(
                                   2.0 * (static_cast<float>(rackNumber - 1) + TimeLeftAtGoTo)))
                             : 0;
    g.RackNumber = rackNumber;
    platform::Randomize(0);  // --seed stands in, as at the game's start
    const std::string fault = ReadRack(rackNumber);
    if (!fault.empty()) return fault;
    ForgetCheckpoint();
    BeginLife();
    return "";
}

void Save(Snapshot& snapshot) {
    snapshot.game = GameState();
    snapshot.random = platform::RandomState().state;
}

void Restore(const Snapshot& snapshot) {
    GameState() = snapshot.game;
    platform::RandomState().state = snapshot.random;
}

void StepTick(const std::string& key) {
    platform::PushKey(key.empty() ? FillerKey : key);
    platform::PushKey(DismissKey);
    Tick();
    while (!platform::InKey().empty()) {
    }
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
    GameState().SoundSetting = on ? 1 : 0;
    platform::SpeakerState() = platform::SpeakerRecord{};
}

}  // namespace solver
