// The browser keeps the script's shots from its canvas (the backend's
// KeepShot), so no shot files are written there, and there is no zlib.
#include "platform/png_writer.h"

namespace platform {

bool WriteIndexedPng(const std::string&, int, int, const uint8_t*, const std::vector<uint8_t>&) {
    return false;
}

bool WriteShotFile(const std::string&, std::string_view) {
    return false;
}

}  // namespace platform
