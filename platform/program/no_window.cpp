// Builds without the window backend still start: they point to --headless.
#ifndef TUMBIX_HAVE_WINDOW
#include <cstdio>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWindowBackend(const Options&, const char* programName) {
    std::fprintf(stderr,
                 "%s: this build has no window backend; run it with --headless "
                 "(and --keys FILE for input)\n",
                 programName);
    return nullptr;
}

}  // namespace platform
#endif
