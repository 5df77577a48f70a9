// The programs as `cmake --install` lays them out under a prefix, started the
// way a player starts them: from a folder of their own, with a home of their
// own. Scores, settings and racks land in the per-user folder; the installed
// files never change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_support.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using install_support::FirstStart;
using install_support::InstalledCopy;
using install_support::LeaveFromTitle;

// What is in a folder, names only, in order.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : install_support::FilesUnder(folder)) names.push_back(name);
    return names;
}

// The ball's place in the first tick of `rack` in a trace.
std::string FirstPlaceOn(const std::string& tracePath, int rack) {
    for (const std::string& line : ts::ReadLines(tracePath)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.size() == 11 && std::stoi(words[1]) == rack) return words[3] + " " + words[4];
    }
    return "";
}

// The game's first start, then the title screen: what every later run needs.
void StartOnce(const InstalledCopy& copy) {
    const auto run = copy.Run("tumbix", std::string(FirstStart) + LeaveFromTitle);
    ASSERT_EQ(run.status, 0) << run.output;
}

TEST(InstalledCopy, PlaysTheCampaignFromAnotherFolderAndKeepsScoresPerUser) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    const auto shipped = install_support::FilesUnder(copy.Shipped());
    ASSERT_FALSE(shipped.empty());

    StartOnce(copy);
    EXPECT_EQ(ts::ReadText(copy.PerUser() + "/TUMBIX.CFG"), "VGA NONE\r\n");

    // The final rack's solution to its winning box, then a name for the table.
    const int rack = install_support::LastRack();
    const std::string solution = install_support::Solution(rack);
    const auto run = copy.Run("tumbix",
                              solution +
                                  "\nshot won.txt\nkey Enter\nwait 3\ntype ADA\n"
                                  "key Enter\nwait 1\n" +
                                  LeaveFromTitle,
                              {"--seed", install_support::SeedOf(solution)});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ts::ReadText(copy.elsewhere + "/won.txt").find("You made it!"), std::string::npos)
        << ts::ReadText(copy.elsewhere + "/won.txt");
    EXPECT_EQ(ts::ReadLines(copy.PerUser() + "/TUMBIX.HSC")[6], "ADA");

    // The folder the game was started in holds only what the scripts made.
    EXPECT_EQ(Names(copy.elsewhere), (std::vector<std::string>{"script.keys", "won.txt"}));
    EXPECT_EQ(Names(copy.PerUser()), (std::vector<std::string>{"TUMBIX.CFG", "TUMBIX.HSC"}));
    EXPECT_TRUE(install_support::FilesUnder(copy.Shipped()) == shipped)
        << "the installed files changed";
    EXPECT_FALSE(fs::exists(copy.home + "/.local")) << "XDG_DATA_HOME was not followed";
}

