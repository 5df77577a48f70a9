// The solver's campaign commands: measuring one rack into a small result
// file, and putting the results of every rack together into the README table.
#pragma once

#include <string>
#include <vector>

namespace solver {

// Figures of rack n (difficulty and every idea check, searches included)
// into `outPath`. Returns the exit status.
int MeasureCommand(const std::string& playDir, const std::string& dataDir, int rack,
                   const std::string& outPath);

// The table of data/racks/README.md from the result files, written into the
// README in place. Returns the exit status.
int TableCommand(const std::string& dataDir, const std::vector<std::string>& resultPaths);

}  // namespace solver
