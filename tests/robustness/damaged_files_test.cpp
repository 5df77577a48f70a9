// The real programs, run headless over a folder with one damaged or missing
// file each: what the user sees (the message naming the file and its fault)
// and how the run ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

// Enter answers the disk question; the title screen needs two keys to start.
constexpr const char* StartGame = "key Enter\nwait 4\nkey Space\nwait 0.5\nkey Space\nwait 1\n";
constexpr const char* StartEditor = "key Enter\nwait 1\nkey Space\nwait 5\n";

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes PlayableRack() {
    std::vector<int16_t> grid(45 * 28, 0);
    for (int col = 1; col <= 43; ++col) grid[static_cast<size_t>(col + 45 * 10)] = 2;
    return testing_support::RackFile(grid);
}

// A memory image whose length field says more than the file holds.
Bytes CutShort(Bytes image) {
    image.resize(image.size() / 2);
    return image;
}

Bytes PaletteWithBadEntry() {
    Bytes data(1024, 0);
    data[4 * 17] = 64;  // red above 63
    return testing_support::MemoryImage(data);
}

struct DamagedCase {
    const char* name;
    bool editor;
    const char* file;
    bool missing;
    Bytes contents;
    const char* script;  // after the start, or the whole script when the start fails
    int status;
    std::vector<std::string> seen;  // in the output, or in shot.txt when the run goes on
};

std::vector<DamagedCase> Cases() {
    Bytes badMarker = PlayableRack();
    badMarker[0] = 0xFC;
    return {
        {"GroundMissing",
         false,
         "ground.dat",
         true,
         {},
         "key Enter\nwait 4\n",
         1,
         {"File not found", "ground.dat"}},
        {"GroundBadMarker",
         false,
         "ground.dat",
         false,
         Text("not a memory image"),
         "key Enter\nwait 4\n",
         1,
         {"Bad file format", "ground.dat"}},
        {"BlockSetCutShort",
         false,
         "TUMBIX.VGA",
         false,
         CutShort(testing_support::VgaImageSet(143, 7, 7, [](int n) { return n; })),
         "key Enter\nwait 4\n",
         1,
         {"Input past end of file", "TUMBIX.VGA"}},
        {"PaletteEntryNotAColour",
         false,
         "00000001.rgb",
         false,
         PaletteWithBadEntry(),
         "key Enter\nwait 4\n",
         1,
         {"entry 17 is not a colour"}},
        {"HighScoresShort",
         false,
         "TUMBIX.HSC",
         false,
         Text("AAA\r\n30\r\nBBB\r\n"),
         "key Enter\nwait 4\n",
         1,
         {"Input past end of file", "TUMBIX.HSC"}},
        {"ConfigurationEmpty",
         false,
         "TUMBIX.CFG",
         false,
         {},
         "key Enter\nwait 4\n",
         1,
         {"Input past end of file", "TUMBIX.CFG"}},
        {"InstructionsMissing",
         false,
         "TUMBIX.INS",
         true,
         {},
         "key Enter\nwait 4\nkey F1\nwait 1\n",
         1,
         {"File not found", "TUMBIX.INS"}},
        {"RackMissing",
         false,
         "rack1.rbl",
         true,
         {},
         "shot shot.txt\n",
         3,
         {"File not found: rack1.rbl"}},
        {"RackCutShort",
         false,
         "rack1.rbl",
         false,
         CutShort(PlayableRack()),
         "shot shot.txt\n",
         3,
         {"Rack file too short: rack1.rbl"}},
        {"EditorRackBadMarker",
         true,
         "rack1.rbl",
         false,
         badMarker,
         "wait 1\n",
         1,
         {"Bad file mode", "rack1.rbl"}},
        {"EditorRackCutShort",
         true,
         "rack1.rbl",
         false,
         CutShort(PlayableRack()),
         "wait 1\n",
         1,
         {"Input past end of file", "rack1.rbl"}},
    };
}

class DamagedFile : public ::testing::TestWithParam<size_t> {};

TEST_P(DamagedFile, IsNamedWithItsFault) {
    const DamagedCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const testing_support::TempDir dir("damaged");
    testing_support::LayOutFixture(dir);
    testing_support::WriteFile(dir + "/rack1.rbl", PlayableRack());
    if (c.missing)
        fs::remove(dir + "/" + c.file);
    else
        testing_support::WriteFile(dir + "/" + c.file, c.contents);

    const bool startsFails = c.status == 1 && !c.editor;
    std::string script =
        startsFails ? c.script : std::string(c.editor ? StartEditor : StartGame) + c.script;
    testing_support::RunResult r = testing_support::RunHeadless(
        c.editor ? testing_support::TileforgBinary() : testing_support::TumbixBinary(), dir,
        script);

    EXPECT_EQ(r.status, c.status) << r.output;
    const std::string seen =
        c.status == 3 ? testing_support::ReadText(dir + "/shot.txt") : r.output;
    std::string flowing;  // the words, however a box broke them into lines
    for (char ch : seen) flowing += (ch == '\n' || ch == '\r') ? ' ' : ch;
    for (const std::string& part : c.seen) {
        std::string words;
        for (size_t i = 0; i < flowing.size(); ++i)
            if (!(flowing[i] == ' ' && (words.empty() || words.back() == ' '))) words += flowing[i];
        EXPECT_NE(words.find(part), std::string::npos) << part << " not in:\n" << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedFile, ::testing::Range<size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

}  // namespace
