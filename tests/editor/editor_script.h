// Running the real editor headless in a fixture folder with a key script,
// and reading back the rack files it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace editor_script {

// Answers the disk question with Enter (no), closes the help screen and lets
// the start-up finish, so the lines that follow act on rack 1.
extern const char* const Start;

// A fresh folder laid out with the test fixture, removed with the object.
testing_support::TempDir FixtureDir(const std::string& tag);
// A fresh folder holding the shipped files of the play folder (the game's
// pictures, ground table and racks) with a configuration for VGA with sound.
testing_support::TempDir ShippedFolder(const std::string& tag);
// The lines of rack n's solution script that press its line, one key a tick.
std::string SolutionLine(int rack);
// The number of ticks its solution script says its line takes.
int SolutionTicks(int rack);
// Lets the editor run on for two seconds after the script's last line.
testing_support::RunResult RunEditor(const std::string& dir, const std::string& script,
                                     const std::vector<std::string>& options = {});

// The 1259 stored cells of a rack file; empty when absent.
std::vector<int16_t> StoredCells(const std::string& path);
// Whether a text shot holds the words of `text` one after the other, however
// a box broke them into lines.
bool ShotShows(const std::string& path, const std::string& text);

// A stored rack with the given (col, row, block) cells, every other cell 0.
struct Cell {
    int col, row;
    int16_t block;
};
std::vector<int16_t> StoredWith(const std::vector<Cell>& cells);
// The number of files in the folder whose name starts with "rack" in any case.
int RackFileCount(const std::string& dir);

}  // namespace editor_script
