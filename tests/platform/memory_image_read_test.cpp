// The memory-image reader: what it takes of the length field, the first
// header byte, and files far larger than what the reader needs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backend.h"
#include "platform/files/files.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

// The fixture starts the platform and gives the running test a folder of its own before the body
// runs. GoogleTest builds a new fixture object for each test, so files written by one test are not
// found by the next through Path.
class MemoryImageRead : public ::testing::Test {
   protected:
    void SetUp() override {
        StartForTests();
        folder_ = testing_support::TempDir("image-read");
        // The path is taken only after folder_ has been assigned, since it has to name the folder
        // held now and not the one made when the member was constructed.
        dir_ = folder_.Path();
    }
    // Takes names relative to the test's folder. An absolute name would be appended as well, so
    // callers with one must use it directly.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    testing_support::TempDir folder_;
    std::string dir_;
};

// A header with the given first byte and length field, then `dataBytes` bytes 1, 2, 3 ...
Bytes Image(uint8_t first, uint16_t length, size_t dataBytes) {
    // The header is seven bytes with the length last, low byte first: 20000 is 0x4E20 and is
    // stored as 0x20, 0x4E.
    Bytes image = {
        first, 0, 0, 0, 0, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
    // The data never holds 0 and repeats after 250 bytes, so index 249 gives 250 and index 250
    // gives 1 again. The checks rebuild the same value from the index.
    for (size_t i = 0; i < dataBytes; ++i) image.push_back(static_cast<uint8_t>(1 + i % 250));
    return image;
}

// The reader wants the smaller of the length field and the room. With length 65535, room 32 and 31
// data bytes it wants 32, so the result is Short, yet the 31 bytes are still delivered. With 32
// data bytes the same length is Ok.
TEST_F(MemoryImageRead, WholeDestinationsAreNotShortWhateverTheLengthSays) {
    const struct {
        const char* name;
        Bytes image;
        size_t room;
        // When set, a first byte other than 0xFD gives BadMarker and copies nothing; when clear,
        // the same file reads as Ok.
        bool checkMarker;
        ImageStatus status;
        size_t copied;
    } cases[] = {
        {"the length and its data", Image(0xFD, 16, 16), 32, true, ImageStatus::Ok, 16},
        {"a length beyond the room, the room's data there", Image(0xFD, 40, 32), 32, true,
         ImageStatus::Ok, 32},
        {"length 65535 and the room's data", Image(0xFD, 65535, 32), 32, true, ImageStatus::Ok, 32},
        {"length 65535 and more than the room", Image(0xFD, 65535, 100), 32, true, ImageStatus::Ok,
         32},
        {"a length beyond the room, the data short of both", Image(0xFD, 65535, 31), 32, true,
         ImageStatus::Short, 31},
        {"data short of the length", Image(0xFD, 16, 10), 32, true, ImageStatus::Short, 10},
        {"no header at all", Bytes{}, 32, true, ImageStatus::Short, 0},
        {"one byte", Bytes{0xFD}, 32, true, ImageStatus::Short, 0},
        {"six bytes", Bytes{0xFD, 0, 0, 0, 0, 0x10}, 32, true, ImageStatus::Short, 0},
        {"another marker, checked", Image(0xFC, 16, 16), 32, true, ImageStatus::BadMarker, 0},
        {"another marker, not checked", Image(0xFC, 16, 16), 32, false, ImageStatus::Ok, 16},
        {"a short header is short before its marker", Bytes{0x00, 0x00}, 32, true,
         ImageStatus::Short, 0},
        // Rooms larger than the images most readers take, read apart from their header.
        {"a large room, the length and its data", Image(0xFD, 20000, 20000), 40000, true,
         ImageStatus::Ok, 20000},
        {"a large room, data short of the length", Image(0xFD, 30000, 20000), 40000, true,
         ImageStatus::Short, 20000},
        {"a large room, another marker", Image(0xFC, 16, 16), 40000, true, ImageStatus::BadMarker,
         0},
        {"a large room, six bytes", Bytes{0xFD, 0, 0, 0, 0, 0x10}, 40000, true, ImageStatus::Short,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::WriteFile(Path("image.dat"), c.image);
        // The eight bytes past the room are a guard, and the 0xAA fill makes a stray write show
        // up.
        std::vector<uint8_t> buffer(c.room + 8, 0xAA);
        const ImageRead read = ReadMemoryImage(
            Path("image.dat"), std::span<uint8_t>(buffer.data(), c.room), c.checkMarker);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.copied, c.copied);
        // ASSERT ends the test at the first wrong byte; with 20000 bytes to compare, EXPECT could
        // print a failure for each.
        for (size_t i = 0; i < c.copied; ++i) ASSERT_EQ(buffer[i], 1 + i % 250) << i;
        // Nothing beyond what was copied is written, in the room or after it.
        for (size_t i = c.copied; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAA) << i;
    }
}

// Separates a path that leads nowhere, NotFound, from one that exists but is a folder, device or
// pipe, AccessError.
TEST_F(MemoryImageRead, WhatIsNotAFileCannotBeRead) {
    fs::create_directory(Path("folder"));
    fs::create_symlink("/dev/null", Path("null"));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);  // no writer: an open that waited would hang
    // This file must exist so that "file/below" uses a regular file as if it were a folder.
    testing_support::WriteFile(Path("file"), Image(0xFD, 4, 4));
    const struct {
        std::string name;
        ImageStatus status;
    } cases[] = {
        {"missing", ImageStatus::NotFound},   {"file/below", ImageStatus::NotFound},
        {"folder", ImageStatus::AccessError}, {"null", ImageStatus::AccessError},
        {"pipe", ImageStatus::AccessError},   {"/dev/zero", ImageStatus::AccessError},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> buffer(16);
        // /dev/zero is used as it stands; the other names are looked up in the test's folder.
        const std::string name = c.name[0] == '/' ? c.name : Path(c.name);
        EXPECT_EQ(ReadMemoryImage(name, buffer).status, c.status) << c.name;
    }
}

