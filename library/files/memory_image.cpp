#include "library/files/memory_image.h"

#include <algorithm>

#include "platform/platform.h"

size_t LoadMemoryImage(const std::string& fileName, std::span<uint8_t> destination) {
    const platform::ImageRead read = platform::ReadMemoryImage(fileName, destination);
    switch (read.status) {
        case platform::ImageStatus::Ok:
            break;
        case platform::ImageStatus::NotFound:
            platform::FatalFileError("File not found", fileName);
        case platform::ImageStatus::Short:
            platform::FatalFileError("Input past end of file", fileName);
        case platform::ImageStatus::BadMarker:
            platform::FatalFileError("Bad file format", fileName);
    }
    return read.copied;
}

void UnpackWords(std::span<const uint8_t> bytes, std::span<int16_t> words) {
    const size_t count = std::min(words.size(), bytes.size() / 2);
    for (size_t i = 0; i < count; ++i)
        words[i] =
            static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
}