TEST(InstalledCopy, TheEditorSavesARackThatTheGameThenPlays) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    const auto shipped = install_support::FilesUnder(copy.Shipped());
    StartOnce(copy);
    const int last = install_support::LastRack();
    const std::string startGame = "key Enter\nwait 0.5\nkey Space Space\nwait 2.5\n";
    const std::string lastRack = std::to_string(last);

    // Where the ball starts on the shipped rack 1 and on the last rack.
    auto run = copy.Run("tumbix", startGame + "wait 0.5\nquit\n", {"--trace", "before.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    run = copy.Run("tumbix",
                   startGame + "key Ctrl+G\ntype " + lastRack + "\nkey Enter Enter\nwait 1\nquit\n",
                   {"--trace", "last.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string rackOneStart = FirstPlaceOn(copy.elsewhere + "/before.txt", 1);
    const std::string lastStart = FirstPlaceOn(copy.elsewhere + "/last.txt", last);
    ASSERT_NE(rackOneStart, "");
    ASSERT_NE(lastStart, "");
    ASSERT_NE(rackOneStart, lastStart) << "the test needs racks that start apart";

    // The editor copies the last rack over rack 1 and saves it.
    run = copy.Run("tileforg", "key Enter\nwait 1\nkey Space\nwait 5\nkey Ctrl+C\nwait 1\ntype " +
                                   lastRack + "\nkey Enter\nwait 1\nkey Ctrl+X\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto saved = ts::ReadBytes(copy.PerUser() + "/RACK1.rbl");
    const auto source = ts::ReadBytes(copy.Shipped() + "/rack" + lastRack + ".rbl");
    ASSERT_GT(saved.size(), 7u);
    EXPECT_TRUE(std::equal(saved.begin() + 7, saved.end(), source.begin() + 7, source.end()))
        << "the saved rack 1 is not the copied rack";

    // The game now plays the per-user rack 1.
    run = copy.Run("tumbix", startGame + "wait 0.5\nquit\n", {"--trace", "after.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(FirstPlaceOn(copy.elsewhere + "/after.txt", 1), lastStart);
    EXPECT_TRUE(install_support::FilesUnder(copy.Shipped()) == shipped)
        << "the installed files changed";
}

// The README's install for oneself, under ~/.local, played by an ordinary
// user who owns every installed file (root would write whatever the modes
// say): the shipped files and the per-user folder are two folders, so the
// score is kept and the editor's save lands beside it, and a per-user folder
// that is the shipped one under another name is refused before anything is
// written.
TEST(InstalledCopy, AnInstallForOneselfKeepsScoresAndRacksApartFromTheShippedFiles) {
    InstalledCopy copy({}, install_support::Prefix::HomeLocal);
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    copy.dataHome.clear();
    const std::string refused = copy.PlayAsOrdinaryUser();
    if (!refused.empty()) GTEST_SKIP() << refused;
    const auto shipped = install_support::FilesUnder(copy.Shipped());
    ASSERT_FALSE(shipped.empty());
    const std::string perUser = copy.home + "/.local/share/tumbix";
    for (const auto& [name, bytes] : shipped) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::status(copy.Shipped() + "/" + name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);
    }

    StartOnce(copy);
    EXPECT_EQ(ts::ReadText(perUser + "/TUMBIX.CFG"), "VGA NONE\r\n");
    const int rack = install_support::LastRack();
    const std::string solution = install_support::Solution(rack);
    auto run = copy.Run(
        "tumbix", solution + "\nkey Enter\nwait 3\ntype ADA\nkey Enter\nwait 1\n" + LeaveFromTitle,
        {"--seed", install_support::SeedOf(solution)});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(ts::ReadLines(perUser + "/TUMBIX.HSC")[6], "ADA");
    // A block placed on rack 1 and saved.
    run = copy.Run("tileforg",
                   "key Enter\nwait 1\nkey Space\nwait 5\nkey q\nkey Ctrl+S\nwait 1\n"
                   "key Ctrl+X\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(Names(perUser), (std::vector<std::string>{"RACK1.rbl", "TUMBIX.CFG", "TUMBIX.HSC"}));
    EXPECT_NE(ts::ReadBytes(perUser + "/RACK1.rbl"), shipped.at("rack1.rbl"));
    EXPECT_TRUE(install_support::FilesUnder(copy.Shipped()) == shipped)
        << "the installed files changed";

    // The per-user folder named, or linked, to the shipped one.
    struct Case {
        const char* name;
        std::string dataHome;  // "" leaves XDG_DATA_HOME unset
        bool link;             // the per-user folder a link to the shipped files
        std::string refused;   // the folder the message names
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME naming the install's share/games", copy.prefix + "/share/games", false,
         copy.Shipped()},
        {"a link at the per-user folder", "", true, perUser},
    };
    fs::rename(perUser, copy.home + "/kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copy.dataHome = c.dataHome;
        if (c.link) fs::create_directory_symlink(copy.Shipped(), perUser);
        for (const char* program : {"tumbix", "tileforg"}) {
            run = copy.Run(program, std::string(FirstStart) + LeaveFromTitle);
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(c.refused + " holds the installed game's own files"),
                      std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find("never changed"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("--folder DIR"), std::string::npos) << run.output;
        }
        // --help says so too, and --folder is the way out.
        run = copy.Run("tumbix", "", {"--help"});
        EXPECT_NE(run.output.find("would not run"), std::string::npos) << run.output;
        run = copy.Run("tumbix", "wait 1\n", {"--folder", copy.home + "/kept"});
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_TRUE(install_support::FilesUnder(copy.Shipped()) == shipped)
            << "the installed files changed";
        if (c.link) fs::remove(perUser);
    }
}

// Where the first start writes TUMBIX.CFG, wherever it starts and whatever it is told.
TEST(InstalledCopy, EachStartChoosesItsFolderByTheRule) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    const auto shipped = install_support::FilesUnder(copy.Shipped());
    const std::string stick = copy.scratch.Path() + "/stick";
    fs::create_directories(stick);
    for (const auto& [name, bytes] : shipped) ts::WriteFile(stick + "/" + name, bytes);
    fs::create_directories(copy.scratch.Path() + "/mine");

    struct Case {
        const char* name;
        std::string startIn;
        std::vector<std::string> options;
        int status;
        std::string configIn;  // "" when nothing may be written
        std::string message;   // a part of what the program says, or ""
    };
    const std::vector<Case> cases = {
        {"a folder holding the game works as it stands", stick, {}, 0, stick, ""},
        {"the installed folder sends the start to the per-user folder",
         copy.Shipped(),
         {},
         0,
         copy.PerUser(),
         ""},
        {"--folder names the folder, relative to the start",
         copy.scratch.Path(),
         {"--folder", "mine"},
         0,
         copy.scratch.Path() + "/mine",
         ""},
        {"--folder may not name the installed files",
         copy.elsewhere,
         {"--folder", copy.Shipped()},
         2,
         "",
         "never changed"},
        {"--folder must name a folder that exists",
         copy.elsewhere,
         {"--folder=nowhere"},
         2,
         "",
         "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(copy.dataHome);
        fs::remove(stick + "/TUMBIX.CFG");
        std::vector<std::string> help = c.options;
        help.push_back("--help");
        const auto told = copy.Run("tumbix", "", help, c.startIn);
        EXPECT_EQ(told.status, 0) << told.output;
        if (!c.configIn.empty()) {
            EXPECT_NE(told.output.find(c.configIn), std::string::npos) << told.output;
        }
        const auto run =
            copy.Run("tumbix", std::string(FirstStart) + LeaveFromTitle, c.options, c.startIn);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        if (!c.configIn.empty()) {
            EXPECT_EQ(ts::ReadText(c.configIn + "/TUMBIX.CFG"), "VGA NONE\r\n");
        }
        EXPECT_EQ(fs::exists(copy.PerUser()), c.configIn == copy.PerUser());
        EXPECT_TRUE(install_support::FilesUnder(copy.Shipped()) == shipped)
            << "the installed files changed";
    }
}

TEST(InstalledCopy, WithoutXdgDataHomeTheFolderLiesInTheHome) {
    InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    copy.dataHome.clear();
    StartOnce(copy);
    EXPECT_EQ(ts::ReadText(copy.home + "/.local/share/tumbix/TUMBIX.CFG"), "VGA NONE\r\n");
}

// The installed programs pass their start-up self-check however they are
// installed, and stripping them again as a Debian package build would changes
// no byte. A changed byte is still caught.
TEST(InstalledCopy, TheSelfCheckHoldsForInstalledAndStrippedCopies) {
    const InstalledCopy plain;
    const InstalledCopy stripped({"--strip"});
    ASSERT_EQ(plain.install.status, 0) << plain.install.output;
    ASSERT_EQ(stripped.install.status, 0) << stripped.install.output;
    using install_support::Quoted;
    auto same = [](const std::string& a, const std::string& b) {
        return ts::RunShellCommand("cmp -s " + Quoted(a) + " " + Quoted(b)).status == 0;
    };
    for (const char* program : {"tumbix", "tileforg"}) {
        SCOPED_TRACE(program);
        const std::string installed = plain.Program(program);
        EXPECT_TRUE(same(stripped.Program(program), installed));
        // What dh_strip does to programs and to shared objects.
        const std::string again = plain.scratch / "again";
        for (const char* strip : {"strip --remove-section=.comment --remove-section=.note",
                                  "strip --remove-section=.comment --remove-section=.note "
                                  "--strip-unneeded"}) {
            fs::copy_file(installed, again, fs::copy_options::overwrite_existing);
            const auto run = ts::RunShellCommand(std::string(strip) + " " + Quoted(again));
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_TRUE(same(again, installed)) << strip << " changed the program";
        }
        const auto run = plain.Run(program, "key Enter\nwait 1\n");
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_EQ(run.output.find("has been changed"), std::string::npos) << run.output;
    }
    // One byte changed in the installed game is refused at start: the last,
    // in the section headers, which nothing reads to run the program.
    {
        std::fstream file(plain.Program("tumbix"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-1, std::ios::end);
        const char last = static_cast<char>(file.get());
        file.seekp(-1, std::ios::end);
        file.put(static_cast<char>(last ^ 0x01));
        ASSERT_TRUE(file.good());
    }
    const auto run = plain.Run("tumbix", "key Enter\nwait 1\n");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("has been changed"), std::string::npos) << run.output;
}

// The window lives in a module of its own beside the installed programs: a
// headless run maps none of its libraries and plays without it, and a window
// run checks the module's bytes before it loads them.
TEST(InstalledCopy, TheWindowModuleIsLoadedOnlyForAWindowAndOnlyAsBuilt) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    using install_support::Quoted;
    const std::string module = copy.prefix + "/libexec/tumbix/tumbix-window.so";
    ASSERT_TRUE(fs::exists(module));
    const auto libraries = ts::RunShellCommand("ldd " + Quoted(copy.Program("tumbix")));
    EXPECT_EQ(libraries.output.find("SDL"), std::string::npos) << libraries.output;
    // Stripping it as dh_strip strips shared objects leaves it as installed.
    const std::string again = copy.scratch / "again.so";
    fs::copy_file(module, again);
    EXPECT_EQ(
        ts::RunShellCommand("strip --remove-section=.comment --remove-section=.note "
                            "--strip-unneeded " +
                            Quoted(again) + " && cmp -s " + Quoted(again) + " " + Quoted(module))
            .status,
        0);
    // Started for a window where there is no display, from a folder of its own.
    auto windowRun = [&copy] {
        return ts::RunShellCommand("cd " + Quoted(copy.elsewhere) +
                                   " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
                                   " HOME=" +
                                   Quoted(copy.home) + " timeout 60 " +
                                   Quoted(copy.Program("tumbix")));
    };
    const struct {
        const char* change;
        const char* says;
    } cases[] = {
        {"", "cannot open a window ("},
        {"flip", "has been changed since it was built and will not be loaded"},
        {"remove", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        if (std::string(c.change) == "flip") {
            std::fstream file(module, std::ios::in | std::ios::out | std::ios::binary);
            file.seekg(-1, std::ios::end);
            const char last = static_cast<char>(file.get());
            file.seekp(-1, std::ios::end);
            file.put(static_cast<char>(last ^ 0x01));
            ASSERT_TRUE(file.good());
        }
        if (std::string(c.change) == "remove") fs::remove(module);
        const auto run = windowRun();
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (std::string(c.change).empty()) {
            EXPECT_EQ(run.output.find("has been changed"), std::string::npos) << run.output;
        }
    }
    // Without the module a headless run still plays.
    const auto headless = copy.Run("tumbix", std::string(FirstStart) + LeaveFromTitle);
    EXPECT_EQ(headless.status, 0) << headless.output;
}

bool HaveTool(const std::string& tool) {
    return ts::RunShellCommand("command -v " + tool).status == 0;
}

// A line "KEY=value" of a desktop entry.
std::string EntryValue(const std::string& path, const std::string& key) {
    for (const std::string& line : ts::ReadLines(path))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// What a desktop shows of the installed copy: its menu entries and their
// icons, the software centre's description and the manual pages, each checked
// with the tool that desktop uses.
TEST(InstalledCopy, MenuEntriesIconsMetadataAndManualPagesAreWellFormed) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    const std::string share = copy.prefix + "/share";
    for (const char* program : {"tumbix", "tileforg"}) {
        SCOPED_TRACE(program);
        const std::string entry = share + "/applications/" + program + ".desktop";
        if (HaveTool("desktop-file-validate")) {
            const auto valid =
                ts::RunShellCommand("desktop-file-validate " + install_support::Quoted(entry));
            EXPECT_EQ(valid.status, 0) << valid.output;
            EXPECT_EQ(valid.output, "");
        }
        EXPECT_EQ(EntryValue(entry, "Exec"), program);
        EXPECT_TRUE(fs::exists(copy.Program(program)));
        EXPECT_EQ(EntryValue(entry, "Icon"), program);
        std::string previous;
        for (const char* size : {"16", "32", "48", "64", "128"}) {
            const std::string icon =
                share + "/icons/hicolor/" + size + "x" + size + "/apps/" + program + ".png";
            ASSERT_TRUE(fs::exists(icon)) << icon;
            if (!HaveTool("identify")) continue;
            // Square at its size, and a picture rather than a plain square.
            const auto shape =
                ts::RunShellCommand("identify -format '%w %h %k' " + install_support::Quoted(icon));
            std::istringstream in(shape.output);
            int width = 0, height = 0, colours = 0;
            in >> width >> height >> colours;
            EXPECT_EQ(width, std::stoi(size)) << shape.output;
            EXPECT_EQ(height, std::stoi(size)) << shape.output;
            EXPECT_GE(colours, 4) << shape.output;
            // The sizes show the same picture enlarged.
            const auto scaled =
                ts::RunShellCommand("convert " + install_support::Quoted(icon) +
                                    " -sample 16x16 -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'");
            if (!previous.empty()) {
                EXPECT_EQ(scaled.output, previous) << icon;
            }
            previous = scaled.output;
        }
        const std::string page = share + "/man/man6/" + std::string(program) + ".6.gz";
        ASSERT_TRUE(fs::exists(page));
        if (HaveTool("man")) {
            const auto warnings =
                ts::RunShellCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
                                    install_support::Quoted(page) + " 2>&1 >/dev/null");
            EXPECT_EQ(warnings.output, "");
            const auto text = ts::RunShellCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " +
                                                  install_support::Quoted(page));
            for (const char* section : {"SYNOPSIS", "KEYS", "OPTIONS", "FILES", "EXIT STATUS"})
                EXPECT_NE(text.output.find(section), std::string::npos) << section;
            EXPECT_NE(text.output.find("--folder"), std::string::npos);
        }
    }
    const std::string metainfo = share + "/metainfo/io.github.tumbix.tumbix.metainfo.xml";
    if (HaveTool("appstreamcli")) {
        const auto valid = ts::RunShellCommand("appstreamcli validate --no-net " +
                                               install_support::Quoted(metainfo));
        EXPECT_EQ(valid.status, 0) << valid.output;
    }
    EXPECT_NE(ts::ReadText(metainfo).find("<project_license>MIT</project_license>"),
              std::string::npos);
}

// The licence of LICENSE, word for word in the machine-readable copyright
// file that goes with every install (a paragraph's lines there start with a
// blank, an empty line is " .").
TEST(InstalledCopy, TheCopyrightFileCarriesTheLicence) {
    const InstalledCopy copy;
    ASSERT_EQ(copy.install.status, 0) << copy.install.output;
    const std::vector<std::string> copyright =
        ts::ReadLines(copy.prefix + "/share/doc/tumbix/copyright");
    ASSERT_FALSE(copyright.empty());
    EXPECT_EQ(copyright[0],
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    std::string held;
    bool inLicence = false;
    for (const std::string& line : copyright) {
        if (line == "License: MIT") {
            inLicence = true;
        } else if (inLicence && line.rfind(' ', 0) == 0) {
            held += (line == " ." ? "" : line.substr(1)) + "\n";
        }
    }
    std::string licence;
    for (const std::string& line : ts::ReadLines(TUMBIX_LICENSE_FILE)) licence += line + "\n";
    EXPECT_NE(licence.find("Copyright (c) 2026-2027 The TUMBIX developers"), std::string::npos);
    EXPECT_NE(ts::ReadText(copy.prefix + "/share/doc/tumbix/copyright")
                  .find("Copyright: 2026-2027 The TUMBIX developers"),
              std::string::npos);
    const size_t permission = licence.find("Permission is hereby granted");
    ASSERT_NE(permission, std::string::npos);
    EXPECT_EQ(held, licence.substr(permission));
}

}  // namespace
