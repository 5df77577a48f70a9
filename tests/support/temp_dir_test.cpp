// Temporary folders go with their owner, whatever the test left in them, and
// never take anything outside with them.
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(TempDir, IsAFreshFolderInTheTemporaryFolder) {
    const TempDir a("probe"), b("probe");
    EXPECT_NE(a.Path(), b.Path());
    // A new folder must hold nothing, and a and b live side by side with the same tag, so only the
    // part mkdtemp fills in tells them apart.
    EXPECT_TRUE(fs::is_empty(a.Path()));
    EXPECT_EQ(fs::path(a.Path()).parent_path(), fs::temp_directory_path());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the random ending open.
    EXPECT_EQ(fs::path(a.Path()).filename().string().rfind("tumbix-probe-", 0), 0u);
    EXPECT_EQ(a + "/x", a.Path() + "/x");
    EXPECT_EQ(a / "x", a.Path() + "/x");
    EXPECT_EQ("cd '" + a + "'", "cd '" + a.Path() + "'");
}

// Whatever a test leaves, the folder goes with the object.
TEST(TempDir, GoesWithAllItHolds) {
    // Each case has a function that spoils the folder in its own way. The lambdas capture nothing,
    // which lets them convert to the plain function pointer.
    const struct {
        const char* name;
        void (*leave)(const std::string& dir);
    } cases[] = {
        {"files and folders",
         [](const std::string& dir) {
             fs::create_directories(dir + "/a/b");
             testing_support::WriteText(dir + "/a/b/c.txt", "c");
         }},
        {"a read-only folder with a file",
         [](const std::string& dir) {
             fs::create_directory(dir + "/ro");
             testing_support::WriteText(dir + "/ro/f", "f");
             // Deleting a file needs the write right on its folder, so for an ordinary user the
             // first remove_all fails here and the second try has to do the work.
             fs::permissions(dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"a folder nobody may enter",
         [](const std::string& dir) {
             fs::create_directories(dir + "/shut/inner");
             // This folder cannot even be listed: its rights must come back before its entries are
             // read, or "inner" would stay hidden.
             fs::permissions(dir + "/shut", fs::perms::none);
         }},
        {"the folder itself made read-only",
         [](const std::string& dir) {
             testing_support::WriteText(dir + "/f", "f");
             // The mode changes last, as the file could not be created in a read-only folder.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        {
            // The inner block ends the folder's life before the check; the path is copied out
            // because the object is gone by then.
            const TempDir dir("probe");
            path = dir.Path();
            c.leave(path);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    }
}

TEST(TempDir, LeavesWhatItsLinksPointAtAlone) {
    const TempDir outside("outside");
    testing_support::WriteText(outside + "/keep.txt", "keep");
    // With the write right taken away, a removal that followed the link and handed out owner
    // rights would show in the mode compared at the end.
    fs::permissions(outside.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        const TempDir dir("probe");
        fs::create_directory_symlink(outside.Path(), dir + "/folder-link");
        fs::create_symlink(outside + "/keep.txt", dir + "/file-link");
    }
    EXPECT_EQ(testing_support::ReadText(outside + "/keep.txt"), "keep");
    EXPECT_EQ(fs::status(outside.Path()).permissions() & fs::perms::owner_write, fs::perms::none)
        << "the link's target kept its mode";
}

TEST(TempDir, AMovedFolderGoesWithItsLastOwner) {
    // The optional lets the test destroy the moved-from object at a chosen moment, while the new
    // owner still lives.
    std::optional<TempDir> first(std::in_place, "probe");
    const std::string path = first->Path();
    TempDir second = std::move(*first);
    first.reset();
    EXPECT_TRUE(fs::is_directory(path)) << "the moved-from object removed it";
    EXPECT_EQ(second.Path(), path);

    TempDir third("probe");
    const std::string replaced = third.Path();
    third = std::move(second);
    EXPECT_FALSE(fs::exists(replaced)) << "the folder replaced by an assignment stays";
    EXPECT_EQ(third.Path(), path);
}

TEST(TempDir, KeptOnRequestForALook) {
    std::string path;
    setenv("TUMBIX_KEEP_TEST_FOLDERS", "1", 1);
    // The message comes from the destructor, so the capture has to start before the inner block
    // closes.
    testing::internal::CaptureStderr();
    {
        const TempDir dir("probe");
        path = dir.Path();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("TUMBIX_KEEP_TEST_FOLDERS");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_NE(said.find(path), std::string::npos) << said;
    // RemoveTree does not look at the variable, so the kept folder can be cleared away here by
    // hand.
    EXPECT_TRUE(testing_support::RemoveTree(path));
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
