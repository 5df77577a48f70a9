// Reading and writing the numbered rack files that hold the grid.
#pragma once

#include <cstdint>
#include <string>

// Bytes of the grid a saved rack holds: every cell but the very last one.
constexpr uint16_t SavedRackLength = 2518;

std::string RackNumberText(int16_t rack);  // the number without blanks
std::string RackReadName(int16_t rack);    // "rack" + n + ".rbl"
std::string RackWriteName(int16_t rack);   // "RACK" + n + ".rbl"

// Fills the grid from rack file n without emptying it first (an absent file
// empties it); RackChanged = 0.
void LoadRack(int16_t rack);
// Writes the grid to rack file n; on success RackChanged = 0 and the result is
// 1. A failed write shows the file system's message, leaves the file on disk
// and RackChanged as they were, and returns 0.
int16_t SaveRack(int16_t rack);
