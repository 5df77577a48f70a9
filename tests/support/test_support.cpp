/*
 * Builds the binary and text files the tests need, reads files back and runs programs through the
 * shell. Fixture data passes through layers: 16-bit words become bytes with the low byte first,
 * MemoryImage puts a seven-byte header before them, and WriteFile stores the result. RunHeadless
 * writes the script into the folder and hands a command line to RunShellCommand, which gathers the
 * output and the exit status. The folder must exist before files are laid out in it.
 */
#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "library/settings/title_screen.h"

using namespace library;

namespace testing_support {

namespace fs = std::filesystem;

void ResetLibraryRecords() {
    ResetDisplay();
    ResetLibrarySettings();
    ResetRegionTable();
    ResetLibraryStart();
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

bool FileExistsAt(const std::string& path) {
    return fs::exists(path);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, so a caller who must tell the two apart has to
    // ask FileExistsAt first.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path) {
    Bytes b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // getline takes off the '\n' only; a '\r' before it goes here, so files with either kind
        // of line end give the same lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

Bytes MemoryImage(const Bytes& data) {
    // Sized up front: g++ 12 warns falsely about inserting into a short vector.
    Bytes out(7 + data.size(), 0);
    out[0] = 0xFD;
    // The length has 16 bits, low byte first: the 1024 bytes of a palette are stored as 0 and 4.
    // Data must stay below 65536 bytes for the header to tell its full length.
    out[5] = static_cast<uint8_t>(data.size() & 255);
    out[6] = static_cast<uint8_t>((data.size() >> 8) & 255);
    std::copy(data.begin(), data.end(), out.begin() + 7);
    return out;
}

Bytes Words(const std::vector<int16_t>& words) {
    Bytes out;
    for (int16_t w : words) {
        out.push_back(static_cast<uint8_t>(w & 255));
        // The word is made unsigned before the shift, so a negative value gives its two's
        // complement bytes: -2 becomes 0xFE, 0xFF.
        out.push_back(static_cast<uint8_t>((static_cast<uint16_t>(w) >> 8) & 255));
    }
    return out;
}

std::vector<int16_t> VgaImageWords(int count, int width, int height,
                                   const std::function<int(int)>& colourOf) {
    // A slot is two header words and the pixels, two to a word, rounded up: 7 x 7 needs 2 + 50 / 2
    // = 27 words, 8 x 8 needs 2 + 32 = 34. Slot 0 describes the set, so picture n starts at word n
    // * slot and count + 1 slots are needed.
    int slot = 2 + (width * height + 1) / 2;
    std::vector<int16_t> words(static_cast<size_t>(slot) * (count + 1), 0);
    words[0] = static_cast<int16_t>(slot);
    words[1] = static_cast<int16_t>(count);
    words[4] = static_cast<int16_t>(width);
    words[5] = static_cast<int16_t>(height);
    for (int n = 1; n <= count; ++n) {
        size_t base = static_cast<size_t>(n) * slot;
        words[base] = static_cast<int16_t>(8 * width);
        words[base + 1] = static_cast<int16_t>(height);
        // The spare byte at the end gives an odd last pixel a zero partner: 49 pixels fill 25
        // words. With an even count, as in 8 x 8, the loop below never reaches it.
        Bytes pix(static_cast<size_t>(width * height + 1), static_cast<uint8_t>(colourOf(n) & 255));
        pix.back() = 0;
        for (int i = 0; i < (width * height + 1) / 2; ++i)
            words[base + 2 + i] = static_cast<int16_t>(pix[2 * i] | (pix[2 * i + 1] << 8));
    }
    return words;
}

Bytes VgaImageSet(int count, int width, int height, const std::function<int(int)>& colourOf) {
    return MemoryImage(Words(VgaImageWords(count, width, height, colourOf)));
}

Bytes RackFile(const std::vector<int16_t>& grid) {
    // The grid must hold at least 1259 cells, one less than 45 x 28; the copy would otherwise run
    // past its end.
    std::vector<int16_t> cells(grid.begin(), grid.begin() + 1259);
    return MemoryImage(Words(cells));
}

void LayOutFixture(const std::string& dir) {
    // Each block is filled with its own number as colour, so a pixel in a shot tells which block
    // was drawn; block 14 alone is filled with 0.
    WriteFile(dir + "/TUMBIX.VGA", VgaImageSet(143, 7, 7, [](int n) { return n == 14 ? 0 : n; }));
    WriteFile(dir + "/TUMBIXH.VGA", VgaImageSet(127, 8, 8, [](int) { return 15; }));
    Bytes palette;
    // Each entry takes four bytes, the first three kept below 64: entry 200 becomes 8, 50, 12, 0.
    for (int i = 0; i < 256; ++i) {
        palette.push_back(static_cast<uint8_t>(i % 64));
        palette.push_back(static_cast<uint8_t>((i / 4) % 64));
        palette.push_back(static_cast<uint8_t>((i / 16) % 64));
        palette.push_back(0);
    }
    WriteFile(dir + "/00000001.rgb", MemoryImage(palette));
    // 7154 words are 49 pixel positions of 146 words each. For block 2 the position dx = 3, dy = 1
    // is word 2 + 146 * 10 = 1462.
    std::vector<int16_t> ground(7154, 0);
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx) ground[2 + 146 * (dx + 7 * dy)] = 1;  // block 2: flat floor
    WriteFile(dir + "/ground.dat", MemoryImage(Words(ground)));
    WriteText(dir + "/TUMBIX.CFG", "VGA SPEAKER\r\n");
    WriteText(dir + "/TUMBIX.HSC", "AAA\r\n30\r\nBBB\r\n20\r\nCCC\r\n10\r\nDDD\r\n5\r\n");
    WriteText(dir + "/TUMBIX.INS", "HELP\r\nWAIT\r\n");
}

RunResult RunHeadless(const std::string& binary, const std::string& dir, const std::string& script,
                      const std::vector<std::string>& options) {
    WriteText(dir + "/script.keys", script);
    std::string command =
        "cd '" + dir + "' && timeout -k 5 120 '" + binary + "' --headless --keys script.keys";
    // Single quotes keep an option with spaces in one piece; neither the options nor the paths may
    // hold a single quote themselves.
    for (const std::string& o : options) command += " '" + o + "'";
    return RunShellCommand(command);
}

RunResult RunShellCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = pclose(pipe);
    // pclose waits for the shell to end, so the status is read only after all output has been
    // taken in.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testing_support
