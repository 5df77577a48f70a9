// The include graph of a source tree, taken by modules (a header and its
// source file are one module), its cycles, and how they compare with the
// list of cycles known and still to be untied.
#pragma once

#include <string>
#include <vector>

namespace include_graph {

// One #include "..." line, both ends as paths below the root.
struct Include {
    std::string from, to;
};

struct Cycle {
    std::vector<std::string> modules;  // paths without extension, sorted
    std::vector<Include> includes;     // every include from one of them to another
};

// The cycles among the modules of the .h/.hpp/.cpp/.cc files below each of
// `folders` (relative to `root`). A quoted include is looked for beside the
// including file, then below the root, as the compiler does; one that names
// no scanned file (a system or a test header) is no edge.
std::vector<Cycle> FindCycles(const std::string& root, const std::vector<std::string>& folders);

// The known cycles: one a line, its modules separated by blanks in any order;
// '#' starts a comment. Each comes back sorted. Throws std::runtime_error when
// the file cannot be read.
std::vector<std::vector<std::string>> ReadKnownCycles(const std::string& path);

struct Verdict {
    std::vector<Cycle> known;                    // found and listed
    std::vector<Cycle> unknown;                  // found, not listed: a new knot
    std::vector<std::vector<std::string>> gone;  // listed, not found: untied, so unlist it
    bool Passes() const { return unknown.empty() && gone.empty(); }
};

Verdict Compare(const std::vector<Cycle>& found,
                const std::vector<std::vector<std::string>>& knownCycles);

}  // namespace include_graph
