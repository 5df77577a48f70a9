// The folder a run works in, chosen from a made-up machine (an installed copy,
// a folder carried on a stick, a home folder), and what reads and writes do
// once the run works there: reads fall back to the shipped files, writes never
// reach them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/install_support.h"
#include "library/settings/family.h"
#include "platform/files/files.h"
#include "platform/program/work_folder.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using platform::FolderChoice;
using platform::FolderReason;

// root/prefix/bin/tumbix (a name only) with its shipped files in
// root/prefix/share/games/tumbix; a program without them in root/loose/; a stick
// holding the game's files under another spelling; an empty folder; a home.
class FolderMachine : public ::testing::Test {
   protected:
    // Lays out the situations the rule has to tell apart. The stick's GROUND.DAT is spelled unlike
    // the shipped ground.dat, so recognising a game folder must not depend on letter case, and
    // to-shipped reaches the installed files by another path.
    void SetUp() override {
        startedIn = fs::current_path();
        root = scratch.Path();
        fs::create_directories(Shipped());
        ts::WriteText(Shipped() + "/ground.dat", "ground");
        ts::WriteText(Shipped() + "/TUMBIX.INS", "shipped instructions\r\n");
        ts::WriteText(Shipped() + "/rack1.rbl", "shipped rack");
        fs::create_directories(root + "/stick");
        ts::WriteText(root + "/stick/GROUND.DAT", "ground");
        fs::create_directories(root + "/plain");
        fs::create_directories(root + "/home");
        fs::create_directories(root + "/loose/bin");
        ts::WriteText(root + "/afile", "");
        fs::create_directory_symlink(Shipped(), root + "/to-shipped");
    }

    // The tests move about; the scratch folder goes only once they are out of it.
    void TearDown() override { fs::current_path(startedIn); }

    std::string Shipped() const { return root + "/prefix/share/games/tumbix"; }
    std::string Installed() const { return root + "/prefix/bin/tumbix"; }

    // The facts about the machine are passed in, so the rule is tested without changing the real
    // environment. A test takes this installed copy, with its own data folder and home, and
    // changes what it is about.
    platform::FolderInputs Inputs(const std::string& current) const {
        platform::FolderInputs in;
        in.currentFolder = root + "/" + current;
        in.programFile = Installed();
        in.dataHome = root + "/data";
        in.home = root + "/home";
        in.product = library::FamilyProduct;
        return in;
    }

    ts::TempDir scratch{"folder-choice"};
    std::string root;
    fs::path startedIn;
};

