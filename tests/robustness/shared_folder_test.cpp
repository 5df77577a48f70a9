// A folder that other users may write (mode 1777): links planted there by
// another user are neither followed nor replaced by the real programs, run
// as a user of their own; the user's own links still are. Needs root, to
// make a second user's files and run the programs as another user.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;

// The user who plays, and the one who planted the links.
constexpr uid_t Player = 4242;
constexpr uid_t Other = 65534;
constexpr const char* Reason = "Permission denied (another user's link in a shared folder)";
constexpr const char* StartEditing = "key Enter\nwait 1\nkey Space\nwait 5\n";

TEST(SharedFolder, AnotherUsersLinkIsNeitherFollowedNorReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs setpriv to run as another user";
    const struct {
        const char* name;
        const char* program;
        const char* link;  // in the shared folder, to the player's file "aim"
        uid_t linkOwner;
        std::string script;
        const char* options;
        int status;
        const char* said;  // on standard error, or "" when the link is followed
        bool aimChanges = false;
    } cases[] = {
        {"the configuration", "tumbix", "TUMBIX.CFG", Other, "key Enter\nwait 2\nquit\n", "", 1,
         "TUMBIX.CFG"},
        {"a rack", "tileforg", "rack1.rbl", Other, std::string(StartEditing) + "quit\n", "", 1,
         "rack1.rbl"},
        {"a shot", "tumbix", "shot.txt", Other, "wait 1\nshot shot.txt\nquit\n", "", -1,
         "cannot write the shot shot.txt"},
        {"the trace", "tumbix", "trace.txt", Other, "quit\n", " --trace trace.txt", 2,
         "cannot write the trace trace.txt"},
        {"the player's own link", "tileforg", "rack1.rbl", Player,
         std::string(StartEditing) + "type q\nkey Ctrl+S\nwait 1\nkey Ctrl+X\nwait 1\n", "", 0, "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ts::TempDir top("shared-folder");
        chmod(top.Path().c_str(), 0755);
        const std::string shared = top.Path() + "/shared", home = top.Path() + "/home";
        fs::create_directory(shared);
        ts::LayOutFixture(shared);
        chmod(shared.c_str(), 01777);
        fs::create_directory(home);
        const std::string aim = home + "/aim";
        const ts::Bytes aimBytes = ts::RackFile(std::vector<int16_t>(45 * 28, 2));
        ts::WriteFile(aim, aimBytes);
        ASSERT_EQ(chown(home.c_str(), Player, Player), 0);
        ASSERT_EQ(chown(aim.c_str(), Player, Player), 0);
        chmod(home.c_str(), 0700);
        const std::string link = shared + "/" + c.link;
        fs::remove(link);
        fs::create_symlink(aim, link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ts::WriteText(shared + "/script.keys", c.script);
        const auto run = ts::RunShellCommand(
            "cd '" + shared + "' && HOME='" + home + "' setpriv --reuid=" + std::to_string(Player) +
            " --regid=" + std::to_string(Player) + " --clear-groups timeout -k 5 60 " +
            (c.program[1] == 'u' ? ts::TumbixBinary() : ts::TileforgBinary()) +
            " --headless --keys script.keys" + c.options);
        if (c.status >= 0) {
            EXPECT_EQ(run.status, c.status) << run.output;
        }
        if (*c.said) {
            EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(Reason), std::string::npos) << run.output;
        }
        EXPECT_EQ(ts::ReadBytes(aim) != aimBytes, c.aimChanges);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), aim);
    }
}

}  // namespace
