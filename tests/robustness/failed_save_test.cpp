// Saves that fail for real (file size limit, full file system, immutable or
// read-only folder) leave the old file exactly as it was, leave no stray file
// beside it, and are reported: the platform's writes, the editor's rack save,
// the configuration file after the start-up menus and the high-score file
// after a name entry on the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/flow/rack_files.h"
#include "editor/state/editor_state.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "library/settings/startup_options.h"
#include "library/settings/title_screen.h"
#include "platform/backend.h"
#include "platform/files/files.h"
#include "platform/program/program.h"
#include "platform/text/text.h"
#include "robustness/failing_folder.h"
#include "support/test_support.h"

using namespace editor;
using namespace library;

namespace {

namespace fs = std::filesystem;
using robustness::FailureKind;
using testing_support::Bytes;

// One kind of save: the file it replaces, what that file held before, and
// the save itself, run in the failing folder with a fresh headless platform
// that ends after ten idle seconds (calibration alone takes two). `save` returns 0 when the failure
// was reported, 1 when the save claimed success.
struct SaveCase {
    const char* name;
    const char* file;
    std::string oldContents;
    std::function<int()> save;
};

int Reported(const std::string& message) {
    return message.empty() ? 1 : 0;
}

std::string Capitals(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Names are matched without regard to case, as the programs match them.
bool OnScreen(const std::string& text) {
    for (const std::string& row : platform::TextScreenRows())
        if (Capitals(row).find(Capitals(text)) != std::string::npos) return true;
    return false;
}

// The program's own saves report a failure by a message box that waits for
// its key (the run then ends idle, status 3, with the box on the screen) or
// by ending with status 1.
int ReportedByTheProgram(const std::function<void()>& run, const std::string& fileName) {
    try {
        run();
        return 1;
    } catch (const platform::ProgramExit& exit) {
        if (exit.status == 1) return 0;
        return exit.status == 3 && OnScreen(fileName) ? 0 : 1;
    }
}

void StartPlatform(std::vector<std::string> arguments = {}) {
    platform::Options options;
    options.headless = true;
    options.idleLimitSeconds = 10;
    options.arguments = std::move(arguments);
    platform::StartForTests(options);
    ResetLibrarySettings();
    ResetDisplay();
    ResetRegionTable();
    ResetLibraryStart();
}

void SetVgaMode() {
    int16_t maxX, maxY, maxColour;
    std::string extension;
    SetGraphicsValues(5, maxX, maxY, maxColour, extension);
}

const std::string OldTable = "AAA\r\n30\r\nBBB\r\n20\r\nCCC\r\n10\r\nDDD\r\n5\r\n";
const std::string OldRack = [] {
    std::vector<int16_t> grid(45 * 28, 0);
    for (int col = 1; col <= 43; ++col) grid[static_cast<size_t>(col + 45 * 5)] = 2;
    Bytes file = testing_support::RackFile(grid);
    return std::string(file.begin(), file.end());
}();

std::vector<SaveCase> SaveCases() {
    return {
        {"PlatformTextFile", "TUMBIX.CFG", "VGA SPEAKER\r\n",
         [] {
             StartPlatform();
             return Reported(platform::WriteTextFile("TUMBIX.CFG", {"CGA NONE"}));
         }},
        {"PlatformMemoryImage", "RACK3.rbl", OldRack,
         [] {
             StartPlatform();
             std::vector<uint8_t> grid(2518, 7);
             return Reported(platform::WriteMemoryImage("rack3.RBL", grid));
         }},
        {"EditorSaveRack", "rack3.rbl", OldRack,
         [] {
             StartPlatform();
             return ReportedByTheProgram(
                 [] {
                     SetVgaMode();
                     ResetEditorState();
                     EditorState().RackGrid.fill(9);
                     EditorState().RackChanged = 1;
                     SaveRack(3);
                 },
                 "RACK3.rbl");
         }},
        {"ConfigurationMenus", "TUMBIX.CFG", "VGA SPEAKER\r\n",
         [] {
             StartPlatform({"menus"});
             return ReportedByTheProgram(
                 [] {
                     for (const char* key : {"1", "\r", "1", "\r"}) platform::PushKey(key);
                     int16_t mode = 5, sound = 1;
                     ChooseStartupOptions("TUMBIX", mode, sound, 0);
                 },
                 "TUMBIX.CFG");
         }},
        {"TitleScreenNameEntry", "TUMBIX.HSC", OldTable,
         [] {
             StartPlatform();
             return ReportedByTheProgram(
                 [] {
                     int16_t calibration = 0;
                     InitLibrary("TUMBIX", 2.1f, calibration, 1);
                     SetVgaMode();
                     std::vector<int16_t> glyphs(GlyphSetWords, 0);
                     int16_t skip, count, width, height;
                     LoadImageSet("TUMBIXH", glyphs, skip, count, width, height);
                     for (const char* key : {"J", "O", "E", "\r"}) platform::PushKey(key);
                     int32_t score = 1000;
                     TitleScreen(score, 38, glyphs);
                 },
                 "TUMBIX.HSC");
         }},
    };
}

// Runs the save in the child; an orderly end that the save itself did not
// catch counts by its status.
int SaveInChild(const SaveCase& c) {
    try {
        return c.save();
    } catch (const platform::ProgramExit& exit) {
        return exit.status != 0 ? 0 : 1;
    }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FailedSave : public ::testing::TestWithParam<FailureKind> {};

TEST_P(FailedSave, LeavesTheOldFileIntact) {
    for (const SaveCase& c : SaveCases()) {
        SCOPED_TRACE(c.name);
        std::string why;
        const robustness::FailingFolder failing(GetParam(), why);
        if (!failing.Usable()) GTEST_SKIP() << why;
        const std::string& folder = failing.Path();
        testing_support::LayOutFixture(folder);
        const std::string path = folder + "/" + c.file;
        testing_support::WriteText(path, c.oldContents);
        const std::vector<std::string> before = FolderEntries(folder);

        int status = robustness::RunWithFailure(GetParam(), folder, [&] { return SaveInChild(c); });

        EXPECT_EQ(status, 0) << "the failed save was not reported";
        EXPECT_EQ(testing_support::ReadText(path), c.oldContents);
        EXPECT_EQ(FolderEntries(folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayToFail, FailedSave,
                         ::testing::Values(FailureKind::FileSizeLimit, FailureKind::FullFileSystem,
                                           FailureKind::ImmutableFolder,
                                           FailureKind::ReadOnlyFolder),
                         [](const auto& info) { return robustness::FailureName(info.param); });

}  // namespace

// The real programs under a file size limit set by the shell, SIGXFSZ at its
// default action: a save past the limit is a failed write, shown as a full
// disk, and the program goes on with its work in memory. The limit is a few
// KiB, enough for the text shots and too little for the file saved.
TEST(FileSizeLimitOnTheRealPrograms, ASaveTooLargeIsAFailedWriteAndTheProgramGoesOn) {
    const std::string longName(400, 'N');
    std::string bigTable;
    for (int i = 0; i < 8; ++i) bigTable += longName + "\r\n" + std::to_string(-1 - i) + "\r\n";
    const struct {
        const char* name;
        const char* binary;
        const char* limitKiB;
        const char* file;
        std::string contents;
        std::string script;
        const char* message;
        // On the text screen once the message is closed ("" where the screen
        // is drawn in pictures: the game ending by its own Esc shows it went on).
        const char* afterwards;
    } cases[] = {
        {"editor Ctrl-S", testing_support::TileforgBinary(), "2", "rack1.rbl", OldRack,
         "key Enter\nwait 1\nkey Space\nwait 5\ntype q\nwait 1\nkey Ctrl+S\nwait 1\n"
         "shot failed.txt\nkey Enter\nwait 1\nkey Ctrl+X\nwait 1\nshot after.txt\nkey n\nwait 1\n",
         "Disk full: rack1.rbl", "save"},
        {"game's high score", testing_support::TumbixBinary(), "1", "TUMBIX.HSC", bigTable,
         "key Enter\nwait 5\ntype jo\nkey Enter\nwait 1\nshot failed.txt\nkey Enter\nwait 1\n"
         "shot after.txt\nkey Esc\nwait 0.5\nkey y\nwait 0.5\n",
         "Disk full TUMBIX.HSC", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir dir("size-limit");
        testing_support::LayOutFixture(dir.Path());
        testing_support::WriteText(dir.Path() + "/" + c.file, c.contents);
        testing_support::WriteText(dir.Path() + "/script.keys", c.script);
        const auto run = testing_support::RunShellCommand("cd '" + dir.Path() + "' && ulimit -f " +
                                                          c.limitKiB + " && exec '" + c.binary +
                                                          "' --headless --keys script.keys");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(testing_support::ReadText(dir.Path() + "/" + c.file), c.contents);
        EXPECT_NE(testing_support::ReadText(dir.Path() + "/failed.txt").find(c.message),
                  std::string::npos)
            << testing_support::ReadText(dir.Path() + "/failed.txt");
        EXPECT_NE(testing_support::ReadText(dir.Path() + "/after.txt").find(c.afterwards),
                  std::string::npos)
            << testing_support::ReadText(dir.Path() + "/after.txt");
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".tumbix-saving"), std::string::npos);
    }
}
