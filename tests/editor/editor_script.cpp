/*
 * Runs the real editor binary in a throwaway folder and reads back what it left there. A test
 * makes the folder, joins its own lines to Start and passes both to RunEditor, then compares the
 * saved rack with StoredWith or looks for words in a text shot. The folder object has to outlive
 * those checks, because its files go with it.
 */
#include "editor_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "read_back.h"

namespace ts = testing_support;

namespace editor_script {

const char* const Start =
    "key Enter\n"
    "wait 1\n"
    "key Space\n"
    "wait 5\n";

ts::TempDir FixtureDir(const std::string& tag) {
    ts::TempDir dir(tag);
    ts::LayOutFixture(dir);
    return dir;
}

ts::TempDir ShippedFolder(const std::string& tag) {
    ts::TempDir dir(tag);
    for (const auto& entry : std::filesystem::directory_iterator(ts::PlayDir())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "tumbix" && name != "tileforg")
            std::filesystem::copy_file(entry.path(), dir + "/" + name);
    }
    // Written after the loop because copy_file throws when its target exists, so a TUMBIX.CFG in
    // the play folder would otherwise stop the copying.
    ts::WriteText(dir + "/TUMBIX.CFG", "VGA SPEAKER\r\n");
    return dir;
}

namespace {
std::string SolutionPath(int rack) {
    return std::string(TUMBIX_SOURCE_DIR) + "/data/racks/rack" + std::to_string(rack) + ".keys";
}
}  // namespace

std::string SolutionLine(int rack) {
    const std::string text = ts::ReadText(SolutionPath(rack));
    const size_t from = text.find("# The plan");
    const size_t to = text.find("# The box", from);
    // When the closing heading is absent, to is npos and substr runs to the end of the text.
    return from == std::string::npos ? "" : text.substr(from, to - from);
}

int SolutionTicks(int rack) {
    const std::string text = ts::ReadText(SolutionPath(rack));
    const size_t end = text.find(" ticks;");
    if (end == std::string::npos) return -1;
    // Steps back over the digits before the word: with "120 ticks;" start moves from 3 to 0 and
    // the result is 120.
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    return std::stoi(text.substr(start, end - start));
}

ts::RunResult RunEditor(const std::string& dir, const std::string& script,
                        const std::vector<std::string>& options) {
    // The run ends with the script's last line, so give the last key time to act.
    return ts::RunHeadless(ts::TileforgBinary(), dir, script + "wait 2\n", options);
}

std::vector<int16_t> StoredCells(const std::string& path) {
    return RackFileCells(path);
}

bool ShotShows(const std::string& path, const std::string& text) {
    return ShowsWords(ts::ReadText(path), text);
}

std::vector<int16_t> StoredWith(const std::vector<Cell>& cells) {
    std::vector<int16_t> stored(1259, 0);
    // Cell (5, 3) goes to index 5 + 45 * 3 = 140. Cell (44, 27) would be index 1259, one past the
    // end, so it must not be given.
    for (const Cell& c : cells) stored[static_cast<size_t>(c.col + 45 * c.row)] = c.block;
    return stored;
}

int RackFileCount(const std::string& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name.rfind("rack", 0) == 0) ++count;
    }
    return count;
}

}  // namespace editor_script
