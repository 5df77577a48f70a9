#include "tools/solver/solver_world.h"

#include <cstring>
#include <type_traits>

#include "game/ball_drawing.h"
#include "game/ball_position.h"
#include "game/ground_table.h"
#include "game/physics.h"
#include "game/rack_grid.h"
#include "game/scoring.h"
#include "library/screen/display.h"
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
    auto& g = GameState();
    ResetGameState();
    InitGameTables();
    g.GraphicsMode = SolverMode;
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    SetGraphicsValues(g.GraphicsMode, maxX, maxY, maxColour, extension);
    ImageSetHeader& b = g.BlockHeader;
    LoadImageSet("TUMBIX", g.BlockSet, b.skipSize, b.count, b.width, b.height);
    BuildCellOfPixel(b.width);
    SetSound(false);
    // Ticks pause as in a real run, so the virtual clock tells how long a plan
    // takes to play.
    g.DelayCount = 12;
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
    const std::string fault = ReadRackFile(rackNumber);
    if (!fault.empty()) return fault;
    g.LoadedRack = rackNumber;
    ForgetCheckpoint();
    StartLife();
    g.Alive = 1;
    g.RackCompleted = 0;
    DrawBall();
    g.LastIX = FloorToInt(g.x);
    g.LastIY = FloorToInt(g.y);
    return "";
}

static_assert(std::is_standard_layout_v<GameStateRecord>);
static_assert(offsetof(GameStateRecord, RackGrid) + sizeof(GameStateRecord::RackGrid) <=
                  RunStateEnd,
              "the rack grid changes in play and must lie in the snapshot");

void Save(Snapshot& snapshot) {
    const auto* record = reinterpret_cast<const std::byte*>(&GameState());
    std::memcpy(snapshot.run.data(), record + RunStateBegin, snapshot.run.size());
    snapshot.tickCount = GameState().TickCount;
    snapshot.random = platform::RandomState().state;
}

void Restore(const Snapshot& snapshot) {
    auto* record = reinterpret_cast<std::byte*>(&GameState());
    std::memcpy(record + RunStateBegin, snapshot.run.data(), snapshot.run.size());
    GameState().TickCount = snapshot.tickCount;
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
