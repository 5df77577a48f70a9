// Keeps standard error quiet for a while: the libraries behind SDL write their
// own complaints there while they look for a display or a sound device, and
// the program's one notice says all the user needs to know.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform::sdl {

class QuietStandardError {
   public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

   private:
    int saved_ = -1;
};

}  // namespace platform::sdl
