// The game's program-wide records, one instance of each: the assets, loaded
// once at start-up and only read afterwards; the state of the run that the
// rules change (counters, flags, the ball, the time); the rack grid; and what
// the playfield drawing keeps between its calls.
#pragma once

#include <array>
#include <cstdint>

#include "library/files/blocks.h"
#include "library/files/rack_file.h"
#include "library/screen/display.h"

namespace game {

constexpr int GroundBlocks = library::GroundBlocks;
constexpr int GroundCodes = 7 * 7 * GroundBlocks;
constexpr int AccelEntries = 22;  // ground codes 0..21
// Each stock and the balls in hand when a game starts.
constexpr int16_t StartingCount = 4;
constexpr int ScreenPixelsAcross = 320;
constexpr int ScreenPixelsDown = 200;
constexpr int ParticleCount = 20;
constexpr int BallBackgroundWords = 201;

struct Particle {
    int16_t x = 0, y = 0;
    int16_t previousX = 0, previousY = 0;
    int16_t savedColour = 0;
    int16_t colour = 0;
    float vx = 0, vy = 0;
};

struct CheckpointRecord {
    int16_t x = 0;  // 0: no checkpoint
    int16_t y = 0;
    float time = 0;
};

// The four header values an image-set load hands back.
struct ImageSetHeader {
    int16_t skipSize = 0;
    int16_t count = 0;
    int16_t width = 0;
    int16_t height = 0;
};

// Filled once by LoadGameAssets (the game's start-up loads it in the same
// steps), then only read: a copy of the run's state never needs it.
struct GameAssetsRecord {
    int16_t GraphicsMode = 0;  // the mode whose image sets are loaded

    std::array<int16_t, GroundCodes> GroundTable{};
    std::array<float, AccelEntries> AccelX{};
    std::array<float, AccelEntries> AccelY{};
    std::array<int16_t, ScreenPixelsAcross> CellOfPixel{};

    std::array<int16_t, library::BlockSetWords> BlockSet{};
    ImageSetHeader BlockHeader;
    std::array<int16_t, library::GlyphSetWords> GlyphSet{};
    ImageSetHeader GlyphHeader;
};

// What the rules change as the run plays, apart from the grid: a few dozen
// bytes, so that the solver copies it for every state it keeps.
struct GameStateRecord {
    int32_t Score = 0;
    int16_t Lives = 0;
    int16_t StockA = 0;
    int16_t StockB = 0;
    int32_t RackNumber = 0;  // 32 bits: rack 32767 has a next one to look for
    int32_t LoadedRack = 0;  // 0: no rack held, forces a load
    int16_t Alive = 0;
    int16_t RackCompleted = 0;
    int16_t GameWon = 0;
    int16_t SoundSetting = 0;
    int16_t DelayCount = 0;

    // The ball: reference point is the bottom-centre pixel of its picture.
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    int16_t GroundCode = 0;
    int16_t PreviousGroundCode = 0;
    int16_t LastIX = 0, LastIY = 0;
    int16_t Col = 0, Row = 0;
    float Dx = 0, Dy = 0;
    int16_t CurrentBlock = 0;

    float TimeLeft = 0;
    CheckpointRecord Checkpoint;

    uint32_t TickCount = 0;  // ticks of the whole run, for the trace
};

struct RackGridRecord {
    std::array<int16_t, library::RackCells> Cells{};
    // Every change of the cells (WriteCell, ClearRackGrid, a rack read),
    // counted so that a copy of the grid can tell whether it still holds
    // what the grid holds.
    uint32_t Writes = 0;
};

struct DrawingStateRecord {
    // 0: the tick shows nothing: no drawing, no sound and no pause (the ball
    // still finds its block), for a search that needs only what the rules do.
    int16_t Output = 1;
    std::array<int16_t, BallBackgroundWords> BallBackground{};
    int16_t DrawnX = 0;  // 0: no ball on the screen
    int16_t DrawnY = 0;
    std::array<Particle, ParticleCount> Particles{};
};

// Their start values are constants, so the accessors inline to a plain
// address in the tick without any start-up guard.
inline GameAssetsRecord& GameAssets() {
    static constinit GameAssetsRecord assets;
    return assets;
}
inline GameStateRecord& GameState() {
    static constinit GameStateRecord state;
    return state;
}
inline RackGridRecord& RackGrid() {
    static constinit RackGridRecord grid;
    return grid;
}
inline DrawingStateRecord& DrawingState() {
    static constinit DrawingStateRecord drawing;
    return drawing;
}
// For tests: every one of the records back to its start value.
void ResetGameState();

}  // namespace game
