// The browser keeps the script's shots from its canvas (the backend's
// KeepShot), so no PNG files are written there, and there is no zlib.
#include "platform/screen/png_writer.h"

namespace platform {

std::vector<uint8_t> EncodePng(const PngImage&) {
    return {};
}

std::string WritePng(const std::string&, const PngImage&) {
    return "Path/File access error";
}

}  // namespace platform
