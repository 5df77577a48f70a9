// The trace file a run writes with --trace.
#pragma once

#include <string>

namespace platform {

bool TraceEnabled();
void TraceLine(const std::string& line);  // appended to the --trace file

}  // namespace platform
