/*
 * Checks file work on a real folder: names found whatever their case, text and memory images read
 * and written, renames, folder changes and searches. The fixture starts the platform and moves
 * into a temporary folder, so relative names in its cases land there. Writes and renames report by
 * a string that is empty on success and holds the message otherwise, while a failed open or read
 * of text throws ProgramExit, which EndStatus turns into a number. The one test outside the
 * fixture names a device by its absolute path and needs no folder.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/backend.h"
#include "platform/program/program.h"
#include "support/file_size_limit.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Each test runs in a fresh folder of its own, as the programs run in theirs.
class FilesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        StartForTests();
        // The old folder has to be noted before the move. TearDown returns to it first, because
        // dir_ is destroyed only after TearDown has run and should not be the current folder by
        // then.
        old_ = fs::current_path();
        dir_ = TempDir("files");
        fs::current_path(dir_.Path());
    }
    void TearDown() override { fs::current_path(old_); }
    // Gives the status of the ProgramExit that f throws, or -1 when f returns normally. The
    // parameter is a plain function pointer, so only lambdas without captures can be passed.
    static int EndStatus(void (*f)()) {
        try {
            f();
        } catch (const ProgramExit& e) {
            return e.status;
        }
        return -1;
    }
    fs::path old_;
    TempDir dir_;
};

TEST_F(FilesTest, NamesDifferingOnlyInCaseAreOneFile) {
    WriteText("rack7.rbl", "old");
    EXPECT_EQ(ResolveFileName("RACK7.rbl"), "rack7.rbl");
    EXPECT_EQ(ResolveFileName("Rack7.RBL"), "rack7.rbl");
    // With no match in any case the name comes back just as it was asked for, so a new file gets
    // the caller's spelling.
    EXPECT_EQ(ResolveFileName("rack8.rbl"), "rack8.rbl");
    EXPECT_EQ(WriteTextFile("RACK7.rbl", {"new"}), "");
    // Fails only if both spellings exist as two separate files. On a file system that ignores case
    // both names exist too, but they are equivalent and the check passes.
    EXPECT_FALSE(FileExistsAt("RACK7.rbl") && FileExistsAt("rack7.rbl") &&
                 !fs::equivalent("RACK7.rbl", "rack7.rbl"));
    EXPECT_EQ(ReadText("rack7.rbl"), "new\r\n");
    EXPECT_EQ(fs::directory_iterator(".") == fs::directory_iterator(), false);
    int count = 0;
    // Every entry counts here, folders and temporaries included, so a leftover of any kind would
    // make the total 2.
    for (auto& e : fs::directory_iterator(".")) count += e.path().filename() != "" ? 1 : 0;
    EXPECT_EQ(count, 1);  // no second file, no temporary left behind
}

// A run that keeps folder listings finds names as the name rule does, sees
// every change it makes itself at once, and (as it has said nothing else
// changes its folders) not a file that appears behind its back.
TEST_F(FilesTest, KeptFolderListingsFollowTheRunsOwnChanges) {
    WriteText("RACK7.rbl", "one");
    WriteText("rack7.RBL", "two");
    KeepFolderListings(true);
    // The asked spelling equals neither file exactly. The one expected is also the first of the
    // two in byte order.
    EXPECT_EQ(ResolveFileName("rack7.rbl"), "RACK7.rbl");
    WriteText("rack8.rbl", "behind its back");
    EXPECT_EQ(ResolveFileName("RACK8.RBL"), "RACK8.RBL");
    // The cases run in order on one folder and build on each other. The rename takes RACK7.rbl
    // away, so rack7.rbl now finds rack7.RBL; the removal then takes that one, and the asked name
    // comes back unchanged.
    const struct {
        const char* what;
        std::function<std::string()> change;
        const char* asked;
        const char* found;
    } cases[] = {
        {"a write", [] { return ReplaceFile("Rack9.rbl", "x"); }, "RACK9.RBL", "Rack9.rbl"},
        {"a rename", [] { return RenameFile("RACK7.rbl", "Rack70.rbl"); }, "rack7.rbl",
         "rack7.RBL"},
        {"a removal", [] { return RemoveFile("rack7.RBL"); }, "RACK7.RBL", "RACK7.RBL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.change(), "") << c.what;
        EXPECT_EQ(ResolveFileName(c.asked), c.found) << c.what;
    }
    EXPECT_EQ(ResolveFileName("RACK8.RBL"), "rack8.rbl");  // read again after the changes
    KeepFolderListings(false);
}

TEST_F(FilesTest, LastComponentInsideAFolderIsMatchedToo) {
    fs::create_directory("Racks");
    WriteText("Racks/Rack1.RBL", "x");
    // The folder and the file are both given in the wrong case, and both come back in the spelling
    // on disk, for a relative path and for an absolute one.
    EXPECT_EQ(ResolveFileName("racks/rack1.rbl"), "Racks/Rack1.RBL");
    EXPECT_EQ(ResolveFileName(dir_ + "/RACKS/RACK1.rbl"), dir_ + "/Racks/Rack1.RBL");
}

TEST_F(FilesTest, TextFilesReadLineByLineWithoutTheirLineEnds) {
    WriteText("TUMBIX.HSC", "AAA\r\n30\r\nlast without end");
    TextFile f = OpenTextFile("tumbix.hsc");
    EXPECT_EQ(ReadTextLine(f), "AAA");
    EXPECT_EQ(ReadTextLine(f), "30");
    // A last line without a line end still counts as unread text, so the end is reported only
    // after the third read has returned it.
    EXPECT_FALSE(AtEndOfFile(f));
    EXPECT_EQ(ReadTextLine(f), "last without end");
    EXPECT_TRUE(AtEndOfFile(f));
}

TEST_F(FilesTest, MissingFileAndReadingPastTheEndEndTheProgram) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(EndStatus([] { OpenTextFile("NOPE.CFG"); }), 1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("File not found NOPE.CFG"), std::string::npos);
    WriteText("ONE.TXT", "only\r\n");
    testing::internal::CaptureStderr();
    // The first read takes the only line. Its closing line end does not start another, empty line,
    // so the second read is already past the end.
    EXPECT_EQ(EndStatus([] {
                  TextFile f = OpenTextFile("ONE.TXT");
                  ReadTextLine(f);
                  ReadTextLine(f);
              }),
              1);
    errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Input past end of file ONE.TXT"), std::string::npos);
}

TEST_F(FilesTest, FailedWritesLeaveTheOldFileAsItWas) {
    WriteText("KEEP.CFG", "old contents\r\n");
    // The folder stays writable, so renaming a new file over this one would be allowed by the
    // system. The refusal therefore has to come from the old file's own permissions.
    fs::permissions("KEEP.CFG",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(WriteTextFile("keep.cfg", {"new"}), "Permission denied");
    EXPECT_EQ(ReadText("KEEP.CFG"), "old contents\r\n");

    // A folder already holds the target's name in another case; the write must fail and leave it a
    // folder.
    fs::create_directory("TUMBIX.HSC");
    EXPECT_NE(WriteTextFile("tumbix.hsc", {"x"}), "");
    EXPECT_TRUE(fs::is_directory("TUMBIX.HSC"));

    EXPECT_EQ(WriteTextFile("no/such/folder/X.CFG", {"x"}), "Path not found");
    int entries = 0;
    // Only regular files count, so the folder made above is left out and KEEP.CFG alone gives 1.
    for (auto& e : fs::directory_iterator(".")) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);  // no temporary files left behind
}

TEST_F(FilesTest, WriteThatRunsOutOfRoomKeepsTheOldFile) {
    WriteText("TUMBIX.HSC", "old scores\r\n");
    std::string result;
    {
        const testing_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Ok());
        // A hundred lines of 11 characters, each with a two-byte line end, make 1300 bytes, so the
        // limit of 64 stops the write part way. The limit is confined to this block, and the
        // checks run after it.
        result = WriteTextFile("tumbix.hsc", std::vector<std::string>(100, "a long line"));
    }
    EXPECT_EQ(result, "Disk full");
    EXPECT_EQ(ReadText("TUMBIX.HSC"), "old scores\r\n");
    int entries = 0;
    for (auto& e : fs::directory_iterator(".")) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::create_directory("ro");
    WriteText("ro/RACK1.rbl", "old");
    // Read and execute permission still let the old file be found by name, but no entry can be
    // added to or replaced in the folder.
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WriteTextFile("ro/rack1.rbl", {"new"}), "Permission denied");
    EXPECT_EQ(ReadText("ro/RACK1.rbl"), "old");
}

TEST_F(FilesTest, WritesKeepTheOldFilesPermissions) {
    WriteText("A.CFG", "x");
    // This mode is unlikely to come about by chance: a newly created file takes its mode from its
    // creator and the umask, so the old one has to be carried over on purpose.
    fs::permissions("A.CFG",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteTextFile("A.CFG", {"y"}), "");
    EXPECT_EQ(fs::status("A.CFG").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FilesTest, MemoryImagesNeverOverrunTheDestination) {
    WriteFile("ok.dat", MemoryImage({1, 2, 3, 4}));
    WriteFile("short.dat", Bytes{0xFD, 0, 0, 0, 0, 10, 0, 1, 2});
    WriteFile("bad.dat", Bytes{0xFC, 0, 0, 0, 0, 1, 0, 9});
    WriteFile("tiny.dat", Bytes{0xFD, 0, 0});
    // The room limits what is copied, not the status: with room for 2, the 4-byte image is still
    // Ok, declares 4 and copies 2. Short means the file holds less than it declares, as with 2
    // bytes out of 10, or is too small to declare a length at all.
    struct Case {
        const char* name;
        size_t room;
        ImageStatus status;
        uint16_t declared;
        size_t copied;
    } cases[] = {
        {"ok.dat", 16, ImageStatus::Ok, 4, 4},        {"OK.DAT", 2, ImageStatus::Ok, 4, 2},
        {"short.dat", 16, ImageStatus::Short, 10, 2}, {"bad.dat", 16, ImageStatus::BadMarker, 0, 0},
        {"tiny.dat", 16, ImageStatus::Short, 0, 0},   {"none.dat", 16, ImageStatus::NotFound, 0, 0},
    };
    for (const Case& c : cases) {
        // Four guard bytes follow the room that the reader is told about. With room 2 the buffer
        // has 6 bytes, the span covers the first 2, and the loop below checks that bytes 2 to 5
        // are still 0xAA.
        std::vector<uint8_t> buffer(c.room + 4, 0xAA);
        ImageRead r = ReadMemoryImage(c.name, std::span<uint8_t>(buffer.data(), c.room));
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.declaredLength, c.declared) << c.name;
        EXPECT_EQ(r.copied, c.copied) << c.name;
        for (size_t i = c.room; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAA) << c.name;
    }
}

TEST_F(FilesTest, MemoryImageWriteReadsBack) {
    std::vector<uint8_t> data = {5, 6, 7};
    EXPECT_EQ(WriteMemoryImage("RACK2.rbl", data), "");
    EXPECT_EQ(ReadBytes("RACK2.rbl"), MemoryImage(data));
    // The declared length is a 16-bit number, at most 65535, so 70000 bytes cannot be described.
    // The write must be refused and leave no file under that name.
    std::vector<uint8_t> big(70000);
    EXPECT_NE(WriteMemoryImage("BIG.DAT", big), "");
    EXPECT_FALSE(FileExistsAt("BIG.DAT"));
}

TEST_F(FilesTest, RenameReportsMissingSourceAndExistingTarget) {
    WriteText("TUMBIX.HSC", "scores");
    WriteText("OTHER", "x");
    EXPECT_EQ(RenameFile("missing", "x"), "File not found");
    // The target is matched without regard to case as well, so "other" collides with OTHER and
    // nothing is moved.
    EXPECT_EQ(RenameFile("tumbix.hsc", "other"), "File already exists");
    EXPECT_EQ(RenameFile("tumbix.hsc", "TUMBIX.OHS"), "");
    EXPECT_EQ(ReadText("TUMBIX.OHS"), "scores");
    EXPECT_FALSE(FileExistsAt("TUMBIX.HSC"));
    EXPECT_EQ(RenameFile("TUMBIX.OHS", "tumbix.ohs"), "");  // a change of spelling only
    EXPECT_EQ(ReadText("tumbix.ohs"), "scores");
}

TEST_F(FilesTest, ChangeDirectory) {
    fs::create_directory("Sub");
    EXPECT_EQ(ChangeDirectory("."), 0);
    // A drive letter in front is accepted, and the rest is taken as the path.
    EXPECT_EQ(ChangeDirectory("A:."), 0);
    EXPECT_EQ(ChangeDirectory("missing"), 3);
    EXPECT_EQ(ChangeDirectory("sub"), 0);
    // The folder entered keeps its spelling on disk, not the one asked for.
    EXPECT_EQ(fs::current_path().filename(), "Sub");
}

TEST_F(FilesTest, FindFirstFileMaskAndWildcards) {
    WriteText("TUMBIX.CFG", "x");
    WriteText("readonly.txt", "x");
    fs::permissions("readonly.txt", fs::perms::owner_read);
    WriteText(".hidden", "x");
    fs::create_directory("FOLDER");
    fs::create_directory(".hiddendir");
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = dir_ + "/sock";
    // The path must be strictly shorter than the array. The address was zeroed above, so at least
    // one zero byte is then left to end the string.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding creates the file "sock" in the folder, an entry that is neither a regular file nor a
    // folder.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Status 0 is a match, 2 a plain name not found, 18 a wildcard without a match and 3 a missing
    // folder. The mask must allow what is special about an entry: 16 for folders, 2 for names
    // starting with a dot, 4 for the socket. A dotted folder needs both, so .hiddendir fails with
    // 16 and is found with 18. A read-only file is found even with mask 0.
    struct Case {
        const char* pattern;
        int mask;
        int status;
    } cases[] = {
        {"TUMBIX.CFG", 33, 0},
        {"tumbix.cfg", 33, 0},
        {"TUMBIX.*", 33, 0},
        {"T?MBIX.CFG", 33, 0},
        {"*.CFG", 33, 0},
        {"*", 33, 0},
        {"readonly.txt", 33, 0},
        {"readonly.txt", 0, 0},
        {"TUMBIX.HSC", 33, 2},
        {"*.HSC", 33, 18},
        {"", 33, 2},
        {"folder", 33, 2},
        {"folder", 16, 0},
        {".hidden", 33, 2},
        {".hidden", 2, 0},
        {".hiddendir", 16, 2},
        {".hiddendir", 18, 0},
        {"sock", 33, 2},
        {"sock", 4, 0},
        {"nodir/X.CFG", 33, 3},
        {"C:TUMBIX.CFG", 33, 0},
        {"T*X.C?G", 33, 0},
        {"T*Y.C?G", 33, 18},
        {"TUMBIX.CF", 33, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFirstFile(c.pattern, c.mask), c.status) << c.pattern << " mask " << c.mask;
    close(fd);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(FilesSpecial, DevicesAreNotReadAsFiles) {
    StartForTests();
    std::vector<uint8_t> buffer(16);
    // This device never runs out of bytes, so a reader waiting for its end would not return; it
    // has to be refused beforehand.
    EXPECT_EQ(ReadMemoryImage("/dev/zero", buffer).status, ImageStatus::AccessError);
    testing::internal::CaptureStderr();
    try {
        OpenTextFile("/dev/zero");
        // Reached only if the open returns instead of ending the program.
        ADD_FAILURE();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/dev/zero"), std::string::npos);
}

}  // namespace
}  // namespace platform
