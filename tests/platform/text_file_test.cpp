// Text files read line by line: the lines a reader gets, what it says of a
// file that is no ordinary file, and what a huge file costs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/backend.h"
#include "platform/files/files.h"
#include "platform/program/program.h"
#include "support/scratch_folder.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using file_tests::ScratchFolder;
using testing_support::WriteText;

// Every line up to the end, then one read too many: its message.
std::vector<std::string> AllLines(const std::string& name, std::string& pastTheEnd) {
    std::vector<std::string> lines;
    TextFile file = OpenTextFile(name);
    while (!AtEndOfFile(file)) lines.push_back(ReadTextLine(file));
    testing::internal::CaptureStderr();
    try {
        ReadTextLine(file);
    } catch (const ProgramExit&) {
    }
    pastTheEnd = testing::internal::GetCapturedStderr();
    return lines;
}

TEST(TextFiles, LinesAsTheyStandWithoutTheirEnds) {
    StartForTests();
    const ScratchFolder folder("text-lines");
    const std::string x40k(40000, 'x'), y(LongestTextLine, 'y'), z(65535, 'z');
    const std::string xs(LongestTextLine, 'x'), zs(LongestTextLine, 'z');
    const struct {
        const char* what;
        std::string contents;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"one line end", "\n", {""}},
        {"no line end", "a", {"a"}},
        {"CR LF", "a\r\n", {"a"}},
        {"LF only", "a\nb", {"a", "b"}},
        {"empty line inside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"CR at the very end", "a\r", {"a"}},
        {"CR inside a line", "a\rb\n", {"a\rb"}},
        {"zero bytes", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        // A line longer than any reader uses is cut; the next line is whole.
        {"long line cut", x40k + "\r\nnext\r\n", {xs, "next"}},
        {"exactly the longest", y + "\r\n", {y}},
        {"one past the longest", y + "yy\n", {y}},
        {"cut across the buffer", z + "\nq", {zs, "q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(folder / "T.TXT", c.contents);
        std::string pastTheEnd;
        EXPECT_EQ(AllLines(folder / "t.txt", pastTheEnd), c.lines);
        EXPECT_NE(pastTheEnd.find("Input past end of file " + folder.path() + "/T.TXT"),
                  std::string::npos)
            << pastTheEnd;
    }
}

// What OpenTextFile says, and that it says it at once: a pipe must not be
// waited on, a device must not be read.
TEST(TextFiles, WhatIsNoOrdinaryFileIsRefusedAtOnce) {
    StartForTests();
    const ScratchFolder folder("text-special");
    fs::create_directory(folder / "FOLDER.INS");
    ASSERT_EQ(mkfifo((folder / "PIPE.INS").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", folder / "NULL.INS");
    fs::create_symlink("LOOP.INS", folder / "LOOP.INS");
    fs::create_symlink("nothing", folder / "DANGLING.INS");
    WriteText(folder / "FILE", "x");
    WriteText(folder / "LOCKED.INS", "x");
    fs::permissions(folder / "LOCKED.INS", fs::perms::none);
    // The message names the entry the name rule found, spelt as on disk.
    const struct {
        std::string name;
        const char* message;
        std::string shown;
    } cases[] = {
        {folder / "folder.ins", "Path/File access error", folder / "FOLDER.INS"},
        {folder / "pipe.ins", "Path/File access error", folder / "PIPE.INS"},
        {"/dev/null", "Path/File access error", "/dev/null"},
        {folder / "null.ins", "Path/File access error", folder / "NULL.INS"},
        {folder / "loop.ins", "Path/File access error", folder / "LOOP.INS"},
        {folder / "dangling.ins", "File not found", folder / "DANGLING.INS"},
        {folder / "missing.ins", "File not found", folder / "missing.ins"},
        {folder / "FILE/inside.ins", "Path not found", folder / "FILE/inside.ins"},
        {folder / "locked.ins", "Path/File access error", folder / "LOCKED.INS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name.ends_with("locked.ins") && geteuid() == 0) continue;  // root reads it
        testing::internal::CaptureStderr();
        int status = -1;
        try {
            OpenTextFile(c.name);
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said, std::string(c.message) + " " + c.shown + "\n");
    }
}

// VmSize of this process in bytes.
size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// Runs `read` in a child whose address space may grow by only 32 MiB: a
// reader that held the file would fail there. The child's exit status: 0 when
// `read` returned true.
int WithLittleMemory(const std::function<bool()>& read) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = AddressSpace() + (32u << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        try {
            _exit(read() ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 1 GiB that costs no disk: a hole, with text before and after it.
void HugeSparseFile(const std::string& path, const std::string& before, const std::string& after) {
    constexpr off_t GiB = off_t{1} << 30;
    {
        std::ofstream out(path, std::ios::binary);
        out << before;
    }
    fs::resize_file(path, static_cast<uintmax_t>(GiB));
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << after;
}

TEST(TextFiles, AHugeFileCostsNoMoreMemoryThanASmallOne) {
    StartForTests();
    const ScratchFolder folder("text-huge");
    HugeSparseFile(folder / "ZERO.INS", "", "");
    HugeSparseFile(folder / "PAGES.INS", "HELP\r\nWAIT\r\n", "\r\nlast\r\n");
    const std::string zeros(LongestTextLine, '\0');
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        // One line of 1 GiB zero bytes, cut.
        {"ZERO.INS", {zeros}},
        {"PAGES.INS", {"HELP", "WAIT", zeros, "last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithLittleMemory([&] {
                      TextFile file = OpenTextFile(folder / c.name);
                      for (const std::string& line : c.lines)
                          if (AtEndOfFile(file) || ReadTextLine(file) != line) return false;
                      return AtEndOfFile(file);
                  }),
                  0);
    }
    // Only what is asked for is read: the first page of the file's lines.
    EXPECT_EQ(WithLittleMemory([&] {
                  TextFile file = OpenTextFile(folder / "pages.ins");
                  return ReadTextLine(file) == "HELP" && ReadTextLine(file) == "WAIT";
              }),
              0);
}

}  // namespace
}  // namespace platform
