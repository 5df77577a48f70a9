// File names matched without regard to case, and writes that replace a file
// only once the new contents are safely on disk.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Wildcards * (any run of characters) and ? (any one), without regard to case.
bool MatchesWildcards(std::string_view pattern, std::string_view name);

// The folder part ("" for the current folder) and the last component.
void SplitPath(const std::string& path, std::string& folder, std::string& name);

// The DOS-style message for a failed call's errno.
std::string DosMessage(int error);

// Writes the bytes to a temporary file in the target's folder, flushes it and
// renames it over the target. "" or the DOS-style message of the failure.
std::string ReplaceFile(const std::string& name, std::string_view bytes);

}  // namespace platform
