// The one comparison of texts without regard to case.
#include "platform/numbers/numbers.h"

namespace platform {

namespace {

// Only the letters A-Z fold, whatever the C library's locale says, so a name
// compares the same on every machine.
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
}

}  // namespace platform
