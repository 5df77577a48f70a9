// The name rule and the one writer: which file a name reaches, writes through
// symbolic links, the temporaries a write makes and the sweep of stale ones.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "platform/backend.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using file_tests::Entries;
using file_tests::ScratchFolder;
using testing_support::ReadText;
using testing_support::WriteText;

// The platform's paths are relative to the current folder, as the programs'
// are; each test works in a scratch folder of its own.
class InFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        StartForTests();
        old_ = fs::current_path();
        fs::current_path(folder_.path());
    }
    void TearDown() override { fs::current_path(old_); }
    ScratchFolder folder_{"writer"};
    fs::path old_;
};

// Every temporary a write may leave, anywhere below the folder.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& e : fs::recursive_directory_iterator(folder, error))
        if (IsWriteTemporaryName(e.path().filename().string())) found.push_back(e.path().string());
    return found;
}

TEST_F(InFolder, TheNameRuleDoesNotDependOnTheSpellingAskedFor) {
    const struct {
        std::vector<const char*> present;
        const char* asked;
        const char* found;
    } cases[] = {
        {{"rack7.rbl"}, "RACK7.rbl", "rack7.rbl"},
        {{"rack7.rbl"}, "rack7.rbl", "rack7.rbl"},
        {{"RACK7.rbl"}, "rack7.rbl", "RACK7.rbl"},
        // Two spellings: the first in byte order, capitals before small letters.
        {{"rack7.rbl", "RACK7.rbl"}, "rack7.rbl", "RACK7.rbl"},
        {{"rack7.rbl", "RACK7.rbl"}, "RACK7.rbl", "RACK7.rbl"},
        {{"rack7.rbl", "RACK7.rbl"}, "Rack7.RBL", "RACK7.rbl"},
        {{"rack7.rbl", "Rack7.rbl", "rACK7.rbl"}, "rack7.rbl", "Rack7.rbl"},
        // Nothing there: a new file gets the spelling asked for.
        {{}, "RACK7.rbl", "RACK7.rbl"},
        {{"RACK7.rbl.save", "rack77.rbl"}, "rack7.rbl", "rack7.rbl"},
        // A name with no small letters is found as spelt when it is there.
        {{"TUMBIX.CFG"}, "TUMBIX.CFG", "TUMBIX.CFG"},
        {{"tumbix.cfg", "TUMBIX.CFG"}, "TUMBIX.CFG", "TUMBIX.CFG"},
        {{"tumbix.cfg"}, "TUMBIX.CFG", "tumbix.cfg"},
        {{"Tumbix.cfg", "tumbix.CFG"}, "TUMBIX.CFG", "Tumbix.cfg"},
        {{"00000001", "0000001"}, "00000001", "00000001"},
        // Only the letters A-Z fold.
        {{"r\xC3\x84"
          "ck.rbl"},
         "r\xC3\xA4"
         "ck.rbl",
         "r\xC3\xA4"
         "ck.rbl"},
    };
    for (const auto& c : cases) {
        const ScratchFolder here("rule");
        for (const char* name : c.present) WriteText(here / name, name);
        EXPECT_EQ(ResolveFileName(here / c.asked), here / c.found) << c.asked;
    }
}