// A folder named with --folder comes first; then the current folder, if the program is not
// installed or the folder holds the game's files and is not the installed one; otherwise the
// per-user folder. Reads fall back to the shipped files for an installed copy, except where the
// current folder holds the game's files. A named or per-user folder that leads to the installed
// files, directly or through a link, is refused.
TEST_F(FolderMachine, TheRuleOfTheFolder) {
    struct Case {
        const char* name;
        platform::FolderInputs inputs;
        FolderReason reason;
        std::string work;   // "" when an error is expected
        bool shipped;       // whether reads fall back to the installed files
        bool create;        // the per-user folder is still to be made
        const char* error;  // a part of the message, or ""
    };
    auto with = [&](const std::string& current, auto change) {
        platform::FolderInputs in = Inputs(current);
        change(in);
        return in;
    };
    const std::string perUser = root + "/data/tumbix";
    const std::string homeDefault = root + "/home/.local/share/tumbix";
    fs::create_directories(root + "/made/tumbix");
    fs::create_directories(root + "/blocked");
    ts::WriteText(root + "/blocked/tumbix", "");
    fs::create_directories(root + "/linked");
    fs::create_directory_symlink(Shipped(), root + "/linked/tumbix");

    const std::vector<Case> cases = {
        {"a copy that is not installed works where it starts",
         with("plain", [&](auto& in) { in.programFile = root + "/loose/bin/tumbix"; }),
         FolderReason::Current, root + "/plain", false, false, ""},
        {"a folder holding the game's files works as it stands, without the installed files",
         Inputs("stick"), FolderReason::Current, root + "/stick", false, false, ""},
        {"an installed copy started elsewhere works in the per-user folder", Inputs("plain"),
         FolderReason::PerUser, perUser, true, true, ""},
        {"an existing per-user folder is used as it is",
         with("plain", [&](auto& in) { in.dataHome = root + "/made"; }), FolderReason::PerUser,
         root + "/made/tumbix", true, false, ""},
        {"without XDG_DATA_HOME the folder lies in the home",
         with("plain", [](auto& in) { in.dataHome = ""; }), FolderReason::PerUser, homeDefault,
         true, true, ""},
        {"a relative XDG_DATA_HOME is ignored",
         with("plain", [](auto& in) { in.dataHome = "relative/data"; }), FolderReason::PerUser,
         homeDefault, true, true, ""},
        {"trailing slashes make no difference",
         with("plain", [&](auto& in) { in.dataHome = root + "/data//"; }), FolderReason::PerUser,
         perUser, true, true, ""},
        {"no home and no XDG_DATA_HOME",
         with("plain",
              [](auto& in) {
                  in.dataHome = "";
                  in.home = "";
              }),
         FolderReason::PerUser, "", true, false, "neither XDG_DATA_HOME nor HOME"},
        {"a per-user name taken by a file",
         with("plain", [&](auto& in) { in.dataHome = root + "/blocked"; }), FolderReason::PerUser,
         "", true, false, "is not a folder"},
        {"XDG_DATA_HOME naming the install's own share/games",
         with("plain", [&](auto& in) { in.dataHome = root + "/prefix/share/games"; }),
         FolderReason::PerUser, "", true, false,
         "own files, which are never changed; name a folder of your own with --folder DIR"},
        {"a per-user folder that is a link to the installed files",
         with("plain", [&](auto& in) { in.dataHome = root + "/linked"; }), FolderReason::PerUser,
         "", true, false, "installed game's own files"},
        {"the installed folder itself is never the work folder",
         Inputs("prefix/share/games/tumbix"), FolderReason::PerUser, perUser, true, true, ""},
        {"nor is it when reached through a link", Inputs("to-shipped"), FolderReason::PerUser,
         perUser, true, true, ""},
        {"--folder names the folder, relative to where the program starts",
         with("", [](auto& in) { in.namedFolder = "plain"; }), FolderReason::Named, root + "/plain",
         true, false, ""},
        {"--folder works for a copy that is not installed, without shipped files",
         with("",
              [&](auto& in) {
                  in.namedFolder = root + "/stick";
                  in.programFile = root + "/loose/bin/tumbix";
              }),
         FolderReason::Named, root + "/stick", false, false, ""},
        {"--folder naming a folder that does not exist",
         with("", [](auto& in) { in.namedFolder = "nowhere"; }), FolderReason::Named, "", true,
         false, "does not exist"},
        {"--folder naming a file", with("", [](auto& in) { in.namedFolder = "afile"; }),
         FolderReason::Named, "", true, false, "is not a folder"},
        {"--folder naming the installed files (through a link)",
         with("", [](auto& in) { in.namedFolder = "to-shipped"; }), FolderReason::Named, "", true,
         false, "never changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Choosing makes nothing on disk: several rows share perUser and each still expects create
        // to be true, which would fail if an earlier row had made the folder.
        const FolderChoice choice = platform::ChooseFolder(c.inputs);
        EXPECT_EQ(choice.reason, c.reason);
        // In an error row the work folder and the create flag are not compared; after the reason,
        // it is the message that counts, both in the choice and in the description made from it.
        if (*c.error != '\0') {
            EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
            EXPECT_NE(platform::DescribeFolder(choice).find(c.error), std::string::npos);
            continue;
        }
        EXPECT_EQ(choice.error, "");
        EXPECT_EQ(choice.workFolder, c.work);
        EXPECT_EQ(choice.shippedFolder, c.shipped ? Shipped() : "");
        EXPECT_EQ(choice.create, c.create);
        // --help tells the folder, and where the shipped files come from.
        const std::string told = platform::DescribeFolder(choice);
        EXPECT_NE(told.find(c.work), std::string::npos) << told;
        EXPECT_EQ(told.find(Shipped()) != std::string::npos, c.shipped) << told;
    }
}

TEST_F(FolderMachine, ThePerUserFolderIsMadeForTheUserAlone) {
    const FolderChoice choice = platform::ChooseFolder(Inputs("plain"));
    ASSERT_EQ(platform::EnterFolder(choice), "");
    // The system reports the current folder with links resolved, so this comparison needs a
    // scratch path without links.
    EXPECT_EQ(fs::current_path().string(), root + "/data/tumbix");
    for (const std::string& folder : {root + "/data", root + "/data/tumbix"}) {
        struct stat info;
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        // The mask keeps the permission bits and drops the file type. 0700 shuts out group and
        // others, on the data folder too, because this run had to make it as well.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    platform::LeaveFolder();
    // The way back leads to the current folder given in the inputs, not to where the test process
    // was: nothing here moved it to plain before.
    EXPECT_EQ(fs::current_path().string(), root + "/plain");
}

TEST_F(FolderMachine, AFolderThatCannotBeMadeIsReported) {
    platform::FolderInputs in = Inputs("plain");
    // A folder cannot be made below a plain file, so the making fails even for root, whom folder
    // modes would not stop.
    in.dataHome = root + "/afile/data";
    const std::string failure = platform::EnterFolder(platform::ChooseFolder(in));
    EXPECT_NE(failure.find("cannot make the folder " + root + "/afile"), std::string::npos)
        << failure;
}

// Each test runs with the process already inside the per-user folder, which is new and empty, so a
// file found by its bare name comes from the shipped folder unless the test wrote one itself.
class InPerUserFolder : public FolderMachine {
   protected:
    void SetUp() override {
        FolderMachine::SetUp();
        fs::current_path(root + "/plain");
        // A failed ASSERT in SetUp keeps the test body from running, so no test writes into
        // whatever folder it happens to be in.
        ASSERT_EQ(platform::EnterFolder(platform::ChooseFolder(Inputs("plain"))), "");
    }
    void TearDown() override {
        // The work folder is remembered for the whole process, so it is left before the base
        // cleans up; otherwise the next test would begin with this one's folder still set.
        platform::LeaveFolder();
        FolderMachine::TearDown();
    }
    std::string Work() const { return root + "/data/tumbix"; }
};

TEST_F(InPerUserFolder, ReadsFallBackToTheShippedFiles) {
    // Under any spelling, as every name of the programs.
    platform::TextFile instructions = platform::OpenTextFile("tumbix.ins");
    EXPECT_EQ(platform::ReadTextLine(instructions), "shipped instructions");
    // 0 means found and 2 means no such file. The search reaches the shipped folder for a plain
    // name in another spelling and for a pattern alike.
    EXPECT_EQ(platform::FindFirstFile("RACK1.RBL", 0), 0);
    EXPECT_EQ(platform::FindFirstFile("rack*.rbl", 0), 0);
    uint8_t data[4] = {};
    // Written after the work folder was entered, so the fallback has to look into the shipped
    // folder when a read asks, not at a list taken on entering.
    ts::WriteFile(Shipped() + "/rack2.rbl", ts::MemoryImage({1, 2, 3, 4}));
    EXPECT_EQ(platform::ReadMemoryImage("Rack2.rbl", data).status, platform::ImageStatus::Ok);
    EXPECT_EQ(data[3], 4);
    // Names that are not in either folder stay missing.
    EXPECT_EQ(platform::FindFirstFile("rack3.rbl", 0), 2);
    EXPECT_EQ(platform::ReadMemoryImage("rack3.rbl", data).status, platform::ImageStatus::NotFound);
}

TEST_F(InPerUserFolder, TheUsersOwnCopyHidesTheShippedOne) {
    // The request below matches the shipped TUMBIX.INS letter for letter, and this copy only when
    // case is ignored. The work folder still wins, so the folder counts before the spelling.
    ts::WriteText(Work() + "/Tumbix.Ins", "my instructions\r\n");
    platform::TextFile instructions = platform::OpenTextFile("TUMBIX.INS");
    EXPECT_EQ(platform::ReadTextLine(instructions), "my instructions");
}

TEST_F(InPerUserFolder, APathIsTakenAsGiven) {
    fs::create_directories(Work() + "/sub");
    // The folder sub exists but is empty, and the shipped folder holds ground.dat at its top: a
    // name with a slash is not cut down to its last part to find it.
    EXPECT_EQ(platform::FindFirstFile("sub/ground.dat", 0), 2);
    EXPECT_EQ(platform::ReadingName("sub/ground.dat"), "sub/ground.dat");
    // A leading ./ already makes the name a path, so it comes back unchanged although the shipped
    // folder has a ground.dat.
    EXPECT_EQ(platform::ReadingName("./ground.dat"), "./ground.dat");
}

TEST_F(InPerUserFolder, WritesGoToTheWorkFolderAndNeverToTheShippedFiles) {
    EXPECT_EQ(platform::WriteTextFile("TUMBIX.INS", {"changed"}), "");
    EXPECT_EQ(ts::ReadText(Work() + "/TUMBIX.INS"), "changed\r\n");
    EXPECT_EQ(ts::ReadText(Shipped() + "/TUMBIX.INS"), "shipped instructions\r\n");
    // A shipped file that the work folder lacks is no file there: taking it
    // away does nothing, and a copy kept for undoing a change says it was not there.
    EXPECT_EQ(platform::RemoveFile("rack1.rbl"), "");
    EXPECT_TRUE(ts::FileExistsAt(Shipped() + "/rack1.rbl"));
    platform::FileCopy copy;
    // Having nothing to copy is no error; the absence is reported through existed.
    EXPECT_EQ(platform::KeepFileCopy("rack1.rbl", 1000, copy), "");
    EXPECT_FALSE(copy.existed);
}

TEST_F(InPerUserFolder, NamesFromTheCommandLineMeanTheStartFolder) {
    // Although the process is now in the work folder, a relative name is joined to the start
    // folder, and an absolute one stays as given. After LeaveFolder the process is back in the
    // start folder, so the name needs no prefix.
    EXPECT_EQ(platform::StartFolderName("shot.png"), root + "/plain/shot.png");
    EXPECT_EQ(platform::StartFolderName("/tmp/shot.png"), "/tmp/shot.png");
    platform::LeaveFolder();
    EXPECT_EQ(platform::StartFolderName("shot.png"), "shot.png");
}

}  // namespace
