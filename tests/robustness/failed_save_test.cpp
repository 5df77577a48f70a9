// Saves that fail for real (file size limit, full file system, immutable or
// read-only folder) leave the old file exactly as it was, leave no stray file
// beside it, and are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "robustness/failing_folder.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using robustness::FailureKind;
using testing_support::Bytes;

// One kind of save: the file it replaces, what that file held before, and
// the save itself, run in the failing folder. `save` returns 0 when the
// failure was reported to the caller or ended the program in order with a
// non-zero status, 1 when the save claimed success.
struct SaveCase {
    const char* name;
    const char* file;
    std::string oldContents;
    std::function<int()> save;
};

int Reported(const std::string& message) {
    return message.empty() ? 1 : 0;
}

std::vector<SaveCase> SaveCases() {
    return {
        {"TextFile", "TUMBIX.CFG", "VGA SPEAKER\r\n",
         [] { return Reported(platform::WriteTextFile("TUMBIX.CFG", {"CGA NONE"})); }},
        {"TextFileOtherCase", "tumbix.hsc", "A\r\n1\r\nB\r\n1\r\nC\r\n1\r\nD\r\n1\r\n",
         [] {
             return Reported(platform::WriteTextFile("TUMBIX.HSC", {"X", "9"}));
         }},
        {"MemoryImage", "RACK3.rbl", std::string("\xfd\0\0\0\0\x04\0\x01\0\x02\0", 11),
         [] {
             std::vector<uint8_t> grid(2518, 7);
             return Reported(platform::WriteMemoryImage("RACK3.rbl", grid));
         }},
    };
}

// Runs the save in the child with a fresh headless platform; an orderly end
// of the program counts by its status.
int SaveInChild(const SaveCase& c) {
    try {
        platform::StartForTests();
        return c.save();
    } catch (const platform::ProgramExit& exit) {
        return exit.status != 0 ? 0 : 1;
    }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FailedSave : public ::testing::TestWithParam<FailureKind> {};

TEST_P(FailedSave, LeavesTheOldFileIntact) {
    for (const SaveCase& c : SaveCases()) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::string folder = robustness::MakeFailingFolder(GetParam(), why);
        if (folder.empty()) GTEST_SKIP() << why;
        const std::string path = folder + "/" + c.file;
        testing_support::WriteText(path, c.oldContents);

        int status = robustness::RunWithFailure(GetParam(), folder, [&] { return SaveInChild(c); });

        EXPECT_EQ(status, 0) << "the failed save was not reported";
        EXPECT_EQ(testing_support::ReadText(path), c.oldContents);
        EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{c.file});
        robustness::RemoveFailingFolder(GetParam(), folder);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayToFail, FailedSave,
                         ::testing::Values(FailureKind::FileSizeLimit, FailureKind::FullFileSystem,
                                           FailureKind::ImmutableFolder,
                                           FailureKind::ReadOnlyFolder),
                         [](const auto& info) { return robustness::FailureName(info.param); });

}  // namespace
