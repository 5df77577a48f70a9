// An installed copy of both programs in a scratch folder: `cmake --install`
// under a prefix of its own, a home, and a folder to start them from, with
// runs of the installed programs as a player starts them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_support.h"

namespace install_support {

std::string Quoted(const std::string& text);  // for a shell command line

// Every file under `folder` (names relative to it) with its bytes.
std::map<std::string, testing_support::Bytes> FilesUnder(const std::string& folder);

// Where a copy is installed: a prefix of its own beside the home, or the
// home's own .local, as the install for oneself puts it.
enum class Prefix { Apart, HomeLocal };

struct InstalledCopy {
    // `installOptions` go to `cmake --install` (such as --strip).
    explicit InstalledCopy(const std::vector<std::string>& installOptions = {},
                           Prefix where = Prefix::Apart);

    std::string Program(const std::string& name) const { return prefix + "/bin/" + name; }
    std::string Shipped() const { return prefix + "/share/games/tumbix"; }
    std::string PerUser() const { return dataHome + "/tumbix"; }

    // Runs the installed program headless in `folder` (by default the one
    // elsewhere) with the script, kept as script.keys in the folder elsewhere;
    // HOME and XDG_DATA_HOME lie in the scratch folder (XDG_DATA_HOME unset
    // when dataHome is empty).
    testing_support::RunResult Run(const std::string& program, const std::string& script,
                                   const std::vector<std::string>& options = {},
                                   const std::string& folder = "") const;

    // Hands the scratch folder to an ordinary user, whom every later Run
    // starts the programs as: the user running the test when that is not
    // root, else nobody. "" or why no ordinary user can play here.
    std::string PlayAsOrdinaryUser();

    testing_support::TempDir scratch;
    std::string prefix, home, dataHome, elsewhere;
    testing_support::RunResult install;
    std::string runAs;  // a command that runs the rest of its line as another user
};

// A first start: the disk is not write-protected, VGA without sound, and the
// shipped high scores stay.
extern const char* const FirstStart;
// Esc on the title screen and yes to the question to leave.
extern const char* const LeaveFromTitle;

// The campaign's solution scripts: the last rack's number, a rack's script,
// and the seed the script was made with.
int LastRack();
std::string Solution(int rack);
std::string SeedOf(const std::string& script);

}  // namespace install_support