// Runs the read in a child whose address space is held to what it uses now
// plus 64 MiB: a reader that took the whole file could not get its memory.
int ReadInBoundedChild(const std::string& name, size_t room) {
    // The limit is set in a forked child because it holds for a whole process and would otherwise
    // bind the remaining tests too. The result comes back as the exit status.
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        // The first number in statm is the total size of the address space, counted in pages,
        // hence the multiplication by the page size below.
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(getpagesize()) + (64u << 20);
        const rlimit bound{limit, limit};
        // Must come before the buffer and the read, so that both are charged against the 64 MiB.
        // An allocation that fails then throws and ends as status 3.
        setrlimit(RLIMIT_AS, &bound);
        std::vector<uint8_t> buffer(room);
        int status = 2;
        try {
            const ImageRead read = ReadMemoryImage(name, buffer);
            status = read.status == ImageStatus::Ok && read.copied == room ? 0 : 1;
        } catch (...) {
            status = 3;
        }
        // _exit leaves without running exit handlers or flushing output buffers copied from the
        // parent, which would otherwise print twice.
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status and is reported as -1, which the caller's
    // comparison with 0 also rejects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(MemoryImageRead, HugeFilesCostWhatTheDestinationHolds) {
#if defined(__SANITIZE_ADDRESS__)
    // Two tests are needed because GCC defines a macro for the address sanitizer, while Clang
    // answers through __has_feature.
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit a bounded address space";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit a bounded address space";
#endif
#endif
    // Both sizes are far over the child's 64 MiB allowance, and 8 GiB also does not fit a 32-bit
    // size.
    for (const uintmax_t size : {uintmax_t{1} << 30, uintmax_t{8} << 30}) {
        SCOPED_TRACE(size);
        const std::string name = Path("huge.dat");
        testing_support::WriteFile(name, Image(0xFD, 65535, 2520));
        std::error_code error;
        // Growing the file keeps the header and 2520 data bytes at its start. The error_code form
        // does not throw, so a file system that refuses the size skips the test.
        fs::resize_file(name, size, error);  // sparse: no disk space is taken
        if (error)
            GTEST_SKIP() << "no sparse file of " << size << " bytes here: " << error.message();
        EXPECT_EQ(ReadInBoundedChild(name, 2520), 0);
        fs::remove(name);
    }
}

}  // namespace
}  // namespace platform
