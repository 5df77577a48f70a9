// Reading the platform options off the command line, leaving the rest for the
// program.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

struct ParsedOptions {
    Options options;
    bool help = false;
    bool version = false;
    std::string error;           // "" when the command line is sound
    bool unknownOption = false;  // the error is an option no program knows
};

// arguments excludes the program's own name.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

// The arguments left for the program, joined by single blanks.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace platform
