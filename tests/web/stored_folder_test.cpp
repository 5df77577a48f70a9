// The browser's lasting copy of the programs' folder: laid out at every visit
// from the shipped files and what earlier visits stored, kept in step with
// every write and rename, and holding only what differs from the shipped files.
#include "platform/web/stored_folder.h"

#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::web::FolderSet;
using platform::web::LayOutWorkFolder;
using platform::web::StoreWorkFile;
using testing_support::FileExistsAt;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

class StoredFolder : public ::testing::Test {
   protected:
    void SetUp() override {
        folders_ = FolderSet{root_ / "shipped", root_ / "stored", root_ / "work"};
        fs::create_directories(folders_.shipped);
        WriteText(Shipped("rack3.rbl"), "shipped rack 3");
        WriteText(Shipped("TUMBIX.HSC"), "shipped table");
        WriteText(Shipped("ground.dat"), "ground");
        LayOutWorkFolder(folders_);
    }
    std::string Shipped(const std::string& name) const { return folders_.shipped + "/" + name; }
    std::string Work(const std::string& name) const { return folders_.work + "/" + name; }
    std::string Stored(const std::string& name) const { return folders_.stored + "/files/" + name; }

    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> StoredNames() const { return Names(folders_.stored + "/files"); }
    std::vector<std::string> WorkNames() const { return Names(folders_.work); }

    // The program writes a file in its folder, and the backend hears of it.
    void Write(const std::string& name, const std::string& text) {
        WriteText(Work(name), text);
        StoreWorkFile(folders_, name);
    }
    void Rename(const std::string& from, const std::string& to) {
        ASSERT_EQ(std::rename(Work(from).c_str(), Work(to).c_str()), 0);
        StoreWorkFile(folders_, from);
        StoreWorkFile(folders_, to);
    }
    // A later visit, as the page starts it.
    void NextVisit() { LayOutWorkFolder(folders_); }

    const TempDir root_{"stored_folder"};
    FolderSet folders_;
};

TEST_F(StoredFolder, AFirstVisitWorksOnTheShippedFilesAndStoresNothing) {
    EXPECT_EQ(WorkNames(), (std::vector<std::string>{"TUMBIX.HSC", "ground.dat", "rack3.rbl"}));
    EXPECT_EQ(ReadText(Work("rack3.rbl")), "shipped rack 3");
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(StoredFolder, WhatTheProgramsWriteIsThereAtTheNextVisit) {
    Write("TUMBIX.CFG", "VGA SPEAKER\r\n");
    Write("TUMBIX.HSC", "a new table");
    // What a visit left behind in its folder goes; the stored copy comes back.
    WriteText(Work("stray.tmp"), "left over");
    NextVisit();
    EXPECT_EQ(WorkNames(),
              (std::vector<std::string>{"TUMBIX.CFG", "TUMBIX.HSC", "ground.dat", "rack3.rbl"}));
    EXPECT_EQ(ReadText(Work("TUMBIX.CFG")), "VGA SPEAKER\r\n");
    EXPECT_EQ(ReadText(Work("TUMBIX.HSC")), "a new table");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"TUMBIX.CFG", "TUMBIX.HSC"}));
}

TEST_F(StoredFolder, AFileWrittenBackAsShippedIsNoLongerStored) {
    Write("TUMBIX.HSC", "a new table");
    Write("TUMBIX.HSC", "shipped table");
    EXPECT_TRUE(StoredNames().empty());
    // So a later build's shipped table reaches the player.
    WriteText(Shipped("TUMBIX.HSC"), "a later build's table");
    NextVisit();
    EXPECT_EQ(ReadText(Work("TUMBIX.HSC")), "a later build's table");
}

TEST_F(StoredFolder, OneSpellingOfANameWhateverCaseTheProgramsWrite) {
    // The editor writes RACK3.rbl where the game reads rack3.rbl: one file.
    Write("RACK3.rbl", "edited rack 3");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"RACK3.rbl"}));
    NextVisit();
    EXPECT_EQ(WorkNames(), (std::vector<std::string>{"RACK3.rbl", "TUMBIX.HSC", "ground.dat"}));
    EXPECT_EQ(ReadText(Work("RACK3.rbl")), "edited rack 3");
    // Written again under the shipped spelling: still one stored file.
    fs::remove(Work("RACK3.rbl"));
    Write("rack3.rbl", "edited again");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"rack3.rbl"}));
    NextVisit();
    EXPECT_EQ(ReadText(Work("rack3.rbl")), "edited again");
}

TEST_F(StoredFolder, AShippedFileRenamedAwayStaysAwayUntilWrittenAgain) {
    Rename("TUMBIX.HSC", "TUMBIX.OHS");
    NextVisit();
    EXPECT_FALSE(FileExistsAt(Work("TUMBIX.HSC")));
    EXPECT_EQ(ReadText(Work("TUMBIX.OHS")), "shipped table");
    // Brought back under its name, it is the shipped file again and no
    // longer stored.
    Rename("TUMBIX.OHS", "tumbix.hsc");
    NextVisit();
    EXPECT_EQ(WorkNames(), (std::vector<std::string>{"TUMBIX.HSC", "ground.dat", "rack3.rbl"}));
    EXPECT_TRUE(StoredNames().empty());
    Rename("ground.dat", "ground.old");
    Write("GROUND.DAT", "new ground");
    NextVisit();
    EXPECT_EQ(ReadText(Work("GROUND.DAT")), "new ground");
    EXPECT_EQ(ReadText(Work("ground.old")), "ground");
}

