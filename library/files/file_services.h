// Does a file of a given name exist: the directory search behind the
// configuration step and the editor's rack loading.
#pragma once

#include <cstdint>
#include <string>

namespace library {

// 1 when an ordinary file (read-only ones included) matches the name, else 0.
int16_t FileExists(const std::string& name);
// Starts a new directory search; 0 when an entry matched, else the DOS error code.
int FindFile(const std::string& name, int attributeMask);
// Changes the current directory of a drive ("." or one letter) to itself.
void TouchDrive(const std::string& drive);

}  // namespace library
