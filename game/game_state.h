// The game-wide state of TUMBIX: counters and flags of the game, the ball,
// the rack grid, the ground and acceleration tables, the explosion particles
// and the two image sets with their header values. One instance for the run.
#pragma once

#include <array>
#include <cstdint>

#include "library/files/rack_file.h"
#include "library/screen/display.h"

constexpr int GroundBlocks = 146;  // block numbers 0..145 have a ground map
constexpr int GroundCodes = 7 * 7 * GroundBlocks;
constexpr int AccelEntries = 22;  // ground codes 0..21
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

struct GameStateRecord {
    int32_t Score = 0;
    int16_t Lives = 0;
    int16_t StockA = 0;
    int16_t StockB = 0;
    int16_t RackNumber = 0;
    int16_t LoadedRack = 0;  // 0: no rack held, forces a load
    int16_t Alive = 0;
    int16_t RackCompleted = 0;
    int16_t GameWon = 0;
    int16_t SoundSetting = 0;
    int16_t GraphicsMode = 0;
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
    std::array<int16_t, BallBackgroundWords> BallBackground{};
    int16_t DrawnX = 0;  // 0: no ball on the screen
    int16_t DrawnY = 0;

    float TimeLeft = 0;
    CheckpointRecord Checkpoint;

    std::array<int16_t, RackCells> RackGrid{};
    std::array<int16_t, GroundCodes> GroundTable{};
    std::array<float, AccelEntries> AccelX{};
    std::array<float, AccelEntries> AccelY{};
    std::array<int16_t, ScreenPixelsAcross> CellOfPixel{};
    std::array<Particle, ParticleCount> Particles{};

    std::array<int16_t, BlockSetWords> BlockSet{};
    ImageSetHeader BlockHeader;
    std::array<int16_t, GlyphSetWords> GlyphSet{};
    ImageSetHeader GlyphHeader;

    uint32_t TickCount = 0;  // ticks of the whole run, for the trace
};

// The one instance. Its start value is a constant, so the accessor inlines to
// a plain address in the tick without any start-up guard.
inline GameStateRecord& GameState() {
    static constinit GameStateRecord state;
    return state;
}
void ResetGameState();  // for tests: everything back to its start value
