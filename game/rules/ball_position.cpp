#include "game/rules/ball_position.h"

#include <cstddef>

#include "game/state/game_state.h"

namespace game {

namespace {
int16_t FloorDivide7(int p) {
    return static_cast<int16_t>(p >= 0 ? p / 7 : -((6 - p) / 7));
}

// The block index of a pixel coordinate and the pixel inside it (0..6). Off
// the screen the table cannot be used; plain division then gives a block
// beyond the grid's border (the screen ends inside column 45 and row 28), so
// such a position reads as block 0.
void CellOf(int pixel, int limit, int16_t& cell, float& inside) {
    if (pixel >= 0 && pixel < limit) {
        cell = GameAssets().CellOfPixel[static_cast<size_t>(pixel)];
    } else {
        cell = FloorDivide7(pixel);
    }
    int within = pixel - 7 * cell;
    if (within < 0 || within > 6) within = 0;
    inside = static_cast<float>(within);
}
}  // namespace

void ComputeBallCell() {
    auto& g = GameState();
    CellOf(FloorToInt(g.x), ScreenPixelsAcross, g.Col, g.Dx);
    CellOf(FloorToInt(g.y), ScreenPixelsDown, g.Row, g.Dy);
}

}  // namespace game
