// The Debian package as a user meets it: built with CPack, installed with
// dpkg, played, and removed without a trace. It changes the machine, so it
// needs root and runs only where TUMBIX_PACKAGE_TEST=1 asks for it (CI does).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "install/install_support.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using install_support::Quoted;

// dpkg and apt of other work on the machine take this lock too.
const std::string Dpkg = "flock /tmp/apt.lock dpkg";
// The search path of a user's shell on Debian, where games live in /usr/games.
const std::string UserPath = "PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games";

bool PackageInstalled() {
    const auto status = ts::RunShellCommand("dpkg-query -W -f='${Status}' tumbix");
    return status.status == 0 && status.output.find("installed") != std::string::npos &&
           status.output.find("not-installed") == std::string::npos;
}

// Takes the package away again however the test ends.
struct RemovedAtEnd {
    ~RemovedAtEnd() {
        if (PackageInstalled()) ts::RunShellCommand(Dpkg + " -r tumbix");
    }
};

// The files the package must hold, named as dpkg-deb lists them.
std::set<std::string> ExpectedFiles() {
    std::set<std::string> files = {
        "./usr/games/tumbix",
        "./usr/games/tileforg",
        "./usr/libexec/tumbix/tumbix-window.so",
        "./usr/share/applications/tumbix.desktop",
        "./usr/share/applications/tileforg.desktop",
        "./usr/share/man/man6/tumbix.6.gz",
        "./usr/share/man/man6/tileforg.6.gz",
        "./usr/share/metainfo/io.github.tumbix.tumbix.metainfo.xml",
        "./usr/share/doc/tumbix/copyright",
        "./usr/share/doc/tumbix/changelog.gz",
    };
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128"})
        for (const char* program : {"tumbix", "tileforg"})
            files.insert(std::string("./usr/share/icons/hicolor/") + size + "/apps/" + program +
                         ".png");
    for (const auto& [name, bytes] : install_support::FilesUnder(TUMBIX_STAGED_SHIPPED_DIR))
        files.insert("./usr/share/games/tumbix/" + name);
    return files;
}

struct Listed {
    std::string mode;
    std::string owner;
};

// "MODE OWNER SIZE DATE TIME PATH" lines of dpkg-deb --contents, files only.
std::map<std::string, Listed> ListedFiles(const std::string& listing) {
    std::map<std::string, Listed> files;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, date, time, path;
        if (!(words >> mode >> owner >> size >> date >> time >> path) || mode[0] == 'd') continue;
        files[path] = {mode, owner};
    }
    return files;
}

TEST(DebianPackage, BuildsInstallsPlaysAndGoesWithoutATrace) {
    if (geteuid() != 0) GTEST_SKIP() << "installing a package with dpkg needs root";
    const char* asked = std::getenv("TUMBIX_PACKAGE_TEST");
    if (!asked || std::string(asked) != "1")
        GTEST_SKIP() << "this test installs the package on the machine; set "
                        "TUMBIX_PACKAGE_TEST=1 to run it (CI does)";
    if (PackageInstalled())
        GTEST_SKIP() << "a tumbix package is installed already; not ours to remove";

    ts::TempDir scratch("package");
    const std::string build =
        ts::RunShellCommand("cd " + Quoted(scratch.Path()) + " && " + Quoted(TUMBIX_CPACK) +
                            " -G DEB --config " +
                            Quoted(std::string(TUMBIX_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                            Quoted(scratch.Path() + "/out"))
            .output;
    const std::string package = scratch.Path() + "/out/tumbix_" TUMBIX_VERSION "_amd64.deb";
    ASSERT_TRUE(fs::exists(package)) << build;

    // The file list, with what each may do.
    const auto contents = ts::RunShellCommand("dpkg-deb --contents " + Quoted(package));
    ASSERT_EQ(contents.status, 0) << contents.output;
    const auto listed = ListedFiles(contents.output);
    std::set<std::string> names;
    for (const auto& [path, entry] : listed) names.insert(path);
    EXPECT_EQ(names, ExpectedFiles()) << contents.output;
    for (const auto& [path, entry] : listed) {
        SCOPED_TRACE(path);
        EXPECT_EQ(entry.owner, "root/root");
        const bool program = path.rfind("./usr/games/", 0) == 0;
        EXPECT_EQ(entry.mode, program ? "-rwxr-xr-x" : "-rw-r--r--");
    }
    // The libraries the programs link were found and named.
    const auto depends = ts::RunShellCommand("dpkg-deb -f " + Quoted(package) + " Depends");
    EXPECT_NE(depends.output.find("libsdl2"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("zlib1g"), std::string::npos) << depends.output;
    // lintian leaves a cache of its own in the temporary folder.
    const std::string lintTemporary = scratch / "lintian";
    fs::create_directories(lintTemporary);
    const auto lint = ts::RunShellCommand("env TMPDIR=" + Quoted(lintTemporary) +
                                          " lintian --fail-on error,warning " + Quoted(package));
    EXPECT_EQ(lint.status, 0) << lint.output;

    RemovedAtEnd removed;
    const auto install = ts::RunShellCommand(Dpkg + " -i " + Quoted(package));
    ASSERT_EQ(install.status, 0) << install.output;
    const auto version = ts::RunShellCommand("env " + UserPath + " tumbix --version");
    EXPECT_EQ(version.output, "tumbix " TUMBIX_VERSION "\n");

    // A player's first start, from a folder of their own.
    const std::string home = scratch.Path() + "/home";
    fs::create_directories(home);
    ts::WriteText(scratch.Path() + "/first.keys",
                  std::string(install_support::FirstStart) + install_support::LeaveFromTitle);
    const auto played = ts::RunShellCommand(
        "cd " + Quoted(scratch.Path()) + " && env -u XDG_DATA_HOME " + UserPath +
        " HOME=" + Quoted(home) + " timeout 120 tumbix --headless --keys first.keys");
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(ts::ReadText(home + "/.local/share/tumbix/TUMBIX.CFG"), "VGA NONE\r\n");
    // Every installed file is still as the package brought it.
    const auto verify = ts::RunShellCommand("dpkg --verify tumbix");
    EXPECT_EQ(verify.status, 0) << verify.output;
    EXPECT_EQ(verify.output, "");

    const auto remove = ts::RunShellCommand(Dpkg + " -r tumbix");
    EXPECT_EQ(remove.status, 0) << remove.output;
    EXPECT_FALSE(PackageInstalled());
    for (const std::string& name : names) {
        EXPECT_FALSE(fs::exists(name.substr(1))) << name << " was left behind";
    }
    for (const char* folder :
         {"/usr/share/games/tumbix", "/usr/share/doc/tumbix", "/usr/libexec/tumbix"}) {
        EXPECT_FALSE(fs::exists(folder)) << folder << " was left behind";
    }
}

}  // namespace
