// A file size limit on this process: while one of these lives, no file may
// grow past `bytes`. SIGXFSZ keeps its action, so a writer that goes past the
// limit ends the test as it would end a program.
#pragma once

#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
        rlimit small = old_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force (a test cannot show the fault without it).
    bool Ok() const { return ok_; }

   private:
    rlimit old_{};
    bool ok_ = false;
};

}  // namespace testing_support
