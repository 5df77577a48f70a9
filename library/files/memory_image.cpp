/*
 * Loads image files, words their faults and converts between bytes and 16-bit words.
 * LoadMemoryImage sends a failed status through ImageFault to FatalFileError; after a good read it
 * returns the byte count, which tells a caller how much of its buffer is data. UnpackWords and
 * PackWords are inverses for whole words.
 */
#include "library/files/memory_image.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/program/program.h"

namespace library {

size_t LoadMemoryImage(const std::string& fileName, std::span<uint8_t> destination) {
    const platform::ImageRead read = platform::ReadMemoryImage(fileName, destination);
    switch (read.status) {
        case platform::ImageStatus::Ok:
            break;
        default:
            platform::FatalFileError(ImageFault(read.status), fileName);
    }
    return read.copied;
}

std::string ImageFault(platform::ImageStatus status) {
    switch (status) {
        case platform::ImageStatus::Ok:
            return "";
        case platform::ImageStatus::NotFound:
            return "File not found";
        case platform::ImageStatus::AccessError:
            return "Path/File access error";
        case platform::ImageStatus::BadMarker:
            return "Bad file format";
        case platform::ImageStatus::Short:
            return "Input past end of file";
        case platform::ImageStatus::UntrustedLink:
            return std::string(platform::UntrustedLinkMessage);
    }
    // A status that matches no case above gets the general access message.
    return "Path/File access error";
}

void UnpackWords(std::span<const uint8_t> bytes, std::span<int16_t> words) {
    // An odd last byte is dropped and words beyond the data keep their values: 5 bytes fill 2
    // words.
    const size_t count = std::min(words.size(), bytes.size() / 2);
    for (size_t i = 0; i < count; ++i)
        words[i] =
            static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
}

std::vector<uint8_t> PackWords(std::span<const int16_t> words) {
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() * 2);
    for (const int16_t w : words) {
        // Unsigned, so the shift brings in zeros: -2 becomes 0xFFFE and is stored as FE FF.
        const auto u = static_cast<uint16_t>(w);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

}  // namespace library
