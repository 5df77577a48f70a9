// How much two racks look alike: the share of their used cells that lie on
// each other when one is laid over the other at the offset where most do; and
// whether a rack holds a set-piece that no earlier rack has.
#pragma once

#include <vector>

#include "tools/assets/racks.h"

namespace solver {

// Two racks whose used cells coincide more than this are one place twice.
constexpr double MostSharedCells = 0.60;

// At the offset where most used (not void) cells meet, those that meet as a
// share of the cells that either rack uses.
double SharedCells(const assets::Rack& a, const assets::Rack& b);

// A set-piece: a 3 x 3 square of cells holding at least this many kinds of
// block other than the void and plain floor, placed as it is in no earlier
// rack.
constexpr int SetPieceKinds = 3;
bool HasOwnSetPiece(const assets::Rack& rack, const std::vector<assets::Rack>& earlier);

}  // namespace solver