TEST_F(StoredFolder, NamesOutsideTheProgramsFolderAreLeft) {
    fs::create_directories(Work("sub"));
    WriteText(Work("sub/x.txt"), "x");
    StoreWorkFile(folders_, "sub/x.txt");
    StoreWorkFile(folders_, "../outside");
    EXPECT_TRUE(StoredNames().empty());
}

}  // namespace

// Another tab's folder: the same stored copy, its own folder in memory.
class TwoTabs : public StoredFolder {
   public:
    void SetUp() override {
        StoredFolder::SetUp();
        other_ = FolderSet{folders_.shipped, folders_.stored, root_ / "other"};
        LayOutWorkFolder(other_);
    }
    std::string OtherWork(const std::string& name) const { return other_.work + "/" + name; }
    void WriteOther(const std::string& name, const std::string& text) {
        WriteText(OtherWork(name), text);
        StoreWorkFile(other_, name);
    }
    FolderSet other_;
};

// Before it updates a file, a tab takes in what the other stored since it
// laid its folder out: the file as stored, as shipped, or gone.
TEST_F(TwoTabs, AFileIsBroughtInAsTheOtherTabLeftIt) {
    struct RefreshCase {
        const char* what;
        void (*other)(TwoTabs&);
        std::string name;
        std::vector<std::string> names;  // the work folder's, after
        std::string text;                // the file's, after ("" when gone)
    };
    const RefreshCase cases[] = {
        {"a file the other tab wrote",
         [](TwoTabs& t) { t.WriteOther("TUMBIX.HSC", "other's"); },
         "TUMBIX.HSC",
         {"TUMBIX.HSC", "ground.dat", "rack3.rbl"},
         "other's"},
        {"one it wrote under another spelling",
         [](TwoTabs& t) { t.WriteOther("tumbix.hsc", "other's"); },
         "TUMBIX.HSC",
         {"ground.dat", "rack3.rbl", "tumbix.hsc"},
         "other's"},
        {"a file it created",
         [](TwoTabs& t) { t.WriteOther("RACK9.rbl", "new"); },
         "rack9.rbl",
         {"RACK9.rbl", "TUMBIX.HSC", "ground.dat", "rack3.rbl"},
         "new"},
        {"one it removed",
         [](TwoTabs& t) {
             fs::remove(t.OtherWork("rack3.rbl"));
             StoreWorkFile(t.other_, "rack3.rbl");
         },
         "rack3.rbl",
         {"TUMBIX.HSC", "ground.dat"},
         ""},
        {"one it wrote back as shipped",
         [](TwoTabs& t) {
             t.WriteOther("TUMBIX.HSC", "other's");
             t.WriteOther("TUMBIX.HSC", "shipped table");
         },
         "TUMBIX.HSC",
         {"TUMBIX.HSC", "ground.dat", "rack3.rbl"},
         "shipped table"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folders_.stored);
        LayOutWorkFolder(folders_);
        LayOutWorkFolder(other_);
        // This tab changed the file itself before, and has not looked since.
        Write(c.name, "this tab's");
        c.other(*this);
        platform::web::RefreshWorkFile(folders_, c.name);
        EXPECT_EQ(WorkNames(), c.names);
        const std::vector<std::string> names = WorkNames();
        const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return strcasecmp(n.c_str(), c.name.c_str()) == 0;
        });
        EXPECT_EQ(found == names.end() ? "" : ReadText(Work(*found)), c.text);
    }
}

// What a page kept as it went comes into the folder at the next visit, unless
// another tab stored the file after it was kept.
TEST_F(StoredFolder, KeptFilesComeInUnlessStoredLater) {
    const std::string kept = root_ / "kept";
    fs::create_directories(kept);
    const auto at = [](const std::string& path, int secondsAgo) {
        fs::last_write_time(path,
                            fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    };
    Write("TUMBIX.HSC", "stored long before");
    at(Stored("TUMBIX.HSC"), 100);
    WriteText(kept + "/tumbix.hsc", "kept as the page went");
    at(kept + "/tumbix.hsc", 50);
    Write("RACK3.rbl", "stored after");
    at(Stored("RACK3.rbl"), 10);
    WriteText(kept + "/rack3.rbl", "kept before");
    at(kept + "/rack3.rbl", 50);
    WriteText(kept + "/RACK1.rbl.save", "unsaved rack");
    at(kept + "/RACK1.rbl.save", 50);
    NextVisit();

    EXPECT_EQ(platform::web::TakeKeptFiles(folders_, kept), 2);
    EXPECT_EQ(WorkNames(), (std::vector<std::string>{"RACK1.rbl.save", "RACK3.rbl", "ground.dat",
                                                     "tumbix.hsc"}));
    EXPECT_EQ(ReadText(Work("tumbix.hsc")), "kept as the page went");
    EXPECT_EQ(ReadText(Work("RACK3.rbl")), "stored after");
    EXPECT_EQ(ReadText(Work("RACK1.rbl.save")), "unsaved rack");
    // Stored as written now: the next visit finds them without the kept copies.
    fs::remove_all(kept);
    NextVisit();
    EXPECT_EQ(ReadText(Work("tumbix.hsc")), "kept as the page went");
    EXPECT_EQ(ReadText(Work("RACK1.rbl.save")), "unsaved rack");
}
