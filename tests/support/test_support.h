// Shared helpers for the tests: temporary folders, files, fresh library records,
// fixture image sets and racks, running the real programs headless and reading
// back their shots and traces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/png_shot.h"
#include "support/temp_dir.h"
#include "support/trace_file.h"

namespace testing_support {

using Bytes = std::vector<uint8_t>;

// Folders are TempDir objects, which remove themselves when they go.
std::string MakeTempDir(const std::string& tag) = delete;
void WriteFile(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);
bool FileExistsAt(const std::string& path);
Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);  // without line ends

// Every record the shared library keeps back to its start value: the display
// record, the settings with the translation table, the region table and the
// record of the library's start (family, version, high-score table).
void ResetLibraryRecords();

// A memory-image file: 0xFD, segment 0, offset 0, length, data.
Bytes MemoryImage(const Bytes& data);
Bytes Words(const std::vector<int16_t>& words);
// An image set in the 8-bit (VGA) layout: picture n filled with colourOf(n),
// as the words a load leaves in memory and as the file that holds them.
std::vector<int16_t> VgaImageWords(int count, int width, int height,
                                   const std::function<int(int)>& colourOf);
Bytes VgaImageSet(int count, int width, int height, const std::function<int(int)>& colourOf);
// A rack file of the given grid (45 x 28 cells, the last cell not stored).
Bytes RackFile(const std::vector<int16_t>& grid);

// The small world the end-to-end tests play in: block set, glyph set,
// palette, ground table, a configuration for VGA with sound, a high-score file
// and instructions. Racks are added by each test.
void LayOutFixture(const std::string& dir);

struct RunResult {
    int status = -1;
    std::string output;  // standard output and standard error
};
// Runs a program headless in `dir` with the script and further platform
// options; a run still going after two minutes is killed.
RunResult RunHeadless(const std::string& binary, const std::string& dir, const std::string& script,
                      const std::vector<std::string>& options = {});
// Runs a shell command line; its exit status is -1 when it did not end by itself.
RunResult RunShellCommand(const std::string& command);

inline const char* TumbixBinary() {
    return TUMBIX_BIN;
}
inline const char* TileforgBinary() {
    return TILEFORG_BIN;
}
inline const char* PlayDir() {
    return TUMBIX_PLAY_DIR;
}

}  // namespace testing_support
