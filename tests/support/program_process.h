// A real program started headless by process id, for tests that send it
// signals or run another program beside it. A line "hold" in its script makes
// it stand still there, in real time, until the test lets it go on.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

class ProgramProcess {
   public:
    // Starts `binary --headless --keys held.keys ARGUMENTS` in `dir` (held-2.keys
    // and so on for a program started beside another).
    ProgramProcess(const std::string& binary, const std::string& dir, const std::string& script,
                   const std::vector<std::string>& arguments = {});
    // A program still running is killed and reaped.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits until the program stands at its next hold; false when it ended
    // first or did not get there within `seconds`.
    bool WaitUntilHeld(double seconds = 60);
    void Signal(int signal);
    // Lets the program go on past the hold it stands at.
    void Release(double seconds = 60);
    // Waits for the end: the exit status, 128 + n when signal n ended it, or
    // -1 when it was still running after `seconds` (it is then killed).
    int Wait(double seconds = 60);
    // Everything it wrote on standard output and standard error so far.
    const std::string& Output() const { return output_; }

   private:
    // Reads what is there; waits at most `seconds` for more. False at the end of output.
    bool ReadSome(double seconds);
    size_t Count(const std::string& text) const;
    // Whether the program has ended (its status then kept).
    bool Reaped();
    std::string Marker(int hold) const;

    pid_t pid_ = -1;
    int fd_ = -1;
    int capacity_ = 0;
    int linesPerHold_ = 0;
    int holds_ = 0;  // holds reached or passed
    bool ended_ = false;
    int status_ = -1;
    std::string output_;
};

}  // namespace testing_support
