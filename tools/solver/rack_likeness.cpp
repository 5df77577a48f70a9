/*
 * Likeness turns each rack into one 64-bit mask per row and tries every whole-cell offset by
 * shifting one rack's masks and counting the bits in common. Set-pieces become nine-number keys in
 * an ordered set, so finding a rack's own piece is a lookup among the keys of the earlier racks.
 * Nothing is kept between calls.
 */
#include "tools/solver/rack_likeness.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <set>

namespace solver {

namespace {

constexpr int Rows = assets::SourceRows;
constexpr int Columns = assets::SourceColumns;
constexpr int16_t PlainFloorA = 13, PlainFloorB = 14;

using RowMasks = std::array<uint64_t, Rows>;

// Bit col stands for column col, so bit 0 stays clear and Columns must stay below 64.
RowMasks UsedCells(const assets::Rack& rack) {
    RowMasks rows{};
    for (int row = 1; row <= Rows; ++row)
        for (int col = 1; col <= Columns; ++col)
            if (rack.At(col, row) != 0) rows[static_cast<size_t>(row - 1)] |= uint64_t{1} << col;
    return rows;
}

int Count(const RowMasks& rows) {
    int n = 0;
    for (uint64_t bits : rows) n += std::popcount(bits);
    return n;
}

using Square = std::array<int16_t, 9>;

// A key holds all nine blocks, void and plain floor included, but not the position: the same
// square elsewhere in a rack is the same piece.
std::set<Square> SetPieces(const assets::Rack& rack) {
    std::set<Square> pieces;
    for (int row = 1; row + 2 <= Rows; ++row)
        for (int col = 1; col + 2 <= Columns; ++col) {
            Square square{};
            std::set<int16_t> kinds;
            for (int i = 0; i < 9; ++i) {
                const int16_t block = rack.At(col + i % 3, row + i / 3);
                square[static_cast<size_t>(i)] = block;
                if (block != 0 && block != PlainFloorA && block != PlainFloorB) kinds.insert(block);
            }
            if (static_cast<int>(kinds.size()) >= SetPieceKinds) pieces.insert(square);
        }
    return pieces;
}

}  // namespace

double SharedCells(const assets::Rack& a, const assets::Rack& b) {
    const RowMasks ra = UsedCells(a), rb = UsedCells(b);
    const int countA = Count(ra), countB = Count(rb);
    // Two empty racks would divide zero by zero below.
    if (countA + countB == 0) return 0;
    int best = 0;
    for (int dy = -(Rows - 1); dy <= Rows - 1; ++dy)
        for (int dx = -(Columns - 1); dx <= Columns - 1; ++dx) {
            int shared = 0;
            for (int row = 0; row < Rows; ++row) {
                const int other = row + dy;
                if (other < 0 || other >= Rows) continue;
                // Cells shifted to bit 0 or beyond the last column meet nothing, as ra has no bits
                // there.
                const uint64_t moved = dx >= 0 ? rb[static_cast<size_t>(other)] << dx
                                               : rb[static_cast<size_t>(other)] >> -dx;
                shared += std::popcount(ra[static_cast<size_t>(row)] & moved);
            }
            best = std::max(best, shared);
        }
    // With 10 and 8 used cells and 6 shared, this is 6 / (10 + 8 - 6) = 0.5.
    return static_cast<double>(best) / (countA + countB - best);
}

// A rack without any set-piece gives false, even when earlier is empty.
bool HasOwnSetPiece(const assets::Rack& rack, const std::vector<assets::Rack>& earlier) {
    std::set<Square> seen;
    for (const assets::Rack& before : earlier) {
        const std::set<Square> pieces = SetPieces(before);
        seen.insert(pieces.begin(), pieces.end());
    }
    for (const Square& piece : SetPieces(rack))
        if (!seen.count(piece)) return true;
    return false;
}

}  // namespace solver