// A dangling link is passed over while another spelling names a file, so a
// stray link cannot hide the rack (nor take its saves); with nothing else
// there it is the entry, and a write through it makes its file.
TEST_F(InFolder, TheNameRulePassesOverDanglingLinks) {
    const struct {
        std::vector<const char*> files;
        std::vector<const char*> dangling;
        const char* asked;
        const char* found;
    } cases[] = {
        {{"rack7.rbl"}, {"RACK7.rbl"}, "RACK7.rbl", "rack7.rbl"},
        {{"rack7.rbl"}, {"RACK7.rbl"}, "rack7.rbl", "rack7.rbl"},
        {{"rack7.rbl"}, {"RACK7.rbl", "Rack7.rbl"}, "rACK7.rbl", "rack7.rbl"},
        {{"TUMBIX.CFG"}, {"Tumbix.cfg"}, "tumbix.cfg", "TUMBIX.CFG"},
        {{}, {"RACK7.rbl", "rack7.rbl"}, "rack7.rbl", "RACK7.rbl"},
        {{}, {"rack7.rbl"}, "RACK7.rbl", "rack7.rbl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const ScratchFolder here("dangling");
        for (const char* name : c.files) WriteText(here / name, name);
        for (const char* name : c.dangling) fs::create_symlink("gone/nowhere", here / name);
        EXPECT_EQ(ResolveFileName(here / c.asked), here / c.found);
        if (c.files.empty()) continue;
        ASSERT_EQ(WriteTextFile(here / c.asked, {"saved"}), "");
        EXPECT_EQ(ReadText(here / c.found), "saved\r\n");
        for (const char* name : c.dangling)
            EXPECT_EQ(fs::read_symlink(here / name), "gone/nowhere") << name;
        EXPECT_FALSE(fs::exists(here / "gone"));
    }
}

// Two spellings of one file (hard links), and a link whose file is not
// there: the name rule still finds the entry first in byte order.
TEST_F(InFolder, TheNameRuleSeesLinksAsEntries) {
    WriteText("tumbix.cfg", "x");
    fs::create_hard_link("tumbix.cfg", "Tumbix.cfg");
    EXPECT_EQ(ResolveFileName("TUMBIX.CFG"), "Tumbix.cfg");
    fs::create_hard_link("tumbix.cfg", "TUMBIX.CFG");
    EXPECT_EQ(ResolveFileName("TUMBIX.CFG"), "TUMBIX.CFG");
    EXPECT_EQ(ResolveFileName("tumbix.cfg"), "TUMBIX.CFG");
    fs::create_symlink("nowhere", "TUMBIX.HSC");
    EXPECT_EQ(ResolveFileName("TUMBIX.HSC"), "TUMBIX.HSC");
    EXPECT_EQ(ResolveFileName("tumbix.hsc"), "TUMBIX.HSC");
}

TEST_F(InFolder, EveryReaderAndWriterReachesTheSameOfTwoSpellings) {
    WriteText("rack7.rbl", "small\r\n");
    WriteText("RACK7.rbl", "capital\r\n");
    for (const char* asked : {"rack7.rbl", "RACK7.rbl", "Rack7.Rbl"}) {
        SCOPED_TRACE(asked);
        const std::string line = std::string("written as ") + asked;
        ASSERT_EQ(WriteTextFile(asked, {line}), "");
        for (const char* reader : {"rack7.rbl", "RACK7.rbl"}) {
            TextFile file = OpenTextFile(reader);
            EXPECT_EQ(ReadTextLine(file), line) << reader;
        }
        EXPECT_EQ(ReadText("rack7.rbl"), "small\r\n");  // the other spelling is never touched
    }
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"RACK7.rbl", "rack7.rbl"}));
}

TEST_F(InFolder, AFolderOnTheWayIsTakenAsSpeltWhenItIsThere) {
    fs::create_directories("Racks");
    fs::create_directories("RACKS");
    WriteText("Racks/rack1.rbl", "x");
    WriteText("RACKS/RACK1.rbl", "y");
    EXPECT_EQ(ResolveFileName("Racks/RACK1.rbl"), "Racks/rack1.rbl");
    EXPECT_EQ(ResolveFileName("RACKS/rack1.rbl"), "RACKS/RACK1.rbl");
    // Not there as spelt: the name rule picks among the folders too.
    EXPECT_EQ(ResolveFileName("racks/rack1.rbl"), "RACKS/RACK1.rbl");
}

// The write that each case makes goes through the named link; afterwards the
// link is still the same link and the file at its end holds the new bytes.
struct LinkCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name, what it links to
    const char* written;                                     // the name the write is given
    const char* fault;                                       // "" when the write succeeds
    const char* receiver;  // the file that holds the new bytes afterwards
};

class LinkWrites : public InFolder, public ::testing::WithParamInterface<TemporaryKind> {};

