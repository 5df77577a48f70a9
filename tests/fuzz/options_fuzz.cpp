// The command line: any arguments (split at zero bytes) read for the
// platform options, with the rest joined for the program.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/program/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '\0') {
            arguments.emplace_back(all.substr(start, i - start));
            start = i + 1;
        }
    }
    platform::ParsedOptions parsed = platform::ParseOptions(arguments);
    if (parsed.error.empty()) {
        const platform::Options& o = parsed.options;
        if (o.clockStart < 0 || o.clockStart >= 86400) std::abort();
        if (o.scale < 0 || o.scale > 16) std::abort();
        platform::JoinArguments(o.arguments);
    }
    return 0;
}
