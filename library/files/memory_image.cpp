#include "library/files/memory_image.h"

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