TEST_P(LinkWrites, WriteThroughTheLinkAndKeepIt) {
    const std::string here = fs::current_path().string();
    const LinkCase cases[] = {
        {"relative link", {{"RACK1.rbl", "shared/rack1.rbl"}}, "RACK1.rbl", "", "shared/rack1.rbl"},
        {"asked in another case",
         {{"RACK1.rbl", "shared/rack1.rbl"}},
         "rack1.rbl",
         "",
         "shared/rack1.rbl"},
        {"relative to the link's own folder",
         {{"sub/RACK1.rbl", "../shared/rack1.rbl"}},
         "sub/RACK1.rbl",
         "",
         "shared/rack1.rbl"},
        {"absolute link", {{"RACK2.rbl", nullptr}}, "RACK2.rbl", "", "shared/rack2.rbl"},
        {"chain of links",
         {{"RACK3.rbl", "chain3"}, {"chain3", "shared/rack3.rbl"}},
         "RACK3.rbl",
         "",
         "shared/rack3.rbl"},
        {"dangling link", {{"RACK4.rbl", "shared/new4.rbl"}}, "RACK4.rbl", "", "shared/new4.rbl"},
        {"dangling into no folder",
         {{"RACK5.rbl", "nowhere/rack5.rbl"}},
         "RACK5.rbl",
         "Path not found",
         nullptr},
        {"a loop",
         {{"RACK6.rbl", "loop6"}, {"loop6", "RACK6.rbl"}},
         "RACK6.rbl",
         "Path/File access error",
         nullptr},
        {"link to a pipe",
         {{"RACK8.rbl", "shared/pipe"}},
         "RACK8.rbl",
         "Path/File access error",
         nullptr},
        {"link to a folder",
         {{"RACK9.rbl", "shared"}},
         "RACK9.rbl",
         "Path/File access error",
         nullptr},
    };
    fs::create_directories("shared");
    fs::create_directories("sub");
    WriteText("shared/rack1.rbl", "old");
    WriteText("shared/rack2.rbl", "old");
    WriteText("shared/rack3.rbl", "old");
    fs::permissions("shared/rack3.rbl", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(mkfifo("shared/pipe", 0600), 0);
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to ? to : here + "/shared/rack2.rbl", name);
        const std::string bytes = std::string("new through ") + c.what;
        EXPECT_EQ(ReplaceFile(c.written, bytes, GetParam()), c.fault);
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(name)) << name;
            EXPECT_EQ(fs::read_symlink(name).string(), to ? to : here + "/shared/rack2.rbl");
        }
        if (c.receiver) {
            EXPECT_EQ(ReadText(c.receiver), bytes);
        }
        for (const auto& [name, to] : c.links) fs::remove(name);
    }
    EXPECT_EQ(fs::status("shared/rack3.rbl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status("shared/pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(Temporaries("."), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryTemporary, LinkWrites,
                         ::testing::Values(TemporaryKind::UnnamedWherePossible,
                                           TemporaryKind::Named));

TEST_F(InFolder, AFailedWriteOfEitherKindLeavesNoTemporary) {
    for (TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
        WriteText("TUMBIX.HSC", "old scores\r\n");
        std::string result;
        {
            const testing_support::FileSizeLimit limit(64);
            ASSERT_TRUE(limit.Ok());
            result = ReplaceFile("tumbix.hsc", std::string(1000, 'x'), kind);
        }
        EXPECT_EQ(result, "Disk full");
        EXPECT_EQ(ReadText("TUMBIX.HSC"), "old scores\r\n");
        EXPECT_EQ(Entries("."), std::vector<std::string>{"TUMBIX.HSC"});
    }
}

// A new file is made only under a name nothing holds, whatever holds it, and
// never through a link; both kinds of temporary leave nothing beside it.
TEST_F(InFolder, ANewFileTakesOnlyAFreeName) {
    const struct {
        const char* what;
        std::function<void()> plant;  // what holds "KEPT.sav" before the write
        const char* asked;
    } cases[] = {
        {"nothing", [] {}, "KEPT.sav"},
        {"a file", [] { WriteText("KEPT.sav", "other"); }, "KEPT.sav"},
        {"another spelling", [] { WriteText("kept.SAV", "other"); }, "KEPT.sav"},
        {"a dangling link", [] { fs::create_symlink("aim/file", "KEPT.sav"); }, "KEPT.sav"},
        {"a link to a file",
         [] {
             fs::create_symlink("aim/file", "KEPT.sav");
             WriteText("aim/file", "other");
         },
         "KEPT.sav"},
        {"a folder", [] { fs::create_directory("KEPT.sav"); }, "KEPT.sav"},
    };
    for (TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            fs::remove_all("KEPT.sav");
            fs::remove_all("kept.SAV");
            fs::remove_all("aim");
            fs::create_directory("aim");
            c.plant();
            const bool free = std::string(c.what) == "nothing";
            EXPECT_EQ(CreateNewFile(c.asked, "mine", kind), free ? "" : "File already exists");
            if (free) {
                EXPECT_EQ(ReadText("KEPT.sav"), "mine");
            }
            EXPECT_TRUE(Temporaries(".").empty());
            EXPECT_FALSE(fs::exists("aim/file") && ReadText("aim/file") != "other");
        }
    }
}

// What a write leaves for the sweep at the next start: only temporaries whose
// writer is gone are taken.
TEST_F(InFolder, TheSweepTakesOnlyTemporariesNoWriterHolds) {
    const char* stale = ".RACK1.rbl.tumbix-saving-Ab12Cd";
    const char* held = ".TUMBIX.HSC.tumbix-saving-zz99ZZ";
    const std::vector<std::string> kept = {
        ".RACK1.rbl.Ab12Cd",         // the form of another program's temporaries
        ".RACK1.rbl.saving-Ab12Cd",  // another program's, with a mark like ours
        ".diary.saving-backup",      // hidden files of other programs
        ".thesis.tex.saving-draft2",
        ".RACK2.rbl.tumbix-saving-Ab12C",   // one letter short
        ".RACK2.rbl.tumbix-saving-Ab12C!",  // not a letter
        ".tumbix-saving-Ab12Cd",            // no name before it
        "RACK3.rbl.tumbix-saving-Ab12Cd",   // not hidden
        held,
    };
    WriteText(stale, "half a rack");
    for (const std::string& name : kept) WriteText(name, "keep");
    fs::create_directory(".RACK4.rbl.tumbix-saving-Folder");
    fs::create_symlink("RACK1.rbl", ".RACK5.rbl.tumbix-saving-Linked");
    // A writer running beside this program holds its temporary locked.
    const int writer = open(held, O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    RemoveStaleTemporaries("");
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(".RACK4.rbl.tumbix-saving-Folder"));
    EXPECT_TRUE(fs::is_symlink(".RACK5.rbl.tumbix-saving-Linked"));
    // Once its writer is gone, the held one is stale too.
    close(writer);
    RemoveStaleTemporaries(fs::current_path().string());
    EXPECT_FALSE(fs::exists(held));
}

// A process killed at any moment of its writes leaves the old or the new file
// whole, never a mixture; a temporary it leaves goes at the next sweep.
TEST(KilledWrites, LeaveAWholeFileAndNothingAfterTheSweep) {
    constexpr int Kills = 30;
    std::mt19937 random(12345);
    for (TemporaryKind kind : {TemporaryKind::UnnamedWherePossible, TemporaryKind::Named}) {
        const ScratchFolder folder("killed-writes");
        const std::string target = folder / "RACK1.rbl";
        // The file always holds 2525 copies of one letter.
        const auto contents = [](char letter) { return std::string(2525, letter); };
        WriteText(target, contents('a'));
        int leftBeforeSweep = 0;
        for (int kill = 0; kill < Kills; ++kill) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int i = 0;; ++i)
                    ReplaceFile(target, contents(static_cast<char>('b' + i % 20)), kind);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const std::string now = ReadText(target);
            ASSERT_EQ(now.size(), 2525u) << "kill " << kill;
            EXPECT_EQ(now, contents(now[0])) << "kill " << kill;
            leftBeforeSweep += static_cast<int>(Temporaries(folder.path()).size());
            RemoveStaleTemporaries(folder.path());
            EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"RACK1.rbl"});
        }
        RecordProperty(kind == TemporaryKind::Named ? "named_left" : "unnamed_left",
                       leftBeforeSweep);
    }
}

}  // namespace
}  // namespace platform
