/*
 * Installs the programs into a scratch folder and runs them there from key scripts, so that tests
 * can check an installed copy as a player has it. The InstalledCopy constructor makes the folders
 * and runs the install, keeping the result in install for the test to judge. PlayAsOrdinaryUser,
 * where it is wanted, comes before Run, since Run puts the user change it stores into the command.
 * The remaining helpers quote shell words, collect file contents and read the racks' solution
 * scripts.
 */
#include "install/install_support.h"

#include <unistd.h>

#include <filesystem>
#include <regex>

namespace install_support {

namespace fs = std::filesystem;
namespace ts = testing_support;

const char* const FirstStart =
    "key Enter\nwait 0.5\n"
    "type 3\nkey Enter\nwait 0.2\n"
    "type 1\nkey Enter\nwait 0.2\n"
    "key Enter\nwait 1\n";

const char* const LeaveFromTitle = "key Esc\nwait 0.5\nkey y\nwait 0.5\n";

// Between single quotes the shell takes everything literally except a single quote, so each one
// closes the text, adds an escaped quote and opens the text again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The keys are paths relative to the folder, so two trees in different places can be compared;
// empty folders leave no trace.
std::map<std::string, ts::Bytes> FilesUnder(const std::string& folder) {
    std::map<std::string, ts::Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ts::ReadBytes(entry.path());
    return files;
}

InstalledCopy::InstalledCopy(const std::vector<std::string>& installOptions, Prefix where)
    : scratch("installed"),
      prefix(where == Prefix::HomeLocal ? scratch / "home/.local" : scratch / "prefix"),
      home(scratch / "home"),
      dataHome(scratch / "data"),
      elsewhere(scratch / "elsewhere") {
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    std::string command = Quoted(TUMBIX_CMAKE) + " --install " + Quoted(TUMBIX_BUILD_DIR) +
                          " --prefix " + Quoted(prefix);
    for (const std::string& option : installOptions) command.append(" ").append(Quoted(option));
    install = ts::RunShellCommand(command);
}

std::string InstalledCopy::PlayAsOrdinaryUser() {
    if (geteuid() != 0) return "";
    // Root reads and writes whatever the modes say; the unprivileged user
    // nobody owns the home and the install as a player owns theirs.
    const std::string user = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    if (ts::RunShellCommand(user + " true").status != 0)
        return "no way to run a program as the ordinary user nobody (setpriv)";
    const auto handed = ts::RunShellCommand("chown -R nobody:nogroup " + Quoted(scratch.Path()));
    if (handed.status != 0) return "cannot hand the scratch folder to nobody: " + handed.output;
    if (ts::RunShellCommand(user + " test -x " + Quoted(elsewhere)).status != 0)
        return "the user nobody cannot reach " + scratch.Path() +
               ": a folder on the way is closed to others";
    // Set last, so that after a failed step Run does not use a user that cannot work here.
    runAs = user;
    return "";
}

ts::RunResult InstalledCopy::Run(const std::string& program, const std::string& script,
                                 const std::vector<std::string>& options,
                                 const std::string& folder) const {
    // The script always lies in the folder elsewhere, so that no test puts
    // a file of its own among the installed ones.
    const std::string where = folder.empty() ? elsewhere : folder;
    ts::WriteText(elsewhere + "/script.keys", script);
    const std::string scriptName = where == elsewhere ? "script.keys" : elsewhere + "/script.keys";
    // The caller's own XDG_DATA_HOME is removed first, so that an empty dataHome really means the
    // variable is unset.
    std::string command = "cd " + Quoted(where) + " && env -u XDG_DATA_HOME HOME=" + Quoted(home);
    if (!dataHome.empty()) command += " XDG_DATA_HOME=" + Quoted(dataHome);
    if (!runAs.empty()) command += " " + runAs;
    command +=
        " timeout 120 " + Quoted(Program(program)) + " --headless --keys " + Quoted(scriptName);
    for (const std::string& option : options) command.append(" ").append(Quoted(option));
    return ts::RunShellCommand(command);
}

// Compares numbers, not names, so rack10 comes after rack9; with no matching file the result is 0.
int LastRack() {
    int last = 0;
    const std::regex name("rack([0-9]+)\\.keys");
    for (const auto& entry : fs::directory_iterator(TUMBIX_RACKS_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) last = std::max(last, std::stoi(m[1]));
    }
    return last;
}

std::string Solution(int rack) {
    return ts::ReadText(std::string(TUMBIX_RACKS_DIR) + "/rack" + std::to_string(rack) + ".keys");
}

// Takes the digits of a comment that begins a line, so "# seed 42" gives 42 as text; without one
// the result is empty.
std::string SeedOf(const std::string& script) {
    std::smatch m;
    if (std::regex_search(script, m, std::regex("(^|\n)# seed ([0-9]+)"))) return m[2];
    return "";
}

}  // namespace install_support
